/*
 * Provides three report windows over one base class. Their constructors stack the controls, `load`
 * opens the tables and presets the month boxes, and the print bar's hook enters `run`. That calls
 * the window's own `select`, which reads the controls at that moment, fills the layout variables,
 * picks the layout and fetches the rows. `run` records the outcome and passes any rows on to the
 * report output.
 */
#include "receivables/analysiswindows.h"

#include "database/rules/rounding.h"
#include "documents/printoutput.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "receivables/analysisrows.h"
#include "receivables/rowvalues.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace receivables {

namespace {

// Gives codes and months one fixed width, so that equal entries compare equal and the layout
// variables have a constant length. The row functions trim or cut them again for their queries.
QString padded(const QString &typed)
{
    return engine::big5::pad(engine::big5::cut(typed, kCodeWidth), kCodeWidth);
}

} // namespace

// --- what the analyses share ------------------------------------------------------------------------------------

AnalysisWindow::AnalysisWindow(const QString &name, const QString &caption) : stdforms(name)
{
    setCaption(caption);
    // `box` casts the window's layout to QVBoxLayout without a check, so the layout installed here
    // must stay the window's layout.
    new QVBoxLayout(this);
}

QVBoxLayout *AnalysisWindow::box() const
{
    return static_cast<QVBoxLayout *>(layout());
}

void AnalysisWindow::addCustomerRange()
{
    m_customers = new framework::pchoice_w(this);
    m_customers->setObjectName(u"pchoice_w1"_s);
    m_customers->setCodeRange(u"客戶代號 從"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, u"seekctm"_s);
    // Limits typing to the width that `padded` cuts to, in both boxes of the range.
    for (framework::bgetkey *b : {m_customers->xbeginno(), m_customers->xendno()})
        b->setMaxLength(kCodeWidth);
    box()->addWidget(m_customers);
}

void AnalysisWindow::addPrintBar(const QStringList &layouts)
{
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter2"_s);
    m_bar->setLayouts(layouts);
    // The hook goes through `run`, and from there to the `select` of the derived window, so one
    // bar serves all three.
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    box()->addWidget(m_bar);
}

void AnalysisWindow::addRow(const QString &caption, QWidget *control, const QString &note)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new framework::slabel(caption, this));
    // The stretch of 1 gives the control the spare width; the labels keep their own size.
    row->addWidget(control, 1);
    if (!note.isEmpty())
        row->addWidget(new framework::slabel(note, this));
    box()->addLayout(row);
}

framework::getkey *AnalysisWindow::addMonthBox(const QString &name, const QString &caption)
{
    auto *month = new framework::getkey(caption, this);
    month->setObjectName(name);
    month->text1()->setMaxLength(kCodeWidth);
    box()->addWidget(month);
    // Remembered so that `load` can preset the box. A month box therefore has to be added before
    // `load` runs, as the constructors do.
    m_monthBoxes << month;
    return month;
}

void AnalysisWindow::load()
{
    // The session comes first because the tables are then opened in it.
    usePrivateSession();
    useTablesInOrder({{u"OUTP"_s, u"outpn"_s}, {u"OUTBACK"_s, u"outbn"_s}, {u"CTM"_s, u"ctmn"_s}});
    runtime::refreshPublicDecimals();
    // All month boxes get the same code, so a from/to pair starts as a range of one month. A
    // window without month boxes skips the loop.
    for (framework::getkey *month : m_monthBoxes)
        month->setValue(runtime::getdebtm(31, runtime::env()._xtoday));
    setPcondflag(framework::CondEditing);
}

bool AnalysisWindow::Init(const QVariantList &args)
{
    // `mid` accepts a shorter list, so fewer than two arguments are fine; further ones are
    // ignored.
    initRights(args.mid(0, 2));
    return true;
}

void AnalysisWindow::run(int mode, int first, int last, const QString &exportProgram)
{
    // Without a session the run ends here and the record of the previous run stays as it was.
    if (!session())
        return;
    // The map starts with the decimals variables, and `select` adds the window's own entries to
    // it.
    QVariantMap values = runtime::decimalsVariables();
    QString layout;
    std::optional<documents::PrintRows> rows = select(values, layout);
    // Recorded before the output starts. A stopped run clears the table and the layout, but the
    // values keep whatever `select` had filled in.
    m_lastTable = rows ? *rows : documents::PrintRows{};
    m_lastValues = values;
    m_lastLayout = rows ? layout : QString();
    if (rows)
        documents::outputPrintTable(this, *rows, values, layout, mode, first, last, exportProgram);
}

// --- ptctmde1 ----------------------------------------------------------------------------------------------------

ptctmde1::ptctmde1() : AnalysisWindow(u"ptctmde1"_s, u"應收帳款統計表"_s)
{
    // The controls appear in the order of these calls, since each one appends to the same vertical
    // box.
    m_from = addMonthBox(u"getkey1"_s, u"對帳月份 從"_s);
    m_to = addMonthBox(u"getkey2"_s, u"至"_s);
    addCustomerRange();
    addPrintBar({u"rptctmde2"_s, u"rptctmde3"_s});
}

std::optional<documents::PrintRows> ptctmde1::select(QVariantMap &values, QString &layout)
{
    MonthRangeBounds b;
    b.monthFrom = padded(m_from->value());
    b.monthTo = padded(m_to->value());
    b.ctmFrom = padded(customers()->xbeginno()->text());
    b.ctmTo = padded(customers()->xendno()->text());
    // Only an exact "0" hides settled documents; an empty setting shows them.
    b.settledShown = runtime::getmark(273, 1) != u"0"_s;
    values[u"lcBmonth"_s] = b.monthFrom;
    values[u"lcEmonth"_s] = b.monthTo;
    values[u"xBeginno"_s] = b.ctmFrom;
    values[u"xEndno"_s] = b.ctmTo;
    const bool one = b.ctmFrom == b.ctmTo;
    // The name variable is set only for a single customer, and it is empty when the code is not
    // found or there is no cursor.
    if (one) {
        QString name;
        if (engine::TableCursor *ctm = session()->tableCursor(u"ctm"_s); ctm && ctm->seek({b.ctmFrom}))
            name = ctm->text(u"ctmname"_s).trimmed();
        values[u"lcCtmname"_s] = name;
    }
    // Follows the same one-customer test that `monthRangeRows` applies to its sort order. The two
    // must stay in step, or a layout would receive rows ordered for the other one.
    layout = one ? u"rptctmde3"_s : u"rptctmde2"_s;
    QString error;
    auto rows = monthRangeRows(session()->database(), b, &error);
    // The message is shown here because `run` ends silently when it gets no rows.
    if (!rows)
        runtime::msgbox(u"S"_s + error);
    return rows;
}

// --- ptctmde2 ----------------------------------------------------------------------------------------------------

ptctmde2::ptctmde2() : AnalysisWindow(u"ptctmde2"_s, u"期間應收帳款明細表"_s)
{
    addCustomerRange();
    m_period = new framework::pchoice_x(this);
    m_period->setObjectName(u"pchoice_x1"_s);
    m_period->slabel1()->setText(u"銷貨日期 從"_s);
    for (framework::stextbox *b : {m_period->xbeginno(), m_period->xendno()}) {
        b->pdispselect = u"outp"_s;
        b->pdispkey = u"tradedate"_s;
    }
    m_period->xbeginno()->pdispvalue = 1;
    m_period->xendno()->pdispvalue = 2;
    box()->addWidget(m_period);
    m_warehouse = new framework::combo(this);
    m_warehouse->setObjectName(u"combo1"_s);
    // Editable, so the user can type a code or leave the box blank for all warehouses.
    m_warehouse->setEditable(true);
    addRow(u"庫別代號"_s, m_warehouse, u"(空白表示全部)"_s);
    m_state = new framework::opkey(this);
    m_state->setObjectName(u"opkey1"_s);
    // The button order has to match the numbers of SettlementState, because `select` casts the
    // button number straight to that type.
    m_state->setButtons({u"已沖"_s, u"未沖"_s, u"全部"_s});
    m_state->setValue(1);
    addRow(u"資料型態"_s, m_state);
    m_order = new framework::opkey(this);
    m_order->setObjectName(u"opkey2"_s);
    // Bound in the same way to the numbers of PeriodOrder: the third button is DateNumber.
    m_order->setButtons({u"客戶+銷貨日期"_s, u"客戶+帳款月份"_s, u"銷貨日期+單號"_s});
    m_order->setValue(1);
    addRow(u"排序方式"_s, m_order);
    m_subtotals = new framework::chkbox(u"依客戶小計"_s, this);
    m_subtotals->setObjectName(u"chkbox1"_s);
    box()->addWidget(m_subtotals);
    // The order by date and number has no customer groups to subtotal.
    connect(m_order, &framework::opkey::valueChanged, this, [this](int order) {
        // Unticks the box when the third order is chosen but does not disable it, so it can be
        // ticked again; `select` therefore tests the order once more.
        if (order == int(PeriodOrder::DateNumber))
            m_subtotals->setChecked(false);
    });
    addPrintBar({u"rptctmde4"_s, u"rptctmde5"_s});
}

void ptctmde2::load()
{
    // The base class runs first because it sets up the private session that STOCK is opened in.
    AnalysisWindow::load();
    if (engine::TableCursor *c = session()->useTable(u"STOCK"_s, u"stock"_s))
        c->setOrder(u"stockn"_s);
    // The warehouses in two columns: code and name.
    QList<std::pair<QString, QString>> warehouses;
    // An empty table leaves the list empty, and the combo is then given no rows.
    if (engine::TableCursor *stock = session()->tableCursor(u"stock"_s))
        for (bool more = stock->first(); more && !stock->eof(); more = stock->next())
            warehouses.append({stock->text(u"stno"_s).trimmed(), stock->text(u"stname"_s).trimmed()});
    m_warehouse->setCodeNameRows(warehouses);
}

std::optional<documents::PrintRows> ptctmde2::select(QVariantMap &values, QString &layout)
{
    PeriodBounds b;
    b.ctmFrom = padded(customers()->xbeginno()->text());
    b.ctmTo = padded(customers()->xendno()->text());
    b.dateFrom = runtime::ctod(m_period->xbeginno()->text());
    b.dateTo = runtime::ctod(m_period->xendno()->text());
    // A blank text makes `periodRows` drop the warehouse condition altogether.
    b.stno = m_warehouse->currentText().trimmed();
    // Clamping keeps both casts within their enumerators: a value of 0 becomes 1, which is Settled
    // here and CustomerDate below.
    b.state = SettlementState(std::clamp(m_state->value(), 1, 3));
    b.order = PeriodOrder(std::clamp(m_order->value(), 1, 3));
    const bool subtotals = m_subtotals->isChecked() && b.order != PeriodOrder::DateNumber;
    values[u"cBctmno"_s] = b.ctmFrom;
    values[u"cEctmno"_s] = b.ctmTo;
    values[u"dBdate"_s] = b.dateFrom;
    values[u"dEdate"_s] = b.dateTo;
    // The layout gets the padded code, while the query uses the trimmed one.
    values[u"cStno"_s] = padded(b.stno);
    values[u"cPtype"_s] = stateCaption(b.state);
    layout = subtotals ? u"rptctmde4"_s : u"rptctmde5"_s;
    QString error;
    auto rows = periodRows(session()->database(), b, &error);
    if (!rows)
        runtime::msgbox(u"S"_s + error);
    return rows;
}

// --- ptctmde -----------------------------------------------------------------------------------------------------

ptctmde::ptctmde() : AnalysisWindow(u"ptctmde"_s, u"客戶應收對帳總表"_s)
{
    m_month = addMonthBox(u"getkey1"_s, u"對帳月份"_s);
    addCustomerRange();
    m_untraded = new framework::chkbox(u"含未交易客戶"_s, this);
    m_untraded->setObjectName(u"chkbox1"_s);
    box()->addWidget(m_untraded);
    auto *exclusionRow = new QHBoxLayout;
    m_exclusionLabel = new framework::slabel(u"排除"_s, this);
    m_exclusionLabel->setObjectName(u"Slabel1"_s);
    m_exclusion = new framework::getkey(u"自定(C5)"_s, this);
    m_exclusion->setObjectName(u"getkey27"_s);
    m_exclusion->text1()->setToolTip(u"排除欄位用"_s);
    exclusionRow->addWidget(m_exclusionLabel);
    exclusionRow->addWidget(m_exclusion, 1);
    box()->addLayout(exclusionRow);
    // Both start hidden, matching the unticked box; from then on `showExclusion` decides at each
    // toggle.
    m_exclusionLabel->hide();
    m_exclusion->hide();
    connect(m_untraded, &QCheckBox::toggled, this, &ptctmde::showExclusion);
    m_order = new framework::opkey(this);
    m_order->setObjectName(u"opkey2"_s);
    m_order->setButtons({u"客戶代號"_s, u"是否交易過"_s});
    m_order->setValue(1);
    addRow(u"排序方式"_s, m_order);
    addPrintBar({u"rptctmde1"_s});
}

void ptctmde::showExclusion(bool ticked)
{
    // Ticking is not enough: the setting must be "1" as well. It is read at each toggle, so a
    // changed setting shows at the next one.
    const bool shown = ticked && runtime::get2mark(300, 1) == u"1"_s;
    if (shown) {
        const QString fieldCaption = runtime::get2mark(288, 8).trimmed();
        // The caption comes from the settings, with the built-in text as fallback when that entry
        // is blank.
        m_exclusion->setCaption(fieldCaption.isEmpty() ? u"自定(C5)"_s : fieldCaption);
    }
    // Hiding does not clear the typed text. `select` still passes it on, but `summaryRows` looks
    // at it only when untraded customers are wanted.
    m_exclusionLabel->setVisible(shown);
    m_exclusion->setVisible(shown);
}

std::optional<documents::PrintRows> ptctmde::select(QVariantMap &values, QString &layout)
{
    SummaryBounds b;
    b.monthsec = padded(m_month->value());
    b.ctmFrom = padded(customers()->xbeginno()->text());
    b.ctmTo = padded(customers()->xendno()->text());
    b.untraded = m_untraded->isChecked();
    b.exclusion = m_exclusion->value();
    // Anything but 2 falls back to ordering by code.
    b.order = m_order->value() == 2 ? 2 : 1;
    b.decimals = database::rules::decimalsFromSettings();
    values[u"lcMonthsec"_s] = b.monthsec;
    values[u"xBeginno"_s] = b.ctmFrom;
    values[u"xEndno"_s] = b.ctmTo;
    layout = u"rptctmde1"_s;
    QString error;
    auto rows = summaryRows(session()->database(), b, &error);
    if (!rows) {
        runtime::msgbox(u"S"_s + error);
        return std::nullopt;
    }
    // Unlike the two document lists, which hand an empty table to the output, this window stops
    // with a message when there are no rows.
    if (rows->rows.empty()) {
        runtime::msgbox(u"S無資料"_s);
        return std::nullopt;
    }
    return rows;
}

void registerAnalysisWindows()
{
    // What is registered is a factory: the window and its controls are built when the factory is
    // called, a new one each time. The names equal those the constructors pass to the base class.
    framework::registerWindow(u"ptctmde1"_s, [] { return new ptctmde1; });
    framework::registerWindow(u"ptctmde2"_s, [] { return new ptctmde2; });
    framework::registerWindow(u"ptctmde"_s, [] { return new ptctmde; });
}

} // namespace receivables
