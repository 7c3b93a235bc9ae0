#include "sales/batchreads.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/value.h"

#include <sqlite3.h>

#include <algorithm>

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

QString code(const engine::Cursor &header, const QString &field)
{
    return engine::big5::rtrim(header.text(field));
}

} // namespace

// A run of 256 documents: enough that the statements of a run cost little per document, few enough that a batch of
// every sale on file does not hold all their lines at once.
BatchReads::BatchReads(engine::Database &db, const QString &headers, const PrintSettings &settings, bool noPrices,
                       qint64 run)
    : m_db(db), m_headers(headers.toUpper()), m_settings(settings), m_noPrices(noPrices),
      m_run(std::max<qint64>(run, 1)), m_variables(baseVariables(PrintKind::Batch)),
      m_goods(std::make_shared<BatchGoods>(db, headers))
{
    const documents::PrintRows empty{
        documents::printTableDef(db, u"OPITEM"_s, {{u"taxmark"_s, engine::FieldType::Numeric, 1, 0}}), {}};
    m_def = std::make_shared<const engine::TableDef>(empty.def);
    m_fill = std::make_shared<const documents::StoredFill>(documents::fillRows(empty), empty.def.fields);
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
    m_from = recno;
    m_to = recno - 1;
    engine::ReadTransaction reading(m_db);
    engine::Statement last =
        m_db.prepare(u"SELECT max(recno) FROM (SELECT recno FROM temp.%1 WHERE recno >= ? ORDER BY recno LIMIT %2)"_s
                         .arg(q(m_headers))
                         .arg(m_run),
                     &m_error);
    if (!last)
        return;
    last.bind(1, recno);
    if (!last.step() || sqlite3_column_type(last.get(), 0) == SQLITE_NULL) {
        if (!last.ok())
            m_error = last.error();
        return;
    }
    const qint64 to = sqlite3_column_int64(last.get(), 0);
    if (!readLines(recno, to) || !readPartners())
        return;
    m_to = to;
}

bool BatchReads::readLines(qint64 from, qint64 to)
{
    const engine::TableDef *lines = m_db.table(u"OPITEM"_s);
    if (!lines)
        return true;
    QStringList cols;
    for (const engine::FieldDef &f : lines->fields)
        cols << u"l."_s + q(f.name);
    const int number = lines->fieldIndex(u"tradeno"_s), goods = lines->fieldIndex(u"goodno"_s);
    engine::Statement st = m_db.prepare(
        u"SELECT %1 FROM %2 l WHERE l.tradeno IN (SELECT h.tradeno FROM temp.%3 h WHERE h.recno BETWEEN ? AND ?) "
        u"ORDER BY l.tradeno, l.line_no, l.recno"_s.arg(cols.join(u','), tableRef(m_db, lines->name), q(m_headers)),
        &m_error);
    if (!st)
        return false;
    st.bindAll({from, to});
    // The lines kept as the statement gives them; each document's are found by its number, compared without its
    // trailing blanks, as the documents ask for it, and made a value only when its bytes change.
    if (!m_stored)
        m_stored = std::make_shared<documents::StoredRows>(lines->fields);
    documents::StoredRows *stored = m_stored.get();
    std::vector<uint32_t> *document = nullptr;
    QString documentNo;
    size_t numbered = 0; // the line whose number was made a value last
    // The lines whose goods code is stored as text: a code stored otherwise (a blob) matches no goods row's.
    std::vector<uint32_t> coded;
    while (st.step()) {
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

// The customers, salespeople and footers of every document of the batch, read with its first run: the same few
// codes recur from run to run (a customer's sales spread over the whole batch), and each was read again for every
// run of 256 documents.
bool BatchReads::readPartners()
{
    if (m_partnersRead)
        return true;
    if (!readFirstRows(u"CTM"_s, u"ctmno"_s, customerFields(), &m_customers) ||
        !readFirstRows(u"SALES"_s, u"salesno"_s, salespersonFields(), &m_salespeople) ||
        (m_settings.format != u'0' && !readFirstRows(u"SIG"_s, u"signo"_s, footerFields(), &m_footers))) {
        m_customers.clear();
        m_salespeople.clear();
        m_footers.clear();
        return false;
    }
    m_partnersRead = true;
    return true;
}

bool BatchReads::readFirstRows(const QString &table, const QString &code, const QStringList &fields,
                               QHash<QString, QVariantMap> *out)
{
    const engine::TableDef *def = m_db.table(table);
    if (!def || def->fieldIndex(code) < 0)
        return true;
    std::vector<const engine::FieldDef *> read{def->field(code)};
    QStringList cols{u"t."_s + q(code)};
    for (const QString &f : fields)
        if (const engine::FieldDef *d = def->field(f)) {
            read.push_back(d);
            cols << u"t."_s + q(f);
        }
    // Each code's first row, as a seek on the code finds it; the headers' codes gathered by their bytes, as
    // the goods of the lines are gathered (equal bytes collate equal), and matched under the table's collation.
    engine::Statement st = m_db.prepare(
        u"SELECT %1 FROM %2 t WHERE t.recno IN (SELECT min(x.recno) FROM %2 x WHERE x.%3 COLLATE BIG5 IN (SELECT "
        u"DISTINCT h.%3 COLLATE BINARY FROM temp.%4 h) GROUP BY x.%3)"_s.arg(cols.join(u','), tableRef(m_db, table),
                                                                             q(code), q(m_headers)),
        &m_error);
    if (!st)
        return false;
    while (st.step()) {
        QVariantMap row;
        for (size_t i = 1; i < read.size(); ++i)
            row.insert(read[i]->name, engine::readColumn(st.get(), int(i), *read[i]));
        out->insert(engine::big5::rtrim(engine::readColumn(st.get(), 0, *read[0]).toString()), row);
    }
    if (!st.ok()) {
        m_error = st.error();
        return false;
    }
    return true;
}

documents::StoredPrintRows BatchReads::stored(const engine::Cursor &header)
{
    readRunAt(header.recno());
    documents::StoredPrintRows t;
    t.def = m_def;
    t.stored = m_stored;
    // A document asked again (a number stored twice) gets the same lines.
    if (const auto it = m_lines.constFind(code(header, u"tradeno"_s)); it != m_lines.cend())
        t.lines = *it;
    t.give(u"taxmark"_s, header.value(u"taxmark"_s));
    if (m_noPrices)
        t.give(u"saleprice"_s, QVariant::fromValue(engine::Decimal()));
    t.pageFill(pageSize(PrintKind::Batch, m_settings), m_fill);
    return t;
}

QVariantMap BatchReads::variables(const engine::Cursor &header)
{
    readRunAt(header.recno());
    const auto find = [&header](const QHash<QString, QVariantMap> &rows, const QString &field) -> const QVariantMap * {
        const auto it = rows.constFind(code(header, field));
        return it == rows.cend() ? nullptr : &*it;
    };
    PartnerRows partners;
    partners.customer = find(m_customers, u"ctmno"_s);
    partners.salesperson = find(m_salespeople, u"salesno"_s);
    if (m_settings.format != u'0')
        partners.footer = find(m_footers, u"signo"_s);
    // The places of the header's fields, found once in the cursor the batch walks.
    if (!m_places || !m_places->of(header))
        m_places.emplace(header);
    return m_variables.of(documentVariables(header, *m_places, PrintKind::Batch, m_settings, m_noPrices, partners));
}

} // namespace sales
