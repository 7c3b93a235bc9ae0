/*
 * Reads the touch counter's tables into plain row structs, either from the local database or over
 * a server connection, as m_server decides. The readers write the tail of a statement and pass it
 * to select, count or firstOfKeys; on the server road these end in onServer, which brings values
 * into the local fields' shapes so that one set of decoders serves both roads. Rows are mostly
 * decoded by position, so a field list and its decoder must change together. An empty optional
 * means a failed read, but goods, dishByKey, flatDish and lending also return it for a missing
 * row.
 */
#include "touchkit/tables/touchdata.h"

#include "database/rules/tablerows.h"
#include "database/serverschema.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/value.h"
#include "runtime/msgbox.h"
#include "runtime/sqlaccess.h"

#include <QDebug>
#include <QHash>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace touchkit {

namespace {

// A value toDecimal cannot convert becomes a default Decimal, so a decoder has no failure of its
// own to report.
engine::Decimal decimal(const QVariant &v)
{
    return engine::toDecimal(v).value_or(engine::Decimal());
}
// Narrows to int after taking the units at scale 0. Keys that may need 64 bits call unitsAt(0)
// themselves instead, as itemRows does for pkno.
int whole(const QVariant &v)
{
    return int(decimal(v).unitsAt(0));
}
// Kept in 64 bits, so a colour above the range of int is not cut; a value that is no number gives
// 0.
qint64 colour(const QVariant &v)
{
    return v.toLongLong();
}
QString text(const QVariant &v)
{
    return v.toString();
}

// The order of a list's page: its display order, recno breaking ties as the engine's paged views do.
const QString kByLine = u" ORDER BY line_no, recno LIMIT ? OFFSET ?"_s;

} // namespace

TouchData::TouchData(engine::Database &db) : m_db(db) {}

// Brings a book code to the ten bytes of its field, counted in Big5: "A" gets nine blanks behind
// it, while a code of two Chinese characters already fills four bytes and gets six. A longer code
// is cut, not refused, so two codes alike in their first ten bytes become the same key.
QString TouchData::padBook(const QString &code)
{
    return engine::big5::pad(engine::big5::cut(code, 10), 10);
}
// Set and group codes are twenty bytes wide. dishChoiceItems also uses this form as its hash key,
// so that codes from two tables meet whatever blanks they end with.
QString TouchData::padSet(const QString &code)
{
    return engine::big5::pad(engine::big5::cut(code, 20), 20);
}
QString TouchData::padArea(const QString &code)
{
    return engine::big5::pad(engine::big5::cut(code, 10), 10);
}

// queryFailed recognises a server failure by comparing with this exact text, so server failures
// must take their message from here and not from a copy.
QString TouchData::serverFailureMessage()
{
    return u"S 無法建立通道,請重新進入系統"_s;
}

// Shows the failure and returns false, so a caller can end with it in one statement. The server
// message already begins with its own letter and goes out unchanged; other texts get a W in front.
bool queryFailed(const QString &error)
{
    runtime::msgbox(error == TouchData::serverFailureMessage() ? error : u"W"_s + error);
    return false;
}

// The name goes into the statement as it stands and is not bound, so it has to be a table name
// written in the code, not something entered. On the server, TSTABLE alone has a second target,
// chosen by m_areaRows; the other names go through serverTableName.
QString TouchData::table(const char *name) const
{
    const QString local = QString::fromLatin1(name);
    if (!m_server)
        return local;
    return m_areaRows && local == u"TSTABLE"_s ? database::serverAreaRowsTableName() : database::serverTableName(local);
}

// PostgreSQL sorts text by the database's collation, which need not follow Big5. convert_to yields
// bytes, and bytes compare one by one, so codes sort by their Big5 values. A character without a
// Big5 code makes the server statement fail.
QString TouchData::codeOrder(const char *field) const
{
    const QString name = QString::fromLatin1(field);
    return m_server ? u"convert_to(%1, 'BIG5')"_s.arg(name) : name;
}

// whereOrder is everything behind the table name, and params fill its question marks from left to
// right. The columns come back in the order of fields, which the callers' decoders count on.
std::optional<std::vector<QVariantList>> TouchData::select(const char *name, const QStringList &fields,
                                                           const QString &whereOrder, const QVariantList &params,
                                                           QString *error)
{
    if (m_server)
        return onServer(name, fields, u"SELECT %1 FROM %2 %3"_s.arg(fields.join(u", "_s), table(name), whereOrder),
                        params, error);
    // The same statement, which selectRows writes from the same parts.
    return detail::selectRows(m_db, table(name), fields, whereOrder, params, error);
}

std::optional<int> TouchData::count(const char *name, const QString &where, const QVariantList &params, QString *error)
{
    const QString statement = u"SELECT count(*) FROM %1 %2"_s.arg(table(name), where);
    if (m_server) {
        const auto rows = onServer(name, {}, statement, params, error);
        if (!rows)
            return std::nullopt;
        // A result without a row or a column counts as 0 and not as a failure.
        return rows->empty() || rows->front().isEmpty() ? 0 : rows->front().front().toInt();
    }
    // Failure is read from a string of its own, because the caller may pass no error pointer and
    // the returned value alone would not tell a failed count from 0.
    QString err;
    const QVariant n = m_db.scalar(statement, params, &err);
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return std::nullopt;
    }
    return n.toInt();
}

// Looks up many keys with one statement on the server. The result has one entry for each key
// asked, in the order asked, and an empty list where no row has the key, so callers match it to
// their own list by index.
std::optional<std::vector<QVariantList>> TouchData::firstOfKeys(const char *name, const QString &keyField,
                                                                const QStringList &keys, const QStringList &fields,
                                                                QString *error)
{
    if (!m_server) {
        std::vector<QStringList> each;
        for (const QString &k : keys)
            each.push_back({k});
        return detail::firstRowsOfKeys(m_db, table(name), {keyField}, each, fields, error);
    }
    std::vector<QVariantList> out(size_t(keys.size()));
    // Without keys the condition would read IN (), which PostgreSQL does not accept.
    if (keys.isEmpty())
        return out;
    QStringList marks;
    QVariantList params;
    for (const QString &k : keys) {
        marks << u"?"_s;
        params << engine::big5::rtrim(k);
    }
    // The key is read as an extra first column and dropped again by mid(1) below. Sorting by recno
    // makes the first row met for a key the one with the lowest recno, the same row a single
    // lookup with LIMIT 1 would bring.
    const auto rows = select(name, QStringList{keyField} + fields,
                             u"WHERE %1 IN (%2) ORDER BY recno"_s.arg(keyField, marks.join(u", "_s)), params, error);
    if (!rows)
        return std::nullopt;
    QHash<QString, QVariantList> first;
    for (const QVariantList &r : *rows) {
        // onServer pads character fields to their width, while the wanted keys are trimmed;
        // trimming here lets the two meet.
        const QString key = engine::big5::rtrim(text(r.front()));
        if (!first.contains(key))
            first.insert(key, r.mid(1));
    }
    // Reads the hash without taking from it, so a key asked twice gets its row twice. For the keys
    // A1, B2, A1 and rows of A1 at recno 3 and 7, entries 0 and 2 hold the row of recno 3 and
    // entry 1 is empty.
    for (qsizetype i = 0; i < keys.size(); ++i)
        out[size_t(i)] = first.value(engine::big5::rtrim(keys.at(i)));
    return out;
}

// Returns the number of rows changed. 0 is a success, and storeLending uses it to decide that the
// row must be inserted instead of updated.
std::optional<qint64> TouchData::execute(const QString &statement, const QVariantList &params, QString *error)
{
    if (!m_server) {
        if (!m_db.exec(statement, params, error))
            return std::nullopt;
        return qint64(m_db.changes());
    }
    runtime::SqlConnection *connection = runtime::sqlConnection(runtime::currentSqlHandle());
    runtime::SqlRows rows;
    if (!connection || !connection->run(statement, params, &rows)) {
        // The log gets the real reason; the caller gets just the general message. The connection
        // may be null here, so its lastError is asked only when there is one.
        qWarning().noquote() << "touch statement on the database server failed:"
                             << (connection ? connection->lastError() : u"_xconnectionid holds no open connection"_s);
        if (error)
            *error = serverFailureMessage();
        return std::nullopt;
    }
    return rows.changed;
}

// Runs a server statement and gives its rows the shapes of the local fields. An empty fields list
// switches the shaping off, which count and hasField use for their single computed value. Any
// failure is logged with its reason and reported with the general message, and no partial result
// is returned.
std::optional<std::vector<QVariantList>> TouchData::onServer(const char *name, const QStringList &fields,
                                                             const QString &statement, const QVariantList &params,
                                                             QString *error)
{
    const auto failed = [&](const QString &why) -> std::optional<std::vector<QVariantList>> {
        qWarning().noquote() << "touch query on the database server failed:" << why;
        if (error)
            *error = serverFailureMessage();
        return std::nullopt;
    };
    // Looked up on each call by the current handle and not kept, so a reader follows a change of
    // the handle.
    runtime::SqlConnection *connection = runtime::sqlConnection(runtime::currentSqlHandle());
    if (!connection)
        return failed(u"_xconnectionid holds no open connection"_s);
    runtime::SqlRows rows;
    if (!connection->run(statement, params, &rows))
        return failed(connection->lastError());
    // Fewer columns than fields would leave the decoders indexing past the end of a row. Extra
    // columns are allowed and pass through as they came.
    if (!rows.hasRowSet || rows.columns.size() < size_t(fields.size()))
        return failed(u"the statement brought no rows of its fields: "_s + statement);
    // Runs parallel to the leading columns of a row; a null entry marks a column whose value is
    // taken unshaped.
    std::vector<const engine::FieldDef *> defs;
    QString why;
    for (const QString &f : fields) {
        // The hidden recno is no field of the catalogue: the server's identity comes as it is.
        if (f == u"recno"_s) {
            defs.push_back(nullptr);
            continue;
        }
        // The field's type and width come from the local database's catalogue, so the server road
        // needs m_db as well, and a field unknown there fails the read even when the server has
        // it.
        const engine::FieldDef *def = detail::fieldOf(m_db, QString::fromLatin1(name), f, &why);
        if (!def)
            return failed(why);
        defs.push_back(def);
    }
    std::vector<QVariantList> out;
    out.reserve(rows.rows.size());
    for (const std::vector<QVariant> &row : rows.rows) {
        QVariantList shaped;
        shaped.reserve(qsizetype(row.size()));
        for (size_t i = 0; i < row.size(); ++i) {
            if (i >= defs.size() || !defs[i]) {
                shaped << row[i];
                continue;
            }
            const engine::FieldDef &f = *defs[i];
            QVariant value;
            if (!row[i].isValid()) {
                // NULL from the server becomes the field's empty value, so the decoders meet what
                // an empty local field would give them.
                value = engine::emptyValue(f);
            } else if (f.type == engine::FieldType::Char) {
                // CHAR(n) counts characters, the local field Big5 bytes: a text that does not fit is refused.
                const QString t = engine::big5::rtrim(row[i].toString());
                // Five Chinese characters fit a server CHAR(5) but take ten Big5 bytes, so against
                // a local width of 5 the whole read fails. Cutting the text would hand out a code
                // or name that is not the stored one.
                if (engine::big5::width(t) > f.width)
                    return failed(u"%1.%2 is wider than C(%3): %4"_s.arg(table(name), f.name).arg(f.width).arg(t));
                // Padded to the full width as in a local row. Callers that want the bare text trim
                // it themselves, and the padded key helpers match it directly.
                value = engine::big5::pad(t, f.width);
            } else if (!engine::normalize(row[i], f, &value, &why)) {
                // One value that does not fit its field fails the whole read, not just its row.
                return failed(why);
            }
            shaped << value;
        }
        out.push_back(std::move(shaped));
    }
    return out;
}

std::optional<int> TouchData::countBooks(QString *error)
{
    return count("TSMENU", {}, {}, error);
}

// Pages through the books in the order of their codes, with recno settling equal codes so that a
// row does not move between pages from one call to the next.
std::optional<std::vector<BookRow>> TouchData::books(int offset, int limit, QString *error)
{
    const auto rows = select("TSMENU", {u"tsmno"_s, u"tsmname"_s, u"tsmcolor"_s, u"tsmbcolor"_s, u"tsmfont"_s},
                             u"ORDER BY %1, recno LIMIT ? OFFSET ?"_s.arg(codeOrder("tsmno")), {limit, offset}, error);
    if (!rows)
        return std::nullopt;
    std::vector<BookRow> out;
    // BookRow takes the font before the two colours, while the statement reads it last; hence r[4]
    // in third place.
    for (const QVariantList &r : *rows)
        out.push_back({text(r[0]), text(r[1]), text(r[4]), colour(r[2]), colour(r[3])});
    return out;
}

std::optional<int> TouchData::countKinds(const QString &book, QString *error)
{
    return count("TSMMK", u"WHERE tsmno = ?"_s, {padBook(book)}, error);
}

// The parameters must stand as book, limit, offset, because kByLine adds its two question marks
// behind the one of the condition.
std::optional<std::vector<KindRow>> TouchData::kinds(const QString &book, int offset, int limit, QString *error)
{
    const auto rows =
        select("TSMMK", {u"tsmno"_s, u"pkno"_s, u"mkdname"_s, u"tskcolor"_s, u"tskbcolor"_s, u"tskfont"_s},
               u"WHERE tsmno = ?"_s + kByLine, {padBook(book), limit, offset}, error);
    if (!rows)
        return std::nullopt;
    std::vector<KindRow> out;
    // The order of KindRow is not that of the columns: both names and the font come first, then
    // the key r[1] and the colours.
    for (const QVariantList &r : *rows)
        out.push_back({text(r[0]), text(r[2]), text(r[5]), whole(r[1]), colour(r[3]), colour(r[4])});
    return out;
}

// A kind that does not exist gives the default look and not a failure, so a caller can draw with
// the result at once.
std::optional<KindLook> TouchData::kindLook(const QString &book, int kind, QString *error)
{
    const auto rows = select("TSMMK", {u"tskcolor"_s, u"tskfont"_s},
                             u"WHERE tsmno = ? AND pkno = ? ORDER BY recno LIMIT 1"_s, {padBook(book), kind}, error);
    if (!rows)
        return std::nullopt;
    if (rows->empty())
        return KindLook{};
    return KindLook{colour(rows->front()[0]), text(rows->front()[1])};
}

std::optional<int> TouchData::countDishes(const QString &book, int kind, QString *error)
{
    return count("TSMMG", u"WHERE tsmno = ? AND kpkno = ?"_s, {padBook(book), kind}, error);
}

std::optional<std::vector<DishRow>> TouchData::dishes(const QString &book, int kind, int offset, int limit,
                                                      QString *error)
{
    // kpkno is the key of the kind the dish stands in and pkno the dish's own key; the indexes
    // below follow this list from 0 to 8.
    const auto rows = select("TSMMG",
                             {u"tsmno"_s, u"kpkno"_s, u"pkno"_s, u"goodno"_s, u"goodname2"_s, u"listprice"_s,
                              u"tsgcolor"_s, u"tsgbcolor"_s, u"tsgfont"_s},
                             u"WHERE tsmno = ? AND kpkno = ?"_s + kByLine, {padBook(book), kind, limit, offset}, error);
    if (!rows)
        return std::nullopt;
    std::vector<DishRow> out;
    for (const QVariantList &r : *rows) {
        DishRow d;
        d.tsmno = text(r[0]);
        d.kpkno = whole(r[1]);
        d.pkno = whole(r[2]);
        d.goodno = text(r[3]);
        d.goodname2 = text(r[4]);
        d.listprice = decimal(r[5]);
        d.tsgcolor = colour(r[6]);
        d.tsgbcolor = colour(r[7]);
        d.tsgfont = text(r[8]);
        out.push_back(std::move(d));
    }
    return out;
}

// Gives one price for each code, in the order asked. A code without goods gets a default Decimal,
// so the result alone does not show whether the goods exists.
std::optional<std::vector<engine::Decimal>> TouchData::goodsListPrices(const QStringList &goodnos, QString *error)
{
    const auto rows = firstOfKeys("GOODS", u"goodno"_s, goodnos, {u"listprice"_s}, error);
    if (!rows)
        return std::nullopt;
    std::vector<engine::Decimal> out;
    for (const QVariantList &r : *rows)
        out.push_back(r.isEmpty() ? engine::Decimal() : decimal(r[0]));
    return out;
}

// Finds a goods by its number or its barcode and joins its TSGOODS row to it. The result is empty
// both when nothing matches and when a read fails, so a caller that must tell them apart has to
// look at error.
std::optional<TouchGoods> TouchData::goods(const QString &code, QString *error)
{
    const QStringList fields{u"goodno"_s,   u"gbarcode"_s, u"goodname"_s, u"kindno"_s,   u"photopath"_s, u"listprice"_s,
                             u"discrate"_s, u"cost"_s,     u"scost"_s,    u"quantity"_s, u"safeqty"_s,   u"stopmark"_s};
    std::optional<std::vector<QVariantList>> rows;
    // The number goes first: a code that is one goods' number and another's barcode finds the
    // former. The barcode is asked only when no number matched.
    for (const char *key : {"goodno", "gbarcode"}) {
        rows = select("GOODS", fields, u"WHERE %1 = ? ORDER BY recno LIMIT 1"_s.arg(QLatin1StringView(key)),
                      {engine::big5::rtrim(code)}, error);
        if (!rows)
            return std::nullopt;
        if (!rows->empty())
            break;
    }
    if (rows->empty())
        return std::nullopt;
    const QVariantList &g = rows->front();
    TouchGoods out;
    out.goodno = text(g[0]);
    out.gbarcode = text(g[1]);
    out.goodname = text(g[2]);
    out.kindno = text(g[3]);
    out.photopath = text(g[4]);
    out.listprice = decimal(g[5]);
    out.discrate = decimal(g[6]);
    out.cost = decimal(g[7]);
    out.scost = decimal(g[8]);
    out.quantity = decimal(g[9]);
    out.safeqty = decimal(g[10]);
    out.stopmark = decimal(g[11]);

    // The column list is built in four blocks that are decoded by position below: five single
    // fields at 0 to 4, nine flags at 5 to 13, four list prices at 14 to 17, and ten pairs at 18
    // to 37. A field added to one block shifts the ones behind it.
    QStringList touch{u"ctmno"_s, u"btradeno"_s, u"limitprice"_s, u"stax"_s, u"pointqty"_s};
    const QStringList flags{u"cobmk"_s,  u"notaxmk"_s,  u"staxmk"_s, u"shmark"_s,   u"zmark"_s,
                            u"prmark"_s, u"peoplemk"_s, u"pgmark"_s, u"pointtype"_s};
    touch << flags;
    for (int i = 6; i <= 9; ++i)
        touch << u"listprice%1"_s.arg(i);
    for (int i = 1; i <= 10; ++i)
        touch << u"maxqty%1"_s.arg(i) << u"mprice%1"_s.arg(i);
    // Looks up by the number just read and not by the code passed in, which may have been a
    // barcode.
    const auto extra = select("TSGOODS", touch, u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s,
                              {engine::big5::rtrim(out.goodno)}, error);
    if (!extra)
        return std::nullopt;
    // Stands in for a missing TSGOODS row with as many invalid values as there are columns, so the
    // decoding below needs no second path for goods without that row.
    const QVariantList none(touch.size());
    const QVariantList &t = extra->empty() ? none : extra->front();
    out.ctmno = text(t[0]);
    out.btradeno = text(t[1]);
    out.limitprice = decimal(t[2]);
    out.stax = decimal(t[3]);
    out.pointqty = decimal(t[4]);
    // Must list the members in the same order as flags above, since the two are matched by index
    // alone.
    int *flagFields[] = {&out.cobmk,  &out.notaxmk,  &out.staxmk, &out.shmark,   &out.zmark,
                         &out.prmark, &out.peoplemk, &out.pgmark, &out.pointtype};
    for (int i = 0; i < int(std::size(flagFields)); ++i)
        *flagFields[i] = whole(t[5 + i]);
    // Starts at 14, behind the five fields and nine flags, and from here on moves with each value
    // taken.
    int at = 5 + int(std::size(flagFields));
    for (int i = 0; i < 4; ++i)
        out.listprices6to9.push_back(decimal(t[at++]));
    // Quantity and price alternate, as they were added to the list: 18 is maxqty1, 19 is mprice1,
    // and 37 is mprice10.
    for (int i = 0; i < 10; ++i) {
        out.maxqty.push_back(decimal(t[at++]));
        out.mprice.push_back(decimal(t[at++]));
    }
    return out;
}

namespace {

// The list of a dish's sets or groups: its table, the condition on the dish and its parameters.
struct SetList
{
    const char *table;
    QString where;
    QVariantList params;
};
// Decides which table lists the choices of a dish. Combo sets hang on the dish itself; seasoning
// groups hang on the dish when its source is "0" and otherwise on its whole kind. For dish 5 of
// kind 2, source "0" reads TSMMGT with 2 and 5, and another source reads TSMMKT with 2 alone.
SetList setListOf(ChoiceKind kind, const ChoiceDish &dish)
{
    const QString book = TouchData::padBook(dish.book);
    if (kind == ChoiceKind::Combo)
        return {"TSMMGP", u"WHERE tsmno = ? AND kpkno = ? AND gpkno = ?"_s, {book, dish.kind, dish.dish}};
    if (dish.source == u"0"_s)
        return {"TSMMGT", u"WHERE tsmno = ? AND kpkno = ? AND gpkno = ?"_s, {book, dish.kind, dish.dish}};
    return {"TSMMKT", u"WHERE tsmno = ? AND kpkno = ?"_s, {book, dish.kind}};
}

const char *itemTable(ChoiceKind kind)
{
    return kind == ChoiceKind::Combo ? "TSTSTGI" : "TSTSTM";
}

// itemRows decodes by position, so the nine shared columns must stay at 0 to 8 for both kinds.
// Only the name of the caption column differs; the combo columns may only be added behind them.
QStringList itemFields(ChoiceKind kind)
{
    // A seasoning item asks no quantity: qtyflag, last, only for combo items.
    QStringList fields{u"gtstno"_s,     u"pkno"_s,       kind == ChoiceKind::Combo ? u"pkgoodname"_s : u"tstname"_s,
                       u"addprice"_s,   u"oneflag"_s,    u"maxflag"_s,
                       u"bbackcolor"_s, u"gfontcolor"_s, u"gfontname"_s};
    if (kind == ChoiceKind::Combo)
        fields << u"qtyflag"_s << u"goodno"_s;
    return fields;
}

// Has no kind to go by and tells combo rows by their length: eleven columns with qtyflag at 9 and
// goodno at 10, against nine for a seasoning.
std::vector<ChoiceItemRow> itemRows(const std::vector<QVariantList> &rows)
{
    std::vector<ChoiceItemRow> out;
    out.reserve(rows.size());
    for (const QVariantList &r : rows) {
        ChoiceItemRow i;
        i.gtstno = text(r[0]);
        // Takes the 64-bit units directly, because whole would narrow the key to int and
        // itemLimits looks items up by a qint64 key.
        i.pkno = decimal(r[1]).unitsAt(0);
        i.caption = text(r[2]);
        i.addprice = decimal(r[3]);
        i.limits = {whole(r[4]), whole(r[5]), r.size() > 9 ? whole(r[9]) : 0};
        i.bbackcolor = colour(r[6]);
        i.gfontcolor = colour(r[7]);
        i.gfontname = text(r[8]);
        if (r.size() > 10)
            i.goodno = text(r[10]);
        out.push_back(std::move(i));
    }
    return out;
}

} // namespace

std::optional<std::vector<SizeRow>> TouchData::sizes(const ChoiceDish &dish, QString *error)
{
    // gpkno holds the key of the dish the size belongs to, while pkno is the size's own key. The
    // list is not paged; a dish without sizes gives an empty vector.
    const auto rows = select("TSMMGS", {u"pkno"_s, u"sizename"_s, u"listprice"_s},
                             u"WHERE tsmno = ? AND kpkno = ? AND gpkno = ? ORDER BY line_no, recno"_s,
                             {padBook(dish.book), dish.kind, dish.dish}, error);
    if (!rows)
        return std::nullopt;
    std::vector<SizeRow> out;
    for (const QVariantList &r : *rows)
        out.push_back({decimal(r[0]).unitsAt(0), text(r[1]), decimal(r[2])});
    return out;
}

// Takes table and condition from setListOf just as choiceSets does, so the count and the pages
// describe the same rows.
std::optional<int> TouchData::countChoiceSets(ChoiceKind kind, const ChoiceDish &dish, QString *error)
{
    const SetList list = setListOf(kind, dish);
    return count(list.table, list.where, list.params, error);
}

// Lists a dish's combo sets or seasoning groups. A limit of 0 or more brings one page in display
// order; a negative one brings the full list in the order of recno, and offset is then not used.
std::optional<std::vector<ChoiceSetRow>> TouchData::choiceSets(ChoiceKind kind, const ChoiceDish &dish, int offset,
                                                               int limit, QString *error)
{
    SetList list = setListOf(kind, dish);
    QString order = u" ORDER BY recno"_s;
    if (limit >= 0) {
        order = kByLine;
        // Appended behind the parameters of the condition, in the order in which kByLine names
        // them.
        list.params << limit << offset;
    }
    const QStringList fields =
        kind == ChoiceKind::Combo ? QStringList{u"gtstno"_s, u"pkname"_s} : QStringList{u"gtstno"_s};
    const auto rows = select(list.table, fields, list.where + order, list.params, error);
    if (!rows)
        return std::nullopt;
    std::vector<ChoiceSetRow> out;
    for (const QVariantList &r : *rows)
        out.push_back({text(r[0]), kind == ChoiceKind::Combo ? text(r[1]) : QString()});
    // Combo sets carry their name in the row just read. Seasoning groups hold only a code and take
    // their captions from TSTST below, which an empty list has no need to ask.
    if (kind == ChoiceKind::Combo || out.empty())
        return out;
    QStringList keys;
    for (const ChoiceSetRow &set : out)
        keys << engine::big5::rtrim(set.gtstno);
    const auto captions = firstOfKeys("TSTST", u"gtstno"_s, keys, {u"gtstname"_s}, error);
    if (!captions)
        return std::nullopt;
    // captions runs parallel to out, as keys was filled from it in order. A group without a TSTST
    // row stays in the list with an empty caption.
    for (size_t i = 0; i < out.size(); ++i)
        if (!(*captions)[i].isEmpty())
            out[i].caption = text((*captions)[i][0]);
    return out;
}

std::optional<int> TouchData::countChoiceItems(ChoiceKind kind, const QString &set, QString *error)
{
    return count(itemTable(kind), u"WHERE gtstno = ?"_s, {padSet(set)}, error);
}

std::optional<std::vector<ChoiceItemRow>> TouchData::choiceItems(ChoiceKind kind, const QString &set, int offset,
                                                                 int limit, QString *error)
{
    const auto rows =
        select(itemTable(kind), itemFields(kind), u"WHERE gtstno = ?"_s + kByLine, {padSet(set), limit, offset}, error);
    if (!rows)
        return std::nullopt;
    return itemRows(*rows);
}

// Reads the full item columns just to reuse itemRows, which knows where the limits stand. An item
// that is not found gets default limits and is not a failure.
std::optional<ItemLimits> TouchData::itemLimits(ChoiceKind kind, const QString &set, qint64 pkno, QString *error)
{
    const auto rows = select(itemTable(kind), itemFields(kind),
                             u"WHERE gtstno = ? AND pkno = ? ORDER BY recno LIMIT 1"_s, {padSet(set), pkno}, error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? ItemLimits{} : itemRows(*rows).front().limits;
}

// Collects the items of all the dish's sets with two statements for a combo and one more for the
// seasoning captions, however many sets there are. The result follows the sets in their order by
// recno and, inside a set, the items by line_no.
std::optional<std::vector<ChoiceItemRow>> TouchData::dishChoiceItems(ChoiceKind kind, const ChoiceDish &dish,
                                                                     QString *error)
{
    const auto sets = choiceSets(kind, dish, 0, -1, error);
    if (!sets)
        return std::nullopt;
    std::vector<ChoiceItemRow> out;
    if (sets->empty())
        return out;
    QStringList marks;
    QVariantList codes;
    for (const ChoiceSetRow &set : *sets) {
        marks << u"?"_s;
        codes << padSet(set.gtstno);
    }
    const auto rows = select(itemTable(kind), itemFields(kind),
                             u"WHERE gtstno IN (%1) ORDER BY line_no, recno"_s.arg(marks.join(u", "_s)), codes, error);
    if (!rows)
        return std::nullopt;
    QHash<QString, std::vector<ChoiceItemRow>> bySet;
    // The vector itemRows returns lives until the loop ends, so its items can be moved into the
    // groups.
    for (ChoiceItemRow &item : itemRows(*rows))
        bySet[padSet(item.gtstno)].push_back(std::move(item));
    // Walks the dish's own list and not the hash, whose order is undefined. The items are copied,
    // so a set listed twice brings its items twice; a set without items adds nothing.
    for (const ChoiceSetRow &set : *sets) {
        const auto it = bySet.constFind(padSet(set.gtstno));
        if (it != bySet.cend())
            out.insert(out.end(), it->begin(), it->end());
    }
    return out;
}

// A group without a row gets the default rule. setMealParts reads TSTSTG too, but by tsmno and
// pkno, so a change to the table concerns both.
std::optional<GroupRule> TouchData::groupRule(const QString &group, QString *error)
{
    const auto rows = select("TSTSTG", {u"addmark"_s, u"taddpri"_s}, u"WHERE gtstno = ? ORDER BY recno LIMIT 1"_s,
                             {padSet(group)}, error);
    if (!rows)
        return std::nullopt;
    if (rows->empty())
        return GroupRule{};
    return GroupRule{whole(rows->front()[0]), decimal(rows->front()[1])};
}

// Adds one to the highest number stored, found by sorting the text backwards; that is the numeric
// maximum as long as the numbers are padded to equal length. "0000000041" gives "0000000042", and
// an empty table gives "0000000001". The number is only computed here, not reserved.
std::optional<QString> TouchData::nextOrderNumber(QString *error)
{
    const auto rows =
        select("TOUTP", {u"tradeno"_s}, u"ORDER BY %1 DESC, recno LIMIT 1"_s.arg(codeOrder("tradeno")), {}, error);
    if (!rows)
        return std::nullopt;
    // Text that is not a number converts to 0, so counting would then go on from 1.
    const qint64 last = rows->empty() ? 0 : text(rows->front()[0]).trimmed().toLongLong();
    return u"%1"_s.arg(last + 1, 10, 10, QChar(u'0'));
}

// Answers false at the first table that holds a row, without counting the rest. loadSampleSet
// writes into all three tables and depends on this answer to keep from mixing its rows with an
// existing menu.
std::optional<bool> TouchData::menuIsEmpty(QString *error)
{
    for (const char *t : {"TSMENU", "TSMMK", "TSMMG"}) {
        const auto n = count(t, {}, {}, error);
        if (!n)
            return std::nullopt;
        if (*n > 0)
            return false;
    }
    return true;
}

// --- the dish promotions -------------------------------------------------------------------------------------------

namespace {

// The fields of each promotion table the rules read, beside the dish and window every table has.
QStringList promotionFields(promotions::Kind kind)
{
    QStringList f{u"tsmno"_s,  u"gpkno"_s,   u"begdate"_s, u"enddate"_s,   u"beghour"_s,
                  u"begmin"_s, u"endhour"_s, u"endmin"_s,  u"promprice"_s, u"promdis"_s};
    using promotions::Kind;
    // The sale is the one kind read without day columns. The others have day1 to day8, and the
    // time-limited promotion adds day9 and day10 below.
    if (kind != Kind::TimeLimitedSale)
        for (int d = 1; d <= 8; ++d)
            f << u"day%1"_s.arg(d);
    switch (kind) {
    case Kind::TimeLimitedPromotion:
        f << u"gsize"_s << u"day9"_s << u"day10"_s;
        break;
    case Kind::TimeLimitedSale:
        f << u"gsize"_s;
        break;
    case Kind::Quantity:
        f << u"tsmno2"_s << u"gpkno2"_s << u"tradeqty"_s << u"tradeqty2"_s;
        break;
    case Kind::AmountThreshold:
        f << u"dstype"_s << u"setamo"_s;
        break;
    case Kind::Companion:
        f << u"tsmno2"_s << u"gpkno2"_s << u"tradeqty"_s << u"tradeqty2"_s << u"promno"_s << u"line_no"_s;
        break;
    }
    return f;
}

// The enum value less one is the index, so the kinds must run from 1 to 5 in the order of these
// tables. A new kind needs its name here, or the index runs past the array.
const char *promotionTable(promotions::Kind kind)
{
    static const char *const names[] = {"PROMOTION1", "PROMOTION2", "PROMOTION3", "PROMOTION4", "PROMOTION5"};
    return names[int(kind) - 1];
}

// Matches values to members by field name and not by position, because the list differs from kind
// to kind. Members whose field was not read keep their defaults, and a field without a branch here
// is passed over.
promotions::PromotionRow promotionRow(const QStringList &fields, const QVariantList &r)
{
    promotions::PromotionRow row;
    // fields and r run parallel, so r must hold at least as many values. For a day column the
    // digits behind "day" give the slot: "day10" has 10 and goes to index 9.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString &f = fields[i];
        const QVariant &v = r[i];
        if (f == u"tsmno")
            row.tsmno = text(v);
        else if (f == u"gpkno")
            row.gpkno = whole(v);
        else if (f == u"begdate")
            row.begdate = v.toDate();
        else if (f == u"enddate")
            row.enddate = v.toDate();
        else if (f == u"beghour")
            row.beghour = whole(v);
        else if (f == u"begmin")
            row.begmin = whole(v);
        else if (f == u"endhour")
            row.endhour = whole(v);
        else if (f == u"endmin")
            row.endmin = whole(v);
        else if (f == u"promprice")
            row.promprice = decimal(v);
        else if (f == u"promdis")
            row.promdis = decimal(v);
        else if (f == u"gsize")
            row.gsize = text(v);
        else if (f.startsWith(u"day"))
            row.day[size_t(f.mid(3).toInt() - 1)] = whole(v);
        else if (f == u"tsmno2")
            row.tsmno2 = text(v);
        else if (f == u"gpkno2")
            row.gpkno2 = whole(v);
        else if (f == u"tradeqty")
            row.tradeqty = decimal(v);
        else if (f == u"tradeqty2")
            row.tradeqty2 = decimal(v);
        else if (f == u"dstype")
            row.dstype = whole(v);
        else if (f == u"setamo")
            row.setamo = decimal(v);
        else if (f == u"promno")
            row.promno = text(v);
        else if (f == u"line_no")
            row.line_no = decimal(v);
    }
    return row;
}

} // namespace

std::optional<std::vector<promotions::PromotionRow>>
TouchData::promotionRows(promotions::Kind kind, const QString &book, int dish, QString *error)
{
    return promotionRowsWhere(kind, u"WHERE tsmno = ? AND gpkno = ? ORDER BY recno"_s, {padBook(book), dish}, error);
}

// Brings together the rows of one promotion number in line order, whichever dishes they name. The
// number is cut and padded to ten bytes, as book codes are.
std::optional<std::vector<promotions::PromotionRow>> TouchData::companionRows(const QString &promno, QString *error)
{
    return promotionRowsWhere(promotions::Kind::Companion, u"WHERE promno = ? ORDER BY line_no, recno"_s,
                              {engine::big5::pad(engine::big5::cut(promno, 10), 10)}, error);
}

// Both promotion readers by dish and by number end here. The same fields list goes to the
// statement and to promotionRow, which is what pairs each value with its name.
std::optional<std::vector<promotions::PromotionRow>> TouchData::promotionRowsWhere(promotions::Kind kind,
                                                                                   const QString &whereOrder,
                                                                                   const QVariantList &params,
                                                                                   QString *error)
{
    const QStringList fields = promotionFields(kind);
    const auto rows = select(promotionTable(kind), fields, whereOrder, params, error);
    if (!rows)
        return std::nullopt;
    std::vector<promotions::PromotionRow> out;
    for (const QVariantList &r : *rows)
        out.push_back(promotionRow(fields, r));
    return out;
}

std::optional<bool> TouchData::isHoliday(const QDate &date, QString *error)
{
    // The date is bound as ISO text, year first and with dashes, and one matching row is enough.
    const auto n = count("HOLITEM", u"WHERE holdate = ?"_s, {date.toString(Qt::ISODate)}, error);
    if (!n)
        return std::nullopt;
    return *n > 0;
}

// Finds a dish by book and key when its kind is not known, and returns the kind in the last
// member. A missing dish and a failed read both give an empty result.
std::optional<PromotionDish> TouchData::dishByKey(const QString &book, int dish, QString *error)
{
    const auto rows = select("TSMMG", {u"goodno"_s, u"goodname2"_s, u"mkdname"_s, u"listprice"_s, u"kpkno"_s},
                             u"WHERE tsmno = ? AND pkno = ? ORDER BY recno LIMIT 1"_s, {padBook(book), dish}, error);
    if (!rows || rows->empty())
        return std::nullopt;
    const QVariantList &r = rows->front();
    return PromotionDish{text(r[0]), text(r[1]), text(r[2]), decimal(r[3]), whole(r[4])};
}

// --- the retail goods tiles ---------------------------------------------------------------------------------------

std::optional<std::optional<EndSaleRow>> TouchData::endSale(const QString &goodno, QString *error)
{
    const auto rows = select("ENDSALES", {u"gmark"_s, u"besdate"_s, u"eesdate"_s},
                             u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {engine::big5::rtrim(goodno)}, error);
    if (!rows)
        return std::nullopt;
    // The outer optional is filled and the inner one empty: the read worked and the goods has no
    // such row. A failed read leaves the outer one empty, so callers must test the two levels
    // separately.
    if (rows->empty())
        return std::optional<EndSaleRow>{};
    const QVariantList &r = rows->front();
    return std::optional<EndSaleRow>{EndSaleRow{whole(r[0]), r[1].toDate(), r[2].toDate()}};
}

std::optional<std::optional<RetailCustomer>> TouchData::retailCustomer(const QString &ctmno, QString *error)
{
    const auto rows = select("CTM", {u"outside"_s, u"discrate"_s}, u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s,
                             {engine::big5::rtrim(ctmno)}, error);
    if (!rows)
        return std::nullopt;
    // As in endSale, an unknown customer is an answer and not a failure; only the inner optional
    // is empty.
    if (rows->empty())
        return std::optional<RetailCustomer>{};
    return std::optional<RetailCustomer>{RetailCustomer{whole(rows->front()[0]), decimal(rows->front()[1])}};
}

std::optional<std::optional<PriceListRow>> TouchData::priceListRow(const QString &goodno, const QString &ctmno,
                                                                   QString *error)
{
    // The price belongs to one goods and one customer together. If a pair is stored twice, the row
    // with the lower recno counts.
    const auto rows =
        select("CGITEM", {u"saleprice"_s, u"edate"_s}, u"WHERE goodno = ? AND ctmno = ? ORDER BY recno LIMIT 1"_s,
               {engine::big5::rtrim(goodno), engine::big5::rtrim(ctmno)}, error);
    if (!rows)
        return std::nullopt;
    if (rows->empty())
        return std::optional<PriceListRow>{};
    return std::optional<PriceListRow>{PriceListRow{decimal(rows->front()[0]), rows->front()[1].toDate()}};
}

// Tells three cases apart: a failed read, a product without a BOM row (inner optional empty), and
// a product with one whose part list may still be empty. The last two could not be told apart from
// BITEM alone, hence the count first.
std::optional<std::optional<std::vector<BomPart>>> TouchData::bomParts(const QString &prodno, QString *error)
{
    const QString code = engine::big5::rtrim(prodno);
    const auto n = count("BOM", u"WHERE prodno = ?"_s, {code}, error);
    if (!n)
        return std::nullopt;
    if (*n == 0)
        return std::optional<std::vector<BomPart>>{};
    const auto rows =
        select("BITEM", {u"goodno"_s, u"bomqty"_s}, u"WHERE prodno = ? ORDER BY line_no, recno"_s, {code}, error);
    if (!rows)
        return std::nullopt;
    std::vector<BomPart> out;
    for (const QVariantList &r : *rows)
        out.push_back({text(r[0]), decimal(r[1])});
    return std::optional<std::vector<BomPart>>{std::move(out)};
}

std::optional<std::vector<std::pair<engine::Decimal, engine::Decimal>>>
TouchData::goodsCosts(const QStringList &goodnos, QString *error)
{
    const auto rows = firstOfKeys("GOODS", u"goodno"_s, goodnos, {u"cost"_s, u"scost"_s}, error);
    if (!rows)
        return std::nullopt;
    std::vector<std::pair<engine::Decimal, engine::Decimal>> out;
    // A code without goods still gets a pair, of default values, so that the result stays in step
    // with goodnos.
    for (const QVariantList &r : *rows)
        out.emplace_back(r.isEmpty() ? engine::Decimal() : decimal(r[0]),
                         r.isEmpty() ? engine::Decimal() : decimal(r[1]));
    return out;
}

// A goods without a TSGOODS row gets default flags and keeps its place, so entry i belongs to code
// i.
std::optional<std::vector<TaxFlags>> TouchData::taxFlags(const QStringList &goodnos, QString *error)
{
    const auto rows = firstOfKeys("TSGOODS", u"goodno"_s, goodnos,
                                  {u"notaxmk"_s, u"staxmk"_s, u"shmark"_s, u"zmark"_s, u"stax"_s}, error);
    if (!rows)
        return std::nullopt;
    std::vector<TaxFlags> out;
    for (const QVariantList &r : *rows)
        out.push_back(r.isEmpty() ? TaxFlags{}
                                  : TaxFlags{whole(r[0]), whole(r[1]), whole(r[2]), whole(r[3]), decimal(r[4])});
    return out;
}

std::optional<QStringList> TouchData::goodsNames(const QStringList &goodnos, QString *error)
{
    const auto rows = firstOfKeys("GOODS", u"goodno"_s, goodnos, {u"goodname"_s}, error);
    if (!rows)
        return std::nullopt;
    QStringList out;
    for (const QVariantList &r : *rows)
        out << (r.isEmpty() ? QString() : text(r[0]));
    return out;
}

std::optional<int> TouchData::pgmark(const QString &goodno, QString *error)
{
    const auto rows = select("TSGOODS", {u"pgmark"_s}, u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s,
                             {engine::big5::rtrim(goodno)}, error);
    if (!rows)
        return std::nullopt;
    // A goods without a TSGOODS row answers 0, the same as a row whose flag is 0.
    return rows->empty() ? 0 : whole(rows->front()[0]);
}

// Reads the rows of a goods first and then, in one lookup, the names of their mkno codes. A code
// missing in MAKEI leaves its row in the list with an empty name.
std::optional<std::vector<ProcessRow>> TouchData::processRows(const QString &goodno, QString *error)
{
    const auto rows = select("PRBITEM", {u"pkno"_s, u"goodno"_s, u"mkno"_s, u"mkspec"_s},
                             u"WHERE goodno = ? ORDER BY recno"_s, {engine::big5::rtrim(goodno)}, error);
    if (!rows)
        return std::nullopt;
    std::vector<ProcessRow> out;
    QStringList codes;
    for (const QVariantList &r : *rows) {
        out.push_back({decimal(r[0]).unitsAt(0), text(r[1]), text(r[2]), text(r[3]), {}});
        // Gathered in step with out, also when a code repeats, so that names[i] belongs to out[i].
        codes << text(r[2]);
    }
    if (out.empty())
        return out;
    const auto names = firstOfKeys("MAKEI", u"mkno"_s, codes, {u"mkname"_s}, error);
    if (!names)
        return std::nullopt;
    for (size_t i = 0; i < out.size(); ++i)
        if (!(*names)[i].isEmpty())
            out[i].mkname = text((*names)[i][0]);
    return out;
}

// A successful read gives five entries, with listprice1 at index 0, even when the goods does not
// exist; callers may index without checking the size.
std::optional<std::vector<engine::Decimal>> TouchData::levelPrices(const QString &goodno, QString *error)
{
    QStringList fields;
    for (int i = 1; i <= 5; ++i)
        fields << u"listprice%1"_s.arg(i);
    const auto rows =
        select("GOODS", fields, u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {engine::big5::rtrim(goodno)}, error);
    if (!rows)
        return std::nullopt;
    std::vector<engine::Decimal> out(5);
    if (!rows->empty())
        for (int i = 0; i < 5; ++i)
            out[size_t(i)] = decimal(rows->front()[i]);
    return out;
}

// Uses the same promotion tables as promotionRows, but finds the rows by goods number and not by
// book and dish.
std::optional<std::vector<GoodsPromotion>> TouchData::goodsPromotionRows(promotions::Kind kind, const QString &goodno,
                                                                         QString *error)
{
    QStringList fields = promotionFields(kind);
    const bool addOn = kind == promotions::Kind::Quantity;
    // Must stay the last field, because the value is taken with back() below. promotionRow has no
    // branch for it and passes over it.
    if (addOn)
        fields << u"goodno2"_s;
    const auto rows = select(promotionTable(kind), fields, u"WHERE goodno = ? ORDER BY recno"_s,
                             {engine::big5::rtrim(goodno)}, error);
    if (!rows)
        return std::nullopt;
    std::vector<GoodsPromotion> out;
    for (const QVariantList &r : *rows)
        out.push_back({promotionRow(fields, r), addOn ? text(r.back()) : QString()});
    return out;
}

std::optional<QStringList> TouchData::goodsKinds(QString *error)
{
    // Grouping brings each kind once however many goods carry it, and the condition leaves out
    // goods whose kind is blank.
    const auto rows =
        select("GOODS", {u"kindno"_s}, u"WHERE trim(kindno) <> '' GROUP BY kindno ORDER BY kindno"_s, {}, error);
    if (!rows)
        return std::nullopt;
    QStringList out;
    for (const QVariantList &r : *rows)
        out << text(r[0]);
    return out;
}

// Fills just the number, name, list price and photo path; the other members of TouchGoods keep
// their defaults. A caller that needs flags, costs or stock must read the goods again through
// goods.
std::optional<std::vector<TouchGoods>> TouchData::goodsOfKind(const QString &kindno, int limit, QString *error)
{
    const auto rows = select("GOODS", {u"goodno"_s, u"goodname"_s, u"listprice"_s, u"photopath"_s},
                             u"WHERE kindno = ? ORDER BY %1, recno LIMIT ?"_s.arg(codeOrder("goodno")),
                             {engine::big5::rtrim(kindno), limit}, error);
    if (!rows)
        return std::nullopt;
    std::vector<TouchGoods> out;
    for (const QVariantList &r : *rows) {
        TouchGoods g;
        g.goodno = text(r[0]);
        g.goodname = text(r[1]);
        g.listprice = decimal(r[2]);
        g.photopath = text(r[3]);
        out.push_back(std::move(g));
    }
    return out;
}

std::optional<DishFlags> TouchData::dishFlags(const QString &book, int kind, int dish, QString *error)
{
    const auto rows = select("TSMMG",
                             {u"stopmark"_s, u"tstqty"_s, u"sizeqty"_s, u"pakmark"_s, u"pakqty"_s, u"kbmark"_s,
                              u"nosmark"_s, u"notdis"_s, u"cost"_s},
                             u"WHERE tsmno = ? AND kpkno = ? AND pkno = ? ORDER BY recno LIMIT 1"_s,
                             {padBook(book), kind, dish}, error);
    if (!rows)
        return std::nullopt;
    DishFlags out;
    // found stays false, which sets a missing dish apart from one whose flags are all 0.
    if (rows->empty())
        return out;
    const QVariantList &r = rows->front();
    out.found = true;
    // Follows the first eight columns of the statement by index; cost is the ninth and is read as
    // a decimal at r[8].
    int *flags[] = {&out.stopmark, &out.tstqty, &out.sizeqty, &out.pakmark,
                    &out.pakqty,   &out.kbmark, &out.nosmark, &out.notdis};
    for (int i = 0; i < int(std::size(flags)); ++i)
        *flags[i] = whole(r[i]);
    out.cost = decimal(r[8]);
    return out;
}

std::optional<int> TouchData::kindSeasoningCount(const QString &book, int kind, QString *error)
{
    const auto rows = select("TSMMK", {u"tstqty"_s}, u"WHERE tsmno = ? AND pkno = ? ORDER BY recno LIMIT 1"_s,
                             {padBook(book), kind}, error);
    if (!rows)
        return std::nullopt;
    // -1 says that the kind has no row, while 0 is a count stored in it.
    return rows->empty() ? -1 : whole(rows->front()[0]);
}

std::optional<engine::Decimal> TouchData::customerDiscount(const QString &ctmno, QString *error)
{
    // A code wider than the field is no customer's.
    const std::optional<QString> code = engine::big5::fittedKey(ctmno, 10);
    // Cutting the code to the field, as padBook does, could match a different customer whose code
    // is its first ten bytes. The answer here is a default discount without asking the database.
    if (!code)
        return engine::Decimal();
    const auto rows = select("CTM", {u"discrate"_s}, u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s, {*code}, error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? engine::Decimal() : decimal(rows->front()[0]);
}

// --- the flat ordering screen ---

namespace {

// Shared by flatDishes and flatDish. flatDishOf reads the values by index from 0 to 11, so the
// order here and there must agree.
const QStringList kFlatDishFields{u"tsmno"_s,    u"pkno"_s,    u"goodname"_s, u"saleprice"_s,
                                  u"goodtype"_s, u"cost"_s,    u"probdate"_s, u"proedate"_s,
                                  u"proprice"_s, u"nodismk"_s, u"mebprice"_s, u"goodno"_s};

FlatDishRow flatDishOf(const QVariantList &r)
{
    FlatDishRow d;
    d.tsmno = text(r[0]);
    d.pkno = whole(r[1]);
    d.goodname = text(r[2]);
    d.saleprice = decimal(r[3]);
    d.goodtype = whole(r[4]);
    d.cost = decimal(r[5]);
    d.probdate = r[6].toDate();
    d.proedate = r[7].toDate();
    d.proprice = decimal(r[8]);
    d.nodismk = whole(r[9]);
    d.mebprice = decimal(r[10]);
    d.goodno = text(r[11]).trimmed();
    return d;
}

} // namespace

// Carries the same showmk condition as flatBooks; if the two differed, the number of pages would
// not fit the books shown.
std::optional<int> TouchData::countFlatBooks(QString *error)
{
    return count("TSMENU", u"WHERE showmk = 1"_s, {}, error);
}

std::optional<std::vector<BookRow>> TouchData::flatBooks(int offset, int limit, QString *error)
{
    const auto rows = select("TSMENU", {u"tsmno"_s, u"tsmname"_s},
                             u"WHERE showmk = 1 ORDER BY %1, recno LIMIT ? OFFSET ?"_s.arg(codeOrder("tsmno")),
                             {limit, offset}, error);
    if (!rows)
        return std::nullopt;
    std::vector<BookRow> out;
    // This screen reads no font or colours, so those members are filled with empty values.
    for (const QVariantList &r : *rows)
        out.push_back({text(r[0]), text(r[1]), {}, 0, 0});
    return out;
}

std::optional<int> TouchData::countFlatDishes(const QString &book, QString *error)
{
    return count("TSMENUI", u"WHERE tsmno = ?"_s, {padBook(book)}, error);
}

// Sorts by the dish's name in Big5 order and not by a display line as dishes does; recno separates
// dishes of the same name.
std::optional<std::vector<FlatDishRow>> TouchData::flatDishes(const QString &book, int offset, int limit,
                                                              QString *error)
{
    const auto rows = select("TSMENUI", kFlatDishFields,
                             u"WHERE tsmno = ? ORDER BY %1, recno LIMIT ? OFFSET ?"_s.arg(codeOrder("goodname")),
                             {padBook(book), limit, offset}, error);
    if (!rows)
        return std::nullopt;
    std::vector<FlatDishRow> out;
    for (const QVariantList &r : *rows)
        out.push_back(flatDishOf(r));
    return out;
}

// An unknown dish and a failed read both come back empty. If the key is stored twice in the book,
// the lower recno wins.
std::optional<FlatDishRow> TouchData::flatDish(const QString &book, int pkno, QString *error)
{
    const auto rows = select("TSMENUI", kFlatDishFields, u"WHERE tsmno = ? AND pkno = ? ORDER BY recno LIMIT 1"_s,
                             {padBook(book), pkno}, error);
    if (!rows || rows->empty())
        return std::nullopt;
    return flatDishOf(rows->front());
}

std::optional<std::vector<SetMealPart>> TouchData::setMealParts(const QString &book, int pkno, QString *error)
{
    // The parts come in the order of recno. A dish without parts gives an empty vector, which is
    // not a failure.
    const auto rows = select("TSTSTG", {u"goodname"_s, u"saleprice"_s},
                             u"WHERE tsmno = ? AND pkno = ? ORDER BY recno"_s, {padBook(book), pkno}, error);
    if (!rows)
        return std::nullopt;
    std::vector<SetMealPart> out;
    for (const QVariantList &r : *rows)
        out.push_back({text(r[0]), decimal(r[1])});
    return out;
}

std::optional<QString> TouchData::bookName(const QString &book, QString *error)
{
    const auto rows =
        select("TSMENU", {u"tsmname"_s}, u"WHERE tsmno = ? ORDER BY recno LIMIT 1"_s, {padBook(book)}, error);
    if (!rows)
        return std::nullopt;
    // An unknown book gives an empty name; an empty optional is kept for a failed read.
    return rows->empty() ? QString() : text(rows->front()[0]);
}

std::optional<int> TouchData::countTastes(QString *error)
{
    return count("TASTE", {}, {}, error);
}

std::optional<std::vector<TasteRow>> TouchData::tastes(int offset, int limit, QString *error)
{
    const auto rows =
        select("TASTE", {u"tasteno"_s, u"taname"_s, u"taprice"_s},
               u"ORDER BY %1, recno LIMIT ? OFFSET ?"_s.arg(codeOrder("tasteno")), {limit, offset}, error);
    if (!rows)
        return std::nullopt;
    std::vector<TasteRow> out;
    for (const QVariantList &r : *rows)
        out.push_back({text(r[0]), text(r[1]), decimal(r[2])});
    return out;
}

// --- goods lending ---

namespace {

// goodno keeps index 0 on both ways in: select returns the list as it is, and firstOfKeys strips
// only the key column it adds itself. takeLending can therefore read from index 1 in either case.
const QStringList kLendingFields{u"goodno"_s, u"ctmno"_s, u"btradeno"_s, u"bedate"_s};

// Fills just the lending part of a row; the goods number and name must already come from GOODS.
void takeLending(LendingRow &row, const QVariantList &r)
{
    row.ctmno = text(r[1]).trimmed();
    row.btradeno = text(r[2]).trimmed();
    row.bedate = r[3].toDate();
}

} // namespace

// Joins a goods to its lending state. The result is empty for a goods that does not exist as well
// as for a failed read, and error is written by this method only in the second case.
std::optional<LendingRow> TouchData::lending(const QString &goodno, QString *error)
{
    // Both reads report into this string, so the caller's error is not touched when the goods is
    // simply missing.
    QString err;
    const auto goods = select("GOODS", {u"goodno"_s, u"goodname"_s}, u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s,
                              {engine::big5::rtrim(goodno)}, &err);
    // Asked only when the first read worked; otherwise its result could replace the first
    // failure's message.
    const auto lent = goods ? select("TSGOODS", kLendingFields, u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s,
                                     {engine::big5::rtrim(goodno)}, &err)
                            : std::nullopt;
    if (!goods || !lent) {
        if (error)
            *error = err;
        return std::nullopt;
    }
    if (goods->empty())
        return std::nullopt;
    LendingRow row{text(goods->front()[0]).trimmed(), text(goods->front()[1]).trimmed(), {}, {}, {}};
    // Without a TSGOODS row the member, the number and the date stay empty, which reads as not
    // lent.
    if (!lent->empty())
        takeLending(row, lent->front());
    return row;
}

// Reads the goods of a kind and then their lending rows in one lookup, so limit also bounds the
// number of keys asked there. The order is that of the goods codes.
std::optional<std::vector<LendingRow>> TouchData::lendingOfKind(const QString &kindno, int limit, QString *error)
{
    const auto goods = select("GOODS", {u"goodno"_s, u"goodname"_s},
                              u"WHERE kindno = ? ORDER BY %1, recno LIMIT ?"_s.arg(codeOrder("goodno")),
                              {engine::big5::rtrim(kindno), limit}, error);
    if (!goods)
        return std::nullopt;
    std::vector<LendingRow> out;
    QStringList codes;
    for (const QVariantList &g : *goods) {
        const QString code = text(g[0]).trimmed();
        codes << code;
        // Added together with its code, so that out and codes share their indexes and the lookup's
        // answer can be matched by position.
        out.push_back({code, text(g[1]).trimmed(), {}, {}, {}});
    }
    if (codes.isEmpty())
        return out;
    const auto lent = firstOfKeys("TSGOODS", u"goodno"_s, codes, kLendingFields, error);
    if (!lent)
        return std::nullopt;
    // Goods without a TSGOODS row stay in the list with an empty lending part.
    for (size_t i = 0; i < out.size(); ++i)
        if (!(*lent)[i].isEmpty())
            takeLending(out[i], (*lent)[i]);
    return out;
}

// Takes the name from CTM and gives an empty string for an unknown number. membersName hands over
// to this method on the local road and reads MEB on the server.
std::optional<QString> TouchData::memberName(const QString &ctmno, QString *error)
{
    const auto rows =
        select("CTM", {u"ctmname"_s}, u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s, {engine::big5::rtrim(ctmno)}, error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QString() : text(rows->front()[0]).trimmed();
}

} // namespace touchkit
