/*
 * Builds the statement windows, one class for the kinds in kNames, and runs their output. The
 * constructor makes the boxes that suit the kind and load() fills in their defaults. A press on
 * the print bar enters run(), which takes the boxes into one StatementOptions, reads the data into
 * a StatementRun and then goes customer by customer: build the statement, put its rows in a print
 * table, output that, drop it. Boxes a kind does not use stay null, so the methods test the
 * pointer rather than the kind before touching them.
 */
#include "receivables/statementwindows.h"

#include "receivables/rowvalues.h"

#include "documents/printoutput.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/partnerrun.h"
#include "framework/pchoice.h"
#include "framework/reportprinter.h"
#include "framework/reportwindows.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace receivables {

namespace {

// The window and its caption of each kind, in the order of StatementKind.
const struct
{
    const char16_t *window, *caption;
} kNames[] = {
    {u"pctmde", u"客戶對帳單明細查詢列印"}, {u"pctmde3", u"應收對帳單總計表"}, {u"pctmded", u"期間客戶應收對帳單列印"}};

// The kind is used as an index without a check, so a new StatementKind needs its row in kNames at
// the same position.
QString windowName(StatementKind kind)
{
    return QString::fromUtf16(kNames[int(kind)].window);
}

} // namespace

StatementWindow::StatementWindow(StatementKind kind) : stdforms(windowName(kind)), m_kind(kind)
{
    setCaption(QString::fromUtf16(kNames[int(kind)].caption));
    auto *layout = new QVBoxLayout(this);
    const bool period = kind == StatementKind::Period;
    if (!period) {
        m_month = new framework::getkey(u"對帳月份"_s, this);
        m_month->setObjectName(u"getkey1"_s);
        m_month->text1()->setMaxLength(kCodeWidth);
        layout->addWidget(m_month);
    }
    m_customers = new framework::pchoice_w(this);
    m_customers->setObjectName(u"pchoice_w1"_s);
    m_customers->setCodeRange(u"客戶代號 從"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, u"seekctm"_s);
    // Both ends of the range get the same limit, so either end can hold a full code.
    for (framework::bgetkey *box : {m_customers->xbeginno(), m_customers->xendno()})
        box->setMaxLength(kCodeWidth);
    layout->addWidget(m_customers);
    if (period) {
        m_period = new framework::pchoice_x(this);
        m_period->setObjectName(u"pchoice_x1"_s);
        m_period->slabel1()->setText(u"銷貨期間 從"_s);
        layout->addWidget(m_period);
        auto *formatRow = new QHBoxLayout;
        formatRow->addWidget(new framework::slabel(u"報表格式"_s, this));
        m_format = new framework::opkey(this);
        m_format->setObjectName(u"opkey1"_s);
        m_format->setButtons({u"明細表"_s, u"總表"_s});
        // Value 1 starts the window on the first button, 明細表; options() takes every value except 2
        // as the lines format.
        m_format->setValue(1);
        formatRow->addWidget(m_format, 1);
        layout->addLayout(formatRow);
    }
    auto *notice = new framework::slabel(period ? u"(按F4中斷列印)"_s : u"(F4中斷查詢)"_s, this);
    notice->setObjectName(period ? u"Slabel2"_s : u"Slabel1"_s);
    layout->addWidget(notice);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(period ? u"prtseter1"_s : u"prtseter2"_s);
    m_bar->setLayouts(period ? QStringList{u"rpctmded"_s, u"rpctmdedt"_s} : QStringList{statementLayout(kind)});
    // The hook keeps a bare pointer to this window; the bar is created with the window as its
    // parent.
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

// The private session is chosen before the tables are named, so that they belong to it and not to
// a session shared with other windows.
void StatementWindow::load()
{
    usePrivateSession();
    // The tables the run and the layouts read, in their orders (the run itself reads by queries).
    useTablesInOrder({{u"OUTP"_s, u"outpn"_s},
                      {u"OPITEM"_s, u"opitemn"_s},
                      {u"OUTBACK"_s, u"outbn"_s},
                      {u"OBITEM"_s, u"obitemn"_s},
                      {u"CTM"_s, u"ctmn"_s},
                      {u"GOODS"_s, u"goodn"_s}});
    runtime::refreshPublicDecimals();
    const QDate today = runtime::env()._xtoday;
    if (m_month)
        m_month->setValue(runtime::getdebtm(31, today));
    if (m_period) {
        // Both ends start on today, so an untouched period covers a single day.
        m_period->xbeginno()->setText(runtime::dtoc(today));
        m_period->xendno()->setText(runtime::dtoc(today));
    }
    setPcondflag(framework::CondEditing);
}

bool StatementWindow::Init(const QVariantList &args)
{
    // Only the first two arguments are used, for the rights; mid() copes with a shorter list, and
    // Init accepts the window in each case.
    initRights(args.mid(0, 2));
    return true;
}

// Takes the state of the boxes once at the start of a run, so an edit made while the run goes on
// does not change its range or format. Fields that have no box in this kind keep what
// fromSettings() gave them.
StatementOptions StatementWindow::options(int mode) const
{
    StatementOptions o = StatementOptions::fromSettings(m_kind);
    o.mode = mode;
    o.ctmFrom = m_customers->xbeginno()->text();
    o.ctmTo = m_customers->xendno()->text();
    if (m_month) {
        o.monthsec = engine::big5::cut(m_month->value(), kCodeWidth);
        o.noPreviousDebt = m_noPreviousDebt;
    }
    if (m_period) {
        o.dateFrom = runtime::ctod(m_period->xbeginno()->text());
        o.dateTo = runtime::ctod(m_period->xendno()->text());
        o.linesFormat = m_format->value() != 2;
    }
    return o;
}

void StatementWindow::run(int mode, int first, int last, const QString &exportProgram)
{
    // Cleared before the first early return, so a run that fails does not leave the previous run's
    // statements to be taken for its own.
    m_lastRun.clear();
    engine::DataSession *s = session();
    if (!s)
        return;
    const StatementOptions o = options(mode);
    QString error;
    // Every table the run reads is copied here, once; the copies go with `statements` on every path.
    std::unique_ptr<StatementRun> statements = StatementRun::read(s->database(), o, &error);
    if (!statements) {
        runtime::msgbox(u"S"_s + error);
        return;
    }
    if (statements->customers().isEmpty()) {
        runtime::msgbox(u"S無此查詢資料"_s);
        return;
    }
    const QString layout = statementLayout(o.kind, o.linesFormat);
    // Trailing blanks do not count: "A01" and "A01  " are one customer. Two empty ends also
    // compare equal.
    const bool oneCustomer = engine::big5::rtrim(o.ctmFrom) == engine::big5::rtrim(o.ctmTo);
    framework::PartnerRun partners(this);
    framework::ReportBatch batch;
    int handedOver = 0;
    for (const QString &ctmno : statements->customers()) {
        if (!partners.next(u"客戶 "_s + ctmno))
            break;
        std::optional<Statement> st = statements->statement(ctmno, &error);
        if (!st) {
            runtime::msgbox(u"S"_s + error);
            break;
        }
        // Asked again after the statement is built, so a stop requested during the calculation
        // takes effect before anything is output.
        if (!partners.goOn())
            break;
        // A customer without rows is neither output, numbered nor kept in m_lastRun. The message
        // appears only for a single-customer period; over a wide range it would interrupt the run
        // once per empty customer.
        if (st->rows.rows.empty()) {
            if (m_kind == StatementKind::Period && oneCustomer)
                runtime::msgbox(u"S 查無資料"_s);
            continue;
        }
        // The decimals go in first because insert() replaces an existing key: where both maps have
        // a name, the statement's own value wins.
        QVariantMap values = runtime::decimalsVariables();
        for (auto it = st->values.cbegin(); it != st->values.cend(); ++it)
            values.insert(it.key(), it.value());
        // Counts the statements that have rows, not the customers visited: if the second of three
        // customers has none, the other two get numbers 1 and 2.
        if (m_kind != StatementKind::Period)
            values[u"nTotdebtno"_s] = ++handedOver;
        values[u"nTotpage"_s] = -1; // the output counts the statement's pages in the pass that makes them
        st->values = values;
        const QString alias = documents::makePrintTable(*s, st->rows, &error);
        if (alias.isEmpty()) {
            runtime::msgbox(u"W"_s + error);
            break;
        }
        documents::outputPrintTable(this, alias, values, layout, mode, first, last, exportProgram, &batch);
        documents::dropPrintTable(*s, alias);
        // Rows may be cleared only here, after makePrintTable() has taken them; the values stay
        // for lastRun().
        if (!m_keepRows)
            st->rows.rows.clear();
        m_lastRun.push_back(std::move(*st));
        // A printer that refused the job has been named once; the rest of the run would print nothing.
        if (batch.failed() || !partners.goOn())
            break;
    }
    // The breaks in the loop lead here too, so the batch is finished after a stop or an error as
    // well.
    batch.finish();
}

void registerStatementWindows()
{
    // The factory captures the kind by value because it is called long after the loop variable is
    // gone; each call makes a new window.
    for (StatementKind kind : {StatementKind::Lines, StatementKind::Documents, StatementKind::Period})
        framework::registerWindow(windowName(kind), [kind] { return new StatementWindow(kind); });
}

} // namespace receivables
