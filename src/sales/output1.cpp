/*
 * Drives a sales document window whose lines carry a package quantity, unit and price beside the
 * stock-unit quantity and price, by adapting the standard output window it derives from. An edited
 * cell reaches lineCellEdited, which turns a stock-unit line into a package line where needed and
 * checks the entry; the handlers then write the line back and sum the lines into the header
 * amount. m_snapshot holds each line as it last stood, indexed by row, so it has to be retaken
 * after changes to the lines. The helpers share one line cursor per session, so code here
 * positions it again after a call that may have moved it. Tax and total are worked out from the
 * header amount in separate steps.
 */
#include "sales/output1.h"

#include "database/rules/tablerows.h"
#include "documents/linelimits.h"
#include "documents/qtycalculator.h"
#include "documents/recentprice.h"
#include "documents/taxrate.h"
#include "documents/windowsave.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/lookunitchg.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"
#include "runtime/wording.h"
#include "sales/fivelinetax.h"
#include "sales/goodspicks.h"
#include "sales/lineaids.h"
#include "sales/pricedialogs.h"
#include "sales/salecopy.h"
#include "sales/salelines.h"
#include "sales/salerules.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace sales {

using documents::askLineQuantity;
using documents::askRate;
using documents::QtyReply;
using documents::QtyRequest;
using documents::runBulkFill;

namespace {

// Session aliases: the header view, the line view, and the temporary conversion list that
// chooseConversion opens and closes itself.
const QString kHeader = u"outp_v"_s;
const QString kLines = u"opitem_v"_s;
const QString kConversions = u"unchglist"_s;

using runtime::amountDecimals;
using runtime::priceDecimals;
using runtime::taxMayBeTyped;

// The package price the sales price mode gives a new line: "0" the list price, "1" the package price of this
// customer's latest earlier line of the goods (the list price when none or 0), "2" the level price (the list
// price when 0); other modes nothing.
Decimal packagePriceByMode(engine::Database &db, const QString &goodno, const QString &ctmno)
{
    // Only mode "1" is worked out below; every other mode is handed on to defaultSalePrice
    // together with its code.
    const QString mode = runtime::getmark(271, 1);
    if (mode != u"1"_s)
        return defaultSalePrice(db, mode, goodno, ctmno);
    const std::optional<GoodsFacts> goods = goodsFacts(db, goodno);
    const Decimal list = goods ? goods->listprice : Decimal();
    // Within one date the higher recno wins: of two lines dated the same day with recno 40 and 41,
    // the price of 41 is taken. If that price is 0 the list price follows, not the price of 40,
    // because only one row is read. A failed select ends at the list price too.
    const auto rows = rules::detail::selectRows(db, u"OPITEM"_s, {u"saleprice2"_s},
                                                u"WHERE ctmno = ? AND goodno = ? ORDER BY tradedate DESC, recno DESC "
                                                u"LIMIT 1"_s,
                                                {engine::big5::key(ctmno, 10), engine::big5::key(goodno, 20)}, nullptr);
    const Decimal last = rows && !rows->empty() ? rules::detail::number(rows->front().at(0)) : Decimal();
    return last.isZero() ? list : last;
}

} // namespace

// The order matters: the base constructor has to create the standard controls and grid before
// adaptHeader can hide or alter them and buildFiveLineGrid can replace the columns.
output1::output1() : output(u"output1"_s)
{
    // Only the start of a save goes to the activity log (fillSave); an empty date is left to the numbering.
    m_kind.logged = false;
    m_kind.emptyDate.clear();
    setPxytype(0);
    adaptHeader();
    buildFiveLineGrid();
}

// Works on controls that already exist and finds many of them by object name; a name that is not
// found is passed over silently.
void output1::adaptHeader()
{
    // What the five-line window has not: cash on the spot, barcode reading, labels, the focus keys, the
    // calendar, the per-document rate button, "不計庫存", the cost total, the tax id, the open balance, the user
    // fields, the batch price rate "％".
    for (const char *name : {"cashbtn",        "taxratebtn",  "stmark",      "costamt", "idno",     "unpay",
                             "udfkey1",        "udfkey2",     "udfkey3",     "udfkey4", "udfkey5",  "Readbarcode",
                             "Readbarcodepic", "barcodepic1", "barcodepic2", "barcode", "labelbtn", "calendarbtn",
                             "pricerate",      "focusT",      "focusV",      "focusH",  "focusG",   "focusW"})
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(name)))
            w->setVisible(false);
    // Hiding a button does not stop a separate shortcut object, so the shortcuts are switched off
    // as well. This reaches those that exist at this moment; one created later stays active.
    for (QShortcut *sc : findChildren<QShortcut *>())
        sc->setEnabled(false);
    m_date->penablecalendar = false;
    m_taxmark->setButtons({u"三聯"_s, u"二聯"_s, u"零稅"_s});
    // The enabled state set here is also a condition elsewhere: taxByRate gives up when this box
    // is disabled, so the right click follows the same setting.
    m_tax->text1()->setEnabled(taxMayBeTyped());
    m_tax->text1()->setToolTip(u"按右鍵可自行輸入稅率"_s);
    m_tax->text1()->setContextMenuPolicy(Qt::DefaultContextMenu);
    // The filter lets eventFilter take the box's context menu event and open the rate dialog
    // instead of the edit menu.
    m_tax->text1()->installEventFilter(this);
    if (auto *untax = findChild<QPushButton *>(u"untaxbtn"_s))
        untax->setVisible(taxMayBeTyped());

    // The mobile phone stands without a caption; the payment text has no length of its own beside its field's.
    if (QWidget *row = m_mobtel->parentWidget())
        if (auto *caption = row->findChild<framework::slabel *>())
            caption->setVisible(false);
    if (auto *payment = findChild<framework::getkey *>(u"payment"_s))
        payment->text1()->setMaxLength(32767); // the field's width is set when the window loads

    // A code not in the customer table is refused by the key box itself; there is no quick creation.
    m_customer->setPshowselect(u"ctm"_s);
    m_customer->setPshowkey(u"ctmno"_s);
    m_customer->core()->replaceValid = {};
    m_customer->core()->afterValid = [this] { return customerLeft(); };
}

void output1::formInit()
{
    // The base runs first so that the visibility set below is what remains.
    output::formInit();
    // This window has no open balance: the mobile phone always shows.
    m_mobtel->parentWidget()->setVisible(true);
    m_unpay->setVisible(false);
}

void output1::buildFiveLineGrid()
{
    // The column list has to stay in the order of the Fl constants, since the tooltips, masks,
    // double clicks and edit handlers address columns by them. A column with an empty field name
    // has no stored value; its text comes from the function given with it.
    const int a = amountDecimals();
    auto goodsText = [](const framework::CursorModel &m, int row, bool name) {
        engine::DataSession *s = m.session();
        const QString code = m.value(row, u"goodno"_s).toString();
        if (!s || code.trimmed().isEmpty())
            return QString();
        // Name and unit are looked up by the line's goods code whenever the cell asks for its
        // text, so they follow a changed code without being stored here. A blank or unknown code
        // shows an empty cell.
        const std::optional<GoodsFacts> g = goodsFacts(s->database(), code);
        return g ? (name ? g->goodname : g->unit) : QString();
    };
    QList<framework::CursorModel::Column> columns{
        {u"line_no"_s, u"項次"_s, true, 50},
        {u"salcno"_s, u"訂單單號"_s, false, 90},
        {u"goodno"_s, u"貨品代號"_s, true, 140},
        {QString(), u"貨品名稱"_s, false, 200, false,
         [goodsText](const framework::CursorModel &m, int row) { return goodsText(m, row, true); }},
        {QString(), u"單位"_s, false, 50, false,
         [goodsText](const framework::CursorModel &m, int row) { return goodsText(m, row, false); }},
        {u"pqty1"_s, u"銷貨數量"_s, true, 90},
        {u"punit1"_s, u"銷貨單位"_s, true, 60},
        {u"saleprice2"_s, u"單     價"_s, true, 90},
        {QString(), u"總     價"_s, false, 100, false,
         [this, a](const framework::CursorModel &, int row) {
             // The total is calculated from the line as it stands in the view, so there is no
             // stored line total to keep in step. packageLine puts the cursor back, which lets the
             // grid ask for this text without disturbing code that is working on a row.
             return packageLineAmount(packageLine(row), a, isStockUnitRow(row)).toString(a);
         }},
        {u"cost"_s, u"單位成本"_s, true, 90},
    };
    columns[FlPunit].toolTip = u"按滑鼠二下可瀏覽資料"_s;
    columns[FlPackagePrice].toolTip = u"點左鍵兩下可選擇客戶歷史銷貨價格"_s;
    framework::xbrowse *g = lineGrid();
    g->setColumns(columns);
    // The ten digits follow the true and false flags of the ten columns above, 1 for true and 0
    // for false. A column that is added, moved or switched changes both places.
    g->setPbrowmark(u"1010011101"_s);
    framework::CursorModel *model = g->model();
    const QString qd = QString::number(runtime::quantityDecimals()), pd = QString::number(priceDecimals());
    model->setColumnInputMask(FlPqty, runtime::getimk(13, qd));
    model->setColumnInputMask(FlPackagePrice, runtime::getimk(14, pd));
    model->setColumnInputMask(FlCost, runtime::getimk(14, pd));
    framework::sgrid *grid = g->grid1();
    // The loop runs two sections past the column count and hides those as well. The cost column is
    // shown only when m_costsShown is set.
    for (int c = 0; c < FiveLineColumnCount + 2; ++c)
        grid->setColumnHidden(c, c == FlCost ? !m_costsShown : c >= FiveLineColumnCount);

    // The double clicks of this grid's own columns replace the standard window's.
    disconnect(grid, &QAbstractItemView::doubleClicked, this, nullptr);
    // This has to come after the disconnect, which drops every double-click connection from the
    // grid to this window and would take this one with it.
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &at) {
        if (at.column() == FlGoodno)
            searchGoods(at.row());
        else if (at.column() == FlPunit)
            chooseConversion(at.row());
        else if (at.column() == FlPackagePrice)
            pickPackagePrice(at.row());
    });
    // Inserting or removing a row shifts the row numbers by which m_snapshot is indexed, so it is
    // rebuilt at once.
    connect(g, &framework::xbrowse::rowsChanged, this, [this] { takeSnapshot(); });
}

void output1::load()
{
    output::load();
    if (engine::DataSession *s = session())
        s->useTable(u"GUNIT"_s, u"gunit"_s);
}

// Passes on at most the first two arguments; a shorter list goes through unchanged.
bool output1::Init(const QVariantList &args)
{
    // No start with a customer code.
    return output::Init(args.mid(0, 2));
}

bool output1::event(QEvent *e)
{
    // The base handles the refresh first, so the snapshot below records the lines as they stand
    // after it.
    const bool done = output::event(e);
    if (e->type() == framework::formRefreshEventType() && session())
        takeSnapshot();
    return done;
}

bool output1::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_tax->text1() && e->type() == QEvent::ContextMenu) {
        // The event counts as handled even when taxByRate refuses or the dialog is cancelled, so
        // the edit box does not open its own menu.
        taxByRate();
        return true;
    }
    return output::eventFilter(watched, e);
}

void output1::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    output::fillSave(w, views);
    // The capture copies the base's log function before the assignment replaces it; the new
    // function therefore calls the old one and not itself. Marks other than "START" are dropped.
    w.log = [log = w.log](const QString &mark) {
        if (mark == u"START"_s)
            log(mark);
    };
}

// --- the lines ---------------------------------------------------------------------------------------------

PackageLine output1::packageLine(int row) const
{
    // Returns a default line when there is no session, no view or no such row, so the display
    // functions can call it at any time.
    engine::ViewCursor *d = session() ? session()->viewCursor(kLines) : nullptr;
    if (!d || row < 0 || row >= d->rowCount())
        return {};
    // The cursor is shared with the callers, so reading another row must not move it for them.
    // With no valid position beforehand there is nothing to return to, and it stays on the row
    // read.
    const int keep = d->position();
    d->goPosition(row);
    const PackageLine l = packageLineOf(*d);
    if (keep >= 0)
        d->goPosition(keep);
    return l;
}

bool output1::isStockUnitRow(int row) const
{
    return isStockUnitLine(packageLine(row));
}

QString output1::stockUnitOf(int row) const
{
    // The unit in the goods record wins; the unit stored on the line serves only when the goods
    // are not found. Unlike packageLine, this leaves the cursor on the given row.
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !d->goPosition(row))
        return {};
    const std::optional<GoodsFacts> g = goodsFacts(session()->database(), d->text(u"goodno"_s));
    return g ? g->unit : d->text(u"unit"_s);
}

// Records each line and whether it is a stock-unit line at this moment. The walk follows the
// view's order, so the index in m_snapshot is the row number used by the grid.
void output1::takeSnapshot()
{
    m_snapshot.clear();
    engine::ViewCursor *d = session() ? session()->viewCursor(kLines) : nullptr;
    if (!d)
        return;
    const int keep = d->position();
    for (bool more = d->first(); more; more = d->next()) {
        const PackageLine l = packageLineOf(*d);
        m_snapshot.push_back({l, isStockUnitLine(l)});
    }
    if (keep >= 0)
        d->goPosition(keep);
}

void output1::writeLine(int row, const PackageLine &l)
{
    // Writes the package figures, the conversion and the stock-unit figures together so that they
    // stay consistent. It neither redraws the grid nor updates the header amount; callers do that
    // afterwards. The cursor stays on the row.
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !d->goPosition(row))
        return;
    d->setValue(u"pqty1"_s, QVariant::fromValue(l.pqty1));
    d->setValue(u"punit1"_s, l.punit1);
    d->setValue(u"saleprice2"_s, QVariant::fromValue(l.saleprice2));
    d->setValue(u"pquan1"_s, QVariant::fromValue(l.pquan1));
    d->setValue(u"pquan2"_s, QVariant::fromValue(l.pquan2));
    d->setValue(u"tradeqty"_s, QVariant::fromValue(l.tradeqty));
    d->setValue(u"saleprice"_s, QVariant::fromValue(l.saleprice));
}

// Turns a stock-unit line into a package line at its first change and does nothing for other
// lines, so repeated calls are harmless. The test uses the snapshot because the typed value is
// already in the view, where the line may no longer look like a stock-unit line. A column of -1
// means that no cell was edited and no typed value is to be carried over.
void output1::becomePackageLine(int row, int column)
{
    if (row < 0 || size_t(row) >= m_snapshot.size() || !m_snapshot[size_t(row)].stockUnit)
        return;
    const PackageLine now = packageLine(row);
    // The stored quantity and price are untouched by an edit of the package cells.
    PackageLine before = m_snapshot[size_t(row)].line;
    before.tradeqty = now.tradeqty;
    before.saleprice = now.saleprice;
    std::optional<PackageLine> p = toPackageLine(before, stockUnitOf(row));
    if (!p)
        return;
    // Only the edited cell is carried over; the rest comes from the conversion. When 5 is typed as
    // the quantity of a line that held 12 stock units, the line is first rebuilt from the stored
    // 12 and then pqty1 is set to 5.
    if (column == FlPqty)
        p->pqty1 = now.pqty1;
    else if (column == FlPunit)
        p->punit1 = now.punit1;
    else if (column == FlPackagePrice)
        p->saleprice2 = now.saleprice2;
    writeLine(row, *p);
    // Marking the row as a package line makes a second call return at the top instead of
    // converting the line again.
    m_snapshot[size_t(row)] = {*p, false};
}

// Brings the stock-unit side of a line back in step with its package side, then redraws the grid
// and sums the lines again. Callers store their new package value in the view first, because the
// line is read from there.
void output1::convertRow(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !d->goPosition(row))
        return;
    // C++ does not fix which argument is evaluated first; both orders work because stockUnitOf
    // positions the shared cursor on this same row.
    writeLine(row, findAndConvert(session()->database(), packageLineOf(*d), stockUnitOf(row)));
    lineGrid()->model()->reload();
    recomputeAmount();
}

void output1::lineCellEdited(int row, int column)
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // A changed cost does not turn a stock-unit line into a package line, because the cost plays
    // no part in the conversion.
    if (column == FlGoodno || column == FlPqty || column == FlPunit || column == FlPackagePrice)
        becomePackageLine(row, column);
    switch (column) {
    case FlGoodno:
        acceptGoods(row);
        break;
    case FlPqty:
        quantityLeft(row);
        break;
    case FlPunit:
        unitLeft(row);
        break;
    case FlPackagePrice:
        packagePriceLeft(row);
        break;
    default:
        break;
    }
    // Taken last, because becomePackageLine above needs the state from before the edit.
    takeSnapshot();
}

void output1::quantityLeft(int row)
{
    const PackageLine l = packageLine(row);
    if (!acceptPackageQuantity(l.pqty1, l.punit1)) {
        // Refused: the quantity goes back to what it was and the cell keeps the focus.
        PackageLine back = l;
        if (size_t(row) < m_snapshot.size())
            back.pqty1 = m_snapshot[size_t(row)].line.pqty1;
        writeLine(row, back);
        lineGrid()->model()->reload();
        lineGrid()->grid1()->keepCell(row, FlPqty);
        return;
    }
    convertRow(row);
}

void output1::unitLeft(int row)
{
    PackageLine l = packageLine(row);
    if (!acceptSalesUnit(session()->database(), l.punit1)) {
        if (size_t(row) < m_snapshot.size())
            l.punit1 = m_snapshot[size_t(row)].line.punit1;
        writeLine(row, l);
        lineGrid()->model()->reload();
        lineGrid()->grid1()->keepCell(row, FlPunit);
        return;
    }
    engine::ViewCursor *d = session()->viewCursor(kLines);
    // The stock notice appears only while a document is being added and while the setting does not
    // switch it off. It informs and does not refuse the unit.
    if (pcondflag() == framework::CondAdding && runtime::getmark(372, 1) != u"1"_s && d && d->goPosition(row)) {
        const std::optional<GoodsFacts> g = goodsFacts(session()->database(), d->text(u"goodno"_s));
        const std::optional<rules::StockUnitLine> c = convertLine(l);
        const Decimal qty = c ? c->tradeqty : Decimal();
        // Compares what would be left with the safety stock: with 100 in stock and a safety stock
        // of 20, selling 85 leaves 15 and brings the notice, while selling 80 leaves exactly 20
        // and does not. A line that cannot be converted counts as quantity 0.
        if (g && Decimal::compare(g->quantity - qty, g->safeqty) < 0)
            runtime::msgbox(u"S注意!銷貨後,庫存量將小於安全庫存"_s);
    }
    lineGrid()->model()->reload();
    recomputeAmount();
}

void output1::packagePriceLeft(int row)
{
    // The conversion comes first because the comparison below reads saleprice, the price per stock
    // unit, which convertRow writes. Comparing the package price with a unit cost would mix two
    // units.
    convertRow(row);
    engine::ViewCursor *d = session()->viewCursor(kLines);
    // The row is positioned again because the recalculation may have moved the cursor. A price
    // equal to the cost passes, and a lower one only brings a notice; the price stays.
    if (runtime::getmark(373, 1) != u"1"_s && d && d->goPosition(row) &&
        Decimal::compare(d->number(u"saleprice"_s), d->number(u"cost"_s)) < 0)
        runtime::msgbox(u"S 銷貨價低於標準成本"_s);
}

bool output1::acceptGoods(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || !d->goPosition(row))
        return false;
    // Both values are read before the base runs, because it fills in price defaults. Asked
    // afterwards, a line that came without a price would look priced and packagePriceByMode would
    // be skipped.
    const bool unpriced = d->number(u"saleprice2"_s).isZero();
    const QVariant saleprice = d->value(u"saleprice"_s);
    // The code test, the quick creation of goods and the defaults from the goods (cost, units, conversion, the
    // list or level price as the fallback package price) are the standard window's.
    if (!output::acceptGoods(row) || !d->goPosition(row))
        return false;
    // A blank code is accepted as it is, with no pricing or conversion.
    if (d->text(u"goodno"_s).trimmed().isEmpty())
        return true;
    // Puts back the unit price from before the base's defaults; convertRow below then works from
    // the package price.
    d->setValue(u"saleprice"_s, saleprice);
    if (unpriced) {
        const Decimal byMode = packagePriceByMode(session()->database(), d->text(u"goodno"_s), h->text(u"ctmno"_s));
        // A mode price of 0 leaves the fallback price from the base in place. A line that already
        // had a package price does not come here.
        if (!byMode.isZero())
            d->setValue(u"saleprice2"_s, QVariant::fromValue(byMode));
    }
    convertRow(row);
    return true;
}

void output1::cellEntered(int row, int column)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    // Entering the quantity cell takes the cost from the goods again, worked out with the header's
    // exchange rate. A cost typed by hand is therefore replaced the next time this cell is
    // entered, provided a cost can be determined.
    if (column == FlPqty) {
        const std::optional<GoodsFacts> g = goodsFacts(session()->database(), d->text(u"goodno"_s));
        if (const std::optional<Decimal> cost = lineCost(g, h->number(u"exrate"_s), priceDecimals()); cost && g)
            d->setValue(u"cost"_s, QVariant::fromValue(*cost));
    } else if (column == FlLineNo) {
        // The base knows its own column numbering, so the Fl constant is translated to the
        // matching Col constant before the call.
        output::cellEntered(row, ColLineNo);
    }
}

bool output1::lineAid(int row, int column)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !d->goPosition(row))
        return false;
    switch (column) {
    case FlGoodno:
        return output::lineAid(row, ColGoodno);
    case FlName:
        return output::lineAid(row, ColName);
    case FlPqty: {
        if (!framework::acceptsInput(pcondflag()))
            return false;
        // With -1 no cell counts as edited, so a stock-unit line is converted as it stands and the
        // calculator opens with package figures.
        becomePackageLine(row, -1);
        d->goPosition(row);
        QtyRequest request;
        request.goodno = d->text(u"goodno"_s);
        request.makeUp = {d->number(u"pqty1"_s), d->number(u"pqty2"_s), d->number(u"pqty4"_s), d->number(u"pquan1"_s),
                          d->number(u"pquan2"_s)};
        request.punit1 = d->text(u"punit1"_s);
        request.punit2 = d->text(u"punit2"_s);
        request.unit = d->text(u"unit"_s);
        request.tradeqty = d->number(u"tradeqty"_s);
        request.state = pcondflag();
        const std::optional<QtyReply> reply = askLineQuantity(salesQtyCalculatorName(), request, this);
        if (!reply || !d->goPosition(row))
            return false;
        // The calculator's total is a quantity in the goods' stock unit: the line takes it as one.
        d->setValue(u"pqty2"_s, QVariant::fromValue(reply->makeUp.pqty2));
        d->setValue(u"pqty4"_s, QVariant::fromValue(reply->makeUp.pqty4));
        // From the reply only pqty2, pqty4 and the total are used; pqty1 is worked out again by
        // toPackageLine from that total.
        PackageLine l = packageLineOf(*d);
        l.tradeqty = reply->tradeqty;
        // With pquan1 at 0 the line has no conversion yet, so its package price stands for the
        // unit price: a saleprice2 of 50 goes in as a saleprice of 50. With a pquan1 of 12 the
        // stored unit price is kept.
        l.saleprice = l.pquan1.isZero() ? l.saleprice2 : l.saleprice;
        if (const std::optional<PackageLine> p = toPackageLine(l, stockUnitOf(row)))
            writeLine(row, *p);
        lineGrid()->model()->reload();
        recomputeAmount();
        takeSnapshot();
        return true;
    }
    case FlPackagePrice: {
        if (!framework::acceptsInput(pcondflag()))
            return false;
        becomePackageLine(row, -1);
        d->goPosition(row);
        const std::optional<RateResult> got = askLinePrice(u"getprice"_s, this);
        if (!got || !d->goPosition(row))
            return false;
        d->setValue(u"saleprice2"_s, QVariant::fromValue(got->result));
        d->setValue(u"discrate"_s, QVariant::fromValue(got->rate));
        // The price from the dialog takes the same path as a typed one, including the conversion
        // and the notice about a price below cost.
        packagePriceLeft(row);
        takeSnapshot();
        return true;
    }
    default:
        return false;
    }
}

bool output1::hasLineAid(int column) const
{
    // Has to name the same columns as the cases in lineAid, or a column would offer an aid that
    // does nothing or hide one that works.
    return column == FlGoodno || column == FlName || column == FlPqty || column == FlPackagePrice;
}

void output1::bulkFill()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    runBulkFill(this, fiveLineBulkFill());
    engine::ViewCursor *d = session()->viewCursor(kLines);
    // A filled line carries the dialog's quantity in the stock unit and no package quantity.
    for (int row = 0; d && row < int(d->rowCount()); ++row) {
        const PackageLine l = packageLine(row);
        // Lines that already have a package quantity are passed over, as are lines without goods
        // or quantity. A stock-unit line that was there before the dialog meets the same test and
        // is converted too. goPosition is needed because packageLine has put the cursor back.
        if (d->goPosition(row) && !d->text(u"goodno"_s).trimmed().isEmpty() && l.pqty1.isZero() && !l.tradeqty.isZero())
            if (std::optional<PackageLine> p = toPackageLine(l, stockUnitOf(row))) {
                // The fill priced the line in its package price; it stays the price of one stock unit, and
                // at conversion 1 that is the unit price too.
                if (l.saleprice.isZero()) {
                    p->saleprice2 = l.saleprice2;
                    p->saleprice = l.saleprice2;
                }
                writeLine(row, *p);
            }
    }
    lineGrid()->model()->reload();
    recomputeAmount();
    takeSnapshot();
}

bool output1::chooseConversion(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    const QString unit = stockUnitOf(row);
    engine::Database &db = session()->database();
    // Read before a temporary table exists, so the way out with a message has nothing to clean up.
    const std::vector<UnitConversion> found = conversionsOfStockUnit(db, unit);
    if (found.empty()) {
        runtime::msgbox(noConversionsMessage());
        return false;
    }
    // The list the picker shows: one row per conversion of the stock unit, with the "=" between the two
    // sides that the picker's "*" column shows.
    engine::TableDef def;
    // A unique name keeps several open pickers from sharing one table, while the alias in the
    // session stays the same.
    def.name = db.uniqueTempName(u"_UC"_s);
    const engine::TableDef *source = db.table(u"UNITCHG"_s);
    if (!source)
        return false;
    // Taking over the fields of UNITCHG gives the list the same field widths as the conversion
    // table; remchg is added only for display.
    def.fields = source->fields;
    def.fields.push_back({u"remchg"_s, engine::FieldType::Char, 2, 0});
    if (!db.createCursorTable(def) || !session()->useTable(def.name, kConversions)) {
        // The table may have been created even though opening it failed, so it is dropped here as
        // well.
        db.dropTempTable(def.name);
        return false;
    }
    engine::TableCursor *list = session()->tableCursor(kConversions);
    for (const UnitConversion &c : found) {
        list->appendBlank();
        list->setValue(u"unit"_s, unit);
        list->setValue(u"punit1"_s, c.punit1);
        list->setValue(u"pquan1"_s, QVariant::fromValue(c.pquan1));
        list->setValue(u"pquan2"_s, QVariant::fromValue(c.pquan2));
        list->setValue(u"remchg"_s, u"="_s);
    }
    // Appending leaves the cursor on the last row; the picker is to start on the first.
    list->first();
    session()->setVariable(u"cTaliasC"_s, kConversions);
    const std::optional<QString> reply = framework::callDialog(u"lookunchg"_s, {kConversions}, this);
    // The alias is closed before its table is dropped. The choice is not lost, since it is held in
    // the reply text, and this clean-up also runs after a cancelled dialog.
    session()->close(kConversions);
    db.dropTempTable(def.name);
    const std::optional<masters::UnitConversionPick> pick =
        reply ? masters::readLookunchg(*reply) : std::optional<masters::UnitConversionPick>();
    if (!pick || !d->goPosition(row))
        return false;
    // The line must be a package line before it takes the conversion; otherwise the snapshot would
    // still mark it as a stock-unit line and the next edit would convert it from the old figures.
    becomePackageLine(row, -1);
    writeLine(row, withConversion(packageLine(row), {pick->punit1.trimmed(), pick->pquan1, pick->pquan2}, true));
    lineGrid()->model()->reload();
    recomputeAmount();
    takeSnapshot();
    return true;
}

bool output1::pickPackagePrice(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    const documents::RecentPricePick pick =
        documents::pickRecentPrice(this, documents::PriceHistory::Sales, h->text(u"ctmno"_s), d->text(u"goodno"_s));
    if (!pick.chosen || !d->goPosition(row))
        return false;
    becomePackageLine(row, -1);
    const PackageLine l = packageLine(row);
    // The picked price is treated as the price of one stock unit and scaled to the package. With
    // pquan1 10 and pquan2 4 the factor is 2.5, so a price of 8 becomes 20. A pquan2 of 0 counts
    // as 1 to avoid a division by zero, and rounding waits until after the multiplication.
    const Decimal per = l.pquan1.divided(l.pquan2.isZero() ? Decimal::fromInt(1) : l.pquan2, 8).value_or(Decimal());
    d->goPosition(row);
    d->setValue(u"saleprice2"_s, QVariant::fromValue((pick.price * per).round(priceDecimals())));
    convertRow(row);
    takeSnapshot();
    return true;
}

// --- the header --------------------------------------------------------------------------------------------

Decimal output1::linesSubtotal() const
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d)
        return {};
    std::vector<PackageLine> lines;
    std::vector<bool> stockUnit;
    const int keep = d->position();
    for (bool more = d->first(); more; more = d->next()) {
        lines.push_back(packageLineOf(*d));
        // The two vectors run in step: the flag at an index belongs to the line at that index, and
        // packageSubtotal relies on this.
        stockUnit.push_back(isStockUnitLine(lines.back()));
    }
    if (keep >= 0)
        d->goPosition(keep);
    return packageSubtotal(lines, amountDecimals(), stockUnit);
}

void output1::recomputeAmount()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!session()->viewCursor(kLines) || !h || h->eof())
        return;
    // Only the amount is written here. Tax and total are left to applyHeaderTax, which reads this
    // amount, so the sum has to be up to date before it is called.
    h->setValue(u"amount"_s, QVariant::fromValue(linesSubtotal()));
    framework::refreshForm(this);
}

QString output1::lineRefusal(int row, int column)
{
    // A package quantity or price that would leave the subtotal, the tax or the total wider than its field.
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if ((column != FlPqty && column != FlPackagePrice) || !h || h->eof())
        return QString();
    // The subtotal is read from the view, so the typed value must already be stored there when
    // this is called. An empty result means the value is accepted.
    const Decimal amount = linesSubtotal();
    const FiveLineTotals t = fiveLineTax(amount, int(h->number(u"taxmark"_s).unitsAt(0)), h->number(u"tax"_s));
    const QString totals = documents::headerFigureRefusal(*h, {{u"amount"_s, m_amount->caption(), amount},
                                                               {u"tax"_s, m_tax->caption(), t.tax},
                                                               {u"tamount"_s, m_tamount->caption(), t.tamount}});
    // A price does not alter the stock-unit quantity, so the stock test below concerns only the
    // quantity column.
    if (!totals.isEmpty() || column != FlPqty)
        return totals;
    // A package quantity whose stock-unit quantity would leave the warehouse's stock wider than its field: the line
    // converted as leaving the cell will convert it, its stock quantity asked of the moves, then put back.
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !d->goPosition(row))
        return QString();
    const Decimal before = d->number(u"tradeqty"_s);
    PackageLine l = packageLineOf(*d);
    // Follows the path that lineCellEdited will take but works on copies, so neither the line nor
    // the snapshot is converted by the mere test.
    if (size_t(row) < m_snapshot.size() && m_snapshot[size_t(row)].stockUnit) {
        // A stock-unit line becomes a package line in the stock unit at its first change.
        PackageLine stored = m_snapshot[size_t(row)].line;
        if (const std::optional<PackageLine> p = toPackageLine(stored, stockUnitOf(row))) {
            stored = *p;
            stored.pqty1 = l.pqty1;
            l = converted(stored);
        }
    } else {
        l = findAndConvert(session()->database(), l, stockUnitOf(row));
    }
    // The stock-unit quantity wider than its own field cannot be held by the line at all.
    if (const engine::FieldDef *f = d->field(u"tradeqty"_s); f && !l.tradeqty.fits(f->width, f->decimals))
        return u"S"_s + framework::CursorModel::widthRefusal(lineGrid()->model()->columns().at(FlPqty).caption,
                                                             l.tradeqty.toString(f->decimals), f->width, f->decimals);
    d->goPosition(row);
    d->setValue(u"tradeqty"_s, QVariant::fromValue(l.tradeqty));
    // The check looks at the views, so the trial quantity has to stand in the line while it runs.
    // The cursor is positioned again afterwards because the check may move it, and the old
    // quantity must go back to this very row.
    const QString stock = documents::stockMoveRefusal(toolbar()->views(), saleRules());
    d->goPosition(row);
    d->setValue(u"tradeqty"_s, QVariant::fromValue(before));
    return stock;
}

void output1::applyHeaderTax()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof())
        return;
    // Works from the amount already in the header and does not add up the lines.
    const FiveLineTotals t =
        fiveLineTax(h->number(u"amount"_s), int(h->number(u"taxmark"_s).unitsAt(0)), h->number(u"tax"_s));
    h->setValue(u"tax"_s, QVariant::fromValue(t.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(t.tamount));
    framework::refreshForm(this);
}

bool output1::taxByRate()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()) || !m_tax->text1()->isEnabled())
        return false;
    const std::optional<Decimal> rate = askRate(u"getotax"_s, this);
    if (!rate)
        return false;
    // The entered rate is used for this one calculation: tax and total are stored, while the rate
    // itself and the tax mark are left as they were.
    const FiveLineTotals t = taxAtRate(h->number(u"amount"_s), *rate);
    h->setValue(u"tax"_s, QVariant::fromValue(t.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(t.tamount));
    framework::refreshForm(this);
    m_tax->text1()->end(false);
    return true;
}

void output1::removeIncludedTaxFromPrices()
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    // Every stock-unit line is converted first, because the calculation below works on package
    // prices.
    for (int row = 0; row < int(d->rowCount()); ++row)
        becomePackageLine(row, -1);
    std::vector<PackageLine> lines;
    for (bool more = d->first(); more; more = d->next())
        lines.push_back(packageLineOf(*d));
    const PackagePricesWithoutTax r = sales::removeTaxFromPackagePrices(lines, priceDecimals(), amountDecimals());
    size_t i = 0;
    // This second walk visits the lines in the order in which they were collected, so result i
    // belongs to line i. The size test stops it if there are fewer results than lines.
    for (bool more = d->first(); more && i < r.saleprice2.size(); more = d->next())
        d->setValue(u"saleprice2"_s, QVariant::fromValue(r.saleprice2[i++]));
    d->first();
    // Amount, tax, total and tax mark come from the same calculation and are stored together, so
    // the header agrees with the prices just written.
    h->setValue(u"amount"_s, QVariant::fromValue(r.amount));
    h->setValue(u"tax"_s, QVariant::fromValue(r.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(r.tamount));
    h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(r.taxmark)));
    framework::refreshForm(this);
    takeSnapshot();
}

void output1::documentDiscountAccepted()
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    // The typed rate has to reach the header first, since the next line reads it from there.
    writeBox(u"discrate"_s, m_discrate->value());
    const Decimal rate = h->number(u"discrate"_s);
    engine::Database &db = session()->database();
    const int level = dealerLevel(db, h->text(u"ctmno"_s));
    for (int row = 0; row < int(d->rowCount()); ++row) {
        // Only lines with goods and no package price are filled; prices already entered are not
        // discounted. The position is set anew for each row because convertRow may move the
        // cursor.
        if (!d->goPosition(row) || !d->number(u"saleprice2"_s).isZero() || d->text(u"goodno"_s).trimmed().isEmpty())
            continue;
        const Decimal base = referencePrice(goodsFacts(db, d->text(u"goodno"_s)), level, false);
        // The rate is the percentage that remains to be paid: with a base of 200 and a rate of 85
        // the price is 170.
        d->setValue(u"saleprice2"_s, QVariant::fromValue(base * rate * Decimal::fromString(u"0.01"_s)));
        convertRow(row);
    }
    takeSnapshot();
}

void output1::copyFromQuotation()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    SaleCopyDialogs dialogs = saleCopyDialogs(this);
    // Only a quotation is copied here: the choice offers the quotation box alone.
    dialogs.chooseSource = [this](QString *quotno, QString *tradeno) {
        // Clearing both variables first means that a dialog left without a choice gives an empty
        // number and not the one from an earlier call.
        session()->setVariable(u"lcQuotno"_s, QString());
        session()->setVariable(u"lcTradeno"_s, QString());
        framework::callDialog(u"choiceqt"_s, {u"Q"_s}, this);
        *quotno = session()->variable(u"lcQuotno"_s).toString();
        *tradeno = QString();
    };
    // The header keeps its own delivery address, user fields, tax and total.
    QStringList kept{u"addresss"_s, u"udfkey1"_s, u"udfkey2"_s, u"udfkey3"_s,
                     u"udfkey4"_s,  u"udfkey5"_s, u"tax"_s,     u"tamount"_s};
    // The values are read before the copy, which may overwrite them in the header.
    QVariantList before;
    for (const QString &f : kept)
        before << h->value(f);
    const bool hadAddress = !h->text(u"addresss"_s).trimmed().isEmpty();
    if (copyIntoSale(*session(), pcondflag(), dialogs) != SaleCopyResult::Copied)
        return;
    // Index 0 is the address, which is put back only if it was filled, so it has to stay first in
    // the list. The other fields are restored even when they were empty.
    for (int i = 0; i < kept.size(); ++i)
        if (i > 0 || hadAddress)
            h->setValue(kept.at(i), before.at(i));
    if (!hadAddress) {
        // Without an address of its own the header takes the one of the customer it holds after
        // the copy. A customer that is not found leaves the address empty.
        const auto rows = rules::detail::selectRows(session()->database(), u"CTM"_s, {u"addresss"_s},
                                                    u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s,
                                                    {engine::big5::key(h->text(u"ctmno"_s), 10)}, nullptr);
        h->setValue(u"addresss"_s, rows && !rows->empty() ? rules::detail::trimmed(rows->front().at(0)) : QString());
    }
    lineGrid()->model()->reload();
    recomputeAmount();
    takeSnapshot();
}

bool output1::customerLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return true;
    const QString typed = m_customer->value();
    // An empty code passes. A lookup that fails counts as not found and is refused like an unknown
    // code.
    if (!typed.trimmed().isEmpty() && !rules::detail::firstRecno(session()->database(), u"CTM"_s, u"ctmno = ?"_s,
                                                                 {engine::big5::key(typed, 10)}, nullptr)
                                           .value_or(0)) {
        runtime::msgbox(u"S"_s + runtime::libraryText(u"此資料不在檔內"_s, u"Numbers are not file"_s));
        return false;
    }
    // The standard fill of a known customer, but the salesperson box keeps what it holds.
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    // Read before the base fills in the customer's data and written back afterwards, whatever the
    // base returns.
    const QVariant salesno = h && !h->eof() ? h->value(u"salesno"_s) : QVariant();
    const bool ok = output::customerLeft();
    if (h && !h->eof()) {
        h->setValue(u"salesno"_s, salesno);
        framework::refreshForm(this);
    }
    return ok;
}

bool output1::dateLeft()
{
    // The date goes into the header in every case. The test for a valid date and the new number
    // follow only while adding, and only when the numbering depends on the date.
    writeBox(u"tradedate"_s, m_date->value());
    if (pcondflag() != framework::CondAdding || !documents::numbersByDate(numbering().style))
        return true;
    if (!runtime::ctod(m_date->value()).isValid()) {
        // OK keeps the focus in the box; Cancel accepts the empty date (the save's numbering refuses it).
        return runtime::msgbox(u"X銷貨日期未輸入"_s) == runtime::AnswerCancel;
    }
    previewNumber();
    return true;
}

void output1::startDocument(engine::ViewCursor &header)
{
    output::startDocument(header);
    header.setValue(u"taxrate"_s, QVariant::fromValue(Decimal()));
    // The old entries describe the previous document's rows; kept, they could make
    // becomePackageLine convert a new line from foreign figures.
    m_snapshot.clear();
}

void output1::printDocument()
{
    session()->setVariable(u"lcTradeno"_s, numberText());
    framework::callDialog(u"poutput1"_s, {numberText()}, this);
}

bool output1::prepareLinesForSave()
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof())
        return false;
    QString error;
    // Works directly on the two view cursors and reports through error, which is shown to the user
    // as it is.
    if (!prepareFiveLineSale(*h, *d, amountDecimals(), &error)) {
        runtime::msgbox(error);
        return false;
    }
    return true;
}

void registerFiveLineOutputWindow()
{
    // Each call of the factory creates a new window, so no state passes from one opening to the
    // next.
    framework::registerWindow(u"output1"_s, [] { return new output1; });
}

} // namespace sales
