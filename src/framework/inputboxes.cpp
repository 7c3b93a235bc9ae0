/*
 * Gives entry boxes their double-click pickers, edit menu and caret behaviour on focus. A double
 * click passes the box's InputGate first, then dblClick() chooses a picker from the box's
 * settings, and the picked text is written back into the box. A stextbox inside a getkey hands
 * that work to the getkey, whose settings then decide. Phrases from all three box types run
 * through pickPhrase(), dates through pickBoxDate(), and both give nullopt when nothing was
 * picked, which leaves the text as it was.
 */
#include "framework/inputboxes.h"

#include "engine/big5.h"
#include "engine/decimal.h"
#include "framework/boxmasks.h"
#include "framework/calendar.h"
#include "framework/editmenu.h"
#include "framework/filechooser.h"
#include "framework/inputgate.h"
#include "framework/layoutswitch.h"
#include "framework/stdforms.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

SpreadsheetOpener &spreadsheetOpener()
{
    // Local to the function, so it is constructed on first use, even if another static initializer
    // installs an opener early. Until then it holds an empty function, which getkey::dblClick()
    // tests before calling.
    static SpreadsheetOpener opener;
    return opener;
}

QString chooseFile(QWidget *parent)
{
    return chooseOpenFile(parent, QString(), QString(), QString());
}

// The calendar of a date box: the modal calendar (chooseDate) for the system's own calendar window, else the
// window the box names. The date as the box shows it; nullopt when nothing was chosen.
std::optional<QString> pickBoxDate(QWidget *box, const QString &form, const QString &shown)
{
    if (form.trimmed().compare(u"qvcalendar"_s, Qt::CaseInsensitive) == 0) {
        // The box's text is converted to a date for the calendar and back with dtoc, so the caller
        // can put the result straight into the box.
        const std::optional<QDate> date = chooseDate(box, runtime::ctod(shown));
        if (!date || !date->isValid())
            return std::nullopt;
        return runtime::dtoc(*date);
    }
    const std::optional<QString> date = callWindow(form, {runtime::ctod(shown)}, formSetOf(box));
    // A window may hand back a date of separators only, such as "/  /"; treating it as no choice
    // keeps the box's present date.
    if (!date || isEmptyEntry(*date))
        return std::nullopt;
    return date;
}

bool accepts(const InputGate *gate)
{
    // A box without a gate counts as taking input.
    return !gate || gate->accepts();
}

} // namespace

void setSpreadsheetOpener(SpreadsheetOpener opener)
{
    spreadsheetOpener() = std::move(opener);
}

bool isEmptyEntry(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    // Numbers are settled here: "0.00" is empty, "12" is not. Only text that does not parse as a
    // number reaches the separator test below, where "2024/01/05" fails at its first digit.
    if (const std::optional<engine::Decimal> d = engine::Decimal::parse(t))
        return d->isZero();
    // An empty date shows only its separators.
    for (QChar c : t)
        if (c != u'/' && c != u'.' && c != u'-' && c != u':' && c != u' ')
            return false;
    return true;
}

std::optional<QString> pickPhrase(QWidget *box, const QString &start, const QString &showForm, const QString &lookForm,
                                  int row, int column, const QVariantList &more)
{
    // The grouped list needs a group on each phrase row, which the phrase table does not keep: it is used
    // only where an installation provides a window under that name.
    QString window = showForm;
    if (runtime::getmark(106, 1) != u"0"_s && isWindowRegistered(lookForm))
        window = lookForm;
    // The window receives its arguments by position: start text, row, column, then the extras, so
    // with the default settings the second and third are 5 and 20.
    const std::optional<QString> result = callWindow(window, QVariantList{start, row, column} + more, formSetOf(box));
    // The marker is compared trimmed, but the phrase goes back untrimmed; each caller strips the
    // blanks it does not want.
    if (!result || result->trimmed() == u"NOSHOW"_s)
        return std::nullopt;
    return result;
}

std::optional<QString> InputBoxSettings::pickPhraseFrom(QWidget *box, const QString &start) const
{
    return pickPhrase(box, start, pshowform, plookform, pshowrow, pshowcol);
}

// --- stextbox -------------------------------------------------------------------------------------------

stextbox::stextbox(QWidget *parent) : QLineEdit(parent), m_gate(new InputGate(this))
{
    // The gate made above is a QObject child of this box and its event filter, so it is destroyed
    // with the box and needs no delete.
    switchLayoutsOnFocus(this);
    boxValidator(this); // its length limit counts Big5 bytes
}

void selectFromStart(QLineEdit *box)
{
    const qsizetype length = box->text().size();
    // A negative length selects backwards: for 10 characters the selection starts at 10 and runs
    // to 0, where the caret ends up.
    box->setSelection(int(length), -int(length));
}

// Emptiness is judged at the call, the selection made once control is back in the event loop. The
// box is the timer's context object, so nothing runs if it is destroyed in between.
void selectEmptyEntry(QLineEdit *box)
{
    if (!box || !isEmptyEntry(box->text()))
        return;
    // After a mouse click has placed the caret, so the first keystroke replaces the content. The box is its
    // window's focus widget also while a window opening is not yet active (hasFocus() is false until it is).
    QTimer::singleShot(0, box, [box] {
        if (box->window()->focusWidget() == box)
            selectFromStart(box);
    });
}

void stextbox::focusInEvent(QFocusEvent *event)
{
    // The base class goes first because it makes the select-all of a Tab entry, with the caret at
    // the end; the test below recognises that full selection and turns it round.
    QLineEdit::focusInEvent(event);
    if (hasSelectedText() && selectedText().size() == text().size())
        selectFromStart(this);
    selectEmptyEntry(this);
}

void stextbox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // dblClick() does not ask the gate itself, so the check belongs here; code that calls
    // dblClick() directly goes past it.
    if (!accepts(m_gate))
        return;
    // A box with no picker of its own and no getkey around it keeps the ordinary double click,
    // which selects a word.
    if (!penablephrase && !penablecalendar && !qobject_cast<getkey *>(parentWidget())) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    dblClick();
}

void stextbox::dblClick()
{
    if (auto *owner = qobject_cast<getkey *>(parentWidget()); owner && owner->text1() == this) {
        owner->dblClick();
        return;
    }
    if (penablephrase) {
        // Both parts are trimmed before joining, so "ABC  " and "DEF " give "ABCDEF".
        if (const auto phrase = pickPhraseFrom(this, text().trimmed()))
            setText(text().trimmed() + phrase->trimmed());
        setFocus(Qt::OtherFocusReason);
    } else if (penablecalendar) {
        if (const std::optional<QString> date = pickBoxDate(this, pcalenform, text()))
            setText(*date);
        setFocus(Qt::OtherFocusReason);
    }
}

void stextbox::contextMenuEvent(QContextMenuEvent *event)
{
    execEditMenu(this, event->globalPos());
    // Accepting the event keeps it from going on to the parent widget, which could open a second
    // menu.
    event->accept();
}

// --- getkey ---------------------------------------------------------------------------------------------

getkey::getkey(QWidget *parent) : getkey(u"欄位說明"_s, parent) {}

getkey::getkey(const QString &caption, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new slabel(caption, this);
    m_label->setObjectName(u"Label1"_s);
    m_text = new stextbox(this);
    m_text->setObjectName(u"Text1"_s);
    layout->addWidget(m_label);
    layout->addWidget(m_text, 1);
    // Focus given to the getkey lands in Text1. InputGate::of() follows the same proxy, so asking
    // for the getkey's gate finds the one on Text1.
    setFocusProxy(m_text);
}

getkey *barcodeBox(QWidget *parent)
{
    auto *box = new getkey(u"條碼編號"_s, parent);
    box->setObjectName(u"barcode"_s);
    // The mark must sit on Text1, the control its gate watches: handleEnter() then leaves Enter to
    // the line edit instead of turning it into a Tab or a click on the default button.
    InputGate::keepEnter(box->text1());
    return box;
}

// With several pickers enabled the first in this order wins. With none enabled it returns without
// touching the focus; otherwise the focus goes back to Text1, whether or not something was picked.
void getkey::dblClick()
{
    if (penablephrase) {
        if (const auto phrase = pickPhraseFrom(this, value().trimmed()))
            setValue(value().trimmed() + phrase->trimmed());
    } else if (penablecalendar) {
        if (const std::optional<QString> date = pickBoxDate(this, pcalenform, value()))
            setValue(*date);
    } else if (penablephoto) {
        QString path = value().trimmed();
        if (path.isEmpty())
            path = chooseFile(this);
        const std::optional<QString> chosen =
            callWindow(pphotoform, {path, pshowrow, pshowcol, pphotostype}, formSetOf(this));
        if (chosen && chosen->trimmed() != u"NOSHOW"_s)
            setValue(*chosen);
    } else if (penableexcel) {
        QString path = value().trimmed();
        if (path.isEmpty())
            path = chooseFile(this);
        if (!path.isEmpty()) {
            if (spreadsheetOpener())
                spreadsheetOpener()(path, 1);
            else
                QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        }
        // A path that was already in the box is written back without its surrounding blanks.
        setValue(path);
    } else {
        return;
    }
    m_text->setFocus(Qt::OtherFocusReason);
}

// --- textget --------------------------------------------------------------------------------------------

textget::textget(QWidget *parent) : QPlainTextEdit(parent), m_gate(new InputGate(this))
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    switchLayoutsOnFocus(this);
}

void textget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Unlike stextbox, a refused double click still goes to the base class, so text can be
    // selected in a box that only shows it.
    if (!penablephrase || !accepts(m_gate)) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    dblClick();
}

void textget::dblClick()
{
    if (!penablephrase)
        return;
    // Without the trailing blanks of the phrase's field, so the clerk goes on typing right after the phrase.
    if (const auto phrase = pickPhraseFrom(this, toPlainText().trimmed())) {
        setPlainText(toPlainText().trimmed() + engine::big5::rtrim(*phrase));
        // setPlainText() leaves the caret at the start of the text, so it has to be moved behind
        // the added phrase.
        moveCursor(QTextCursor::End);
    }
    setFocus(Qt::OtherFocusReason);
}

void textget::contextMenuEvent(QContextMenuEvent *event)
{
    execEditMenu(this, event->globalPos());
    event->accept();
}

// --- getslider ------------------------------------------------------------------------------------------

getslider::getslider(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(u"Slider1"_s);
    m_box = new getkey(u"目前刻度"_s, this);
    m_box->setObjectName(u"Getkey1"_s);
    layout->addWidget(m_slider);
    layout->addWidget(m_box);
    // setValue() writes even into a read-only box, so the window's state is checked here. In a
    // refusing state the slider still moves but the box keeps its text; otherwise moving to 30
    // writes "30".
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) {
        if (acceptsInput(condflagOf(this)))
            m_box->setValue(QString::number(v));
    });
}

} // namespace framework
