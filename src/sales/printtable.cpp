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
#include <map>

using namespace Qt::StringLiterals;

namespace sales {

namespace {

QString q(const QString &name)
{
    return u'"' + name + u'"';
}

int settingNumber(const QString &text)
{
    return text.trimmed().toInt();
}

engine::Decimal decimalOf(const QVariant &v)
{
    return engine::toDecimal(v).value_or(engine::Decimal());
}

QVariant decimalValue(const engine::Decimal &d)
{
    return QVariant::fromValue(d);
}

QString fieldText(const PrintRows &t, size_t row, const QString &field)
{
    return t.at(row, field).toString();
}

} // namespace

PrintSettings PrintSettings::fromSettings(int xpageLine)
{
    PrintSettings s;
    const QString ruling = runtime::getmark(256, 1);
    const QString format = runtime::getmark(282, 1);
    s.ruling = ruling.isEmpty() ? u'0' : ruling.at(0);
    s.format = format.isEmpty() ? u'0' : format.at(0);
    s.xpageLine = xpageLine;
    s.groupBegin = settingNumber(runtime::get2mark(348, 2));
    s.groupEnd = settingNumber(runtime::get2mark(350, 2));
    s.sizeBegin = settingNumber(runtime::get2mark(352, 2));
    s.sizeEnd = settingNumber(runtime::get2mark(354, 2));
    s.qtyDecimals = std::clamp(settingNumber(runtime::getmark(250, 1)), 0, 9);
    s.priceDecimals = std::clamp(settingNumber(runtime::getmark(251, 1)), 0, 9);
    return s;
}

QString blankMarker()
{
    return u"***以下空白***"_s;
}

QString printLayout(PrintKind kind, const PrintSettings &settings)
{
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

QStringList salesPrintLayouts()
{
    return {u"rpoutfmt7"_s,  u"rpoutfmt7s"_s, u"rpoutfmt7w"_s, u"rpoutfmt8"_s,   u"rpoutfmt9"_s,
            u"rpoutfmta4"_s, u"rpoutfmta5"_s, u"rpoutfmth2"_s, u"rpoutfmts300"_s};
}

int pageSize(PrintKind kind, const PrintSettings &settings)
{
    const int plain = settings.xpageLine > 0 ? settings.xpageLine : 10;
    if (kind == PrintKind::FiveLine)
        return 10;
    switch (settings.format.unicode()) {
    case u'2':
    case u'7':
        return 5;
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

// --- rows ------------------------------------------------------------------------------------------------------

QVariant PrintRows::at(size_t row, const QString &field) const
{
    const int c = column(field);
    return c < 0 || row >= rows.size() ? QVariant() : rows[row].at(c);
}

void PrintRows::set(size_t row, const QString &field, const QVariant &value)
{
    const int c = column(field);
    if (c >= 0 && row < rows.size())
        rows[row][c] = value;
}

QVariantList PrintRows::emptyRow() const
{
    QVariantList row;
    row.reserve(qsizetype(def.fields.size()));
    for (const engine::FieldDef &f : def.fields)
        row << engine::emptyValue(f);
    return row;
}

engine::TableDef printTableDef(const engine::Database &db, const std::vector<engine::FieldDef> &extra)
{
    engine::TableDef def;
    if (const engine::TableDef *lines = db.table(u"OPITEM"_s))
        def = *lines;
    for (const engine::FieldDef &f : extra)
        if (def.fieldIndex(f.name) < 0)
            def.fields.push_back(f);
    def.name.clear();
    return def;
}

PrintRows linesOfCursor(const engine::Database &db, engine::Cursor &lines)
{
    PrintRows t;
    t.def = printTableDef(db);
    std::vector<int> from;
    for (const engine::FieldDef &f : t.def.fields)
        from.push_back(lines.fieldIndex(f.name));
    // The sales window's grid keeps its row.
    auto *view = dynamic_cast<engine::ViewCursor *>(&lines);
    const int keep = view ? view->position() : -1;
    for (bool more = lines.first(); more && !lines.eof(); more = lines.next()) {
        QVariantList row = t.emptyRow();
        for (size_t i = 0; i < from.size(); ++i)
            if (from[i] >= 0)
                row[qsizetype(i)] = lines.value(from[i]);
        t.rows.push_back(std::move(row));
    }
    if (keep >= 0)
        view->goPosition(keep);
    else
        lines.first();
    return t;
}

PrintRows storedLines(engine::Database &db, const QString &tradeno, const std::vector<engine::FieldDef> &extra,
                      const QVariantMap &extraValues)
{
    PrintRows t;
    t.def = printTableDef(db, extra);
    const engine::TableDef *lineTable = db.table(u"OPITEM"_s);
    if (!lineTable)
        return t;
    QStringList cols;
    for (const engine::FieldDef &f : lineTable->fields)
        cols << u"l."_s + q(f.name);
    const bool withName = t.column(u"goodname"_s) >= 0 && lineTable->fieldIndex(u"goodname"_s) < 0;
    if (withName)
        cols << u"(SELECT g.goodname FROM %1.\"GOODS\" g WHERE g.goodno = l.goodno ORDER BY g.recno LIMIT 1)"_s.arg(
            engine::Database::schemaFor(db.databaseOf(u"GOODS"_s)));
    const QString sql = u"SELECT %1 FROM %2.\"OPITEM\" l WHERE l.tradeno = ? ORDER BY l.line_no, l.recno"_s.arg(
        cols.join(u','), engine::Database::schemaFor(db.databaseOf(u"OPITEM"_s)));
    engine::Statement st = db.prepare(sql);
    if (!st)
        return t;
    st.bind(1, engine::big5::rtrim(tradeno));
    const int nameColumn = withName ? int(lineTable->fields.size()) : -1;
    while (st.step()) {
        QVariantList row = t.emptyRow();
        for (size_t i = 0; i < lineTable->fields.size(); ++i)
            row[qsizetype(i)] = engine::readColumn(st.get(), int(i), lineTable->fields[i]);
        if (nameColumn >= 0) {
            const int to = t.column(u"goodname"_s);
            row[to] = sqlite3_column_type(st.get(), nameColumn) == SQLITE_NULL
                          ? engine::emptyValue(t.def.fields[size_t(to)])
                          : engine::readColumn(st.get(), nameColumn, t.def.fields[size_t(to)]);
        }
        for (auto it = extraValues.begin(); it != extraValues.end(); ++it)
            if (const int c = t.column(it.key()); c >= 0)
                row[c] = it.value();
        t.rows.push_back(std::move(row));
    }
    return t;
}

void zeroPrices(PrintRows &table)
{
    const int c = table.column(u"saleprice"_s);
    if (c < 0)
        return;
    for (QVariantList &row : table.rows)
        row[c] = decimalValue(engine::Decimal());
}

void pageFill(PrintRows &table, int page)
{
    if (page <= 0)
        return;
    const size_t rest = table.rows.size() % size_t(page);
    if (rest == 0)
        return;
    QVariantList marker = table.emptyRow();
    if (const int c = table.column(u"goodno"_s); c >= 0)
        marker[c] = blankMarker();
    table.rows.push_back(std::move(marker));
    while (table.rows.size() % size_t(page) != 0)
        table.rows.push_back(table.emptyRow());
}

void renumber(PrintRows &table)
{
    for (size_t i = 0; i < table.rows.size(); ++i)
        table.set(i, u"line_no"_s, decimalValue(engine::Decimal::fromInt(qint64(i) + 1)));
}

PrintRows sizeGroups(const PrintRows &lines, const PrintSettings &settings)
{
    PrintRows out;
    out.def = lines.def;
    const int goodW = 20;
    auto part = [goodW](const QString &goodno, int begin, int end) {
        if (begin < 1 || end < begin)
            return QString();
        return engine::big5::mid(engine::big5::pad(goodno, goodW), begin, end - begin + 1);
    };
    auto priceText = [&settings](const QVariant &price) {
        return decimalOf(price).round(settings.priceDecimals).toString(settings.priceDecimals);
    };

    struct Size
    {
        QString group, size, goodno, price;
        engine::Decimal priceValue;
        engine::Decimal qty;
    };
    // Groups by key in key order, each remembering its first line; sizes by key, in the lines' order.
    std::vector<std::pair<QString, size_t>> groups;
    std::map<QString, size_t> groupIndex;
    std::vector<Size> sizes;
    std::map<QString, size_t> sizeIndex;
    for (size_t i = 0; i < lines.rows.size(); ++i) {
        const QString goodno = fieldText(lines, i, u"goodno"_s);
        const QString group = part(goodno, settings.groupBegin, settings.groupEnd).trimmed();
        const QString size = part(goodno, settings.sizeBegin, settings.sizeEnd).trimmed();
        const QString price = priceText(lines.at(i, u"saleprice"_s));
        const QString groupKey = group + price;
        if (!groupIndex.count(groupKey)) {
            groupIndex[groupKey] = groups.size();
            groups.emplace_back(groupKey, i);
        }
        const QString sizeKey = group + u'\x1f' + size + u'\x1f' + price;
        auto found = sizeIndex.find(sizeKey);
        if (found == sizeIndex.end()) {
            sizeIndex[sizeKey] = sizes.size();
            sizes.push_back({group, size, goodno, price, decimalOf(lines.at(i, u"saleprice"_s)),
                             decimalOf(lines.at(i, u"tradeqty"_s))});
        } else {
            sizes[found->second].qty += decimalOf(lines.at(i, u"tradeqty"_s));
        }
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto &a, const auto &b) { return engine::big5::compare(a.first, b.first) < 0; });
    std::stable_sort(sizes.begin(), sizes.end(),
                     [](const Size &a, const Size &b) { return engine::big5::compare(a.goodno, b.goodno) < 0; });

    const int remWidth = [&] {
        const engine::FieldDef *f = out.def.field(u"rem"_s);
        return f ? f->width : 60;
    }();
    for (const auto &[key, first] : groups) {
        QVariantList row = lines.rows[first];
        const QString group =
            part(fieldText(lines, first, u"goodno"_s), settings.groupBegin, settings.groupEnd).trimmed();
        const engine::Decimal price = decimalOf(lines.at(first, u"saleprice"_s));
        QStringList listed;
        engine::Decimal total;
        for (const Size &s : sizes) {
            if (s.group != group || s.priceValue != price)
                continue;
            listed << s.size + u'/' + s.qty.round(settings.qtyDecimals).toString(settings.qtyDecimals);
            total += s.qty;
        }
        out.rows.push_back(std::move(row));
        const size_t r = out.rows.size() - 1;
        out.set(r, u"goodno"_s, group);
        out.set(r, u"rem"_s, engine::big5::cut(listed.join(u','), remWidth));
        out.set(r, u"tradeqty"_s, decimalValue(total));
    }
    return out;
}

void remarkRows(PrintRows &table, const QString &remark)
{
    const QString padded = engine::big5::pad(remark, 50);
    const struct
    {
        size_t row;
        int pos, len;
    } parts[] = {{2, 1, 20}, {3, 21, 20}, {4, 41, 10}};
    for (const auto &p : parts)
        if (p.row < table.rows.size())
            table.set(p.row, u"rem"_s, engine::big5::mid(padded, p.pos, p.len));
}

PrintRows documentPrintRows(engine::Database &db, const engine::Cursor &header, engine::Cursor &lines, PrintKind kind,
                            const PrintSettings &settings, bool noPrices)
{
    if (kind == PrintKind::FiveLine) {
        PrintRows t = linesOfCursor(db, lines);
        // A document without lines still gets one page (the marker and empty rows), so the remark has its rows.
        if (t.rows.empty()) {
            t.rows.push_back(t.emptyRow());
            t.set(0, u"goodno"_s, blankMarker());
        }
        pageFill(t, pageSize(kind, settings));
        remarkRows(t, header.text(u"remark"_s));
        return t;
    }
    if (groupsSizes(kind, settings)) {
        const engine::FieldDef goodname{u"goodname"_s, engine::FieldType::Char, 40, 0};
        PrintRows t = sizeGroups(storedLines(db, header.text(u"tradeno"_s), {goodname}), settings);
        if (noPrices)
            zeroPrices(t);
        pageFill(t, pageSize(kind, settings));
        renumber(t);
        return t;
    }
    PrintRows t = linesOfCursor(db, lines);
    if (noPrices)
        zeroPrices(t);
    pageFill(t, pageSize(kind, settings));
    return t;
}

QString makePrintTable(engine::DataSession &session, const PrintRows &table, QString *error)
{
    engine::Database &db = session.database();
    engine::TableDef def = table.def;
    def.name = db.uniqueTempName(u"_o"_s).toUpper();
    if (!db.createCursorTable(def, error))
        return {};
    const QString alias = def.name.toLower();
    engine::TableCursor *c = session.useTable(def.name, alias, error);
    if (!c) {
        db.dropTempTable(def.name);
        return {};
    }
    for (const QVariantList &row : table.rows)
        if (!c->append(row, error)) {
            dropPrintTable(session, alias);
            return {};
        }
    c->first();
    return alias;
}

void dropPrintTable(engine::DataSession &session, const QString &alias)
{
    if (alias.isEmpty())
        return;
    session.close(alias);
    if (session.database().isTempTable(alias))
        session.database().dropTempTable(alias);
}

// --- variables -------------------------------------------------------------------------------------------------

PrintLookups::PrintLookups(engine::Database &db)
{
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

PrintLookups::~PrintLookups() = default;

QVariantMap PrintLookups::variables(const engine::Cursor &header, PrintKind kind, const PrintSettings &settings,
                                    bool noPrices)
{
    const bool fiveLine = kind == PrintKind::FiveLine;
    if (fiveLine)
        noPrices = false;
    QVariantMap v;
    v[u"OIsod"_s] = runtime::get2mark(41, 20);
    v[u"OIsos"_s] = runtime::get2mark(61, 20);
    auto from = [&](const char16_t *name, const char16_t *field) {
        v[QString::fromUtf16(name)] = header.value(QString::fromUtf16(field));
    };
    from(u"cTradeno", u"tradeno");
    from(u"dTradedate", u"tradedate");
    from(u"cCtmno", u"ctmno");
    from(u"cCurtype", u"curtype");
    from(u"cRecpno", u"recpno");
    from(u"cAddresss", u"addresss");
    from(u"cSalesno", u"salesno");
    from(u"cStno", u"stno");
    from(u"nAmount", u"amount");
    from(u"nTax", u"tax");
    from(u"cPayment", u"payment");
    from(u"cMonthsec", u"monthsec");
    from(u"cSender", u"sender");
    from(u"cSendtype", u"sendtype");
    from(u"cRemark", u"remark");
    from(u"cSigno", u"signo");
    if (!fiveLine) {
        from(u"nTaxmark", u"taxmark");
        from(u"nTcostamt", u"costamt");
    }
    if (kind == PrintKind::Single) {
        for (int i = 1; i <= 5; ++i)
            v[u"cUdfkey%1"_s.arg(i)] = header.value(u"udfkey%1"_s.arg(i));
        v[u"cCtmpo"_s] = QString();
    }
    const engine::Decimal amount = header.number(u"amount"_s), tax = header.number(u"tax"_s);
    v[u"cCapprice"_s] = runtime::capprice(amount + tax);
    if (noPrices) {
        v[u"nAmount"_s] = decimalValue(engine::Decimal());
        v[u"nTax"_s] = decimalValue(engine::Decimal());
        v[u"cCapprice"_s] = QString();
    }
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
    // The public decimals and masks, for the layouts' number columns.
    const runtime::PublicDecimals &d = runtime::publicDecimals();
    v[u"cQtydec"_s] = d.cQtydec;
    v[u"cPridec"_s] = d.cPridec;
    v[u"cAmodec"_s] = d.cAmodec;
    v[u"cQtypic"_s] = d.cQtypic;
    v[u"cPripic"_s] = d.cPripic;
    v[u"cAmopic"_s] = d.cAmopic;

    if (settings.format != u'0' && m_sig && m_sig->seek({header.text(u"signo"_s)}))
        for (int i = 1; i <= 8; ++i)
            v[u"cLine_%1"_s.arg(i)] = m_sig->value(u"line_%1"_s.arg(i));
    v[u"cSalesname"_s] = fiveLine ? QString() : QString(10, u' ');
    if (m_sales && m_sales->seek({header.text(u"salesno"_s)}))
        v[u"cSalesname"_s] = m_sales->value(u"salesname"_s);
    if (m_ctm && m_ctm->seek({header.text(u"ctmno"_s)})) {
        const struct
        {
            const char16_t *name, *field;
        } customer[] = {{u"cIdno", u"idno"},          {u"cCtmname", u"ctmname"}, {u"cTel", u"tel1"},
                        {u"cFax", u"fax1"},           {u"cPlaceno", u"placeno"}, {u"cAddressr", u"addressr"},
                        {u"cAttention", u"attention"}};
        for (const auto &c : customer)
            v[QString::fromUtf16(c.name)] = m_ctm->value(QString::fromUtf16(c.field));
    }
    v[u"nTotpage"_s] = -1;
    return v;
}

// --- the batch -------------------------------------------------------------------------------------------------

QString selectBatchHeaders(engine::DataSession &session, const BatchBounds &b, QString *error)
{
    engine::Database &db = session.database();
    const engine::TableDef *outp = db.table(u"OUTP"_s);
    if (!outp) {
        if (error)
            *error = u"資料檔 OUTP 不存在"_s;
        return {};
    }
    engine::TableDef def = *outp;
    def.name = db.uniqueTempName(u"_h"_s).toUpper();
    if (!db.createCursorTable(def, error))
        return {};
    QStringList cols, where;
    for (const engine::FieldDef &f : outp->fields)
        cols << q(f.name);
    QVariantList params;
    auto bound = [&](const QString &field, const char *op, const QVariant &value) {
        where << u"%1 %2 ?"_s.arg(q(field), QString::fromLatin1(op));
        params << value;
    };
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
    const QString sql = u"INSERT INTO temp.%1 (%2) SELECT %2 FROM %3 %4 ORDER BY tradeno, recno"_s.arg(
        q(def.name), cols.join(u','), source, where.isEmpty() ? QString() : u"WHERE "_s + where.join(u" AND "_s));
    if (!db.exec(sql, params, error)) {
        db.dropTempTable(def.name);
        return {};
    }
    const QString alias = def.name.toLower();
    engine::TableCursor *c = session.useTable(def.name, alias, error);
    if (!c) {
        db.dropTempTable(def.name);
        return {};
    }
    c->first();
    return alias;
}

PrintRows batchPrintRows(engine::Database &db, const engine::Cursor &header, const PrintSettings &settings,
                         bool noPrices)
{
    const engine::FieldDef taxmark{u"taxmark"_s, engine::FieldType::Numeric, 1, 0};
    PrintRows t = storedLines(db, header.text(u"tradeno"_s), {taxmark}, {{u"taxmark"_s, header.value(u"taxmark"_s)}});
    if (noPrices)
        zeroPrices(t);
    pageFill(t, pageSize(PrintKind::Batch, settings));
    return t;
}

} // namespace sales
