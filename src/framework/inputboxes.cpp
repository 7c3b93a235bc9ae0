#include "framework/inputboxes.h"

#include "engine/decimal.h"
#include "framework/editmenu.h"
#include "framework/inputgate.h"
#include "framework/stdforms.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileDialog>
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

OpenFileChooser &fileChooser()
{
    static OpenFileChooser chooser;
    return chooser;
}

SpreadsheetOpener &spreadsheetOpener()
{
    static SpreadsheetOpener opener;
    return opener;
}

QString chooseFile(QWidget *parent)
{
    if (fileChooser())
        return fileChooser()(parent);
    return QFileDialog::getOpenFileName(parent);
}

bool accepts(const InputGate *gate)
{
    return !gate || gate->accepts();
}

// The date a date box shows, read back in the date format of the settings (getmark(31,1)): "1" mm/dd/yyyy,
// "2" yyyy/mm/dd, "3" dd/mm/yyyy, any other the era year (from 1912) first. The empty date for anything else.
QDate boxDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(QRegularExpression(u"[^0-9]+"_s), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return QDate();
    const QString format = runtime::getmark(31, 1);
    int y = 0, m = 0, d = 0;
    if (format == u"1"_s) {
        m = parts.at(0).toInt(), d = parts.at(1).toInt(), y = parts.at(2).toInt();
    } else if (format == u"3"_s) {
        d = parts.at(0).toInt(), m = parts.at(1).toInt(), y = parts.at(2).toInt();
    } else {
        y = parts.at(0).toInt(), m = parts.at(1).toInt(), d = parts.at(2).toInt();
        if (format != u"2"_s)
            y += 1911;
    }
    return QDate(y, m, d);
}

// The calendar of the date boxes: a month sheet with OK and quit.
class qvcalendar : public stdforms
{
public:
    qvcalendar() : stdforms(u"qvcalendar"_s)
    {
        setCaption(runtime::englishCaptions() ? u"Calendar"_s : u"日曆"_s);
        setPsetbackcolor(0);
        setPxytype(5);
        setPcondflag(CondEditing);
        auto *layout = new QVBoxLayout(this);
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(u"calendar1"_s);
        layout->addWidget(m_calendar);
        auto *buttons = new QHBoxLayout;
        auto *ok = new scmdbtn(runtime::englishCaptions() ? u"OK"_s : u"確定"_s, this);
        ok->setObjectName(u"okbtn"_s);
        auto *quit = new scmdbtn(runtime::englishCaptions() ? u"Quit"_s : u"放棄"_s, this);
        quit->setObjectName(u"quitbtn"_s);
        buttons->addWidget(ok);
        buttons->addWidget(quit);
        layout->addLayout(buttons);
        connect(ok, &QPushButton::clicked, this, &qvcalendar::choose);
        connect(m_calendar, &QCalendarWidget::activated, this, &qvcalendar::choose);
        connect(quit, &QPushButton::clicked, this, [this] {
            setPkeyvalue(QString());
            release();
        });
    }

protected:
    bool Init(const QVariantList &args) override
    {
        const QDate start = args.isEmpty() ? QDate() : args.at(0).toDate();
        m_calendar->setSelectedDate(start.isValid()                    ? start
                                    : runtime::env()._xtoday.isValid() ? runtime::env()._xtoday
                                                                       : QDate::currentDate());
        return true;
    }

private:
    void choose()
    {
        setPkeyvalue(runtime::dtoc(m_calendar->selectedDate()));
        release();
    }
    QCalendarWidget *m_calendar;
};

} // namespace

void setOpenFileChooser(OpenFileChooser chooser)
{
    fileChooser() = std::move(chooser);
}
void setSpreadsheetOpener(SpreadsheetOpener opener)
{
    spreadsheetOpener() = std::move(opener);
}

bool isEmptyEntry(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    if (const std::optional<engine::Decimal> d = engine::Decimal::parse(t))
        return d->isZero();
    // An empty date shows only its separators.
    for (QChar c : t)
        if (c != u'/' && c != u'.' && c != u'-' && c != u':' && c != u' ')
            return false;
    return true;
}

std::optional<QString> pickPhrase(QWidget *box, const QString &start, const QString &showForm, const QString &lookForm,
                                  int row, int column)
{
    // The grouped list needs a group on each phrase row, which the phrase table does not keep: it is used
    // only where an installation provides a window under that name.
    QString window = showForm;
    if (runtime::getmark(106, 1) != u"0"_s && isWindowRegistered(lookForm))
        window = lookForm;
    const std::optional<QString> result = callWindow(window, {start, row, column}, formSetOf(box));
    if (!result || result->trimmed() == u"NOSHOW"_s)
        return std::nullopt;
    return result;
}

std::optional<QString> InputBoxSettings::pickPhraseFrom(QWidget *box, const QString &start) const
{
    return pickPhrase(box, start, pshowform, plookform, pshowrow, pshowcol);
}

void registerCalendarWindow()
{
    registerWindow(u"qvcalendar"_s, [] { return new qvcalendar; });
}

// --- stextbox -------------------------------------------------------------------------------------------

stextbox::stextbox(QWidget *parent) : QLineEdit(parent), m_gate(new InputGate(this)) {}

void stextbox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (isEmptyEntry(text())) {
        // After a mouse click has placed the caret, so the first keystroke replaces the content.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
    }
}

void stextbox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!accepts(m_gate))
        return;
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
        if (const auto phrase = pickPhraseFrom(this, text().trimmed()))
            setText(text().trimmed() + phrase->trimmed());
        setFocus(Qt::OtherFocusReason);
    } else if (penablecalendar) {
        const std::optional<QString> date = callWindow(pcalenform, {boxDate(text())}, formSetOf(this));
        if (date && !isEmptyEntry(*date))
            setText(*date);
        setFocus(Qt::OtherFocusReason);
    }
}

void stextbox::contextMenuEvent(QContextMenuEvent *event)
{
    execEditMenu(this, event->globalPos());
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
    setFocusProxy(m_text);
}

void getkey::dblClick()
{
    if (penablephrase) {
        if (const auto phrase = pickPhraseFrom(this, value().trimmed()))
            setValue(value().trimmed() + phrase->trimmed());
    } else if (penablecalendar) {
        const std::optional<QString> date = callWindow(pcalenform, {boxDate(value())}, formSetOf(this));
        if (date && !isEmptyEntry(*date))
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
}

void textget::mouseDoubleClickEvent(QMouseEvent *event)
{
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
    // The phrase keeps the trailing blanks of its field; the next append trims them with the text.
    if (const auto phrase = pickPhraseFrom(this, toPlainText().trimmed()))
        setPlainText(toPlainText().trimmed() + *phrase);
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
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) {
        if (acceptsInput(condflagOf(this)))
            m_box->setValue(QString::number(v));
    });
}

} // namespace framework
