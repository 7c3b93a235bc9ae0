#pragma once

#include "engine/catalogue.h"
#include "sales/printtable.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <string>
#include <unordered_map>
#include <vector>

namespace documents {
class StoredRows;
} // namespace documents

namespace sales {

// The layout variables of a batch print's documents, made from their headers in stored form (rows of a
// documents::StoredRows): each document gets what printVariables gives it for the batch, but the batch keeps one map
// in which a document sets only the values that differ from those the map holds. A header field whose stored form is
// the one the map's value was made from keeps that value, a looked-up row that is the same keeps its fields, and the
// amount in words is made again only when the amount or the tax changed. The map handed out shares the batch's: it
// is copied only when the next document changes it while the one before is still held.
class BatchVariables
{
public:
    // `fields`: the fields of the stored header rows; a field of headerVariables(PrintKind::Batch) they lack is a
    // null value, as in a header that lacks it.
    BatchVariables(const std::vector<engine::FieldDef> &fields, const PrintSettings &settings, bool noPrices);
    // The variables of the document whose header is row `row` of `headers`, with its looked-up rows (which stay as
    // they are while the batch goes on: the same row is known by its address).
    QVariantMap of(const documents::StoredRows &headers, size_t row, const PartnerRows &partners);
    // The next document sets every value again (the looked-up rows were read anew).
    void forget();

private:
    // The stored form a value was made from: a text field's bytes, or the integer of the others.
    struct StoredForm
    {
        int field = -1; // in the stored rows; -1 when the header lacks it
        bool text = false;
        std::string bytes;
        qint64 number = 0;
        // Takes the field's form on `row`; whether it differs from the one held.
        bool take(const documents::StoredRows &rows, size_t row);
    };
    enum class Source { Header, Words, Constant, Customer, Salesperson, Footer };
    struct Slot
    {
        QString name;
        Source source = Source::Constant;
        StoredForm header; // Header: the field it is read from
        QString rowField;  // a looked-up row's: the field of the row
        size_t rowAt = 0;  // and its place among the fields taken of its kind of row
        QVariant value;    // Constant: the value; a looked-up row's: the base's, while the document has no such row
        qsizetype at = 0;  // its place in the map
        bool changed = false;
    };
    // The fields the slots take of a looked-up row of kind `kind` (0 customer, 1 salesperson, 2 footer), in order.
    const std::vector<QVariant> &valuesOf(size_t kind, const QVariantMap &row);
    static StoredForm formOf(const std::vector<engine::FieldDef> &fields, const QString &name);

    QVariantMap m_map;
    std::vector<Slot> m_slots;         // in the map's order
    StoredForm m_amount, m_tax;        // what the amount in words is made of (none under 不印單價)
    bool m_words = false;              // whether a slot holds the amount in words
    const QVariantMap *m_rows[3] = {}; // the customer, salesperson and footer rows the map holds the fields of
    // Of each kind of looked-up row, the fields the slots take and, by row, their values: a row that comes back
    // is not looked in by name again.
    std::vector<QString> m_rowFields[3];
    std::unordered_map<const QVariantMap *, std::vector<QVariant>> m_rowValues[3];
    std::vector<QVariantMap::iterator> m_places; // each slot's value in the map, while the map is not copied
    bool m_made = false;                         // whether the map holds a document's values
};

} // namespace sales
