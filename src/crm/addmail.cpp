/*
 * Builds the mail window, fills it from its opener's session variables and sends one message by
 * one of two routes. The constructor creates the boxes under names made from their field, and the
 * other methods find them again through box(), so Init and send depend on those names. send reads
 * the boxes afresh at each click, checks the header values, then picks the mail client or the mail
 * server by a setting. A failed or refused send leaves the boxes as they are, so the clerk can
 * correct and repeat it.
 */
#include "crm/addmail.h"

#include "crm/messaging.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/inputboxes.h"
#include "framework/msmail.h"
#include "platform/smtpaccount.h"
#include "runtime/mail.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/smtpmail.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

// The opener's variable behind each box.
struct Handed
{
    const char16_t *field;
    const char16_t *variable;
};
// Each field here must be one the constructor adds, because Init uses the box it looks up without
// testing for null.
constexpr Handed kHanded[] = {{u"tno", u"cTno"}, {u"ttype", u"cTtype"}, {u"tname", u"cTname"}, {u"email", u"cEmail"}};

} // namespace

addmail::addmail() : stdforms(u"addmail"_s)
{
    setCaption(u"郵件傳送視窗"_s);
    setWindowModality(Qt::ApplicationModal);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    const auto place = [&](framework::getkey *b, int row, int column, int span = 1) {
        grid->addWidget(b, row, column, 1, span);
    };
    place(addBox(u"tno"_s, u"代        號"_s, 10), 0, 0);
    place(addBox(u"ttype"_s, u"類別"_s, 4), 0, 1);
    place(addBox(u"tname"_s, u"名　　稱"_s, 50), 1, 0, 2);
    place(addBox(u"attn"_s, u"ATTN."_s, 30), 2, 0, 2);
    place(addBox(u"email"_s, u"EMAIL"_s, 60), 3, 0, 2);
    place(addBox(u"subject"_s, u"主      題"_s, 60), 4, 0, 2);
    // Number and type come from the opener and are shown only; the name, address and other boxes
    // stay open to typing.
    box(u"tno"_s)->setEnabled(false);
    box(u"ttype"_s)->setEnabled(false);
    layout->addWidget(new QLabel(u"內      容"_s, this));
    m_text = new framework::textget(this);
    m_text->setObjectName(u"textget1"_s);
    layout->addWidget(m_text, 1);
    auto *attachment = new QHBoxLayout;
    attachment->addWidget(addBox(u"attach"_s, u"郵件附件"_s, 60), 1);
    m_file = new framework::scmdbtn(this);
    m_file->setObjectName(u"filebtn"_s);
    m_file->setIcon(QIcon::fromTheme(u"document-open"_s));
    m_file->setToolTip(u"輸選擇附件檔案"_s);
    connect(m_file, &QPushButton::clicked, this, &addmail::chooseAttachment);
    attachment->addWidget(m_file);
    layout->addLayout(attachment);
    auto *buttons = new QHBoxLayout;
    m_mail = new framework::msmail(this);
    // The panel's own hand-off gives way to this window's sending.
    disconnect(m_mail->scmdbtn1(), &QPushButton::clicked, m_mail, nullptr);
    // The disconnect above names the panel as receiver, so it leaves this connection alone.
    // Without it one click would run the panel's action as well as send.
    connect(m_mail->scmdbtn1(), &QPushButton::clicked, this, &addmail::send);
    auto *exit = new framework::scmdbtn(u"離開"_s, this);
    exit->setObjectName(u"exitbtn"_s);
    connect(exit, &QPushButton::clicked, this, &stdforms::release);
    buttons->addStretch(1);
    buttons->addWidget(m_mail);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    resize(560, 460);
}

// Creates the box and lists it for box(), but does not place it; the caller puts it into a layout.
// `width` limits the characters typed, not the size on screen. Field `tno` gives the object name
// `gettno`.
framework::getkey *addmail::addBox(const QString &field, const QString &caption, int width)
{
    auto *b = new framework::getkey(caption, this);
    b->setObjectName(u"get"_s + field);
    b->text1()->setMaxLength(width);
    m_boxes << b;
    return b;
}

// Returns null for a field no box was made for. The callers in this class use the result directly,
// so a renamed field must be changed at each of them.
framework::getkey *addmail::box(const QString &field) const
{
    for (framework::getkey *b : m_boxes)
        if (b->objectName() == u"get"_s + field)
            return b;
    return nullptr;
}

bool addmail::Init(const QVariantList &)
{
    // Its own opening: the opener's four variables, no rights string.
    for (const Handed &h : kHanded) {
        // Without a session, the value is an empty variant and the box is simply left blank.
        const QVariant v = session() ? session()->variable(QString::fromUtf16(h.variable)) : QVariant();
        box(QString::fromUtf16(h.field))->setValue(v.toString().trimmed());
    }
    setPcondflag(framework::CondEditing);
    box(u"tname"_s)->text1()->setFocus(Qt::OtherFocusReason);
    return true;
}

void addmail::chooseAttachment()
{
    const QString chosen = framework::chooseAnyFile(this, u"請選擇檔案:"_s, u"請選擇檔案:"_s, u"選擇"_s);
    if (chosen.isEmpty())
        return;
    // A chosen path is taken whole: the box's limit is for typing.
    QLineEdit *text = box(u"attach"_s)->text1();
    // The limit must be raised before the text is set, because QLineEdit cuts text to its maximum
    // length. A path of 85 characters sets it to 85, one of 20 sets it to 60, so a later short
    // choice also brings the typing limit back.
    text->setMaxLength(std::max<int>(60, int(chosen.size())));
    text->setText(QDir::toNativeSeparators(chosen));
}

bool addmail::send()
{
    const QString address = box(u"email"_s)->value().trimmed();
    const QString subject = box(u"subject"_s)->value().trimmed();
    const QString attachment = box(u"attach"_s)->value().trimmed();
    const QString body = m_text->toPlainText();
    // The panel's fields receive the message even when it is refused below; the sending itself
    // works from the local copies.
    m_mail->pmailaddr = address;
    m_mail->pmaisub = subject;
    m_mail->pmailtext = body;
    m_mail->pmailattach = attachment;
    const bool client = runtime::getNmark(u'5', 94, 1) == u"1"_s;
    // With the mail client's window the clerk may still complete the address there.
    const QString refusal =
        client && address.isEmpty() ? mailHeaderRefusal(subject, u"a@b"_s) : mailHeaderRefusal(subject, address);
    // On the client route a blank address was replaced by a dummy for the check, so that the
    // subject is still examined. A typed address is itself checked on both routes.
    if (!refusal.isEmpty()) {
        runtime::msgbox(u"W"_s + refusal);
        return false;
    }
    // The working directory is remembered before either route runs and put back whatever the
    // outcome, so a send that changes it does not affect relative paths used later.
    const QString folder = QDir::currentPath();
    bool sent = false;
    if (client) {
        sent = runtime::qvmail(address, subject, body, attachment).ok;
    } else {
        const platform::SmtpAccount account = platform::smtpAccount();
        // An incomplete account gets its own message and returns before anything is sent, so the
        // general failure message does not follow it.
        if (const QString missing = platform::missingSmtpSetting(account); !missing.isEmpty()) {
            runtime::msgbox(missingAccountMessage(missing));
            return false;
        }
        // A named attachment that is not there fails the send (the mail server's procedure would pass it over).
        if (attachment.isEmpty() || QFileInfo(attachment).isFile())
            sent = runtime::sendMail(account.server, account.sender, address, subject, body, attachment, false).ok;
    }
    QDir::setCurrent(folder);
    if (!sent)
        runtime::msgbox(runtime::mailFailureMessage());
    return sent;
}

} // namespace crm
