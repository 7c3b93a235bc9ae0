/*
 * Builds a report window from a list member and a window spec, runs the list when the print bar
 * calls back, and registers such windows with their adjustment windows. The constructor creates
 * one panel for each range of the spec, and inputs() later pairs panels and ranges by index, so
 * the two lists must stay parallel. A run goes from inputs() through runList to a work table,
 * which is copied for the window's readers and then handed to the output by alias. Rows a window
 * has built itself take the shorter way through output().
 */
#include "documents/periodlistwindow.h"

#include "documents/adjustwindows.h"
#include "documents/printoutput.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "runtime/dates.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace documents {

// The values follow the field order of ListRange, so a field added or moved there shifts them. A
// condition picks up this range by naming the input "goods".
ListRange goodsRange(int width)
{
    return {ListRange::Codes, u"goods"_s, u"貨品代號 從"_s, u"goods"_s, u"goodno"_s, u"goodn"_s, u"seekgood"_s, width};
}

// The input name is fixed to "date", so two such ranges in one window would share one entry in
// inputs(), and the later would replace the earlier.
ListRange dateRange(const QString &caption, const QString &table, const QString &column)
{
    return {ListRange::Dates, u"date"_s, caption, table, column, {}, {}, 10};
}

// The base class is initialised before m_member, so member.name is read before the member is moved
// from.
PeriodListWindow::PeriodListWindow(ListMember member, ListWindowSpec spec)
    : stdforms(member.name), m_member(std::move(member)), m_spec(std::move(spec))
{
    setCaption(m_spec.caption);
    if (m_spec.modal)
        setWindowModality(Qt::ApplicationModal);
    auto *box = new QVBoxLayout(this);
    // Codes and dates are numbered separately: the ranges code, date, code become pchoice_w1,
    // pchoice_x1 and pchoice_w2.
    int codes = 0, dates = 0;
    for (const ListRange &r : m_spec.ranges) {
        if (r.kind == ListRange::Codes) {
            auto *panel = new framework::pchoice_w(this);
            panel->setObjectName(u"pchoice_w%1"_s.arg(++codes));
            panel->setCodeRange(r.caption, r.table, r.tag, r.key, r.search);
            for (framework::bgetkey *b : {panel->xbeginno(), panel->xendno()})
                b->setMaxLength(r.width);
            m_ranges.push_back(panel);
        } else {
            auto *panel = new framework::pchoice_x(this);
            panel->setObjectName(u"pchoice_x%1"_s.arg(++dates));
            panel->slabel1()->setText(r.caption);
            for (framework::stextbox *b : {panel->xbeginno(), panel->xendno()}) {
                b->pdispselect = r.table;
                b->pdispkey = r.key;
            }
            panel->xbeginno()->pdispvalue = 1;
            panel->xendno()->pdispvalue = 2;
            m_ranges.push_back(panel);
        }
        box->addWidget(m_ranges.back());
    }
    // Without option names m_options stays null, which inputs() reads as option 1.
    if (!m_member.optionNames.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->addWidget(new framework::slabel(m_spec.optionCaption, this));
        m_options = new framework::opkey(this);
        m_options->setObjectName(u"Opkey1"_s);
        m_options->setButtons(m_member.optionNames);
        m_options->setValue(1);
        row->addWidget(m_options);
        row->addStretch(1);
        box->addLayout(row);
    }
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts(m_member.layouts);
    // run is virtual, so the hook reaches a derived window's own version. The bar is a child of
    // this window, which the captured pointer relies on.
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    box->addWidget(m_bar);
}

void PeriodListWindow::load()
{
    // The private session must come first, because the tables below are opened in whatever
    // session() returns.
    usePrivateSession();
    for (const auto &[table, tag] : m_spec.tables)
        if (engine::TableCursor *c = session()->useTable(table, table.toLower()); c && !tag.isEmpty())
            c->setOrder(tag);
    runtime::refreshPublicDecimals();
    setPcondflag(framework::CondEditing);
}

// Only the first two arguments are used, for the rights; mid() also accepts a shorter list.
bool PeriodListWindow::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    return true;
}

ListInputs PeriodListWindow::inputs() const
{
    ListInputs in;
    for (size_t i = 0; i < m_ranges.size(); ++i) {
        const ListRange &r = m_spec.ranges[i];
        // Codes are padded to the range's width so that they compare like stored ones: "A1" with
        // width 10 gets eight blanks. Dates are converted to date values rather than compared as
        // typed.
        if (auto *codes = qobject_cast<framework::pchoice_w *>(m_ranges[i]))
            in.values[r.input] = {engine::big5::pad(codes->xbeginno()->text(), r.width),
                                  engine::big5::pad(codes->xendno()->text(), r.width)};
        else if (auto *dates = qobject_cast<framework::pchoice_x *>(m_ranges[i]))
            in.values[r.input] = {runtime::ctod(dates->xbeginno()->text()), runtime::ctod(dates->xendno()->text())};
    }
    in.option = m_options ? m_options->value() : 1;
    return in;
}

void PeriodListWindow::run(int mode, int first, int last, const QString &exportProgram)
{
    // Cleared before anything can fail, so that a run which ends early does not leave the previous
    // run's rows to the readers.
    m_lastTable = {};
    m_lastLayout.clear();
    m_lastValues.clear();
    engine::DataSession *s = session();
    if (!s)
        return;
    QString error;
    // `table` has to live until outputPrintTable returns, since the output finds the work table by
    // its alias.
    std::unique_ptr<ListTable> table = runList(*s, m_member, inputs(), &error);
    if (!table) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    if (table->rows() == 0 && !m_member.emptyMessage.isEmpty()) {
        runtime::msgbox(m_member.emptyMessage);
        return;
    }
    // What the run hands over, kept for the window's readers.
    if (std::optional<PrintRows> rows = listRows(*s, m_member, *table, &error))
        m_lastTable = std::move(*rows);
    m_lastLayout = table->layout();
    // The member's totals are worked out from m_lastTable, so the rows must have been copied
    // before this.
    if (m_member.values)
        m_lastValues = m_member.values(m_lastTable);
    QVariantMap values = runtime::decimalsVariables();
    // On equal names the run's own value replaces the one from the decimals.
    values.insert(m_lastValues);
    outputPrintTable(this, table->alias(), values, table->layout(), mode, first, last, exportProgram);
}

// Each input goes directly above the print bar, so several stand in the order they were added. The
// cast relies on the constructor having set a QVBoxLayout.
void PeriodListWindow::addInput(QWidget *input)
{
    auto *box = static_cast<QVBoxLayout *>(layout());
    auto *row = new QHBoxLayout;
    row->addWidget(input);
    row->addStretch(1);
    box->insertLayout(box->indexOf(m_bar), row);
}

// `layout` and `values` are references and the last run's members are cleared first, so a caller
// must not pass lastLayout() or lastValues() straight back in.
void PeriodListWindow::output(PrintRows rows, const QString &layout, int mode, int first, int last,
                              const QString &exportProgram, const QVariantMap &values)
{
    m_lastTable = {};
    m_lastLayout.clear();
    m_lastValues.clear();
    if (rows.rows.empty() && !m_member.emptyMessage.isEmpty()) {
        runtime::msgbox(m_member.emptyMessage);
        return;
    }
    // After this move `rows` is spent; the output below reads m_lastTable instead.
    m_lastTable = std::move(rows);
    m_lastLayout = layout;
    m_lastValues = values;
    QVariantMap all = runtime::decimalsVariables();
    all.insert(values);
    outputPrintTable(this, m_lastTable, all, layout, mode, first, last, exportProgram);
}

AdjustMember reportAdjustMember(const QString &window, const QStringList &layouts, const QStringList &options)
{
    AdjustMember a = printAdjustMember(window, layouts.value(0));
    // With one layout the member keeps the fixed one. With several, option 1 gives the first, and
    // an option beyond the list gives an empty name.
    if (layouts.size() > 1) {
        a.layoutOptions = options;
        a.layout = [layouts](int option) { return layouts.value(option - 1); };
    }
    return a;
}

AdjustMember listAdjustMember(const ListMember &member)
{
    return reportAdjustMember(member.name, member.layouts, member.optionNames);
}

void registerPeriodListWindows(const std::vector<std::pair<ListMember, ListWindowSpec>> &windows)
{
    for (const auto &[member, spec] : windows) {
        // The factories capture copies of member and spec, so `windows` need not outlive this
        // call, and each call of a factory builds a new window.
        framework::registerWindow(member.name, [member, spec] { return new PeriodListWindow(member, spec); });
        const AdjustMember adjust = listAdjustMember(member);
        framework::registerWindow(adjust.name, [adjust] { return new AdjustWindow(adjust); });
    }
}

} // namespace documents
