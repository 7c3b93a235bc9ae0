#pragma once

#include "documents/documentwindow.h"
#include "documents/salefigures.h"

#include <QString>

#include <optional>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace framework {
class combo;
class fgetkey;
class getkey;
class opkey;
} // namespace framework

namespace returns {

// The sales return window "客戶銷貨退貨資料管理系統": goods a customer brings back, one return at a time, the
// header row of `outpback_v` (OUTPBACK_V, row buffering) above the grid of its lines `obitem_v` (OBITEM_V, table
// buffering). A return may name the sale it takes back and copy that sale's lines; the sale is only read. Its save
// and delete go through the document kit (documents::saveDocumentWindow, deleteStockDocument) with the return's
// rules (outpbackrules.h), which put the stock back into the header's warehouse and the total in the same
// transaction as the writes; the customer's used credit never changes.
//
// Opened with (pad, bar). The session it opens, by alias: outpback_v, obitem_v, goods, dgoods, ctm, stock, outp,
// opitem, currency, sales (ctm_uv is opened by the quick creation when needed). Dialogs opened from it work on
// these.
class outpback : public documents::DocumentWindow
{
    Q_OBJECT
public:
    // The grid's columns, in order (0-based); the cost column shows only when costs may be shown.
    enum Column { ColLineNo, ColGoodno, ColName, ColUnit, ColQty, ColPrice, ColTotal, ColCost, ColumnCount };

    outpback();

    // --- the line handlers --------------------------------------------------------------------------------
    // The goods code of line `row` accepted as the clerk left the cell (by code, or barcode first under 1/248),
    // then the line's price when 0, units, factors and cost. False: refused (the code blanked, the cell keeps the
    // focus).
    bool acceptGoods(int row);
    // The figures of every line and the header tax rule with the rate shown on screen, as the save computes them.
    void recomputeAmount();
    // The focus entering a cell of line `row`: the line-number cell of a line numbered 0 takes its position, the
    // price cell of a line priced 0 the goods' list price.
    void cellEntered(int row, int column);
    // The dialog of a right click in line `row`'s cell `column` (the goods query `getgoods`, the line remark
    // `outbrem`, the quantity calculator `getobqty`); false when nothing changed or the cell has none.
    bool lineAid(int row, int column);
    // The customer's earlier sale prices of line `row`'s goods (`lookprice`, double-click on the price): a chosen
    // price goes into a line still priced 0.
    bool recentPrice(int row);
    // The goods search `seekgood` for line `row` (double-click or F2 in the goods-code cell).
    bool searchGoods(int row);

    // --- the header handlers ------------------------------------------------------------------------------
    // The customer box left: false keeps the focus there.
    bool customerLeft();
    // The date box left: under date numbering while adding, the number previewed; an empty date asks
    // "X退貨日期未輸入" (OK keeps the focus, Cancel goes on).
    bool dateLeft();
    void currencyLeft();

    // --- the aids -----------------------------------------------------------------------------------------
    // "代入銷貨單資料": the customer's sales in `lookoutp1`, or with no customer the sale in "出貨單號"; its lines
    // replace the return's.
    bool copySaleLines();
    // "整批代入資料做代入": the goods ticked in `opgoodaddo` appended as lines.
    void bulkFill();
    // The rate dialog `getobtaxrate` over the header's rate, then the tax kind check.
    void editDocumentTaxRate();
    // Right click on the tax box (`getobtax`): the tax from the rate handed back.
    void taxFromRate();
    // "將單價含稅轉未稅": tax-included prices turned into prices without tax; amount, tax, total, tax kind 1.
    void removeIncludedTaxFromPrices();

protected:
    void load() override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void startDocument(engine::ViewCursor &header) override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    void writeOwnBoxes() override;
    void setEntryAids(bool on) override;
    void taxKindChosen() override { recomputeAmount(); }
    QWidget *partnerBox() const override;
    QString deleteRefusal(const QString &number) const override;
    documents::DocumentKindRules kindRules(const framework::DocumentViews &views) const override;
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;
    void searchDocument() override;

private:
    void buildHeader(QGridLayout *grid);
    void buildGrid();
    void showCustomerName(const QString &ctmno);
    documents::SalePreparation preparation() const;
    // The sale number the customer's list hands back, empty when none was chosen (or there are none).
    QString chooseSale(const QString &ctmno);
    // A line the grid added, still without goods and numbered 0, numbered after the line above it.
    void numberNewLine(int row);
    // After a dialog the focus goes back to the cell it was opened from.
    void backToCell(int row, int column);

    framework::fgetkey *m_customer = nullptr;
    framework::fgetkey *m_sale = nullptr;
    QLineEdit *m_ctmname = nullptr, *m_salesname = nullptr;
    framework::getkey *m_address = nullptr, *m_exrate = nullptr;
    framework::getkey *m_tax = nullptr, *m_amount = nullptr, *m_tamount = nullptr;
    framework::combo *m_curtype = nullptr, *m_salesno = nullptr;
    framework::opkey *m_paymark = nullptr;
    QPushButton *m_customerQuery = nullptr, *m_copySale = nullptr, *m_bulkFill = nullptr;
    bool m_costsShown = true;
};

void registerOutpbackWindow();

} // namespace returns
