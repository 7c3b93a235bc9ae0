/*
 * Prints the chart of accounts for a range of codes, either in full or only the accounts with an
 * opening balance. A run stores the two bounds as session variables, opens a temporary cursor that
 * reads them, and gives that cursor to the report by its alias. The cursor lives for one run only
 * and is closed whether or not accounts were found.
 */
#include "ledger/pitems.h"

#include "database/rules/ledger.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "ledger/accountboxes.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ledger {

namespace {

const QString kCursor = u"pitems_rows"_s;

// The accounts of the range, every field, in code order; with `withBalance` only those whose opening balances
// differ. The bounds are session variables.
engine::ViewDef selectedAccounts(const engine::TableDef &items, bool withBalance)
{
    // The column list is built from the table definition, so a field added to ITEMS reaches the
    // layout without a change here.
    QStringList cols;
    for (const engine::FieldDef &f : items.fields)
        cols << u"ITEMS."_s + f.name;
    engine::ViewDef v;
    // Both bounds are inclusive, and recno settles the order of rows sharing a code.
    v.sql =
        u"SELECT %1 FROM ITEMS WHERE ITEMS.itemno >= ? AND ITEMS.itemno <= ? %2 ORDER BY ITEMS.itemno, ITEMS.recno"_s
            .arg(cols.join(u", "_s), withBalance ? u"AND ITEMS.remaina <> ITEMS.remainb"_s : QString());
    // Parameters fill the question marks by position, so the lower bound must come first.
    v.parameters << u"cBitemno"_s << u"cEitemno"_s;
    return v;
}

} // namespace

pitems::pitems() : stdforms(u"pitems"_s)
{
    prepareDialog(*this, u"會計科目資料列印"_s);
    auto *layout = new QVBoxLayout(this);
    m_range = new framework::pchoice_w(this);
    m_range->setObjectName(u"Pchoice_w1"_s);
    bindAccountRange(*m_range);
    layout->addWidget(m_range);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new framework::slabel(u"資料型態"_s, this));
    m_type = new framework::opkey(this);
    m_type->setObjectName(u"Opkey1"_s);
    m_type->setButtons({u"有餘額"_s, u"全 部"_s});
    // Starts on the first button, the accounts with a balance.
    m_type->setValue(1);
    typeRow->addWidget(m_type, 1);
    layout->addLayout(typeRow);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts({u"rpitems"_s});
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

bool pitems::Init(const QVariantList &args)
{
    initRights(args);
    // A print window rests in editing so its boxes take input.
    setPcondflag(framework::CondEditing);
    return session() != nullptr;
}

void pitems::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    // One test covers both a missing session and a database without ITEMS; either ends the run
    // without a message.
    const engine::TableDef *items = s ? s->database().table(u"ITEMS"_s) : nullptr;
    if (!items)
        return;
    const int width = database::rules::kAccountCodeWidth;
    // Codes are cut to the account code width as Big5 text, not by QString length, then stripped
    // of blanks for the comparison.
    const QString from = engine::big5::rtrim(engine::big5::cut(m_range->xbeginno()->text(), width)).trimmed();
    const QString to = engine::big5::rtrim(engine::big5::cut(m_range->xendno()->text(), width)).trimmed();
    // Only the second button lifts the balance condition; any other value, also one for no choice,
    // keeps it.
    const bool withBalance = m_type->value() != 2;
    // The variables must be set before useQuery, since the view takes its bounds from them.
    s->setVariable(u"cBitemno"_s, from);
    s->setVariable(u"cEitemno"_s, to);
    engine::ViewCursor *rows = s->useQuery(selectedAccounts(*items, withBalance), kCursor);
    // A failed query counts as 0 rows and gets the same message as an empty range, for instance
    // one whose first code lies above its last.
    m_lastRows = rows ? rows->rowCount() : 0;
    if (!rows || m_lastRows == 0) {
        s->close(kCursor);
        runtime::msgbox(u"W無此資料"_s);
        return;
    }
    rows->first();
    // The bounds go to the layout padded back to the full code width, though the query used them
    // trimmed.
    framework::ReportCall call;
    call.form = this;
    call.session = s;
    call.alias = kCursor;
    call.values = {{u"cBitemno"_s, engine::big5::pad(from, width)},
                   {u"cEitemno"_s, engine::big5::pad(to, width)},
                   {u"cPridec"_s, QString::number(database::rules::ledgerAmountDecimals())},
                   {u"cPtype"_s, withBalance ? u"有餘額"_s : u"全部"_s},
                   {u"nTotpage"_s, -1}};
    m_lastValues = call.values;
    framework::xReport2(call, mode, u"rpitems"_s, first, last, exportProgram);
    // The report finds its rows through the alias, so the cursor may be closed only after the call
    // returns.
    s->close(kCursor);
}

} // namespace ledger
