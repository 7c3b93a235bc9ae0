#include "framework/msmail.h"

#include "framework/basiccontrols.h"
#include "framework/framebox.h"
#include "framework/stdforms.h"
#include "runtime/mail.h"
#include "runtime/msgbox.h"
#include "runtime/wording.h"

#include <QDebug>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

msmail::msmail(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"msmail1"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_send = new scmdbtn(runtime::libraryText(u"傳郵件"_s, u"Mail"_s), this);
    m_send->setObjectName(u"SCMDBTN1"_s);
    layout->addWidget(m_send);
    connect(m_send, &QPushButton::clicked, this, &msmail::send);
}

QString msmail::handedOverText()
{
    return runtime::libraryText(u"郵件已交給郵件程式,請在郵件程式的視窗中確認傳送!"_s,
                                u"The mail was handed to the mail client; please confirm sending it there!"_s);
}

bool msmail::send()
{
    stdforms *f = formSetOf(this);
    if (f)
        f->setPkeyvalue(u"true"_s);
    const runtime::MailResult r =
        runtime::qvmail(pmailaddr.trimmed(), pmaisub.trimmed(), pmailtext, pmailattach.trimmed());
    if (!r.ok) {
        qInfo().noquote() << "mail hand-off failed:" << r.detail;
        QString text = r.message;
        if (!text.isEmpty() && QStringLiteral("SWXYZRIDCswxyzridc").contains(text.at(0)))
            text = text.mid(1);
        messageWindow(text.trimmed(), runtime::MessageIcon::Exclamation);
        if (f)
            f->setPkeyvalue(u"false"_s);
        return false;
    }
    messageWindow(handedOverText(), runtime::MessageIcon::Information);
    return true;
}

} // namespace framework
