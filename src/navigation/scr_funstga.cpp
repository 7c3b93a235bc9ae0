#include "navigation/scr_funstga.h"

#include "framework/programeditor.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "script/scripthost.h"

#include <QButtonGroup>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace navigation {

namespace {
QPushButton *pictureButton(const QString &name, const QString &picture, const QString &fallback, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    const QPixmap p(QDir(runtime::env().programFolder()).filePath(u"jpg/"_s + picture));
    if (p.isNull())
        b->setText(fallback); // without the installation's pictures the button still says what it does
    else
        b->setIcon(QIcon(p));
    return b;
}
} // namespace

scr_funstga::scr_funstga(QWidget *parent) : stdforms(u"scr_funstga"_s, parent)
{
    setCaption(u"調整處理視窗"_s);
    setWindowModality(Qt::ApplicationModal);
    setPsetbackcolor(0);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(u"調  整  項  目"_s, this);
    title->setObjectName(u"Label1"_s);
    layout->addWidget(title);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(u"Optiongroup1"_s);
    auto *fl = new QVBoxLayout(frame);
    auto *group = new QButtonGroup(frame);
    m_option1 = new QRadioButton(u"欄位名稱調整(Screen)"_s, frame);
    m_option1->setObjectName(u"Option1"_s);
    auto *option2 = new QRadioButton(u"欄位名稱調整(Screen)"_s, frame);
    option2->setObjectName(u"Option2"_s);
    group->addButton(m_option1, 1);
    group->addButton(option2, 2);
    m_option1->setChecked(true);
    fl->addWidget(m_option1);
    fl->addWidget(option2);
    layout->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    QPushButton *ok = pictureButton(u"surebtn"_s, u"qvsure.bmp"_s, u"確定"_s, this);
    QPushButton *quit = pictureButton(u"quitbtn"_s, u"qvquit.bmp"_s, u"離開"_s, this);
    connect(ok, &QPushButton::clicked, this, &scr_funstga::confirm);
    connect(quit, &QPushButton::clicked, this, &scr_funstga::release);
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
}

bool scr_funstga::Init(const QVariantList &args)
{
    setPfuture2(args.value(0).toString());
    setPcondflag(framework::CondEditing);
    return true;
}

void scr_funstga::confirm()
{
    if (!m_option1->isChecked())
        return;
    const QString folder = QDir(runtime::env().programFolder()).filePath(u"prg"_s);
    const QString name = pscrprg().trimmed().isEmpty() ? formSetName() : pscrprg().trimmed();
    const QString file = script::ScriptHost::findProgram(folder, name);
    if (file.isEmpty()) {
        runtime::msgbox(u"S欄位名稱調整檔("_s + QDir(folder).filePath(name + u".js"_s) + u"),不存在"_s);
        return;
    }
    framework::editProgram(file);
    runtime::msgbox(u"S請按確定鈕開始編譯程式!"_s);
    // An error of the program is the launcher's to report when it runs the program; the compile here only
    // leaves a note for the site's developer.
    if (const std::optional<script::ScriptError> error = framework::compileProgram(file, QFileInfo(file).fileName()))
        qWarning().noquote() << "site program" << file << "does not compile:" << error->text();
}

} // namespace navigation
