#pragma once

#include "documents/documentwindow.h"

#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace framework {
class combo;
class fgetkey;
class opkey;
class xbrowse;
} // namespace framework

namespace sales {

struct RateResult;

// The quotation window `quot` ("客戶報價管理系統"): a customer quotation's header (`quot_v`) and its lines
// (`qitem_v`, table buffering) in a private session, on the kit's document window. A quotation moves no stock: its
// save writes QUOT and QITEM only, through the framework's document save; its delete is the toolbar's own.
class QuotWindow : public documents::DocumentWindow
{
    Q_OBJECT
public:
    QuotWindow();

    // Columns of the line grid.
    enum Column { ColLineNo, ColGoods, ColName, ColUnit, ColQty, ColPrice, ColTotal, ColCost, ColProfit };

    framework::xbrowse *browse() const { return lineGrid(); }
    framework::fgetkey *customerBox() const { return m_customer; }
    QLineEdit *box(const QString &field) const;
    QPushButton *ownButton(const QString &objectName) const;
    // Whether the cost subtotal, gross profit and margin (and the grid's cost columns) are shown.
    bool costsShown() const;
    // Whether quotation numbers are continuous (getmark(247,1) "0").
    static bool continuousNumbers();

    // --- the toolbar's actions beside the base's verbs --------------------------------------------------------
    // The blank-number refusal, the continuous number taken, the lines readied, QUOT and QITEM written.
    bool saveDocument() override;
    void searchDocument() override;
    void browseDocumentList() override;
    void printDocument() override;

    // The window's own work, as its buttons and cells run it (also for the tests).
    void copyOlder();
    void customerQuery();
    void addressPad();
    void taxRateButton();
    void priceConversion();
    void bulkFill();
    bool leaveCustomer();
    void leaveAddress();
    void leaveDiscount();
    void leaveCurrency();
    void leaveTax();
    // Grid cells: entering (price proposal, unit fill), a typed value taken, right click and double click.
    void enterCell(int row, int column);
    void cellEdited(int row, int column);
    void cellRightClick(int row, int column);
    void cellDoubleClick(int row, int column);
    // The header totals, tax and margin after a change of the lines.
    void recompute();

protected:
    void load() override;
    bool Init(const QVariantList &args) override;
    void startDocument(engine::ViewCursor &header) override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    void afterUndo() override { showQuotation(); }
    void taxKindChosen() override { recompute(); }
    // The number a new quotation's save will likely take, shown over the blank number box.
    void previewNumber() override;

private:
    void build();
    void buildGrid();
    // A labelled box bound to `field` ("get" + field), placed in `grid` at (row, col) over `span` columns; a number
    // shown at `decimals` (-1: the field's own).
    framework::getkey *line(QGridLayout *grid, int row, const QString &caption, const QString &field, int col,
                            int span = 1, int decimals = -1);
    // A field of the current quotation written and shown again.
    void setField(const QString &field, const QVariant &value);
    // Leaving the number box: a new quotation's number must not be on file.
    bool leaveNumber();
    void showQuotation();
    void showPreview();
    void moveToQuotation(const QString &variable);
    void quantityCalculator();
    void discountDialog();
    void costDialog();
    void takeRate(int row, const QString &field, const RateResult &r, int column);
    void recentPrices();

    framework::fgetkey *m_customer = nullptr;
    framework::combo *m_sales = nullptr;
    framework::combo *m_currency = nullptr;
    QLineEdit *m_salesName = nullptr;
    QList<QPushButton *> m_actionButtons;
    // The number boxes shown at the field's own decimals (the others at the settings' decimals).
    QStringList m_fieldDecimals;
    QString m_preview; // the number a new quotation's save will likely take, shown while adding
};

} // namespace sales
