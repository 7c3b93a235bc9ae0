#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QFileSystemWatcher;
class QLabel;
class QTemporaryDir;

namespace engine {
class Cursor;
}

namespace framework {

class getkey;
class scmdbtn;
class slabel;

// The picture path box `getimage` of the goods windows: the labelled box `Getkey1` "照片檔名" ("ImagePath") holding
// a picture file's path (the goods windows bind it to `photopath`), the picture `Image1` showing that file,
// stretched, at creation and at every refresh of the form, and the pick button `Scmdbtn1`, which works only
// while the window adds or edits and chooses a JPG file through the file chooser.
class getimage : public QWidget
{
    Q_OBJECT
public:
    explicit getimage(QWidget *parent = nullptr);
    getkey *getkey1() const { return m_box; }
    QLabel *image1() const { return m_image; }
    scmdbtn *scmdbtn1() const { return m_pick; }
    // The picture of the path in the box (trimmed); false when none could be read.
    bool showPicture();
    void pick();

protected:
    bool event(QEvent *event) override;

private:
    getkey *m_box;
    QLabel *m_image;
    scmdbtn *m_pick;
};

// The desktop's image editor, which the photo box hands a photo to for editing. Replaceable so that tests stand
// in for the editor.
class PictureEditor
{
public:
    virtual ~PictureEditor();
    // Opens the picture file for editing and goes on without waiting for the editor; false, with the reason for
    // the log, when it could not be opened.
    virtual bool edit(const QString &file, QString *error) = 0;
};

// The desktop's own: the file opener (`xdg-open`, or the program given) started through QProcess with the file
// as its one argument (never through a shell), detached.
class DesktopPictureEditor : public PictureEditor
{
public:
    explicit DesktopPictureEditor(QString program = QStringLiteral("xdg-open"));
    bool edit(const QString &file, QString *error) override;

private:
    QString m_program;
};

// The editor the photo boxes use (not owned); nullptr puts the desktop's back.
void setPictureEditor(PictureEditor *editor);
PictureEditor &pictureEditor();

// The photo box `getphoto`, which no window places: the photo itself kept in a field of the current row of the
// window's table (`pphofield`, "gphoto" by default, as the base64 text of the picture file), shown by
// `photokey`. "新增" loads a BMP file into the field through the file chooser. "修改" writes the photo to a file
// of this user only (mode 0600, in a folder of the box under the user's runtime folder), hands it to the
// picture editor and stores the file back into the same field of the same row each time the editor saves it
// (a file that does not read as a picture yet is left until the next save); when the window has left that row
// or stopped editing by then, the edited photo is not stored and the box says so. "放大" does nothing. The
// buttons work only while the window adds or edits.
class getphoto : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString pphofield MEMBER pphofield)
    Q_PROPERTY(QString pphobjname MEMBER pphobjname)
public:
    explicit getphoto(QWidget *parent = nullptr);
    ~getphoto() override;
    QString pphofield = QStringLiteral("gphoto");
    QString pphobjname = QStringLiteral("photokey");
    QLabel *photokey() const { return m_photo; }
    scmdbtn *scmdbtn1() const { return m_add; }
    scmdbtn *scmdbtn2() const { return m_edit; }
    scmdbtn *scmdbtn3() const { return m_enlarge; }
    // Adds the photo of a chosen file to the current row of the form set's table (ptablename).
    bool add();
    // Hands the current row's photo to the picture editor; false when there is none or it could not be opened.
    bool edit();
    // The file the photo is being edited in (empty when none).
    QString editedFile() const { return m_edited.file; }

protected:
    bool event(QEvent *event) override;

private:
    engine::Cursor *currentRow() const;
    void showPhoto();
    void storeEdited();
    void stopEditing();

    QLabel *m_photo;
    scmdbtn *m_add;
    scmdbtn *m_edit;
    scmdbtn *m_enlarge;
    slabel *m_label;
    // The photo handed to the editor: its file, the row it came from and what that row's field holds now.
    struct Edited
    {
        QString file;
        QString alias;
        qint64 recno = 0;
        int position = -1;
        QByteArray stored;
    } m_edited;
    std::unique_ptr<QTemporaryDir> m_folder;
    QFileSystemWatcher *m_watcher = nullptr;
};

} // namespace framework
