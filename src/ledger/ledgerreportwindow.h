#pragma once

#include "documents/printtable.h"
#include "framework/stdforms.h"
#include "ledger/ledgerreports.h"

#include <QDate>
#include <QVariantMap>

#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QLayout;
class QVBoxLayout;

namespace framework {
class ReportBatch;
class opkey;
class pchoice_x;
class prtseter;
class stextbox;
} // namespace framework

namespace ledger {

// What a ledger book or statement window is made of beside its run.
struct LedgerReportSpec
{
    QString caption = {};
    QString viewCaption = QStringLiteral("科目型態"); // the option group, "細科目" / "總科目" unless told
    QStringList viewButtons = {QStringLiteral("細科目"), QStringLiteral("總科目")}; // empty: no option group
    // The range: a period "從" … "至" (`rangeCaption` before its first date), or one day (`rangeCaption` before its
    // date box, the read-only "開帳日期" with the earliest date before it).
    enum Range { Period, Day, NoRange };
    Range range = Period;
    QString rangeCaption = {};
    // The dates the range takes on entry: the earliest and latest `dateField` of `linesTable`.
    QString linesTable = QStringLiteral("ACITEM");
    QString dateField = QStringLiteral("accdate");
    bool fillOnEntry = true;
    // The dates the period shows when the window opens: the earliest and latest `dateField` of this table (none
    // when empty), or the workstation's date.
    QString openTable = {};
    bool openOnToday = false;
    // Tables the window's session opens beside the chart, the lines, the stock values and the classes.
    std::vector<std::pair<QString, QString>> tables = {};
    // The stock look-up on leaving the range runs while this holds (the window's inventory switch); none without.
    std::function<bool()> stockSwitch = {};
    // With the switch on, the window refuses to open when TOTST has no row ("S檔內無存貨總值資料").
    bool needsStockValues = false;
    // "S" + date + this when the look-up finds no row of a day.
    QString stockMissing = {};
    QStringList layouts = {};
};

// The base of the ledger's book and statement windows: its own data session (the chart, the voucher lines, the
// stock values and the classes opened in their orders), the option group of the detail or general view, the range
// panel whose dates are set to the earliest and the latest voucher line whenever the focus enters it, the
// read-only stock boxes "期初存貨" and "期末存貨" hidden until a look-up on leaving the range finds their values,
// and the print bar whose buttons call the window's run hook. A run hands its rows and values to the report output
// (the work table made and erased again on every path) and keeps them as the last run's. The window rests in
// editing and changes no stored data.
class LedgerReportWindow : public framework::stdforms
{
    Q_OBJECT
public:
    framework::opkey *viewGroup() const { return m_view; }
    framework::pchoice_x *range() const { return m_range; } // a period window's
    framework::stextbox *dayBox() const { return m_day; }   // a day window's
    framework::stextbox *openedBox() const { return m_opened; }
    framework::stextbox *openingStockBox() const { return m_openingStock; }
    framework::stextbox *closingStockBox() const { return m_closingStock; }
    framework::prtseter *printBar() const { return m_bar; }

    // The run hook of the print bar.
    virtual void run(int mode, int first, int last, const QString &exportProgram) = 0;
    // What the last run handed to the output (empty when it refused).
    const documents::PrintRows &lastTable() const { return m_last.table; }
    const QVariantMap &lastValues() const { return m_last.values; }
    const QString &lastLayout() const { return m_lastLayout; }
    // Every output of the last run in order (a run over many accounts or vouchers has one per output).
    struct Output
    {
        ReportRun run;
        QString layout;
    };
    const std::vector<Output> &outputs() const { return m_outputs; }
    // The stock figures held from the last look-up.
    const StockFigures &stock() const { return m_stock; }

protected:
    LedgerReportWindow(const QString &name, LedgerReportSpec spec);
    void load() override;
    bool Init(const QVariantList &args) override;

    bool generalView() const;
    // The range's dates as typed (invalid when a box holds no date); a day window's `to` is its day.
    QDate from() const;
    QDate to() const;
    // Whether the day box holds no digit at all (an empty date).
    bool dayBlank() const;
    // Shows the message when there is one (the run refused), else hands the run to the output with the layout.
    // With a batch the output joins its printer job, and the run's earlier outputs are kept beside it.
    void output(std::optional<ReportRun> run, const QString &message, const QString &layout, int mode, int first,
                int last, const QString &exportProgram, framework::ReportBatch *batch = nullptr);
    // Before a run of many outputs: no output kept yet.
    void beginRun();
    // A row of the window's own controls, above the print bar.
    void addRow(QLayout *row);

private:
    void focusMoved(QWidget *old, QWidget *now);
    void fillRange();
    void lookUpStock();
    void showStock(framework::stextbox *box, QLabel *label, const std::optional<engine::Decimal> &value);
    // "S" + the date + the window's text, the focus back on "細科目".
    void tellStockMissing(const QDate &day);
    QWidget *rangeWidget() const;

    LedgerReportSpec m_spec;
    QVBoxLayout *m_box;
    framework::opkey *m_view = nullptr;
    framework::pchoice_x *m_range = nullptr;
    framework::stextbox *m_day = nullptr;
    framework::stextbox *m_opened = nullptr;
    framework::stextbox *m_openingStock;
    framework::stextbox *m_closingStock;
    QLabel *m_openingLabel;
    QLabel *m_closingLabel;
    framework::prtseter *m_bar;
    StockFigures m_stock;
    ReportRun m_last;
    QString m_lastLayout;
    std::vector<Output> m_outputs;
};

} // namespace ledger
