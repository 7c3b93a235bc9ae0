/*
 * Reads the text of report expressions without running them, and supplies the pieces for
 * evaluating simple string joins outside the script engine. The two name searches look at
 * characters only and lean towards reporting too much. parseJoin does the opposite: it accepts a
 * narrow grammar and gives nullopt for everything else, so that the engine can take over. The
 * functions on JsValue then follow the engine's own rules for adding, trimming and writing values.
 * Nothing is kept between calls except constant tables.
 */
#include "report/exprtext.h"

#include "engine/decimal.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace report {

namespace {

bool identifierStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'$';
}

bool identifierPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The character before `pos` that is not a blank, or a null character.
QChar previousSignificant(QStringView text, qsizetype pos, qsizetype *at = nullptr)
{
    // When only blanks precede `pos`, `at` is left untouched, so the caller must give it a
    // starting value.
    for (qsizetype i = pos - 1; i >= 0; --i)
        if (!text.at(i).isSpace()) {
            if (at)
                *at = i;
            return text.at(i);
        }
    return QChar();
}

} // namespace

// Adds to `names` and clears nothing, so one ExprNames can gather several texts. For `a.b + c` the
// globals are a and c, the member is b, and only c is bare.
void scanNames(QStringView text, ExprNames &names)
{
    // Names through which a program reaches globals or code by a computed name.
    static const QSet<QString> dynamicGlobals{u"this"_s,    u"globalThis"_s, u"eval"_s,   u"Function"_s,
                                              u"with"_s,    u"self"_s,       u"window"_s, u"frames"_s,
                                              u"Reflect"_s, u"import"_s,     u"require"_s};
    static const QSet<QString> dynamicMembers{u"constructor"_s, u"__proto__"_s, u"caller"_s, u"callee"_s};
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // Only one character is consumed, so the scan carries on and still collects the names that
        // follow.
        if (c == u'`' || (c == u'\\' && i + 1 < text.size() && text.at(i + 1) == u'u')) {
            names.dynamic = true;
            ++i;
        } else if (c == u'[') {
            names.computed = true;
            ++i;
        } else if (c.isDigit()) {
            // A number, with its exponent or hexadecimal letters; a dot only when a digit follows it.
            ++i;
            // Taking the letters along keeps `2e5` from leaving a global named e5. In
            // `1..toFixed()` the number ends before the first dot, so toFixed is still seen as a
            // member.
            while (i < text.size() && (identifierPart(text.at(i)) ||
                                       (text.at(i) == u'.' && i + 1 < text.size() && text.at(i + 1).isDigit())))
                ++i;
        } else if (identifierStart(c)) {
            const qsizetype start = i;
            while (i < text.size() && identifierPart(text.at(i)))
                ++i;
            const QString name = text.mid(start, i - start).toString();
            // For `...list` the nearest dot is at 2 with dots at 1 and 0 before it, so list counts
            // as a global. In `a . b` the blanks are skipped and b is a member.
            qsizetype dot = -1;
            // After a dot it is a property, unless the dot ends a spread ("...name").
            const bool member = previousSignificant(text, start, &dot) == u'.' &&
                                !(dot >= 2 && text.at(dot - 1) == u'.' && text.at(dot - 2) == u'.');
            if (member) {
                names.members.insert(name);
                if (dynamicMembers.contains(name))
                    names.dynamic = true;
            } else {
                names.globals.insert(name);
                if (dynamicGlobals.contains(name))
                    names.dynamic = true;
                // Only a plain dot keeps a name out of `bare`. In `a?.b` the next character is a
                // question mark, so a is also listed as read whole.
                qsizetype next = i;
                while (next < text.size() && text.at(next).isSpace())
                    ++next;
                if (next >= text.size() || text.at(next) != u'.')
                    names.bare.insert(name);
            }
        } else {
            ++i;
        }
    }
}

bool namesPageTotal(QStringView text)
{
    // The lookarounds demand a whole name: `x.nTotpage` matches, `nTotpage2` and `my_ntotpage` do
    // not.
    static const QRegularExpression re(u"(?<![A-Za-z0-9_$])ntotpage(?![A-Za-z0-9_$])"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

std::optional<QList<JoinTerm>> parseJoin(QStringView text)
{
    // These words have the shape of a name but are not variables; accepted as terms they would be
    // looked up as values.
    static const QSet<QString> reserved{u"true"_s, u"false"_s, u"null"_s,    u"undefined"_s, u"typeof"_s,
                                        u"new"_s,  u"void"_s,  u"delete"_s,  u"in"_s,        u"instanceof"_s,
                                        u"this"_s, u"NaN"_s,   u"Infinity"_s};
    QList<JoinTerm> terms;
    qsizetype i = 0;
    auto blanks = [&] {
        while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
            ++i;
    };
    // Plain ASCII names only; anything else is left to the engine.
    auto identifier = [&]() -> QString {
        // Gives an empty text and leaves `i` in place when no name starts here; the callers test
        // for that.
        const qsizetype start = i;
        if (i < text.size() && text.at(i).unicode() < 0x80 && identifierStart(text.at(i)))
            while (i < text.size() && text.at(i).unicode() < 0x80 && identifierPart(text.at(i)))
                ++i;
        return text.mid(start, i - start).toString();
    };
    auto dot = [&] {
        // Even when it gives false, `i` may have moved over blanks, which is why the callers put
        // it back.
        blanks();
        if (i < text.size() && text.at(i) == u'.') {
            ++i;
            blanks();
            return true;
        }
        return false;
    };
    // "()" after trim.
    auto call = [&] {
        blanks();
        if (i >= text.size() || text.at(i) != u'(')
            return false;
        ++i;
        blanks();
        if (i >= text.size() || text.at(i) != u')')
            return false;
        ++i;
        return true;
    };
    for (;;) {
        blanks();
        if (i >= text.size())
            return std::nullopt;
        JoinTerm term;
        const QChar quote = text.at(i);
        if (quote == u'\'' || quote == u'"') {
            const qsizetype start = ++i;
            while (i < text.size() && text.at(i) != quote) {
                // Escapes and line ends are left to the engine.
                const char16_t c = text.at(i).unicode();
                if (c == u'\\' || c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029)
                    return std::nullopt;
                ++i;
            }
            if (i >= text.size())
                return std::nullopt;
            term.text = text.mid(start, i - start).toString();
            ++i;
        } else {
            term.kind = JoinTerm::Name;
            term.text = identifier();
            if (term.text.isEmpty() || reserved.contains(term.text))
                return std::nullopt;
            const qsizetype afterName = i;
            if (dot()) {
                const QString member = identifier();
                if (member.isEmpty())
                    return std::nullopt;
                // Directly after the first name, trim is the call and not a member: `a.trim()`
                // leaves `member` empty, while `a.trim` without parentheses is refused.
                if (member == u"trim"_s) {
                    if (!call())
                        return std::nullopt;
                    term.trim = true;
                } else {
                    term.member = member;
                    const qsizetype afterMember = i;
                    if (dot()) {
                        // One member level is the limit: `a.b.trim()` is taken with member b,
                        // `a.b.c` is not.
                        if (identifier() != u"trim"_s || !call())
                            return std::nullopt;
                        term.trim = true;
                    } else {
                        i = afterMember;
                    }
                }
            } else {
                i = afterName;
            }
        }
        terms << term;
        blanks();
        if (i >= text.size())
            return terms;
        // Refuses `a++b` and `a+=b`. `a + +b` passes here but fails on the next turn, where no
        // name starts at the second plus; a trailing plus fails there too, because the text has
        // ended.
        if (text.at(i) != u'+' || (i + 1 < text.size() && (text.at(i + 1) == u'+' || text.at(i + 1) == u'=')))
            return std::nullopt;
        ++i;
    }
}

JsValue jsValueOf(const QVariant &v)
{
    JsValue out;
    if (!v.isValid() || v.isNull())
        return out;
    // A custom type gets its id at run time, so it cannot be a case label in the switch below.
    if (v.metaType() == QMetaType::fromType<engine::Decimal>()) {
        out.kind = JsValue::Number;
        out.number = v.value<engine::Decimal>().toDouble();
        return out;
    }
    switch (v.metaType().id()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        out.kind = JsValue::String;
        // An invalid date becomes an empty text, not a null, so joining it adds nothing instead of
        // "null".
        out.string = d.isValid() ? d.toString(Qt::ISODate) : QString();
        return out;
    }
    case QMetaType::Bool:
        out.kind = JsValue::Bool;
        out.boolean = v.toBool();
        return out;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        out.kind = JsValue::Number;
        out.number = v.toDouble();
        return out;
    case QMetaType::QString: {
        out.kind = JsValue::String;
        out.string = v.toString();
        // Only spaces at the end are cut: "ab  " becomes "ab", while leading spaces and trailing
        // tabs stay.
        qsizetype n = out.string.size();
        while (n > 0 && out.string.at(n - 1) == u' ')
            --n;
        out.string.truncate(n);
        return out;
    }
    default:
        out.kind = JsValue::Other;
        return out;
    }
}

namespace {

// A value of kind Other also counts as 0, with no sign of failure, so such values have to be
// sorted out before adding.
double jsNumber(const JsValue &v)
{
    switch (v.kind) {
    case JsValue::Bool:
        return v.boolean ? 1 : 0;
    case JsValue::Number:
        return v.number;
    default:
        return 0; // null; texts never reach a sum
    }
}

} // namespace

// The order of additions matters: 1, 2 and "x" added from the left give "3x", but "x", 1 and 2
// give "x12". Without a text, true plus null is 1.
JsValue jsAdd(const JsValue &a, const JsValue &b)
{
    JsValue out;
    if (a.kind == JsValue::String || b.kind == JsValue::String) {
        out.kind = JsValue::String;
        out.string = jsText(a) + jsText(b);
    } else {
        out.kind = JsValue::Number;
        out.number = jsNumber(a) + jsNumber(b);
    }
    return out;
}

QString jsText(const JsValue &v)
{
    switch (v.kind) {
    case JsValue::Null:
        return u"null"_s;
    case JsValue::Bool:
        return v.boolean ? u"true"_s : u"false"_s;
    case JsValue::Number:
        return jsNumberText(v.number);
    case JsValue::String:
        return v.string;
    case JsValue::Other:
        break;
    }
    return QString();
}

QString jsNumberText(double d)
{
    if (std::isnan(d))
        return u"NaN"_s;
    // Negative zero compares equal to 0 and so is written without a sign.
    if (d == 0)
        return u"0"_s;
    // Must come before the digits are taken apart, since an infinity has no exponent to read.
    if (std::isinf(d))
        return d > 0 ? u"Infinity"_s : u"-Infinity"_s;
    if (d < 0)
        return u'-' + jsNumberText(-d);
    // The shortest digits that read back as the same number, and the exponent of the first.
    const QString e = QString::number(d, 'e', QLocale::FloatingPointShortest);
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(ePos);
    digits.remove(u'.');
    const int exponent = e.mid(ePos + 1).toInt();
    const int k = int(digits.size());
    // `n` is the number of digits before the decimal point. 123.45 is formatted as 1.2345e+02, so
    // the digits are 12345, the exponent 2 and n 3, which puts the point after 123.
    const int n = exponent + 1;
    // 1500 has the digits 15 and n 4, so two zeros are added. 1e20 has n 21 and is still written
    // in full; 1e21 is not.
    if (k <= n && n <= 21)
        return digits + QString(n - k, u'0');
    if (0 < n && n <= 21)
        return digits.left(n) + u'.' + digits.mid(n);
    // 0.000001 has n -5 and gets five zeros after the point; 1e-7 has n -6 and falls through to
    // the exponent form.
    if (-6 < n && n <= 0)
        return u"0."_s + QString(-n, u'0') + digits;
    const QString power = (n - 1 >= 0 ? u"e+"_s : u"e-"_s) + QString::number(std::abs(n - 1));
    return k == 1 ? digits + power : digits.left(1) + u'.' + digits.mid(1) + power;
}

QString jsTrim(const QString &text)
{
    // QChar does not count U+FEFF as a space, but JavaScript trims it.
    auto blank = [](QChar c) { return c.isSpace() || c.unicode() == 0xfeff; };
    qsizetype start = 0, end = text.size();
    while (start < end && blank(text.at(start)))
        ++start;
    // For a text of blanks only, `start` has already reached `end`, so this loop does nothing and
    // the result is empty.
    while (end > start && blank(text.at(end - 1)))
        --end;
    return start == 0 && end == text.size() ? text : text.mid(start, end - start);
}

} // namespace report
