#pragma once

#include "inventory/stockwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace inventory {

// The warehouse transfer window `tran` ("貨品調撥管理系統"): the header of a transfer in `tran_v` (TRAN_V, row
// buffering) above the grid of its lines in `tritem_v` (TRITEM_V, table buffering). Each line carries its own
// to-warehouse. The lines are typed, loaded from the from-warehouse's stock ("代分倉"), picked in the bulk goods
// picker, or scanned in barcode mode. The save and the delete are the document kit's, with the transfer's rules
// (transferrules.h): the lines the save keeps move their quantity out of the from-warehouse and into their
// to-warehouse in DGOODS; GOODS never moves.
class tran : public StockDocumentWindow
{
    Q_OBJECT
public:
    tran();

    // Grid columns (0-based).
    enum Column { ColLineNo, ColGoodno, ColName, ColQty, ColUnit, ColIstno, ColDesc };

    framework::combo *fromWarehouse() const { return m_stno; }
    framework::combo *salesperson() const { return m_salesno; }
    framework::scmdbtn *warehouseFillButton() const { return m_warehouseFill; }
    framework::scmdbtn *barcodeButton() const { return m_barcode; }
    framework::combo *barcodeToWarehouse() const { return m_scanTo; }
    framework::getkey *barcodeBox() const { return m_scanBox; }
    framework::getkey *barcodeQuantity() const { return m_scanQty; }
    QLineEdit *lastScanned() const { return m_scanned; }
    framework::scmdbtn *changeButton() const { return m_change; }
    framework::scmdbtn *cancelButton() const { return m_cancelScan; }
    bool barcodeMode() const { return m_scanning; }

    // The query `transfmt`; quitting its result list shows the first transfer.
    void searchDocument() override;
    // The transfer list; the number chosen is left in cTradeno for the print.
    void browseDocumentList() override;
    // The line buttons' work, as their clicks do it.
    void fillFromWarehouseStock();
    void bulkFill();
    void copyLine();
    void startBarcodeMode();
    void endBarcodeMode();
    // Leaving the barcode box with a text; false when no goods has it ("S 無此貨品條碼").
    bool scan();
    void changeScannedQuantity();
    void scannedQuantityEntered();

protected:
    void load() override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    // The number a new transfer would get; the number box stays open when none can be formed.
    void previewNumber() override;
    // A new transfer's barcode to-warehouse is blank.
    void startDocument(engine::ViewCursor &header) override;
    // A goods or warehouse code not on file is refused as "S此資料不在檔內"; a failed save says only that it failed.
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;

private:
    void buildHeader(QLayout *layout);
    void buildGrid();
    void buildBarcode(QLayout *layout);
    void lineCellEdited(int row, int column);
    void cellEntered(int row, int column);
    bool acceptCode(int row, int column);
    void searchCode(int row, int column);
    QString fromWarehouseCode() const;

    bool m_scanning = false;
    QPushButton *m_calendar;
    QList<QLabel *> m_hints;
    framework::scmdbtn *m_warehouseFill;
    framework::scmdbtn *m_barcode;
    framework::combo *m_scanTo;
    framework::getkey *m_scanBox;
    framework::getkey *m_scanQty;
    QLineEdit *m_scanned;
    QLabel *m_scanPicture;
    framework::scmdbtn *m_change;
    framework::scmdbtn *m_cancelScan;
    QPushButton *m_scanReturn;
};

} // namespace inventory
