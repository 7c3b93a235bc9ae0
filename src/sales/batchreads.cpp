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
BatchReads::BatchReads(engine::Database &db, std::shared_ptr<const BatchHeaders> headers, const PrintSettings &settings,
                       bool noPrices, qint64 run)
    : m_db(db), m_headers(std::move(headers)), m_heads(m_headers->rows()), m_settings(settings), m_noPrices(noPrices),
      m_run(std::max<qint64>(run, 1)), m_at(m_heads.size()), m_variables(m_heads.fields(), settings, noPrices),
      m_goods(std::make_shared<BatchGoods>(db, m_headers))
{
    const documents::PrintRows empty{
        documents::printTableDef(db, u"OPITEM"_s, {{u"taxmark"_s, engine::FieldType::Numeric, 1, 0}}), {}};
    m_def = std::make_shared<const engine::TableDef>(empty.def);
    m_taxmarkColumn = m_def->fieldIndex(u"taxmark"_s);
    m_priceColumn = m_def->fieldIndex(u"saleprice"_s);
    m_fill = std::make_shared<const documents::StoredFill>(documents::fillRows(empty), empty.def.fields);
    m_tradeno = m_headers->field(u"tradeno"_s);
    m_taxmark = m_headers->field(u"taxmark"_s);
    m_ctmno = m_headers->field(u"ctmno"_s);
    m_salesno = m_headers->field(u"salesno"_s);
    m_signo = m_headers->field(u"signo"_s);
    const engine::TableDef *lines = db.table(u"OPITEM"_s);
    const engine::FieldDef *lineNo = lines ? lines->field(u"tradeno"_s) : nullptr;
    if (lineNo && m_tradeno >= 0) {
        const engine::FieldDef &headerNo = m_heads.fields()[size_t(m_tradeno)];
        m_numbersAlike = lineNo->type == headerNo.type && lineNo->width == headerNo.width;
    }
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
    return go(1);
}

bool BatchReads::next()
{
    return m_at < m_heads.size() && go(qint64(m_at) + 2);
}

bool BatchReads::go(qint64 recno)
{
    m_at = m_heads.size();
    if (recno < 1 || recno > qint64(m_heads.size()) || !readRunAt(size_t(recno - 1)))
        return false;
    m_at = size_t(recno - 1);
    return true;
}

qint64 BatchReads::recno() const
{
    return m_at < m_heads.size() ? qint64(m_at) + 1 : 0;
}

QVariant BatchReads::headerValue(int field) const
{
    if (field < 0 || m_at >= m_heads.size())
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

bool BatchReads::readRunAt(size_t at)
{
    if (at >= m_from && at < m_to)
        return true;
    m_lines.clear();
    m_groups.clear();
    m_runGroups.clear();
    // The run's lines go into the room of the run before unless a document still holds them: a batch's runs
    // would otherwise each grow their buffers anew and give them back.
    if (m_stored && m_stored.use_count() == 1)
        m_stored->clear();
    else
        m_stored.reset();
    m_from = at;
    m_to = std::min(m_heads.size(), at + size_t(std::min<qint64>(m_run, qint64(m_heads.size()))));
    engine::ReadTransaction reading(m_db);
    if (readLines() && readPartners())
        return true;
    m_to = m_from; // none read
    m_lines.clear();
    m_groups.clear();
    return false;
}

// Whether the run's numbers are texts in their collation's order, as selectBatchHeaders chooses them: then its
// lines may be read as one range of numbers.
bool BatchReads::ordered() const
{
    if (m_tradeno < 0)
        return false;
    for (size_t i = m_from; i < m_to; ++i) {
        if (m_headers->blob(i, m_tradeno))
            return false;
        if (i > m_from) {
            const QByteArrayView a = m_heads.text(i - 1, m_tradeno), b = m_heads.text(i, m_tradeno);
            if (engine::big5::compareUtf8(a.data(), int(a.size()), b.data(), int(b.size())) > 0)
                return false;
        }
    }
    return true;
}

bool BatchReads::readLines()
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
    if (m_tradeno < 0)
        return true; // no header has a number to find lines by
    bool failed = false;
    const bool range = number >= 0 && byRange(&failed);
    if (failed)
        return false;
    QString where = u"l.tradeno BETWEEN ? AND ?"_s;
    if (!range) {
        // The run's numbers bound as stored, matched as the lines' numbers match them (under their collation).
        QStringList marks;
        for (size_t i = m_from; i < m_to; ++i)
            marks << u"?"_s;
        where = u"l.tradeno IN (%1)"_s.arg(marks.join(u','));
    }
    engine::Statement st = m_db.prepare(u"SELECT %1 FROM %2 l WHERE %3 ORDER BY l.tradeno, l.line_no, l.recno"_s.arg(
                                            cols.join(u','), tableRef(m_db, lines->name), where),
                                        &m_error);
    if (!st)
        return false;
    if (range) {
        bindRunBounds(st.get());
    } else {
        for (size_t i = m_from; i < m_to; ++i)
            bindNumber(st.get(), int(i - m_from) + 1, i);
    }
    // The lines kept as the statement gives them; each document's are found by its number, compared without its
    // trailing blanks, as the documents ask for it, and made a value only when its bytes change.
    if (!m_stored)
        m_stored = std::make_shared<documents::StoredRows>(fields);
    documents::StoredRows *stored = m_stored.get();
    m_runGroups.assign(m_to - m_from, -1);
    std::vector<uint32_t> *document = nullptr;
    QString documentNo;
    size_t numbered = 0; // the line whose number was made a value last
    // The lines whose goods code is stored as text: a code stored otherwise (a blob) matches no goods row's.
    std::vector<uint32_t> coded;
    size_t head = m_from; // the run's first header whose number does not order before the line's
    std::string before;   // the number of the range's line before, as stored
    bool beforeKept = false, anyBefore = false;
    while (st.step()) {
        // A line of the range is the run's when its number is one of the run's under the numbers' collation, as
        // the IN of the other statement matches it; both come in that order. A line of the number of the line before
        // is matched as that one was, and is the same document's when that one is kept.
        bool sameBytes = false;    // as the first header of the run its number matches
        bool sameDocument = false; // the number's bytes those of the line before, which was kept
        if (range) {
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), number));
            const int n = sqlite3_column_bytes(st.get(), number);
            const QByteArrayView no(p ? p : "", n);
            if (anyBefore && no == QByteArrayView(before.data(), qsizetype(before.size()))) {
                if (!beforeKept)
                    continue;
                sameDocument = true;
            } else {
                int order = -1;
                for (; head < m_to; ++head) {
                    const QByteArrayView h = m_heads.text(head, m_tradeno);
                    if ((order = engine::big5::compareUtf8(h.data(), int(h.size()), p, n)) >= 0)
                        break;
                }
                anyBefore = true;
                before.assign(no.data(), size_t(no.size()));
                beforeKept = order == 0;
                if (!beforeKept)
                    continue;
                sameBytes = m_numbersAlike && m_heads.text(head, m_tradeno) == no;
            }
        }
        const bool textCode = goods >= 0 && sqlite3_column_type(st.get(), goods) == SQLITE_TEXT;
        stored->read(st.get());
        const size_t line = stored->size() - 1;
        if (textCode)
            coded.push_back(uint32_t(line));
        if (!sameDocument && (!document || stored->text(line, number) != stored->text(numbered, number))) {
            numbered = line;
            QString no = stored->value(line, number).toString();
            while (no.endsWith(u' '))
                no.chop(1);
            if (!document || no != documentNo) {
                documentNo = no;
                auto group = m_lines.constFind(documentNo);
                if (group == m_lines.cend()) {
                    group = m_lines.insert(documentNo, m_groups.size());
                    m_groups.emplace_back();
                }
                document = &m_groups[*group];
                // The header of the same bytes is found by the same number.
                if (sameBytes && m_runGroups[head - m_from] < 0)
                    m_runGroups[head - m_from] = int(*group);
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

// The number of the header at `at`, as stored (a text, or a blob), into parameter `index`; the headers outlive the
// statement's run.
void BatchReads::bindNumber(sqlite3_stmt *stmt, int index, size_t at) const
{
    const QByteArrayView no = m_heads.text(at, m_tradeno);
    const char *p = no.isEmpty() ? "" : no.data();
    if (m_headers->blob(at, m_tradeno))
        sqlite3_bind_blob(stmt, index, p, int(no.size()), SQLITE_STATIC);
    else
        sqlite3_bind_text(stmt, index, p, int(no.size()), SQLITE_STATIC);
}

// The run's first and last number into parameters 1 and 2.
void BatchReads::bindRunBounds(sqlite3_stmt *stmt) const
{
    bindNumber(stmt, 1, m_from);
    bindNumber(stmt, 2, m_to - 1);
}

// Whether the run's lines are read as the range of numbers from its first to its last: where its numbers are texts
// in order and the stored headers in that range are not more than twice the run's (the range then reads few lines
// of documents the batch does not print), one walk of the lines' index in place of a seek on each number.
bool BatchReads::byRange(bool *failed)
{
    if (m_to - m_from < 2 || !ordered())
        return false;
    // A batch of every header stored when it chose them: a run's range held the run's headers then, and what it reads
    // of others added since is not kept.
    if (m_headers->everyStored())
        return true;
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
    return sqlite3_column_int64(st.get(), 0) <= 2 * qint64(m_to - m_from);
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
    // The tables that have their code; the headers' codes of each gathered in one walk of the batch's headers, each
    // once by its stored form (its kind of value and its bytes: a text apart from a blob of the same bytes).
    std::vector<const PartnerTable *> read;
    std::vector<int> fieldOf; // each one's code among the headers' fields
    for (const PartnerTable &t : tables)
        if (const engine::TableDef *def = m_db.table(t.table); def && def->fieldIndex(t.code) >= 0)
            if (const int field = m_headers->field(t.code); field >= 0) {
                read.push_back(&t);
                fieldOf.push_back(field);
            }
    if (read.empty())
        return true;
    struct Code
    {
        int type = SQLITE_TEXT;
        QByteArrayView bytes; // the headers'
    };
    std::vector<std::unordered_map<std::string, Code>> met(read.size()); // by the stored form
    std::string key;
    for (size_t row = 0; row < m_heads.size(); ++row) {
        for (size_t k = 0; k < read.size(); ++k) {
            const int type = m_headers->blob(row, fieldOf[k]) ? SQLITE_BLOB : SQLITE_TEXT;
            const QByteArrayView bytes = m_heads.text(row, fieldOf[k]);
            key.assign(1, char(type));
            key.append(bytes.isEmpty() ? "" : bytes.data(), size_t(bytes.size()));
            met[k].try_emplace(key, Code{type, bytes});
        }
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
        for (const auto &[form, code] : met[k]) {
            seek.reset();
            const char *p = code.bytes.isEmpty() ? "" : code.bytes.data();
            if (code.type == SQLITE_BLOB)
                sqlite3_bind_blob(seek.get(), 1, p, int(code.bytes.size()), SQLITE_STATIC);
            else
                sqlite3_bind_text(seek.get(), 1, p, int(code.bytes.size()), SQLITE_STATIC);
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
    if (m_at >= m_heads.size())
        return t;
    // A document asked again (a number stored twice) gets the same lines.
    const size_t at = m_at - m_from;
    if (const int group = at < m_runGroups.size() ? m_runGroups[at] : -1; group >= 0)
        t.lines = m_groups[size_t(group)];
    else if (const auto it = m_lines.constFind(headerCode(m_tradeno)); it != m_lines.cend())
        t.lines = m_groups[*it];
    // The tax kind made a value again only when its stored figure differs from the document before's.
    if (m_taxmark >= 0 && !engine::storedAsText(m_heads.fields()[size_t(m_taxmark)].type)) {
        const qint64 kind = m_heads.number(m_at, m_taxmark);
        if (!m_taxKindMade || kind != m_taxKindStored) {
            m_taxKind = headerValue(m_taxmark);
            m_taxKindStored = kind;
            m_taxKindMade = true;
        }
        t.give(m_taxmarkColumn, m_taxKind);
    } else {
        t.give(m_taxmarkColumn, headerValue(m_taxmark));
    }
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
    if (m_at >= m_heads.size())
        return {};
    PartnerRows partners;
    partners.customer = find(m_customers, m_ctmno, m_customer);
    partners.salesperson = find(m_salespeople, m_salesno, m_salesperson);
    if (m_settings.format != u'0')
        partners.footer = find(m_footers, m_signo, m_footer);
    return m_variables.of(m_heads, m_at, partners);
}

} // namespace sales
