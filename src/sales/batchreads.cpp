#include "sales/batchreads.h"

#include "engine/big5.h"
#include "engine/database.h"
#include "engine/value.h"
#include "report/layoutrun.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace sales {

namespace {

QString q(const QString &name)
{
    return u'"' + name + u'"';
}

QString tableRef(const engine::Database &db, const QString &table)
{
    return engine::Database::schemaFor(db.databaseOf(table)) + u'.' + q(table);
}

// The header fields the batch reads: the number, the tax kind and the looked-up codes, then those its variables read,
// each once; those the header table lacks are left out.
std::vector<engine::FieldDef> headerFields(const engine::Database &db, const QString &headers)
{
    std::vector<engine::FieldDef> out;
    const engine::TableDef *def = db.table(headers);
    if (!def)
        return out;
    QStringList names{u"tradeno"_s, u"taxmark"_s, u"ctmno"_s, u"salesno"_s, u"signo"_s};
    for (const FieldVariable &v : headerVariables(PrintKind::Batch))
        if (!names.contains(v.field, Qt::CaseInsensitive))
            names << v.field;
    for (const QString &name : names)
        if (const engine::FieldDef *f = def->field(name))
            out.push_back(*f);
    return out;
}

int placeOf(const documents::StoredRows &rows, const QString &name)
{
    const std::vector<engine::FieldDef> &fields = rows.fields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

} // namespace

std::optional<QStringList> batchLineFields(const report::Layout *layout, int mode, bool keepRows)
{
    if (!layout || (mode != 1 && mode != 2) || keepRows)
        return std::nullopt;
    const std::optional<QSet<QString>> named = report::globalsNamed(*layout);
    if (!named)
        return std::nullopt;
    return QStringList(named->cbegin(), named->cend());
}

std::optional<QStringList> batchGoodsFields(const report::Layout *layout, int mode)
{
    if (!layout || (mode != 1 && mode != 2))
        return std::nullopt;
    const std::optional<QSet<QString>> named = report::relatedFieldsNamed(*layout, u"goods"_s);
    if (!named)
        return std::nullopt;
    return QStringList(named->cbegin(), named->cend());
}

// A run of 256 documents: enough that the statements of a run cost little per document, few enough that a batch of
// every sale on file does not hold all their lines at once.
BatchReads::BatchReads(engine::Database &db, const QString &headers, const PrintSettings &settings, bool noPrices,
                       qint64 run)
    : m_db(db), m_headers(headers.toUpper()), m_settings(settings), m_noPrices(noPrices),
      m_run(std::max<qint64>(run, 1)), m_heads(headerFields(db, m_headers)),
      m_variables(m_heads.fields(), settings, noPrices), m_goods(std::make_shared<BatchGoods>(db, headers))
{
    const documents::PrintRows empty{
        documents::printTableDef(db, u"OPITEM"_s, {{u"taxmark"_s, engine::FieldType::Numeric, 1, 0}}), {}};
    m_def = std::make_shared<const engine::TableDef>(empty.def);
    m_taxmarkColumn = m_def->fieldIndex(u"taxmark"_s);
    m_priceColumn = m_def->fieldIndex(u"saleprice"_s);
    m_fill = std::make_shared<const documents::StoredFill>(documents::fillRows(empty), empty.def.fields);
    m_tradeno = placeOf(m_heads, u"tradeno"_s);
    m_taxmark = placeOf(m_heads, u"taxmark"_s);
    m_ctmno = placeOf(m_heads, u"ctmno"_s);
    m_salesno = placeOf(m_heads, u"salesno"_s);
    m_signo = placeOf(m_heads, u"signo"_s);
}

void BatchReads::readLineFields(const std::optional<QStringList> &fields)
{
    m_lineFields.clear();
    m_columns.reset();
    m_stored.reset();
    const engine::TableDef *lines = m_db.table(u"OPITEM"_s);
    if (!fields || !lines)
        return;
    // The fields in the line table's order, with the two the reads themselves need: the number a document's lines
    // are found by and the goods code the goods are read by. A name the layout reads as something else (a
    // variable, a relation) costs only its field's read.
    auto columns = std::make_shared<std::vector<int>>(m_def->fields.size(), -1);
    for (const engine::FieldDef &f : lines->fields) {
        const int column = m_def->fieldIndex(f.name);
        const bool own = f.name.compare(u"tradeno"_s, Qt::CaseInsensitive) == 0 ||
                         f.name.compare(u"goodno"_s, Qt::CaseInsensitive) == 0;
        if (column >= 0 && (own || fields->contains(f.name, Qt::CaseInsensitive))) {
            (*columns)[size_t(column)] = int(m_lineFields.size());
            m_lineFields.push_back(f);
        }
    }
    m_columns = std::move(columns);
}

bool BatchReads::first()
{
    // Row 0 is before every row: the run from it is the table's first.
    readRunAt(0);
    m_at = 0;
    return !m_recnos.empty();
}

bool BatchReads::next()
{
    if (m_at + 1 < m_recnos.size()) {
        ++m_at;
        return true;
    }
    if (m_recnos.empty())
        return false;
    readRunAt(m_recnos.back() + 1);
    m_at = 0;
    return !m_recnos.empty();
}

bool BatchReads::go(qint64 recno)
{
    readRunAt(recno);
    const auto it = std::lower_bound(m_recnos.cbegin(), m_recnos.cend(), recno);
    m_at = size_t(it - m_recnos.cbegin());
    return it != m_recnos.cend() && *it == recno;
}

qint64 BatchReads::recno() const
{
    return m_at < m_recnos.size() ? m_recnos[m_at] : 0;
}

QVariant BatchReads::headerValue(int field) const
{
    if (field < 0 || m_at >= m_recnos.size())
        return QVariant();
    return m_heads.value(m_at, field);
}

QString BatchReads::headerCode(int field) const
{
    return engine::big5::rtrim(headerValue(field).toString());
}

QString BatchReads::tradeno() const
{
    return headerValue(m_tradeno).toString();
}

void BatchReads::readRunAt(qint64 recno)
{
    if (recno >= m_from && recno <= m_to)
        return;
    m_lines.clear();
    // The run's lines go into the room of the run before unless a document still holds them: a batch's runs
    // would otherwise each grow their buffers anew and give them back.
    if (m_stored && m_stored.use_count() == 1)
        m_stored->clear();
    else
        m_stored.reset();
    m_heads.clear();
    m_recnos.clear();
    m_at = 0;
    m_from = recno;
    m_to = recno - 1;
    engine::ReadTransaction reading(m_db);
    if (!readHeaders(recno) || m_recnos.empty())
        return;
    const qint64 to = m_recnos.back();
    if (!readLines(recno, to) || !readPartners()) {
        m_heads.clear();
        m_recnos.clear();
        return;
    }
    m_to = to;
}

// The run's headers in the header table's order, only the fields the print reads, as the statement gives them.
bool BatchReads::readHeaders(qint64 from)
{
    const std::vector<engine::FieldDef> &fields = m_heads.fields();
    QStringList cols;
    for (const engine::FieldDef &f : fields)
        cols << q(f.name);
    cols << u"recno"_s;
    engine::Statement st =
        m_db.prepare(u"SELECT %1 FROM temp.%2 WHERE recno >= ? ORDER BY recno LIMIT %3"_s.arg(cols.join(u','))
                         .arg(q(m_headers))
                         .arg(m_run),
                     &m_error);
    if (!st)
        return false;
    st.bind(1, from);
    const int recno = int(fields.size());
    // Whether the run's numbers are texts in their collation's order, as selectBatchHeaders makes the table: then its
    // lines may be read as one range of numbers (readLines).
    m_ordered = m_tradeno >= 0;
    while (st.step()) {
        if (m_ordered && sqlite3_column_type(st.get(), m_tradeno) != SQLITE_TEXT)
            m_ordered = false;
        m_heads.read(st.get());
        m_recnos.push_back(sqlite3_column_int64(st.get(), recno));
        if (const size_t n = m_heads.size(); m_ordered && n > 1) {
            const QByteArrayView a = m_heads.text(n - 2, m_tradeno), b = m_heads.text(n - 1, m_tradeno);
            m_ordered = engine::big5::compareUtf8(a.data(), int(a.size()), b.data(), int(b.size())) <= 0;
        }
    }
    if (!st.ok()) {
        m_error = st.error();
        m_heads.clear();
        m_recnos.clear();
        return false;
    }
    return true;
}

bool BatchReads::readLines(qint64 from, qint64 to)
{
    const engine::TableDef *lines = m_db.table(u"OPITEM"_s);
    if (!lines)
        return true;
    const std::vector<engine::FieldDef> &fields = m_columns ? m_lineFields : lines->fields;
    QStringList cols;
    int number = -1, goods = -1;
    for (const engine::FieldDef &f : fields) {
        if (f.name.compare(u"tradeno"_s, Qt::CaseInsensitive) == 0)
            number = int(cols.size());
        else if (f.name.compare(u"goodno"_s, Qt::CaseInsensitive) == 0)
            goods = int(cols.size());
        cols << u"l."_s + q(f.name);
    }
    bool failed = false;
    const bool range = number >= 0 && byRange(&failed);
    if (failed)
        return false;
    const QString where =
        range ? u"l.tradeno BETWEEN ? AND ?"_s
              : u"l.tradeno IN (SELECT h.tradeno FROM temp.%1 h WHERE h.recno BETWEEN ? AND ?)"_s.arg(q(m_headers));
    engine::Statement st = m_db.prepare(u"SELECT %1 FROM %2 l WHERE %3 ORDER BY l.tradeno, l.line_no, l.recno"_s.arg(
                                            cols.join(u','), tableRef(m_db, lines->name), where),
                                        &m_error);
    if (!st)
        return false;
    if (range) {
        bindRunBounds(st.get());
    } else {
        st.bindAll({from, to});
    }
    // The lines kept as the statement gives them; each document's are found by its number, compared without its
    // trailing blanks, as the documents ask for it, and made a value only when its bytes change.
    if (!m_stored)
        m_stored = std::make_shared<documents::StoredRows>(fields);
    documents::StoredRows *stored = m_stored.get();
    std::vector<uint32_t> *document = nullptr;
    QString documentNo;
    size_t numbered = 0; // the line whose number was made a value last
    // The lines whose goods code is stored as text: a code stored otherwise (a blob) matches no goods row's.
    std::vector<uint32_t> coded;
    size_t head = 0; // the run's first header whose number does not order before the line's
    while (st.step()) {
        // A line of the range is the run's when its number is one of the run's under the numbers' collation, as
        // the IN of the other statement matches it; both come in that order.
        if (range) {
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), number));
            const int n = sqlite3_column_bytes(st.get(), number);
            int order = -1;
            for (; head < m_heads.size(); ++head) {
                const QByteArrayView h = m_heads.text(head, m_tradeno);
                if ((order = engine::big5::compareUtf8(h.data(), int(h.size()), p, n)) >= 0)
                    break;
            }
            if (order != 0)
                continue;
        }
        const bool textCode = goods >= 0 && sqlite3_column_type(st.get(), goods) == SQLITE_TEXT;
        stored->read(st.get());
        const size_t line = stored->size() - 1;
        if (textCode)
            coded.push_back(uint32_t(line));
        if (!document || stored->text(line, number) != stored->text(numbered, number)) {
            numbered = line;
            QString no = stored->value(line, number).toString();
            while (no.endsWith(u' '))
                no.chop(1);
            if (!document || no != documentNo) {
                documentNo = no;
                document = &m_lines[documentNo];
            }
        }
        document->push_back(uint32_t(line));
    }
    if (!st.ok()) {
        m_error = st.error();
        return false;
    }
    if (!m_goods->read(*stored, goods, coded)) {
        m_error = m_goods->error();
        return false;
    }
    return true;
}

// The run's first and last number, as stored, into parameters 1 and 2.
void BatchReads::bindRunBounds(sqlite3_stmt *stmt) const
{
    const QByteArrayView first = m_heads.text(0, m_tradeno), last = m_heads.text(m_heads.size() - 1, m_tradeno);
    sqlite3_bind_text(stmt, 1, first.data(), int(first.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, last.data(), int(last.size()), SQLITE_TRANSIENT);
}

// Whether the run's lines are read as the range of numbers from its first to its last: where its numbers are texts
// in order and the stored headers in that range are not more than twice the run's (the range then reads few lines
// of documents the batch does not print), one walk of the lines' index in place of a seek on each number.
bool BatchReads::byRange(bool *failed)
{
    if (!m_ordered || m_heads.size() < 2)
        return false;
    const engine::TableDef *outp = m_db.table(u"OUTP"_s);
    if (!outp || outp->fieldIndex(u"tradeno"_s) < 0)
        return false;
    engine::Statement st = m_db.prepare(
        u"SELECT count(*) FROM %1 WHERE tradeno BETWEEN ? AND ?"_s.arg(tableRef(m_db, outp->name)), &m_error);
    if (!st) {
        *failed = true;
        return false;
    }
    bindRunBounds(st.get());
    if (!st.step()) {
        if (!st.ok()) {
            m_error = st.error();
            *failed = true;
        }
        return false;
    }
    return sqlite3_column_int64(st.get(), 0) <= 2 * qint64(m_heads.size());
}

// The customers, salespeople and footers of every document of the batch, read with its first run: the same few
// codes recur from run to run (a customer's sales spread over the whole batch), and each was read again for every
// run of 256 documents.
bool BatchReads::readPartners()
{
    if (m_partnersRead)
        return true;
    std::vector<PartnerTable> tables{{u"CTM"_s, u"ctmno"_s, customerFields(), &m_customers},
                                     {u"SALES"_s, u"salesno"_s, salespersonFields(), &m_salespeople}};
    if (m_settings.format != u'0')
        tables.push_back({u"SIG"_s, u"signo"_s, footerFields(), &m_footers});
    if (!readFirstRows(tables)) {
        m_customers.clear();
        m_salespeople.clear();
        m_footers.clear();
        return false;
    }
    m_partnersRead = true;
    // The rows are known by their addresses from here on.
    m_customer.clear();
    m_salesperson.clear();
    m_footer.clear();
    m_variables.forget();
    return true;
}

bool BatchReads::readFirstRows(const std::vector<PartnerTable> &tables)
{
    // The tables that have their code; the headers' codes of each gathered in one walk of the header table, each
    // once by its stored form (its kind of value and its bytes: a text apart from a blob of the same bytes).
    std::vector<const PartnerTable *> read;
    QStringList codes;
    for (const PartnerTable &t : tables)
        if (const engine::TableDef *def = m_db.table(t.table); def && def->fieldIndex(t.code) >= 0) {
            read.push_back(&t);
            codes << u"h."_s + q(t.code);
        }
    if (read.empty())
        return true;
    engine::Statement walk = m_db.prepare(u"SELECT %1 FROM temp.%2 h"_s.arg(codes.join(u','), q(m_headers)), &m_error);
    if (!walk)
        return false;
    struct Code
    {
        std::unordered_map<std::string, sqlite3_value *> values; // by the stored form
        ~Code()
        {
            for (const auto &v : values)
                sqlite3_value_free(v.second);
        }
    };
    std::vector<Code> met(read.size());
    std::string key;
    while (walk.step()) {
        for (size_t k = 0; k < read.size(); ++k) {
            sqlite3_value *v = sqlite3_column_value(walk.get(), int(k));
            const int type = sqlite3_value_type(v);
            const auto *bytes =
                static_cast<const char *>(type == SQLITE_BLOB ? sqlite3_value_blob(v) : sqlite3_value_text(v));
            key.assign(1, char(type));
            key.append(bytes ? bytes : "", size_t(sqlite3_value_bytes(v)));
            if (auto [it, fresh] = met[k].values.try_emplace(key, nullptr); fresh)
                it->second = sqlite3_value_dup(v);
        }
    }
    if (!walk.ok()) {
        m_error = walk.error();
        return false;
    }
    for (size_t k = 0; k < read.size(); ++k) {
        const PartnerTable &t = *read[k];
        const engine::TableDef *def = m_db.table(t.table);
        std::vector<const engine::FieldDef *> fields{def->field(t.code)};
        QStringList cols{u"t."_s + q(t.code)};
        for (const QString &f : t.fields)
            if (const engine::FieldDef *d = def->field(f)) {
                fields.push_back(d);
                cols << u"t."_s + q(f);
            }
        // Each code's first row, as a seek on the code finds it, matched under the table's collation: codes that
        // collate equal find the same row.
        engine::Statement seek =
            m_db.prepare(u"SELECT %1 FROM %2 t WHERE t.recno = (SELECT min(x.recno) FROM %2 x "
                         u"WHERE x.%3 = ?)"_s.arg(cols.join(u','), tableRef(m_db, t.table), q(t.code)),
                         &m_error);
        if (!seek)
            return false;
        for (const auto &code : met[k].values) {
            seek.reset();
            sqlite3_bind_value(seek.get(), 1, code.second);
            if (seek.step()) {
                QVariantMap row;
                for (size_t i = 1; i < fields.size(); ++i)
                    row.insert(fields[i]->name, engine::readColumn(seek.get(), int(i), *fields[i]));
                t.out->insert(engine::big5::rtrim(engine::readColumn(seek.get(), 0, *fields[0]).toString()), row);
            }
            if (!seek.ok()) {
                m_error = seek.error();
                return false;
            }
        }
    }
    return true;
}

documents::StoredPrintRows BatchReads::stored() const
{
    documents::StoredPrintRows t;
    t.def = m_def;
    t.stored = m_stored;
    t.columns = m_columns;
    if (m_at >= m_recnos.size())
        return t;
    // A document asked again (a number stored twice) gets the same lines.
    if (const auto it = m_lines.constFind(headerCode(m_tradeno)); it != m_lines.cend())
        t.lines = *it;
    t.give(m_taxmarkColumn, headerValue(m_taxmark));
    if (m_noPrices)
        t.give(m_priceColumn, QVariant::fromValue(engine::Decimal()));
    t.pageFill(pageSize(PrintKind::Batch, m_settings), m_fill);
    return t;
}

const QVariantMap *BatchReads::find(const QHash<QString, QVariantMap> &rows, int field, Found &found)
{
    const QByteArrayView bytes = field < 0 ? QByteArrayView() : m_heads.text(m_at, field);
    std::string key(bytes.data(), size_t(bytes.size())); // a code's few bytes: no allocation
    if (const auto known = found.find(key); known != found.end())
        return known->second;
    const auto it = rows.constFind(headerCode(field));
    const QVariantMap *row = it == rows.cend() ? nullptr : &*it;
    found.emplace(std::move(key), row);
    return row;
}

QVariantMap BatchReads::variables()
{
    if (m_at >= m_recnos.size())
        return {};
    PartnerRows partners;
    partners.customer = find(m_customers, m_ctmno, m_customer);
    partners.salesperson = find(m_salespeople, m_salesno, m_salesperson);
    if (m_settings.format != u'0')
        partners.footer = find(m_footers, m_signo, m_footer);
    return m_variables.of(m_heads, m_at, partners);
}

} // namespace sales
