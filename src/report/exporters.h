#pragma once

#include "report/document.h"

#include <QString>
#include <QStringList>

namespace report {

// The file formats a report converts to.
enum class Target { Spreadsheet, Html, Pdf, WordProcessor, Own, Xml, Text, Jpeg };

// Writes the pages of `range` of a document to `file`. The spreadsheet (.xlsx), HTML and the word-processor
// document (OpenDocument text) keep the report's columns: a table, one row per printed line and one column per
// field of the layout (see pageTable), figures as numbers with the field's decimals in the spreadsheet and
// right-aligned in the others; HTML and the word-processor document a table per page, a page break between.
// PDF embeds its fonts; plain text is UTF-8, one line per printed line, a form feed between pages; the
// system's own document format or the same page list as XML. JPEG goes through exportJpeg. False with the
// reason.
bool exportDocument(const Document &doc, Target target, const QString &file, const PageRange &range = {},
                    QString *error = nullptr);

// Every page as a picture `mainName` + page number + ".JPG" (24-bit colour, quality 80). Returns the files
// written; an empty list with the reason on failure.
QStringList exportJpeg(const Document &doc, const QString &mainName, QString *error = nullptr, double dpi = 150);

// The printed lines of a page: texts ordered top to bottom, then left to right, as (x in mm, text) pairs.
struct TextLine
{
    double y = 0;
    QList<QPair<double, QString>> cells;
};
QList<TextLine> textLines(const Page &page);
// A page as plain text: each text placed at its column (2 mm a column, Chinese characters two columns wide).
QString pageText(const Page &page);

} // namespace report
