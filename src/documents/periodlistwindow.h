#pragma once

#include "documents/periodlist.h"
#include "documents/printtable.h"
#include "framework/stdforms.h"

#include <vector>

namespace framework {
class opkey;
class prtseter;
class RangePair;
} // namespace framework

namespace documents {

// One range panel of a period list window, "從" … "至", both ends included: a code range (pchoice_w over a
// master's codes, its search window, the smallest and the greatest code) or a date range (pchoice_x, the earliest
// and the latest date of a column of a document table).
struct ListRange
{
    enum Kind { Codes, Dates };
    Kind kind = Codes;
    QString input;   // the condition's input (ListCondition::input)
    QString caption; // e.g. "廠商代號 從"
    QString table;   // codes: the master's alias (sup); dates: the document table's alias (inp)
    QString key;     // codes: the key field; dates: the date column
    QString tag;     // codes: the master's tag
    QString search;  // codes: the search window
    int width = 10;  // codes: the boxes' width
};

// The goods range "貨品代號 從" (seekgood, boxes of `width`) and a date range over a document table's column, as both
// sides' lists use them.
ListRange goodsRange(int width = 20);
ListRange dateRange(const QString &caption, const QString &table, const QString &column);

// What a period list window shows beside its member: its caption, the tables it opens with their orders, its
// ranges in screen order and the caption of the layout option group (its items are the member's option names).
struct ListWindowSpec
{
    QString caption;
    std::vector<std::pair<QString, QString>> tables; // table, tag
    std::vector<ListRange> ranges;
    QString optionCaption = QStringLiteral("查詢方式");
    bool modal = false;
};

// A period list report window: its own session with the member's tables open, the range panels, the layout
// option group when the member has options, and the print bar whose buttons run the member's list; it rests in
// state 3 and changes no stored data.
class PeriodListWindow : public framework::stdforms
{
    Q_OBJECT
public:
    PeriodListWindow(ListMember member, ListWindowSpec spec);
    const ListMember &member() const { return m_member; }
    framework::RangePair *range(int index) const { return m_ranges.at(size_t(index)); }
    framework::opkey *options() const { return m_options; }
    framework::prtseter *printBar() const { return m_bar; }
    // The inputs as the boxes hold them; a window with further inputs adds theirs.
    virtual ListInputs inputs() const;
    // One run of the member's list; a window whose run builds its rows otherwise replaces it.
    virtual void run(int mode, int first, int last, const QString &exportProgram);
    // The work table of the last run that reached the output (its rows in order) and its layout.
    const PrintRows &lastTable() const { return m_lastTable; }
    const QString &lastLayout() const { return m_lastLayout; }
    // The values beside the decimals that the last run's output read (the run's totals).
    const QVariantMap &lastValues() const { return m_lastValues; }

protected:
    void load() override;
    bool Init(const QVariantList &args) override;
    // A further input of the window, placed after the ranges and the option group, above the print bar.
    void addInput(QWidget *input);
    // Hands rows the window built to the output with the decimals and `values`, keeping them as the last run's;
    // nothing is output and nothing kept when there are no rows and the member has its message (which is shown).
    void output(PrintRows rows, const QString &layout, int mode, int first, int last, const QString &exportProgram,
                const QVariantMap &values = {});

private:
    ListMember m_member;
    ListWindowSpec m_spec;
    std::vector<framework::RangePair *> m_ranges;
    framework::opkey *m_options = nullptr;
    framework::prtseter *m_bar;
    PrintRows m_lastTable;
    QString m_lastLayout;
    QVariantMap m_lastValues;
};

struct AdjustMember;
// The adjustment window of a report window, `scr_` + its name "調整處理視窗": the report layout (with several, the
// layout of the item chosen in an option group of `options`, one caption per layout), the caption program and the
// export program.
AdjustMember reportAdjustMember(const QString &window, const QStringList &layouts, const QStringList &options = {});
// The same for a member's window: its layouts and option names.
AdjustMember listAdjustMember(const ListMember &member);

// Registers a window of each member under the member's name, and its adjustment window.
void registerPeriodListWindows(const std::vector<std::pair<ListMember, ListWindowSpec>> &windows);

} // namespace documents
