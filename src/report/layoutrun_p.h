#pragma once

// The pagination pass of a layout, shared by its two files: layoutrun.cpp places the bands, runexpressions.cpp
// evaluates the expressions and hands the expression engine its globals.

#include "engine/decimal.h"
#include "report/layoutrun.h"

#include <QImage>
#include <QList>
#include <QVariant>

#include <vector>

namespace engine {
class Cursor;
class TableCursor;
} // namespace engine

namespace report::run {

// The values of one row of the print cursor and of its related rows, kept so that a group footer still
// reads the row that ended its group. Each row read has a serial of its own.
struct RowValues
{
    QList<QVariant> fields;
    QList<QList<QVariant>> related; // one list per relation (empty: no related row)
    quint64 serial = 0;
};

// Where a global that expressions read comes from. When several sources have the name, the one the run sets
// last wins, in this order: fields, related rows, the caller's values, the page total, variables, the page
// number and the date.
struct Binding
{
    enum Source { None, Field, Relation, Value, Total, Variable, PageNo, Today };
    Source source = None;
    int index = -1; // Field, Relation, Variable
    QString name;   // the global
    QString key;    // Value: the key among the caller's values
};

class Run
{
public:
    Run(ExpressionEngine &engine, const Layout &layout, const RunInput &input, bool countPages)
        : m_engine(engine), m_layout(layout), m_in(input), m_counting(countPages)
    {
    }

    std::optional<Document> exec(QString *error);

private:
    struct Expr
    {
        enum Kind { Empty, Field, Related, Named, Join, Js };
        Kind kind = Empty;
        int index = -1;     // field index / relation index
        int field = -1;     // Related: field of the related cursor
        QString name;       // Named: variable or value name (lower case)
        bool fixed = false; // Named: the same all through the run (a value of the caller, the date)
        QVariant constant;
        QJSValue fn; // Js: the compiled function
        QString fault;
        // A join: each part a text or a global, a related field (`member`) and .trim() as written.
        struct Part
        {
            bool literal = true;
            QString text;
            Binding binding;
            int relatedField = -1;
            bool trim = false;
        };
        QList<Part> parts;
        QString text;
        int line = 0;
    };
    struct VarState
    {
        engine::Decimal sum;
        qint64 count = 0;
    };
    struct RelationState
    {
        engine::Cursor *cursor = nullptr;
        engine::TableCursor *table = nullptr;
        int field = -1; // compared field when there is no tag
        Expr key;
        // The last key looked up and what it found: a run of rows with the same key reads its row once.
        bool looked = false;
        QVariant lastKey;
        QList<QVariant> lastValues;
        QList<int> shown; // the fields its object hands to expressions (every field when empty)
        // The rows the caller read beforehand by set (RunInput::relatedRows), looked up here instead of sought.
        const RelatedRows *given = nullptr;
    };
    // The compiled expressions of a band: object values and print-whens, the band's print-when, and which
    // objects wait for the page total.
    struct BandExprs
    {
        QList<Expr> values, whens;
        Expr when;
        QList<bool> waits;
    };
    // An object that prints the page total: placed when its band is, filled in once the pages are made.
    struct Waiting
    {
        int page = 0, item = 0;
        const LayoutObject *object = nullptr;
        const Expr *value = nullptr, *when = nullptr;
        RowValues row;
        QList<VarState> vars;
        int pageNumber = 0;
    };

    bool prepare(QString *error);
    Expr compile(const QString &text, int line);
    Binding bindingFor(const QString &name) const;
    void planGlobals();
    QVariant eval(const Expr &e, const RowValues &row);
    std::optional<QVariant> joinValue(const Expr &e, const RowValues &row) const;
    QVariant callJs(const Expr &e, const RowValues &row);
    bool truth(const Expr &e, const RowValues &row);
    QVariant namedValue(const QString &name) const;
    QVariant variableValue(int index) const;
    QVariant totalValue() const;
    QVariant bindingValue(const Binding &b, const RowValues &row, bool *present) const;
    QJSValue relationObject(int relation, const RowValues &row, bool every) const;
    QJSEngine &js() const { return m_engine.js(); }
    void pushGlobals(const RowValues &row);
    void pushEverything(const RowValues &row);
    RowValues readRow();
    void processRow(const RowValues &row);
    void fillPageTotals();

    void startPage(const RowValues &row);
    void endPage(const RowValues &row);
    bool fits(double height) const;
    // Places a band; starts a new page first when it does not fit.
    void place(const Band *band, const RowValues &row, bool detail = false);
    // The spans of the detail band's fields in each label column, into the document's field columns.
    void noteFieldColumns(int columns);
    void drawBand(const Band &band, const BandExprs &exprs, double x, double y, const RowValues &row);
    // A line, box, picture or barcode into `item`; false when there is nothing to draw.
    bool drawShape(const LayoutObject &o, const Expr &value, const RowValues &row, PageItem &item);
    const BandExprs &exprsOf(const Band *band) const { return m_bands.at(size_t(band - m_layout.bands.constData())); }
    void resetVariables(Variable::Reset scope, const QString &group);

    ExpressionEngine &m_engine;
    const Layout &m_layout;
    const RunInput &m_in;
    const bool m_counting;
    Document m_doc;
    QString m_error;
    std::vector<BandExprs> m_bands; // by band index
    QList<Expr> m_groupExprs, m_varExprs;
    QList<VarState> m_vars;
    QList<VarState> m_rowShare; // what the current row added to each variable
    QList<RelationState> m_relations;
    QHash<QString, int> m_varIndex; // lower-case name
    QHash<QString, QImage> m_pictures;
    QStringList m_fieldNames; // lower case
    QString m_today;
    QChar m_dateFormat; // the settings' date format, read once per run

    // The globals the expressions read: set once per run, when the row changes, or before each evaluation;
    // every global before each evaluation when an expression may read globals by a computed name.
    QList<Binding> m_runGlobals, m_rowGlobals, m_evalGlobals;
    bool m_pushEverything = false;
    bool m_runPushed = false;
    bool m_rowPushed = false;
    quint64 m_pushedSerial = 0;
    quint64 m_serial = 0;

    std::vector<Waiting> m_waiting;
    int m_total = 0; // the page total once the pages are made (counting runs)

    double m_y = 0, m_bottom = 0, m_left = 0, m_colWidth = 0;
    int m_col = 0;
    int m_pageNumber = 0;
    double m_detailHeight = 0;
    bool m_pageOpen = false;
    const Band *m_pageFooter = nullptr;
    const Band *m_detail = nullptr;
    // The group state between rows.
    bool m_first = true;
    QList<QString> m_keys;
    RowValues m_previous;
};

} // namespace report::run
