#pragma once

#include "consignment/counterwindow.h"

#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace framework {
class fgetkey;
class getkey;
class opkey;
} // namespace framework

namespace consignment {

// The consignment sale window "寄售銷貨管理系統": what a customer's counter sold, one sale at a time; the header row
// of `upoi_v` (UPOI_V, row buffering) above the grid of its lines (`upoitem_v`, UPOITEM_V, table buffering). Its
// save and delete go through the document kit (documents::saveDocumentWindow, deleteStockDocument) with the
// sale's rules (upoirules.h): the counter stock and the generated sales document move in the same transaction
// as the writes; GOODS, DGOODS and the customer's used credit do not move.
//
// Opened with (pad, bar) or with nothing. The session it opens, by alias: upoi_v, upoitem_v, stock, ctm, goods,
// dgoods, cgoods, currency, sales, outp, opitem, cabinet, cabitem.
class upoi : public CounterWindow
{
    Q_OBJECT
public:
    // The line grid's columns, in order (0-based).
    enum Column {
        ColGoodno,
        ColGroup,
        ColColor,
        ColSize,
        ColName,
        ColQty,
        ColListPrice,
        ColDiscount,
        ColPrice,
        ColAmount,
        ColCost,
        ColLineNo,
        ColumnCount
    };

    upoi();

    // The save through the kit with the sale's rules: "S 銷貨單號請設定為流水號" under typed sales numbers; the
    // sale's number, then the sales number when the box is blank, taken before the transaction.
    bool saveDocument() override;

    // The tax refresh: the tax of the subtotal by the kind (typed when the settings allow it), the total.
    void refreshTax() override;
    // The rate dialog `gettaxupoi` over the header's taxrate, then the tax of kind 1 from it.
    void editTaxRate() override;
    // "將單價含稅轉未稅": every unit price without the tax, the tax the difference, the kind added.
    void pricesWithoutTax() override;
    // "帶寄出單": the lines, prices and header of a placement chosen from the customer's placements.
    bool copyPlacement();
    // "整批代入資料做代入": the goods picked in `ogoodadd` appended, priced afresh by the sale's price rule (the
    // latest placement price for option "2"), the lines without goods or quantity dropped first.
    void bulkFill();
    // The colour-by-size button (hidden; a site's program may show it), adding and editing: the lines made from
    // the matrix `addsizecolor2`, every line priced afresh as by the bulk fill, the empty ones dropped, numbered
    // 1 … n, the typed unit price over all, the tax refreshed.
    void colourBySize();
    // "盤點機匯入": `chkupiin` with the header's customer in `lcCtmno` and its rate in `lnExrate` (adding and editing).
    void importScannerFile() { openScannerImport(QStringLiteral("chkupiin")); }
    // "刷條碼": the barcode box opened; a scanned text adds a line of its goods priced by the scanning rule.
    void startScanning();
    bool scanned(const QString &text);
    void endScanning();
    framework::getkey *scanBox() const { return m_scanBox; }

protected:
    void load() override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void writeOwnBoxes() override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    LineTotals shownTotals(engine::ViewCursor &lines) override;
    // A consignment sale takes the goods sold off the counter.
    std::vector<documents::HeaderFigure> lineFigures(engine::ViewCursor &header, engine::ViewCursor &lines) override;
    void recomputeTotals() override;
    void goodsPriced(engine::ViewCursor &d) override;
    // The line's note is edited from the goods-name column.
    int remarkColumn() const override { return ColName; }
    documents::DocumentKindRules kindRules(const framework::DocumentViews &views) const override;
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;

private:
    void buildHeader(QGridLayout *grid);
    void buildGrid();
    bool customerLeft();
    // New's defaults: the counter windows', then the billed document's.
    void startDocument(engine::ViewCursor &header) override;
    // The goods' cost (standard or average by getmark(328,1)) over the header's exchange rate (1 when 0), to the
    // price decimals.
    engine::Decimal costOverRate(const QString &goodno) const;
    // The prices of the filling road (the bulk fill and the colour-by-size fill): priced afresh whatever the line
    // held, the latest price the placements'.
    void priceAfresh(engine::ViewCursor &d, const QString &ctmno);
    QPushButton *m_colourBySize = nullptr;

    runtime::StyleChoice m_salesNumbering; // the sales numbering, read when the window opened
    bool m_salesNumberTaken = false;       // the save under way took the sales number
    framework::getkey *m_address = nullptr;
    framework::getkey *m_moneypay = nullptr, *m_discount = nullptr;
    framework::fgetkey *m_cabino = nullptr;
    QPushButton *m_scan = nullptr;
    QWidget *m_scanPanel = nullptr;
    framework::getkey *m_scanBox = nullptr;
};

void registerUpoiWindow();

} // namespace consignment
