#pragma once

#include "inventory/stockwindow.h"

namespace inventory {

// The warehouse stock count window `chkstock` ("貨品盤點管理系統"): the header of a count in `sgoods_v` (SGOODS_V, row
// buffering) above the grid of its lines in `sgitem_v` (SGITEM_V, table buffering). Each line names a goods and a
// warehouse and holds the book quantity, the counted quantity and their difference. The lines are typed, loaded
// from the warehouses' stock ("代庫別"), picked in the bulk goods picker or imported from a data collector's file
// (`chkstockin`). The save and the delete are the document kit's with the count's rules (chkstockrules.h): each
// line's difference moves GOODS and DGOODS of the line's warehouse.
class chkstock : public StockDocumentWindow
{
    Q_OBJECT
public:
    chkstock();

    // Grid columns (0-based).
    enum Column { ColGoodno, ColName, ColStno, ColBase, ColFact, ColDiff, ColCost, ColKey };

    framework::combo *warehouse() const { return m_stno; }
    framework::combo *counter() const { return m_salesno; }
    framework::scmdbtn *warehouseLoadButton() const { return m_warehouseLoad; }
    framework::scmdbtn *readBarcodeButton() const { return m_readBarcode; }

    // The query `chkstsfmt`, the count list `lookchsbrs`, the print `pchkstock` of the count and its warehouse.
    void searchDocument() override;
    void browseDocumentList() override;
    void printDocument() override;
    // The line buttons' work, as their clicks do it.
    void loadWarehouseStock();
    void bulkFill();
    void readBarcodes();

protected:
    void load() override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void setEntryAids(bool on) override;
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;

private:
    void buildHeader(QLayout *layout);
    void buildGrid();
    void cellEdited(int row, int column);
    void cellEntered(int row, int column);
    void cellLeft(int row, int column);
    void pickGoods(int row);
    QString warehouseCode() const;

    int m_lastRow = -1;
    int m_lastColumn = -1;
    framework::scmdbtn *m_warehouseLoad;
    framework::scmdbtn *m_readBarcode;
};

} // namespace inventory
