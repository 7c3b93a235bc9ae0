#pragma once

#include "documents/scanimport.h"

namespace consignment {

// The data-collector import of consignment sale lines in the sale window's session (documents::ScanImportWindow):
// "匯入" asks "Y此寄櫃單已有資料,是否刪除重新抓入" when the current line of `upoitem_v` has goods (No closes), refuses
// a record layout with no field on with "S 參數寄櫃匯入檔案格式至少要選擇一個" and a file with a quantity too large for
// a line (told by its record), and replaces every line by the records priced for the caller's `lcCtmno` at `lnExrate`
// (importedSaleLines); a price or cost too wide for its line field is refused with that field's message, no line added
// (replaceSaleLines).
class chkupiin : public documents::ScanImportWindow
{
    Q_OBJECT
public:
    chkupiin();

protected:
    bool importFile(engine::ViewCursor &lines, const QString &path, Mode mode) override;
};

void registerScannerImport();

} // namespace consignment
