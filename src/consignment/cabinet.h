#pragma once

#include "database/rules/consignmentprice.h"
#include "engine/decimal.h"
#include "framework/stdforms.h"
#include "runtime/numbering.h"

#include <QPoint>
#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace framework {
class chkbox;
class cmdmenu;
class combo;
class fgetkey;
class fpointer;
class getkey;
class scmdbtn;
class xbrowse;
} // namespace framework

namespace consignment {

// The placement window "寄售上櫃管理系統": one placement at a time, the header row of `cabinet_v` (CABINET_V, row
// buffering) above the grid of its main lines (`cabitem_v`, CABITEM_V) and the grid of its accessory lines
// (`cabitembl_v`, CABITEMBL_V), both table-buffered. Its save and delete go through the document kit
// (documents::saveDocumentWindow, deleteStockDocument) with the placement's rules (placementrules.h), which move
// warehouse, total and counter stock and the replenished consignment-sale lines in the same transaction as the
// writes.
//
// Opened with (pad, bar) or with nothing. The session it opens, by alias: cabinet_v, cabitem_v, cabitembl_v,
// ctm, goods, dgoods, sales, stock, currency, gkind, cgoods, upoi, upoitem, cs_dsorder.
class cabinet : public framework::stdforms
{
    Q_OBJECT
public:
    // The main grid's columns, in order (0-based).
    enum Column {
        ColGoodno,
        ColGroup,
        ColColor,
        ColSize,
        ColName,
        ColQty,
        ColUnit,
        ColListPrice,
        ColDiscount,
        ColPrice,
        ColAmount,
        ColLineNo,
        ColRem,
        ColUpno,
        ColUpkno,
        ColPkno,
        ColumnCount
    };

    cabinet();

    framework::xbrowse *lineGrid() const { return m_grid; }
    framework::xbrowse *accessoryGrid() const { return m_accessories; }
    framework::cmdmenu *toolbar() const { return m_toolbar; }
    const runtime::StyleChoice &numbering() const { return m_numbering; }

    // --- the toolbar's actions ------------------------------------------------------------------------------
    void newPlacement();
    void editPlacement();
    void undoPlacement();
    bool savePlacement();
    void deletePlacement();
    void searchPlacement();
    void printPlacement();
    void browsePlacements();

    // --- the header ---------------------------------------------------------------------------------------
    // The customer box left: the address tip "#1"–"#3", a blank address and salesperson from the customer.
    bool customerLeft();
    // The date box left: under date numbering while adding, an empty date asks "X寄櫃日期未輸入" (OK keeps the
    // focus) and a date previews the number.
    bool dateLeft();
    void addressLeft();
    void currencyLeft();
    // The customer master button: `ctm` with (5, 1) and the customer's code, when the user may open it.
    void openCustomerMaster();
    // The customer search button (adding and editing): `outpcsfmt`, the code chosen into the customer box.
    void searchCustomer();
    // The calendar button: the placement date picked (adding and editing).
    void pickDate();
    // The detailed-remark button: `editrem` with the state, the remark and the number; kept while entering.
    void editDetailedRemark();
    // "計算": both totals from the lines.
    void recomputeTotals();

    // --- the lines (cabinetlines.cpp) ------------------------------------------------------------------------
    // The goods code of line `row` left: refused when not on file, else the default prices by the placement's
    // price rule (only zeros filled), then the zero discounts made 100 when the settings say so.
    bool acceptGoods(int row);
    // A quantity, list price, discount or unit price typed into line `row`.
    void quantityAccepted(int row);
    void listPriceAccepted(int row);
    void priceAccepted(int row);
    // The focus entering a cell: the line number and the key (first column), the safety-stock warning (unit
    // column, adding only).
    void cellEntered(int row, int column);
    // The consignment-sale link of line `row` (double-click on its sale-number cell).
    bool linkSale(int row);
    // The goods search of line `row` (F2 or double-click on the goods code).
    bool searchGoods(int row);

    // --- the barcode panel (cabinetactions.cpp) ------------------------------------------------------------
    void openBarcodePanel();
    bool barcodeScanned(const QString &text);
    void changeScannedQuantity();
    void scannedQuantityEntered();
    void closeBarcodePanel();
    bool barcodePanelOpen() const;
    framework::getkey *barcodeBox() const { return m_barcode.box; }

protected:
    void load() override;
    bool Init(const QVariantList &args) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildHeader(QGridLayout *grid);
    void buildGrids();
    void buildBarcodePanel(QVBoxLayout *layout);
    void buildToolbar(QVBoxLayout *layout);
    void showHeader();
    void showCustomer(const QString &ctmno);
    void writeBox(const QString &field, const QString &text);
    void writeBoxes();
    void previewNumber();
    bool goTo(const QString &cabino);
    void requeryLines();
    void lineCellEdited(int row, int column);
    // A consignment-sale number typed into line `row`: refused when UPOI does not hold it.
    void saleNumberTyped(int row);
    void giveLineKey(int row);
    void zeroDiscountsWhole();
    QString numberText() const;

    runtime::StyleChoice m_numbering;
    database::rules::ConsignmentPriceRule m_priceRule;
    int m_qtyDecimals = 0, m_priceDecimals = 0, m_amountDecimals = 0;

    framework::fgetkey *m_number = nullptr;
    framework::getkey *m_date = nullptr;
    framework::fgetkey *m_customer = nullptr;
    QLineEdit *m_ctmname = nullptr, *m_tel1 = nullptr, *m_attention = nullptr, *m_salesname = nullptr,
              *m_stname = nullptr;
    framework::getkey *m_address = nullptr;
    framework::combo *m_salesno = nullptr, *m_stno = nullptr, *m_curtype = nullptr;
    framework::getkey *m_exrate = nullptr, *m_totqty = nullptr, *m_tamount = nullptr;
    framework::chkbox *m_addmark = nullptr;
    QPushButton *m_customerMaster = nullptr, *m_customerSearch = nullptr;
    QList<QPair<framework::getkey *, QString>> m_textBoxes;
    framework::xbrowse *m_grid = nullptr;
    framework::xbrowse *m_accessories = nullptr;
    framework::cmdmenu *m_toolbar = nullptr;
    framework::fpointer *m_pointer = nullptr;
    bool m_showing = false;
    bool m_starting = false;      // New is under way
    QPoint m_enteredCell{-1, -1}; // the line cell entered last (column, row)

    struct BarcodePanel
    {
        QPushButton *open = nullptr;
        QWidget *panel = nullptr;
        framework::getkey *box = nullptr;
        framework::getkey *quantity = nullptr;
        QLineEdit *goodno = nullptr;
        framework::scmdbtn *change = nullptr;
        framework::scmdbtn *cancel = nullptr;
        bool scanning = false; // one entry at a time: a message box taking the focus ends no second one
    };
    BarcodePanel m_barcode;
};

void registerCabinetWindow();

} // namespace consignment
