#pragma once

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QWidget>

#include <utility>

namespace framework {

class InputGate;

// The base controls every window builds its captions, buttons, lists and pages from. The input controls
// among them (combo, chkbox, opkey, spin) accept the focus and input only while the window adds or edits
// (pcondflag 1 or 3) and carry the function-key map (F3 save, F4 undo, F5 … F12 focus targets): see
// InputGate. Each keeps its value in the `value` property that site programs and the framework read.

// A caption label; "欄位說明" until the window sets its own.
class slabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ text WRITE setText)
public:
    explicit slabel(QWidget *parent = nullptr);
    slabel(const QString &caption, QWidget *parent = nullptr);
};

// The plain button of the framework (print bar, browse panel, utility panels, the toolbar's adjust button);
// "Command1" until the window sets its caption.
class scmdbtn : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ text WRITE setText)
public:
    explicit scmdbtn(QWidget *parent = nullptr);
    scmdbtn(const QString &caption, QWidget *parent = nullptr);
};

// Enter presses the button that has the focus in every window, as Space does (the toolkit does so only in its own
// dialogs); a shortcut of the window on Enter (the OK of a small window) gives way to it. Installed once, by the first
// window made.
void pressFocusedButtonsOnEnter();

// The confirm and leave picture buttons of a small window (no captions), right-aligned on a row of their own
// added to `layout`, named as the window's programs know them.
std::pair<scmdbtn *, scmdbtn *> addConfirmQuitRow(QWidget *window, QBoxLayout *layout, const QString &confirmName,
                                                  const QString &quitName);

// A drop-down list. Its value is the current text (an editable one: the text typed).
class combo : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit combo(QWidget *parent = nullptr);
    QString value() const { return currentText(); }
    void setValue(const QString &value);
    InputGate *gate() const { return m_gate; }
    // The list as rows of a code and its name in two columns (a warehouse list), the code being what the box
    // takes; nothing chosen and the box empty.
    void setCodeNameRows(const QList<std::pair<QString, QString>> &rows);
Q_SIGNALS:
    void valueChanged(const QString &value);

private:
    InputGate *m_gate;
};

// A check box captioned "說明", value false.
class chkbox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(bool value READ isChecked WRITE setChecked)
    Q_PROPERTY(QString caption READ text WRITE setText)
public:
    explicit chkbox(QWidget *parent = nullptr);
    chkbox(const QString &caption, QWidget *parent = nullptr);
    InputGate *gate() const { return m_gate; }

private:
    InputGate *m_gate;
};

// An option group: buttons "Option1" and "Option2" until the window sets its own number and captions; its
// value is the number of the chosen button (1 the first, 0 none). Every button has a transparent background.
// The function-key map is carried by its first two buttons only; the focus rule holds for all of them.
class opkey : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit opkey(QWidget *parent = nullptr);
    // Replaces the buttons by one per caption (object names Option1, Option2 …), keeping the value when it
    // still names a button.
    void setButtons(const QStringList &captions);
    int buttonCount() const { return int(m_buttons.size()); }
    QRadioButton *button(int number) const; // 1-based; null when out of range
    int value() const;
    void setValue(int number);
Q_SIGNALS:
    void valueChanged(int value);

private:
    // Checks the button `number` (1-based) and no other; none when out of range.
    void checkOnly(int number);

    QList<QRadioButton *> m_buttons;
    bool m_setting = false;
};

// A spinner (whole numbers).
class spin : public QSpinBox
{
    Q_OBJECT
public:
    explicit spin(QWidget *parent = nullptr);
    InputGate *gate() const { return m_gate; }

private:
    InputGate *m_gate;
};

// A page frame: pages "Page1" and "Page2" until the window adds its own; tabs keep their natural width; every
// page takes the window colour _xformrgb when it is added, and the first two pages redraw their contents each
// time they are activated (pageActivated is emitted for every page).
class stdpage : public QTabWidget
{
    Q_OBJECT
public:
    explicit stdpage(QWidget *parent = nullptr, bool defaultPages = true);
    // Adds a page (object name "Page<n>") in the window colour.
    QWidget *addPage(const QString &caption);
    int pageCount() const { return count(); }
    QWidget *pageAt(int number) const { return widget(number - 1); } // 1-based
Q_SIGNALS:
    void pageActivated(int number); // 1-based

protected:
    void tabInserted(int index) override;
};

// A list box whose right click offers the edit menu.
class lbox : public QListWidget
{
    Q_OBJECT
public:
    explicit lbox(QWidget *parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

} // namespace framework
