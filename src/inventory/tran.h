#pragma once

#include "documents/stockdocument.h"
#include "framework/stdforms.h"
#include "runtime/numbering.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace framework {
class cmdmenu;
class combo;
class fgetkey;
class fpointer;
class getkey;
class scmdbtn;
class textget;
class xbrowse;
} // namespace framework

namespace inventory {

// The warehouse transfer window `tran` ("貨品調撥管理系統"): the header of a transfer in `tran_v` (TRAN_V, row
// buffering) above the grid of its lines in `tritem_v` (TRITEM_V, table buffering). Each line carries its own
// to-warehouse. The lines are typed, loaded from the from-warehouse's stock ("代分倉"), picked in the bulk goods
// picker, or scanned in barcode mode. The save and the delete are the document kit's, with the transfer's rules
// (transferrules.h): the lines the save keeps move their quantity out of the from-warehouse and into their
// to-warehouse in DGOODS; GOODS never moves.
class tran : public framework::stdforms
{
    Q_OBJECT
public:
    tran();

    // Grid columns (0-based).
    enum Column { ColLineNo, ColGoodno, ColName, ColQty, ColUnit, ColIstno, ColDesc };

    framework::fgetkey *numberBox() const { return m_number; }
    framework::getkey *dateBox() const { return m_date; }
    framework::combo *fromWarehouse() const { return m_stno; }
    framework::combo *salesperson() const { return m_salesno; }
    framework::textget *remarkBox() const { return m_rem; }
    framework::xbrowse *lineGrid() const { return m_grid; }
    framework::cmdmenu *toolbar() const { return m_toolbar; }
    framework::fpointer *pointer() const { return m_pointer; }
    framework::scmdbtn *warehouseFillButton() const { return m_warehouseFill; }
    framework::scmdbtn *bulkFillButton() const { return m_bulkFill; }
    framework::scmdbtn *barcodeButton() const { return m_barcode; }
    framework::combo *barcodeToWarehouse() const { return m_scanTo; }
    framework::getkey *barcodeBox() const { return m_scanBox; }
    framework::getkey *barcodeQuantity() const { return m_scanQty; }
    QLineEdit *lastScanned() const { return m_scanned; }
    framework::scmdbtn *changeButton() const { return m_change; }
    framework::scmdbtn *cancelButton() const { return m_cancelScan; }
    bool barcodeMode() const { return m_scanning; }

    // The toolbar's and the line buttons' work, as their clicks do it.
    void newTransfer();
    bool saveTransfer();
    void deleteTransfer();
    void searchTransfer();
    void browseTransfers();
    void printTransfer();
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
    bool Init(const QVariantList &args) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildHeader(QLayout *layout);
    void buildGrid();
    void buildBarcode(QLayout *layout);
    void showHeader();
    void writeBox(const QString &field, const QString &text);
    void writeBoxes();
    void log(const QString &button, const QString &mark = QString());
    bool goTo(const QString &tradeno);
    void previewNumber();
    void editTransfer();
    void undoTransfer();
    void lineCellEdited(int row, int column);
    void cellEntered(int row, int column);
    bool acceptCode(int row, int column);
    void searchCode(int row, int column);
    void reloadLines();
    QString fromWarehouseCode() const;

    runtime::StyleChoice m_numbering;
    documents::DocumentKindRules m_rules;
    bool m_showing = false;
    bool m_scanning = false;
    framework::fgetkey *m_number;
    framework::getkey *m_date;
    framework::combo *m_stno;
    framework::combo *m_salesno;
    framework::textget *m_rem;
    QPushButton *m_calendar;
    QList<QLabel *> m_hints;
    framework::xbrowse *m_grid;
    framework::scmdbtn *m_warehouseFill;
    framework::scmdbtn *m_bulkFill;
    framework::scmdbtn *m_barcode;
    framework::combo *m_scanTo;
    framework::getkey *m_scanBox;
    framework::getkey *m_scanQty;
    QLineEdit *m_scanned;
    QLabel *m_scanPicture;
    framework::scmdbtn *m_change;
    framework::scmdbtn *m_cancelScan;
    QPushButton *m_scanReturn;
    framework::cmdmenu *m_toolbar;
    framework::fpointer *m_pointer;
};

} // namespace inventory
