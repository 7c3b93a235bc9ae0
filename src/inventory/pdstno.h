#pragma once

#include "documents/printtable.h"
#include "framework/stdforms.h"
#include "inventory/transferprint.h"

#include <QVariantMap>

namespace framework {
class opkey;
class pchoice_w;
class pchoice_x;
class prtseter;
class stextbox;
} // namespace framework

namespace inventory {

// The period transfer report `pdstno` ("期間調撥明細列印"): the stored transfer lines of a period, limited by ranges
// of from- and to-warehouses (prefilled with the lowest and the highest warehouse code) and the period (the
// earliest and the latest transfer date), all limits included, optionally by a description equal as a whole,
// ordered by goods ("依貨號") or by date ("依日期"), printed with the layout `rpdstno`. Its own data session.
class pdstno : public framework::stdforms
{
    Q_OBJECT
public:
    pdstno();

    framework::pchoice_w *fromRange() const { return m_from; }
    framework::pchoice_w *toRange() const { return m_to; }
    framework::pchoice_x *period() const { return m_period; }
    framework::stextbox *descriptionBox() const { return m_desc; }
    framework::opkey *orderChoice() const { return m_order; }
    framework::prtseter *printBar() const { return m_bar; }

    PeriodTransferQuery query() const;
    // The print bar's run hook.
    void run(int mode, int first, int last, const QString &exportProgram);
    // What the last run handed to the output (no rows: "W無此資料" was shown).
    const documents::PrintRows &lastTable() const { return m_lastTable; }
    QVariantMap lastValues() const { return m_lastValues; }

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    framework::pchoice_w *m_from;
    framework::pchoice_w *m_to;
    framework::pchoice_x *m_period;
    framework::stextbox *m_desc;
    framework::opkey *m_order;
    framework::prtseter *m_bar;
    documents::PrintRows m_lastTable;
    QVariantMap m_lastValues;
};

} // namespace inventory
