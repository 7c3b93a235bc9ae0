#pragma once

#include "engine/decimal.h"
#include "framework/stdforms.h"

#include <QString>
#include <QStringList>

namespace engine {
class DataSession;
class ViewCursor;
} // namespace engine

namespace framework {
class getkey;
class scmdbtn;
} // namespace framework

namespace consignment {

// The window both data-collector imports of the counter documents are ("盤點資料匯入", set name `goodsin`): opened
// modally by a document window's "盤點機匯入" in its session, with the header's customer in `lcCtmno` and its
// exchange rate in `lnExrate`. "匯入檔案名稱" (starting at "C:\TEMP\"), "瀏覽" (the file dialog
// "請選擇欲匯入之資料檔"), "匯入" and the quit button. "匯入" asks `question` first when the current line of the
// caller's line view has goods, then refuses a name without ".TXT"
// ("S所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入") and a record layout with no field on (`noLayout`), reads the
// whole file (a file that cannot be read is told, the lines untouched), and only then hands the records to the kind's
// load(); the window closes once the lines changed.
class ScanImportWindow : public framework::stdforms
{
    Q_OBJECT
public:
    framework::getkey *fileBox() const { return m_file; }
    framework::scmdbtn *browseButton() const { return m_browse; }
    framework::scmdbtn *importButton() const { return m_import; }
    framework::scmdbtn *leaveButton() const { return m_leave; }
    // "匯入": true when the lines were changed (the window is then closed).
    bool import();
    void browse();

protected:
    enum class Mode {
        Replace, // every line replaced by the file's
        Merge,   // the file's lines merged into the ones there
    };
    // `merges`: No to the question merges; without it No closes the window, the lines untouched.
    ScanImportWindow(QStringView linesAlias, const QString &question, const QString &noLayout, bool merges);
    bool Init(const QVariantList &args) override;
    // Puts the file's records into `lines`; false (told already) when nothing changed.
    virtual bool load(engine::ViewCursor &lines, const QStringList &records, Mode mode) = 0;
    // The caller's customer and exchange rate.
    QString customer() const;
    engine::Decimal exchangeRate() const;

private:
    QString m_linesAlias;
    QString m_question;
    QString m_noLayout;
    bool m_merges;
    framework::getkey *m_file;
    framework::scmdbtn *m_browse;
    framework::scmdbtn *m_import;
    framework::scmdbtn *m_leave;
};

} // namespace consignment
