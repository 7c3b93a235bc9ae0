#include "framework/getimage.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/stdforms.h"
#include "runtime/msgbox.h"
#include "runtime/wording.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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

// --- the picture editor ---------------------------------------------------------------------------------------

PictureEditor::~PictureEditor() = default;

DesktopPictureEditor::DesktopPictureEditor(QString program) : m_program(std::move(program)) {}

bool DesktopPictureEditor::edit(const QString &file, QString *error)
{
    const QString path = QFileInfo(m_program).isAbsolute() ? m_program : QStandardPaths::findExecutable(m_program);
    if (path.isEmpty() || !QFileInfo(path).isExecutable()) {
        *error = m_program + u" was not found on this workstation"_s;
        return false;
    }
    QProcess process;
    process.setProgram(path);
    process.setArguments({file});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        *error = m_program + u" could not be started: "_s + process.errorString();
        return false;
    }
    return true;
}

namespace {

PictureEditor *&installedEditor()
{
    static PictureEditor *editor = nullptr;
    return editor;
}

// The folder under which the photo boxes keep the photos being edited: the user's runtime folder (the
// desktop's per-user folder, readable by the user only), else the temporary folder.
QString privateBase()
{
    const QString runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtimeFolder.isEmpty() ? QDir::tempPath() : runtimeFolder;
}

// The file name suffix of a picture's format, so that the desktop picks an editor for it ("bmp" when unknown).
QString pictureSuffix(const QByteArray &picture)
{
    QBuffer buffer;
    buffer.setData(picture);
    const QByteArray format = QImageReader(&buffer).format().toLower();
    if (format.isEmpty())
        return u"bmp"_s;
    return format == "jpeg" ? u"jpg"_s : QString::fromLatin1(format);
}

} // namespace

void setPictureEditor(PictureEditor *editor)
{
    installedEditor() = editor;
}

PictureEditor &pictureEditor()
{
    static DesktopPictureEditor desktop;
    return installedEditor() ? *installedEditor() : desktop;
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
    connect(m_edit, &QPushButton::clicked, this, &getphoto::edit);
    // An editor may save in place or write a new file over the old one: the folder tells of the second.
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &getphoto::storeEdited);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &getphoto::storeEdited);
}

getphoto::~getphoto() = default;

engine::Cursor *getphoto::currentRow() const
{
    stdforms *f = formSetOf(this);
    return f && f->session() ? f->session()->cursor(f->ptablename()) : nullptr;
}

bool getphoto::add()
{
    if (!editing(this))
        return false;
    stdforms *f = formSetOf(this);
    engine::Cursor *row = currentRow();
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

bool getphoto::edit()
{
    if (!editing(this))
        return false;
    engine::Cursor *row = currentRow();
    const QByteArray photo =
        row && !row->eof() ? QByteArray::fromBase64(row->value(pphofield).toString().toLatin1()) : QByteArray();
    if (photo.isEmpty())
        return false;
    stopEditing();
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>(privateBase() + u"/veziz-photo-XXXXXX"_s);
    const QString file = m_folder->isValid() ? m_folder->filePath(u"photo."_s + pictureSuffix(photo)) : QString();
    QFile out(file);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QString error;
    if (file.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) ||
        !out.setPermissions(ownerOnly) || out.write(photo) != photo.size() || !out.flush()) {
        error = file.isEmpty() ? m_folder->errorString() : out.errorString();
        if (file.isEmpty())
            m_folder.reset(); // tried again at the next click
        qWarning().noquote() << "photo box: the photo could not be written for editing:" << error;
        runtime::msgbox(runtime::libraryText(u"W照片無法寫出以供修改:"_s, u"WThe photo could not be written: "_s) +
                        error);
        return false;
    }
    out.close();
    auto *view = dynamic_cast<engine::ViewCursor *>(row);
    m_edited = {file, row->alias(), row->recno(), view ? view->position() : -1, photo};
    m_watcher->addPath(file);
    m_watcher->addPath(m_folder->path());
    if (!pictureEditor().edit(file, &error)) {
        qWarning().noquote() << "photo box:" << error;
        stopEditing();
        runtime::msgbox(runtime::libraryText(u"W無法開啟圖形編輯程式(xdg-open),請洽系統管理員"_s,
                                             u"WThe picture editor (xdg-open) could not be opened, please ask the "
                                             u"administrator"_s));
        return false;
    }
    return true;
}

void getphoto::storeEdited()
{
    if (m_edited.file.isEmpty())
        return;
    // A file written anew in place of the old one is watched anew.
    if (QFile::exists(m_edited.file) && !m_watcher->files().contains(m_edited.file))
        m_watcher->addPath(m_edited.file);
    QFile in(m_edited.file);
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QByteArray picture = in.readAll();
    if (picture == m_edited.stored || QImage::fromData(picture).isNull())
        return;
    engine::Cursor *row = currentRow();
    auto *view = dynamic_cast<engine::ViewCursor *>(row);
    const bool sameRow = row && !row->eof() && row->alias() == m_edited.alias && row->recno() == m_edited.recno &&
                         (view ? view->position() : -1) == m_edited.position;
    if (!editing(this) || !sameRow) {
        stopEditing();
        runtime::msgbox(runtime::libraryText(u"W照片所屬的資料已不在編修中,修改的照片未存回"_s,
                                             u"WThe photo's record is no longer being edited, the edited photo was not "
                                             u"stored"_s));
        return;
    }
    QString error;
    if (!row->setValue(pphofield, QString::fromLatin1(picture.toBase64()), &error)) {
        stopEditing();
        runtime::msgbox(runtime::libraryText(u"W修改的照片無法存回:"_s, u"WThe edited photo could not be stored: "_s) +
                        error);
        return;
    }
    m_edited.stored = picture;
    if (stdforms *f = formSetOf(this))
        refreshForm(f);
}

void getphoto::stopEditing()
{
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_edited = {};
}

void getphoto::showPhoto()
{
    engine::Cursor *row = currentRow();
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
