#pragma once

// Small windows and helpers for the tests of the form-set base and its controls.

#include "framework/inputboxes.h"
#include "framework/stdforms.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace fwtest {

using namespace Qt::StringLiterals;

// A window laid out like a document window: a toolbar `cmdmenu1` with the document buttons (save "&S", undo
// "&U"), a print bar `prtseter1`, a main key box `fgetkey1` (a getkey inside an unnamed container), two input
// boxes and a grid stand-in `xbrowse1.grid1`. Counts the presses of save and undo.
class DocWindow : public framework::stdforms
{
public:
    explicit DocWindow(const QString &name = u"testdoc"_s, QWidget *parent = nullptr) : stdforms(name, parent)
    {
        setCaption(u"測試單據"_s);
        auto *layout = new QVBoxLayout(this);
        toolbar = new QWidget(this);
        toolbar->setObjectName(u"cmdmenu1"_s);
        auto *tl = new QHBoxLayout(toolbar);
        const std::pair<const char16_t *, const char16_t *> buttons[] = {
            {u"newbtn", u"新增(&A)"}, {u"seabtn", u"查詢(&F)"},  {u"editbtn", u"修改(&E)"},
            {u"delbtn", u"刪除(&D)"}, {u"savebtn", u"存檔(&S)"}, {u"abortbtn", u"放棄(&U)"},
            {u"prnbtn", u"列印(&P)"}, {u"showbtn", u"調整(&O)"}, {u"closebtn", u"結束(&C)"}};
        for (const auto &[name, text] : buttons) {
            auto *b = new QPushButton(QString::fromUtf16(text), toolbar);
            b->setObjectName(QString::fromUtf16(name));
            b->setFocusPolicy(Qt::NoFocus);
            tl->addWidget(b);
        }
        QObject::connect(button(u"savebtn"_s), &QPushButton::clicked, this, [this] { ++saves; });
        QObject::connect(button(u"abortbtn"_s), &QPushButton::clicked, this, [this] { ++undos; });
        printbar = new QWidget(this);
        printbar->setObjectName(u"prtseter1"_s);
        auto *pl = new QHBoxLayout(printbar);
        for (const char16_t *name : {u"prtbtn", u"prvbtn", u"trsbtn", u"prtsetbtn", u"exportbtn", u"prgsetbtn"}) {
            auto *b = new QPushButton(QString::fromUtf16(name), printbar);
            b->setObjectName(QString::fromUtf16(name));
            pl->addWidget(b);
        }
        auto *box = new QWidget(this); // an unnamed container, as layouts make them
        auto *bl = new QVBoxLayout(box);
        keybox = new framework::getkey(u"單據號碼"_s, box);
        keybox->setObjectName(u"fgetkey1"_s);
        keybox->text1()->setObjectName(u"text1"_s);
        bl->addWidget(keybox);
        getkey1 = new framework::getkey(u"客戶名稱"_s, this);
        getkey1->setObjectName(u"getkey1"_s);
        remark = new framework::stextbox(this);
        remark->setObjectName(u"remark"_s);
        auto *xbrowse = new QWidget(this);
        xbrowse->setObjectName(u"xbrowse1"_s);
        grid = new QPushButton(u"grid"_s, xbrowse); // anything that takes the focus
        grid->setObjectName(u"grid1"_s);
        grid->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(toolbar);
        layout->addWidget(printbar);
        layout->addWidget(box);
        layout->addWidget(getkey1);
        layout->addWidget(remark);
        layout->addWidget(xbrowse);
    }

    QPushButton *button(const QString &name) const { return toolbar->findChild<QPushButton *>(name); }
    QPushButton *printButton(const QString &name) const { return printbar->findChild<QPushButton *>(name); }

    // Opens the window and makes it the active one, so focus moves as with a user.
    bool openActive(const QVariantList &args = {})
    {
        if (!open(args))
            return false;
        activateWindow();
        QApplication::setActiveWindow(this);
        return QTest::qWaitForWindowActive(this);
    }

    using stdforms::rightClick;

    QWidget *toolbar;
    QWidget *printbar;
    framework::getkey *keybox;
    framework::getkey *getkey1;
    framework::stextbox *remark;
    QPushButton *grid;
    int saves = 0;
    int undos = 0;
};

// Lets queued calls (the keyboard buffer, re-focusing) run.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace fwtest
