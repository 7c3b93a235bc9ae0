// The consignment sale window's line grid (goods, quantity, the three prices, the amount, the cost and the line
// number), the cost a typed goods takes, and the barcode scanning that adds a line per scan.

#include "consignment/upoi.h"

#include "consignment/colourbysize.h"
#include "documents/documentlines.h"

#include "consignment/upoirules.h"
#include "database/rules/consignmentprice.h"
#include "database/rules/tablerows.h"
#include "documents/goodspicker.h"
#include "documents/headerboxes.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

const QString kHeader = kSaleHeader.toString();
const QString kLines = kSaleLines.toString();

// The goods' cost a consignment line takes: the standard cost with getmark(328,1) "0", else the average cost.
Decimal goodsCost(engine::Database &db, const QString &goodno)
{
    const bool standard = runtime::getmark(328, 1) == u"0"_s;
    // Rows sharing a goodno are settled by the lowest recno. The null error argument means a
    // failed read is not reported here; it ends in the zero below.
    const auto rows = rules::detail::selectRows(db, u"GOODS"_s, {standard ? u"scost"_s : u"cost"_s},
                                                u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s,
                                                {engine::big5::key(goodno, 20)}, nullptr);
    // A goods not on file and a read that failed both give zero, so a caller cannot tell either
    // from a goods whose cost is zero.
    return rows && !rows->empty() ? rules::detail::number(rows->front().at(0)) : Decimal();
}

} // namespace

void upoi::buildGrid()
{
    makeLineGrid();
    QList<framework::CursorModel::Column> columns = leadingColumns(u"note"_s);
    columns << framework::CursorModel::Column{u"tradeqty"_s, u"數量"_s, true, 90};
    QList<framework::CursorModel::Column> prices = priceColumns();
    prices[0].caption = u"售價"_s;
    columns << prices;
    columns << framework::CursorModel::Column{u"cost"_s, u"成本"_s, true, 90};
    columns << framework::CursorModel::Column{u"line_no"_s, u"項次"_s, true, 50};
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(u"100001111011"_s);
    // Without quantity decimals the mask is thirteen nines, whole digits only; otherwise getimk
    // makes it from a width of 14 and the decimals.
    setLineMasks(m_qtyDecimals == 0 ? QString(13, u'9') : runtime::getimk(14, QString::number(m_qtyDecimals)));
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] {
        if (!framework::acceptsInput(pcondflag()))
            return;
        // A copied line is a line of its own: no key (the save gives it one) and nothing put back against it.
        engine::ViewCursor *d = session()->viewCursor(kLines);
        // The loop below moves the cursor to each copied row, so the place it had is kept and put
        // back, unless it was negative.
        const int keep = d->position();
        for (int row : copiedLines(*d)) {
            d->goPosition(row);
            d->setValue(u"pkno"_s, 0);
            d->setValue(u"shipqty"_s, QVariant::fromValue(Decimal()));
        }
        if (keep >= 0)
            d->goPosition(keep);
        // Runs once, after the last copied row has been reset, and not once a row.
        recomputeTotals();
    });
    // The three columns are hidden, not left out, so the positions of the columns after them stay
    // the same.
    for (int c : {ColGroup, ColColor, ColSize})
        m_grid->grid1()->setColumnHidden(c, true);
    wireLineGrid();
    auto *fill = new QPushButton(this);
    fill->setObjectName(u"goodaddbtn"_s);
    fill->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    fill->setToolTip(u"整批代入資料做代入"_s);
    // The button takes no focus when clicked, so the box being typed in keeps it and its text may
    // not be stored yet; bulkFill calls writeBoxes before it reads the header.
    fill->setFocusPolicy(Qt::NoFocus);
    connect(fill, &QPushButton::clicked, this, [this] { bulkFill(); });
    // The colour-by-size fill: hidden in this window, as the site's adjustment program may show it.
    m_colourBySize = colourBySizeButton(this, [this] { colourBySize(); });

    // The barcode box "條碼編號", shown while scanning.
    m_scan = new QPushButton(u"刷條碼"_s, this);
    m_scan->setObjectName(u"barcodebtn"_s);
    m_scan->setToolTip(u"刷條碼或按快速鍵Alt+B"_s);
    m_scan->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));
    m_scan->setFocusPolicy(Qt::NoFocus);
    connect(m_scan, &QPushButton::clicked, this, [this] { startScanning(); });
    m_scanPanel = new QWidget(this);
    auto *row = new QHBoxLayout(m_scanPanel);
    row->setContentsMargins(0, 0, 0, 0);
    m_scanBox = framework::barcodeBox(m_scanPanel);
    // A text adds its line and the box waits for the next; an empty box ends scanning.
    connect(m_scanBox->text1(), &QLineEdit::returnPressed, this, [this] {
        // The text is trimmed first, so one of blanks alone also ends scanning.
        const QString text = m_scanBox->value().trimmed();
        if (text.isEmpty())
            endScanning();
        else
            scanned(text);
    });
    auto *import = new QPushButton(u"盤點機匯入"_s, this);
    import->setObjectName(u"chkupiinbtn"_s);
    import->setToolTip(u"刷條碼或按快速鍵Alt+B"_s);
    import->setFocusPolicy(Qt::NoFocus);
    connect(import, &QPushButton::clicked, this, [this] { importScannerFile(); });
    // Adding the buttons to this layout makes them children of the scan panel, though they were
    // created on the window.
    row->addWidget(fill);
    row->addWidget(m_colourBySize);
    row->addWidget(import);
    row->addWidget(m_scan);
    row->addWidget(m_scanBox, 1);
    row->addStretch(1);
    // Only the box is hidden, not the panel, because the buttons share its row. endScanning reads
    // this visibility as part of the scanning state.
    m_scanBox->setVisible(false);
}

// Fills the cost of the current line from its goodno, which must be set before the call. Zero
// counts as no cost, so a zero already on the line is replaced, while any other figure stays.
void upoi::goodsPriced(engine::ViewCursor &d)
{
    // The cost of the goods over the exchange rate, only where the line has none.
    if (!d.number(u"cost"_s).isZero())
        return;
    // A missing header, or an exrate of zero, counts as a rate of 1, which leaves the cost
    // undivided.
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    const Decimal rate =
        h && !h->eof() && !h->number(u"exrate"_s).isZero() ? h->number(u"exrate"_s) : Decimal::fromInt(1);
    const Decimal cost = goodsCost(session()->database(), d.text(u"goodno"_s));
    // A goods cost of 120 at an exrate of 30 gives 4, held to the price decimals. A division that
    // yields no figure stores zero.
    d.setValue(u"cost"_s, QVariant::fromValue(cost.divided(rate, m_priceDecimals).value_or(Decimal())));
}

// The same division as in goodsPriced, but it only returns the figure and does not look at what
// the line holds; priceAfresh uses it to replace a cost.
Decimal upoi::costOverRate(const QString &goodno) const
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    const Decimal rate =
        h && !h->eof() && !h->number(u"exrate"_s).isZero() ? h->number(u"exrate"_s) : Decimal::fromInt(1);
    return goodsCost(session()->database(), goodno).divided(rate, m_priceDecimals).value_or(Decimal());
}

// Adds the goods chosen in the picker after the lines already kept, prices each one, then
// renumbers the whole sale and refreshes its tax once.
void upoi::bulkFill()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!h || h->eof() || !d || !framework::acceptsInput(pcondflag()))
        return;
    // Done before anything is priced, since the prices below depend on the header's ctmno and the
    // cost on its exrate.
    writeBoxes();
    const documents::PickerTable pick = documents::runGoodsPicker(this);
    // Leaving the picker without a choice returns before any line has been dropped or added.
    if (!pick.ok())
        return;
    engine::Cursor *rows = session()->cursor(pick.alias);
    documents::dropLines(*d, [](engine::ViewCursor &l) { return !isSaleLineKept(l); });
    // If the picker's cursor cannot be had, no line is added, but the dropping, numbering and tax
    // refresh still take place.
    for (bool more = rows && rows->first(); more; more = rows->next()) {
        d->appendRow();
        d->setValue(u"goodno"_s, rows->text(u"goodno"_s));
        d->setValue(u"tradeqty"_s, rows->value(u"tradeqty"_s));
        // Comes after goodno is set, because priceAfresh reads the goods from the current line.
        priceAfresh(*d, h->text(u"ctmno"_s));
    }
    // Erased only now, as the loop above was still reading the picker's rows.
    runtime::erasetemp(*session(), pick.file);
    // Kept lines numbered 1 and 4 followed by two picked ones become 1, 2, 3 and 4.
    int n = 0;
    for (bool more = d->first(); more; more = d->next())
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
    d->first();
    // priceAfresh switches zeroDiscountWhole off for the single line, so this is done once over
    // the finished lines, and before refreshTax so that the tax is worked out from their final
    // state.
    zeroDiscountsWhole();
    refreshTax();
    m_grid->model()->reload();
}

// Overwrites the prices and the cost of the current line whatever they were, unlike goodsPriced,
// which leaves a cost that is not zero.
void upoi::priceAfresh(engine::ViewCursor &d, const QString &ctmno)
{
    // A copy, so the two switches turned off here do not alter the rule the window keeps.
    rules::ConsignmentPriceRule rule = m_priceRule;
    rule.latestFromSales = false;
    rule.zeroDiscountWhole = false;
    const QString goodno = d.text(u"goodno"_s);
    const std::optional<rules::ConsignmentPriceFacts> facts =
        rules::consignmentPriceFacts(session()->database(), rule, ctmno, goodno);
    // Without facts the default prices are still written, so none from an earlier goods stay on
    // the line.
    const rules::ConsignmentLinePrices prices =
        facts ? rules::consignmentPrices(rule, *facts, {}) : rules::ConsignmentLinePrices{};
    d.setValue(u"saleprice"_s, QVariant::fromValue(prices.saleprice));
    d.setValue(u"discrate"_s, QVariant::fromValue(prices.discrate));
    d.setValue(u"saleprice2"_s, QVariant::fromValue(prices.saleprice2));
    d.setValue(u"cost"_s, QVariant::fromValue(costOverRate(goodno)));
}

void upoi::colourBySize()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!h || h->eof() || !d || !framework::acceptsInput(pcondflag()))
        return;
    writeBoxes();
    enterColoursBySize(this, *d, {}, [this, h, d] {
        // Goes over every line in the view, so prices and costs already on the sale are replaced
        // too, not just those of new lines.
        for (bool more = d->first(); more && !d->eof(); more = d->next())
            priceAfresh(*d, h->text(u"ctmno"_s));
        documents::dropLines(*d, [](engine::ViewCursor &l) { return !isSaleLineKept(l); });
        // Numbered after the drop, so the dropped lines leave no gaps.
        int n = 0;
        for (bool more = d->first(); more && !d->eof(); more = d->next())
            d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
        zeroDiscountsWhole();
    });
    d->first();
    // Outside the callback, so the tax and the grid are refreshed even when the callback was not
    // run.
    refreshTax();
    m_grid->model()->reload();
}

// --- barcode scanning ------------------------------------------------------------------------------------------

void upoi::startScanning()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // A disabled button together with a visible box is what marks scanning as under way;
    // endScanning checks for both.
    m_scan->setEnabled(false);
    m_scanBox->setVisible(true);
    m_scanBox->setValue(QString());
    m_scanBox->text1()->setFocus();
}

// Turns one scanned text into one new line of quantity 1 and returns whether it did. The same
// goods scanned twice makes two lines. The tax is not refreshed here but once in endScanning, so
// until then the totals do not include the scanned lines.
bool upoi::scanned(const QString &text)
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!h || h->eof() || !d)
        return false;
    engine::Database &db = session()->database();
    // The code first, then the barcode.
    QString goodno;
    // A text 22 bytes wide is too long for goodno, so that lookup is skipped and it is tried as a
    // gbarcode only.
    for (const auto &[field, width] : {std::pair{u"goodno"_s, 20}, std::pair{u"gbarcode"_s, 25}}) {
        // A text wider than the field is no code or barcode on file, never the one its first bytes name.
        const std::optional<QString> key = engine::big5::fittedKey(text, width);
        // The field name comes from the fixed pair above, while the scanned text is bound as a
        // parameter. A failed read counts as not found, and the next field is tried.
        const auto rows =
            key ? rules::detail::selectRows(db, u"GOODS"_s, {u"goodno"_s},
                                            u"WHERE %1 = ? ORDER BY recno LIMIT 1"_s.arg(field), {*key}, nullptr)
                : std::nullopt;
        if (rows && !rows->empty()) {
            // The goods' own code is taken from the row, so a line found by its barcode still
            // stores the goodno.
            goodno = rules::detail::trimmed(rows->front().at(0));
            break;
        }
    }
    if (goodno.isEmpty()) {
        runtime::msgbox(u"S 無此貨品條碼"_s);
        // The box is emptied but stays open, so the next scan does not run on from the refused
        // text.
        m_scanBox->setValue(QString());
        return false;
    }
    // Scanning prices as if dealer prices were on, the cost as the goods keep it (not over the rate).
    rules::ConsignmentPriceRule rule = m_priceRule;
    rule.dealerPrices = true;
    rule.zeroDiscountWhole = false;
    const std::optional<rules::ConsignmentPriceFacts> facts =
        rules::consignmentPriceFacts(db, rule, h->text(u"ctmno"_s), goodno);
    rules::ConsignmentLinePrices prices{};
    if (facts) {
        rules::ConsignmentPriceFacts f = *facts;
        // Rounded before the rule is applied, so the line's prices are worked out from the rounded
        // figures: with no price decimals, 99.6 enters as 100.
        f.listPrice = f.listPrice.round(m_priceDecimals);
        f.dealerPrice = f.dealerPrice.round(m_priceDecimals);
        prices = rules::consignmentPrices(rule, f, {});
    }
    // Lines without goods go first, so the number taken below comes from a line that has goods.
    documents::dropLines(*d, documents::hasNoGoods);
    Decimal last;
    for (bool more = d->first(); more; more = d->next())
        last = d->number(u"line_no"_s);
    d->appendRow();
    d->setValue(u"line_no"_s, QVariant::fromValue(last + Decimal::fromInt(1)));
    d->setValue(u"goodno"_s, goodno);
    d->setValue(u"tradeqty"_s, QVariant::fromValue(Decimal::fromInt(1)));
    d->setValue(u"saleprice"_s, QVariant::fromValue(prices.saleprice));
    d->setValue(u"discrate"_s, QVariant::fromValue(prices.discrate));
    d->setValue(u"saleprice2"_s, QVariant::fromValue(prices.saleprice2));
    d->setValue(u"cost"_s, QVariant::fromValue(goodsCost(db, goodno)));
    m_grid->model()->reload();
    m_scanBox->setValue(QString());
    return true;
}

void upoi::endScanning()
{
    // Does nothing unless scanning is under way, so a call at another time neither refreshes the
    // tax nor moves the focus.
    if (!m_scanBox->isVisible() || m_scan->isEnabled())
        return;
    // The single refresh for all the lines scanned since startScanning.
    refreshTax();
    m_scan->setEnabled(true);
    m_scanBox->setVisible(false);
    // The box that held the focus is now hidden, so the focus is given to the customer box
    // explicitly.
    m_customer->text1()->setFocus();
}

} // namespace consignment
