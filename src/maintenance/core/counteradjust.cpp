#include "maintenance/core/counteradjust.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/tables.h"

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

// The first row, in file order, whose `seqno` begins with `prefix`; its recno, or 0.
qint64 firstWithPrefix(engine::TableCursor &c, const QString &prefix)
{
    qint64 found = 0;
    c.setOrder(QString());
    c.scan([&](const engine::TableCursor &row) {
        if (row.text(u"seqno"_s).left(prefix.size()) == prefix && !prefix.isEmpty()) {
            found = row.recno();
            return false;
        }
        return true;
    });
    return found;
}

} // namespace

const std::array<CounterKind, 4> &counterKinds()
{
    static const std::array<CounterKind, 4> kinds{{{u"銷貨單號"_s, u"OSEQNO"_s},
                                                   {u"銷退單號"_s, u"OBSEQNO"_s},
                                                   {u"進貨單號"_s, u"ISEQNO"_s},
                                                   {u"進退單號"_s, u"IBSEQNO"_s}}};
    return kinds;
}

int periodLength(PeriodForm form)
{
    return form == PeriodForm::YearMonth ? 4 : 8;
}

int numberLength(PeriodForm form)
{
    return form == PeriodForm::YearMonth ? 8 : 10;
}

std::array<QString, 4> findCounters(engine::DataSession &session, const QString &period, PeriodForm form)
{
    std::array<QString, 4> out;
    const QString prefix = period.left(periodLength(form));
    for (size_t i = 0; i < out.size(); ++i) {
        engine::TableCursor *c = runtime::openfile(session, counterKinds()[i].table);
        if (!c)
            continue;
        if (const qint64 recno = firstWithPrefix(*c, prefix); recno && c->go(recno))
            out[i] = c->text(u"seqno"_s);
    }
    return out;
}

std::optional<QString> counterNumberFault(const QString &label, const QString &number, PeriodForm form)
{
    const QString n = number.trimmed();
    const bool digits = std::all_of(n.begin(), n.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits && n.size() == numberLength(form))
        return std::nullopt;
    return u"W"_s + label + u"格式錯誤,請輸入"_s + (form == PeriodForm::YearMonth ? u"八"_s : u"十"_s) + u"碼數字"_s;
}

bool writeCounter(engine::DataSession &session, const QString &table, const QString &number, PeriodForm form,
                  const std::function<bool()> &addMissing)
{
    engine::TableCursor *c = runtime::openfile(session, table);
    if (!c)
        return false;
    // Held from the look-up to the write, so a document saved elsewhere cannot take a number in between.
    if (!runtime::lockfdb(session, c->alias()))
        return false;
    bool written = false;
    const qint64 recno = firstWithPrefix(*c, number.left(periodLength(form)));
    if (recno && c->go(recno)) {
        written = c->replace({{u"seqno"_s, number}});
    } else if (addMissing && addMissing()) {
        written = c->appendBlank() && c->replace({{u"seqno"_s, number}});
    }
    runtime::unlockdb(session, c->alias());
    return written;
}

} // namespace maintenance
