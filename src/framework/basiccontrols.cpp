/*
 * Builds the basic form controls and the behaviour they share. The input controls attach an
 * InputGate to themselves, opkey one to each of its radio buttons, and combo and opkey report a
 * new value through valueChanged. An event filter on the application turns Enter into a click on
 * the focused button. Page frames colour their pages on insertion and number them from 1 when they
 * report an activation.
 */
#include "framework/basiccontrols.h"

#include "framework/editmenu.h"
#include "framework/inputgate.h"
#include "framework/stdforms.h"
#include "runtime/env.h"

#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

slabel::slabel(QWidget *parent) : slabel(u"欄位說明"_s, parent) {}
slabel::slabel(const QString &caption, QWidget *parent) : QLabel(caption, parent) {}

namespace {

class EnterPressesButtons : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends ShortcutOverride ahead of KeyPress, so one Enter passes here twice: the first
        // pass only claims the key, the second clicks.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the number pad carries KeypadModifier, which is masked out; with Shift, Ctrl or
        // Alt the key keeps its usual handling.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Check boxes and options are walked by Enter as by Tab; a button with a menu opens it by its own keys.
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || button->isCheckable() || !button->hasFocus() || !formSetOf(button))
            return false;
        if (auto *push = qobject_cast<QPushButton *>(button); push && push->menu())
            return false;
        event->accept(); // a shortcut override: the key comes to the button, not to the window's shortcut
        // Auto-repeats are swallowed without a click, so a held Enter runs the command once.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }
};

} // namespace

void pressFocusedButtonsOnEnter()
{
    // The pointer clears itself when the application destroys its child, so a later application
    // object gets a filter of its own. A call made before the application exists installs nothing
    // and can be repeated.
    static QPointer<EnterPressesButtons> installed;
    if (installed || !qApp)
        return;
    installed = new EnterPressesButtons;
    installed->setParent(qApp);
    qApp->installEventFilter(installed);
}

scmdbtn::scmdbtn(QWidget *parent) : scmdbtn(u"Command1"_s, parent) {}
scmdbtn::scmdbtn(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

combo::combo(QWidget *parent) : QComboBox(parent), m_gate(new InputGate(this))
{
    // In an editable box this fires for each change of the typed text, not only when a row is
    // chosen.
    connect(this, &QComboBox::currentTextChanged, this, &combo::valueChanged);
}

void combo::setCodeNameRows(const QList<std::pair<QString, QString>> &rows)
{
    auto *model = new QStandardItemModel(0, 2, this);
    for (const auto &[code, name] : rows)
        model->appendRow({new QStandardItem(code), new QStandardItem(name)});
    auto *view = new QTreeView(this);
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    setModel(model);
    setView(view);
    // Column 0 supplies currentText and findText, so the value is the code while the list shows
    // code and name side by side.
    setModelColumn(0);
    // setModel selects the first row of a filled list by itself; that choice is taken back here.
    setCurrentIndex(-1);
    setEditText(QString());
}

// Both buttons belong to the window and come back unconnected, confirm first; the caller connects
// their clicks.
std::pair<scmdbtn *, scmdbtn *> addConfirmQuitRow(QWidget *window, QBoxLayout *layout, const QString &confirmName,
                                                  const QString &quitName)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *confirm = new scmdbtn(QString(), window);
    confirm->setObjectName(confirmName);
    confirm->setIcon(window->style()->standardIcon(QStyle::SP_DialogOkButton));
    auto *quit = new scmdbtn(QString(), window);
    quit->setObjectName(quitName);
    quit->setIcon(window->style()->standardIcon(QStyle::SP_DialogCloseButton));
    row->addWidget(confirm);
    row->addWidget(quit);
    layout->addLayout(row);
    return {confirm, quit};
}

// The text has to match a row exactly, case included. For a value "X9" that is not in the list, an
// editable box then reads back "X9" and a fixed one an empty text.
void combo::setValue(const QString &value)
{
    const int i = findText(value);
    if (i >= 0)
        setCurrentIndex(i);
    else if (isEditable())
        setEditText(value);
    else
        setCurrentIndex(-1);
}

chkbox::chkbox(QWidget *parent) : chkbox(u"說明"_s, parent) {}
chkbox::chkbox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent), m_gate(new InputGate(this))
{
    setChecked(false);
}

opkey::opkey(QWidget *parent) : QWidget(parent)
{
    setLayout(new QVBoxLayout);
    layout()->setContentsMargins(2, 2, 2, 2);
    setButtons({u"Option1"_s, u"Option2"_s});
    setValue(1);
}

void opkey::setButtons(const QStringList &captions)
{
    // Read before the old buttons are deleted, since the value exists only in their checked
    // states.
    const int keep = value();
    m_setting = true;
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions.at(i), this);
        b->setObjectName(u"Option%1"_s.arg(i + 1));
        b->setAutoFillBackground(false);
        b->setAttribute(Qt::WA_NoSystemBackground);
        b->setAutoExclusive(true);
        // Only the first two buttons carry the function keys.
        new InputGate(b, i < 2 ? InputGate::Default : InputGate::Options(InputGate::FocusRule));
        // Only the button switched on reports, so a click that moves the choice from 1 to 2 sends
        // one signal and not two.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_setting)
                Q_EMIT valueChanged(value());
        });
        layout()->addWidget(b);
        m_buttons << b;
    }
    // With value 3 and two new captions the group falls to 0 and says so below; value 2 would be
    // kept without a signal.
    const int wanted = keep >= 1 && keep <= m_buttons.size() ? keep : 0;
    checkOnly(wanted);
    m_setting = false;
    if (wanted != keep)
        Q_EMIT valueChanged(wanted);
}

QRadioButton *opkey::button(int number) const
{
    return number >= 1 && number <= m_buttons.size() ? m_buttons.at(number - 1) : nullptr;
}

int opkey::value() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons.at(i)->isChecked())
            return i + 1;
    return 0;
}

// Going from 1 to 2 passes through a moment with nothing checked, so the buttons' own reports are
// muted and one signal follows once the group has settled. A number out of range clears the group:
// 5 on two buttons gives 0.
void opkey::setValue(int number)
{
    const int before = value();
    m_setting = true;
    checkOnly(number);
    m_setting = false;
    if (value() != before)
        Q_EMIT valueChanged(value());
}

void opkey::checkOnly(int number)
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        QRadioButton *b = m_buttons.at(i);
        b->setAutoExclusive(false); // so that no button at all can be chosen (value 0)
        b->setChecked(i + 1 == number);
        b->setAutoExclusive(true);
    }
}

spin::spin(QWidget *parent) : QSpinBox(parent), m_gate(new InputGate(this)) {}

stdpage::stdpage(QWidget *parent, bool defaultPages) : QTabWidget(parent)
{
    tabBar()->setExpanding(false);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 once the last page has been removed.
        if (index < 0)
            return;
        if (index < 2)
            if (QWidget *page = widget(index))
                page->update(); // the first two pages redraw their contents on activation
        Q_EMIT pageActivated(index + 1);
    });
    // The first page added becomes current at once, so pageActivated(1) is sent during
    // construction, before a caller can connect to it.
    if (defaultPages) {
        addPage(u"Page1"_s);
        addPage(u"Page2"_s);
    }
}

QWidget *stdpage::addPage(const QString &caption)
{
    auto *page = new QWidget;
    // The count is taken before the page goes in, so the third page becomes "Page3".
    page->setObjectName(u"Page%1"_s.arg(count() + 1));
    addTab(page, caption);
    return page;
}

// Qt calls this for each inserted tab, so pages added by addTab directly are coloured as well as
// those from addPage. A colour of 0 or less leaves the page's palette alone.
void stdpage::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    const qint64 rgb = runtime::env()._xformrgb;
    QWidget *page = widget(index);
    if (!page || rgb <= 0)
        return;
    QPalette p = page->palette();
    p.setColor(QPalette::Window, stdforms::colorFromRgb(rgb));
    page->setPalette(p);
    page->setAutoFillBackground(true);
}

lbox::lbox(QWidget *parent) : QListWidget(parent) {}

void lbox::contextMenuEvent(QContextMenuEvent *event)
{
    execEditMenu(this, event->globalPos());
    // Accepted so that the right click does not travel on to the parent widget.
    event->accept();
}

} // namespace framework
