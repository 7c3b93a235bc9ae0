#pragma once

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

// The purchase return window "廠商進貨退出資料管理系統": goods sent back to a supplier, one return at a time, the
// header row of `inpback_v` (INPBACK_V, row buffering) above the grid of its lines `ibitem_v` (IBITEM_V, table
// buffering). A return may name the purchase it gives back and take over that purchase's lines; the purchase is
// only read. Its save and delete go through the document kit (documents::saveDocumentWindow,
// deleteStockDocument) with the return's rules (inpbackrules.h), which take the stock out of the warehouse and the
// total in the same transaction as the writes.
//
// Opened with (pad, bar). The session it opens, by alias: inpback_v, ibitem_v, goods, dgoods, stock, sup,
// currency, inp, ipitem.
class inpback : public framework::stdforms
{
    Q_OBJECT
public:
    // The grid's columns, in order (0-based).
    enum Column { ColLineNo, ColGoodno, ColName, ColUnit, ColQty, ColPrice, ColTotal, ColumnCount };

    inpback();

    framework::xbrowse *lineGrid() const { return m_grid; }
    framework::cmdmenu *toolbar() const { return m_toolbar; }

    // --- the toolbar's actions (inpbackactions.cpp) ------------------------------------------------------------
    void newReturn();
    void editReturn();
    void undoReturn();
    bool saveReturn();
    void deleteReturn();
    void searchReturn();
    void printReturn();
    void browseReturns();
    // "代入進貨單資料" (adding and editing): the header supplier's purchases listed in `lookinp1`, or, with no
    // supplier, the purchase typed in "進貨單號"; its lines replace the return's.
    bool loadPurchaseLines();

    // --- the header ----------------------------------------------------------------------------------------
    // The supplier box left after the key box's own check: the name shown, an empty address and billing month
    // filled.
    bool supplierLeft();
    // The date box left: under date numbering while adding, an empty date asks "X進貨日期未輸入" (OK keeps the
    // focus, Cancel goes on) and the number is previewed.
    bool dateLeft();
    void currencyLeft();
    void searchSupplier();
    void pickDate();
    void applyHeaderTax();
    void taxLeft();
    void editTaxRate();
    void removeTaxFromPrices();

    // --- the lines (inpbacklines.cpp) --------------------------------------------------------------------------
    // The goods code of line `row` left: matched by barcode or code, then its units, factors and default price.
    // False: refused (the code blanked, the cell keeps the focus).
    bool acceptGoods(int row);
    bool searchGoods(int row);
    bool pickSupplierGoods(int row);
    bool quantityCalculator(int row);
    bool latestPrice(int row);
    // The focus entering a cell: a line numbered 0 takes its position; the price cell of a line priced 0 takes
    // the goods' cost in the return's currency.
    void cellEntered(int row, int column);
    void recomputeSubtotal();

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
    void writeBox(const QString &field, const QString &text);
    void writeBoxes();
    void previewNumber();
    bool goTo(const QString &tradeno);
    void requeryLines();
    void lineCellEdited(int row, int column);
    void offerDefaultPrice(int row);
    // The purchase number the supplier's list hands back, empty when none was chosen (or there are none).
    QString choosePurchase(const QString &supno);
    void setEntryAids(bool on);

    runtime::StyleChoice m_numbering;
    int m_qtyDecimals = 0, m_priceDecimals = 0, m_amountDecimals = 0;

    framework::fgetkey *m_number = nullptr;
    framework::getkey *m_date = nullptr;
    framework::fgetkey *m_supplier = nullptr;
    framework::fgetkey *m_purchase = nullptr;
    QPushButton *m_supplierQuery = nullptr, *m_loadPurchase = nullptr;
    QLineEdit *m_supname = nullptr;
    framework::combo *m_stno = nullptr, *m_curtype = nullptr;
    framework::opkey *m_taxmark = nullptr, *m_paymark = nullptr;
    framework::getkey *m_amount = nullptr, *m_tax = nullptr, *m_tamount = nullptr, *m_exrate = nullptr;
    QList<QPair<framework::getkey *, QString>> m_textBoxes;
    framework::xbrowse *m_grid = nullptr;
    framework::cmdmenu *m_toolbar = nullptr;
    bool m_showing = false;
};

void registerInpbackWindow();

} // namespace purchasing
