#include "framework/desktop.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace framework {

QLocale desktopLocale()
{
    return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
}

QIcon programIcon()
{
    QIcon icon;
    for (const QString &size : {u"64"_s, u"256"_s})
        icon.addFile(u":/veziz/veziz-%1.png"_s.arg(size));
    return icon;
}

void dressApplication()
{
    QLocale::setDefault(desktopLocale());
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(u"veziz"_s);
}

} // namespace framework
