#pragma once

#include "framework/stdforms.h"
#include "ledger/chart.h"

#include <QHash>

#include <optional>

namespace engine {
class ViewCursor;
}

namespace framework {
class cmdmenu2;
class fhelp;
class scmdbtn;
class stextbox;
class xbrowse;
} // namespace framework

namespace ledger {

// The chart-of-accounts window `items` "科目基本資料管理系統": every account of ITEMS in the grid `xbrowse1` (code,
// name, balance side, class with its name, opening debit and credit balance) over the work list `items_v` of its
// private session, with the sums of the two balances under it, the list toolbar `cmdmenu1` (Save, Undo, Print,
// Close, Edit, Search; no Adjust), the add-account button "新增" and the help panel.
//
// Search finds an account through `itemsfmt`; Edit asks for a range through `itemsqry` and edits the accounts of
// that range; Save checks and writes the range (ledger::saveChart); Print opens `pitems`; "新增" opens `additems`.
// While editing, rows are added only with the grid's insert button, at the end; the class follows the code's first
// two digits when it is blank, a balance side other than blank, "+" or "-" is cleared with its message, a class
// not in KIND is refused.
class items : public framework::stdforms
{
    Q_OBJECT
public:
    // The grid's columns.
    enum Column { ColCode, ColName, ColSign, ColKind, ColKindName, ColDebit, ColCredit };

    items();
    framework::xbrowse *xbrowse1() const { return m_grid; }
    framework::cmdmenu2 *cmdmenu1() const { return m_toolbar; }
    framework::scmdbtn *addButton() const { return m_add; }
    framework::stextbox *debitTotal() const { return m_debit; }
    framework::stextbox *creditTotal() const { return m_credit; }
    framework::fhelp *fhelp1() const { return m_help; }
    // The range Edit loaded (none before the first Edit).
    std::optional<AccountRange> editedRange() const { return m_range; }

    void search();
    void edit();
    void save();
    void undo();
    void print();
    void addAccounts();

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    engine::ViewCursor *list() const;
    // All accounts, or those of `range`, into the work list; the sums again.
    void loadAccounts(const std::optional<AccountRange> &range = std::nullopt);
    void refreshTotals();
    // The focus to the grid's cell (row, column).
    void focusCell(int row, int column);
    void setEditing(bool editing);
    void cellEdited(int row, int column);
    void enterCell(int row, int column);
    void pickKind(int row);
    bool gridKey(QKeyEvent *event);
    void insertAtEnd();

    framework::xbrowse *m_grid;
    framework::stextbox *m_debit;
    framework::stextbox *m_credit;
    framework::cmdmenu2 *m_toolbar;
    framework::scmdbtn *m_add;
    framework::fhelp *m_help;
    QHash<QString, QString> m_kindNames; // KIND: code → name
    std::optional<AccountRange> m_range;
    QString m_kindBefore; // the class a row held when its class cell was entered
};

} // namespace ledger
