#pragma once

#include "framework/stdforms.h"
#include "ledger/ledgerclose.h"

namespace framework {
class pchoice_x;
class scmdbtn;
} // namespace framework

namespace ledger {

// The history deletion window `accdel` ("歷史傳票刪除處理"): the range "刪除日期 從" … "至", prefilled with the
// earliest and the latest voucher date of HACITEM (a right click on the labels or the upper box copies the lower date
// up); the delete button runs deleteHistory over it without a question, the window staying open with its dates for
// another range; the close button closes. Its own data session, state 3 (the date boxes take input).
class accdel : public framework::stdforms
{
    Q_OBJECT
public:
    accdel();

    framework::pchoice_x *period() const { return m_period; }
    framework::scmdbtn *deleteButton() const { return m_delete; }
    framework::scmdbtn *closeButton() const { return m_close; }
    const HistoryDeleteResult &lastResult() const { return m_last; }

    void deleteRange();

protected:
    void load() override;

private:
    framework::pchoice_x *m_period;
    framework::scmdbtn *m_delete;
    framework::scmdbtn *m_close;
    HistoryDeleteResult m_last;
};

} // namespace ledger
