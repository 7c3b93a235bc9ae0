#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QLabel;

namespace framework {

class InputGate;
class slabel;
class stdforms;

// What a key box looks its code up in and which search window it opens; shared by the labelled box
// `fgetkey` and the bare box `bgetkey` (the settings table of the look-up key boxes).
struct KeyBoxSettings
{
    QString pshowform = QStringLiteral("seekctm"); // search window (double-click or F2)
    QString pshowselect = QStringLiteral("ctm");   // table that must hold the code
    QString pshoworder = QStringLiteral("ctmn");   // tag on the key field (index lookups)
    QString pshowkey = QStringLiteral("ctmno");    // key field
    int pshowrow = 5;                              // top of the search window, in character rows
    int pshowcol = 20;                             // left of the search window, in character columns
    bool pmainkey = false; // the window's own main key: entered only while adding, an existing code refused
    // `pexitcond`: when it holds for the typed text, a code missing from the table is accepted. Empty: the
    // condition ".f.".
    std::function<bool(const QString &value)> pexitcond;
};

// The behaviour both key boxes share: the check on leaving, the look-up and the search window. A box owns
// one and hands it its text box.
class KeyBoxCore : public QObject
{
    Q_OBJECT
public:
    enum class Lookup {
        Query,       // the key field queried for the value padded (or cut) to its width
        IndexExact,  // the value untrimmed sought on the tag of the open table
        IndexTrimmed // the value without leading and trailing blanks sought on the tag of the open table
    };

    KeyBoxCore(QLineEdit *text, QWidget *box, bool bare);

    KeyBoxSettings settings;
    // Grid column boxes: the alias of the grid's cursor, put back on its row after the search window.
    QString restoreCursor;
    // `pquickseek` of the labelled box (index lookup instead of a query).
    bool quickSeek = false;
    // Typed letters keep their case even when the settings turn them to capitals (getmark(80,1) "1").
    bool keepCase = false;
    // A field the box shows and writes ("outp_v.tradeno"); empty: the box keeps its own text.
    QString controlSource;

    QLineEdit *text() const { return m_text; }
    InputGate *gate() const { return m_gate; }
    stdforms *form() const;

    // The check on leaving (`Valid`): true accepts the code, false refuses it after the message.
    bool valid();
    // The look-up of a code; nullopt when the table (or its key field) cannot be found.
    std::optional<bool> lookup(const QString &value) const;
    Lookup lookupKind() const;
    // Opens the search window with (value, pshowrow, pshowcol) and takes the code it returns. While the
    // window is open the form set's pfuture2 holds "WINDOWS"; a code handed back keeps the marker until the
    // next check, "NOSHOW" clears it at once.
    void openSearch();
    // The first step of every check, also for windows that replace it: when the "WINDOWS" marker stands it
    // is cleared, and true is returned (skip the check) only when the box still holds the code the search
    // window handed back.
    bool takeSearchMarker();

    // A window's extension of the check: runs after the base check accepted (filling in a name or a
    // price); false refuses. A window that replaces the check sets replaceValid instead.
    std::function<bool()> afterValid;
    std::function<bool()> replaceValid;

    // Reads the bound field of the current row into the box (the form's refresh).
    void readSource();
    // Writes the box's text into the bound field of the current row when the user changed it (typed, or
    // took a code from the search window) since the field was read; run when the check accepts.
    bool writeSource();

Q_SIGNALS:
    // The search window handed back a code and the box took it (a window that acts on a chosen code at once).
    void searchReturned();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool baseValid();
    bool refuse(const QString &text);
    void upperCase();

    QPointer<QLineEdit> m_text;
    QPointer<QWidget> m_box;
    InputGate *m_gate = nullptr;
    bool m_bare = false;
    // The code the search window last returned, while its "WINDOWS" marker stands.
    std::optional<QString> m_returned;
};

// The look-up settings of a key box as the box's own properties and calls: the same for the labelled and the
// bare box, which inherit them and hand them the core they own.
class KeyBoxProperties
{
public:
    KeyBoxCore *core() const { return m_core; }

    QString pshowform() const { return m_core->settings.pshowform; }
    void setPshowform(const QString &v) { m_core->settings.pshowform = v; }
    QString pshowselect() const { return m_core->settings.pshowselect; }
    void setPshowselect(const QString &v) { m_core->settings.pshowselect = v; }
    QString pshoworder() const { return m_core->settings.pshoworder; }
    void setPshoworder(const QString &v) { m_core->settings.pshoworder = v; }
    QString pshowkey() const { return m_core->settings.pshowkey; }
    void setPshowkey(const QString &v) { m_core->settings.pshowkey = v; }
    int pshowrow() const { return m_core->settings.pshowrow; }
    void setPshowrow(int v) { m_core->settings.pshowrow = v; }
    int pshowcol() const { return m_core->settings.pshowcol; }
    void setPshowcol(int v) { m_core->settings.pshowcol = v; }
    bool pmainkey() const { return m_core->settings.pmainkey; }
    void setPmainkey(bool v);
    // The condition under which a missing code is accepted; acceptMissingCodes(true) is the condition ".t.",
    // false the default ".f.".
    void setPexitcond(std::function<bool(const QString &)> condition)
    {
        m_core->settings.pexitcond = std::move(condition);
    }
    void acceptMissingCodes(bool always);
    // All look-up settings at once (one row of the settings table).
    void setSettings(const KeyBoxSettings &s);
    // The field the box shows and writes ("outp_v.tradeno").
    void setControlSource(const QString &aliasDotField) { m_core->controlSource = aliasDotField; }

    // The search window (as the text box's DblClick).
    void openSearch() { m_core->openSearch(); }

protected:
    KeyBoxProperties() = default;
    ~KeyBoxProperties() = default;
    KeyBoxProperties(const KeyBoxProperties &) = delete;
    KeyBoxProperties &operator=(const KeyBoxProperties &) = delete;

    KeyBoxCore *m_core = nullptr; // owned by the box (a QObject child)
};

// `fgetkey`: a labelled key box, a container holding the caption `Label1` and the text box `Text1`. Its focus
// goes to Text1. Right-clicking Text1 opens the edit menu.
class fgetkey : public QFrame, public KeyBoxProperties
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString pshowform READ pshowform WRITE setPshowform)
    Q_PROPERTY(QString pshowselect READ pshowselect WRITE setPshowselect)
    Q_PROPERTY(QString pshoworder READ pshoworder WRITE setPshoworder)
    Q_PROPERTY(QString pshowkey READ pshowkey WRITE setPshowkey)
    Q_PROPERTY(int pshowrow READ pshowrow WRITE setPshowrow)
    Q_PROPERTY(int pshowcol READ pshowcol WRITE setPshowcol)
    Q_PROPERTY(bool pmainkey READ pmainkey WRITE setPmainkey)
    Q_PROPERTY(bool pquickseek READ pquickseek WRITE setPquickseek)
public:
    explicit fgetkey(QWidget *parent = nullptr);

    slabel *label1() const { return m_label; }
    QLineEdit *text1() const { return m_text; }

    QString value() const;
    void setValue(const QString &v);
    QString caption() const;
    void setCaption(const QString &c);

    bool pquickseek() const { return m_core->quickSeek; }
    void setPquickseek(bool v) { m_core->quickSeek = v; }

    // The check on leaving (as Text1's Valid).
    bool valid() { return m_core->valid(); }

private:
    slabel *m_label;
    QLineEdit *m_text;
};

// A labelled key box named `name` with its caption and look-up settings, as the small dialogs place theirs.
fgetkey *labelledKeyBox(QWidget *parent, const QString &name, const QString &caption, const KeyBoxSettings &settings);

// `bgetkey`: the bare key box of grid columns and range panels; its search window opens at column 5 unless
// set, and after it the grid's cursor (restoreCursor) is put back on its row.
class bgetkey : public QLineEdit, public KeyBoxProperties
{
    Q_OBJECT
    Q_PROPERTY(QString value READ text WRITE setText)
    Q_PROPERTY(QString pshowform READ pshowform WRITE setPshowform)
    Q_PROPERTY(QString pshowselect READ pshowselect WRITE setPshowselect)
    Q_PROPERTY(QString pshoworder READ pshoworder WRITE setPshoworder)
    Q_PROPERTY(QString pshowkey READ pshowkey WRITE setPshowkey)
    Q_PROPERTY(int pshowrow READ pshowrow WRITE setPshowrow)
    Q_PROPERTY(int pshowcol READ pshowcol WRITE setPshowcol)
    Q_PROPERTY(bool pmainkey READ pmainkey WRITE setPmainkey)
    Q_PROPERTY(int pdispvalue READ pdispvalue WRITE setPdispvalue)
public:
    explicit bgetkey(QWidget *parent = nullptr);

    // Prefill rule of the range panels: 0 none, 1 the smallest, 2 the greatest key of the table.
    int pdispvalue() const { return m_pdispvalue; }
    void setPdispvalue(int v) { m_pdispvalue = v; }
    // The grid's cursor to put back on its row after the search window.
    void setRestoreCursor(const QString &alias) { m_core->restoreCursor = alias; }

    // The check on leaving: 1 accepts and moves on, 0 keeps the focus in the box.
    int valid() { return m_core->valid() ? 1 : 0; }

private:
    int m_pdispvalue = 0;
};

} // namespace framework
