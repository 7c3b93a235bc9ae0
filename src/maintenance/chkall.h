#pragma once

#include "framework/stdforms.h"
#include "maintenance/core/settlement.h"

#include <array>

class QPushButton;

namespace framework {
class bgetkey;
}

namespace maintenance {

// The menu window "資料檢核處理" of the settlement checks: "應收沖帳檢核" opens `chkcashin`, "應付沖帳檢核"
// `chkcashout`. Modal, in the shared default session.
class chkall : public framework::stdforms
{
    Q_OBJECT
public:
    explicit chkall(QWidget *parent = nullptr);
    QPushButton *receivablesButton() const { return m_receivables; }
    QPushButton *payablesButton() const { return m_payables; }
    QPushButton *closeButton() const { return m_close; }

private:
    QPushButton *m_receivables;
    QPushButton *m_payables;
    QPushButton *m_close;
};

// The receivables check "客戶應收沖帳檢核" (`chkcashin`: sales and sales-return numbers) and the payables check
// "廠商應付沖帳檢核" (`chkcashout`: purchase and purchase-return numbers). Two range panels, each of a first and a
// last box that open holding the smallest and the largest number on file and open the number search window on
// a double click; OK runs the check, quit closes without changes. Modal, with a private session, editing.
class chkcash : public framework::stdforms
{
    Q_OBJECT
public:
    explicit chkcash(SettlementSide side, QWidget *parent = nullptr);

    // 0 first document, 1 last document, 2 first return, 3 last return.
    framework::bgetkey *bound(int i) const { return m_bounds[size_t(i)]; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *quitButton() const { return m_quit; }

protected:
    void load() override;

private:
    SettlementSide m_side;
    std::array<framework::bgetkey *, 4> m_bounds{};
    QPushButton *m_ok;
    QPushButton *m_quit;
};

} // namespace maintenance
