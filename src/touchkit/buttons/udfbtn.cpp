#include "touchkit/buttons/udfbtn.h"

#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "script/scripthost.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace touchkit {

udfbtn::udfbtn(const QString &name, QWidget *parent) : QPushButton(u"Command1"_s, parent)
{
    setObjectName(name);
    connect(this, &QPushButton::clicked, this, [this] { runProgram(); });
}

QString udfbtn::programName(const QString &instanceName)
{
    return instanceName.trimmed() + u"_click"_s;
}

bool udfbtn::isPlainName(const QString &programName)
{
    if (programName.isEmpty())
        return false;
    for (const QChar c : programName) {
        const char16_t u = c.unicode();
        const bool plain =
            (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
        if (!plain)
            return false;
    }
    return true;
}

bool udfbtn::runProgram()
{
    const QString name = programName(objectName());
    const auto notCreated = [&name] {
        runtime::msgbox(u"W程式檔"_s + name + u"未建立,請先建立!"_s);
        return false;
    };
    framework::stdforms *form = framework::formSetOf(this);
    if (!form || !isPlainName(name))
        return notCreated();
    // Only the installation's own program folder: a site program is never looked for along the search path.
    const QString file = script::ScriptHost::findProgram(QDir(runtime::env().programFolder()).filePath(u"prg"_s), name);
    if (file.isEmpty())
        return notCreated();
    script::ScriptHost *host = form->scriptHost();
    if (host->runFile(file, u"prg/"_s + QFileInfo(file).fileName()))
        return true;
    if (host->lastError())
        qWarning().noquote() << "user button program failed:" << host->lastError()->text();
    return notCreated();
}

} // namespace touchkit
