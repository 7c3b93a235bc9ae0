#include "framework/desktop.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <memory>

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

bool installToolkitTranslations()
{
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    // "qt_zh_TW" gathers the toolkit's catalogues (its widgets and dialogs, the script engine, the media).
    if (!translator->load(desktopLocale(), u"qt"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return false;
    installed = translator.release(); // the application owns it
    return true;
}

void dressApplication()
{
    QLocale::setDefault(desktopLocale());
    installToolkitTranslations();
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(u"veziz"_s);
}

} // namespace framework
