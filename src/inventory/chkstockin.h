#pragma once

#include "framework/stdforms.h"

namespace framework {
class getkey;
class scmdbtn;
} // namespace framework

namespace inventory {

// The import window `chkstockin` ("盤點資料匯入") of the stock count: loads a data collector's file into the count
// open in its opener, in the opener's session and line view `sgitem_v` (chkstockimport.h). When the opener's current
// line has goods it asks first whether to replace the count's lines (Yes), merge into them (No) or stop (Cancel).
class chkstockin : public framework::stdforms
{
    Q_OBJECT
public:
    chkstockin();

    framework::getkey *fileBox() const { return m_file; }
    framework::scmdbtn *browseButton() const { return m_browse; }
    framework::scmdbtn *importButton() const { return m_import; }
    framework::scmdbtn *quitButton() const { return m_quit; }

    void browse();
    // "匯入": true when the lines were changed and the window closed.
    bool import();

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::getkey *m_file;
    framework::scmdbtn *m_browse;
    framework::scmdbtn *m_import;
    framework::scmdbtn *m_quit;
};

} // namespace inventory
