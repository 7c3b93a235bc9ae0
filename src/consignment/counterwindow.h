#pragma once

#include "consignment/consignmentkinds.h"
#include "database/rules/consignmentprice.h"
#include "database/rules/tax.h"
#include "documents/docsearch.h"
#include "documents/documentwindow.h"
#include "documents/linelimits.h"
#include "documents/windowsave.h"
#include "engine/decimal.h"
#include "framework/cursormodel.h"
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

// What the counter windows share — the placement `cabinet`, the counter return `upob`, the consignment sale `upoi`
// and the counter count `ctmgck` — on the document-window base: one document of a customer's counter at a time. The
// layer holds the boxes they all carry (customer with its search and record buttons and details, salesperson,
// warehouse, currency and rate, the totals), the price rules of a typed line, the line grid's keys, the boxes of a
// document billed by a generated sale, the barcode panel "條碼服務程式", and the activity-log rows of the logged
// kinds' other buttons; a window adds its own boxes, grid columns and rules.
class CounterWindow : public documents::DocumentWindow
{
    Q_OBJECT
public:
    // The document kind with what the counter windows are told apart by.
    struct Kind : documents::DocumentWindow::Kind
    {
        int priceRulePosition = 370;    // the eighth string's price rule of a new line
        bool defaultCurrency = true;    // New takes the local currency at rate 1
        QString scannedQuantityCaption; // the barcode panel's quantity box
        QString lineRemark;             // the line remark dialog: cabrem, upobrem
        int colourPrintPosition = 171;  // the eighth string's "1": the size-matrix print
        QString colourPrint;            // pcabcolor, pupobcolor
    };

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
    // New: the base's New; under continuous numbers too the focus goes to the date.
    void newDocument() override;
    // Undo: the barcode panel closed, then the base's Undo.
    void undoDocument() override;
    // The kind's query window (the number travels as its argument and answer), then the document chosen.
    void searchDocument() override;
    // The print window of the number in the box (the size-matrix one when `printsByColour` says so).
    void printDocument() override;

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
    CounterWindow(const QString &setName, const QString &caption, Kind kind);

    bool eventFilter(QObject *watched, QEvent *e) override;
    // The grid's colour-by-size picture button "按此鈕可依尺寸色盤整批帶入": hidden, as the site's adjustment program
    // may show it (`ooKey.sizecolorbtn.visible`); a click runs `action`.
    QPushButton *colourBySizeButton(QWidget *parent, const std::function<void()> &action);
    // The line grid's right click on the goods-group cell: the line remark; true when it was that.
    bool lineGridEvent(QObject *watched, QEvent *e);

    // Opens the views and the kind's tables (the base's session), reads the price rule and fits the boxes to their
    // fields.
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
    // A total of the header (totqty, tamount) shown at `decimals`: written when typed into, never by the save, whose
    // preparation computes it.
    framework::getkey *figureBox(const QString &caption, const QString &field, int decimals);
    // The calendar button beside the date, the remark, exchange-rate and total boxes, the "計算" button, the
    // salesperson, warehouse and currency lists with their names.
    QPushButton *calendarButton();
    framework::scmdbtn *computeButton();
    void buildCodeLists();
    // A code list under its caption with its name box beside it (the salesperson's, the warehouse's).
    QHBoxLayout *codeAndName(const QString &caption, QWidget *code, QWidget *name);
    // The row of the currency list and rate, shown only with foreign currencies (getmark(278,1) "1").
    QWidget *currencyRow();
    // A read-only box of a customer's detail, shown from CTM by the header's customer.
    QLineEdit *customerDetail(const QString &field);
    void buildBarcodePanel(QVBoxLayout *layout);
    // The base's bottom bar; Adjust writes its log row before the toolbar's own step.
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
    // The activity log row of a button under the window's caption and the number shown (`mark` "START", "COMMIT",
    // "REVERT", "ABORT" or empty, `note` the reason of a refusal); a kind that keeps no log writes none.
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

    // --- the base's hooks -------------------------------------------------------------------------------------
    // The customer, its details, the names of the salesperson and warehouse, the totals; a window adds its own
    // boxes after calling these.
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    void writeOwnBoxes() override;
    // The local currency at rate 1 (when the kind takes it), today's date under date numbering.
    void startDocument(engine::ViewCursor &header) override;
    // The barcode panel closes when the document is no longer entered.
    void setEntryAids(bool on) override;
    QWidget *partnerBox() const override;
    // The save's steps every counter window shares: the barcode panel closed once saved, a failure shown as
    // "S存檔不成功,請重存!", a refusal of the lines' goods leaving the focus where it is.
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;
    // The tax kind chosen: the tax refreshed.
    void taxKindChosen() override { refreshTax(); }

    void showCustomer(const QString &ctmno);
    QString numberText() const;
    // The totals the boxes show while the lines are entered.
    virtual LineTotals shownTotals(engine::ViewCursor &lines) = 0;
    // The line cells' width check (counterlimits.cpp): the figures the lines give the header; a quantity is also
    // checked against the warehouse and counter stock the kind's steps move.
    virtual std::vector<documents::HeaderFigure> lineFigures(engine::ViewCursor &header, engine::ViewCursor &lines);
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

    Kind m_counterKind;
    database::rules::ConsignmentPriceRule m_priceRule;
    int m_qtyDecimals = 0, m_priceDecimals = 0, m_amountDecimals = 0;

    framework::fgetkey *m_customer = nullptr;
    QLineEdit *m_salesname = nullptr, *m_stname = nullptr;
    framework::combo *m_salesno = nullptr, *m_stno = nullptr, *m_curtype = nullptr;
    QPushButton *m_customerMaster = nullptr, *m_customerSearch = nullptr;
    QList<QPair<QLineEdit *, QString>> m_customerDetails;

private:
    struct FigureBox
    {
        framework::getkey *box;
        QString field;
        int decimals;
    };
    QList<FigureBox> m_figures;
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
