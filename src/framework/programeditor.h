#pragma once

#include "script/scripthost.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QPlainTextEdit;

namespace framework {

class stdforms;

// The editor of the site-editable programs of `prg`: a modal window over one program file with "存檔" (writes
// the text back) and "離開" (closes; asks first when the text was changed and not written). Every adjustment
// window and the about box edit through editProgram(), so a test replaces the one editor for all of them.
class ProgramEditorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ProgramEditorDialog(const QString &path, QWidget *parent = nullptr);
    QPlainTextEdit *editor() const { return m_text; }
    bool loaded() const { return m_loaded; }
    // Writes the text back to the file; false (with a stop box) when it cannot be written.
    bool save();
    // Leaves the editor: a changed text is written first when the user agrees.
    void leave();

private:
    QString m_path;
    QPlainTextEdit *m_text;
    bool m_loaded = false;
};

// How a program is opened for editing; it returns once editing is done. Empty puts the modal editor above back.
using ProgramEditor = std::function<void(const QString &path)>;
void setProgramEditor(ProgramEditor editor);
void editProgram(const QString &path);

// The compile of a site program file (the script host's syntax check): the error with the shown file name and
// the line, or nullopt when it compiles. A file that cannot be read is an error of line 0.
std::optional<script::ScriptError> compileProgram(const QString &path, const QString &shownName);

// The field-caption adjustment of a window's program (the adjust windows of the masters and the about box): the
// program named by the window's pscrprg, else by its form-set name, looked up in `prg` without regard to case.
// Missing: "S欄位名稱調整檔(<path>),不存在" and false. Otherwise the program is edited, "S請按確定鈕開始編譯程式!"
// is shown and the program compiled; a compile error shows "W調整程式<file>有誤,請修正: " with the message, the
// file and the line. Nothing is created.
bool adjustFieldCaptions(const stdforms &form);

} // namespace framework
