/*
 * Gives the sales-side period lists that need more than date and code ranges their extra inputs
 * and, for two of them, their own way of printing. A window takes its query and layout of ranges
 * from the shared list table, adds its boxes in the constructor and puts their texts into inputs()
 * under the keys the query's conditions use. The picking list replaces the run to print a matrix,
 * the deliveries to print one report per person in a single batch. Registration walks the same
 * table and gives each list with a window a factory for it and one for its adjustment window.
 */
#include "receivables/salesperiodwindows.h"

#include "documents/adjustwindows.h"
#include "documents/printoutput.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/partnerrun.h"
#include "framework/pchoice.h"
#include "framework/reportprinter.h"
#include "receivables/salesperiodlists.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace receivables {

namespace {

// A row of a caption, an input made in the row by `make` and a note such as "(空白表示全部)".
template <typename Make> QWidget *labelled(QWidget *parent, const QString &caption, const QString &note, Make make)
{
    auto *row = new QWidget(parent);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    if (!caption.isEmpty())
        box->addWidget(new framework::slabel(caption, row));
    // The control is created by `make` with the row as parent, so it belongs to the row. The
    // callers' lambdas also store it in a member, and as they run at once, that member is set when
    // this function returns.
    box->addWidget(make(row));
    if (!note.isEmpty())
        box->addWidget(new framework::slabel(note, row));
    box->addStretch(1);
    return row;
}

// The box brings its own caption, so pdayoc2 and pdsender both pass `labelled` an empty one.
framework::getkey *senderBox(QWidget *parent)
{
    auto *box = new framework::getkey(u"送貨人員"_s, parent);
    box->setObjectName(u"getkey1"_s);
    box->text1()->setMaxLength(10);
    return box;
}

// Works on a copy: the shared member keeps its captions, which the adjustment window built from it
// still needs.
documents::ListMember withoutOptions(documents::ListMember m)
{
    m.optionNames.clear();
    return m;
}

} // namespace

// --- pdayog ------------------------------------------------------------------------------------------------

pdayog::pdayog() : PeriodListWindow(salesPeriodList(u"pdayog"_s), salesPeriodWindow(u"pdayog"_s))
{
    addInput(labelled(this, u"貨品備註"_s, QString(), [this](QWidget *row) {
        m_remark = new framework::stextbox(row);
        m_remark->setObjectName(u"stextbox1"_s);
        m_remark->setMaxLength(100);
        return m_remark;
    }));
    auto *frame = new QFrame(this);
    frame->setObjectName(u"shape1"_s);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(frame);
    // Position 100 of the mark switches all user fields on or off; each field follows in nine
    // positions, one for its own switch and eight for its caption. The first has its switch at 101
    // and caption at 102 to 109, the fifth its switch at 137 and caption at 138 to 145.
    const bool fieldsOn = runtime::getNmark(u'5', 100, 1) == u"1"_s;
    bool any = false;
    for (int i = 0; i < 5; ++i) {
        const int at = 101 + 9 * i;
        // All five boxes are made even when switched off, because inputs() addresses them by
        // number.
        auto *box = new framework::getkey(engine::big5::rtrim(runtime::getNmark(u'5', at + 1, 8)), frame);
        box->setObjectName(u"getkey%1"_s.arg(i + 1));
        box->penablephrase = true;
        box->text1()->setMaxLength(40);
        const bool shown = fieldsOn && runtime::getNmark(u'5', at, 1) == u"1"_s;
        box->setVisible(shown);
        any = any || shown;
        // Two boxes to a row: the second goes to row 0, column 1, the fifth to row 2, column 0. A
        // hidden one leaves its place unused.
        grid->addWidget(box, i / 2, i % 2);
        m_userFields << box;
    }
    // Without a visible box the frame would remain as an empty border.
    frame->setVisible(any);
    addInput(frame);
}

documents::ListInputs pdayog::inputs() const
{
    documents::ListInputs in = PeriodListWindow::inputs();
    // Trimmed at both ends; a hidden box gives nothing.
    in.values[u"rem"_s] = {m_remark->text().trimmed()};
    for (int k = 1; k <= 5; ++k) {
        const framework::getkey *box = m_userFields.at(k - 1);
        // isVisibleTo asks whether the box would show if this window did, so the texts also count
        // while the window itself is not on screen. A box inside the hidden frame gives an empty
        // text as well.
        in.values[u"udfkey%1"_s.arg(k)] = {box->isVisibleTo(this) ? box->value().trimmed() : QString()};
    }
    return in;
}

// --- pdayos ------------------------------------------------------------------------------------------------

pdayos::pdayos() : PeriodListWindow(salesPeriodList(u"PDAYOS"_s), salesPeriodWindow(u"PDAYOS"_s))
{
    auto *row = new QWidget(this);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    m_sales = new framework::fgetkey(row);
    m_sales->setObjectName(u"fgetkey1"_s);
    m_sales->setCaption(u"業務代號"_s);
    framework::KeyBoxSettings s;
    s.pshowform = u"seeksales"_s;
    s.pshowselect = u"sales"_s;
    s.pshoworder = u"salesn"_s;
    s.pshowkey = u"salesno"_s;
    m_sales->setSettings(s);
    m_sales->text1()->setMaxLength(10);
    m_name = new framework::stextbox(row);
    m_name->setObjectName(u"stextbox1"_s);
    m_name->setReadOnly(true);
    // The name is for display; the tab order passes from the code straight to the next input.
    m_name->setFocusPolicy(Qt::NoFocus);
    box->addWidget(m_sales);
    box->addWidget(new framework::slabel(u"業務名稱"_s, row));
    box->addWidget(m_name);
    box->addStretch(1);
    addInput(row);
    // Comes on Enter or when the box loses focus, so the name is looked up once per finished code
    // and not at each key.
    connect(m_sales->text1(), &QLineEdit::editingFinished, this, &pdayos::showName);
}

// A blank code, or no session, clears the name without asking the database. The code is trimmed
// for this exact lookup, unlike in inputs().
void pdayos::showName()
{
    engine::DataSession *s = session();
    const QString code = m_sales->value().trimmed();
    m_name->setText(s && !code.isEmpty()
                        ? s->database().scalar(u"SELECT salesname FROM SALES WHERE salesno = ?"_s, {code}).toString()
                        : QString());
}

documents::ListInputs pdayos::inputs() const
{
    documents::ListInputs in = PeriodListWindow::inputs();
    // Handed over with its blanks, since the list compares it as typed with the padded code and
    // tells a whole code from a beginning by them.
    in.values[u"sales"_s] = {m_sales->value()};
    return in;
}

// --- pdayoc2 -----------------------------------------------------------------------------------------------

pdayoc2::pdayoc2() : PeriodListWindow(salesPeriodList(u"pdayoc2"_s), salesPeriodWindow(u"pdayoc2"_s))
{
    addInput(labelled(this, u"業務代號"_s, u"(空白表示全部)"_s, [this](QWidget *row) {
        m_sales = new framework::combo(row);
        m_sales->setObjectName(u"combo1"_s);
        m_sales->setEditable(true);
        return m_sales;
    }));
    addInput(
        labelled(this, QString(), u"(空白表示全部)"_s, [this](QWidget *row) { return m_sender = senderBox(row); }));
}

void pdayoc2::load()
{
    // The base load goes first, so the blank start set next has the last word. The cast is
    // unchecked and depends on the third range of pdayoc2's spec being a code range.
    PeriodListWindow::load();
    // The warehouses from the blank code on.
    static_cast<framework::pchoice_w *>(range(2))->xbeginno()->setText(QString());
    QList<std::pair<QString, QString>> people;
    // Without a cursor the list stays empty and a code can still be typed, the combo being
    // editable.
    if (engine::TableCursor *sales = session()->tableCursor(u"sales"_s))
        for (bool more = sales->first(); more && !sales->eof(); more = sales->next())
            people.append({sales->text(u"salesno"_s).trimmed(), sales->text(u"salesname"_s).trimmed()});
    m_sales->setCodeNameRows(people);
}

documents::ListInputs pdayoc2::inputs() const
{
    documents::ListInputs in = PeriodListWindow::inputs();
    in.values[u"sales"_s] = {m_sales->value()};
    in.values[u"sender"_s] = {m_sender->value().trimmed()};
    return in;
}

// Selects the lines, reads them into rows and turns the rows into the matrix, each step running if
// the one before succeeded. The selection's table is released as soon as its rows are read.
void pdayoc2::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    if (!s)
        return;
    QString error;
    std::optional<documents::PrintRows> rows;
    if (std::unique_ptr<documents::ListTable> table = documents::runList(*s, member(), inputs(), &error))
        rows = documents::listRows(*s, member(), *table, &error);
    std::optional<documents::CrossTab> matrix = rows ? pickingList(*rows, &error) : std::nullopt;
    // Covers a failed selection as well as a matrix that could not be made; `error` carries the
    // text of the step that stopped.
    if (!matrix) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    // pickingValues reads the column keys and names but not the table, so moving the table in the
    // same call does not disturb it.
    output(std::move(matrix->table), u"rpdayoc2"_s, mode, first, last, exportProgram, pickingValues(*matrix));
}

// --- pdsender ----------------------------------------------------------------------------------------------

pdsender::pdsender()
    : PeriodListWindow(withoutOptions(salesPeriodList(u"pdsender"_s)), salesPeriodWindow(u"pdsender"_s))
{
    addInput(
        labelled(this, QString(), u"(空白表示全部)"_s, [this](QWidget *row) { return m_sender = senderBox(row); }));
    m_totals = new framework::chkbox(u"總計表"_s, this);
    m_totals->setObjectName(u"chkbox1"_s);
    addInput(m_totals);
}

documents::ListInputs pdsender::inputs() const
{
    documents::ListInputs in = PeriodListWindow::inputs();
    in.values[u"sender"_s] = {m_sender->value().trimmed()};
    return in;
}

void pdsender::run(int mode, int first, int last, const QString &exportProgram)
{
    // Cleared before anything can fail, so a run that stops early does not leave the persons of
    // the previous one.
    m_lastRun.clear();
    engine::DataSession *s = session();
    if (!s)
        return;
    const bool totals = m_totals->isChecked();
    // Both lists are run with the same inputs, which works because their conditions use the same
    // keys: date, ctm and sender.
    const documents::ListMember &list = totals ? salesPeriodList(u"pdsendert"_s) : member();
    const QString layout = list.layouts.value(0);
    QString error;
    std::optional<documents::PrintRows> rows;
    if (std::unique_ptr<documents::ListTable> table = documents::runList(*s, list, inputs(), &error))
        rows = documents::listRows(*s, list, *table, &error);
    // A failed selection reports its error; an empty one, checked next, shows the list's own
    // message.
    if (!rows) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    if (rows->rows.empty()) {
        runtime::msgbox(list.emptyMessage);
        return;
    }
    framework::PartnerRun partners(this);
    // One batch spans all persons, and finish() is reached after a break too, so what was output
    // before a stop is still closed properly.
    framework::ReportBatch batch;
    for (auto &[person, personRows] : rowsBySender(*rows)) {
        if (!partners.next())
            break;
        QVariantMap values = runtime::decimalsVariables();
        // The totals list passes zeros instead of leaving the two names out, so both layouts
        // receive the same variables. Being inserted last, these values replace any of the same
        // name.
        const QVariantMap sums =
            totals ? QVariantMap{{u"nTaxamt"_s, 0}, {u"nAmtamt"_s, 0}} : salesLineTotals(personRows);
        values.insert(sums);
        // Each person's table exists just for that output and is dropped before the next is made.
        // It must be made before the rows are moved into m_lastRun.
        const QString alias = documents::makePrintTable(*s, personRows, &error);
        if (alias.isEmpty()) {
            runtime::msgbox(u"W"_s + error);
            break;
        }
        documents::outputPrintTable(this, alias, values, layout, mode, first, last, exportProgram, &batch);
        documents::dropPrintTable(*s, alias);
        // Recorded before the batch is checked, so the person at whom the run stops is included.
        m_lastRun.push_back({person, std::move(personRows), sums, layout});
        if (batch.failed() || !partners.goOn())
            break;
    }
    batch.finish();
}

// --- registration ------------------------------------------------------------------------------------------

void registerSalesPeriodListWindows()
{
    for (const auto &[member, spec] : salesPeriodLists()) {
        // The lowered name is what windows are registered under, so PDAYOS becomes pdayos and the
        // comparisons below can use one spelling.
        const QString name = member.name.toLower();
        if (name == u"pdsendert"_s) // the deliveries' totals list, printed by pdsender
            continue;
        // Lists without extra inputs need no class: the kit's window is made from copies of the
        // member and spec held by the factory.
        framework::WindowFactory factory;
        if (name == u"pdayog"_s)
            factory = [] { return new pdayog; };
        else if (name == u"pdayos"_s)
            factory = [] { return new pdayos; };
        else if (name == u"pdayoc2"_s)
            factory = [] { return new pdayoc2; };
        else if (name == u"pdsender"_s)
            factory = [] { return new pdsender; };
        else
            factory = [member, spec] { return new documents::PeriodListWindow(member, spec); };
        framework::registerWindow(name, factory);
        documents::AdjustMember adjust = documents::listAdjustMember(member);
        // Its own name as the caption program's: scr_pdayos for the form set PDAYOS.
        adjust.name = u"scr_"_s + name;
        // Captured by copy, since `adjust` ends with this turn of the loop while the factory is
        // called later.
        framework::registerWindow(adjust.name, [adjust] { return new documents::AdjustWindow(adjust); });
    }
}

} // namespace receivables
