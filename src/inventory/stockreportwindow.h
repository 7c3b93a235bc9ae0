#pragma once

#include "documents/printtable.h"
#include "framework/stdforms.h"

#include <QVariantMap>

#include <optional>

class QVBoxLayout;

namespace framework {
class chkbox;
class combo;
class fgetkey;
class getkey;
class opkey;
class pchoice_w;
class pchoice_x;
class prtseter;
class stextbox;
} // namespace framework

namespace inventory {

// What the stock report windows share: their own data session (the goods, warehouses and kinds opened for the
// key boxes and lists), the goods and warehouse range panels, and the print bar whose run selects the report
// table afresh, hands it with the decimals variables to the report output and erases it again (also when the
// output fails); a message instead of a report when nothing is selected, for the reports that have one.
class StockReportWindow : public framework::stdforms
{
    Q_OBJECT
public:
    framework::prtseter *printBar() const { return m_bar; }
    framework::pchoice_w *goodsRange() const { return m_goods; }
    framework::pchoice_w *warehouseRange() const { return m_warehouses; }

    void run(int mode, int first, int last, const QString &exportProgram);
    // What the last run selected (no rows and a message: nothing was handed to the output).
    const documents::PrintRows &lastTable() const { return m_lastTable; }
    QVariantMap lastValues() const { return m_lastValues; }
    QString lastLayout() const { return m_lastLayout; }

protected:
    StockReportWindow(const QString &name, const QString &caption);
    bool Init(const QVariantList &args) override;
    void load() override;
    // The rows, the variables (the decimals already in) and the layout of one run; nullopt when the run stops
    // (the message already shown).
    virtual std::optional<documents::PrintRows> select(QVariantMap &values, QString &layout) = 0;
    // Shown instead of a report without rows; empty: the layout runs on the empty table.
    virtual QString emptyMessage() const;
    // A read failure of the builders, shown.
    void showError(const QString &error) const;

    QVBoxLayout *box() const;
    void addGoodsRange(const QString &caption = QStringLiteral("貨品代號 從"));
    void addWarehouseRange();
    void addPrintBar(const QStringList &layouts);
    // A caption and a control side by side.
    void addRow(const QString &caption, QWidget *control);
    // The kinds of GKIND behind a blank entry.
    void fillKinds(framework::combo *box);

    framework::pchoice_w *m_goods = nullptr;
    framework::pchoice_w *m_warehouses = nullptr;
    framework::prtseter *m_bar = nullptr;

private:
    documents::PrintRows m_lastTable;
    QVariantMap m_lastValues;
    QString m_lastLayout;
};

// `pdgqty` "貨品分倉庫存列印": the stock per goods and warehouse, stored or recomputed up to "計算止日".
class pdgqty : public StockReportWindow
{
    Q_OBJECT
public:
    pdgqty();
    framework::combo *kindBox() const { return m_kind; }
    framework::opkey *unitChoice() const { return m_unit; }
    framework::opkey *modeChoice() const { return m_mode; }
    framework::chkbox *weightBox() const { return m_weight; }
    framework::chkbox *noSubtotalsBox() const { return m_noSubtotals; }
    framework::chkbox *recomputeBox() const { return m_recompute; }
    framework::getkey *endDateBox() const { return m_endDate; }

protected:
    void load() override;
    std::optional<documents::PrintRows> select(QVariantMap &values, QString &layout) override;

private:
    framework::combo *m_kind;
    framework::opkey *m_unit;
    framework::opkey *m_mode;
    framework::chkbox *m_weight;
    framework::chkbox *m_noSubtotals;
    framework::chkbox *m_recompute;
    framework::getkey *m_endDate;
};

// `pgio` "貨品進出狀況列印": one goods' movements over a period, optionally of one warehouse.
class pgio : public StockReportWindow
{
    Q_OBJECT
public:
    pgio();
    framework::fgetkey *goodsBox() const { return m_goodno; }
    framework::pchoice_x *period() const { return m_period; }
    framework::stextbox *goodsNameBox() const { return m_goodname; }
    framework::combo *warehouseBox() const { return m_stno; }

protected:
    void load() override;
    std::optional<documents::PrintRows> select(QVariantMap &values, QString &layout) override;

private:
    void showName();

    framework::fgetkey *m_goodno;
    framework::pchoice_x *m_period;
    framework::stextbox *m_goodname;
    framework::combo *m_stno;
};

// `pmonthg` "貨品存貨進銷存明細表": per goods, the stock brought forward, the period's figures and the closing stock.
class pmonthg : public StockReportWindow
{
    Q_OBJECT
public:
    pmonthg();
    framework::pchoice_x *period() const { return m_period; }
    framework::opkey *zeroChoice() const { return m_zeros; }

protected:
    void load() override;
    std::optional<documents::PrintRows> select(QVariantMap &values, QString &layout) override;
    QString emptyMessage() const override;

private:
    framework::pchoice_x *m_period;
    framework::opkey *m_zeros;
};

void registerStockReportWindows();

} // namespace inventory
