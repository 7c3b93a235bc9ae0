/*
 * Imports a collector file in three steps, reading the records, pricing them as sale lines and
 * replacing the window's lines; a step that fails returns false before the next, so the existing
 * lines are not touched until the whole file has been read and priced.
 */
#include "consignment/chkupiin.h"

#include "consignment/upoiload.h"
#include "consignment/upoirules.h"
#include "engine/session.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;

namespace consignment {

chkupiin::chkupiin() : ScanImportWindow(kSaleLines, u"Y此寄櫃單已有資料,是否刪除重新抓入"_s, Answers::ReplaceOrClose) {}

bool chkupiin::importFile(engine::ViewCursor &lines, const QString &path, Mode)
{
    const auto records = readRecords(path, u"S 參數寄櫃匯入檔案格式至少要選擇一個"_s);
    if (!records)
        return false;
    QString error;
    const auto imported = importedSaleLines(session()->database(), *records, customer(), exchangeRate(), &error);
    if (!imported) {
        runtime::msgbox(error);
        return false;
    }
    // A message from this step gets its "S" prefix here, while the one from importedSaleLines is
    // shown as it comes.
    if (!replaceSaleLines(lines, *imported, &error)) {
        runtime::msgbox(u"S"_s + error);
        return false;
    }
    return true;
}

void registerScannerImport()
{
    framework::registerWindow(u"chkupiin"_s, [] { return new chkupiin; });
}

} // namespace consignment
