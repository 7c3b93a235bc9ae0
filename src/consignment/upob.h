#pragma once

#include "consignment/counterwindow.h"

#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace framework {
class fgetkey;
}

namespace consignment {

// The counter return window "寄櫃退回管理系統": one return at a time, goods taken off a customer's counter back
// into a warehouse; the header row of `upob_v` (UPOB_V, row buffering) above the grid of its lines (`upitem_v`,
// UPITEM_V, table buffering). Its save and delete go through the document kit (documents::saveDocumentWindow,
// deleteStockDocument) with the return's rules (upobrules.h), which move the counter, warehouse and total stock
// and the returned quantity of the dispatch lines in the same transaction as the writes.
//
// Opened with (pad, bar) or with nothing. The session it opens, by alias: upob_v, upitem_v, cgoods, ctm, dgoods,
// goods, sales, stock, currency, cs_dsitem, cs_dsorder.
class upob : public CounterWindow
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
        ColRem,
        ColumnCount
    };

    upob();

    // The load-placement button: the lines, customer, warehouse and salesperson of the placement in "寄櫃單號"
    // (adding and editing); asks "Y此退回單已有資料,是否刪除重新抓入" when the first line has goods.
    bool loadPlacement();
    // The colour-by-size button (hidden; a site's program may show it), adding and editing: the lines made from
    // the matrix `addsizecolor2`, priced by the return's rule, again until the matrix is cancelled.
    void colourBySize();

protected:
    void load() override;
    void writeOwnBoxes() override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    LineTotals shownTotals(engine::ViewCursor &lines) override;
    // A counter return takes the goods off the counter back into the warehouse.
    documents::DocumentKindRules kindRules(const framework::DocumentViews &views) const override;
    // The save through the kit with the return's rules.
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;

private:
    void buildHeader(QGridLayout *grid);
    void buildGrid();

    framework::fgetkey *m_cabino = nullptr;
    QPushButton *m_loadPlacement = nullptr;
    QPushButton *m_colourBySize = nullptr;
};

void registerUpobWindow();

} // namespace consignment
