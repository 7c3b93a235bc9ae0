#pragma once

#include "documents/scanimport.h"

namespace inventory {

// The import window `chkstockin` ("盤點資料匯入") of the stock count (documents::ScanImportWindow): loads a data
// collector's file into the count open in its opener, in the opener's session and line view `sgitem_v`
// (chkstockimport.h). When the opener's current line has goods it asks first whether to replace the count's lines
// (Yes), merge into them (No) or stop (Cancel).
class chkstockin : public documents::ScanImportWindow
{
    Q_OBJECT
public:
    chkstockin();

    framework::scmdbtn *quitButton() const { return leaveButton(); }

protected:
    bool canImport() const override;
    bool importFile(engine::ViewCursor &lines, const QString &path, Mode mode) override;
};

} // namespace inventory
