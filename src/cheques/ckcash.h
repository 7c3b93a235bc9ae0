#pragma once

#include "cheques/chequekinds.h"
#include "documents/printtable.h"
#include "framework/stdforms.h"

namespace framework {
class CursorModel;
class getkey;
class scmdbtn;
class sgrid;
} // namespace framework

namespace cheques {

// Batch cashing of due cheques, `ckcashin` "應收票據兌現處理" (notes receivable) and `ckcashou` "應付票據兌現處理"
// (notes payable): the date "兌現日期" (today when the window opens), Search lists every cheque still in state 1
// due by it, each ticked in "是否兌現"; Save sets state 2 on the ticked cheques, in one transaction, only on rows
// still in state 1 when the save reads them (a cheque bounced or voided since the search keeps its state and is
// named), all or none. A row another workstation holds locked is waited for with the lock message, which can give
// up the whole save. The window rests in state 3 (date box and ticks take input), is modeless, and writes nothing
// else: no cashing date, balance, voucher or activity row.
class ckcash : public framework::stdforms
{
    Q_OBJECT
public:
    explicit ckcash(const ChequeKind &kind);
    const ChequeKind &kind() const { return m_kind; }
    framework::getkey *dateBox() const { return m_date; }
    framework::scmdbtn *searchButton() const { return m_search; }
    framework::scmdbtn *saveButton() const { return m_save; }
    framework::scmdbtn *quitButton() const { return m_quit; }
    framework::sgrid *grid() const { return m_grid; }
    // The list table's alias (pfuture1).
    QString listAlias() const { return m_list; }

    void search();
    void save();

protected:
    void load() override;
    bool Init(const QVariantList &args) override;
    void unload() override;

private:
    // The list emptied (the window's own table stays) and the grid shown from its first row.
    void fillList(const documents::PrintRows *rows);
    QStringList tickedNumbers() const;

    const ChequeKind &m_kind;
    QString m_list;
    framework::getkey *m_date;
    framework::scmdbtn *m_search;
    framework::scmdbtn *m_save;
    framework::scmdbtn *m_quit;
    framework::sgrid *m_grid;
    framework::CursorModel *m_model = nullptr;
};

void registerCashingWindows();

} // namespace cheques
