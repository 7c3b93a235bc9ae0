#pragma once

#include "documents/printtable.h"
#include "framework/stdforms.h"

#include <QVariantMap>

#include <optional>

class QVBoxLayout;

namespace framework {
class chkbox;
class combo;
class getkey;
class opkey;
class pchoice_w;
class pchoice_x;
class prtseter;
class slabel;
} // namespace framework

namespace receivables {

// What the receivables analyses share: their own session, the customer range, and the print bar whose run builds
// the rows afresh, hands them with the layout's values to the report output once and erases them again.
class AnalysisWindow : public framework::stdforms
{
    Q_OBJECT
public:
    framework::pchoice_w *customers() const { return m_customers; }
    framework::prtseter *printBar() const { return m_bar; }

    // The print bar's run hook.
    void run(int mode, int first, int last, const QString &exportProgram);
    // What the last run handed to the output (no rows and no layout: nothing was handed over).
    const documents::PrintRows &lastTable() const { return m_lastTable; }
    QVariantMap lastValues() const { return m_lastValues; }
    QString lastLayout() const { return m_lastLayout; }

protected:
    AnalysisWindow(const QString &name, const QString &caption);
    void load() override;
    bool Init(const QVariantList &args) override;
    // The rows, the values and the layout of one run; nullopt when the run stops (its message shown).
    virtual std::optional<documents::PrintRows> select(QVariantMap &values, QString &layout) = 0;

    QVBoxLayout *box() const;
    void addCustomerRange();
    void addPrintBar(const QStringList &layouts);
    // A caption and a control side by side.
    void addRow(const QString &caption, QWidget *control, const QString &note = QString());
    // A billing-month box preset to the current month's code.
    framework::getkey *addMonthBox(const QString &name, const QString &caption);

private:
    framework::pchoice_w *m_customers = nullptr;
    framework::prtseter *m_bar = nullptr;
    QList<framework::getkey *> m_monthBoxes;
    documents::PrintRows m_lastTable;
    QVariantMap m_lastValues;
    QString m_lastLayout;
};

// `ptctmde1` "應收帳款統計表": the sales and returns of a range of billing months, document by document.
class ptctmde1 : public AnalysisWindow
{
    Q_OBJECT
public:
    ptctmde1();
    framework::getkey *monthFrom() const { return m_from; }
    framework::getkey *monthTo() const { return m_to; }

protected:
    std::optional<documents::PrintRows> select(QVariantMap &values, QString &layout) override;

private:
    framework::getkey *m_from;
    framework::getkey *m_to;
};

// `ptctmde2` "期間應收帳款明細表": the sales and returns of a range of dates by their settlement state, of one
// warehouse or all, in one of three orders, with or without subtotals per customer.
class ptctmde2 : public AnalysisWindow
{
    Q_OBJECT
public:
    ptctmde2();
    framework::pchoice_x *period() const { return m_period; }
    framework::combo *warehouse() const { return m_warehouse; }
    framework::opkey *stateChoice() const { return m_state; }
    framework::opkey *orderChoice() const { return m_order; }
    framework::chkbox *subtotalsBox() const { return m_subtotals; }

protected:
    void load() override;
    std::optional<documents::PrintRows> select(QVariantMap &values, QString &layout) override;

private:
    framework::pchoice_x *m_period;
    framework::combo *m_warehouse;
    framework::opkey *m_state;
    framework::opkey *m_order;
    framework::chkbox *m_subtotals;
};

// `ptctmde` "客戶應收對帳總表": one summary row per customer for a billing month, the customers without transactions
// added on request (but for those the exclusion text names by their user field 5).
class ptctmde : public AnalysisWindow
{
    Q_OBJECT
public:
    ptctmde();
    framework::getkey *monthBox() const { return m_month; }
    framework::chkbox *untradedBox() const { return m_untraded; }
    framework::getkey *exclusionBox() const { return m_exclusion; }
    framework::slabel *exclusionLabel() const { return m_exclusionLabel; }
    framework::opkey *orderChoice() const { return m_order; }

protected:
    std::optional<documents::PrintRows> select(QVariantMap &values, QString &layout) override;

private:
    // Ticking "含未交易客戶" shows the exclusion box when customer user field 5 is switched on.
    void showExclusion(bool ticked);

    framework::getkey *m_month;
    framework::chkbox *m_untraded;
    framework::slabel *m_exclusionLabel;
    framework::getkey *m_exclusion;
    framework::opkey *m_order;
};

// Registers `ptctmde1`, `ptctmde2` and `ptctmde`.
void registerAnalysisWindows();

} // namespace receivables
