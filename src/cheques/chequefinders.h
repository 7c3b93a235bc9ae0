#pragma once

#include "cheques/chequekinds.h"
#include "framework/stdforms.h"

namespace engine {
class DataSession;
}

namespace framework {
class combo;
class fgetkey;
class getkey;
class opkey;
class pchoice_x;
class scmdbtn;
class showgrid;
class stextbox;
} // namespace framework

// The finders of the notes windows, one class per twin pair driven by the side's ChequeKind, in the opener's data
// session: the number search seekchkin / seekchkout (registered as masters' search windows over CHECKIN_SV /
// CHECKOUT_SV), the query chkinsfmt / chkoutsfmt with its result list lookchkin / lookchkout, and the browse list
// lookchkinbrs / lookchkoutbrs. Each hands a cheque number back in the opener's cCheckno and as its reply.
namespace cheques {

// The query window: a cheque number (which disables the other conditions while it holds text), or the period of
// the due or issue date ("查詢方式"), a bank and a partner (whole codes). OK with a number hands it back; without
// one the matches, by due date, go to the result list, whatever their number. Quit hands back "NOSHOW".
class chequequery : public framework::stdforms
{
    Q_OBJECT
public:
    explicit chequequery(const ChequeKind &kind);
    framework::fgetkey *numberBox() const { return m_number; }
    framework::opkey *modeOption() const { return m_mode; }
    framework::pchoice_x *period() const { return m_period; }
    framework::combo *bankBox() const { return m_bank; }
    framework::fgetkey *partnerBox() const { return m_partner; }
    framework::stextbox *partnerName() const { return m_name; }
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *quitButton() const { return m_quit; }
    void ok();
    void quit();
    // The period reset to the earliest and latest date of the mode's field.
    void resetPeriod();

protected:
    bool Init(const QVariantList &args) override;

private:
    void setConditionsEnabled(bool enabled);
    void showPartnerName();

    const ChequeKind &m_kind;
    framework::fgetkey *m_number;
    framework::opkey *m_mode;
    framework::pchoice_x *m_period;
    framework::combo *m_bank;
    framework::fgetkey *m_partner;
    framework::stextbox *m_name;
    framework::scmdbtn *m_ok;
    framework::scmdbtn *m_quit;
};

// The result list of the query over the result table it was opened with: a pick puts the row's number into
// cCheckno; quit leaves cCheckno as it was.
class chequelist : public framework::stdforms
{
    Q_OBJECT
public:
    explicit chequelist(const ChequeKind &kind);
    framework::showgrid *showgrid1() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    const ChequeKind &m_kind;
    framework::showgrid *m_list;
};

// The browse list over the browse cursor the notes window made (makeChequeBrowseCursor): every cheque with its
// main columns, sorted by one of the texts of "排序欄位" (the sorted column marked), with a quick seek on it. A pick
// puts the number into cCheckno; quit leaves it at ten blanks.
class chequebrowse : public framework::stdforms
{
    Q_OBJECT
public:
    explicit chequebrowse(const ChequeKind &kind);
    framework::showgrid *showgrid1() const { return m_list; }
    framework::combo *sortBox() const { return m_sort; }
    framework::getkey *seekBox() const { return m_seek; }
    void sortBy(int choice);
    void sortByText(const QString &text);
    void quickSeek();
    int sortColumn() const { return m_marked; }

protected:
    bool Init(const QVariantList &args) override;

private:
    void unmark();

    const ChequeKind &m_kind;
    QString m_cursor;
    int m_choice = 0;
    int m_marked = -1;
    framework::showgrid *m_list;
    framework::combo *m_sort;
    framework::getkey *m_seek;
};

// A browse snapshot: every cheque of the side with the partner's and the account's names, under a new name, which is
// returned (empty on failure); its maker closes it (masters::closeBrowseCursor) once the browse list has closed.
QString makeChequeBrowseCursor(engine::DataSession &session, const ChequeKind &kind);

// The finders under their names.
void registerChequeFinders();

} // namespace cheques
