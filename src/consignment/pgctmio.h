#pragma once

#include "consignment/pctmqty.h"

namespace consignment {

// `pgctmio` "寄售貨品進出狀況列印": the movements of the counters' stock per goods and customer over a period,
// as a line listing (`rpgctmio`, "連續" `rpgctmio2`) or, with "橫式", as a column listing (`rpgctmio3`).
class pgctmio : public ConsignmentReport
{
    Q_OBJECT
public:
    pgctmio();
    framework::pchoice_x *period() const { return m_period; }
    framework::chkbox *continuousBox() const { return m_continuous; }
    framework::chkbox *landscapeBox() const { return m_landscape; }

protected:
    void load() override;
    documents::PrintRows select(QVariantMap &values, QString &layout) override;
    QString emptyMessage() const override;
    QString refusal() const override;
    QString customerQuery() const override { return QStringLiteral("outpcsfmt"); }

private:
    framework::pchoice_x *m_period;
    framework::chkbox *m_continuous;
    framework::chkbox *m_landscape;
};

} // namespace consignment
