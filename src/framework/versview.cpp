#include "framework/versview.h"

#include "framework/basiccontrols.h"
#include "framework/programeditor.h"
#include "runtime/env.h"
#include "runtime/mail.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "script/scripthost.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

versview::UrlOpener &urlOpener()
{
    static versview::UrlOpener opener;
    return opener;
}

QLabel *valueLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// --- the product, chosen once for the build ---------------------------------------------------------------

QString ProductInfo::maker()
{
    return u"Veziz 軟體"_s;
}

QString ProductInfo::title()
{
    return u"Veziz 進銷存管理系統"_s;
}

QString ProductInfo::editionOf(const QString &layoutCode)
{
    // The two menu layouts the program runs: the consignment layout and the combined one (any other code opens
    // the combined layout).
    return layoutCode == u"010"_s ? u"寄賣版"_s : u"整合版"_s;
}

QString ProductInfo::edition()
{
    return editionOf(runtime::getmark(253, 1) + runtime::getmark(262, 1) + runtime::getmark(374, 1));
}

QString ProductInfo::name()
{
    return title() + u' ' + edition();
}

// The maker's links are given to the build (VEZIZ_MAKER_URL, VEZIZ_MAKER_MAIL); a build without them shows none.
QString ProductInfo::webAddress()
{
    return QString::fromUtf8(VEZIZ_MAKER_URL).trimmed();
}

QString ProductInfo::mailAddress()
{
    return QString::fromUtf8(VEZIZ_MAKER_MAIL).trimmed();
}

bool existsIgnoringCase(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// --- the about box ----------------------------------------------------------------------------------------

versview::versview(QWidget *parent) : stdforms(u"versview"_s, parent)
{
    setPxytype(5);
    setPscrprg(u"scr_versview"_s);
    pnorvane_url = ProductInfo::webAddress();
    pnorvane_mail = ProductInfo::mailAddress();

    const runtime::Env &e = runtime::env();
    const QString program = e.programFolder();
    m_neutral = existsIgnoringCase(program, u"odm.ini"_s);
    setCaption(m_neutral ? u"關於ERP系統"_s : u"關於"_s + ProductInfo::name());

    auto *layout = new QVBoxLayout(this);
    auto *image = new QLabel(this);
    image->setObjectName(u"image1"_s);
    const QString picture = QDir(program).filePath(m_neutral ? u"jpg/odm_setup01.bmp"_s : u"jpg/setup01.bmp"_s);
    if (QFile::exists(picture))
        image->setPixmap(QPixmap(picture));
    layout->addWidget(image, 0, Qt::AlignHCenter);

    auto *grid = new QGridLayout;
    grid->addWidget(new slabel(u"軟體名稱"_s, this), 0, 0);
    grid->addWidget(valueLabel(m_neutral ? ProductInfo::name() : ProductInfo::maker() + u' ' + ProductInfo::name(),
                               u"productline"_s, this),
                    0, 1);
    grid->addWidget(new slabel(u"版        序"_s, this), 1, 0);
    grid->addWidget(valueLabel(u"Ver "_s + e._xverno, u"versionline"_s, this), 1, 1);
    grid->addWidget(valueLabel(QString(e._xtitle).remove(u' '), u"companyline"_s, this), 2, 0, 1, 2);

    auto *webCaption = new slabel(ProductInfo::maker() + u"網站"_s, this);
    webCaption->setObjectName(u"weblabel"_s);
    m_web = valueLabel(u"<a href=\"web\">%1</a>"_s.arg(pnorvane_url.toHtmlEscaped()), u"weblink"_s, this);
    auto *mailCaption = new slabel(u"與我們聯絡"_s, this);
    mailCaption->setObjectName(u"maillabel"_s);
    m_mail = valueLabel(u"<a href=\"mail\">%1</a>"_s.arg(pnorvane_mail.toHtmlEscaped()), u"maillink"_s, this);
    for (QLabel *link : {m_web, m_mail}) {
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        link->setOpenExternalLinks(false);
    }
    connect(m_web, &QLabel::linkActivated, this, [this] { openWeb(); });
    connect(m_mail, &QLabel::linkActivated, this, [this] { openMail(); });
    grid->addWidget(webCaption, 3, 0);
    grid->addWidget(m_web, 3, 1);
    grid->addWidget(mailCaption, 4, 0);
    grid->addWidget(m_mail, 4, 1);
    layout->addLayout(grid);
    showLinks();

    auto *buttons = new QHBoxLayout;
    auto *adjustButton = new scmdbtn(this);
    adjustButton->setObjectName(u"adjustbtn"_s);
    adjustButton->setText(QString());
    adjustButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    adjustButton->setToolTip(u"調整"_s);
    adjustButton->setVisible(existsIgnoringCase(program, u"sysinit.set"_s));
    connect(adjustButton, &QPushButton::clicked, this, &versview::adjust);
    auto *exitButton = new scmdbtn(this);
    exitButton->setObjectName(u"exitbtn"_s);
    exitButton->setText(QString());
    exitButton->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    exitButton->setToolTip(u"離開"_s);
    connect(exitButton, &QPushButton::clicked, this, &stdforms::release);
    buttons->addWidget(adjustButton);
    buttons->addStretch();
    buttons->addWidget(exitButton);
    layout->addLayout(buttons);
}

void versview::run(const QVariantList &args)
{
    auto *box = new versview;
    box->exec(args);
}

void versview::setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

void versview::showLinks()
{
    // A link line shows only with an address to open (the adjustment program may have given one).
    const std::pair<const char16_t *, QLabel *> lines[] = {{u"weblabel", m_web}, {u"maillabel", m_mail}};
    for (const auto &[caption, link] : lines) {
        const QString address = (link == m_web ? pnorvane_url : pnorvane_mail).trimmed();
        const bool shown = !m_neutral && !address.isEmpty();
        link->setText(u"<a href=\"%1\">%2</a>"_s.arg(link == m_web ? u"web"_s : u"mail"_s, address.toHtmlEscaped()));
        link->setVisible(shown);
        findChild<QWidget *>(QString::fromUtf16(caption))->setVisible(shown);
    }
}

bool versview::Init(const QVariantList &)
{
    showLinks();
    // Pad and bar from a launcher change nothing here: every button of the box is shown.
    setPuserright(u"1111111111"_s);
    return true;
}

bool versview::openUrl(const QUrl &url)
{
    return url.isValid() && (urlOpener() ? urlOpener()(url) : QDesktopServices::openUrl(url));
}

void versview::openWeb()
{
    const bool opened = openUrl(QUrl(pnorvane_url.trimmed()));
    if (!opened)
        runtime::msgbox(u"W網路無法連接或網路未設定完成,請洽硬體管理人員"_s);
}

void versview::openMail()
{
    const QString folder = QDir::currentPath();
    const runtime::MailResult sent = runtime::qvmail(pnorvane_mail.trimmed(), QString(), QString(), QString());
    QDir::setCurrent(folder); // the mail client may have moved the working folder
    if (!sent.ok)
        runtime::msgbox(u"W電子郵件服務程式未安裝完整,請洽硬體資訊人員"_s);
}

void versview::adjust()
{
    adjustFieldCaptions(*this);
}

} // namespace framework
