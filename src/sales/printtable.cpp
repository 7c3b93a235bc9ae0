/*
 * Turns a sales document into what a print layout needs: a table of rows and a map of layout
 * variables, for the single, five-line and batch prints. The mark settings are read once into
 * PrintSettings, and from them printLayout and pageSize choose the layout and the fill.
 * documentPrintRows builds the rows, while PrintLookups finds the partner rows and passes them to
 * printVariables, which lays the values of documentVariables over baseVariables.
 * selectBatchHeaders reads stored headers under the given bounds. It takes its columns from
 * headerVariables, so a field added there for the batch is selected as well.
 */
#include "sales/printtable.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sales {

using documents::blankMarker;
using documents::linesOfCursor;
using documents::pageFill;
using documents::PrintRows;
using documents::sizeGroups;
using documents::storedLines;
using documents::zeroPrices;

namespace {

// Where a sale keeps its lines.
const QString kLines = u"OPITEM"_s;
const QString kKey = u"tradeno"_s;

// Double quotes make SQLite take the name as an identifier even where it is also a keyword.
QString q(const QString &name)
{
    return u'"' + name + u'"';
}

// Keeps the amount as a Decimal inside the variant, so no conversion to a floating type rounds it.
QVariant decimalValue(const engine::Decimal &d)
{
    return QVariant::fromValue(d);
}

} // namespace

PrintSettings PrintSettings::fromSettings(int xpageLine)
{
    PrintSettings s;
    // The cast assigns only the SizeGrouping part; ruling, format and xpageLine keep their
    // defaults until the lines below set them.
    static_cast<documents::SizeGrouping &>(s) = documents::SizeGrouping::fromSettings();
    const QString ruling = runtime::getmark(256, 1);
    const QString format = runtime::getmark(282, 1);
    // An empty mark counts as '0'. The test must stay before at(0), which needs at least one
    // character.
    s.ruling = ruling.isEmpty() ? u'0' : ruling.at(0);
    s.format = format.isEmpty() ? u'0' : format.at(0);
    s.xpageLine = xpageLine;
    return s;
}

QString printLayout(PrintKind kind, const PrintSettings &settings)
{
    // Tested before the kind, so a five-line print with ruling '2' gets the pre-printed layout
    // too.
    if (settings.ruling == u'2')
        return u"rpoutfmt7s"_s;
    if (kind == PrintKind::FiveLine)
        return u"rpoutfmt7"_s;
    switch (settings.format.unicode()) {
    case u'2':
        return u"rpoutfmt8"_s;
    case u'3':
        return u"rpoutfmts300"_s;
    case u'4':
        return u"rpoutfmta5"_s;
    case u'5':
        return u"rpoutfmt7w"_s;
    case u'7':
        return u"rpoutfmth2"_s;
    case u'8':
        return u"rpoutfmt9"_s;
    case u'9':
        return u"rpoutfmta4"_s;
    default: // '0' 標準, '1' 單尾三行, '6' 換算式
        return u"rpoutfmt7"_s;
    }
}

// Has to list every name printLayout can return; a new case there needs its entry here.
QStringList salesPrintLayouts()
{
    return {u"rpoutfmt7"_s,  u"rpoutfmt7s"_s, u"rpoutfmt7w"_s, u"rpoutfmt8"_s,   u"rpoutfmt9"_s,
            u"rpoutfmta4"_s, u"rpoutfmta5"_s, u"rpoutfmth2"_s, u"rpoutfmts300"_s};
}

int pageSize(PrintKind kind, const PrintSettings &settings)
{
    // Zero and negative sizes both fall back to 10; an xpageLine of 14 gives 14.
    const int plain = settings.xpageLine > 0 ? settings.xpageLine : 10;
    if (kind == PrintKind::FiveLine)
        return 10;
    switch (settings.format.unicode()) {
    case u'2':
    case u'7':
        return 5;
    // Formats '4' and '8' mirror each other: '4' fills to 5 only in the batch, '8' fills to 10
    // only in the single print.
    case u'4':
        return kind == PrintKind::Batch ? 5 : 0;
    case u'8':
        return kind == PrintKind::Batch ? 0 : 10;
    case u'9':
        return 0;
    default:
        return plain;
    }
}

bool groupsSizes(PrintKind kind, const PrintSettings &settings)
{
    return kind == PrintKind::Single && settings.format == u'8';
}

// The remark is padded to 50 bytes first, so that all three slices lie within it. A remark of 30
// bytes puts bytes 1-20 in row index 2, bytes 21-30 and ten blanks in index 3, and ten blanks in
// index 4.
void remarkRows(PrintRows &table, const QString &remark)
{
    const QString padded = engine::big5::pad(remark, 50);
    const struct
    {
        size_t row;
        int pos, len;
    } parts[] = {{2, 1, 20}, {3, 21, 20}, {4, 41, 10}};
    // Rows the table does not have are skipped: with three rows only the first 20 bytes are shown.
    for (const auto &p : parts)
        if (p.row < table.rows.size())
            table.set(p.row, u"rem"_s, engine::big5::mid(padded, p.pos, p.len));
}

PrintRows documentPrintRows(engine::Database &db, const engine::Cursor &header, engine::Cursor &lines, PrintKind kind,
                            const PrintSettings &settings, bool noPrices)
{
    // This branch returns before zeroPrices is reached, so noPrices has no effect here;
    // documentVariables clears the flag for this kind in the same way.
    if (kind == PrintKind::FiveLine) {
        PrintRows t = linesOfCursor(db, kLines, lines);
        // A document without lines still gets one page (the marker and empty rows), so the remark has its rows.
        if (t.rows.empty()) {
            t.rows.push_back(t.emptyRow());
            t.set(0, u"goodno"_s, blankMarker());
        }
        // The fill must come before the remark. A document of one line gets the rows at index 2 to
        // 4 only through it, and remarkRows passes over rows that do not exist.
        pageFill(t, pageSize(kind, settings));
        remarkRows(t, header.text(u"remark"_s));
        return t;
    }
    // The rows come from the stored lines of the header's tradeno; the `lines` cursor is not read
    // on this path.
    if (groupsSizes(kind, settings)) {
        const engine::FieldDef goodname{u"goodname"_s, engine::FieldType::Char, 40, 0};
        PrintRows t = sizeGroups(storedLines(db, kLines, kKey, header.text(kKey), {goodname}), settings);
        if (noPrices)
            zeroPrices(t);
        pageFill(t, pageSize(kind, settings));
        // Comes last because the grouping and the fill both change which rows there are.
        renumber(t);
        return t;
    }
    // Prices are zeroed before the fill, so zeroPrices works on the document's own lines only.
    PrintRows t = linesOfCursor(db, kLines, lines);
    if (noPrices)
        zeroPrices(t);
    pageFill(t, pageSize(kind, settings));
    return t;
}

// --- variables -------------------------------------------------------------------------------------------------

PrintLookups::PrintLookups(engine::Database &db)
{
    // Gives null when the database does not define the table; variables() then treats it like a
    // code without a row. The alias is the lower-case name behind "_p", so CTM opens as "_pctm".
    // The order is set here because the later seeks go by the code.
    auto open = [&db](const QString &table, const QString &tag) -> std::unique_ptr<engine::TableCursor> {
        const engine::TableDef *def = db.table(table);
        if (!def)
            return nullptr;
        auto c = std::make_unique<engine::TableCursor>(db, *def, u"_p"_s + table.toLower());
        c->setOrder(tag);
        return c;
    };
    m_ctm = open(u"CTM"_s, u"ctmn"_s);
    m_sales = open(u"SALES"_s, u"salesn"_s);
    m_sig = open(u"SIG"_s, u"sign"_s);
}

// Defined here because the header only declares TableCursor, and unique_ptr needs the complete
// type to delete it.
PrintLookups::~PrintLookups() = default;

QVariantMap PrintLookups::variables(const engine::Cursor &header, PrintKind kind, const PrintSettings &settings,
                                    bool noPrices)
{
    // Fills the row only when the table is open and the code is found, and tells which by its
    // result.
    const auto fieldsOf = [](engine::TableCursor *c, const QString &key, const QStringList &fields, QVariantMap *row) {
        if (!c || !c->seek({key}))
            return false;
        for (const QString &f : fields)
            row->insert(f, c->value(f));
        return true;
    };
    // PartnerRows merely points at these maps, so they have to live until printVariables returns.
    // A pointer left null keeps the blanks of baseVariables in the result.
    QVariantMap customer, salesperson, footer;
    PartnerRows partners;
    if (fieldsOf(m_ctm.get(), header.text(u"ctmno"_s), customerFields(), &customer))
        partners.customer = &customer;
    if (fieldsOf(m_sales.get(), header.text(u"salesno"_s), salespersonFields(), &salesperson))
        partners.salesperson = &salesperson;
    if (settings.format != u'0' && fieldsOf(m_sig.get(), header.text(u"signo"_s), footerFields(), &footer))
        partners.footer = &footer;
    return printVariables(baseVariables(kind), header, kind, settings, noPrices, partners);
}

const QStringList &customerFields()
{
    // Has to contain the fields kCustomerVariables reads: a name absent here would be absent from
    // the row map and give a null variable.
    static const QStringList fields{u"idno"_s,    u"ctmname"_s,  u"tel1"_s,     u"fax1"_s,
                                    u"placeno"_s, u"addressr"_s, u"attention"_s};
    return fields;
}

const QStringList &salespersonFields()
{
    static const QStringList fields{u"salesname"_s};
    return fields;
}

const QStringList &footerFields()
{
    // Has to match the fields of kFooterVariables, which are looked up in the row by these names.
    static const QStringList fields{u"line_1"_s, u"line_2"_s, u"line_3"_s, u"line_4"_s,
                                    u"line_5"_s, u"line_6"_s, u"line_7"_s, u"line_8"_s};
    return fields;
}

QVariantMap baseVariables(PrintKind kind)
{
    const bool fiveLine = kind == PrintKind::FiveLine;
    QVariantMap v;
    v[u"OIsod"_s] = runtime::get2mark(41, 20);
    v[u"OIsos"_s] = runtime::get2mark(61, 20);
    if (kind == PrintKind::Single)
        v[u"cCtmpo"_s] = QString();
    // These blanks reach the print when a partner row is not found, since documentVariables then
    // sets nothing over them.
    v[u"cIdno"_s] = QString(8, u' ');
    v[u"cTel"_s] = QString(20, u' ');
    v[u"cFax"_s] = QString(20, u' ');
    v[u"cPlaceno"_s] = QString(10, u' ');
    for (int i = 1; i <= 8; ++i)
        v[u"cLine_%1"_s.arg(i)] = QString(30, u' ');
    v[u"cCtmname"_s] = QString();
    v[u"cAddressr"_s] = QString();
    v[u"cAttention"_s] = QString();
    v[u"nTotpquan1"_s] = 0;
    documents::putPublicDecimals(v);
    v[u"cSalesname"_s] = fiveLine ? QString() : QString(10, u' ');
    v[u"nTotpage"_s] = -1;
    return v;
}

// The VariableMaps made here serves one document, so its map is built by name. A run of many
// documents gains from keeping one VariableMaps and calling of() on it.
QVariantMap printVariables(const QVariantMap &base, const engine::Cursor &header, PrintKind kind,
                           const PrintSettings &settings, bool noPrices, const PartnerRows &partners)
{
    return VariableMaps(base).of(documentVariables(header, kind, settings, noPrices, partners));
}

namespace {

// The header fields the variables read and the variable each fills; the names as literals, so that no text is made
// per document for them. The first sixteen every print sets, then the two the five-line print leaves out, then the
// five only the standard print sets.
const FieldVariable kHeaderVariables[] = {
    {u"cAddresss"_s, u"addresss"_s}, {u"cCtmno"_s, u"ctmno"_s},         {u"cCurtype"_s, u"curtype"_s},
    {u"cMonthsec"_s, u"monthsec"_s}, {u"cPayment"_s, u"payment"_s},     {u"cRecpno"_s, u"recpno"_s},
    {u"cRemark"_s, u"remark"_s},     {u"cSalesno"_s, u"salesno"_s},     {u"cSender"_s, u"sender"_s},
    {u"cSendtype"_s, u"sendtype"_s}, {u"cSigno"_s, u"signo"_s},         {u"cStno"_s, u"stno"_s},
    {u"cTradeno"_s, u"tradeno"_s},   {u"dTradedate"_s, u"tradedate"_s}, {u"nAmount"_s, u"amount"_s},
    {u"nTax"_s, u"tax"_s},           {u"nTaxmark"_s, u"taxmark"_s},     {u"nTcostamt"_s, u"costamt"_s},
    {u"cUdfkey1"_s, u"udfkey1"_s},   {u"cUdfkey2"_s, u"udfkey2"_s},     {u"cUdfkey3"_s, u"udfkey3"_s},
    {u"cUdfkey4"_s, u"udfkey4"_s},   {u"cUdfkey5"_s, u"udfkey5"_s}};
// kCommon and kNotFiveLine are lengths of prefixes of the table above, kAmount and kTax are
// positions in it. Both positions lie below 16, so the two values are there for every kind. Moving
// or inserting an entry means changing these numbers.
constexpr size_t kCommon = 16, kNotFiveLine = 18, kAmount = 14, kTax = 15;

const FieldVariable kCustomerVariables[] = {{u"cIdno"_s, u"idno"_s},          {u"cCtmname"_s, u"ctmname"_s},
                                            {u"cTel"_s, u"tel1"_s},           {u"cFax"_s, u"fax1"_s},
                                            {u"cPlaceno"_s, u"placeno"_s},    {u"cAddressr"_s, u"addressr"_s},
                                            {u"cAttention"_s, u"attention"_s}};

const FieldVariable kFooterVariables[] = {
    {u"cLine_1"_s, u"line_1"_s}, {u"cLine_2"_s, u"line_2"_s}, {u"cLine_3"_s, u"line_3"_s}, {u"cLine_4"_s, u"line_4"_s},
    {u"cLine_5"_s, u"line_5"_s}, {u"cLine_6"_s, u"line_6"_s}, {u"cLine_7"_s, u"line_7"_s}, {u"cLine_8"_s, u"line_8"_s}};

} // namespace

// Each kind reads a prefix of one static table: 23 entries for the single print, 18 for the batch,
// 16 for the five-line print. The span stays valid for the whole program.
std::span<const FieldVariable> headerVariables(PrintKind kind)
{
    const size_t read = kind == PrintKind::Single     ? std::size(kHeaderVariables)
                        : kind == PrintKind::FiveLine ? kCommon
                                                      : kNotFiveLine;
    return std::span<const FieldVariable>(kHeaderVariables, read);
}

std::span<const FieldVariable> customerVariables()
{
    return kCustomerVariables;
}

std::span<const FieldVariable> footerVariables()
{
    return kFooterVariables;
}

VariableValues documentVariables(const engine::Cursor &header, PrintKind kind, const PrintSettings &settings,
                                 bool noPrices, const PartnerRows &partners)
{
    const bool fiveLine = kind == PrintKind::FiveLine;
    if (fiveLine)
        noPrices = false;
    VariableValues v;
    // The longest list has 43 values: 23 from the header, 1 for cCapprice, 3 under noPrices, 8
    // footer lines, 1 salesperson and 7 customer fields. So 48 avoids a reallocation.
    v.reserve(48);
    // A field the header lacks is a null value, as Cursor::value(name) gives it.
    for (const FieldVariable &h : headerVariables(kind)) {
        const int at = header.fieldIndex(h.field);
        v.emplace_back(h.name, at < 0 ? QVariant() : header.value(at));
    }
    // Works by position because the loop above adds one value per entry, even for a field the
    // header lacks. A value that does not convert counts as zero.
    const auto number = [&](size_t i) { return engine::toDecimal(v[i].second).value_or(engine::Decimal()); };
    v.emplace_back(u"cCapprice"_s, runtime::capprice(number(kAmount) + number(kTax)));
    // These repeat names already in the list and win by coming later, so they must stay behind the
    // header loop and the cCapprice above.
    if (noPrices) {
        v.emplace_back(u"nAmount"_s, decimalValue(engine::Decimal()));
        v.emplace_back(u"nTax"_s, decimalValue(engine::Decimal()));
        v.emplace_back(u"cCapprice"_s, QString());
    }
    // The format is tested here as well as in PrintLookups, because a caller may pass partner rows
    // of its own.
    if (settings.format != u'0' && partners.footer)
        for (const FieldVariable &l : kFooterVariables)
            v.emplace_back(l.name, partners.footer->value(l.field));
    if (partners.salesperson)
        v.emplace_back(u"cSalesname"_s, partners.salesperson->value(u"salesname"_s));
    if (partners.customer)
        for (const FieldVariable &c : kCustomerVariables)
            v.emplace_back(c.name, partners.customer->value(c.field));
    return v;
}

// Reuses the map layout of an earlier document as long as the same names come in the same order. A
// document whose customer has no row sets seven names fewer, so it takes the by-name path and
// becomes the new pattern.
QVariantMap VariableMaps::of(VariableValues values)
{
    // The sizes are compared first, since std::equal with three iterators would run past a shorter
    // m_names.
    const bool sameNames = values.size() == m_names.size() &&
                           std::equal(values.cbegin(), values.cend(), m_names.cbegin(),
                                      [](const auto &value, const QString &name) { return value.first == name; });
    if (!sameNames) {
        // Made by name; the places of its names are kept for the documents after it.
        m_first = m_base;
        m_names.clear();
        for (const auto &[name, value] : values) {
            m_first.insert(name, value);
            m_names.push_back(name);
        }
        // The places belong to the old names; emptied, they are worked out again for the next
        // document that matches.
        m_at.clear();
        return m_first;
    }
    if (m_at.size() != values.size()) { // the second document of the names: their places are found once
        m_at.clear();
        for (size_t k = 0; k < values.size(); ++k)
            m_at.emplace_back(std::distance(m_first.cbegin(), m_first.constFind(values[k].first)), k);
        // Of two values of one name the later is put in last.
        std::stable_sort(m_at.begin(), m_at.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    }
    QVariantMap v = m_first;
    auto it = v.begin(); // detaches from the first document's map once
    qsizetype at = 0;
    // Walks the map forward once, moving by the difference of places. Places 3, 3 and 7 give steps
    // of 3, 0 and 4, and the second value at place 3 replaces the first.
    for (const auto &[place, k] : m_at) {
        std::advance(it, place - at);
        at = place;
        it.value() = std::move(values[k].second);
    }
    return v;
}

// --- the batch -------------------------------------------------------------------------------------------------

void BatchHeaders::read(sqlite3_stmt *stmt)
{
    // The kinds taken before the row's texts: taking a blob's text changes the kind the column tells.
    uint32_t blobs = 0;
    // One bit per marked field, so at most 32 fields can be marked; selectBatchHeaders marks up to
    // four.
    for (size_t i = 0; i < m_marked; ++i)
        if (sqlite3_column_type(stmt, int(i)) == SQLITE_BLOB)
            blobs |= 1u << i;
    // At the first blob the earlier rows get empty masks. If that is the fourth row, three zeros
    // are added and then its own mask, which keeps m_blobs in step with m_rows. This relies on
    // m_rows not yet holding the current row.
    if (blobs && m_blobs.empty())
        m_blobs.resize(m_rows.size());
    if (!m_blobs.empty())
        m_blobs.push_back(blobs);
    m_rows.read(stmt);
}

int BatchHeaders::field(const QString &name) const
{
    const std::vector<engine::FieldDef> &fields = m_rows.fields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

std::shared_ptr<const BatchHeaders> selectBatchHeaders(engine::Database &db, const BatchBounds &b, QString *error)
{
    const engine::TableDef *outp = db.table(u"OUTP"_s);
    if (!outp) {
        if (error)
            *error = u"資料檔 OUTP 不存在"_s;
        return nullptr;
    }
    // The number and the looked-up codes (the fields rows are found by), the tax kind, then the fields the batch's
    // variables read, each once.
    QStringList names{u"tradeno"_s, u"ctmno"_s, u"salesno"_s, u"signo"_s, u"taxmark"_s};
    // The first four names above are the fields rows are found by. Reordering that list changes
    // which fields get their blobs marked.
    constexpr qsizetype kFoundBy = 4;
    for (const FieldVariable &v : headerVariables(PrintKind::Batch))
        if (!names.contains(v.field, Qt::CaseInsensitive))
            names << v.field;
    std::vector<engine::FieldDef> fields;
    size_t foundBy = 0;
    QStringList cols, where;
    // A name OUTP lacks is left out, and foundBy counts only those present, so the marked fields
    // remain the first ones of `fields`.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (const engine::FieldDef *f = outp->field(names[i])) {
            fields.push_back(*f);
            cols << q(f->name);
            if (i < kFoundBy)
                ++foundBy;
        }
    QVariantList params;
    // Adds the condition and its value together, which keeps the parameters in the order of the
    // placeholders.
    auto bound = [&](const QString &field, const char *op, const QVariant &value) {
        where << u"%1 %2 ?"_s.arg(q(field), QString::fromLatin1(op));
        params << value;
    };
    // Both ends are cut to the field's width in bytes and stripped of trailing blanks; an end that
    // is blank adds no condition. From "A1" with a blank end gives only a lower bound.
    auto text = [&](const QString &field, const QString &from, const QString &to, int width) {
        const QString f = engine::big5::rtrim(engine::big5::cut(from, width));
        const QString t = engine::big5::rtrim(engine::big5::cut(to, width));
        if (!f.trimmed().isEmpty())
            bound(field, ">=", f);
        if (!t.trimmed().isEmpty())
            bound(field, "<=", t);
    };
    text(u"tradeno"_s, b.tradeFrom, b.tradeTo, 10);
    text(u"ctmno"_s, b.ctmFrom, b.ctmTo, 10);
    if (b.dateFrom.isValid())
        bound(u"tradedate"_s, ">=", b.dateFrom);
    if (b.dateTo.isValid())
        bound(u"tradedate"_s, "<=", b.dateTo);
    if (!b.stno.trimmed().isEmpty())
        bound(u"stno"_s, "=", engine::big5::rtrim(engine::big5::cut(b.stno, 10)));
    const QString source = engine::Database::schemaFor(db.databaseOf(u"OUTP"_s)) + u".\"OUTP\""_s;
    // One statement: its own read snapshot is the moment the batch chooses its headers. After their fields, how many
    // headers are stored (counted once).
    engine::Statement st =
        db.prepare(u"SELECT %1, (SELECT count(*) FROM %2) FROM %2 %3 ORDER BY tradeno, recno"_s.arg(
                       cols.join(u','), source, where.isEmpty() ? QString() : u"WHERE "_s + where.join(u" AND "_s)),
                   error);
    if (!st)
        return nullptr;
    st.bindAll(params);
    // Taken before `fields` is moved from below. It is the index of the count column, which
    // follows the selected fields.
    const int stored = int(fields.size());
    auto headers = std::make_shared<BatchHeaders>(std::move(fields), foundBy);
    qint64 count = 0;
    while (st.step()) {
        headers->read(st.get());
        count = sqlite3_column_int64(st.get(), stored);
    }
    // step() also ends the loop on an error, so the state is asked here and a partly read list is
    // not handed out.
    if (!st.ok()) {
        if (error)
            *error = st.error();
        return nullptr;
    }
    headers->setEveryStored(count == qint64(headers->size()));
    return headers;
}

} // namespace sales
