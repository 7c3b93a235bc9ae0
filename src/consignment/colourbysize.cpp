/*
 * Turns quantities entered by colour and size into document lines. enterColoursBySize creates a
 * temporary work table, may seed it with default colours, lets the addsizecolor2 dialog fill it,
 * reads it back through colourRows and merges the result into the lines with applyColourRows. The
 * dialog's outcome comes back in the session variables nChkmk, lnColorprice and lnCancel, so these
 * are set to known values before each call. Rounds repeat, each with a new table, as long as the
 * dialog leaves lnCancel at 0.
 */
#include "consignment/colourbysize.h"

#include "consignment/sizematrix.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace consignment {

QStringList colourSizeFields()
{
    QStringList out;
    for (int n = 1; n <= kMatrixSizes; ++n)
        out << u"qty%1 N(14,4)"_s.arg(n);
    // The size names are numbered from 21, so qty1 belongs with sizename21 and qty2 with
    // sizename22. colourRows relies on the same offset, and the two have to change together.
    for (int n = 1; n <= kMatrixSizes; ++n)
        out << u"sizename%1 C(10)"_s.arg(n + 20);
    out << u"colorno C(10)"_s << u"gitemnon C(20)"_s;
    return out;
}

std::vector<ColourRow> colourRows(engine::TableCursor &work)
{
    std::vector<ColourRow> out;
    for (bool more = work.first(); more && !work.eof(); more = work.next()) {
        ColourRow r;
        for (int n = 0; n < kMatrixSizes; ++n) {
            r.qty[size_t(n)] = detail::number(work.value(u"qty%1"_s.arg(n + 1)));
            r.sizes[size_t(n)] = work.text(u"sizename%1"_s.arg(n + 21));
        }
        r.colorno = work.text(u"colorno"_s);
        r.group = work.text(u"gitemnon"_s);
        out.push_back(std::move(r));
    }
    return out;
}

// Keeps the first appearance of each code, in list order, and drops blanks: "01, 02,,01" gives 01
// and 02.
QStringList defaultColours(const QString &list)
{
    QString text = list.trimmed();
    if (!text.isEmpty() && !text.endsWith(u','))
        text += u',';
    QStringList out;
    for (const QString &code : text.split(u',', Qt::SkipEmptyParts))
        if (!out.contains(code.trimmed()) && !code.trimmed().isEmpty())
            out << code.trimmed();
    return out;
}

// Each non-zero quantity becomes a goods code of group, colour and size joined by the separator.
// With group A100, separator "-", colour 01 and size M the code is A100-01-M; if a line with that
// code holds 5 and the matrix says 3, the line ends at 8, otherwise a new line with 3 is added.
void applyColourRows(engine::ViewCursor &lines, const std::vector<ColourRow> &rows, const ColourLineOptions &o)
{
    if (o.clearLines)
        for (bool more = lines.first(); more && !lines.eof();) {
            lines.deleteRow();
            // Starts again from the first line after every deletion, so the loop ends when no line
            // is left to find.
            more = lines.first();
        }
    for (const ColourRow &row : rows)
        for (int n = 0; n < kMatrixSizes; ++n) {
            const engine::Decimal qty = row.qty[size_t(n)];
            if (qty.isZero())
                continue;
            const QString code = row.group.trimmed() + o.separator + row.colorno.trimmed() + o.separator +
                                 row.sizes[size_t(n)].trimmed();
            bool found = false;
            for (bool more = lines.first(); more && !lines.eof(); more = lines.next())
                if (lines.text(u"goodno"_s).trimmed() == code) {
                    lines.setValue(o.quantityField,
                                   QVariant::fromValue(detail::number(lines.value(o.quantityField)) + qty));
                    found = true;
                    break;
                }
            if (found)
                continue;
            lines.appendRow();
            lines.setValue(u"goodno"_s, code);
            lines.setValue(o.quantityField, QVariant::fromValue(qty));
            // Runs once the code and quantity are in the line, so the callback can read both.
            // Lines that were merely added to do not get it.
            if (o.newLine)
                o.newLine(lines);
        }
    // A price goes into every line of the view, including those that were there before; zero means
    // the prices are left as they are.
    if (!o.price.isZero())
        for (bool more = lines.first(); more && !lines.eof(); more = lines.next())
            lines.setValue(o.priceField, QVariant::fromValue(o.price));
    lines.first();
}

void enterColoursBySize(framework::stdforms *window, engine::ViewCursor &lines,
                        const std::function<void(engine::Cursor &line)> &newLine,
                        const std::function<void()> &completeLines, const ColourEntrySettings &settings)
{
    auto mark = [](const SettingMark &m) { return runtime::getNmark(m.key, m.position, m.width); };
    engine::DataSession *s = window ? window->session() : nullptr;
    if (!s || !framework::acceptsInput(window->pcondflag()))
        return;
    s->setVariable(u"lnCancel"_s, 0);
    do {
        const QString file = runtime::tempfile(u'F');
        engine::TableCursor *work = runtime::createdbf(*s, file, colourSizeFields());
        if (!work)
            return;
        // The guard belongs to one round: it erases the table when the dialog is cancelled as well
        // as at the end of the loop body, before the next round creates another.
        auto erase = qScopeGuard([&] { runtime::erasetemp(*s, file); });
        const QString alias = runtime::tableNameOf(file);
        if (mark(settings.prefill) == u"1"_s)
            for (const QString &code : defaultColours(mark(settings.colours))) {
                work->appendBlank();
                work->setValue(u"colorno"_s, code);
            }
        s->setVariable(u"nChkmk"_s, 0);
        s->setVariable(u"lnColorprice"_s, 0);
        // A window closed in any other way than its OK counts as cancelled.
        s->setVariable(u"lnCancel"_s, 1);
        framework::callDialog(u"addsizecolor2"_s, {alias, 1}, window);
        // Without the dialog's confirmation nothing has been applied yet, so the lines stay as
        // they were in this round.
        if (s->variable(u"nChkmk"_s).toInt() != 1)
            return;
        ColourLineOptions o;
        o.clearLines = mark(settings.clear) == u"0"_s;
        o.separator = separatorOf(mark(settings.separator));
        o.quantityField = settings.quantityField;
        o.priceField = settings.priceField;
        o.newLine = newLine;
        applyColourRows(lines, colourRows(*work), o);
        if (completeLines)
            completeLines();
        // The price is applied in a pass of its own after completeLines, so it prevails over a
        // price filled in there. A value that cannot be parsed counts as zero, which means no
        // price.
        const engine::Decimal price =
            engine::Decimal::parse(s->variable(u"lnColorprice"_s).toString()).value_or(engine::Decimal());
        if (!price.isZero()) {
            // clearLines stays at its default here, which has to be off, or this pass would delete
            // the lines just entered.
            ColourLineOptions priced;
            priced.price = price;
            priced.priceField = settings.priceField;
            applyColourRows(lines, {}, priced);
        }
    } while (s->variable(u"lnCancel"_s).toInt() == 0);
}

} // namespace consignment
