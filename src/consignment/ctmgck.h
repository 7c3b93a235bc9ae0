#pragma once

#include "consignment/counterwindow.h"

#include <QString>

#include <functional>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace framework {
class getkey;
class opkey;
} // namespace framework

namespace consignment {

// The counter count window "客戶盤點管理系統": one count of a customer's counter at a time, the header row of
// `ctmgchk_v` (CTMGCHK_V, row buffering) above the grid of its lines (`cgkitem_v`, CGKITEM_V, table buffering),
// each line a goods' book quantity against the quantity found. Its save and delete go through the document kit
// with the count's rules (ctmgckrules.h): the shortfall comes off the customer's counter, which takes the new
// prices, and is billed by a generated sales document in the same transaction.
//
// Opened with (pad, bar) or with nothing. The session it opens, by alias: ctmgchk_v, cgkitem_v, cgoods, ctm,
// goods, sales, stock, currency, cabitem, outp, opitem.
class ctmgck : public CounterWindow
{
    Q_OBJECT
public:
    // The line grid's columns, in order (0-based).
    enum Column {
        ColGoodno,
        ColName,
        ColUnit,
        ColSize,
        ColBook,
        ColCounted,
        ColShortfall,
        ColListPrice,
        ColDiscount,
        ColPrice,
        ColNewListPrice,
        ColNewDiscount,
        ColNewPrice,
        ColCost,
        ColumnCount
    };

    ctmgck();

    // The refusals of ctmgckrules (before any number is taken), then the kit's save: the count's number, the
    // sales number when the count has none, both before the transaction.
    bool saveDocument() override;
    // A count dated on or before the closing date is neither edited nor deleted.
    void editDocument() override;
    void deleteDocument() override;

    // The tax of the lines by the header's tax kind (typed when the settings allow it), totqty and the total.
    void refreshTax() override;
    // The rate dialog `gettaxgck` over the header's taxrate, then the tax of kind 1 from it.
    void editTaxRate() override;
    // "將單價含稅轉未稅": every list price and unit price without the tax, the tax the difference, the kind added.
    void pricesWithoutTax() override;
    // "重新計算": the header's new discount over every line's new list price.
    void spreadNewDiscount();
    // "帶入資料": the customer's whole counter as the lines (ctmgckload.h).
    bool loadCounter();
    // The colour-by-size button (7/379 "1"): the lines made from the matrix `addsizecolor2`, a cell's quantity
    // added to the counted quantity, the typed unit price to `oprice`, then the line defaults on every line.
    void colourBySize();
    // "盤點機匯入": `ctmgckin` with the header's customer in `lcCtmno` and its rate in `lnExrate` (adding and editing).
    void importScannerFile() { openScannerImport(QStringLiteral("ctmgckin")); }

protected:
    void load() override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void writeOwnBoxes() override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    LineTotals shownTotals(engine::ViewCursor &lines) override;
    void recomputeTotals() override;
    // A typed goods: the count's line defaults (only zeros filled).
    void fillGoodsLine(engine::ViewCursor &d) override;
    void ownCellEdited(int row, const QString &field) override;
    int nameColumn() const override { return ColName; }
    int remarkColumn() const override { return -1; }
    bool printsByColour() const override;
    documents::DocumentKindRules kindRules(const framework::DocumentViews &views) const override;
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;

private:
    void buildHeader(QGridLayout *grid);
    void buildGrid();
    bool customerLeft();
    // New's defaults: the counter windows', then the count's date and month and the billed document's.
    void startDocument(engine::ViewCursor &header) override;
    // The line defaults of the current line of `d` for the header's customer and rate.
    void fillCountLine(engine::ViewCursor &d);
    // A product of two line fields over 100, to the price decimals.
    engine::Decimal percentOf(const engine::Decimal &value, const engine::Decimal &rate) const;

    runtime::StyleChoice m_salesNumbering; // the sales numbering, read when the window opened
    bool m_salesNumberTaken = false;       // the save under way took the sales number
    bool m_eraYears = false;               // the count month in era years (getmark(31,1) "0")
    framework::getkey *m_discrate = nullptr, *m_nwmonth = nullptr;
    QList<QPair<QLineEdit *, QString>> m_ctmDetails; // shown by getname from the session's ctm
    QPushButton *m_colourBySize = nullptr;
};

void registerCtmgckWindow();

} // namespace consignment
