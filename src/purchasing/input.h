#pragma once

#include "engine/decimal.h"
#include "framework/stdforms.h"
#include "runtime/numbering.h"

#include <QList>
#include <QPair>
#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace framework {
class cmdmenu;
class combo;
class fgetkey;
class getkey;
class opkey;
class xbrowse;
} // namespace framework

namespace purchasing {

// The purchase window "廠商進貨資料管理系統": one purchase at a time, the header row of `inp_v` (INP_V, row
// buffering) above the grid of its lines `ipitem_v` (IPITEM_V, table buffering). Its save and delete go through
// the document kit (documents::saveDocumentWindow, deleteStockDocument) with the purchase's rules
// (purchaserules.h), which move total and warehouse stock, the average cost and the last purchase date in the
// same transaction as the writes.
//
// Opened with (pad, bar). The session it opens, by alias: inp_v, ipitem_v, goods, dgoods, stock, sup, currency,
// gkind (goods_uv is opened by the quick creation when needed).
class input : public framework::stdforms
{
    Q_OBJECT
public:
    // The grid's columns, in order (0-based).
    enum Column { ColLineNo, ColPono, ColGoodno, ColName, ColQty, ColUnit, ColPrice, ColTotal, ColumnCount };

    input();

    framework::xbrowse *lineGrid() const { return m_grid; }
    framework::cmdmenu *toolbar() const { return m_toolbar; }
    const runtime::StyleChoice &numbering() const { return m_numbering; }

    // --- the toolbar's actions (inputactions.cpp) --------------------------------------------------------------
    void newPurchase();
    void editPurchase();
    void undoPurchase();
    bool savePurchase();
    void deletePurchase();
    void searchPurchase();
    void printPurchase();
    void browsePurchases();

    // --- the header ----------------------------------------------------------------------------------------
    // The supplier box left after the key box's own check: the names shown, the payment terms replaced, an empty
    // address and billing month filled.
    bool supplierLeft();
    // The date box left: under date numbering while adding, an empty date asks "X進貨日期未輸入" (OK keeps the
    // focus, Cancel goes on) and the number is previewed.
    bool dateLeft();
    void currencyLeft();
    // The supplier query button (adding and editing): `supssfmt`, what it hands back into the supplier box.
    void searchSupplier();
    // The address pad: `getaddr`'s text appended to the delivery address.
    void addressPad();
    // The calendar button: the trade date picked (adding and editing).
    void pickDate();
    // A tax mode chosen, the tax box left: the header tax rule on the subtotal.
    void applyHeaderTax();
    void taxLeft();
    // The tax-rate button: `getitax` over the header's rate; in tax mode 1 the tax and total follow.
    void editTaxRate();
    // The price conversion button: tax-included prices into prices without tax, subtotal, tax, total, mode 1.
    void removeTaxFromPrices();

    // --- the lines (inputlines.cpp) ----------------------------------------------------------------------------
    // The goods code of line `row` left: matched by barcode or code, offered for quick creation, then its units,
    // factors and default price. False: refused (the code blanked, the cell keeps the focus).
    bool acceptGoods(int row);
    // The goods search of line `row` (F2 or double-click on the goods code).
    bool searchGoods(int row);
    // The supplier's goods picker `getgoods1` (right click on the goods code).
    bool pickSupplierGoods(int row);
    // The quantity dialog `getiqty` (right click on the quantity).
    bool quantityCalculator(int row);
    // The latest purchase prices `lookiprice` (double-click on the price): a pick fills a line still priced 0.
    bool latestPrice(int row);
    // The focus entering a cell: a line numbered 0 takes its position; the goods column gives a line priced 0
    // its default price.
    void cellEntered(int row, int column);
    // The subtotal of every line into the header (tax and total are left to the tax rules and the save).
    void recomputeSubtotal();

    // --- the grid buttons (inputfill.cpp) -------------------------------------------------------------------
    // The bulk fill `ipgoodadd` (adding and editing).
    void bulkFill();
    // "代請購": a stored requisition's lines copied into the purchase (adding and editing).
    void copyRequisition();

protected:
    void load() override;
    bool Init(const QVariantList &args) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildHeader(QGridLayout *grid);
    void buildGrid();
    void buildToolbar(QVBoxLayout *layout);
    void showHeader();
    void showSupplier(const QString &supno);
    void writeBox(const QString &field, const QString &text);
    void writeBoxes();
    void previewNumber();
    bool goTo(const QString &tradeno);
    void requeryLines();
    void lineCellEdited(int row, int column);
    // The default price of a line still priced 0.
    void offerDefaultPrice(int row);
    QString numberText() const;

    runtime::StyleChoice m_numbering;
    int m_qtyDecimals = 0, m_priceDecimals = 0, m_amountDecimals = 0;

    framework::fgetkey *m_number = nullptr;
    framework::getkey *m_date = nullptr;
    framework::fgetkey *m_supplier = nullptr;
    QPushButton *m_supplierQuery = nullptr;
    QLineEdit *m_supname = nullptr, *m_attention = nullptr, *m_tel1 = nullptr, *m_tel2 = nullptr, *m_mobtel = nullptr;
    framework::getkey *m_address = nullptr;
    framework::combo *m_stno = nullptr, *m_curtype = nullptr;
    framework::opkey *m_taxmark = nullptr;
    framework::getkey *m_amount = nullptr, *m_tax = nullptr, *m_tamount = nullptr, *m_exrate = nullptr;
    // Plain text boxes bound to header fields, written to the row as they are left.
    QList<QPair<framework::getkey *, QString>> m_textBoxes;
    framework::xbrowse *m_grid = nullptr;
    framework::cmdmenu *m_toolbar = nullptr;
    bool m_showing = false;
};

void registerInputWindow();

} // namespace purchasing
