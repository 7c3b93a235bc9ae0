#pragma once

#include "consignment/counterwindow.h"

#include <QPoint>
#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace framework {
class chkbox;
class getkey;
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
class cabinet : public CounterWindow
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

    framework::xbrowse *accessoryGrid() const { return m_accessories; }

    // --- the header ---------------------------------------------------------------------------------------
    // The customer box left: the address tip "#1"–"#3", a blank address and salesperson from the customer.
    bool customerLeft();
    void addressLeft();
    // The detailed-remark button: `editrem` with the state, the remark and the number; kept while entering.
    void editDetailedRemark();
    // The bulk fill button: `cagoodadd` over the goods master, the ticked goods appended priced for the customer.
    void bulkFill();

    // --- the lines (cabinetlines.cpp) ------------------------------------------------------------------------
    // The focus entering a cell: the line number and the key (first column), the safety-stock warning (unit
    // column, adding only).
    void cellEntered(int row, int column);
    // The safety-stock warning of a line while adding: its quantity takes the goods' stock below the safety stock.
    void safetyStockWarning(int row);
    // The consignment-sale link of line `row` (double-click on its sale-number cell).
    bool linkSale(int row);

protected:
    void load() override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    LineTotals shownTotals(engine::ViewCursor &lines) override;
    // A placement takes the goods off the warehouse onto the customer's counter.
    documents::DocumentKindRules kindRules(const framework::DocumentViews &views) const override;
    // The save through the kit with the placement's rules, its accessory lines checked for goods.
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;
    void ownCellEdited(int row, const QString &field) override;
    void ownCellDoubleClicked(int row, int column) override;

private:
    void buildHeader(QGridLayout *grid);
    void buildGrids();
    // A consignment-sale number typed into line `row`: refused when UPOI does not hold it.
    void saleNumberTyped(int row);
    void giveLineKey(int row);

    QLineEdit *m_ctmname = nullptr, *m_tel1 = nullptr, *m_attention = nullptr;
    framework::getkey *m_address = nullptr;
    framework::chkbox *m_addmark = nullptr;
    framework::xbrowse *m_accessories = nullptr;
    QPoint m_enteredCell{-1, -1}; // the line cell entered last (column, row)
};

void registerCabinetWindow();

} // namespace consignment
