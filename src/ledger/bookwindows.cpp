/*
 * Defines the journal and the account ledger, each one class serving both current and history
 * vouchers. The `history` flag picks the window name and the specification in the constructor, and
 * is kept in m_history so that run() can choose the source and the layout. run() reads the
 * controls, builds the report with journal() or accountBook() and gives the result with its
 * message to output(). Controls that belong to one form only are tested for null before use.
 */
#include "ledger/bookwindows.h"

#include "database/rules/ledger.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/stdforms.h"
#include "runtime/dates.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace ledger {

namespace {

// Both account boxes search the same table by the same key and differ in the picker alone.
framework::KeyBoxSettings accountBoxSettings(const QString &picker)
{
    framework::KeyBoxSettings s;
    s.pshowform = picker;
    s.pshowselect = u"items"_s;
    s.pshoworder = u"itemsn"_s;
    s.pshowkey = u"itemno"_s;
    return s;
}

// The two view buttons choose which date the period applies to, and run() reads that choice
// through generalView(): false for the voucher date, true for the entry date.
LedgerReportSpec journalSpec(bool history)
{
    LedgerReportSpec s;
    s.caption = history ? u"歷史日記帳列印"_s : u"日記帳列印"_s;
    s.viewCaption = u"查詢型態"_s;
    s.viewButtons = {u"依傳票日期"_s, u"依登錄日期"_s};
    s.rangeCaption = history ? u"查詢期間  從"_s : u"查詢期間: 從"_s;
    s.fillOnEntry = false;
    s.openTable = history ? u"HACC"_s : u"ACC"_s;
    s.tables = {{u"ACC"_s, u"accn"_s}, {u"HACC"_s, u"haccn"_s}, {u"HACITEM"_s, u"hacitemd"_s}};
    s.layouts = {history ? u"rpacch"_s : u"rpacc"_s};
    return s;
}

// No view caption or buttons are set here, unlike in journalSpec(), so the window keeps the
// defaults of the specification; showKind() reads them as detail or general accounts.
LedgerReportSpec ledgerSpec(bool history)
{
    LedgerReportSpec s;
    s.caption = history ? u"歷史分類明細帳查詢"_s : u"分類明細帳查詢"_s;
    s.rangeCaption = u"查詢期間  從"_s;
    // The account ledger shows the vouchers' dates on opening and its lines' dates whenever the panel is entered;
    // the history ledger its lines' dates on opening.
    s.fillOnEntry = !history;
    s.openTable = history ? u"HACITEM"_s : u"ACC"_s;
    s.tables = {{u"ACC"_s, u"accn"_s}, {u"HACITEM"_s, u"hacitemd"_s}};
    s.layouts = {history ? u"rpditemH"_s : u"rpditem"_s};
    return s;
}

} // namespace

// --- the journal -------------------------------------------------------------------------------------------------

pacc::pacc(bool history)
    : LedgerReportWindow(history ? u"pacch"_s : u"pacc"_s, journalSpec(history)), m_history(history)
{
    // The history journal gets no memo box, so run() passes an empty text for it, which asks for
    // all entries as the tooltip says.
    if (!history) {
        auto *row = new QHBoxLayout;
        row->addWidget(new framework::slabel(u"摘        要"_s, this));
        m_memo = new framework::stextbox(this);
        m_memo->setObjectName(u"Text1"_s);
        m_memo->setMaxLength(50);
        m_memo->setToolTip(u"空白表全部"_s);
        row->addWidget(m_memo, 1);
        addRow(row);
    }
}

void pacc::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return;
    QString message;
    // The second mode is the entry date; the option group is the window's view group.
    auto result = journal(*db, {from(), to(), generalView(), m_memo ? m_memo->text() : QString(), m_history}, &message);
    // The journal prints its one layout whatever the ledger's paper setting.
    output(std::move(result), message, m_history ? u"rpacch"_s : u"rpacc"_s, mode, first, last, exportProgram);
}

// --- the account ledger ------------------------------------------------------------------------------------------

pditem::pditem(bool history)
    : LedgerReportWindow(history ? u"pditemh"_s : u"pditem"_s, ledgerSpec(history)), m_history(history)
{
    auto *row = new QHBoxLayout;
    m_detail = framework::labelledKeyBox(this, u"Fgetkey1"_s, u"科目代號"_s, accountBoxSettings(u"seekitem"_s));
    m_general = framework::labelledKeyBox(this, u"Fgetkey2"_s, u"科目代號"_s, accountBoxSettings(u"seekitem1"_s));
    // The two boxes share one row, and showKind() leaves just one of them visible, so they appear
    // as a single box whose picker changes with the view.
    for (framework::fgetkey *box : {m_detail, m_general}) {
        box->text1()->setMaxLength(database::rules::kAccountCodeWidth);
        row->addWidget(box);
    }
    row->addStretch(1);
    addRow(row);
    if (history) {
        auto *yearRow = new QHBoxLayout;
        yearRow->addWidget(new framework::slabel(u"年度"_s, this));
        m_year = new framework::stextbox(this);
        m_year->setObjectName(u"Text4"_s);
        // The year follows from the first date and is for display, so it neither takes typing nor
        // the focus.
        m_year->setReadOnly(true);
        m_year->setFocusPolicy(Qt::NoFocus);
        yearRow->addWidget(m_year);
        yearRow->addStretch(1);
        addRow(yearRow);
        // The signal covers the whole application, so the handler checks that the range's first
        // box is the one losing focus. With `this` as the context the connection ends with the
        // window.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
            if (old == range()->xbeginno())
                fillYear();
        });
    }
    connect(viewGroup(), &framework::opkey::valueChanged, this, &pditem::showKind);
    // Sets the boxes for the opening view, since the signal speaks up only on a later change.
    showKind();
}

bool pditem::Init(const QVariantList &args)
{
    // The base class goes first, because fillYear() reads the period that is set up there.
    if (!LedgerReportWindow::Init(args))
        return false;
    fillYear();
    return true;
}

void pditem::showKind()
{
    m_detail->setVisible(!generalView());
    m_general->setVisible(generalView());
}

void pditem::fillYear()
{
    // Without the year box, as in the current ledger, this does nothing, so Init() can call it for
    // both forms.
    if (m_year)
        m_year->setText(historyYear(from()));
}

void pditem::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return;
    QString message;
    // The code comes from the box in view; what was typed in the hidden one is ignored.
    const QString code = (generalView() ? m_general : m_detail)->value();
    auto result = accountBook(
        *db, {code, generalView(), from(), to(), m_history, m_year ? m_year->text().trimmed() : QString()}, &message);
    // The ledger prints its one layout whatever the ledger's paper setting.
    output(std::move(result), message, m_history ? u"rpditemH"_s : u"rpditem"_s, mode, first, last, exportProgram);
}

} // namespace ledger
