#pragma once

#include "framework/stdforms.h"

#include <QVariantMap>

namespace framework {
class opkey;
class pchoice_w;
class prtseter;
struct ReportCall;
} // namespace framework

namespace ledger {

// The print of the chart `pitems` "會計科目資料列印", opened by the chart window's Print in its session: a range of
// account codes ("科目代號 從" … "至", the picker seekitem, preset with the lowest and highest code) and "資料型態"
// ("有餘額": accounts whose opening debit less opening credit is not 0; "全 部"). The run selects those accounts in
// code order, each related to its class in KIND, and outputs them through the layout `rpitems` with the ledger's
// amount decimals (`cPridec`) and the type chosen (`cPtype`).
class pitems : public framework::stdforms
{
    Q_OBJECT
public:
    pitems();
    framework::pchoice_w *range() const { return m_range; }
    framework::opkey *typeGroup() const { return m_type; }
    framework::prtseter *printBar() const { return m_bar; }
    // The run hook of the print bar.
    void run(int mode, int first, int last, const QString &exportProgram);
    // What the last run handed to the output and how many accounts it selected.
    QVariantMap lastValues() const { return m_lastValues; }
    qint64 lastRows() const { return m_lastRows; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::pchoice_w *m_range;
    framework::opkey *m_type;
    framework::prtseter *m_bar;
    QVariantMap m_lastValues;
    qint64 m_lastRows = 0;
};

} // namespace ledger
