/*
 * Runs the common part of a ledger report window: it builds the controls a spec asks for, fills in
 * the dates, looks up the counted stock and sends finished runs to the printer output. Focus
 * drives the dates and the stock: entering the range can fill it from the voucher lines, and
 * leaving it queues a look-up that stores its figures in m_stock. The print bar calls run(), and
 * output() takes a computed run or its refusal message. The last run and the list of outputs stay
 * in the window, so a batch has to begin with beginRun().
 */
#include "ledger/ledgerreportwindow.h"

#include "database/rules/ledger.h"
#include "database/rules/ledgerbalance.h"
#include "documents/printoutput.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace rules = database::rules;

namespace ledger {

namespace {

framework::stextbox *readOnlyBox(const QString &name, QWidget *parent)
{
    auto *box = new framework::stextbox(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// `which` is 1 for the earliest date and 2 for the latest. An answer that is not a date, as from a
// table without rows, becomes an invalid QDate instead of being converted.
QDate tableDateExtreme(const QString &table, const QString &field, int which)
{
    const QVariant v = framework::fieldExtreme(table, field, which);
    return v.userType() == QMetaType::QDate ? v.toDate() : QDate();
}

} // namespace

// The spec decides which controls exist: a period gets m_range, a single day gets m_opened and
// m_day, and the view buttons may be absent. The other methods therefore test these pointers
// before using them.
LedgerReportWindow::LedgerReportWindow(const QString &name, LedgerReportSpec spec)
    : stdforms(name), m_spec(std::move(spec))
{
    setCaption(m_spec.caption);
    auto *box = m_box = new QVBoxLayout(this);
    if (!m_spec.viewButtons.isEmpty()) {
        auto *viewRow = new QHBoxLayout;
        viewRow->addWidget(new framework::slabel(m_spec.viewCaption, this));
        m_view = new framework::opkey(this);
        m_view->setObjectName(u"Opkey1"_s);
        m_view->setButtons(m_spec.viewButtons);
        // The first button is preselected, so generalView() starts out false.
        m_view->setValue(1);
        viewRow->addWidget(m_view);
        viewRow->addStretch(1);
        box->addLayout(viewRow);
    }

    if (m_spec.range == LedgerReportSpec::Period) {
        m_range = new framework::pchoice_x(this);
        m_range->slabel1()->setText(m_spec.rangeCaption);
        // The dates are set on entering the panel, never on showing it.
        for (framework::stextbox *b : {m_range->xbeginno(), m_range->xendno()})
            b->pdispvalue = 0;
        box->addWidget(m_range);
    } else if (m_spec.range == LedgerReportSpec::Day) {
        auto *dayRow = new QHBoxLayout;
        dayRow->addWidget(new framework::slabel(u"開帳日期"_s, this));
        m_opened = readOnlyBox(u"Text1"_s, this);
        dayRow->addWidget(m_opened);
        dayRow->addWidget(new framework::slabel(m_spec.rangeCaption, this));
        m_day = new framework::stextbox(this);
        m_day->setObjectName(u"xendno"_s);
        dayRow->addWidget(m_day);
        dayRow->addStretch(1);
        box->addLayout(dayRow);
    }

    auto *stockRow = new QHBoxLayout;
    m_openingLabel = new framework::slabel(u"期初存貨"_s, this);
    m_openingStock = readOnlyBox(u"Text2"_s, this);
    m_closingLabel = new framework::slabel(u"期末存貨"_s, this);
    m_closingStock = readOnlyBox(u"Text3"_s, this);
    // Both stock pairs stay hidden until a look-up finds a value for them. The casts give the list
    // one element type.
    for (QWidget *w : {static_cast<QWidget *>(m_openingLabel), static_cast<QWidget *>(m_openingStock),
                       static_cast<QWidget *>(m_closingLabel), static_cast<QWidget *>(m_closingStock)}) {
        stockRow->addWidget(w);
        w->hide();
    }
    stockRow->addStretch(1);
    box->addLayout(stockRow);

    // The bar is added last, and addRow() counts on that to place its rows above it.
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts(m_spec.layouts);
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    box->addWidget(m_bar);

    // The signal reports focus changes of the whole application, so focusMoved() has to sort out
    // the moves that concern this window.
    connect(qApp, &QApplication::focusChanged, this, &LedgerReportWindow::focusMoved);
}

void LedgerReportWindow::load()
{
    usePrivateSession();
    useTablesInOrder(
        {{u"ITEMS"_s, u"itemsn"_s}, {u"ACITEM"_s, u"accitemd"_s}, {u"TOTST"_s, u"totstd"_s}, {u"KIND"_s, u"kindn"_s}});
    // The spec's own tables are opened one by one after the four common ones, in the order the
    // spec lists them.
    for (const auto &[table, tag] : m_spec.tables)
        useTablesInOrder({{table, tag}});
    setPcondflag(framework::CondEditing);
}

bool LedgerReportWindow::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return false;
    // The window refuses to open only if the spec needs stock values and its switch is on. An
    // answer without a value counts as none found.
    if (m_spec.needsStockValues && m_spec.stockSwitch && m_spec.stockSwitch() &&
        !rules::hasStockValues(*db).value_or(false)) {
        runtime::msgbox(QString::fromUtf16(kNoStockValues));
        return false;
    }
    if (m_opened)
        m_opened->setText(runtime::dtoc(tableDateExtreme(m_spec.linesTable, m_spec.dateField, 1)));
    // Today's date wins over the spec's opening table. With neither, the period stays blank here
    // and can still be filled when the clerk enters it.
    if (m_range && m_spec.openOnToday) {
        m_range->xbeginno()->setText(runtime::dtoc(runtime::env().now().date()));
        m_range->xendno()->setText(runtime::dtoc(runtime::env().now().date()));
    } else if (m_range && !m_spec.openTable.isEmpty()) {
        m_range->xbeginno()->setText(runtime::dtoc(tableDateExtreme(m_spec.openTable, m_spec.dateField, 1)));
        m_range->xendno()->setText(runtime::dtoc(tableDateExtreme(m_spec.openTable, m_spec.dateField, 2)));
    }
    return true;
}

bool LedgerReportWindow::generalView() const
{
    return m_view && m_view->value() == 2;
}

QDate LedgerReportWindow::from() const
{
    return m_range ? runtime::ctod(m_range->xbeginno()->text()) : QDate();
}

QDate LedgerReportWindow::to() const
{
    // A day window has no first day: from() is invalid there and to() is the sheet's day.
    return m_range ? runtime::ctod(m_range->xendno()->text()) : m_day ? runtime::ctod(m_day->text()) : QDate();
}

bool LedgerReportWindow::dayBlank() const
{
    // Blank means without a digit, so a text of separators alone, such as "/  /", is blank, while
    // a half-typed date is not. A window without a day box counts as blank too.
    const QString text = m_day ? m_day->text() : QString();
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

QWidget *LedgerReportWindow::rangeWidget() const
{
    return m_range ? static_cast<QWidget *>(m_range) : m_day ? static_cast<QWidget *>(m_day) : nullptr;
}

void LedgerReportWindow::focusMoved(QWidget *old, QWidget *now)
{
    // Only moves between the window's own controls count: a message box or a preview coming and going leaves the
    // range as the clerk left it.
    QWidget *range = rangeWidget();
    if (!range)
        return;
    const auto inRange = [range](QWidget *w) { return w && (w == range || range->isAncestorOf(w)); };
    const auto inWindow = [this](QWidget *w) { return w && isAncestorOf(w); };
    // Moving from a view button into the first date fills the range. Moving from the first date to
    // the last does nothing, so typed dates survive, and going on to the print bar queues the
    // stock look-up. Focus arriving from outside the window fills nothing, because `old` must be
    // one of its controls.
    if (inRange(now) && inWindow(old) && !inRange(old) && m_spec.fillOnEntry)
        fillRange();
    else if (inRange(old) && inWindow(now) && !inRange(now) && m_spec.stockSwitch && m_spec.stockSwitch())
        // After the focus has settled, since the look-up may show its messages.
        QMetaObject::invokeMethod(this, &LedgerReportWindow::lookUpStock, Qt::QueuedConnection);
}

// Overwrites whatever the boxes hold, typed dates included, on each entry. The else branch relies
// on m_day existing, which holds because focusMoved() returns early when the window has no range
// control.
void LedgerReportWindow::fillRange()
{
    const QString latest = runtime::dtoc(tableDateExtreme(m_spec.linesTable, m_spec.dateField, 2));
    if (m_range) {
        m_range->xbeginno()->setText(runtime::dtoc(tableDateExtreme(m_spec.linesTable, m_spec.dateField, 1)));
        m_range->xendno()->setText(latest);
    } else {
        m_day->setText(latest);
    }
}

void LedgerReportWindow::lookUpStock()
{
    engine::Database *db = framework::currentDatabase();
    // The call was queued, so the window may have been released or the database closed before it
    // runs.
    if (!db || isReleased())
        return;
    // Cleared first, so figures of an earlier range cannot reach a report on the new one.
    m_stock = {};
    // The qualifier picks the free function; the bare name would find this method.
    const StockLookup found = ledger::lookUpStock(*db, from(), to());
    m_stock.periodStart = found.periodStart;
    if (m_range) {
        if (from().isValid()) {
            showStock(m_openingStock, m_openingLabel, found.opening);
            if (!found.opening)
                tellStockMissing(from().addDays(-1));
        }
        if (to().isValid()) {
            showStock(m_closingStock, m_closingLabel, found.closing);
            if (!found.closing)
                tellStockMissing(to());
        }
        // A missing value has already been reported and goes into the report as 0.
        m_stock.opening = found.opening.value_or(engine::Decimal());
    } else if (to().isValid()) {
        // A sheet shows the period's start beside the stock of its day.
        showStock(m_openingStock, m_openingLabel, found.closing ? std::optional(found.periodStart) : std::nullopt);
        // The period-start box beside this one is filled only when the day has a stock value, so
        // the two pairs appear or vanish together.
        showStock(m_closingStock, m_closingLabel, found.closing);
        if (!found.closing)
            tellStockMissing(to());
    }
    m_stock.closing = found.closing.value_or(engine::Decimal());
}

void LedgerReportWindow::showStock(framework::stextbox *box, QLabel *label, const std::optional<engine::Decimal> &value)
{
    // A stock of 0 that was found is shown as a figure; only a missing one empties and hides the
    // box with its label.
    box->setText(value ? value->toString(rules::ledgerAmountDecimals()) : QString());
    box->setVisible(value.has_value());
    label->setVisible(value.has_value());
}

void LedgerReportWindow::tellStockMissing(const QDate &day)
{
    runtime::msgbox(u"S"_s + runtime::dtoc(day) + m_spec.stockMissing);
    // The focus goes to a view button, outside the range, so the clerk's next step into the dates
    // counts as a fresh entry.
    if (QRadioButton *detail = m_view ? m_view->button(1) : nullptr)
        detail->setFocus(Qt::OtherFocusReason);
}

void LedgerReportWindow::output(std::optional<ReportRun> run, const QString &message, const QString &layout, int mode,
                                int first, int last, const QString &exportProgram, framework::ReportBatch *batch)
{
    // A single run replaces the list of outputs, while runs in a batch add to it.
    if (!batch)
        m_outputs.clear();
    // Reset before the refusal test, so a refused run does not leave the previous report standing
    // as the last one.
    m_last = {};
    m_lastLayout.clear();
    if (!run) {
        runtime::msgbox(message);
        return;
    }
    m_last = std::move(*run);
    m_lastLayout = layout;
    m_outputs.push_back({m_last, layout});
    if (!batch) {
        documents::outputPrintTable(this, m_last.table, m_last.values, layout, mode, first, last, exportProgram);
        return;
    }
    QString error;
    // In a batch the rows go through a print table made for this run. An empty alias means it
    // could not be made, and nothing is printed, though the run is already listed in m_outputs.
    const QString alias = documents::makePrintTable(*session(), m_last.table, &error);
    if (alias.isEmpty()) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    documents::outputPrintTable(this, alias, m_last.values, layout, mode, first, last, exportProgram, batch);
    // Dropped only after the output call, which reads the table by its alias.
    documents::dropPrintTable(*session(), alias);
}

// Call it before the first output of a batch: output() does not empty m_outputs when it is given
// one, so results of an earlier run would stay in the list.
void LedgerReportWindow::beginRun()
{
    m_outputs.clear();
    m_last = {};
    m_lastLayout.clear();
}

void LedgerReportWindow::addRow(QLayout *row)
{
    // Above the print bar, the last item of the window.
    m_box->insertLayout(m_box->count() - 1, row);
}

} // namespace ledger
