#pragma once

#include "documents/storedrows.h"
#include "sales/batchgoods.h"
#include "sales/printtable.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Cursor;
class Database;
} // namespace engine

namespace sales {

// The stored lines and the customer, salesperson and footer rows of a batch print's documents, read by set: a run
// of documents of the header table at a time, one statement for the lines of the run (and, with the first run, one
// for each kind of looked-up row, over every document of the batch), under one read snapshot held only while the
// run is read (never while its documents print), instead of a statement per document and a seek per code. A document is
// its row of the header table; the rows it gets are those batchPrintRows and PrintLookups::variables give it. Nothing
// here touches a widget.
class BatchReads
{
public:
    // `headers`: the header table made by selectBatchHeaders; `run`: the documents read at a time.
    BatchReads(engine::Database &db, const QString &headers, const PrintSettings &settings, bool noPrices,
               qint64 run = 256);

    // The print table of the document on `header` (a row of the header table): its lines in line-number order
    // with the header's tax kind, zero prices under 不印單價 and the batch's page fill, in their stored form (sharing
    // the run's lines).
    documents::StoredPrintRows stored(const engine::Cursor &header);
    // The same made values.
    documents::PrintRows rows(const engine::Cursor &header) { return stored(header).values(); }
    // Its layout variables.
    QVariantMap variables(const engine::Cursor &header);
    // The goods of the batch's lines, read with each run's lines, for the layouts' relation to the goods.
    std::shared_ptr<const BatchGoods> goods() const { return m_goods; }
    // Why a run (or a goods row asked for) could not be read; empty while every read succeeded.
    QString error() const { return m_error.isEmpty() ? m_goods->error() : m_error; }

private:
    // The run of documents from the header row `recno` on, unless it is read already.
    void readRunAt(qint64 recno);
    bool readLines(qint64 from, qint64 to);
    bool readPartners();
    bool readFirstRows(const QString &table, const QString &code, const QStringList &fields,
                       QHash<QString, QVariantMap> *out);

    engine::Database &m_db;
    QString m_headers; // the header table's name
    PrintSettings m_settings;
    bool m_noPrices;
    qint64 m_run;
    VariableMaps m_variables; // over the variables no document changes
    std::optional<HeaderPlaces> m_places;
    std::shared_ptr<const engine::TableDef> m_def; // the print table's fields: the line table's, then the tax kind
    std::shared_ptr<const documents::StoredFill> m_fill;               // the page fill's rows of the print table
    qint64 m_from = 0, m_to = -1;                                      // the run read: header rows m_from … m_to
    std::shared_ptr<documents::StoredRows> m_stored;                   // the run's lines
    QHash<QString, std::vector<uint32_t>> m_lines;                     // each number's lines among them, in order
    std::shared_ptr<BatchGoods> m_goods;                               // of every run read
    QHash<QString, QVariantMap> m_customers, m_salespeople, m_footers; // of the whole batch
    bool m_partnersRead = false;
    QString m_error;
};

} // namespace sales
