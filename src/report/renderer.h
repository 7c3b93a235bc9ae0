#pragma once

#include "report/document.h"
#include "report/layout.h"
#include "report/rowexpr.h"

#include <QHash>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace engine {
class Cursor;
class DataSession;
} // namespace engine

namespace report {

// What a run of a layout reads besides the layout: the print cursor (its rows from the first), the session
// in which the related tables are found or opened, and the named values the caller hands in (`nTotpage` …),
// which the expressions read by name.
// Rows of a related table the caller reads by set (a batch of documents reads its goods once, not a seek per line):
// by key (text without trailing blanks), the row's values in the table's field order, as its cursor gives them;
// empty when the key has no row. A source may read its rows as the run asks for them.
class RelatedRows
{
public:
    virtual ~RelatedRows() = default;
    virtual QList<QVariant> row(const QString &key) const = 0;
};

struct RunInput
{
    engine::Cursor *cursor = nullptr;
    engine::DataSession *session = nullptr;
    QVariantMap values;
    // Related rows the caller read by set, by the relation's table (lower case): a relation over such a table takes
    // each key's row from here instead of seeking it in the table; a key not there has no related row.
    QHash<QString, std::shared_ptr<const RelatedRows>> relatedRows{};
    // What one evaluation of an expression may take (a loop or an allocation without end stops the run).
    script::RunLimits limits = RowEvaluator::expressionLimits();
    // The page total `nTotpage` is this run's own page count, made in the same pass: the objects that print it
    // are filled in once the pages are made (a layout whose pages depend on the total is run twice, once to
    // count). `values` need not hold it.
    bool countPages = false;
};

// Runs a layout over the print cursor into a page list. The cursor is read from its first row to its end
// and left at its end. Expressions are JavaScript: fields of the current row by name (texts without
// trailing blanks, numbers as numbers, dates as "yyyy-MM-dd"), related rows as `name.field`, the report
// variables and named values by name, `_pageno` the page being made and `nTotpage` the page total the
// caller gave. A field, variable or value named alone is read exactly (decimals stay exact).
// nullopt with the message (naming the layout, the line and the expression) when an expression fails. Fields,
// related fields, named values and texts joined to them by `+` are read without the JavaScript engine, with the
// engine's own results; the engine gets only the globals the layout's expressions name.
std::optional<Document> renderReport(const Layout &layout, const RunInput &input, QString *error = nullptr);

struct ExpressionEngine;

// Runs layouts one after another in one expression engine: each expression text is compiled once however many
// runs use it, so a batch of documents pays for the engine and the compiling once. Nothing one run set is seen by
// the next. renderReport makes one for its run. Not for two threads at once.
class Renderer
{
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer &) = delete;
    Renderer &operator=(const Renderer &) = delete;

    std::optional<Document> render(const Layout &layout, const RunInput &input, QString *error = nullptr);

private:
    std::unique_ptr<ExpressionEngine> m_engine;
};

// A field value as the report shows it with a format ("#,##0.00", "0.0", "date", empty: as it is).
QString formatValue(const QVariant &value, const QString &format);

// A barcode picture made by zint; a null image with the reason when the data does not fit the symbology.
QImage barcodeImage(const QString &symbology, const QString &data, QString *error = nullptr);

} // namespace report
