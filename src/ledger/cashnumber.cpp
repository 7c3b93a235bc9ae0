/*
 * Chooses how a cash document gets its number and has the runtime's counters produce it. The
 * settings are read afresh on each call, so a changed mark takes effect with the next number.
 */
#include "ledger/cashnumber.h"

#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace ledger {

namespace {

QChar typeMark()
{
    const QString mark = runtime::getNmark(u'5', 371, 1);
    return mark.isEmpty() ? QChar(u' ') : mark.at(0);
}

// Year 2024 is era year 113: three digits give "113", two give "13". Year 2010 is 99, padded to
// "099" for three.
QString eraYear(const QDate &date, int digits)
{
    return QString::number(date.year() - 1911).rightJustified(digits, u'0').right(digits);
}

} // namespace

runtime::NumberStyle cashNumberStyle()
{
    const QChar t = typeMark();
    if (t == u'0')
        return runtime::NumberStyle::Continuous;
    if (t == u'2')
        return runtime::NumberStyle::ShortYearDate;
    // Characters are compared, so a letter also lands here, while '1' and a blank fall through to
    // typed numbers.
    if (t > u'2')
        return runtime::NumberStyle::YearMonth;
    return runtime::NumberStyle::Typed;
}

runtime::NumberResult cashDocumentNumber(engine::DataSession &session, runtime::NumberMode mode, const QDate &date)
{
    const QString head = runtime::getNmark(u'5', 372, 1).trimmed();
    switch (cashNumberStyle()) {
    case runtime::NumberStyle::Continuous:
        return runtime::getbotno(session, u"RCSEQNO"_s, u"casseqno"_s, head.isEmpty() ? u" "_s : head, mode, {},
                                 u"CASH"_s, u"tradeno"_s);
    case runtime::NumberStyle::ShortYearDate:
        if (!date.isValid())
            return {{}, u"日期空白"_s, false};
        return runtime::getbotn(session, u"CASHSEQNO"_s, u"seqno"_s, {}, mode, {},
                                eraYear(date, 3) + date.toString(u"MMdd"_s), 3, u'0');
    case runtime::NumberStyle::YearMonth:
        if (!date.isValid())
            return {{}, u"日期空白"_s, false};
        return runtime::getbotn(session, u"CASHSEQNO"_s, u"seqno"_s, head, mode, {},
                                eraYear(date, 2) + date.toString(u"MM"_s), 4, u'1');
    default:
        // A typed number is no failure: the result is empty, without a message, and its last
        // member is true, unlike the blank-date refusals.
        return {{}, {}, true};
    }
}

} // namespace ledger
