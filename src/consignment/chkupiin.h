#pragma once

#include "framework/stdforms.h"

class QPushButton;

namespace framework {
class getkey;
}

namespace consignment {

// The data-collector import of consignment sale lines "盤點資料匯入" (set name `goodsin`), in the sale window's
// session: "匯入檔案名稱" (starting at "C:\TEMP\"), "瀏覽" (the file dialog), "匯入" and the quit button. "匯入" asks
// "Y此寄櫃單已有資料,是否刪除重新抓入" when the current line of `upoitem_v` has goods (No closes), refuses a name
// without ".TXT" ("S所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入") and a record layout with no field on ("S
// 參數寄櫃 匯入檔案格式至少要選擇一個"), reads the whole file (a file that cannot be read is told, the lines
// untouched), and only then replaces every line by the records priced for the caller's `lcCtmno` at `lnExrate`
// (importedSaleLines).
class chkupiin : public framework::stdforms
{
    Q_OBJECT
public:
    chkupiin();
    framework::getkey *fileBox() const { return m_file; }
    // "匯入": true when the lines were replaced.
    bool import();
    void browse();

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::getkey *m_file;
};

void registerScannerImport();

} // namespace consignment
