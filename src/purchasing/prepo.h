#pragma once

#include "framework/stdforms.h"
#include "runtime/numbering.h"

#include <QList>
#include <QPair>
#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace engine {
class ViewCursor;
}
namespace framework {
class cmdmenu;
class combo;
class fgetkey;
class fpointer;
class getkey;
class opkey;
class textget;
class xbrowse;
} // namespace framework

namespace purchasing {

// The requisition window "請購管理系統": one requisition at a time, the header row of `prepo_v` (PREPO_V, row
// buffering) above the grid of its lines `poitem_v` (POITEM_V, table buffering). A requisition moves no stock:
// its save readies the views (preporules.h) and writes PREPO and POITEM through the framework's document save;
// its delete is the toolbar's. The engine writes every line back by its row identity, so two lines of one goods
// and delivery date are saved, changed and deleted each on its own.
//
// Opened with (pad, bar). The session it opens, by alias: prepo_v, poitem_v, goods, sup, currency.
class prepo : public framework::stdforms
{
    Q_OBJECT
public:
    // The grid's columns, in order (0-based).
    enum Column { ColGoodno, ColName, ColShipdate, ColQty, ColUnit, ColPrice, ColTotal, ColumnCount };

    prepo();

    framework::xbrowse *lineGrid() const { return m_grid; }
    // The header and line views of the window's session; null before it opens them.
    engine::ViewCursor *header() const;
    engine::ViewCursor *lines() const;
    framework::cmdmenu *toolbar() const { return m_toolbar; }
    const runtime::StyleChoice &numbering() const { return m_numbering; }

    // --- the toolbar's actions (prepoactions.cpp) ----------------------------------------------------------
    void newRequisition();
    void editRequisition();
    void undoRequisition();
    bool saveRequisition();
    void searchRequisition();
    void printRequisition();
    void browseRequisitions();

    // --- the header ------------------------------------------------------------------------------------------
    // The supplier box left after the key box's own check: the name shown, the payment text proposed while blank.
    bool supplierLeft();
    void currencyLeft();
    void searchSupplier();
    void pickDate();
    // A tax kind chosen, the tax box left: the header tax rule on the subtotal.
    void applyHeaderTax();
    void taxLeft();
    void editTaxRate();
    void removeTaxFromPrices();
    // The bulk fill `pogoodadd` (adding and editing).
    void bulkFill();

    // --- the lines (prepolines.cpp) --------------------------------------------------------------------------
    bool acceptGoods(int row);
    bool searchGoods(int row);
    bool pickSupplierGoods(int row);
    // The quantity dialog `getpoqty`: in every state, its reply taken only while adding or editing.
    bool quantityCalculator(int row);
    // Entering the quantity fills units and contents; entering a price of 0 takes the cost in the currency.
    void cellEntered(int row, int column);
    void recomputeSubtotal();

protected:
    void load() override;
    bool Init(const QVariantList &args) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildHeader(QGridLayout *grid);
    void buildGrid();
    void buildToolbar(QVBoxLayout *layout);
    void showHeader();
    void writeBox(const QString &field, const QString &text);
    void writeBoxes();
    void previewNumber();
    bool goTo(const QString &prepono);
    void showLines();
    void lineCellEdited(int row, int column);
    void backToCell(int row, int column);

    runtime::StyleChoice m_numbering;
    int m_qtyDecimals = 0, m_priceDecimals = 0, m_amountDecimals = 0;

    framework::fgetkey *m_number = nullptr;
    framework::getkey *m_date = nullptr;
    framework::fgetkey *m_supplier = nullptr;
    QPushButton *m_supplierQuery = nullptr;
    QLineEdit *m_supname = nullptr;
    framework::getkey *m_payment = nullptr, *m_exrate = nullptr;
    framework::combo *m_curtype = nullptr;
    framework::opkey *m_taxmark = nullptr;
    framework::getkey *m_amount = nullptr, *m_tax = nullptr, *m_tamount = nullptr;
    framework::textget *m_rem = nullptr;
    framework::xbrowse *m_grid = nullptr;
    framework::cmdmenu *m_toolbar = nullptr;
    framework::fpointer *m_pointer = nullptr;
    bool m_showing = false;
};

void registerRequisitionWindow();

} // namespace purchasing
