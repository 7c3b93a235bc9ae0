/*
 * Sends issued cheques to the report output from two print windows. In pchksign, load() opens the
 * tables in a private session, and run(), started by the print bar, selects a range of numbers and
 * sends it either as one output or as one receipt per cheque. In pcheckout, Init() fills the
 * number box from the opener's argument and run() sends a single layout. Both runs end silently
 * without a session and with a message when the selection fails.
 */
#include "cheques/chequeprints.h"

#include "cheques/printparts.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportprinter.h"
#include "runtime/dates.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace cheques {

namespace {

// A cheque number as the runs compare and hand it over: cut or padded to ten characters.
QString tenCharacters(const QString &text)
{
    // The third argument makes it cut as well as pad: "AB123" gains five blanks, a
    // twelve-character text loses its last two, and an empty box gives ten blanks.
    return text.leftJustified(10, u' ', true);
}

} // namespace

// --- pchksign ------------------------------------------------------------------------------------------------

pchksign::pchksign() : DocumentPrintWindow(u"pchksign"_s)
{
    setCaption(u"票據簽收單列印"_s);
    auto *layout = new QVBoxLayout(this);
    // Every row shown whole: the window is never smaller than its controls.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    m_numbers = new framework::pchoice_w(this);
    m_numbers->setObjectName(u"Pchoice_w1"_s);
    m_numbers->setCodeRange(u"票據號碼 從"_s, u"checkout"_s, u"checkouto"_s, u"checkno"_s, u"seekchkout"_s);
    for (framework::bgetkey *box : {m_numbers->xbeginno(), m_numbers->xendno()})
        box->setMaxLength(10);
    layout->addWidget(m_numbers);
    // The position of an option is the value run() tests: 1 gives one receipt per cheque, 2 gives
    // rpchksign3 and 3 gives rpcheckout. Reordering the options means changing run() too.
    m_type = detail::addOptions(this, layout, u"Opkey1"_s, u"報表類型"_s, {u"一般"_s, u"2張"_s, u"支票套印"_s});
    m_bar = detail::addPrintBar(this, layout, u"Prtseter1"_s, {u"rpchksign2"_s, u"rpchksign3"_s, u"rpcheckout"_s});
}

void pchksign::load()
{
    // The private session has to come first, because the tables below are opened in it. Their
    // lower-case aliases are what the number boxes and run() refer to.
    engine::DataSession *s = usePrivateSession();
    const struct
    {
        const char16_t *table, *tag;
    } tables[] = {{u"CHECKOUT", u"checkouto"}, {u"SUP", u"supn"}, {u"ACCOUNT", u"accountn"}, {u"CASHOUT", u"cashoutn"}};
    for (const auto &t : tables) {
        const QString table = QString::fromUtf16(t.table);
        if (engine::TableCursor *c = s->useTable(table, table.toLower()))
            c->setOrder(QString::fromUtf16(t.tag));
    }
    runtime::refreshPublicDecimals();
}

bool pchksign::Init(const QVariantList &args)
{
    // A shorter argument list is accepted: mid() then returns what there is. Without a session the
    // window reports failure.
    initRights(args.mid(0, 2));
    return session() != nullptr;
}

void pchksign::run(int mode, int first, int last, const QString &exportProgram)
{
    // Emptied before the first return, so after a run that selected nothing lastRuns() is empty
    // instead of showing the run before.
    m_runs.clear();
    forgetLast();
    engine::DataSession *s = session();
    if (!s)
        return;
    const QString from = tenCharacters(m_numbers->xbeginno()->text());
    const QString to = tenCharacters(m_numbers->xendno()->text());
    const int type = m_type->value();
    QString error;
    auto rows = chequesBetween(s->database(), from, to, &error);
    if (!detail::selected(rows, error, u"W無此資料"_s))
        return;
    QVariantMap values{{u"cBcheckno"_s, from}, {u"cEcheckno"_s, to}, {u"cPtype"_s, type}};
    documents::putPublicDecimals(values);
    if (type != 1) {
        const QString layout = type == 2 ? u"rpchksign3"_s : u"rpcheckout"_s;
        // The record copies the rows before the next statement moves them away; in the other order
        // it would keep a moved-from list.
        m_runs << ChequeRun{layout, *rows, values};
        output(std::move(*rows), values, layout, mode, first, last, exportProgram);
        return;
    }
    // One run of the receipt per cheque, each with its cheque's values, over the one selection table; printed, all
    // of them are one printer job.
    const QString alias = documents::makePrintTable(*s, *rows, &error);
    if (alias.isEmpty()) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    const QChar format = runtime::dtocFormat();
    framework::ReportBatch batch;
    // Stops at the first failed output. With three cheques and a failure on the second, m_runs
    // holds two entries and the third is not tried.
    for (size_t r = 0; r < rows->rows.size() && !batch.failed(); ++r) {
        // Starts from a fresh copy of the common values, so nothing set for one cheque reaches the
        // next. Where signVariables returns a name already present, its value replaces the common
        // one.
        QVariantMap cheque = values;
        cheque.insert(signVariables(s->database(), *rows, r, format));
        m_runs << ChequeRun{u"rpchksign2"_s, {}, cheque};
        // Puts the shared cursor back on the first row before each receipt, wherever the previous
        // output left it; which cheque is printed comes from the variables.
        if (engine::Cursor *c = s->cursor(alias))
            c->first();
        documents::outputPrintTable(this, alias, cheque, u"rpchksign2"_s, mode, first, last, exportProgram, &batch);
    }
    // The batch is finished while the table its reports ran over still exists; the table is
    // dropped after that.
    batch.finish();
    documents::dropPrintTable(*s, alias);
    if (engine::Cursor *c = s->cursor(u"checkout"_s))
        c->first();
}

// --- pcheckout -----------------------------------------------------------------------------------------------

pcheckout::pcheckout() : DocumentPrintWindow(u"pcheckout"_s)
{
    setCaption(u"應付票據列印"_s);
    auto *layout = new QVBoxLayout(this);
    // Every row shown whole: the window is never smaller than its controls.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    m_number = detail::addKeyBox(this, layout, u"Fgetkey1"_s, u"票據號碼"_s, u"checkout"_s, u"checkouto"_s,
                                 u"checkno"_s, u"seekchkout"_s, true);
    auto *note = new framework::slabel(u"(此為系統預設格式17.5*8.5)"_s, this);
    note->setObjectName(u"Slabel1"_s);
    layout->addWidget(note);
    m_bar = detail::addPrintBar(this, layout, u"Prtseter2"_s, {u"rpcheckout"_s});
}

bool pcheckout::Init(const QVariantList &args)
{
    takeOpenerRights();
    // Without an argument, value(0) is an invalid variant, so the box receives an empty text.
    m_number->setValue(args.value(0).toString());
    return session() != nullptr;
}

void pcheckout::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    if (!s)
        return;
    QString error;
    auto rows = chequesNumbered(s->database(), m_number->value(), &error);
    // Stops on a failed read alone; detail::selected() would not fit here, as it also ends the run
    // on an empty list.
    if (!rows) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    QVariantMap values = runtime::decimalsVariables();
    values[u"cBomdec"_s] = runtime::get2mark(129, 1);
    // A number not on file prints the layout over no rows, without a message.
    output(std::move(*rows), values, u"rpcheckout"_s, mode, first, last, exportProgram);
}

} // namespace cheques
