#pragma once

#include "documents/storedrows.h"
#include "sales/batchgoods.h"
#include "sales/batchvariables.h"
#include "sales/printtable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Database;
} // namespace engine

namespace report {
struct Layout;
} // namespace report

namespace sales {

// The line fields a batch print's documents need of their stored lines in output mode `mode` over `layout` (the
// layout the batch runs, read before its first document): every name the layout's expressions read as a global,
// the only way a layout's run reads a field (BatchReads adds the fields it needs itself). nullopt (every field) where
// more can read the print table: the preview of mode 3 runs the layout again from its file, the export of mode 6 runs
// over every column, the rows kept as values (`keepRows`) hold every field, and a layout that may read globals by a
// computed name, or none read (nothing prints), reads any. The price under 不印單價 and the tax kind are given on every
// line, and the line order is the statement's.
std::optional<QStringList> batchLineFields(const report::Layout *layout, int mode, bool keepRows);
// The goods fields the same documents need: the fields the layout's runs can read of the goods related to their
// lines (report::relatedFieldsNamed; BatchGoods reads the code itself). nullopt (every field) in the modes where
// more than the layout's runs of the printer and the plain preview (modes 1 and 2) can read, and where the layout
// hands a goods row on whole or may read a name computed.
std::optional<QStringList> batchGoodsFields(const report::Layout *layout, int mode);

// The stored lines and the customer, salesperson and footer rows of a batch print's documents, read by set: a run of
// the batch's headers at a time, one statement for the lines of the run (and, with the first run, one for each kind
// of looked-up row, over every document of the batch), under one read snapshot held only while the run is read
// (never while its documents print), instead of a statement per document and a seek per code. A document is its
// header among the batch's (selectBatchHeaders), walked in their order; the rows it gets are those the sales window's
// own print gives a header as chosen (documentPrintRows, PrintLookups::variables). The headers are kept as their
// statement gave them (BatchHeaders), and their variables made from that form (BatchVariables). Nothing here touches
// a widget.
class BatchReads
{
public:
    // `headers`: the batch's, as selectBatchHeaders chose them; `run`: the documents read at a time.
    BatchReads(engine::Database &db, std::shared_ptr<const BatchHeaders> headers, const PrintSettings &settings,
               bool noPrices, qint64 run = 256);

    // Before the first document: reads only these fields of the lines (names of the line table's fields, and the
    // number and goods code the reads need; the others are left empty in the print table); nullopt: every field.
    void readLineFields(const std::optional<QStringList> &fields);
    // Before the first document: reads only these fields of the goods (BatchGoods::readFields); nullopt: every field.
    void readGoodsFields(const std::optional<QStringList> &fields) { m_goods->readFields(fields); }

    // Moves to the first document of the batch, the one after the current, or the one at place `recno` among the
    // batch's headers (from 1); false when there is none, or when its run could not be read (then error()).
    bool first();
    bool next();
    bool go(qint64 recno);
    // The current document's place among the batch's headers (from 1; 0 when on none) and its number as the header
    // holds it, padded to the field's width as a cursor reads it.
    qint64 recno() const;
    QString tradeno() const;

    // The print table of the current document: its lines in line-number order with the header's tax kind, zero
    // prices under 不印單價 and the batch's page fill, in their stored form (sharing the run's lines).
    documents::StoredPrintRows stored() const;
    // The same made values.
    documents::PrintRows rows() const { return stored().values(); }
    // Its layout variables.
    QVariantMap variables();
    // The goods of the batch's lines, read with each run's lines, for the layouts' relation to the goods.
    std::shared_ptr<const BatchGoods> goods() const { return m_goods; }
    // Why a run (or a goods row asked for) could not be read; empty while every read succeeded.
    QString error() const { return m_error.isEmpty() ? m_goods->error() : m_error; }

private:
    // The run of documents from the header at `at` on, unless it is read already; false when it could not be read.
    bool readRunAt(size_t at);
    bool ordered() const;
    bool readLines();
    bool byRange(bool *failed);
    void bindNumber(sqlite3_stmt *stmt, int index, size_t at) const;
    void bindRunBounds(sqlite3_stmt *stmt) const;
    bool readPartners();
    // A table of looked-up rows: each code's first row with `fields`, by the code without its trailing blanks.
    struct PartnerTable
    {
        QString table, code;
        QStringList fields;
        QHash<QString, QVariantMap> *out;
    };
    bool readFirstRows(const std::vector<PartnerTable> &tables);
    // A field of the current header: its value (null when the header lacks it), and a code in it without its
    // trailing blanks.
    QVariant headerValue(int field) const;
    QString headerCode(int field) const;
    // The looked-up row of the current header's code in `field`: the row found before for the same stored bytes
    // (equal bytes are the same code without its trailing blanks), a header's code made a text only the first time.
    using Found = std::unordered_map<std::string, const QVariantMap *>;
    const QVariantMap *find(const QHash<QString, QVariantMap> &rows, int field, Found &found);

    engine::Database &m_db;
    std::shared_ptr<const BatchHeaders> m_headers;
    const documents::StoredRows &m_heads; // theirs, the fields read
    PrintSettings m_settings;
    bool m_noPrices;
    qint64 m_run;
    std::shared_ptr<const engine::TableDef> m_def; // the print table's fields: the line table's, then the tax kind
    int m_taxmarkColumn = -1, m_priceColumn = -1;  // the columns every line is given
    std::shared_ptr<const documents::StoredFill> m_fill; // the page fill's rows of the print table
    size_t m_from = 0, m_to = 0;                         // the run read: the headers at m_from … m_to - 1
    size_t m_at = 0;                                     // the current one (m_heads.size(): none)
    int m_tradeno = -1, m_taxmark = -1, m_ctmno = -1, m_salesno = -1, m_signo = -1; // their fields in m_heads
    BatchVariables m_variables;                                                     // made from m_heads
    std::vector<engine::FieldDef> m_lineFields;        // the line fields read (none: every one)
    std::shared_ptr<const std::vector<int>> m_columns; // and each print table column's among them
    std::shared_ptr<documents::StoredRows> m_stored;   // the run's lines
    std::vector<std::vector<uint32_t>> m_groups;       // the lines of each number among them, in order
    QHash<QString, size_t> m_lines;                    // each number's group, by the number
    std::vector<int> m_runGroups; // of each header of the run, its group when its number's bytes are a line's (or -1)
    bool m_numbersAlike = false;  // whether a header's number and a line's are read alike from the same bytes
    mutable QVariant m_taxKind;   // the tax kind given the document before's lines, and its stored figure
    mutable qint64 m_taxKindStored = 0;
    mutable bool m_taxKindMade = false;
    std::shared_ptr<BatchGoods> m_goods;                               // of every run read
    QHash<QString, QVariantMap> m_customers, m_salespeople, m_footers; // of the whole batch
    Found m_customer, m_salesperson, m_footer;                         // found by the headers' codes
    bool m_partnersRead = false;
    QString m_error;
};

} // namespace sales
