#pragma once

#include "documents/scanimport.h"

namespace consignment {

// The data-collector import of a counter count's lines in the count window's session (documents::ScanImportWindow):
// "匯入" asks "Y此盤點單已有資料,是否刪除重新抓入" when the current line of `cgkitem_v` has goods (Yes replaces the
// lines, No merges into them), refuses a record layout with no field on with "S 參數匯入檔案格式至少要選擇一個" and a
// quantity too large for a count line (told by its record), and puts one line per goods of the file, filled for the
// caller's `lcCtmno` at `lnExrate`, into the count (ctmgckimport.h).
class ctmgckin : public documents::ScanImportWindow
{
    Q_OBJECT
public:
    ctmgckin();

protected:
    bool importFile(engine::ViewCursor &lines, const QString &path, Mode mode) override;
};

void registerCountScannerImport();

} // namespace consignment
