#pragma once

#include "purchasing/supplierwindow.h"

namespace framework {
class textget;
}

namespace purchasing {

// The requisition window "請購管理系統": one requisition at a time, the header row of `prepo_v` (PREPO_V, row
// buffering) above the grid of its lines `poitem_v` (POITEM_V, table buffering). A requisition moves no stock:
// its save readies the views (preporules.h) and writes PREPO and POITEM through the framework's document save;
// its delete is the toolbar's. The engine writes every line back by its row identity, so two lines of one goods
// and delivery date are saved, changed and deleted each on its own.
//
// Opened with (pad, bar). The session it opens, by alias: prepo_v, poitem_v, goods, sup, currency.
class prepo : public SupplierDocumentWindow
{
    Q_OBJECT
public:
    // The grid's columns, in order (0-based).
    enum Column { ColGoodno, ColName, ColShipdate, ColQty, ColUnit, ColPrice, ColTotal, ColumnCount };

    prepo();

    // The save through the framework's document save (no stock moves): the number taken under continuous
    // numbers, the views readied, the requisition's hooks.
    bool saveDocument() override;
    // The bulk fill `pogoodadd` (adding and editing).
    void bulkFill();

protected:
    void load() override;
    void startDocument(engine::ViewCursor &header) override;
    // A known supplier: the payment text proposed while blank.
    void takeSupplierInto(engine::ViewCursor &header, const QString &supno) override;
    // Entering the quantity fills units and contents; entering a price of 0 takes the cost in the currency.
    bool ownCellEntered(engine::ViewCursor &lines, const engine::ViewCursor &header, int row, int column) override;
    void afterUndo() override { showLines(); }

    void buildHeader(QGridLayout *grid) override;
    void buildGrid() override;

private:
    framework::textget *m_rem = nullptr;
};

void registerRequisitionWindow();

} // namespace purchasing
