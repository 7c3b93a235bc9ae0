#include "framework/getimage.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/stdforms.h"
#include "runtime/wording.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

const QString kPrompt = u"請選一張圖形檔:"_s;

bool editing(const QWidget *w)
{
    return acceptsInput(condflagOf(w));
}

} // namespace

getimage::getimage(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"getimage1"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    m_box = new getkey(runtime::libraryText(u"照片檔名"_s, u"ImagePath"_s), this);
    m_box->setObjectName(u"Getkey1"_s);
    m_box->text1()->setMaxLength(40);
    m_pick = new scmdbtn(u"..."_s, this);
    m_pick->setObjectName(u"Scmdbtn1"_s);
    row->addWidget(m_box, 1);
    row->addWidget(m_pick);
    layout->addLayout(row);
    m_image = new QLabel(this);
    m_image->setObjectName(u"Image1"_s);
    m_image->setScaledContents(true);
    m_image->setEnabled(false);
    m_image->setMinimumSize(120, 90);
    layout->addWidget(m_image, 1);
    connect(m_pick, &QPushButton::clicked, this, &getimage::pick);
    showPicture();
}

bool getimage::showPicture()
{
    const QString path = m_box->value().trimmed();
    QPixmap picture;
    if (!path.isEmpty() && QFile::exists(path))
        picture.load(path);
    m_image->setPixmap(picture);
    return !picture.isNull();
}

void getimage::pick()
{
    if (!editing(this))
        return;
    const QString chosen = chooseOpenFile(this, kPrompt, QString(), u"JPG (*.jpg *.jpeg)"_s);
    if (!chosen.isEmpty()) {
        m_box->setValue(chosen);
        showPicture();
    }
    if (stdforms *f = formSetOf(this))
        refreshForm(f);
}

bool getimage::event(QEvent *event)
{
    if (event->type() == formRefreshEventType())
        showPicture();
    return QWidget::event(event);
}

// --- getphoto ------------------------------------------------------------------------------------------------

getphoto::getphoto(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"getphoto1"_s);
    auto *layout = new QVBoxLayout(this);
    m_label = new slabel(u"照片處理"_s, this);
    m_label->setObjectName(u"Slabel1"_s);
    m_photo = new QLabel(this);
    m_photo->setObjectName(u"photokey"_s);
    m_photo->setScaledContents(true);
    m_photo->setMinimumSize(120, 90);
    auto *buttons = new QHBoxLayout;
    m_add = new scmdbtn(u"新增"_s, this);
    m_add->setObjectName(u"Scmdbtn1"_s);
    m_edit = new scmdbtn(u"修改"_s, this);
    m_edit->setObjectName(u"Scmdbtn2"_s);
    m_enlarge = new scmdbtn(u"放大"_s, this);
    m_enlarge->setObjectName(u"Scmdbtn3"_s);
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_enlarge);
    layout->addWidget(m_label);
    layout->addWidget(m_photo, 1);
    layout->addLayout(buttons);
    connect(m_add, &QPushButton::clicked, this, &getphoto::add);
}

bool getphoto::add()
{
    if (!editing(this))
        return false;
    stdforms *f = formSetOf(this);
    engine::Cursor *row = f && f->session() ? f->session()->cursor(f->ptablename()) : nullptr;
    const QString chosen = chooseOpenFile(this, kPrompt, QString(), u"BMP (*.bmp)"_s);
    bool stored = false;
    if (!chosen.isEmpty() && row && !row->eof()) {
        QFile file(chosen);
        if (file.open(QIODevice::ReadOnly))
            stored = row->setValue(pphofield, QString::fromLatin1(file.readAll().toBase64()));
    }
    if (f)
        refreshForm(f);
    return stored;
}

void getphoto::showPhoto()
{
    stdforms *f = formSetOf(this);
    engine::Cursor *row = f && f->session() ? f->session()->cursor(f->ptablename()) : nullptr;
    QPixmap photo;
    if (row && !row->eof())
        photo.loadFromData(QByteArray::fromBase64(row->value(pphofield).toString().toLatin1()));
    m_photo->setPixmap(photo);
}

bool getphoto::event(QEvent *event)
{
    if (event->type() == formRefreshEventType())
        showPhoto();
    if (event->type() == QEvent::FocusIn || event->type() == formRefreshEventType()) {
        const bool on = editing(this);
        for (QWidget *b :
             {static_cast<QWidget *>(m_add), static_cast<QWidget *>(m_edit), static_cast<QWidget *>(m_enlarge)})
            b->setEnabled(on);
    }
    return QWidget::event(event);
}

} // namespace framework
