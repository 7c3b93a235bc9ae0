#pragma once

#include "framework/stdforms.h"
#include "payables/supplierstatements.h"

#include <vector>

namespace framework {
class getkey;
class pchoice_w;
class prtseter;
} // namespace framework

namespace payables {

// What the supplier report windows share: their own session with the supplier and purchase tables open, the
// supplier range "廠商代號 從 … 至" (seeksup, the smallest and the greatest code), the billing month "對帳月份"
// (today's billing month under a closing day of 31) and the print bar whose buttons run the window's output.
// The windows rest in state 3 and change no stored data.
class SupplierReportWindow : public framework::stdforms
{
    Q_OBJECT
public:
    framework::pchoice_w *suppliers() const { return m_suppliers; }
    framework::getkey *monthBox() const { return m_month; }
    framework::prtseter *printBar() const { return m_bar; }
    // The inputs as the boxes hold them.
    StatementInputs inputs() const;
    virtual void run(int mode, int first, int last, const QString &exportProgram) = 0;

protected:
    SupplierReportWindow(const QString &name, const QString &caption, const QString &layout, bool stopNotice);
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    framework::pchoice_w *m_suppliers;
    framework::getkey *m_month;
    framework::prtseter *m_bar;
};

// The supplier statements: one output per supplier, a partner run over one report batch (one printer job), F4
// stopping it between two suppliers or just before a statement is output; a statement handed to the output
// completes. `psupde` "廠商應付對帳明細單" lists the month's lines (every supplier of the range gets a statement,
// an empty one too); `psupde3` "廠商對帳單查詢列印" the month's documents with the month's totals (suppliers with a
// purchase, and only when the statement has rows).
class SupplierStatementWindow : public SupplierReportWindow
{
    Q_OBJECT
public:
    void run(int mode, int first, int last, const QString &exportProgram) override;
    // The statements the last run handed to the output, in order.
    const std::vector<SupplierStatement> &lastRun() const { return m_lastRun; }

protected:
    SupplierStatementWindow(const QString &name, const QString &caption, const QString &layout, StatementKind kind);

private:
    StatementKind m_kind;
    QString m_layout;
    std::vector<SupplierStatement> m_lastRun;
};

class psupde : public SupplierStatementWindow
{
    Q_OBJECT
public:
    psupde();
};

class psupde3 : public SupplierStatementWindow
{
    Q_OBJECT
public:
    psupde3();
};

// `ptsupde` "廠商應付對帳總表": one row per supplier of the range whose whole balance is not 0, in one output; no F4
// and no message when nothing qualifies.
class ptsupde : public SupplierReportWindow
{
    Q_OBJECT
public:
    ptsupde();
    void run(int mode, int first, int last, const QString &exportProgram) override;
    const documents::PrintRows &lastTable() const { return m_lastTable; }

private:
    documents::PrintRows m_lastTable;
};

// psupde, psupde3 and ptsupde under their names.
void registerSupplierReportWindows();

} // namespace payables
