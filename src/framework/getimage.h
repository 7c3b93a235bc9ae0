#pragma once

#include <QString>
#include <QWidget>

class QLabel;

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

// The photo box `getphoto`, which no window places: the photo itself kept in a field of the current row of the
// window's table (`pphofield`, "gphoto" by default, as base64 text), shown by `photokey`; "新增" loads a BMP file
// into the field through the file chooser, "修改" and "放大" do nothing on this platform (there is no picture
// server to hand the photo to). The buttons work only while the window adds or edits.
class getphoto : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString pphofield MEMBER pphofield)
    Q_PROPERTY(QString pphobjname MEMBER pphobjname)
public:
    explicit getphoto(QWidget *parent = nullptr);
    QString pphofield = QStringLiteral("gphoto");
    QString pphobjname = QStringLiteral("photokey");
    QLabel *photokey() const { return m_photo; }
    scmdbtn *scmdbtn1() const { return m_add; }
    // Adds the photo of a chosen file to the current row of the form set's table (ptablename).
    bool add();

protected:
    bool event(QEvent *event) override;

private:
    void showPhoto();

    QLabel *m_photo;
    scmdbtn *m_add;
    scmdbtn *m_edit;
    scmdbtn *m_enlarge;
    slabel *m_label;
};

} // namespace framework
