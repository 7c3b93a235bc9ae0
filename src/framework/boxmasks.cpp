#include "framework/boxmasks.h"

#include "engine/big5.h"
#include "engine/catalogue.h"
#include "framework/inputgate.h"
#include "runtime/dates.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QEvent>
#include <QLineEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

const char *const kDateBox = "veziz_dateBox";
constexpr int kNoLimit = 32767; // QLineEdit's maxLength when nobody set one

bool isNumericMask(const QString &mask)
{
    if (mask.isEmpty() || mask.count(u'.') > 1)
        return false;
    for (QChar c : mask)
        if (c != u'9' && c != u'.')
            return false;
    return true;
}

InputGate *ownGate(QLineEdit *box)
{
    if (auto *gate = box->findChild<InputGate *>(QString(), Qt::FindDirectChildrenOnly))
        return gate;
    // A plain box of a window: a gate for the check alone, without the focus rule or the key map.
    return new InputGate(box, InputGate::Options());
}

} // namespace

// --- BoxValidator -------------------------------------------------------------------------------------------

BoxValidator::BoxValidator(QLineEdit *box) : QValidator(box), m_box(box)
{
    setObjectName(u"boxvalidator"_s);
    box->installEventFilter(this);
}

bool BoxValidator::eventFilter(QObject *watched, QEvent *event)
{
    // Set while the box takes a key or an input method's text; any other event of the box ends it.
    if (watched == m_box)
        m_typing = event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod;
    return false;
}

void BoxValidator::setNumericMask(const QString &mask)
{
    m_mask = isNumericMask(mask) ? mask : QString();
    const qsizetype point = m_mask.indexOf(u'.');
    m_whole = int(point < 0 ? m_mask.size() : point);
    m_decimals = int(point < 0 ? 0 : m_mask.size() - point - 1);
}

void BoxValidator::setFieldWidth(int bytes, const QString &allowed)
{
    m_fieldWidth = std::max(bytes, 0);
    m_allowed = allowed;
}

QValidator::State BoxValidator::validate(QString &input, int &) const
{
    // Only Acceptable or Invalid: a box whose text is not acceptable would not report its end of editing.
    if (m_fieldWidth > 0) {
        if (!m_allowed.isEmpty() &&
            std::any_of(input.cbegin(), input.cend(), [this](QChar c) { return c != u' ' && !m_allowed.contains(c); }))
            return Invalid;
        if (engine::big5::width(engine::big5::rtrim(input)) > m_fieldWidth)
            return Invalid;
        return numberFits(input) ? Acceptable : Invalid;
    }
    // The box's text already holds the change being checked, so the width it had is the one last taken. A text
    // the program puts in (a phrase appended, a value shown) is taken as it is; the field cuts it when stored.
    const int limit = m_box->maxLength();
    const int width = engine::big5::width(input);
    if (limit < kNoLimit && width > limit && width > m_width && (m_typing || m_box->hasFocus()))
        return Invalid;
    if (!numberFits(input))
        return Invalid;
    m_width = width;
    return Acceptable;
}

bool BoxValidator::numberFits(const QString &input) const
{
    if (m_mask.isEmpty())
        return true;
    const QString t = input.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        ++i;
    int whole = 0, decimals = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'.' && !point && m_decimals > 0) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            if (++(point ? decimals : whole) > (point ? m_decimals : m_whole))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

BoxValidator *boxValidator(QLineEdit *box)
{
    if (!box)
        return nullptr;
    if (!box->validator()) {
        auto *v = new BoxValidator(box);
        box->setValidator(v);
        return v;
    }
    return qobject_cast<BoxValidator *>(const_cast<QValidator *>(box->validator()));
}

void setNumericMask(QLineEdit *box, const QString &mask)
{
    if (BoxValidator *v = boxValidator(box))
        v->setNumericMask(mask);
}

void limitWidth(QLineEdit *box, int bytes, const QString &allowed)
{
    if (BoxValidator *v = boxValidator(box)) {
        v->setNumericMask(QString());
        v->setFieldWidth(bytes, allowed);
    }
}

// --- date boxes ---------------------------------------------------------------------------------------------

QString dateInputMask()
{
    // "0": a digit that may be left blank, so a half-typed date still ends its editing and reaches the check.
    const QString format = runtime::getmark(31, 1);
    if (format == u"1"_s || format == u"3"_s)
        return u"00/00/0000; "_s;
    if (format == u"2"_s)
        return u"0000/00/00; "_s;
    return u"0000.00.00; "_s;
}

bool isBlankDate(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

bool dateTextOk(const QString &text)
{
    return isBlankDate(text) || runtime::ctod(text).isValid();
}

bool checkDateText(const QString &text)
{
    if (dateTextOk(text))
        return true;
    runtime::msgbox(u"S 日期有誤,請檢查!"_s);
    return false;
}

bool checkBoxDate(QLineEdit *box)
{
    return !box || checkDateText(box->text());
}

void setDateMask(QLineEdit *box)
{
    if (!box)
        return;
    box->setInputMask(dateInputMask());
    if (isDateBox(box))
        return;
    box->setProperty(kDateBox, true);
    InputGate *gate = ownGate(box);
    std::function<bool()> before = gate->validCheck();
    gate->setValid([box, before] { return checkBoxDate(box) && (!before || before()); });
}

bool isDateBox(const QLineEdit *box)
{
    return box && box->property(kDateBox).toBool();
}

void fitToField(QLineEdit *box, const engine::FieldDef &field)
{
    if (!box || !box->inputMask().isEmpty() || isDateBox(box))
        return;
    BoxValidator *v = boxValidator(box);
    if (!v || !v->numericMask().isEmpty())
        return; // the window's own validator or mask stays
    switch (field.type) {
    case engine::FieldType::Char:
        if (field.width > 0 && box->maxLength() > field.width)
            box->setMaxLength(field.width);
        break;
    case engine::FieldType::Numeric:
        v->setNumericMask(runtime::getimk(field.width, QString::number(field.decimals)));
        break;
    case engine::FieldType::Integer:
        v->setNumericMask(QString(10, u'9'));
        break;
    case engine::FieldType::Date:
        setDateMask(box);
        break;
    default:
        break;
    }
}

} // namespace framework
