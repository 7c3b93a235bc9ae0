/*
 * Builds the period and age print windows for cheques and registers all the cheque print windows
 * with their layout adjusters. A window's constructor lays out its controls, load opens the tables
 * and presets boxes, and run reads the controls, selects the rows through the cheque lists,
 * gathers the layout's variables and sends everything to the output. Each run is kept in m_last,
 * which is cleared at the start, so after a run without output it holds nothing from the one
 * before. One class, pck, serves both the receivable and the payable side and branches on its
 * ChequeKind.
 */
#include "cheques/chequeprints.h"

#include "cheques/printparts.h"
#include "documents/adjustwindows.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace cheques {

namespace {

bool isReceivable(const ChequeKind &kind)
{
    return kind.side == database::rules::SettlementSide::Receipt;
}

// The cheque table, its partner table and the bank accounts opened in the window's own session, each in the order
// its boxes look up.
void openChequeTables(framework::stdforms &form, const ChequeKind &kind, bool partners)
{
    // The cursors and their orders belong to this window's private session, so setting an order
    // here does not disturb another window's cursors.
    engine::DataSession *s = form.usePrivateSession();
    struct Open
    {
        QString table, tag;
    };
    // The register is ordered by its due-date tag and the accounts by the tag that the bank box of
    // pck also uses.
    QList<Open> tables{{kind.table, kind.dueTag}, {u"ACCOUNT"_s, u"accountn"_s}};
    if (partners)
        tables << Open{kind.partnerTable, kind.partnerTag};
    // The cursor takes the table's name in lower case as its alias, the form in which the boxes
    // refer to it. A table that yields no cursor is passed over without an order.
    for (const Open &t : tables)
        if (engine::TableCursor *c = s->useTable(t.table, t.table.toLower()))
            c->setOrder(t.tag);
    runtime::refreshPublicDecimals();
    form.setPcondflag(framework::CondEditing);
}

// Hands a selection to the output and keeps it as the window's last run.
void outputRun(framework::stdforms *form, ChequeRun &last, documents::PrintRows rows, QVariantMap values,
               const QString &layout, int mode, int first, int last_, const QString &program)
{
    // The rows are moved into `last` first, and the output then reads them from there; the `rows`
    // and `values` parameters must not be used after this line.
    last = {layout, std::move(rows), std::move(values)};
    documents::outputPrintTable(form, last.rows, last.values, layout, mode, first, last_, program);
}

} // namespace

// --- pckin, pckout -------------------------------------------------------------------------------------------

pck::pck(const ChequeKind &kind) : stdforms(isReceivable(kind) ? u"pckin"_s : u"pckout"_s), m_kind(kind)
{
    const bool in = isReceivable(kind);
    setCaption(in ? u"期間應收票據列印"_s : u"期間應付票據報表列印"_s);
    auto *layout = new QVBoxLayout(this);
    // Every row shown whole: the window is never smaller than its controls.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // Whatever the basis, the period starts at the earliest and the latest due date.
    m_period = detail::addDuePeriod(this, layout, kind);
    m_partners = new framework::pchoice_w(this);
    m_partners->setObjectName(u"Pchoice_w1"_s);
    m_partners->setCodeRange(in ? u"客戶代號 從"_s : u"廠商代號 從"_s, kind.partnerTable.toLower(), kind.partnerTag,
                             kind.partnerField, kind.partnerSeekForm);
    // Both ends of the range are limited to ten characters, the width to which inputs() pads the
    // codes.
    for (framework::bgetkey *box : {m_partners->xbeginno(), m_partners->xendno()}) {
        box->setMaxLength(10);
        if (in)
            box->setToolTip(u"按滑鼠二下可瀏覽資料,按滑鼠右鍵可查詢客戶資料"_s);
    }
    // A right click on a customer box looks the code up in the customer query window, the box staying as it was
    // when that finds none; the supplier range keeps the panel's copy of its start code into the end box.
    if (in)
        m_partners->setBoxRightClick([this](QLineEdit *box) {
            // An empty answer covers both a search without result and one that was quit; the box
            // text is replaced only by a real code, and the focus returns to the box in either
            // case.
            if (const QString code = queryPartner(m_kind, this); !code.isEmpty())
                box->setText(code);
            box->setFocus(Qt::MouseFocusReason);
        });
    layout->addWidget(m_partners);
    m_state = detail::addOptions(
        this, layout, u"Opkey1"_s, u"票據狀況"_s,
        in ? QStringList{u"未  兌"_s, u"已  兌"_s, u"全  部"_s} : QStringList{u"未兌"_s, u"已兌"_s, u"全部"_s}, 2);
    m_basis = detail::addOptions(this, layout, u"Opkey2"_s, u"資料類別"_s,
                                 in ? QStringList{u"依兌現日期"_s, u"依付票日期"_s, u"依預估兌現日期"_s}
                                    : QStringList{u"依兌現日期"_s, u"依開票日期"_s, u"依預估兌現日"_s});
    // Only the payable side gets a sort choice; inputs() tests m_sort before reading it and falls
    // back to 1 on the receivable side.
    if (!in)
        m_sort = detail::addOptions(this, layout, u"Opkey3"_s, u"排序方式"_s,
                                    {u"依兌現日期"_s, u"依開票日期"_s, u"依預估兌現日"_s});
    m_bank = detail::addKeyBox(this, layout, u"Fgetkey1"_s, in ? u"託收帳戶代號"_s : u"付款銀行"_s, u"account"_s,
                               u"accountn"_s, u"accno"_s, u"seekaccount"_s, false);
    m_bar = detail::addPrintBar(this, layout, u"Prtseter1"_s, {in ? u"rpckin"_s : u"rpckout"_s});
}

void pck::load()
{
    openChequeTables(*this, m_kind, true);
    // The receivable box starts with ten blanks and the payable one empty. Both mean every
    // account, because periodCheques strips trailing blanks before it tests the bank.
    m_bank->setValue(isReceivable(m_kind) ? QString(10, u' ') : QString());
}

bool pck::Init(const QVariantList &args)
{
    // At most the first two arguments are passed on as rights; mid() also accepts a shorter list.
    initRights(args.mid(0, 2));
    return session() != nullptr;
}

PeriodInputs pck::inputs() const
{
    PeriodInputs in;
    in.from = runtime::ctod(m_period->xbeginno()->text());
    in.to = runtime::ctod(m_period->xendno()->text());
    // The padded codes reach the layout's variables as they are, while periodCheques strips the
    // padding for its comparison.
    in.partnerFrom = engine::big5::pad(m_partners->xbeginno()->text(), 10);
    in.partnerTo = engine::big5::pad(m_partners->xendno()->text(), 10);
    in.state = m_state->value();
    in.basis = m_basis->value();
    in.bank = m_bank->value();
    in.sort = m_sort ? m_sort->value() : 1;
    return in;
}

void pck::run(int mode, int first, int last, const QString &exportProgram)
{
    // Clearing comes before every early return, so a run that stops for lack of a session or of
    // rows leaves no earlier result behind.
    m_last = {};
    engine::DataSession *s = session();
    if (!s)
        return;
    // The controls are read once, and the same inputs feed both the query and the layout's
    // variables, so the printed conditions match the rows.
    const PeriodInputs in = inputs();
    QString error;
    auto rows = periodCheques(s->database(), m_kind, in, &error);
    // `rows` may hold no value, so it is dereferenced only after this check has passed.
    if (!detail::selected(rows, error, u"W無此資料"_s))
        return;
    QVariantMap values = periodVariables(m_kind, in);
    const QVariantMap decimals = runtime::decimalsVariables();
    // The receivable layout receives every decimals variable, replacing any of the same name,
    // while the payable one receives cAmodec alone.
    if (isReceivable(m_kind))
        values.insert(decimals);
    else
        values[u"cAmodec"_s] = decimals.value(u"cAmodec"_s);
    outputRun(this, m_last, std::move(*rows), values, isReceivable(m_kind) ? u"rpckin"_s : u"rpckout"_s, mode, first,
              last, exportProgram);
}

// --- pckage --------------------------------------------------------------------------------------------------

pckage::pckage() : stdforms(u"pckage"_s)
{
    setCaption(u"應收票齡分析表"_s);
    auto *layout = new QVBoxLayout(this);
    // Every row shown whole: the window is never smaller than its controls.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    m_start = new framework::getkey(u"起始日期"_s, this);
    m_start->setObjectName(u"Getkey1"_s);
    // The mask goes on the inner text box, since the date is typed there as text and turned into a
    // date by ctod in run.
    framework::setDateMask(m_start->text1());
    layout->addWidget(m_start);
    m_type = detail::addOptions(this, layout, u"Opkey2"_s, u"報表類型"_s, {u"已兌"_s, u"未兌"_s, u"全部"_s});
    m_bar = detail::addPrintBar(this, layout, u"Prtseter1"_s, {u"rpckage"_s});
}

void pckage::load()
{
    openChequeTables(*this, receivableKind(), true);
    // The start date is preset to the environment's current date, written by dtoc in the text form
    // that run reads back with ctod.
    m_start->setValue(runtime::dtoc(runtime::env()._xtoday));
}

bool pckage::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    return session() != nullptr;
}

void pckage::run(int mode, int first, int last, const QString &exportProgram)
{
    m_last = {};
    engine::DataSession *s = session();
    if (!s)
        return;
    // One converted date serves as the query's lower bound and as dInitdate, so the heading value
    // cannot differ from the selection.
    const QDate start = runtime::ctod(m_start->value());
    QString error;
    auto rows = ageCheques(s->database(), start, m_type->value(), &error);
    if (!detail::selected(rows, error, u"S無此期間資料"_s))
        return;
    QVariantMap values = runtime::decimalsVariables();
    values[u"dInitdate"_s] = start;
    // nPtype carries the option's own number, not outchk: 1 stands for cashed here, although
    // ageCheques selects outchk 2 for it.
    values[u"nPtype"_s] = m_type->value();
    outputRun(this, m_last, std::move(*rows), values, u"rpckage"_s, mode, first, last, exportProgram);
}

// --- registration --------------------------------------------------------------------------------------------

void registerChequePrintWindows()
{
    // Each factory creates a new window when called; pckin and pckout share the class and differ
    // only in the kind passed in.
    framework::registerWindow(u"pckin"_s, [] { return new pck(receivableKind()); });
    framework::registerWindow(u"pckout"_s, [] { return new pck(payableKind()); });
    framework::registerWindow(u"pckage"_s, [] { return new pckage; });
    framework::registerWindow(u"pchksign"_s, [] { return new pchksign; });
    framework::registerWindow(u"pcheckout"_s, [] { return new pcheckout; });
    QList<documents::AdjustMember> members{
        documents::printAdjustMember(u"pckin"_s, u"rpckin"_s),
        documents::printAdjustMember(u"pckout"_s, u"rpckout"_s),
        documents::printAdjustMember(u"pckage"_s, u"rpckage"_s),
        documents::printAdjustMember(u"pcheckout"_s, u"rpcheckout"_s),
    };
    // The sign-for print is built apart from the list because it has two layouts: option 2 adjusts
    // rpchksign3, and any other value falls to rpchksign2.
    documents::AdjustMember sign = documents::printAdjustMember(u"pchksign"_s, u"rpchksign2"_s);
    sign.layoutOptions = {u"一般"_s, u"2張"_s};
    sign.layout = [](int option) { return option == 2 ? u"rpchksign3"_s : u"rpchksign2"_s; };
    members << sign;
    // The lambda copies the member: `members` is local and gone once this function returns, while
    // the factory may be called much later.
    for (const documents::AdjustMember &m : members)
        framework::registerWindow(m.name, [m] { return new documents::AdjustWindow(m); });
}

} // namespace cheques
