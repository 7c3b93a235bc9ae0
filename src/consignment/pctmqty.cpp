/*
 * Carries the frame of the consignment reports and two kinds of window built on it, the
 * document-line reports and the counter stock. A constructor lays out the range panels, the
 * options and finally the print bar; load then gives the window its session and tables. From there
 * the bar's hook calls run, which asks the subclass for a refusal, lets select read the controls
 * into a bounds structure and fetch the rows, and sends them to the output. The controls are read
 * only at that moment, so each run follows what they show then.
 */
#include "consignment/pctmqty.h"

#include "consignment/consignmentprints.h"
#include "consignment/pgctmio.h"
#include "consignment/psalesupoi.h"
#include "documents/printoutput.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "runtime/dates.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace consignment {

namespace {

void setTips(framework::pchoice_w *range, const QString &tip)
{
    for (framework::bgetkey *box : {range->xbeginno(), range->xendno()})
        box->setToolTip(tip);
}

QVBoxLayout *vbox(QWidget *w)
{
    // The unchecked cast holds because the ConsignmentReport constructor installs a QVBoxLayout
    // before a subclass adds anything.
    return static_cast<QVBoxLayout *>(w->layout());
}

} // namespace

// --- the shared frame ------------------------------------------------------------------------------------------

ConsignmentReport::ConsignmentReport(const QString &name, const QString &caption) : stdforms(name)
{
    setCaption(caption);
    // Installs itself as the window's layout; rows appear in the order in which the subclass
    // constructor adds them.
    new QVBoxLayout(this);
}

// Builds the two panels whose boxes eventFilter recognises and select reads. A subclass calls it
// once in its constructor, at the place where the panels should stand among its rows.
void ConsignmentReport::addMasterRanges(bool goodsChecked)
{
    m_customers = new framework::pchoice_w(this);
    m_customers->setObjectName(u"pchoice_w1"_s);
    m_customers->setCodeRange(u"客戶代號 從"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, u"seekctm"_s);
    setTips(m_customers, u"按滑鼠二下可瀏覽資料,按滑鼠右鍵可查詢客戶資料"_s);
    vbox(this)->addWidget(m_customers);
    m_goods = new framework::pchoice_w(this);
    m_goods->setObjectName(u"pchoice_w2"_s);
    m_goods->setCodeRange(u"貨品代號 從"_s, u"goods"_s, u"goodn"_s, u"goodno"_s, u"seekgood"_s);
    setTips(m_goods, goodsChecked ? u"按滑鼠二下可查詢貨品資料,按滑鼠右鍵可查詢貨品資料"_s
                                  : u"按滑鼠二下可瀏覽資料,按滑鼠右鍵可查詢貨品資料"_s);
    if (!goodsChecked) // any code may bound the document lines
        for (framework::bgetkey *box : {m_goods->xbeginno(), m_goods->xendno()})
            box->setPexitcond([](const QString &) { return true; });
    vbox(this)->addWidget(m_goods);
    for (framework::pchoice_w *range : {m_customers, m_goods})
        for (framework::bgetkey *box : {range->xbeginno(), range->xendno()})
            box->installEventFilter(this); // after the panel's own filter, so it answers the right click first
}

// Called last in a constructor, so the bar stands below the options. With `groupsChoice` false
// m_groups stays null, and the select of such a report must not touch it.
void ConsignmentReport::addPrintBar(const QStringList &layouts, bool groupsChoice)
{
    if (groupsChoice) {
        // Not shown: the layouts ending in "s" are reached only when a site's program shows it.
        m_groups = new framework::chkbox(u"顯示貨組"_s, this);
        m_groups->setObjectName(u"chkbox9"_s);
        m_groups->setHidden(true);
        vbox(this)->addWidget(m_groups);
    }
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts(layouts);
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    vbox(this)->addWidget(m_bar);
}

void ConsignmentReport::load()
{
    // The private session has to come first, since the tables below and those the subclasses add
    // after this call are opened through the session.
    usePrivateSession();
    useTablesInOrder({{u"CTM"_s, u"ctmn"_s}, {u"GOODS"_s, u"goodn"_s}});
    runtime::refreshPublicDecimals();
    setPcondflag(framework::CondEditing);
}

bool ConsignmentReport::Init(const QVariantList &args)
{
    // Only the first two arguments concern the rights; mid() simply yields fewer when the opener
    // passes less.
    initRights(args.mid(0, 2));
    return true;
}

// Turns a right click on one of the four range boxes into a master query. Whatever else arrives,
// including left clicks on these boxes, goes on to stdforms.
bool ConsignmentReport::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<framework::bgetkey *>(watched);
    // The panel pointers are tested first because they are null until addMasterRanges has created
    // both panels.
    const bool customer = box && m_customers && (box == m_customers->xbeginno() || box == m_customers->xendno());
    const bool goods = box && m_goods && (box == m_goods->xbeginno() || box == m_goods->xendno());
    if (customer || goods) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            pickMaster(box, customer);
            return true;
        }
        // The right click also raises a context menu event; swallowing it keeps the box's own edit
        // menu from opening on top of the query.
        if (event->type() == QEvent::ContextMenu)
            return true;
    }
    return stdforms::eventFilter(watched, event);
}

// The query window answers through a session variable, cCtmno or cGoodno. It is emptied
// beforehand, so that a code left from an earlier pick is not mistaken for an answer when the
// query is closed without a choice.
void ConsignmentReport::pickMaster(QWidget *box, bool customer)
{
    const QString variable = customer ? u"cCtmno"_s : u"cGoodno"_s;
    session()->setVariable(variable, QString());
    framework::callWindow(customer ? customerQuery() : u"goodsfmt"_s, {}, this);
    const QString code = session()->variable(variable).toString();
    // A blank answer leaves the box with the text it had.
    if (!code.trimmed().isEmpty())
        static_cast<framework::bgetkey *>(box)->setText(code.trimmed());
}

// One output request from the print bar. The order matters: a refusal ends it before any rows are
// selected, and an empty selection ends it before anything is output.
void ConsignmentReport::run(int mode, int first, int last, const QString &exportProgram)
{
    if (!session())
        return;
    if (const QString refused = refusal(); !refused.isEmpty()) {
        runtime::msgbox(refused);
        return;
    }
    // Filled before select, so that a report can override single decimals, as LineReportWindow
    // does with cAmodec.
    QVariantMap values = runtime::decimalsVariables();
    QString layout;
    documents::PrintRows rows = select(values, layout);
    // Kept before the test for rows, so lastTable and lastLayout also describe a run that found
    // nothing; a refused run leaves those of the run before.
    m_lastTable = rows;
    m_lastLayout = layout;
    if (rows.rows.empty()) {
        runtime::msgbox(emptyMessage());
        return;
    }
    documents::outputPrintTable(this, rows, values, layout, mode, first, last, exportProgram);
}

// --- the document-line reports ---------------------------------------------------------------------------------

LineReportWindow::LineReportWindow(LineReport kind)
    : ConsignmentReport(lineReportSpec(kind).name, lineReportSpec(kind).caption), m_kind(kind)
{
    const LineReportSpec spec = lineReportSpec(kind);
    m_period = new framework::pchoice_x(this);
    m_period->setObjectName(u"pchoice_x1"_s);
    m_period->slabel1()->setText(spec.dateCaption);
    // Both ends of the period look at the date column of the kind's header table, which is
    // `datadate` for placements and `tradedate` for returns and sales.
    for (framework::stextbox *box : {m_period->xbeginno(), m_period->xendno()}) {
        box->pdispselect = spec.headerTable.toLower();
        box->pdispkey = kind == LineReport::Placements ? u"datadate"_s : u"tradedate"_s;
    }
    m_period->xbeginno()->pdispvalue = 1;
    m_period->xendno()->pdispvalue = 2;
    vbox(this)->addWidget(m_period);
    addMasterRanges(false);
    m_sales = new framework::pchoice_w(this);
    m_sales->setObjectName(u"pchoice_w3"_s);
    m_sales->setCodeRange(u"業務代號 從"_s, u"sales"_s, u"salesn"_s, u"salesno"_s, u"seeksales"_s);
    m_sales->xbeginno()->setPdispvalue(0); // blank: documents without a salesperson are listed
    vbox(this)->addWidget(m_sales);
    // For the other kinds m_settlement stays null, which select tests before reading it.
    if (kind == LineReport::Sales) {
        auto *row = new QHBoxLayout;
        auto *caption = new framework::slabel(u"沖帳狀況"_s, this);
        caption->setObjectName(u"Label5"_s);
        row->addWidget(caption);
        m_settlement = new framework::opkey(this);
        m_settlement->setObjectName(u"opkey1"_s);
        m_settlement->setButtons({u"已沖"_s, u"未沖"_s, u"全部"_s});
        m_settlement->setValue(1);
        row->addWidget(m_settlement, 1);
        vbox(this)->addLayout(row);
        // With the sales module on, every sale is listed.
        if (runtime::getNmark(u'8', 43, 1) == u"1"_s) {
            // The hidden choice is still read by select, so it has to hold 3, "全部"; hiding it
            // alone would leave the preset 1, "已沖", in force.
            m_settlement->setValue(3);
            m_settlement->setHidden(true);
            caption->setHidden(true);
        }
    }
    // The hidden groups box is created here by default, and select relies on it to choose between
    // these two layouts.
    addPrintBar({lineReportLayout(kind, false), lineReportLayout(kind, true)});
}

void LineReportWindow::load()
{
    ConsignmentReport::load();
    const LineReportSpec spec = lineReportSpec(m_kind);
    // Opened under the lower-case alias that the constructor gave the period boxes as their
    // pdispselect.
    session()->useTable(spec.headerTable, spec.headerTable.toLower());
    if (engine::TableCursor *c = session()->useTable(u"SALES"_s, u"sales"_s))
        c->setOrder(u"salesn"_s);
}

// Copies the controls into the bounds. The layout comes from the same lineReportLayout call that
// supplied the bar's list, so it is one of the two offered there.
documents::PrintRows LineReportWindow::select(QVariantMap &values, QString &layout)
{
    // The document lines' amounts may show the custom amount decimals.
    if (runtime::getNmark(u'3', 288, 1) != u"0"_s)
        values[u"cAmodec"_s] = runtime::getNmark(u'3', 289, 1);
    LineReportBounds b;
    b.dateFrom = runtime::ctod(m_period->xbeginno()->text());
    b.dateTo = runtime::ctod(m_period->xendno()->text());
    b.ctmFrom = m_customers->xbeginno()->text();
    b.ctmTo = m_customers->xendno()->text();
    b.goodsFrom = m_goods->xbeginno()->text();
    b.goodsTo = m_goods->xendno()->text();
    b.salesFrom = m_sales->xbeginno()->text();
    b.salesTo = m_sales->xendno()->text();
    // The clamp keeps the cast within the three button values: 0 would become 1, and 5 would
    // become 3. Without the choice the bounds keep their default settlement.
    if (m_settlement)
        b.settlement = Settlement(std::clamp(m_settlement->value(), 1, 3));
    layout = lineReportLayout(m_kind, m_groups->isChecked());
    return lineReportRows(session()->database(), m_kind, b);
}

QString LineReportWindow::emptyMessage() const
{
    return u"S無資料"_s;
}

// --- pctmqty ---------------------------------------------------------------------------------------------------

pctmqty::pctmqty() : ConsignmentReport(u"pctmqty"_s, u"貨品寄售庫存明細表"_s)
{
    // Unlike in the line reports, the goods boxes keep their own exit check here.
    addMasterRanges(true);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(new framework::slabel(u"貨品類別"_s, this));
    m_kind = new framework::combo(this);
    m_kind->setObjectName(u"combo1"_s);
    // Editable, so a kind can be typed that is not in the list; select therefore reads the text
    // and not the index.
    m_kind->setEditable(true);
    kindRow->addWidget(m_kind, 1);
    vbox(this)->addLayout(kindRow);
    auto *orderRow = new QHBoxLayout;
    orderRow->addWidget(new framework::slabel(u"排序方式"_s, this));
    m_order = new framework::opkey(this);
    m_order->setObjectName(u"opkey1"_s);
    m_order->setButtons({u"客戶"_s, u"貨品"_s});
    m_order->setValue(1);
    orderRow->addWidget(m_order, 1);
    vbox(this)->addLayout(orderRow);
    m_dropZero = new framework::chkbox(u"庫存為零不印"_s, this);
    m_dropZero->setObjectName(u"chkbox1"_s);
    vbox(this)->addWidget(m_dropZero);
    addPrintBar({u"rpctmqty"_s, u"rpctmqtys"_s});
}

// The kinds can be listed only after the base class has set up the session. The blank entry goes
// in first and is selected at the end, so the window opens without a kind; if GKIND cannot be
// opened, it is the only entry.
void pctmqty::load()
{
    ConsignmentReport::load();
    m_kind->addItem(QString());
    if (engine::TableCursor *kinds = session()->useTable(u"GKIND"_s, u"gkind"_s))
        for (bool more = kinds->first(); more && !kinds->eof(); more = kinds->next())
            m_kind->addItem(kinds->text(u"kindno"_s));
    m_kind->setCurrentIndex(0);
}

// Leaves the variables alone, so the report prints with the decimals that run put in.
documents::PrintRows pctmqty::select(QVariantMap &, QString &layout)
{
    CounterStockBounds b;
    b.ctmFrom = m_customers->xbeginno()->text();
    b.ctmTo = m_customers->xendno()->text();
    b.goodsFrom = m_goods->xbeginno()->text();
    b.goodsTo = m_goods->xendno()->text();
    b.kind = m_kind->currentText();
    // The second button, "貨品", orders by goods; any other value orders by customer.
    b.byGoods = m_order->value() == 2;
    b.dropZero = m_dropZero->isChecked();
    layout = m_groups->isChecked() ? u"rpctmqtys"_s : u"rpctmqty"_s;
    return counterStockRows(session()->database(), b);
}

QString pctmqty::emptyMessage() const
{
    return u"S  查無資料"_s;
}

// Makes the windows callable by name. `pdaycb`, `pdayub` and `pdayupoi` are one class, told apart
// by the LineReport passed in, which also decides caption, header table and layouts.
void registerReportWindows()
{
    framework::registerWindow(u"pctmqty"_s, [] { return new pctmqty; });
    framework::registerWindow(u"pdaycb"_s, [] { return new LineReportWindow(LineReport::Placements); });
    framework::registerWindow(u"pdayub"_s, [] { return new LineReportWindow(LineReport::Returns); });
    framework::registerWindow(u"pgctmio"_s, [] { return new pgctmio; });
    framework::registerWindow(u"psalesupoi"_s, [] { return new psalesupoi; });
    framework::registerWindow(u"pdayupoi"_s, [] { return new LineReportWindow(LineReport::Sales); });
}

} // namespace consignment
