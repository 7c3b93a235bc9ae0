/*
 * Copies the current quotation's lines into a temporary table, gathers the header values and names
 * for the layout, and prints them from a small choice window. The run hook calls
 * buildQuotationPrint(), hands the result to output() and then erases the table, so each request
 * works on a fresh copy. The views belong to the session the window works in, and the line cursor
 * is moved during the copy and set back to its first row.
 */
#include "sales/pquot.h"

#include "sales/quotrows.h"
#include "sales/quotrules.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sales {

namespace {

// Gives the field as text for createdbf: a character field `goodno` of width 10 becomes "goodno
// C(10)", a numeric one of width 14 with 4 decimals ends in "N(14,4)". A type without a case of
// its own becomes "I".
QString descriptor(const engine::FieldDef &f)
{
    switch (f.type) {
    case engine::FieldType::Char:
        return u"%1 C(%2)"_s.arg(f.name).arg(f.width);
    case engine::FieldType::Numeric:
        return u"%1 N(%2,%3)"_s.arg(f.name).arg(f.width).arg(f.decimals);
    case engine::FieldType::Date:
        return f.name + u" D"_s;
    case engine::FieldType::Memo:
        return f.name + u" M"_s;
    case engine::FieldType::Logical:
        return f.name + u" L"_s;
    default:
        return f.name + u" I"_s;
    }
}

// A missing row gives blanks, not an empty text or a null, so the layout variable still holds
// characters.
QString textOr(engine::TableCursor *t, const QString &field, int blanks)
{
    return t ? t->text(field) : QString(blanks, u' ');
}

} // namespace

// The checks on the views and QITEM come before anything is created. On success the caller takes
// over the temporary table and must erase it.
std::optional<QuotationPrint> buildQuotationPrint(engine::DataSession &session, int type)
{
    engine::ViewCursor *header = session.viewCursor(QString::fromUtf16(kQuotHeader));
    engine::ViewCursor *lines = session.viewCursor(QString::fromUtf16(kQuotLines));
    // The stored table's definition sets the columns of the print table; fields that only the line
    // view has are not copied.
    const engine::TableDef *qitem = session.database().table(u"QITEM"_s);
    if (!header || !lines || !qitem)
        return std::nullopt;
    QuotationPrint p;
    p.layout = type == 2 ? u"rpquotf"_s : u"rpquot"_s;
    QVariantMap &v = p.values;
    // This assignment replaces the whole map, so it has to come before the other values are added.
    v = runtime::decimalsVariables();
    const std::pair<const char16_t *, const char16_t *> fromHeader[] = {
        {u"cQuotno", u"quotno"},   {u"dDatadate", u"datadate"}, {u"cCtmno", u"ctmno"},     {u"cCurtype", u"curtype"},
        {u"nAmount", u"amount"},   {u"nTax", u"tax"},           {u"nTamount", u"tamount"}, {u"cRem", u"rem"},
        {u"cVaidity", u"vaidity"}, {u"cPayment", u"payment"},   {u"cSalesno", u"salesno"}, {u"cAddresss", u"addresss"},
        {u"cUdfkey1", u"udfkey1"}, {u"cUdfkey2", u"udfkey2"},   {u"cUdfkey3", u"udfkey3"}, {u"cUdfkey4", u"udfkey4"},
        {u"cUdfkey5", u"udfkey5"}};
    // With no current header row the names are still defined, each with an invalid value.
    for (const auto &[name, field] : fromHeader)
        v[QString::fromUtf16(name)] = header->eof() ? QVariant() : header->value(QString::fromUtf16(field));
    // The lookups run in a session of their own, which leaves the cursors of the quotation window
    // alone. It must live as long as `sales` and `ctm` are read.
    engine::DataSession probe(session.database());
    engine::TableCursor *sales = seekRow(probe, u"SALES"_s, u"salesn"_s, header->text(u"salesno"_s));
    v[u"cSalesname"_s] = textOr(sales, u"salesname"_s, 10);
    engine::TableCursor *ctm = seekRow(probe, u"CTM"_s, u"ctmn"_s, header->text(u"ctmno"_s));
    v[u"cCtmname"_s] = textOr(ctm, u"ctmname"_s, 20);
    for (const auto &[name, field] : {std::pair{u"cTel1"_s, u"tel1"_s},
                                      {u"cFax1"_s, u"fax1"_s},
                                      {u"cMobtel"_s, u"mobtel"_s},
                                      {u"cEmail"_s, u"email"_s},
                                      {u"cAddressc"_s, u"addressc"_s}})
        v[name] = textOr(ctm, field, 20);
    v[u"cAttention"_s] = textOr(ctm, u"attention"_s, 10);
    v[u"nPtype"_s] = type;
    v[u"cPname"_s] = p.layout;
    v[u"nTotpage"_s] = -1;

    // Descriptors and appended values both follow the order of qitem->fields; append() gets a bare
    // list, so the two loops must stay in step.
    QStringList fields;
    for (const engine::FieldDef &f : qitem->fields)
        fields << descriptor(f);
    p.file = runtime::tempfile(u'F');
    engine::TableCursor *t = runtime::createdbf(session, p.file, fields);
    if (!t)
        return std::nullopt;
    p.alias = runtime::tableNameOf(p.file);
    int rows = 0;
    for (bool more = lines->first(); more; more = lines->next(), ++rows) {
        QVariantList values;
        for (const engine::FieldDef &f : qitem->fields)
            values << lines->value(f.name);
        t->append(values);
    }
    // The general layout prints whole pages: the lines are followed by blank rows up to the page's end, the
    // first of them marking where the quotation ends.
    const int page = type == 2 ? 0 : runtime::getNmark(u'3', 37, 2).trimmed().toInt();
    // With 10 lines a page and 23 rows, i runs from 3 to 9 and adds 7 rows, making 30; row 24
    // carries the mark. With 20 rows, or none, the remainder is 0 and neither blanks nor mark are
    // added.
    if (page > 0 && rows % page != 0)
        for (int i = rows % page; i < page; ++i) {
            t->appendBlank();
            if (i == rows % page)
                t->setValue(u"goodno"_s, u"***以下空白***"_s);
        }
    t->first();
    lines->first();
    return p;
}

pquot::pquot() : DocumentPrintWindow(u"pquot"_s)
{
    setCaption(u"報價單列印選擇"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new framework::slabel(u"報表格式"_s, this));
    m_type = new framework::opkey(this);
    m_type->setObjectName(u"opkey1"_s);
    // The order of the buttons is the meaning of the value: 1 is the general layout, 2 the photo
    // layout, as run() passes it on.
    m_type->setButtons({u"一般"_s, u"照片"_s});
    m_type->setValue(1);
    layout->addWidget(m_type);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts({u"rpquot"_s, u"rpquotf"_s});
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

bool pquot::Init(const QVariantList &)
{
    // The print works with the rights of the user's quotation window, not with every right.
    setPuserright(opener() ? opener()->puserright() : u"1111111111"_s);
    // Without a session there are no views to print from, so Init reports failure.
    return session() != nullptr;
}

void pquot::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    if (!s)
        return;
    // A value other than 2 counts as the general layout.
    std::optional<QuotationPrint> p = buildQuotationPrint(*s, m_type->value() == 2 ? 2 : 1);
    if (!p)
        return;
    // The guard acts when run() is left, so the table exists for as long as output() works, and it
    // is erased even if output() throws. The line view is looked up again by name because the
    // pointer used for the copy is local to buildQuotationPrint().
    auto cleanup = qScopeGuard([&] {
        runtime::erasetemp(*s, p->file);
        if (engine::ViewCursor *l = s->viewCursor(QString::fromUtf16(kQuotLines)))
            l->first();
    });
    output(p->alias, p->values, p->layout, mode, first, last, exportProgram);
}

} // namespace sales
