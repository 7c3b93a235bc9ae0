/*
 * Evaluates small result expressions over the fields of one row. Both public functions first cut
 * the text into tokens; evaluation then turns the tokens into typed operands, asking the caller's
 * resolver for names, and folds them from left to right into one accumulator. There is no
 * precedence and there are no brackets, and a sign may stand only between operands or before the
 * first one. A failure at any step travels up as nullopt, so a partial result never reaches the
 * caller.
 */
#include "runtime/fieldexpr.h"

#include "engine/big5.h"
#include "engine/decimal.h"
#include "engine/value.h"

#include <QDate>

#include <vector>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

struct Token
{
    enum Kind { Name, Number, Text, Plus, Minus };
    Kind kind;
    QString text;
};

bool isNameStart(QChar c)
{
    // The limit to code points below 0x80 keeps names ASCII: a Chinese character outside quotes
    // makes the whole expression fail to split.
    return c == u'_' || (c.unicode() < 0x80 && c.isLetter());
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c.unicode() < 0x80 && c.isDigit());
}

// Splits the expression into names, numbers, quoted texts and signs; nullopt when it holds anything else.
std::optional<std::vector<Token>> tokenize(const QString &expression, const QString &alias)
{
    std::vector<Token> tokens;
    const QString e = expression;
    qsizetype i = 0;
    while (i < e.size()) {
        const QChar c = e.at(i);
        if (c == u' ' || c == u'\t') {
            ++i;
        } else if (c == u'+' || c == u'-') {
            tokens.push_back({c == u'+' ? Token::Plus : Token::Minus, QString(c)});
            ++i;
        } else if (c == u'\'' || c == u'"') {
            // The text ends at the same quote character that opened it, so an apostrophe may stand
            // inside double quotes. There is no escape, and a missing end refuses the whole
            // expression.
            const qsizetype end = e.indexOf(c, i + 1);
            if (end < 0)
                return std::nullopt;
            tokens.push_back({Token::Text, e.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if ((c >= u'0' && c <= u'9') || c == u'.') {
            qsizetype j = i;
            // A run of digits and points becomes one token, so 1.2.3 is not split here;
            // Decimal::parse in operandOf decides whether it is a number.
            while (j < e.size() && ((e.at(j) >= u'0' && e.at(j) <= u'9') || e.at(j) == u'.'))
                ++j;
            tokens.push_back({Token::Number, e.mid(i, j - i)});
            i = j;
        } else if (isNameStart(c)) {
            qsizetype j = i;
            while (j < e.size() && isNameChar(e.at(j)))
                ++j;
            QString name = e.mid(i, j - i);
            // "alias.field": the alias must be the looked-up one.
            if (j < e.size() && e.at(j) == u'.' && j + 1 < e.size() && isNameStart(e.at(j + 1))) {
                // An empty alias lets any prefix through. With the alias cust, CUST.name yields
                // the token name, while item.name refuses the whole expression.
                if (!alias.isEmpty() && name.compare(alias, Qt::CaseInsensitive) != 0)
                    return std::nullopt;
                qsizetype k = j + 1;
                while (k < e.size() && isNameChar(e.at(k)))
                    ++k;
                name = e.mid(j + 1, k - j - 1);
                j = k;
            }
            // Lower case here lets fieldExpressionNames recognise repeats however they are
            // spelled, and it is the form the resolver is asked with.
            tokens.push_back({Token::Name, name.toLower()});
            i = j;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

// The type an operand counts as in arithmetic. apply has no rule for Other, so such a value cannot
// be combined with anything.
enum class Kind { Number, Text, Date, Other };

struct Operand
{
    Kind kind = Kind::Other;
    QVariant value; // Decimal, QString, QDate, or as read
};

// A sign that arrives where an operand is due, such as the second one in a - -1, falls to the
// default branch and is refused.
std::optional<Operand> operandOf(const Token &t, const FieldResolver &resolve)
{
    using engine::FieldType;
    switch (t.kind) {
    case Token::Number: {
        const std::optional<engine::Decimal> d = engine::Decimal::parse(t.text);
        if (!d)
            return std::nullopt;
        return Operand{Kind::Number, QVariant::fromValue(*d)};
    }
    case Token::Text:
        return Operand{Kind::Text, t.text};
    case Token::Name: {
        const std::optional<FieldValue> f = resolve(t.text);
        if (!f)
            return std::nullopt;
        switch (f->field.type) {
        case FieldType::Char:
        case FieldType::Memo:
            return Operand{Kind::Text, f->value.toString()};
        case FieldType::Numeric:
        case FieldType::Integer: {
            const std::optional<engine::Decimal> d = engine::toDecimal(f->value);
            if (!d)
                return std::nullopt;
            return Operand{Kind::Number, QVariant::fromValue(*d)};
        }
        case FieldType::Date:
            return Operand{Kind::Date, f->value.toDate()};
        default:
            return Operand{Kind::Other, f->value};
        }
    }
    default:
        return std::nullopt;
    }
}

std::optional<Operand> apply(const Operand &a, bool minus, const Operand &b)
{
    if (a.kind == Kind::Number && b.kind == Kind::Number) {
        const engine::Decimal x = a.value.value<engine::Decimal>();
        const engine::Decimal y = b.value.value<engine::Decimal>();
        const std::optional<engine::Decimal> r = minus ? x.checkedSub(y) : x.checkedAdd(y);
        if (!r)
            return std::nullopt;
        return Operand{Kind::Number, QVariant::fromValue(*r)};
    }
    if (a.kind == Kind::Text && b.kind == Kind::Text) {
        const QString x = a.value.toString();
        const QString y = b.value.toString();
        if (!minus)
            return Operand{Kind::Text, x + y};
        // The total length is kept: "ab  " minus "c" trims to "ab", joins to "abc" and gets its
        // two blanks back at the end, giving "abc  ".
        const QString trimmed = engine::big5::rtrim(x);
        return Operand{Kind::Text, trimmed + y + QString(x.size() - trimmed.size(), u' ')};
    }
    if (a.kind == Kind::Date && b.kind == Kind::Number) {
        const engine::Decimal days = b.value.value<engine::Decimal>();
        // A count such as 1.5 changes when rounded and is refused, so unitsAt(0) below loses no
        // fraction.
        if (days.round(0) != days)
            return std::nullopt;
        const QDate d = a.value.toDate();
        const qint64 n = days.unitsAt(0);
        // An empty date stays empty whatever is added to it; it does not fail the expression.
        return Operand{Kind::Date, d.isValid() ? d.addDays(minus ? -n : n) : QDate()};
    }
    if (a.kind == Kind::Date && b.kind == Kind::Date && minus) {
        const QDate x = a.value.toDate();
        const QDate y = b.value.toDate();
        // daysTo counts from y to x, so 10 March minus 1 March is 9. An empty date on either side
        // gives 0, not a refusal.
        const qint64 n = x.isValid() && y.isValid() ? y.daysTo(x) : 0;
        return Operand{Kind::Number, QVariant::fromValue(engine::Decimal::fromInt(n))};
    }
    // The order of operands matters: a date plus a number is handled above, but a number plus a
    // date ends here, as does a text with a number.
    return std::nullopt;
}

} // namespace

std::optional<QVariant> evaluateFieldExpression(const QString &expression, const QString &alias,
                                                const FieldResolver &resolve)
{
    const std::optional<std::vector<Token>> tokens = tokenize(expression, alias);
    if (!tokens || tokens->empty())
        return std::nullopt;
    const std::vector<Token> &t = *tokens;

    // One field alone: its value as the engine gives it (a text field padded to its width, a date, a number).
    if (t.size() == 1 && t[0].kind == Token::Name) {
        // This path must come before operandOf, which would turn a numeric field into a Decimal
        // and a Char or Memo field into a plain string.
        const std::optional<FieldValue> f = resolve(t[0].text);
        if (!f)
            return std::nullopt;
        return f->value;
    }

    size_t i = 0;
    bool negate = false;
    if (t[0].kind == Token::Minus || t[0].kind == Token::Plus) {
        negate = t[0].kind == Token::Minus;
        i = 1;
    }
    if (i >= t.size())
        return std::nullopt;
    std::optional<Operand> acc = operandOf(t[i++], resolve);
    if (!acc)
        return std::nullopt;
    // The leading sign belongs to the first operand alone, so -2 + 5 is 3. Minus needs a number,
    // while a leading plus changes nothing.
    if (negate) {
        if (acc->kind != Kind::Number)
            return std::nullopt;
        acc->value = QVariant::fromValue(-acc->value.value<engine::Decimal>());
    }
    // Each round takes one sign and one operand, so "a b" and a trailing "a +" are refused. 10 - 3
    // + 2 becomes 7, then 9.
    while (i < t.size()) {
        if (t[i].kind != Token::Plus && t[i].kind != Token::Minus)
            return std::nullopt;
        const bool minus = t[i].kind == Token::Minus;
        if (++i >= t.size())
            return std::nullopt;
        const std::optional<Operand> next = operandOf(t[i++], resolve);
        if (!next)
            return std::nullopt;
        acc = apply(*acc, minus, *next);
        if (!acc)
            return std::nullopt;
    }
    return acc->value;
}

QStringList fieldExpressionNames(const QString &expression, const QString &alias)
{
    QStringList names;
    const std::optional<std::vector<Token>> tokens = tokenize(expression, alias);
    if (!tokens)
        return names;
    // Only the split is needed, so the names can be had without a row or a resolver.
    for (const Token &t : *tokens)
        if (t.kind == Token::Name && !names.contains(t.text))
            names << t.text;
    return names;
}

} // namespace runtime
