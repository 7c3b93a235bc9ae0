#pragma once

#include "documents/documentwindow.h"
#include "engine/decimal.h"
#include "sales/salerules.h"

#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;
class QGridLayout;
class QHBoxLayout;
class QBoxLayout;

namespace framework {
class chkbox;
class cmdmenu;
class combo;
class fgetkey;
class fpointer;
class getkey;
class opkey;
class scmdbtn;
class xbrowse;
} // namespace framework

namespace sales {

// The standard sales window "客戶銷貨資料管理系統": one sale at a time, the header row of `outp_v` (view
// OUTP_V, row buffering) above the grid of its lines in `opitem_v` (view OPITEM_V, table buffering). It stands on
// the kit's document window (its verbs, save sequence and delete); its save and delete go through
// documents::saveStockDocument / deleteStockDocument (documents/stockdocument.h) with the sale's rules, which move
// stock and credit in the same transaction as the writes.
//
// Opened with (pad, bar[, customer code]); with a customer and the add right it is modal and starts a new
// sale for that customer at once.
//
// The session it opens, by alias: outp_v, opitem_v, goods, ctm, stock, sitem, dgoods, sig, currency, gkind,
// sales, cashin, cashtra, phrase (ctm_uv and goods_uv are opened by the quick creation when needed). Dialogs
// opened from it work on these.
class output : public documents::DocumentWindow
{
    Q_OBJECT
    Q_PROPERTY(bool pshowunpay MEMBER pshowunpay)
public:
    // The grid's columns, in order (0-based).
    enum Column {
        ColLineNo,
        ColSalcno,
        ColGoodno,
        ColName,
        ColUnit,
        ColQty,
        ColPrice,
        ColTotal,
        ColCost,
        ColCostTotal,
        ColNote1,
        ColNote2,
        ColumnCount
    };

    // `formName` names the form set (its start and adjustment programs); the five-line window passes its own.
    explicit output(const QString &formName = QStringLiteral("output"));

    // --- parts later work hangs its aids on ---------------------------------------------------------------
    // The row of the grid panel's own buttons after the three row buttons (a window adds its buttons here).
    QHBoxLayout *lineButtonRow() const { return m_lineButtons; }

    // --- the line handlers (the line dialogs call them after changing the current line) --------------------
    // The goods code of line `row` (0-based) accepted as the user left the cell: matched by code or barcode,
    // offered for quick creation, then the default price and the line's defaults. False: refused (the code
    // is blanked and the cell keeps the focus).
    virtual bool acceptGoods(int row);
    // The dialog of a right click in line `row`'s cell `column` (adding and editing only): the goods query
    // `getgoods` (goods code), the line remark `outrem` (goods name), the quantity calculator (quantity), the
    // price by discount `getprice` (saleprice and discrate) and the cost by rate `getcost` (cost and
    // discrate); what a dialog changed is accepted as a typed value. False when nothing changed or the cell
    // has no dialog.
    virtual bool lineAid(int row, int column);
    // Whether a right click in that column opens a dialog.
    virtual bool hasLineAid(int column) const;
    // The quantity calculator of line `row` (`getoqty`, or `getoqtyw` in the multiplication style): the
    // confirmed quantity and make-up go into the line, then quantityAccepted. False when nothing changed.
    bool quantityCalculator(int row);
    // The customer's recent sale prices of line `row`'s goods (`lookprice`, double-click on the price): a
    // chosen price goes into a line still priced 0, then priceAccepted. False when nothing changed.
    bool recentPrice(int row);
    // The bulk-fill button (`opgoodadd`): ticked goods appended as lines, then the header tax rule.
    virtual void bulkFill();
    // The tax-rate button (`getotax1`): the header's rate edited in place, then the header tax rule.
    void editDocumentTaxRate();
    // The goods search `seekgood` for line `row` (double-click or F2 in the goods-code cell): a chosen code
    // goes into the line and is accepted as a typed one. False when nothing was chosen.
    bool searchGoods(int row);
    // The line's defaults from its goods (cost always; reference price, units and factors only when 0 or
    // blank); `listOnly` takes the list price as reference whatever the customer's level.
    void takeLineDefaults(int row, bool listOnly);
    // After a quantity or a price changed: the subtotal and the header tax rule; warnings as the user leaves
    // the cell (quantity: the safety stock while adding; price: below cost).
    void quantityAccepted(int row);
    void priceAccepted(int row);
    void costAccepted(int row);
    // The focus entering a cell of line `row`: the quantity cell takes the line's defaults again (the cost
    // from the goods, the list price as reference, units and factors when blank or 0); the line-number cell
    // of a line numbered 0 takes its position.
    virtual void cellEntered(int row, int column);
    // The subtotal of every line and the header tax rule with the rate shown on screen.
    virtual void recomputeAmount();
    // costamt from every line.
    virtual void recomputeCost();
    // The header tax rule on the amount in the header (tax kind, rate, typed tax).
    virtual void applyHeaderTax();

    // --- the header handlers -----------------------------------------------------------------------------
    // The customer box left: false keeps the focus there.
    virtual bool customerLeft();
    // The sales-date box left: false keeps the focus (an empty date under date numbering while adding).
    virtual bool dateLeft();
    void addressLeft();
    void currencyLeft();

    // --- the toolbar's actions beside the base's verbs ------------------------------------------------------
    // The print window `poutput` of the sale shown (pad, bar, number; `lcTradeno` holds the number).
    void printDocument() override;
    // The browse window of sales: `cTradeno` holds the sale chosen (blank when none), the window moves to it.
    void browseDocumentList() override;
    void takeCash();

    // --- the window's extras (outputextras.cpp) -----------------------------------------------------------
    // Barcode reading (刷條碼, adding or editing): the box "條碼編號" shown and focused; each scanned text appends
    // a line (false: no goods of that code or barcode, "S 無此貨品條碼"); the empty box ends the reading with
    // the totals and gives the focus to the customer box.
    void startBarcodeReading();
    bool barcodeScanned(const QString &text);
    void endBarcodeReading();
    bool readingBarcodes() const;
    framework::getkey *barcodeBox() const { return m_extras.barcodeBox; }
    // 印條碼: the label window plabelg2 (6, 1, "OUT", number) for the shown sale, while browsing only.
    void printLabels();
    // The calendar button: the sales date picked in the calendar (adding or editing).
    void pickSaleDate();
    // ％: one rate on every unit price, then the totals.
    void batchPriceRate();
    // The document discount rate of price mode "4" accepted: the lines without a price priced from the goods.
    virtual void documentDiscountAccepted();
    // 將單價含稅轉未稅: tax-included prices turned into prices without tax; amount, tax, total, tax kind 1.
    virtual void removeIncludedTaxFromPrices();
    // 代入報價: the lines (and part of the header) from a quotation or an earlier sale.
    virtual void copyFromQuotation();

    // The open balance box ("未收") shown in place of the mobile phone; site programs set it at opening.
    bool pshowunpay = false;

protected:
    void load() override;
    bool Init(const QVariantList &args) override;
    void formInit() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    // --- the base's hooks ------------------------------------------------------------------------------------
    // A new sale: the default tax kind and rate, the local currency at rate 1, today's date under date numbering.
    void startDocument(engine::ViewCursor &header) override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    void writeOwnBoxes() override;
    // The customer query button works only while the sale is entered.
    void setEntryAids(bool on) override;
    void taxKindChosen() override { applyHeaderTax(); }
    QWidget *partnerBox() const override;
    QString deleteRefusal(const QString &number) const override;
    documents::DocumentKindRules kindRules(const framework::DocumentViews &views) const override;
    // The sale's steps of the save: the log rows with the numbering, the lines readied, the number into the lines,
    // the stock check as checksShortStock says.
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;

    // --- what a window built on this one changes -------------------------------------------------------------
    // A line cell the user changed (the quantity, price, cost and goods-code cells by default).
    virtual void lineCellEdited(int row, int column);
    // Why a changed line cell is refused before it is taken (a total or a stock that would not fit); empty: taken.
    virtual QString lineRefusal(int row, int column);
    // The save's computation of the lines and the header totals before the number is drawn; false stops the save.
    virtual bool prepareLinesForSave();
    // Whether the save refuses a sale the warehouse's stock would not cover (the settings by default).
    virtual bool checksShortStock() const;

    void buildHeader(QGridLayout *grid);
    void buildGrid();
    void showCustomer(const QString &ctmno);
    void applyStateToControls();
    void showUnpay(const QString &ctmno);
    engine::Decimal headerNumber(const QString &field) const;
    // How the save and the screen compute the sale's figures: tax kind, rate, decimals, the tax box.
    SalePreparation salePreparation() const;
    // The figures the save would store now (none without a header row).
    std::optional<SaleFigures> figures() const;
    QString numberText() const;

    // The extras' controls (outputextras.cpp).
    struct ExtraControls
    {
        QPushButton *readBarcode = nullptr;
        QPushButton *readBarcodePicture = nullptr;
        framework::getkey *barcodeBox = nullptr;
        QWidget *barcodePictures[2] = {nullptr, nullptr};
        bool reading = false;
        bool scanning = false; // one entry at a time: a message box taking the focus ends no second one
    };
    void buildExtras(QBoxLayout *layout);
    void barcodeEntered();
    void showAddressTip(const QString &ctmno);
    ExtraControls m_extras;

    framework::fgetkey *m_customer = nullptr;
    QPushButton *m_customerQuery = nullptr;
    QLineEdit *m_ctmname = nullptr, *m_attention = nullptr, *m_tel1 = nullptr, *m_tel2 = nullptr, *m_mobtel = nullptr,
              *m_idno = nullptr, *m_salesname = nullptr;
    framework::getkey *m_unpay = nullptr;
    framework::getkey *m_address = nullptr;
    framework::combo *m_salesno = nullptr, *m_curtype = nullptr;
    framework::getkey *m_tax = nullptr, *m_amount = nullptr, *m_tamount = nullptr, *m_costamt = nullptr,
                      *m_exrate = nullptr, *m_discrate = nullptr;
    framework::chkbox *m_stmark = nullptr;
    QPushButton *m_cash = nullptr;
    QHBoxLayout *m_lineButtons = nullptr;
    bool m_costsShown = true;
};

} // namespace sales
