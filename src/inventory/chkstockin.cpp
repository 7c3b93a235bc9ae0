/*
 * Connects the shared scan import window to the stock count: canImport and importFile both look up
 * the count's header view in the opener's session, and importFile passes it with the line view to
 * importCountFile.
 */
#include "inventory/chkstockin.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "inventory/chkstockimport.h"
#include "inventory/chkstockrules.h"

using namespace Qt::StringLiterals;

namespace inventory {

namespace {

// The stock count's own look: its set name, a file box `getkey1` of 50 characters, "離開" (`quitbtn`) beside "匯入".
documents::ScanImportLook countLook()
{
    return {.setName = u"chkstockin"_s,
            .pxytype = 0,
            .fileBoxName = u"getkey1"_s,
            .fileLength = 50,
            .quitName = u"quitbtn"_s,
            .quitBesideImport = true};
}

} // namespace

chkstockin::chkstockin()
    : ScanImportWindow(kCountLines, u"Z此盤點單已有資料,是否刪除重新抓入"_s, Answers::ReplaceMergeOrStop, countLook())
{
}

bool chkstockin::canImport() const
{
    engine::ViewCursor *h = session()->viewCursor(kCountHeader.toString());
    return h && !h->eof();
}

bool chkstockin::importFile(engine::ViewCursor &lines, const QString &path, Mode mode)
{
    engine::ViewCursor *h = session()->viewCursor(kCountHeader.toString());
    // Any mode other than Merge becomes Replace.
    const CountImportMode countMode = mode == Mode::Merge ? CountImportMode::Merge : CountImportMode::Replace;
    // The null test comes first because importCountFile takes the header by reference; without a
    // header the import reports false and nothing is read.
    return h && importCountFile(session()->database(), *h, lines, path, countMode).ok;
}

} // namespace inventory
