#pragma once

#include "consignment/consignmentkinds.h"
#include "database/rules/consignmentprice.h"
#include "database/rules/tax.h"
#include "documents/docsearch.h"
#include "documents/linelimits.h"
#include "documents/windowsave.h"
#include "engine/decimal.h"
#include "framework/cursormodel.h"
#include "framework/stdforms.h"
#include "runtime/numbering.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace framework {
class cmdmenu;
class combo;
class fgetkey;
class fpointer;
class getkey;
class opkey;
class scmdbtn;
class xbrowse;
} // namespace framework

namespace consignment {

// What the counter windows share — the placement window `cabinet` and the counter return window `upob`: one
// document of a customer's counter at a time, a header row over a grid of lines priced by the consignment price
// rule, saved and deleted through the document kit. The base holds the header boxes both carry (number, date,
// customer with its search and record buttons, salesperson, warehouse, currency and rate, remark, totals), the
// number preview, the price rules of a typed line, the barcode panel "條碼服務程式", the toolbar and navigation
// bar, and the save and delete sequences; a window adds its own boxes, grid columns and rules.
class CounterWindow : public framework::stdforms
{
    Q_OBJECT
public:
    // The texts and names a counter window is told apart by.
    struct Kind
    {
        QString header, lines;            // the view aliases
        QString keyField, dateField;      // cabino/datadate, upno/tradedate
        runtime::DocumentKind numberKind; // the numbering
        documents::DocKind findKind;      // the kind of the search and browse windows
        QString numberVariable;           // the number handed to the prints: cCabino, cUpno
        int priceRulePosition = 370;      // the eighth string's price rule of a new line
        bool defaultCurrency = true;      // New takes the local currency at rate 1
        QString emptyDate;                // "X寄櫃日期未輸入"
        QString blankNumber;              // "S 寄櫃單號無法為空白,故不可存檔"
        QString deleteFailure;            // when the unit names no reason
        QString scannedQuantityCaption;   // the barcode panel's quantity box
        QString lineRemark;               // the line remark dialog: cabrem, upobrem
        int colourPrintPosition = 171;    // the eighth string's "1": the size-matrix print
        QString print, colourPrint;       // pcabinet/pcabcolor, pupob/pupobcolor
        bool logsActions = false;         // every toolbar button writes its activity-log row (logAction)
    };

    framework::xbrowse *lineGrid() const { return m_grid; }
    framework::cmdmenu *toolbar() const { return m_toolbar; }
    const runtime::StyleChoice &numbering() const { return m_numbering; }

    // --- the header ---------------------------------------------------------------------------------------
    // The date box left: under date numbering while adding, an empty date asks the kind's question (OK keeps
    // the focus) and a date previews the number.
    bool dateLeft();
    void currencyLeft();
    // The customer record button: `ctm` with (5, 1) and the customer's code, when the user may open it.
    void openCustomerMaster();
    // The customer search button (adding and editing): `outpcsfmt`, the code chosen into the customer box.
    void searchCustomer();
    // The calendar button: the document date picked (adding and editing).
    void pickDate();
    // "計算": both totals from the lines (a kind with a tax shows its subtotal, tax and total).
    virtual void recomputeTotals();

    // --- the toolbar's actions ------------------------------------------------------------------------------
    // New: the framework's New, the header's defaults, the number preview and the focus on the date.
    virtual void newDocument();
    // Edit: the log row, then the framework's Edit.
    virtual void editDocument();
    void undoDocument();
    // The kit's save sequence with the kind's rules and steps.
    virtual bool saveDocument() = 0;
    // Asks "Y確定刪除本筆資料" and deletes through the unit.
    virtual void deleteDocument();
    // The kind's query window (the number travels as its argument and answer), then the document chosen.
    void searchDocument();
    // The print window of the number in the box (the size-matrix one when `printsByColour` says so).
    void printDocument();
    // The browse grid on the kit's browse cursor, then the document chosen.
    void browseDocumentList();

    // --- the lines ----------------------------------------------------------------------------------------
    // The goods code of line `row` left: refused when not on file, else the default prices by the kind's price
    // rule (only zeros filled), then the zero discounts made 100 when the settings say so.
    bool acceptGoods(int row);
    // A quantity, list price, discount or unit price typed into line `row`.
    void quantityAccepted(int row);
    void listPriceAccepted(int row);
    void priceAccepted(int row);
    // The goods search of line `row` (F2 or double-click on the goods code).
    bool searchGoods(int row);
    // A line's remark: the kind's dialog over the current line (adding and editing).
    void editLineRemark(int row);

    // --- the tax of a kind that carries one (amount, tax and tamount in the header) -------------------------
    // The tax of the lines by the header's kind, the total written and shown; none by default.
    virtual void refreshTax() {}
    // The rate button of the billed boxes: the kind's rate dialog over the header's taxrate.
    virtual void editTaxRate() {}
    // "將單價含稅轉未稅" of the billed boxes: the kind's unit prices without the tax, the tax the difference.
    virtual void pricesWithoutTax() {}
    // The right click on the tax box: `getotax`; a rate answered gives the tax in whole units, whatever the kind.
    void askTaxRate();

    // --- the barcode panel (counterbarcode.cpp) ------------------------------------------------------------
    void openBarcodePanel();
    bool barcodeScanned(const QString &text);
    void changeScannedQuantity();
    void scannedQuantityEntered();
    void closeBarcodePanel();
    bool barcodePanelOpen() const;
    framework::getkey *barcodeBox() const { return m_barcode.box; }

protected:
    CounterWindow(const QString &setName, Kind kind);

    // Opened with (pad, bar): the rights of that cell, the first document shown.
    bool Init(const QVariantList &args) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    // The grid's colour-by-size picture button "按此鈕可依尺寸色盤整批帶入": hidden, as the site's adjustment program
    // may show it (`ooKey.sizecolorbtn.visible`); a click runs `action`.
    QPushButton *colourBySizeButton(QWidget *parent, const std::function<void()> &action);
    // The line grid's right click on the goods-group cell: the line remark; true when it was that.
    bool lineGridEvent(QObject *watched, QEvent *e);

    // Opens the views and the kind's tables, reads the numbering and the price rule, fills the code lists and
    // fits the boxes to their fields.
    bool loadData(const std::function<void(engine::DataSession &)> &openViews,
                  const QList<QPair<QString, QString>> &tables);

    // --- building the shared boxes -------------------------------------------------------------------------
    void buildNumberBox(const QString &caption, const QString &picker, const QString &table);
    void buildDateBox(const QString &caption);
    // The customer box with its search and record buttons beside it, in one row.
    QHBoxLayout *buildCustomerRow();
    // The box "fgetkey3" of the placement a document refers to (`cabino`, picker `seekcabinet`; a number not in
    // CABINET refused by the key box), written into the header when left.
    framework::fgetkey *placementNumberBox(const QString &caption);
    // A text box bound to `field` of the header (written when left).
    framework::getkey *textBox(const QString &caption, const QString &field, bool phrase);
    // The calendar button beside the date, the remark, exchange-rate and total boxes, the "計算" button, the
    // salesperson, warehouse and currency lists with their names.
    QPushButton *calendarButton();
    framework::scmdbtn *computeButton();
    void buildCodeLists();
    QWidget *labelled(const QString &caption, QWidget *w);
    // A code list under its caption with its name box beside it (the salesperson's, the warehouse's).
    QHBoxLayout *codeAndName(const QString &caption, QWidget *code, QWidget *name);
    // The row of the currency list and rate, shown only with foreign currencies (getmark(278,1) "1").
    QWidget *currencyRow();
    // A read-only box of a customer's detail, shown from CTM by the header's customer.
    QLineEdit *customerDetail(const QString &field);
    void buildBarcodePanel(QVBoxLayout *layout);
    void buildToolbar(QVBoxLayout *layout);
    // The columns both line grids lead with: goods, the hidden goods group, colour and size, the goods name with
    // the line remark `remField`; and the prices and amount that follow the quantity.
    QList<framework::CursorModel::Column> leadingColumns(const QString &remField) const;
    QList<framework::CursorModel::Column> priceColumns() const;
    // The line grid's keys and mouse: F2 or a double-click on the goods code searches (Enter is the panel's walk);
    // a double-click on the goods name shows its photo; a right click on the goods-group cell opens the line remark;
    // typed goods, quantities and prices follow the price rules.
    void wireLineGrid();
    // The input masks of the line grid: `quantityMask` on the quantity fields, the price and discount masks of the
    // settings' decimals on the price and discount fields.
    struct LineMaskFields
    {
        QStringList quantities{QStringLiteral("tradeqty")};
        QStringList prices{QStringLiteral("saleprice"), QStringLiteral("saleprice2")};
        QStringList discounts{QStringLiteral("discrate")};
    };
    void setLineMasks(const QString &quantityMask);
    void setLineMasks(const QString &quantityMask, const LineMaskFields &fields);
    // The column whose right click opens the line remark (the hidden goods-group column of the counter windows).
    virtual int remarkColumn() const { return 1; }
    // The line `d` (current) was priced after its goods code was accepted: what the kind fills beside the prices.
    virtual void goodsPriced(engine::ViewCursor &d) { Q_UNUSED(d); }
    // The defaults of the line `d` (current) whose goods code was accepted: by default the consignment price rule
    // (only zeros filled), `goodsPriced`, then the zero discounts made whole.
    virtual void fillGoodsLine(engine::ViewCursor &d);
    // The column of the goods name, whose double-click shows the goods' photo.
    virtual int nameColumn() const { return 4; }
    // Whether the print button opens the size-matrix print: by default the eighth string's mark of the kind.
    virtual bool printsByColour() const;
    // The activity log row of a toolbar button under the window's caption and the number shown (`mark` "START",
    // "COMMIT", "REVERT", "ABORT" or empty, `note` the reason of a refusal); a kind that keeps no log writes none.
    void logAction(const QString &button, const QString &mark, const QString &note = QString());
    // A cell of `field` typed that the shared rules leave alone; a double-click on another column.
    virtual void ownCellEdited(int row, const QString &field)
    {
        Q_UNUSED(row)
        Q_UNUSED(field)
    }
    virtual void ownCellDoubleClicked(int row, int column)
    {
        Q_UNUSED(row)
        Q_UNUSED(column)
    }

    // --- showing and writing the header --------------------------------------------------------------------
    void showHeader();
    virtual void showOwnBoxes(engine::ViewCursor *header) { Q_UNUSED(header); }
    void showCustomer(const QString &ctmno);
    void writeBox(const QString &field, const QString &text);
    void writeBoxes();
    virtual void writeOwnBoxes() {}
    void previewNumber();
    bool goTo(const QString &number);
    void requeryLines();
    QString numberText() const;
    // The totals the boxes show while the lines are entered.
    virtual LineTotals shownTotals(engine::ViewCursor &lines) = 0;
    // The line cells' width check (counterlimits.cpp): the figures the lines give the header, and the signs by which
    // a line's quantity moves the header's warehouse and the customer's counter (0: not moved).
    virtual std::vector<documents::HeaderFigure> lineFigures(engine::ViewCursor &header, engine::ViewCursor &lines);
    virtual std::pair<int, int> quantityMoves() const { return {0, 0}; }
    QString lineRefusal(int column);
    void zeroDiscountsWhole();
    // The consignment price rule on the current line of `d` for the customer `ctmno` (only zeros filled).
    void priceLine(engine::ViewCursor &d, const QString &ctmno);

    // --- the boxes of a document billed by a generated sale (counterbilled.cpp) ------------------------------
    // The sales number shown, "預收兌現日" and "預計收款日" (today when entered empty), the amount, tax and total
    // boxes under the kind's captions (the tax typed with 2/121 "1", a right click on it asking `getotax`), the tax
    // kind 外加/內含/免稅 (a change refreshes the tax), the rate button (shown with 2/366 "!") and the conversion
    // "將單價含稅轉未稅" (shown with 2/121 "1"); the window lays them out.
    void buildBilledBoxes(const QString &amountCaption, const QString &taxCaption, const QString &totalCaption);
    framework::getkey *amountBox(const QString &caption, const QString &name);
    void showBilledBoxes(engine::ViewCursor *header);
    void writeBilledBoxes();
    // The dates' today on entry and the tax box's right click; true when the event was the right click.
    bool billedBoxEvent(QObject *watched, QEvent *e);
    // `tax` of the header and lines (the tax kind shown written first), the amounts written and shown (adding and
    // editing).
    void refreshDocumentTax(
        const std::function<database::rules::TaxResult(engine::ViewCursor &, engine::ViewCursor &)> &tax);
    // The data-collector import `dialog` (adding and editing), modal, with the header's customer in `lcCtmno` and
    // its rate in `lnExrate`; the lines and the header shown again after it.
    void openScannerImport(const QString &dialog);
    // New's defaults of a billed document: the tax kind of getmark(279,1) and the consignment tax rate.
    void takeBilledDefaults(engine::ViewCursor &header);
    struct BilledBoxes
    {
        QLineEdit *tradeno = nullptr;
        framework::getkey *paydate = nullptr, *paymdate = nullptr;
        framework::getkey *amount = nullptr, *tax = nullptr, *tamount = nullptr;
        framework::opkey *taxmark = nullptr;
        QPushButton *rate = nullptr, *convert = nullptr;
    };
    BilledBoxes m_billed;

    // --- the tax ----------------------------------------------------------------------------------------------
    // The header's amount and tax written, the total their sum, and shown.
    void setAmounts(const engine::Decimal &amount, const engine::Decimal &tax);
    // The consignment rate of the header's taxrate (a stored 0 counting as 5).
    engine::Decimal effectiveRate() const;
    // The rate dialog `dialog` over the header's taxrate (adding and editing), then the tax of kind 1 from it, a
    // typed tax notwithstanding.
    void editDocumentTaxRate(const QString &dialog);

    // --- the toolbar's shared steps ------------------------------------------------------------------------
    // The save sequence of the kit with this window's boxes, texts and numbering; the caller adds its kind's
    // rules and steps.
    documents::DocumentWindowSave windowSave(const documents::DocumentKindRules &rules);
    // The kind's rules on the toolbar's views.
    virtual documents::DocumentKindRules kindRules(const framework::DocumentViews &views) const = 0;

    Kind m_kind;
    runtime::StyleChoice m_numbering;
    database::rules::ConsignmentPriceRule m_priceRule;
    int m_qtyDecimals = 0, m_priceDecimals = 0, m_amountDecimals = 0;

    framework::fgetkey *m_number = nullptr;
    framework::getkey *m_date = nullptr;
    framework::fgetkey *m_customer = nullptr;
    QLineEdit *m_salesname = nullptr, *m_stname = nullptr;
    framework::combo *m_salesno = nullptr, *m_stno = nullptr, *m_curtype = nullptr;
    QPushButton *m_customerMaster = nullptr, *m_customerSearch = nullptr;
    QList<QPair<framework::getkey *, QString>> m_textBoxes;
    QList<QPair<QLineEdit *, QString>> m_customerDetails;
    framework::xbrowse *m_grid = nullptr;
    framework::cmdmenu *m_toolbar = nullptr;
    framework::fpointer *m_pointer = nullptr;
    bool m_showing = false;
    bool m_starting = false; // New is under way

private:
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

} // namespace consignment
