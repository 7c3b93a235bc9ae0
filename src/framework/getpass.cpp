#include "framework/getpass.h"

#include "framework/basiccontrols.h"
#include "runtime/env.h"
#include "runtime/login.h"
#include "runtime/msgbox.h"
#include "runtime/workstation.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

QLabel *picture(QStyle::StandardPixmap which, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(parent->style()->standardIcon(which).pixmap(32, 32));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

getpass::getpass(engine::Database *db, QWidget *parent) : stdforms(u"getpass"_s, parent), m_db(db)
{
    setPxytype(5); // centred
    setPcondflag(CondEditing);
    const runtime::Env &e = runtime::env();
    setCaption(runtime::Login::caption(e._xtoday.isValid() ? e._xtoday : e.now().date(), e.now().time(),
                                       runtime::workstationId()));

    auto *grid = new QGridLayout;
    m_company = new QLabel(QString(e._xtitle).remove(u' '), this);
    m_company->setObjectName(u"companybox"_s);
    m_company->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_company, 0, 0, 1, 2);

    grid->addWidget(new slabel(u"版    本"_s, this), 1, 0);
    m_version = new QLabel(u"Ver 3.00"_s, this);
    m_version->setObjectName(u"versionbox"_s);
    grid->addWidget(m_version, 1, 1);

    grid->addWidget(new slabel(u"使用識別碼"_s, this), 2, 0);
    m_code = new QLineEdit(this);
    m_code->setObjectName(u"text1"_s);
    grid->addWidget(m_code, 2, 1);

    grid->addWidget(new slabel(u"使用者密碼"_s, this), 3, 0);
    m_password = new QLineEdit(this);
    m_password->setObjectName(u"text2"_s);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(64);
    // The platform's password style may show another mark; "*" is the system's.
    m_password->setStyleSheet(u"lineedit-password-character: 42;"_s);
    grid->addWidget(m_password, 3, 1);

    m_enter = new scmdbtn(u"進入系統"_s, this);
    m_enter->setObjectName(u"okbtn"_s);
    m_enter->setDefault(true);
    m_quit = new scmdbtn(u"放棄登入"_s, this);
    m_quit->setObjectName(u"quitbtn"_s);
    m_enterPicture = picture(QStyle::SP_DialogOkButton, u"okimage"_s, this);
    m_quitPicture = picture(QStyle::SP_DialogCancelButton, u"quitimage"_s, this);
    m_enterPicture->installEventFilter(this);
    m_quitPicture->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_enterPicture);
    buttons->addWidget(m_enter);
    buttons->addStretch();
    buttons->addWidget(m_quitPicture);
    buttons->addWidget(m_quit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_enter, &QPushButton::clicked, this, &getpass::enterSystem);
    connect(m_quit, &QPushButton::clicked, this, &getpass::giveUp);
    // Enter goes on to the password as Tab does, with what the box holds selected.
    connect(m_code, &QLineEdit::returnPressed, m_password, [this] { m_password->setFocus(Qt::TabFocusReason); });
    connect(m_password, &QLineEdit::returnPressed, this, &getpass::enterSystem);
    setTabOrder(m_code, m_password);
    setTabOrder(m_password, m_enter);
    setTabOrder(m_enter, m_quit);
}

getpass::~getpass()
{
    m_password->clear();
}

bool getpass::run(engine::Database *db)
{
    auto *window = new getpass(db);
    return window->exec() == enteredResult();
}

bool getpass::Init(const QVariantList &)
{
    m_code->setFocus();
    return true;
}

void getpass::unload()
{
    m_password->clear();
}

bool getpass::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_enterPicture) {
            enterSystem();
            return true;
        }
        if (watched == m_quitPicture) {
            giveUp();
            return true;
        }
    }
    return stdforms::eventFilter(watched, event);
}

void getpass::enterSystem()
{
    if (isReleased())
        return;
    engine::Database *db = m_db ? m_db : currentDatabase();
    runtime::LoginAttempt attempt;
    if (db) {
        attempt = runtime::Login(*db).enter(m_code->text(), m_password->text());
    } else {
        attempt.message = u"W無此使用識別碼,請重新輸入"_s;
    }
    if (attempt.outcome != runtime::LoginAttempt::Outcome::Entered) {
        runtime::msgbox(attempt.message);
        // Back in the code box with what was typed kept and selected: the next key types a new code over it.
        m_code->setFocus(Qt::OtherFocusReason);
        m_code->selectAll();
        return;
    }
    setPkeyvalue(enteredResult());
    release();
}

void getpass::giveUp()
{
    if (isReleased())
        return;
    setPkeyvalue(QString());
    release();
}

} // namespace framework
