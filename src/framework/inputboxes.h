#pragma once

#include "framework/basiccontrols.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QSlider;

namespace framework {

class InputGate;

// The labelled input boxes for the ordinary fields of every window. All three accept input only while the
// window adds or edits, carry the function-key map (F3 … F12, no F2), offer the edit menu on a right click and
// open a picker on a double click: the phrase picker (`pshowform`, "seekphra" by default) appends a stored
// phrase to the text; stextbox and getkey can open a calendar instead, getkey a photo picker or a spreadsheet
// file. Pickers are windows registered under their names (registerWindow): the phrase picker and the photo
// picker get (start text, top, left[, kind]) and return a text or "NOSHOW"; the calendar gets a date and
// returns a date as the date boxes show it (empty when nothing was chosen).

// The photo and spreadsheet double clicks on an empty box choose the file through chooseOpenFile (filechooser.h).
// Opens a spreadsheet file in the spreadsheet application (the report writer installs `excelopen`; the
// default hands the file to the desktop).
using SpreadsheetOpener = std::function<void(const QString &path, int mode)>;
void setSpreadsheetOpener(SpreadsheetOpener opener);

// Whether a box's content counts as empty on entry: blanks only, a number equal to 0, or an empty date.
bool isEmptyEntry(const QString &text);
// The whole text of a box selected with the caret at its start, so that the first key replaces it and the box shows
// the value from its start (a value padded with blanks to the box's width, selected to the end, would scroll the
// value out of a narrower box and leave it looking empty). Tab into a text box selects so.
void selectFromStart(QLineEdit *box);
// A box that takes the focus holding an empty entry (a code of blanks as wide as the box, a 0) has it selected, so
// the first key typed replaces it instead of being refused by the full box.
void selectEmptyEntry(QLineEdit *box);

// The settings the three input boxes share, under the same names and with the same defaults: the phrase
// picker (on, its two windows and where they open), the phrase table and its query switch, the input mode.
struct InputBoxSettings
{
    bool penablephrase = false;
    QString pshowform = QStringLiteral("seekphra");
    QString plookform = QStringLiteral("lookphrase");
    int pshowrow = 5;
    int pshowcol = 20;
    bool psqlquery = false;
    QString pphrasetable;
    bool pimemode7 = false;

    // The phrase picker of `box` with these settings (pickPhrase below), starting from `start`.
    std::optional<QString> pickPhraseFrom(QWidget *box, const QString &start) const;
};

// A bare text box.
class stextbox : public QLineEdit, public InputBoxSettings
{
    Q_OBJECT
    Q_PROPERTY(QString value READ text WRITE setText)
    Q_PROPERTY(bool penablephrase MEMBER penablephrase)
    Q_PROPERTY(QString pshowform MEMBER pshowform)
    Q_PROPERTY(QString plookform MEMBER plookform)
    Q_PROPERTY(int pshowrow MEMBER pshowrow)
    Q_PROPERTY(int pshowcol MEMBER pshowcol)
    Q_PROPERTY(QString pselectcap MEMBER pselectcap)
    Q_PROPERTY(bool psqlquery MEMBER psqlquery)
    Q_PROPERTY(QString pphrasetable MEMBER pphrasetable)
    Q_PROPERTY(bool penablecalendar MEMBER penablecalendar)
    Q_PROPERTY(QString pcalenform MEMBER pcalenform)
    Q_PROPERTY(bool pimemode7 MEMBER pimemode7)
    Q_PROPERTY(int pdispvalue MEMBER pdispvalue)
    Q_PROPERTY(QString pdispkey MEMBER pdispkey)
    Q_PROPERTY(QString pdispselect MEMBER pdispselect)
public:
    explicit stextbox(QWidget *parent = nullptr);
    InputGate *gate() const { return m_gate; }

    QString pselectcap = QStringLiteral("共用片語");
    bool penablecalendar = false;
    QString pcalenform = QStringLiteral("qvcalendar");
    int pdispvalue = 0;
    QString pdispkey = QStringLiteral("datadate");
    QString pdispselect = QStringLiteral("outp");

    // The double click's work (also for tests and for windows that call it themselves).
    virtual void dblClick();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    InputGate *m_gate;
};

// A labelled text box: the caption label `Label1` ("欄位說明" until the window sets its own) and the text box
// `Text1`. The focus goes to Text1; caption is Label1's text, value Text1's.
class getkey : public QWidget, public InputBoxSettings
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString value READ value WRITE setValue)
    Q_PROPERTY(bool penablephrase MEMBER penablephrase)
    Q_PROPERTY(QString pshowform MEMBER pshowform)
    Q_PROPERTY(QString plookform MEMBER plookform)
    Q_PROPERTY(int pshowrow MEMBER pshowrow)
    Q_PROPERTY(int pshowcol MEMBER pshowcol)
    Q_PROPERTY(bool psqlquery MEMBER psqlquery)
    Q_PROPERTY(QString pphrasetable MEMBER pphrasetable)
    Q_PROPERTY(QString prefdata MEMBER prefdata)
    Q_PROPERTY(bool penablecalendar MEMBER penablecalendar)
    Q_PROPERTY(QString pcalenform MEMBER pcalenform)
    Q_PROPERTY(bool penablephoto MEMBER penablephoto)
    Q_PROPERTY(QString pphotoform MEMBER pphotoform)
    Q_PROPERTY(int pphotostype MEMBER pphotostype)
    Q_PROPERTY(bool penableexcel MEMBER penableexcel)
    Q_PROPERTY(bool pimemode7 MEMBER pimemode7)
public:
    explicit getkey(QWidget *parent = nullptr);
    getkey(const QString &caption, QWidget *parent = nullptr);

    slabel *label1() const { return m_label; }
    stextbox *text1() const { return m_text; }
    QString caption() const { return m_label->text(); }
    void setCaption(const QString &caption) { m_label->setText(caption); }
    QString value() const { return m_text->text(); }
    void setValue(const QString &value) { m_text->setText(value); }

    QString prefdata = QStringLiteral("NOT_USE");
    bool penablecalendar = false;
    QString pcalenform = QStringLiteral("qvcalendar");
    bool penablephoto = false;
    QString pphotoform = QStringLiteral("showphoto");
    int pphotostype = 1;
    bool penableexcel = false;

    // The double click on Text1: the first enabled of phrase, calendar, photo, spreadsheet.
    void dblClick();

private:
    slabel *m_label;
    stextbox *m_text;
};

// An edit box for long texts and remarks, with a vertical scroll bar. Outside states 1 and 3 it is read-only
// (also when it receives the focus by program). A phrase is appended with its trailing blanks.
class textget : public QPlainTextEdit, public InputBoxSettings
{
    Q_OBJECT
    Q_PROPERTY(QString value READ toPlainText WRITE setPlainText)
    Q_PROPERTY(bool penablephrase MEMBER penablephrase)
    Q_PROPERTY(QString pshowform MEMBER pshowform)
    Q_PROPERTY(QString plookform MEMBER plookform)
    Q_PROPERTY(int pshowrow MEMBER pshowrow)
    Q_PROPERTY(int pshowcol MEMBER pshowcol)
    Q_PROPERTY(QString pphrasefilter MEMBER pphrasefilter)
    Q_PROPERTY(bool psqlquery MEMBER psqlquery)
    Q_PROPERTY(QString pphrasetable MEMBER pphrasetable)
    Q_PROPERTY(bool pimemode7 MEMBER pimemode7)
public:
    explicit textget(QWidget *parent = nullptr);
    InputGate *gate() const { return m_gate; }

    QString pphrasefilter = QStringLiteral("備註片語");

    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    InputGate *m_gate;
};

// A slider with a labelled box `Getkey1` captioned "目前刻度": moving the slider in state 1 or 3 puts its value
// into the box. Placed by no window.
class getslider : public QWidget
{
    Q_OBJECT
public:
    explicit getslider(QWidget *parent = nullptr);
    QSlider *slider() const { return m_slider; }
    getkey *getkey1() const { return m_box; }

private:
    QSlider *m_slider;
    getkey *m_box;
};

// The box a barcode scanner types into ("條碼編號", object name `barcode`), whose Enter reads the code instead of
// moving on. It takes the scan whole, without a length limit: a scan longer than a code or a barcode reaches the
// look-up and is refused there as not on file, never cut to the code its first characters name.
getkey *barcodeBox(QWidget *parent);

// The phrase picker of a box: opens the phrase window modally with (start text, top, left) followed by `more`
// (a dialog passes its state there) and returns the phrase, or nullopt for "NOSHOW" or when no such window
// exists. Settings string 1 position 106 "0" opens `showForm`; any other value the grouped list `lookForm` when a
// window of that name exists, else `showForm`.
std::optional<QString> pickPhrase(QWidget *box, const QString &start, const QString &showForm, const QString &lookForm,
                                  int row, int column, const QVariantList &more = {});

} // namespace framework
