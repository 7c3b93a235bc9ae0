/*
 * Turns a data collector's file into count lines in two steps: the records are first worked out to
 * one line per goods, and the line view is changed only once that has succeeded, so a refused file
 * leaves the count as it was.
 */
#include "consignment/ctmgckin.h"

#include "consignment/ctmgckimport.h"
#include "consignment/ctmgckrules.h"
#include "engine/session.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;

namespace consignment {

ctmgckin::ctmgckin() : ScanImportWindow(kCountLines, u"Y此盤點單已有資料,是否刪除重新抓入"_s, Answers::ReplaceOrMerge)
{
}

bool ctmgckin::importFile(engine::ViewCursor &lines, const QString &path, Mode mode)
{
    const auto records = readRecords(path, u"S 參數匯入檔案格式至少要選擇一個"_s);
    if (!records)
        return false;
    QString error;
    const auto imported = importedCountLines(session()->database(), *records, customer(), exchangeRate(), &error);
    if (!imported) {
        // The text already starts with its kind letter, so it goes to the box unchanged.
        runtime::msgbox(error);
        return false;
    }
    if (mode == Mode::Replace)
        replaceCountLines(lines, *imported);
    else
        mergeCountLines(lines, *imported);
    return true;
}

void registerCountScannerImport()
{
    framework::registerWindow(u"ctmgckin"_s, [] { return new ctmgckin; });
}

} // namespace consignment
