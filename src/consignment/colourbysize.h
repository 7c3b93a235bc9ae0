#pragma once

#include "engine/decimal.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace engine {
class Cursor;
class DataSession;
class TableCursor;
class ViewCursor;
} // namespace engine

namespace framework {
class stdforms;
}

// The caller's side of the colour-by-size entry: the work table the matrix window `addsizecolor2` fills, the
// default colours put in first, and the lines made from its cells. Nothing here touches a widget; the counter
// return window calls `enterColoursBySize` from its size-and-colour button.
namespace consignment {

constexpr int kMatrixSizes = 20;

// The field descriptors of the colour-size work table: qty1 … qty20, sizename21 … sizename40, colorno, gitemnon.
QStringList colourSizeFields();

// One row of the work table.
struct ColourRow
{
    std::array<engine::Decimal, kMatrixSizes> qty{};
    std::array<QString, kMatrixSizes> sizes{};
    QString colorno, group;
};
std::vector<ColourRow> colourRows(engine::TableCursor &work);

// The default colour list (blanks removed around it, a trailing "," added) as codes in list order, each once.
QStringList defaultColours(const QString &list);

// What a caller's lines take from the matrix.
struct ColourLineOptions
{
    bool clearLines = false; // every line of the document deleted first
    QChar separator = u'-';
    engine::Decimal price;                              // the unit price typed (0: the caller's own prices stay)
    QString quantityField = QStringLiteral("tradeqty"); // a cell's quantity goes to it (added on a line of the code)
    QString priceField = QStringLiteral("saleprice2");  // the unit price typed goes to it
    // Fills a new line appended for a goods code and quantity (the caller's own defaults, e.g. its discount).
    std::function<void(engine::Cursor &line)> newLine;
};
// For each row and each size with a quantity other than zero, the line of that goods code (group, colour and size
// joined by the separator, compared without surrounding blanks) gets the quantity added, or a new line is
// appended with it; then, with a price, every line's price field becomes it.
void applyColourRows(engine::ViewCursor &lines, const std::vector<ColourRow> &rows, const ColourLineOptions &options);

// A setting a caller's colour-by-size entry reads: getNmark(key, position, width).
struct SettingMark
{
    QChar key;
    int position = 0;
    int width = 1;
};
// Where a caller's entry reads its settings and which line fields it fills; by default the counter return's (and
// the consignment sale's).
struct ColourEntrySettings
{
    SettingMark prefill{u'8', 158};     // "1": the work table starts with the default colours
    SettingMark colours{u'8', 117, 40}; // the default colour list
    SettingMark clear{u'8', 159};       // "0": every line removed before the cells' goods are added
    SettingMark separator{u'8', 160};   // inside the goods codes built
    QString quantityField = QStringLiteral("tradeqty");
    QString priceField = QStringLiteral("saleprice2");
};

// The size-and-colour button (while adding or editing): the work table made and pre-filled, when the prefill mark
// is "1", with the default colours, `addsizecolor2` opened with it and the price flag 1, the lines made from it
// (the clear mark "0" clears them first), `completeLines` run, the price applied, and all of it again until the
// matrix window is cancelled; the work table is erased every time.
void enterColoursBySize(framework::stdforms *window, engine::ViewCursor &lines,
                        const std::function<void(engine::Cursor &line)> &newLine,
                        const std::function<void()> &completeLines,
                        const ColourEntrySettings &settings = ColourEntrySettings{});

} // namespace consignment
