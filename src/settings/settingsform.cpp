#include "settings/settingsform.h"

#include "engine/big5.h"
#include "framework/versview.h"
#include "runtime/env.h"
#include "runtime/folders.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace settings {

namespace {

// A page's scroll area asks for its whole page, with room for the vertical scroll bar that a page taller than the
// screen shows (so that bar never costs a horizontal one): the window opens at the size of its largest page, which
// the placement then keeps within the screen. The toolkit's own hint stops at some 36 lines of text in width.
class PageScroll : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }
};

ColorChooser &colorChooser()
{
    static ColorChooser chooser;
    return chooser;
}

} // namespace

void setColorChooser(ColorChooser chooser)
{
    colorChooser() = std::move(chooser);
}

qint64 rgbNumber(const QColor &color)
{
    return qint64(color.red()) + 256 * qint64(color.green()) + 65536 * qint64(color.blue());
}

bool hasMarkerFile(const QString &name)
{
    return framework::existsIgnoringCase(runtime::env().programFolder(), name);
}

QString tempFolderFromBox(const QString &text)
{
    QString folder = text.trimmed();
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder;
}

QString boxText(const QString &value, int width)
{
    return engine::big5::pad(value, width);
}

SettingsForm::SettingsForm(const QString &formSetName, const QString &caption, QWidget *parent, const QString &menuName)
    : stdforms(formSetName, parent), m_menuName(menuName)
{
    setCaption(caption);
    setPcondflag(framework::CondEditing);
    setMaximisable(true);
    auto *layout = new QVBoxLayout(this);
    m_pages = new framework::stdpage(this, false);
    m_pages->setObjectName(u"Stdpage1"_s);
    layout->addWidget(m_pages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_confirm = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    m_confirm->setObjectName(u"Scmdbtn1"_s);
    m_confirm->setToolTip(u"確定"_s);
    m_quit = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), this);
    m_quit->setObjectName(u"Scmdbtn2"_s);
    m_quit->setToolTip(u"離開"_s);
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    connect(m_confirm, &QPushButton::clicked, this, [this] { save(); });
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

framework::stextbox *SettingsForm::counterBox(const QString &field) const
{
    for (CounterField *c : m_counters)
        if (c->field().compare(field, Qt::CaseInsensitive) == 0)
            return c->box();
    return nullptr;
}

PageBuilder SettingsForm::addPage(const QString &caption)
{
    QWidget *page = m_pages->addPage(caption);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new PageScroll(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    return PageBuilder(content, m_binder, &m_counters);
}

void SettingsForm::loadAll()
{
    m_binder.load();
    for (CounterField *c : m_counters)
        c->load();
    m_pages->setCurrentIndex(0);
}

bool SettingsForm::Init(const QVariantList &args)
{
    if (!stdforms::Init(args))
        return false;
    // At the size of its largest page (a window of its own is otherwise held to two thirds of the screen); the
    // placement keeps it within the screen.
    resize(sizeHint());
    if (!m_menuName.isEmpty())
        runtime::setPublicObject(m_menuName, this);
    return true;
}

void SettingsForm::unload()
{
    if (!m_menuName.isEmpty() && runtime::publicObject(m_menuName) == this)
        runtime::setPublicObject(m_menuName, nullptr);
    // Leaving the window leaves the box that has the focus: a typed counter value is kept either way.
    for (CounterField *c : m_counters) {
        c->commit();
        c->close();
    }
}

bool SettingsForm::writeSettingsFile()
{
    const runtime::SettingsFileResult result = runtime::env().save();
    if (result.ok())
        return true;
    runtime::msgbox(u"W"_s + result.message);
    return false;
}

void SettingsForm::addColourSample(PageBuilder &page, const QString &caption, const QString &sampleText)
{
    auto *row = new QWidget(page.container());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_sample = new QLabel(sampleText, row);
    m_sample->setObjectName(u"colorsample"_s);
    m_sample->setAutoFillBackground(true);
    m_sample->setFrameShape(QFrame::Box);
    auto *button = new framework::scmdbtn(u"更改顏色"_s, row);
    button->setObjectName(u"colorbtn"_s);
    layout->addWidget(m_sample);
    layout->addWidget(button);
    layout->addStretch(1);
    page.grid()->addWidget(new framework::slabel(caption, page.container()), page.row(), 0);
    page.grid()->addWidget(row, page.row(), 1);
    page.nextRow();
    connect(button, &QPushButton::clicked, this, [this] { chooseColour(); });
    showColour(runtime::env()._xformrgb);
}

void SettingsForm::showColour(qint64 rgb)
{
    m_colour = rgb;
    if (!m_sample)
        return;
    QPalette p = m_sample->palette();
    p.setColor(QPalette::Window, colorFromRgb(rgb));
    m_sample->setPalette(p);
}

void SettingsForm::chooseColour()
{
    // The dialog starts on the colour in use; cancelling shows that colour again, not an earlier choice.
    const QColor current = colorFromRgb(runtime::env()._xformrgb);
    std::optional<QColor> chosen;
    if (colorChooser()) {
        chosen = colorChooser()(current, this);
    } else {
        const QColor c = QColorDialog::getColor(current, this);
        if (c.isValid())
            chosen = c;
    }
    showColour(chosen ? rgbNumber(*chosen) : runtime::env()._xformrgb);
}

void SettingsForm::loadFolders()
{
    const auto &e = runtime::env();
    if (m_temppath)
        m_temppath->setText(boxText(e._xtemppath, 30));
    if (m_bkdisk)
        m_bkdisk->setText(boxText(e._xbkdisk, 30));
    if (m_bkdir)
        m_bkdir->setText(boxText(e._xbkdir, 30));
}

bool SettingsForm::foldersUsable()
{
    const std::pair<framework::stextbox *, QString> boxes[] = {{m_temppath, u"暫存目錄"_s}, {m_bkdisk, u"備份磁碟"_s}};
    for (const auto &[box, caption] : boxes) {
        if (!box)
            continue;
        const QString typed = engine::big5::cut(box->text(), 30);
        // A blank backup drive is the data folder's own (the backup's default); a blank temporary folder is the root.
        if (box == m_bkdisk && typed.trimmed().isEmpty())
            continue;
        const QString refusal =
            runtime::folderRefusal(caption, box == m_temppath ? tempFolderFromBox(typed) : typed.trimmed());
        if (!refusal.isEmpty()) {
            runtime::msgbox(u"W"_s + refusal);
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void SettingsForm::takeOverPublicValues()
{
    auto &e = runtime::env();
    if (m_temppath)
        e._xtemppath = tempFolderFromBox(engine::big5::cut(m_temppath->text(), 30));
    if (m_bkdisk)
        e._xbkdisk = engine::big5::cut(m_bkdisk->text(), 30).trimmed();
    if (m_bkdir)
        e._xbkdir = engine::big5::cut(m_bkdir->text(), 30).trimmed();
    if (m_sample)
        e._xformrgb = m_colour;
}

QWidget *addPictureGroup(PageBuilder &page, const QString &title)
{
    PageBuilder g = page.group(title);
    g.option(u"[1]自訂系統圖面"_s, {u"否"_s, u"是"_s}, u'1', 115);
    g.text(u"[2]圖檔存放目錄"_s, u'0', 1, 40);
    g.note(u"(目錄總長度為40字元,例jpg\\)"_s);
    g.text(u"[3]標頭圖檔名"_s, u'0', 41, 10);
    g.note(u"(尺寸:1024x71)"_s);
    g.text(u"[4]LOGO圖檔名"_s, u'0', 51, 10);
    g.note(u"(尺寸:227x227)"_s);
    g.label(u"(圖檔名長度10字元含附檔名)"_s, 0, 4);
    return g.container();
}

void openPictureFolder(MarkBinder &binder)
{
    auto *box = qobject_cast<framework::stextbox *>(binder.control(u'0', 1));
    if (!box)
        return;
    const QString stored = box->text().trimmed();
    if (stored.isEmpty() || stored == QString(40, u'0'))
        box->setText(engine::big5::pad(u"jpg\\"_s, 40));
}

void normaliseZeroString()
{
    auto &strings = runtime::Settings::instance();
    QString s = engine::big5::cut(strings.string(u'0'), 400);
    s += QString(400 - engine::big5::width(s), u'0');
    strings.setString(u'0', s);
}

void cutAfter400(QChar key)
{
    auto &strings = runtime::Settings::instance();
    strings.setString(key, engine::big5::cut(strings.string(key), 400));
}

} // namespace settings
