#pragma once

#include "consignment/pctmqty.h"

#include <QDate>

namespace engine {
class Database;
}

namespace consignment {

struct SalesTotalBounds
{
    QDate dateFrom, dateTo;
    QString ctmFrom, ctmTo;
    QString salesFrom, salesTo;
};
// One row per salesperson (none for sales without one) in code order: every UPOI field with `salesname` and
// `ctmname`, `tamount` summed over the salesperson's sales in the bounds, every other field from the largest.
documents::PrintRows salesTotalRows(engine::Database &db, const SalesTotalBounds &bounds);

// `psalesupoi` "業務寄售銷貨統計表": the consignment sales totalled per salesperson (`rpsaltot`).
class psalesupoi : public ConsignmentReport
{
    Q_OBJECT
public:
    psalesupoi();
    framework::pchoice_x *period() const { return m_period; }
    framework::pchoice_w *salespeople() const { return m_sales; }
    framework::opkey *titleBox() const { return m_title; }

protected:
    void load() override;
    documents::PrintRows select(QVariantMap &values, QString &layout) override;
    QString emptyMessage() const override;

private:
    framework::pchoice_x *m_period;
    framework::pchoice_w *m_sales;
    framework::opkey *m_title;
};

} // namespace consignment
