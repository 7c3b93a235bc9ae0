/*
 * Prints the current sale of the opener's session and holds the parts a batch print shares with
 * it: a reusable print table, the no-price row and the print bar. A button of the bar calls the
 * run hook, which reads the header and line cursors afresh and passes rows, variables and layout
 * to output(). BatchPrintTable instead keeps one table over many documents, and its alias, field
 * list and insert statement belong together: they are renewed whenever the table is rebuilt.
 */
#include "sales/poutput.h"

#include "documents/printoutput.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "runtime/msgbox.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sales {

using documents::dropPrintTable;
using documents::makePrintTable;
using documents::PrintRows;

namespace {

// Order counts, and the four-iterator form of std::equal also compares the lengths, so a list that
// merely begins like the other is different.
bool sameFields(const std::vector<engine::FieldDef> &a, const std::vector<engine::FieldDef> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const engine::FieldDef &x, const engine::FieldDef &y) {
        return x.name == y.name && x.type == y.type && x.width == y.width && x.decimals == y.decimals;
    });
}

} // namespace

// The session is held by reference and must outlive this object.
BatchPrintTable::~BatchPrintTable()
{
    dropPrintTable(m_session, m_alias);
}

QString BatchPrintTable::fill(const documents::StoredPrintRows &rows, QString *error)
{
    engine::TableCursor *c = m_alias.isEmpty() ? nullptr : m_session.tableCursor(m_alias);
    // The tests run in this order: zap is reached only for an open table whose fields match. The
    // first document finds no cursor and builds the table; a second with the same fields only
    // empties it. A failed zap leads to a rebuild, not to a failed document.
    if (!c || !sameFields(m_fields, rows.def->fields) || !m_session.database().zap(m_alias, error)) {
        dropPrintTable(m_session, m_alias);
        // Made from the definition without rows, so that new and emptied tables are filled by the
        // same insert below.
        m_alias = makePrintTable(m_session, PrintRows{*rows.def, {}}, error);
        m_fields = rows.def->fields;
        c = m_alias.isEmpty() ? nullptr : m_session.tableCursor(m_alias);
        if (!c)
            return {};
        // The statement is tied to this table's name and fields, so it outlasts a zap but not a
        // rebuild.
        m_insert = documents::storedRowsInsert(c->tableName(), m_fields);
    }
    // The rows written from their stored form, as the cursor's append of their values would write them.
    if (!documents::appendStoredRows(m_session.database(), m_insert, rows, error)) {
        // A partly filled table must not be printed or reused; clearing the alias makes the next
        // call build a new one.
        dropPrintTable(m_session, m_alias);
        m_alias.clear();
        return {};
    }
    c->first();
    return m_alias;
}

framework::chkbox *addNoPriceRow(QWidget *window, QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    auto *box = new framework::chkbox(u"不印單價"_s, window);
    box->setObjectName(u"chkbox1"_s);
    box->setChecked(false);
    row->addWidget(box);
    row->addWidget(new framework::slabel(u"(金額欄印0元)"_s, window));
    row->addStretch(1);
    layout->addLayout(row);
    return box;
}

// `run` is called long after this function returns, so whatever it captures must live as long as
// the bar. poutput captures itself, which is the bar's parent.
framework::prtseter *
addSalesPrintBar(QWidget *window, QBoxLayout *layout,
                 const std::function<void(int mode, int first, int last, const QString &program)> &run)
{
    auto *bar = new framework::prtseter(window);
    bar->setObjectName(u"prtseter1"_s);
    bar->setLayouts(salesPrintLayouts());
    bar->setRunHook(run);
    layout->addWidget(bar);
    return bar;
}

poutput::poutput(PrintKind kind, QWidget *parent)
    : DocumentPrintWindow(kind == PrintKind::FiveLine ? u"poutput1"_s : u"poutput"_s, parent), m_kind(kind)
{
    setCaption(u"銷貨單列印選擇"_s);
    auto *layout = new QVBoxLayout(this);
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(u"銷貨單號"_s);
    m_number->setPshowselect(u"outp"_s);
    m_number->setPshoworder(u"outpn"_s);
    m_number->setPshowkey(u"tradeno"_s);
    m_number->setPshowform(u"seekoutp"_s);
    // It only shows the number: the document printed is always the sales window's current one.
    m_number->setEnabled(false);
    layout->addWidget(m_number);
    if (kind != PrintKind::FiveLine)
        m_noPrice = addNoPriceRow(this, layout);
    m_bar = addSalesPrintBar(this, layout, [this](int mode, int first, int last, const QString &program) {
        run(mode, first, last, program);
    });
}

// A text argument comes first, then the session variable. An empty number from either falls back
// to the header's current row, so an empty argument skips the variable. True is returned even
// without a session, with the box left empty.
bool poutput::Init(const QVariantList &args)
{
    takeOpenerRights();
    QString number;
    if (!args.isEmpty() && args.first().typeId() == QMetaType::QString)
        number = args.first().toString();
    else if (session())
        number = session()->variable(u"lcTradeno"_s).toString();
    if (number.isEmpty() && session())
        if (engine::Cursor *header = session()->cursor(u"outp_v"_s))
            number = header->value(u"tradeno"_s).toString();
    m_number->setValue(number);
    return true;
}

void poutput::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    engine::Cursor *header = s ? s->cursor(u"outp_v"_s) : nullptr;
    engine::Cursor *lines = s ? s->cursor(u"opitem_v"_s) : nullptr;
    if (!header || !lines || header->eof())
        return;
    // The window's own page size counts for the single print only; the other kinds pass 0.
    const PrintSettings settings = PrintSettings::fromSettings(m_kind == PrintKind::Single ? m_xpageLine : 0);
    const bool noPrices = m_noPrice && m_noPrice->isChecked();
    PrintLookups lookups(s->database());
    // Rows, variables and layout take the same settings, and rows and variables the same no-price
    // choice, so that the lines and the header amounts of one print agree.
    output(documentPrintRows(s->database(), *header, *lines, m_kind, settings, noPrices),
           lookups.variables(*header, m_kind, settings, noPrices), printLayout(m_kind, settings), mode, first, last,
           exportProgram);
}

} // namespace sales
