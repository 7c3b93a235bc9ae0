#pragma once

#include "framework/stdforms.h"

class QPushButton;

namespace framework {
class getkey;
}

namespace ledger {

// The ledger import `accin` "會計總帳匯入系統" (form set `gkindi`), opened by the stock recalculation window's button
// "會計總帳匯入": modal, editing, in its opener's session. The folder box "匯入檔案路徑" starts at the folder last
// imported from (`_xaccinpath` of the settings file); "瀏覽" puts a chosen folder there (a cancelled choice empties
// it); "匯入" runs `importLedger` without a question: done, the folder is kept in the settings file, "S匯入存檔成功,
// 請重新進入系統!" is shown and the window closes; refused or failed, the run's message and the window stays.
class accin : public framework::stdforms
{
    Q_OBJECT
public:
    accin();

    framework::getkey *folderBox() const { return m_folder; }
    QPushButton *browseButton() const { return m_browse; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *quitButton() const { return m_quit; }

    void runImport();

private:
    framework::getkey *m_folder;
    QPushButton *m_browse;
    QPushButton *m_import;
    QPushButton *m_quit;
};

} // namespace ledger
