#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace report {

// What the text of a report expression reads, found without running it: the names it reads as globals and the
// names it reads as properties (after a dot). A text that could reach a global by a computed name (`this`,
// `globalThis`, `eval`, `Function`, `with`, a template text, an escaped name, a constructor reached through a
// property) is `dynamic`: nothing can be said of what it reads. `computed` marks a property read by a computed
// name (`[…]`). Texts inside quotes are read as names too: a name too many costs nothing, one too few would be
// a value not handed over.
struct ExprNames
{
    QSet<QString> globals;
    QSet<QString> members;
    QSet<QString> bare; // globals read somewhere without a property after them (handed on whole)
    bool dynamic = false;
    bool computed = false;
};
void scanNames(QStringView text, ExprNames &names);

// Whether an expression's text names the page total `nTotpage` (in any case).
bool namesPageTotal(QStringView text);

// A string join: quoted texts and names joined by `+`, each name optionally followed by `.trim()`. `member` is
// set for `name.member`. nullopt for any other text.
struct JoinTerm
{
    enum Kind { Literal, Name };
    Kind kind = Literal;
    QString text; // Literal: the text; Name: the name
    QString member;
    bool trim = false;
};
std::optional<QList<JoinTerm>> parseJoin(QStringView text);

// A value as the expression engine holds it, for the joins evaluated without the engine. `Other` is a value the
// joins do not take (the engine is asked instead).
struct JsValue
{
    enum Kind { Null, Bool, Number, String, Other };
    Kind kind = Null;
    bool boolean = false;
    double number = 0;
    QString string;
};
// The engine's view of a value of the data engine (as toJsValue hands it over).
JsValue jsValueOf(const QVariant &value);
// `a + b` as the engine does it: texts when either side is a text, else the sum of the two as numbers.
JsValue jsAdd(const JsValue &a, const JsValue &b);
// A value as the engine writes it as text ("null", "true", numbers as Number.prototype.toString does).
QString jsText(const JsValue &value);
// A number as text, exactly as the engine writes it (shortest digits that read back; exponents past 1e21 and
// under 1e-6).
QString jsNumberText(double value);
// String.prototype.trim: the blanks and line ends the engine removes from both ends.
QString jsTrim(const QString &text);

} // namespace report
