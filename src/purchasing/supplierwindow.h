#pragma once

#include "documents/documentwindow.h"
#include "engine/decimal.h"
#include "framework/cursormodel.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <initializer_list>
#include <tuple>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace engine {
class Cursor;
class Database;
class ViewCursor;
} // namespace engine
namespace masters {
enum class QuickBox;
} // namespace masters
namespace framework {
class cmdmenu;
class combo;
class fgetkey;
class getkey;
class opkey;
class xbrowse;
} // namespace framework

namespace purchasing {

// What the purchasing document windows add to the document-window base — the requisition window `prepo`, the
// purchase window `input` and the purchase return window `inpback`: one document of a supplier at a time. The layer
// holds the boxes all three carry (the supplier with its query button and name, currency and rate, subtotal, tax and
// total) and their handlers, the purchase's header tax rules, and the line grid's keys, goods, quantity, price and
// dialog steps and the subtotal; a window adds its own boxes, grid columns, rules and buttons.
class SupplierDocumentWindow : public documents::DocumentWindow
{
    Q_OBJECT
public:
    // The grid columns the shared steps go by (-1: the window has none).
    struct LineColumns
    {
        int lineNo = -1, goods = 0, name = 0, qty = 0, price = 0, total = 0;
    };
    // The default price of a line still priced 0 with goods: `price`(db, goodno, supno, exrate, price decimals).
    using DefaultPrice = engine::Decimal (*)(engine::Database &, const QString &, const QString &,
                                             const engine::Decimal &, int);
    // The document kind with what the purchasing lines are told apart by.
    struct Kind : documents::DocumentWindow::Kind
    {
        Kind();
        QString taxDialog;                   // getitax, getibtax, getpotax
        QString quantityDialog;              // getiqty, getibqty, getpoqty
        QString lineRemark;                  // inprem, inpbrem, preitemrem
        masters::QuickBox goodsBox;          // how a typed goods code is looked up
        bool unitsWithGoods = true;          // a code accepted brings its units (else entering the quantity does)
        DefaultPrice defaultPrice = nullptr; // the price of a line priced 0 when its goods are accepted
        bool latestPrices = true;            // a double-click on the price opens `lookiprice`
        bool rightClickWhileBrowsing = true; // the right-click dialogs open in every state (view-only)
        LineColumns columns;
    };

    // --- the header ---------------------------------------------------------------------------------------
    // The supplier box left after the key box's own check: the code written, the kind's supplier fills
    // (takeSupplierInto), the header shown again.
    bool supplierLeft();
    // The date box left: under date numbering while adding, an empty date asks "X進貨日期未輸入" (OK keeps the
    // focus, Cancel goes on with no number) and a date previews the number.
    bool dateLeft();
    // The currency left: its code, and its table rate while the header's rate is 0.
    void currencyLeft();
    // The supplier query button (adding and editing): `supssfmt`, what it hands back into the supplier box.
    void searchSupplier();
    // The calendar button: the date picked (adding and editing), previewing the number under date numbering.
    void pickDate();
    // A tax kind chosen: the header tax rule on the subtotal; the tax box left: the typed tax and the total.
    void applyHeaderTax();
    void taxLeft();
    // The tax-rate button: the kind's rate dialog over the header's rate; in tax kind 1 the tax and total follow.
    void editTaxRate();
    // The price conversion button: tax-included prices into prices without tax, subtotal, tax, total, kind 1.
    void removeTaxFromPrices();

    // --- the lines ----------------------------------------------------------------------------------------
    // The goods code of line `row` left: matched by barcode or code (created only where the kind's box offers
    // it), its units and factors, the kind's default price, the subtotal. False: refused (the code blanked, the
    // cell keeps the focus).
    bool acceptGoods(int row);
    // The goods search `seekgood` of line `row` (F2 or double-click on the goods code).
    bool searchGoods(int row);
    // The supplier's goods picker `getgoods1` (right click on the goods code, adding and editing).
    bool pickSupplierGoods(int row);
    // The kind's quantity calculator (right click on the quantity): view-only outside adding and editing.
    bool quantityCalculator(int row);
    // The latest purchase prices `lookiprice` (double-click on the price): a pick fills a line still priced 0.
    bool latestPrice(int row);
    // The focus entering a cell: a line numbered 0 takes its position, then the kind's own step.
    void cellEntered(int row, int column);
    // The subtotal of every line into the header (tax and total are left to the tax rules and the save).
    void recomputeSubtotal();
    // The refusal of a line cell's value that would leave a figure wider than its field (the cell's check).
    QString lineRefusal(int column) const;

protected:
    SupplierDocumentWindow(const QString &setName, const QString &caption, Kind kind);

    bool eventFilter(QObject *watched, QEvent *e) override;

    // Opens the views (`openViews`) and `tables` (table, alias, order; no order when empty) as the base does, and
    // fits the boxes to their fields (the window's own `extraBoxes` too).
    void loadData(const std::function<void(engine::DataSession &)> &openViews,
                  std::initializer_list<std::tuple<QString, QString, QString>> tables,
                  const QList<QPair<QLineEdit *, QString>> &extraBoxes = {});

    // --- building the window --------------------------------------------------------------------------------
    // A button of the row below the grid (the bulk fill, the copy of a requisition).
    struct GridButton
    {
        QString name, caption, tip;
        std::function<void()> action;
    };
    // The window's body, built from the derived window's constructor: its header (buildHeader) over its line grid
    // (buildGrid, with `gridHint` beside it when given), the row of `buttons` when there are any, the toolbar.
    void buildBody(QWidget *gridHint, const QList<GridButton> &buttons);
    virtual void buildHeader(QGridLayout *grid) = 0;
    virtual void buildGrid() = 0;

    // --- building the shared boxes -------------------------------------------------------------------------
    // The shared boxes, made by the window in the order its Enter walk wants them: the number, date and supplier
    // boxes; the supplier query button (`tip`); the supplier's name; the currency list; the tax kind; the
    // subtotal (`amountCaption`), tax (`taxCaption`) and total boxes.
    void buildKeyBoxes(const QString &numberCaption, const QString &numberPicker, const QString &numberTable,
                       const QString &dateCaption);
    void buildSupplierQuery(const QString &tip);
    void buildSupplierName();
    void buildCurrencyList();
    void buildTaxKind();
    void buildTotals(const QString &amountCaption, const QString &taxCaption);
    // The warehouse list `stno` of a document that moves stock (filled from STOCK, shown and written with the
    // header).
    framework::combo *buildStockList();
    // A text box bound to `field` of the header (written when left); the rate `exrate` shown at four decimals.
    framework::getkey *textBox(const QString &caption, const QString &field, bool phrase);
    // The calendar, tax-rate and price-conversion buttons (the latter two shown as the settings say).
    QPushButton *calendarButton();
    QPushButton *taxRateButton();
    QPushButton *convertButton();
    // The row of the currency list and rate, shown only with foreign currencies (getmark(278,1) "1").
    QWidget *currencyRow(const QString &caption);
    // The line grid `xbrowse1` over the lines with `columns` and `editMask`, the quantity and price masks of the
    // settings' decimals; its edits, entered cells, added rows, keys and mouse go to the shared steps, and a
    // right click on the goods, name or quantity cell to its dialog.
    void buildLineGrid(const QList<framework::CursorModel::Column> &columns, const QString &editMask);
    // The columns all three grids carry: the goods name (the name, `separator`, the line remark), the unit, the
    // total of quantity × price at the amount decimals.
    framework::CursorModel::Column nameColumn(const QString &caption, int width, const QString &separator) const;
    framework::CursorModel::Column unitColumn() const;
    framework::CursorModel::Column totalColumn(const QString &caption) const;

    // --- the kind's own steps ------------------------------------------------------------------------------
    // A known supplier's fills into the header.
    virtual void takeSupplierInto(engine::ViewCursor &header, const QString &supno) = 0;
    // The supplier's own boxes beside the shared ones, shown.
    virtual void showSupplierBoxes(engine::ViewCursor &header, bool row)
    {
        Q_UNUSED(header)
        Q_UNUSED(row)
    }
    // A cell other than the line number entered (adding and editing, the line current): true when the line
    // changed.
    virtual bool ownCellEntered(engine::ViewCursor &lines, const engine::ViewCursor &header, int row, int column)
    {
        Q_UNUSED(lines)
        Q_UNUSED(header)
        Q_UNUSED(row)
        Q_UNUSED(column)
        return false;
    }

    // --- the base's hooks ----------------------------------------------------------------------------------
    void showOwnBoxes(engine::ViewCursor &header, bool row) final;
    void writeOwnBoxes() override;
    void setEntryAids(bool on) override;
    void taxKindChosen() override { applyHeaderTax(); }
    QWidget *partnerBox() const override;

    void lineCellEdited(int row, int column);
    // The kind's default price into line `row` while it is priced 0 and has goods.
    void offerDefaultPrice(int row);
    // The grid shown again and the focus back in cell (row, column), after a dialog of the line.
    void backToCell(int row, int column);

    const Kind m_lineKind;
    int m_qtyDecimals = 0, m_priceDecimals = 0, m_amountDecimals = 0;

    framework::fgetkey *m_supplier = nullptr;
    QPushButton *m_supplierQuery = nullptr;
    QLineEdit *m_supname = nullptr;
    framework::combo *m_curtype = nullptr, *m_stno = nullptr;
    framework::getkey *m_amount = nullptr, *m_tax = nullptr, *m_tamount = nullptr, *m_exrate = nullptr;
};

} // namespace purchasing
