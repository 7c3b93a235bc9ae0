#pragma once

#include "masters/partner.h"

#include <QString>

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
// (`qitem_v`, table buffering) in a private session. Its save writes QUOT and QITEM only, through the
// framework's document save; nothing else moves.
class QuotWindow : public masters::MasterForm
{
    Q_OBJECT
public:
    QuotWindow();

    // Columns of the line grid.
    enum Column { ColLineNo, ColGoods, ColName, ColUnit, ColQty, ColPrice, ColTotal, ColCost, ColProfit };

    engine::ViewCursor *header() const { return row(); }
    engine::ViewCursor *lines() const;
    framework::xbrowse *browse() const { return m_browse; }
    framework::fgetkey *customerBox() const { return m_customer; }
    QLineEdit *box(const QString &field) const;
    QPushButton *ownButton(const QString &objectName) const;
    // Whether the cost subtotal, gross profit and margin (and the grid's cost columns) are shown.
    bool costsShown() const;
    // Whether quotation numbers are continuous (getmark(247,1) "0").
    static bool continuousNumbers();

    // The window's own work, as its buttons and cells run it (also for the tests).
    void newQuotation();
    void save();
    void search();
    void browseList();
    void print();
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
    void taxKindChanged();
    // Grid cells: entering (price proposal, unit fill), a typed value taken, right click and double click.
    void enterCell(int row, int column);
    void cellEdited(int row, int column);
    void cellRightClick(int row, int column);
    void cellDoubleClick(int row, int column);
    // The header totals, tax and margin after a change of the lines.
    void recompute();

protected:
    void load() override;
    void openTables() override {}
    void afterShow() override;
    void stateChanged(int state) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildGrid();
    void showLines();
    void showPreview();
    void moveToQuotation(const QString &variable);
    void quantityCalculator();
    void discountDialog();
    void costDialog();
    void takeRate(int row, const QString &field, const RateResult &r, int column);
    void recentPrices();

    framework::fgetkey *m_customer = nullptr;
    framework::xbrowse *m_browse = nullptr;
    framework::combo *m_sales = nullptr;
    framework::combo *m_currency = nullptr;
    framework::opkey *m_taxmark = nullptr;
    QLineEdit *m_salesName = nullptr;
    QList<QPushButton *> m_actionButtons;
    QString m_preview; // the number a new quotation's save will likely take, shown while adding
};

} // namespace sales
