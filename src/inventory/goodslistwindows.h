#pragma once

#include "inventory/stockreportwindow.h"

namespace inventory {

// `pgqty` "貨品庫存報表列印": the goods master's stock in the chosen unit, by kind, zero stock and discontinued
// goods printed or not.
class pgqty : public StockReportWindow
{
    Q_OBJECT
public:
    pgqty();
    framework::combo *kindBox() const { return m_kind; }
    framework::opkey *unitChoice() const { return m_unit; }
    framework::opkey *zeroChoice() const { return m_zero; }
    framework::opkey *discontinuedChoice() const { return m_stop; }

protected:
    void load() override;
    std::optional<documents::PrintRows> select(QVariantMap &values, QString &layout) override;
    QString emptyMessage() const override;

private:
    framework::combo *m_kind;
    framework::opkey *m_unit;
    framework::opkey *m_zero;
    framework::opkey *m_stop;
};

// `pdgtot` "庫存總值明細表": the stock with its unit cost, by name or by name and specification.
class pdgtot : public StockReportWindow
{
    Q_OBJECT
public:
    pdgtot();
    framework::opkey *zeroChoice() const { return m_zero; }
    framework::opkey *layoutChoice() const { return m_format; }

protected:
    std::optional<documents::PrintRows> select(QVariantMap &values, QString &layout) override;
    QString emptyMessage() const override;

private:
    framework::opkey *m_zero;
    framework::opkey *m_format;
};

// `pgsaftqty` "貨品安全庫存明細表列印": the goods short of their safety stock by at least the threshold.
class pgsaftqty : public StockReportWindow
{
    Q_OBJECT
public:
    pgsaftqty();
    framework::stextbox *thresholdBox() const { return m_threshold; }

protected:
    void load() override;
    std::optional<documents::PrintRows> select(QVariantMap &values, QString &layout) override;

private:
    framework::stextbox *m_threshold;
};

void registerGoodsListWindows();

} // namespace inventory
