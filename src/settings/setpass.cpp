#include "settings/setpass.h"

#include "engine/big5.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/passwords.h"
#include "runtime/settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace settings {

namespace {

// A password that an older settings file still keeps in the second string (fifteen "0" is a fresh string).
QString plainPasswordInStrings()
{
    const QString stored = runtime::get2mark(11, 15).trimmed();
    return stored == QString(15, u'0') ? QString() : stored;
}

} // namespace

setpass::setpass(QWidget *parent) : stdforms(u"setpass"_s, parent)
{
    setCaption(u"密碼設定視窗"_s);
    setPcondflag(framework::CondEditing);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    PageBuilder rows(new QWidget(this), m_binder);
    grid->addWidget(rows.container(), 0, 0);
    m_name = rows.text(u"使用者名稱"_s, u'2', 1, 10);
    rows.note(u"(名稱最長10碼)"_s);
    m_password = rows.plainText(u"使用者密碼"_s, 15, u"password"_s);
    m_password->setEchoMode(QLineEdit::Password);
    rows.note(u"(密碼最長15碼)"_s);
    m_login = rows.option(u"密碼檢查"_s, {u"不使用"_s, u"啟動密碼"_s}, u'1', 40);
    // Kept for the installations that set them: the screen size option and the menu layout code.
    framework::opkey *screen = rows.option(u"版面設定"_s, {u"800*600"_s, u"1024*768"_s}, u'1', 100);
    screen->hide();
    rows.grid()->itemAtPosition(rows.row() - 1, 0)->widget()->hide();
    m_layout = rows.plainText(u"版本設定"_s, 3, u"layoutcode"_s);
    m_layout->hide();
    rows.grid()->itemAtPosition(rows.row() - 1, 0)->widget()->hide();
    m_binder.load();
    m_layout->setText(runtime::getmark(253, 1) + runtime::getmark(262, 1) + runtime::getmark(374, 1));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_confirm = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    m_confirm->setObjectName(u"Scmdbtn1"_s);
    m_confirm->setToolTip(u"確定"_s);
    m_quit = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), this);
    m_quit->setObjectName(u"Scmdbtn2"_s);
    m_quit->setToolTip(u"放棄"_s);
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

void setpass::confirm()
{
    // The stored form first: when it cannot be made nothing is changed.
    QString password = m_password->text().trimmed().left(15);
    if (password.isEmpty())
        password = plainPasswordInStrings(); // an old plain password moves into the stored form
    std::optional<QString> stored;
    if (!password.isEmpty()) {
        stored = runtime::pwdstore(password);
        if (!stored) {
            runtime::msgbox(u"W密碼無法加密儲存,請重試"_s);
            return;
        }
    }
    std::vector<MarkWrite> writes = m_binder.collect();
    const QString layoutCode = engine::big5::pad(m_layout->text(), 3);
    writes.push_back({u'1', 253, 1, layoutCode.mid(0, 1)});
    writes.push_back({u'1', 262, 1, layoutCode.mid(1, 1)});
    writes.push_back({u'1', 374, 1, layoutCode.mid(2, 1)});
    writes.push_back({u'2', 11, 15, QString(15, u' ')});
    applyMarks(writes);
    if (stored)
        runtime::env()._xsyspwd = *stored;
    const runtime::SettingsFileResult result = runtime::env().save();
    if (!result.ok()) {
        runtime::msgbox(u"W"_s + result.message);
        return;
    }
    runtime::msgbox(u"S 系統參數設定完成!!"_s);
    release();
}

} // namespace settings
