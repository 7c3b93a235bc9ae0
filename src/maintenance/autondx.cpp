#include "maintenance/autondx.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "maintenance/core/indexdesk.h"
#include "maintenance/maintenancewindows.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace maintenance {

autondx::Captions autondx::captions()
{
    if (runtime::englishCaptions())
        return {u"NOTE"_s,
                u"run the function,need for Exclusive"_s,
                u"please check no user enter the system"_s,
                u"Cause loss of data,result system errors"_s,
                u"Temp path"_s,
                u"Maintain"_s,
                u"Data update"_s,
                u"Quit"_s};
    return {u"注   意"_s,
            u"執行本功能,系統必需於專用狀況下,"_s,
            u"請確認無使用者,進入本系統,否則會"_s,
            u"造成資料遺失,產生系統程式錯誤."_s,
            u"暫存目錄"_s,
            u"執行維護"_s,
            u"結構更新"_s,
            u"離     開"_s};
}

autondx::autondx(QWidget *parent) : stdforms(u"autondx"_s, parent)
{
    setCaption(u"系統資料索引管理系統"_s);
    setPcondflag(framework::CondEditing);
    setPxytype(5);
    const Captions c = captions();
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(u"gendbc1"_s);
    auto *warn = new QVBoxLayout(frame);
    for (const QString &line : {c.note, c.line1, c.line2, c.line3})
        warn->addWidget(new framework::slabel(line, frame));
    layout->addWidget(frame);
    m_box = new framework::getkey(c.folder, this);
    m_box->setObjectName(u"Getkey1"_s);
    m_box->text1()->setObjectName(u"Text1"_s);
    m_box->setValue(u"BAK\\"_s + QString(60, u' '));
    layout->addWidget(m_box);
    m_percent = new framework::stextbox(this);
    m_percent->setObjectName(u"Stextbox1"_s);
    m_percent->setReadOnly(true);
    m_percent->setFocusPolicy(Qt::NoFocus);
    m_percent->setFixedWidth(240);
    layout->addWidget(m_percent);
    m_bar = new QFrame(this);
    m_bar->setObjectName(u"Shape2"_s);
    m_bar->setFrameShape(QFrame::Box);
    m_bar->setStyleSheet(u"background: #3060c0"_s);
    m_bar->setFixedHeight(8);
    m_bar->setFixedWidth(0);
    layout->addWidget(m_bar);
    auto *buttons = new QHBoxLayout;
    m_picture = new framework::scmdbtn(QString(), this);
    m_picture->setObjectName(u"Image1"_s);
    m_picture->setIcon(style()->standardIcon(QStyle::SP_DriveHDIcon));
    m_maintain = new framework::scmdbtn(c.maintain, this);
    m_maintain->setObjectName(u"Scmdbtn1"_s);
    m_update = new framework::scmdbtn(c.update, this);
    m_update->setObjectName(u"Scmdbtn3"_s);
    m_quit = new framework::scmdbtn(c.quit, this);
    m_quit->setObjectName(u"Scmdbtn4"_s);
    buttons->addWidget(m_picture);
    buttons->addStretch(1);
    buttons->addWidget(m_maintain);
    buttons->addWidget(m_update);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    connect(m_maintain, &QPushButton::clicked, this, [this] { act(1); });
    connect(m_update, &QPushButton::clicked, this, [this] { act(3); });
    connect(m_picture, &QPushButton::clicked, this, [this] { act(0); });
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

void autondx::showProgress(int done, int total)
{
    m_percent->setText(progressText(done, total));
    m_bar->setFixedWidth(progressWidth(done, total, m_percent->width()));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void autondx::act(int which)
{
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return;
    IndexDesk desk(*db, runtime::env().programFolder());
    desk.setProgress([this](int k, int n) { showProgress(k, n); });
    desk.setStatus(database::displayStatus);
    const QString text = m_box->value();
    const IndexDesk::After after = which == 1   ? desk.maintain(text)
                                   : which == 3 ? desk.structureUpdate(text)
                                                : desk.repair(text);
    // The start-up stores the new data version only after a structure update that went through.
    if (desk.updated())
        setPkeyvalue(u"DONE"_s);
    switch (after) {
    case IndexDesk::After::StayOpen:
        m_box->text1()->setFocus();
        break;
    case IndexDesk::After::Close:
        release();
        break;
    case IndexDesk::After::ExitProgram:
        release();
        requestProgramExit();
        break;
    }
}

} // namespace maintenance
