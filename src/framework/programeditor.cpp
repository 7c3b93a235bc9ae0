#include "framework/programeditor.h"

#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

ProgramEditor &installedEditor()
{
    static ProgramEditor editor;
    return editor;
}

} // namespace

ProgramEditorDialog::ProgramEditorDialog(const QString &path, QWidget *parent) : QDialog(parent), m_path(path)
{
    setObjectName(u"programeditor"_s);
    setWindowTitle(u"程式編輯視窗 - "_s + QFileInfo(path).fileName());
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(u"edit1"_s);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_text, 1);
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(u"存檔"_s, this);
    save->setObjectName(u"savebtn"_s);
    auto *close = new QPushButton(u"離開"_s, this);
    close->setObjectName(u"closebtn"_s);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    connect(close, &QPushButton::clicked, this, &ProgramEditorDialog::leave);
    resize(720, 520);

    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        m_text->setPlainText(QString::fromUtf8(f.readAll()));
        m_loaded = true;
    } else {
        runtime::msgbox(u"W"_s + f.errorString());
    }
    m_text->document()->setModified(false);
}

bool ProgramEditorDialog::save()
{
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly) || f.write(m_text->toPlainText().toUtf8()) < 0 || !f.commit()) {
        runtime::msgbox(u"W程式存檔不成功:"_s + f.errorString());
        return false;
    }
    m_text->document()->setModified(false);
    return true;
}

void ProgramEditorDialog::leave()
{
    if (m_loaded && m_text->document()->isModified()) {
        if (runtime::msgbox(u"Y程式已修改,是否存檔?"_s) == runtime::AnswerYes && !save())
            return; // the text stays for another try
    }
    accept();
}

void setProgramEditor(ProgramEditor editor)
{
    installedEditor() = std::move(editor);
}

void editProgram(const QString &path)
{
    if (installedEditor()) {
        installedEditor()(path);
        return;
    }
    ProgramEditorDialog dialog(path, activeForm());
    dialog.exec();
}

std::optional<script::ScriptError> compileProgram(const QString &path, const QString &shownName)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        script::ScriptError e;
        e.file = shownName;
        e.message = f.errorString();
        return e;
    }
    return script::ScriptHost::syntaxCheck(QString::fromUtf8(f.readAll()), shownName);
}

bool adjustFieldCaptions(const stdforms &form)
{
    const QString folder = QDir(runtime::env().programFolder()).filePath(u"prg"_s);
    const QString name = form.pscrprg().trimmed().isEmpty() ? form.formSetName() : form.pscrprg().trimmed();
    const QString file = script::ScriptHost::findProgram(folder, name);
    if (file.isEmpty()) {
        runtime::msgbox(u"S欄位名稱調整檔("_s + QDir(folder).filePath(name + u".js"_s) + u"),不存在"_s);
        return false;
    }
    editProgram(file);
    runtime::msgbox(u"S請按確定鈕開始編譯程式!"_s);
    const QString shown = u"prg/"_s + QFileInfo(file).fileName();
    if (const std::optional<script::ScriptError> error = compileProgram(file, shown))
        runtime::msgbox(u"W調整程式"_s + shown + u"有誤,請修正: "_s + error->text());
    return true;
}

} // namespace framework
