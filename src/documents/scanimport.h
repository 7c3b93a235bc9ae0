#pragma once

#include "engine/decimal.h"
#include "framework/stdforms.h"
#include "runtime/scanrecords.h"

#include <QString>

#include <optional>

namespace engine {
class ViewCursor;
} // namespace engine

namespace framework {
class getkey;
class scmdbtn;
} // namespace framework

namespace documents {

// How a data-collector import window is built: its set name, where it opens, the file box's name and length, the quit
// button's name and whether it stands beside "匯入" or in a row of its own below it. The default is the counter
// documents'.
struct ScanImportLook
{
    QString setName = QStringLiteral("goodsin");
    int pxytype = 5; // centred
    QString fileBoxName = QStringLiteral("filename");
    int fileLength = 250; // room for a whole path: a name cut short would read another file, or none
    QString quitName = QStringLiteral("Command1");
    bool quitBesideImport = false;
};
// The window every data-collector import of a document's lines is ("盤點資料匯入"): opened modally by a document
// window in its session. "匯入檔案名稱" (starting at the temporary folder), "瀏覽" (the file dialog
// "請選擇欲匯入之資料檔"), "匯入" and the quit button "離開". "匯入" asks `question` first when the current line of the
// caller's line view has goods (what the answers do is the kind's Answers), then hands the file to the kind's
// importFile(); the window closes once the lines changed.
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
    // What the answers to the question do; Yes always replaces.
    enum class Answers {
        ReplaceOrClose,     // any other answer closes the window, the lines untouched
        ReplaceOrMerge,     // No merges; any other answer leaves the window open, the lines untouched
        ReplaceMergeOrStop, // No merges; any other answer closes the window, the lines untouched
    };
    ScanImportWindow(QStringView linesAlias, const QString &question, Answers answers, const ScanImportLook &look = {});
    // Editing, the file box at the temporary folder; refused without the caller's session.
    bool Init(const QVariantList &args) override;
    // Puts the file at `path` into `lines`; false (told already) when nothing changed.
    virtual bool importFile(engine::ViewCursor &lines, const QString &path, Mode mode) = 0;
    // Whether the caller is in a state to take an import at all (checked before the question).
    virtual bool canImport() const { return true; }
    // The records of a data-collector file, read whole so that a file that cannot be read leaves the lines as they
    // were; nullopt (told) for a name without ".TXT", a record layout with no field on (`noLayout`) or a file that
    // cannot be read.
    static std::optional<runtime::ScanRecords> readRecords(const QString &path, const QString &noLayout);
    // The caller's customer (`lcCtmno`) and exchange rate (`lnExrate`), for the kinds whose lines are priced for them.
    QString customer() const;
    engine::Decimal exchangeRate() const;

private:
    QString m_linesAlias;
    QString m_question;
    Answers m_answers;
    framework::getkey *m_file;
    framework::scmdbtn *m_browse;
    framework::scmdbtn *m_import;
    framework::scmdbtn *m_leave;
};

} // namespace documents
