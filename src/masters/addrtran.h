#pragma once

#include "framework/stdforms.h"

#include <QString>

class QPushButton;

namespace engine {
class Database;
class DataSession;
} // namespace engine

namespace framework {
class stextbox;
}

namespace masters {

// --- the address book's files (widget-free) ---------------------------------------------------------------

// Turns a postal source table (one row per stretch of a road: city, area, road, zipcode, zip3a, scoop) into the
// three-level address file: cities (100001 …) ordered by their first row's postal code, districts (200001 …)
// by city and area, roads (300001 …) in source order, each child linked to its parent by name. The file is
// written beside `outputPath` under another name and renamed over it only when complete, so a stopped run
// leaves an older address file as it was. Returns the text of the box or notice that reports the outcome:
// "S 地址轉檔處理完成。", "W找不到檔案", "D錯誤" (a row whose parent cannot be found, e.g. a city name cut by its
// width), or a refusal of the source.
QString convertPostalSource(const QString &sourcePath, const QString &outputPath);

// Replaces every row of `ADDR` with the rows of an address file (character fields serno, fatherno, name,
// areano, type, scoop; further fields ignored, values fitted to the widths). Emptying and filling happen in
// one transaction while the table is held exclusively, so a failure leaves the old tree whole. `session`, when
// given, has its cursor on ADDR closed first (the maintenance window's). Returns the text of the box:
// "S 匯入資料成功。" on success.
QString importAddressFile(engine::Database &db, const QString &path, engine::DataSession *session = nullptr);
inline bool addressImportDone(const QString &message)
{
    return message == QStringLiteral("S 匯入資料成功。");
}

// --- the windows ----------------------------------------------------------------------------------------------

// The address import "全省地址匯入系統" and the postal conversion "全省地址轉檔處理": a path box preset to the
// working folder's file, "瀏覽", the run button and a close button. The import tells its opener that it
// replaced the tree through the session variable `lnExitmark` (1).
class addrtran : public framework::stdforms
{
    Q_OBJECT
public:
    enum class Job { Import, Convert };
    explicit addrtran(Job job = Job::Import, QWidget *parent = nullptr);

    framework::stextbox *pathBox() const { return m_path; }
    QPushButton *browseButton() const { return m_browse; }
    QPushButton *runButton() const { return m_run; }
    QPushButton *quitButton() const { return m_quit; }

private:
    void run();

    Job m_job;
    framework::stextbox *m_path;
    QPushButton *m_browse;
    QPushButton *m_run;
    QPushButton *m_quit;
};

} // namespace masters
