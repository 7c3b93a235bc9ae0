#pragma once

#include "framework/stdforms.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace framework {

// The product's name and the maker's links, chosen once for the build.
struct ProductInfo
{
    static QString maker();   // the maker's name, shown before the product's name
    static QString title();   // the product's name without its edition
    static QString edition(); // the edition of the menu layout in use (getmark 253, 262, 374)
    static QString editionOf(const QString &layoutCode); // "寄賣版" for the consignment layout, else "整合版"
    static QString name();                               // title and edition
    static QString webAddress();                         // empty: the build names no maker site
    static QString mailAddress();                        // empty: the build names no maker mail address
};

// The about box: what the system is and which version runs (its edition that of the menu layout, as the main
// window's caption says), the company that uses it and the maker's web and mail links when the build names them. Modal,
// in the shared default session. A marker file `odm.ini` (any letter case) beside the program makes it neutral: caption
// "關於ERP系統", no maker name, no web or mail line, another picture. The adjust button is there only when the marker
// file `sysinit.set` exists.
class versview : public stdforms
{
    Q_OBJECT
    Q_PROPERTY(QString pnorvane_url MEMBER pnorvane_url)
    Q_PROPERTY(QString pnorvane_mail MEMBER pnorvane_mail)
public:
    explicit versview(QWidget *parent = nullptr);

    // Opens the box modally (pad and bar from a launcher change nothing).
    static void run(const QVariantList &args = {});

    // How the web link is opened (tests replace it); empty puts the workstation's browser back.
    using UrlOpener = std::function<bool(const QUrl &url)>;
    static void setUrlOpener(UrlOpener opener);
    // The installed opener, for the other windows that link to the maker (the launcher): false when the link
    // could not be opened. Site programs are edited and compiled through framework/programeditor.h.
    static bool openUrl(const QUrl &url);

    QString pnorvane_url;
    QString pnorvane_mail;

    // The link actions (the links' clicks call them).
    void openWeb();
    void openMail();
    void adjust();

protected:
    bool Init(const QVariantList &args) override;

private:
    void showLinks();

    bool m_neutral = false;
    QLabel *m_web = nullptr;
    QLabel *m_mail = nullptr;
};

// Whether a file of that name, in any letter case, lies in the folder.
bool existsIgnoringCase(const QString &folder, const QString &name);

} // namespace framework
