#pragma once

#include "report/document.h"

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace report {

// One object of a band. Positions are millimetres from the band's top-left corner.
struct LayoutObject
{
    enum Kind { Text, Field, Line, Box, Picture, Barcode };
    Kind kind = Text;
    QRectF rect;
    QString text;      // Text: the fixed text; Picture: the file (relative to the layout's folder)
    QString expr;      // Field, Barcode, Picture: the expression giving the value / the picture file
    QString format;    // Field: "#,##0.00", "0", "date" or empty
    QString printWhen; // empty: always
    FontSpec font;
    int align = 0; // Qt::Alignment flags
    bool wrap = false;
    double pen = 0.2;
    QColor color = Qt::black;
    QColor fill;
    QString symbology; // Barcode: "code128", "code39", "ean13", "qr" …
    int line = 0;      // where the object starts in the layout file
};

struct Band
{
    enum Kind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, PageFooter, Summary };
    Kind kind = Detail;
    double height = 0;
    QString group;     // group bands: the group's name
    QString printWhen; // empty: always
    QList<LayoutObject> objects;
    int line = 0;
};

// A group: the rows of the cursor in the order of `expr`; a new group starts where its value changes.
struct Group
{
    QString name;
    QString expr;
    bool newPage = false;       // each group after the first starts a page
    bool reprintHeader = false; // the group header is printed again at the top of a following page
};

// A report variable: a sum, count or average of an expression, reset per report, group or page.
struct Variable
{
    enum Kind { Sum, Count, Average };
    enum Reset { PerReport, PerGroup, PerPage };
    QString name;
    Kind kind = Sum;
    QString expr;
    Reset reset = PerReport;
    QString group; // PerGroup: which group
};

// A related table: for each row of the print cursor, the row of `table` whose key equals `key`.
struct Relation
{
    QString name;  // how expressions call it: name.field
    QString table; // an open alias of the session, or a table opened for the run
    QString tag;   // the index tag the key is sought on (the table's own order when empty)
    QString key;   // expression on the current row
    QString field; // when no tag: the field compared with the key
};

struct PageSetup
{
    QString paper = QStringLiteral("A4");
    bool landscape = false;
    QSizeF size{210, 297}; // mm, portrait
    QMarginsF margins{10, 10, 10, 10};
    int columns = 1;        // label columns: detail bands side by side
    double columnWidth = 0; // 0: the printable width divided by the columns
    double columnSpacing = 0;
    QString printerSettings;
};

struct Layout
{
    QString name;
    QString folder;
    PageSetup page;
    FontSpec font;
    QList<Relation> relations;
    QList<Group> groups;
    QList<Variable> variables;
    QList<Band> bands;

    const Band *band(Band::Kind kind, const QString &group = QString()) const;
    QSizeF pageSize() const; // orientation applied
};

struct LayoutError
{
    QString file;
    int line = 0;
    QString message;
    QString text() const; // "rpt/rpdemo.json:12: message"
};

// Reads a layout file. On failure returns nullopt and the first fault with its line.
std::optional<Layout> loadLayout(const QString &path, LayoutError *error = nullptr);
std::optional<Layout> parseLayout(const QByteArray &json, const QString &fileName, LayoutError *error = nullptr);
// The file of a layout name in a folder: "<name>.json", matched without regard to case; names with a
// folder part find nothing. Empty when missing.
QString findLayout(const QString &folder, const QString &name);

} // namespace report
