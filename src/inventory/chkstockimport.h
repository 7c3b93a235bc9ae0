#pragma once

#include <QString>

namespace engine {
class Database;
class ViewCursor;
} // namespace engine

// The import of a data collector's file into a stock count, without widgets: the file is read and checked whole
// before any line changes; its records are cut by the scanner record layout (runtime/scanrecords.h), barcodes and
// goods codes turned into goods codes, each goods and warehouse given its book quantity and cost, and the records
// added up per goods and warehouse into the count's lines.
namespace inventory {

enum class CountImportMode {
    Replace, // every line of the count deleted, the file's totals keyed 1 … n
    Merge,   // the line of each goods and warehouse takes the file's total; the others stay, new ones come unkeyed
};

struct CountImportResult
{
    bool ok = false;
    QString message; // why nothing changed, kind letter first (shown already); empty when ok
    int totals = 0;  // the goods-and-warehouse totals the file gave
};

// Imports `path` into the count's line view `lines` (the header `header` takes imaxno in replace mode). Refused, with
// nothing changed and the message shown: a file name without ".TXT" in it (upper-cased)
// "S所選擇匯入的檔案,與選擇的標準型態不一致, 無法匯入"; no field of the layout switched on "S
// 參數匯入檔案格式至少要選擇一個"; a switched-on field of no width (the layout's message); a file readScanRecords
// refuses (named); a record whose quantity does not fit the layout's column, or a total the count's quantities
// (named by its record). Each
// record's code is looked up whole as a goods code or a barcode, the first goods in file order taking it (a code wider
// than the field is no goods' code nor barcode); a code on file by neither stays as read. The look-ups run together,
// each distinct code once, in one read. Book quantity: the DGOODS stock of the warehouse read;
// cost: GOODS.cost rounded to the price decimals (getmark(251,1)), 0 for goods not on file.
CountImportResult importCountFile(engine::Database &db, engine::ViewCursor &header, engine::ViewCursor &lines,
                                  const QString &path, CountImportMode mode);

} // namespace inventory
