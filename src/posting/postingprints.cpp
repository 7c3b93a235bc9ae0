/*
 * Prints the templates and the partners' accounts for a range of codes. run() takes the two ends
 * from the boxes, has the rows built for the window's kind and passes them to the base window's
 * output() with the layout. Both row builders go through selectRange(), which binds the ends,
 * walks the result and clears up; what differs by kind of window stands in the PrintSpec table.
 */
#include "posting/postingprints.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "posting/codecells.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace posting {

namespace {

// One alias serves each selection, so it has to be closed before the next one opens.
const QString kRows = u"posting_print_rows"_s;

// The rows of a selection bound by the range's two ends (session variables), read whole and closed again.
template <typename Each>
void selectRange(engine::DataSession &s, const QString &sql, const QString &from, const QString &to, Each each)
{
    // The variables must be set before the query runs; their order in v.parameters matches the two
    // question marks in the SQL.
    s.setVariable(u"__posting_from"_s, engine::big5::rtrim(from));
    s.setVariable(u"__posting_to"_s, engine::big5::rtrim(to));
    engine::ViewDef v;
    v.kind = engine::ViewKind::Search;
    v.sql = sql;
    v.parameters = {u"__posting_from"_s, u"__posting_to"_s};
    // Without a cursor the callback is never called and the caller gets no rows, but the clearing
    // below still runs. The callback sees the cursor only during the walk, so it has to copy what
    // it keeps.
    if (engine::ViewCursor *c = s.useQuery(v, kRows)) {
        c->setFetchSize(0);
        c->requery();
        for (bool more = c->first(); more; more = c->next())
            each(*c);
    }
    s.close(kRows);
    s.setVariable(u"__posting_from"_s, QVariant());
    s.setVariable(u"__posting_to"_s, QVariant());
}

// Filled by position: nine strings, then the code's width, so a field added in the middle shifts
// the table below.
struct PrintSpec
{
    QString window, formSet, caption, rangeCaption, table, order, key, picker, layout;
    int width;
};

// The value of Of is the index, so the entries must keep the order of that enum: templates,
// customers, suppliers.
const PrintSpec &printSpec(postingprint::Of of)
{
    static const PrintSpec specs[] = {
        {u"pmodel"_s, u"stdforms"_s, u"傳票分錄設定資料列印"_s, u"分錄代號 從"_s, u"model"_s, u"modeln"_s, u"modelno"_s,
         u"seekmodel"_s, u"rpmodel"_s, 5},
        {u"pctmitem"_s, u"pctmitem"_s, u"客戶科目列印"_s, u"客戶代號 從"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s,
         u"seekctm"_s, u"rpctmitem"_s, kPartnerWidth},
        {u"psupitem"_s, u"psupitem"_s, u"廠商科目列印"_s, u"廠商代號 從"_s, u"sup"_s, u"supn"_s, u"supno"_s,
         u"seeksup"_s, u"rpsupitem"_s, kPartnerWidth},
    };
    return specs[int(of)];
}

} // namespace

// These names are fixed here, whereas the template window reads its names from DBSOURCE. An
// unknown code, zero included, prints as blank. The longest, code 21, has six double-byte
// characters and two brackets, 14 positions in all, which is the width of dbname1 and dbname2
// below.
QString amountSourceName(int code)
{
    static const QHash<int, QString> names{
        {1, u"單別未稅額"_s}, {2, u"單別稅金"_s}, {3, u"單別總額"_s}, {4, u"現金"_s},           {5, u"期票"_s},
        {6, u"折讓"_s},       {7, u"退貨"_s},     {8, u"預收"_s},     {9, u"預付"_s},           {10, u"運費"_s},
        {11, u"盤盈"_s},      {12, u"盤虧"_s},    {13, u"存貨"_s},    {21, u"總額(不含現金)"_s}};
    return names.value(code);
}

documents::PrintRows templatePrintRows(engine::DataSession &session, const QString &from, const QString &to)
{
    using engine::FieldDef;
    using engine::FieldType;
    documents::PrintRows out;
    out.def.name = u"PMODEL"_s;
    // The names as wide as the longest of the list.
    out.def.fields = {FieldDef{u"modelno"_s, FieldType::Char, 5, 0},  FieldDef{u"mname"_s, FieldType::Char, 40, 0},
                      FieldDef{u"itemno"_s, FieldType::Char, 8, 0},   FieldDef{u"dbno1"_s, FieldType::Numeric, 2, 0},
                      FieldDef{u"dbname1"_s, FieldType::Char, 14, 0}, FieldDef{u"dbno2"_s, FieldType::Numeric, 2, 0},
                      FieldDef{u"dbname2"_s, FieldType::Char, 14, 0}, FieldDef{u"smark"_s, FieldType::Logical, 1, 0}};
    // One row comes out per template line, so a template without lines prints nothing, and EXISTS
    // leaves out lines that have no header. The name is fetched by a subselect limited to one row,
    // because a join would repeat the lines if a code stood twice in MODEL.
    const QString sql =
        u"SELECT i.modelno, IFNULL((SELECT m.mname FROM MODEL m WHERE m.modelno = i.modelno ORDER BY m.recno LIMIT 1), "
        u"'') AS mname, i.itemno, i.dbno1, i.dbno2, i.smark FROM MODELI i WHERE i.modelno >= ? AND i.modelno <= ? "
        u"AND EXISTS (SELECT 1 FROM MODEL m WHERE m.modelno = i.modelno) ORDER BY i.modelno, i.recno"_s;
    selectRange(session, sql, from, to, [&](engine::ViewCursor &c) {
        const int d1 = int(c.number(u"dbno1"_s).unitsAt(0)), d2 = int(c.number(u"dbno2"_s).unitsAt(0));
        // Values are placed by position and must follow out.def.fields, each source code directly
        // before its name.
        out.rows.push_back({c.text(u"modelno"_s), c.text(u"mname"_s), c.text(u"itemno"_s), c.value(u"dbno1"_s),
                            amountSourceName(d1), c.value(u"dbno2"_s), amountSourceName(d2), c.value(u"smark"_s)});
    });
    return out;
}

documents::PrintRows partnerItemRows(engine::DataSession &session, const PartnerItemMember &member, const QString &from,
                                     const QString &to)
{
    // Cuts the "_V" from the view's name to reach the table: CTMITEM_V gives CTMITEM.
    const QString table = member.view.left(member.view.size() - 2);
    documents::PrintRows out{documents::printTableDef(session.database(), table), {}};
    // Table and field names cannot be bound as parameters, so they come from the member's
    // constants; only the range ends are bound. For customers this reads CTMITEM where ctmno lies
    // between the ends, with recno settling the order of equal codes.
    const QString sql = u"SELECT * FROM %1 WHERE %2 >= ? AND %2 <= ? ORDER BY %2, recno"_s.arg(table, member.code);
    selectRange(session, sql, from, to, [&](engine::ViewCursor &c) {
        QVariantList row;
        // The row is built from the definition's own field list, so columns and values stay in
        // step when the table changes.
        for (const engine::FieldDef &f : out.def.fields)
            row << c.value(f.name);
        out.rows.push_back(row);
    });
    return out;
}

postingprint::postingprint(Of of) : DocumentPrintWindow(printSpec(of).formSet), m_of(of)
{
    const PrintSpec &spec = printSpec(of);
    setCaption(spec.caption);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    m_range = new framework::pchoice_w(this);
    m_range->setObjectName(u"Pchoice_w1"_s);
    m_range->setCodeRange(spec.rangeCaption, spec.table, spec.order, spec.key, spec.picker);
    // Both boxes accept no more than the code's width, the same width run() cuts to.
    for (framework::bgetkey *b : {m_range->xbeginno(), m_range->xendno()})
        b->setMaxLength(spec.width);
    layout->addWidget(m_range);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts({spec.layout});
    if (of == Of::Templates) {
        m_bar->button(u"prgsetbtn"_s)->setEnabled(false);
        m_bar->button(u"prgsetbtn"_s)->hide();
    }
    // The hook captures this; the bar is a child of the window and does not outlive it.
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

bool postingprint::Init(const QVariantList &args)
{
    Q_UNUSED(args)
    takeOpenerRights();
    return session() != nullptr;
}

void postingprint::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    if (!s)
        return;
    const PrintSpec &spec = printSpec(m_of);
    // Both ends are cut to the code's width, and selectRange() then trims trailing blanks before
    // binding them.
    const QString from = engine::big5::cut(m_range->xbeginno()->text(), spec.width);
    const QString to = engine::big5::cut(m_range->xendno()->text(), spec.width);
    // Anything but templates and customers falls to the suppliers, so a further kind needs its own
    // branch here as well as an entry in printSpec().
    documents::PrintRows rows = m_of == Of::Templates   ? templatePrintRows(*s, from, to)
                                : m_of == Of::Customers ? partnerItemRows(*s, customerItems(), from, to)
                                                        : partnerItemRows(*s, supplierItems(), from, to);
    output(std::move(rows), {}, spec.layout, mode, first, last, exportProgram);
}

} // namespace posting
