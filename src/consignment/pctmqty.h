#pragma once

#include "consignment/consignmentreports.h"
#include "documents/printtable.h"
#include "framework/stdforms.h"

#include <QVariantMap>

namespace framework {
class chkbox;
class combo;
class opkey;
class pchoice_w;
class pchoice_x;
class prtseter;
} // namespace framework

namespace consignment {

// What the consignment report windows share: their own session, the range panels of customers and goods, the
// hidden "顯示貨組", the print bar whose run selects the rows afresh, hands them to the report output and erases
// them again, and a message instead of a report when nothing is selected.
class ConsignmentReport : public framework::stdforms
{
    Q_OBJECT
public:
    framework::pchoice_w *customers() const { return m_customers; }
    framework::pchoice_w *goods() const { return m_goods; }
    framework::chkbox *groupsBox() const { return m_groups; }
    framework::prtseter *printBar() const { return m_bar; }

    void run(int mode, int first, int last, const QString &exportProgram);
    const documents::PrintRows &lastTable() const { return m_lastTable; }
    QString lastLayout() const { return m_lastLayout; }

protected:
    ConsignmentReport(const QString &name, const QString &caption);
    bool Init(const QVariantList &args) override;
    void load() override;
    // The rows, the variables and the layout of one run.
    virtual documents::PrintRows select(QVariantMap &values, QString &layout) = 0;
    virtual QString emptyMessage() const = 0;
    // A refusal before anything is selected (shown, and the run stops); empty: none.
    virtual QString refusal() const { return {}; }
    // The customer query window a right click on a customer box opens.
    virtual QString customerQuery() const { return QStringLiteral("ctmsfmt"); }
    // Adds the customer and goods panels (the goods codes checked against GOODS when `goodsChecked`).
    void addMasterRanges(bool goodsChecked);
    // The print bar, after the hidden "顯示貨組" when the report has a goods-group layout.
    void addPrintBar(const QStringList &layouts, bool groupsChoice = true);

    framework::pchoice_w *m_customers = nullptr;
    framework::pchoice_w *m_goods = nullptr;
    framework::chkbox *m_groups = nullptr;
    framework::prtseter *m_bar = nullptr;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void pickMaster(QWidget *box, bool customer);

    documents::PrintRows m_lastTable;
    QString m_lastLayout;
};

// `pdaycb`, `pdayub` and `pdayupoi`: the lines of placements, returns or consignment sales within a period and the
// ranges of customers, goods and salespeople; the sales with the settlement option "沖帳狀況".
class LineReportWindow : public ConsignmentReport
{
    Q_OBJECT
public:
    explicit LineReportWindow(LineReport kind);
    framework::pchoice_x *period() const { return m_period; }
    framework::pchoice_w *salespeople() const { return m_sales; }
    framework::opkey *settlement() const { return m_settlement; } // null but for the sales

protected:
    void load() override;
    documents::PrintRows select(QVariantMap &values, QString &layout) override;
    QString emptyMessage() const override;

private:
    LineReport m_kind;
    framework::pchoice_x *m_period;
    framework::pchoice_w *m_sales;
    framework::opkey *m_settlement = nullptr;
};

// `pctmqty` "貨品寄售庫存明細表": the counter stock per customer and goods.
class pctmqty : public ConsignmentReport
{
    Q_OBJECT
public:
    pctmqty();
    framework::combo *kindBox() const { return m_kind; }
    framework::opkey *orderBox() const { return m_order; }
    framework::chkbox *dropZeroBox() const { return m_dropZero; }

protected:
    void load() override;
    documents::PrintRows select(QVariantMap &values, QString &layout) override;
    QString emptyMessage() const override;

private:
    framework::combo *m_kind;
    framework::opkey *m_order;
    framework::chkbox *m_dropZero;
};

void registerReportWindows();

} // namespace consignment
