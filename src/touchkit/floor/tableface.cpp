/*
 * Turns a table's stored values and the clock into what its tile shows; apart from fromSettings,
 * the functions work from their arguments alone. tableFace trims the state first, then takes its
 * text from peopleText, which goes through shownAmount, and its colour from stateColour. timeBar
 * builds on elapsedMinutes and passes a missing result on. It stays apart from the face because it
 * changes with the time even when the row does not.
 */
#include "touchkit/floor/tableface.h"

#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

int number(const QString &text)
{
    // Blank or non-numeric text becomes 0, so an unreadable threshold counts as unset.
    return text.trimmed().toInt();
}

} // namespace

FloorSettings FloorSettings::fromSettings()
{
    FloorSettings s;
    // Text that is no number leaves the default surcharge, which shownAmount treats as none.
    s.surcharge = engine::Decimal::parse(runtime::getNmark(u'7', 258, 5)).value_or(engine::Decimal());
    s.showAmount = runtime::getNmark(u'7', 340, 1) == u"1"_s;
    s.warn1 = number(runtime::getNmark(u'8', 358, 2));
    if (s.warn1 == 0)
        s.warn1 = 80;
    s.warn2 = number(runtime::getNmark(u'8', 360, 2));
    s.compact = runtime::getNmark(u'7', 350, 1) == u"0"_s;
    s.amountDecimals = runtime::amountDecimals();
    return s;
}

qint64 stateColour(const QString &state, qint64 tbcolor, const StateColours &colours)
{
    const QString s = state.trimmed();
    if (s == tablestate::Reserved)
        return colours.save;
    if (s == tablestate::Dining || s == tablestate::Awaiting)
        return colours.use;
    if (s == tablestate::Paid)
        return colours.pay;
    return tbcolor > 0 ? tbcolor : colours.empty;
}

engine::Decimal shownAmount(const QString &state, const engine::Decimal &amount, const FloorSettings &settings)
{
    // The amount goes back unrounded here; only a surcharged one is rounded below.
    if (state.trimmed() == tablestate::Paid || settings.surcharge == engine::Decimal())
        return amount;
    // A surcharge of 10 gives a quotient of 0.1 and a factor of 1.1, so 1000 is shown as 1100.
    const engine::Decimal factor =
        engine::Decimal::fromInt(1) + *settings.surcharge.divided(engine::Decimal::fromInt(100), 9);
    return amount.multiplied(factor, settings.amountDecimals);
}

QString peopleText(int people, const QString &state, const engine::Decimal &amount, const FloorSettings &settings)
{
    QString text = QString::number(people) + u"人"_s;
    if (settings.showAmount && amount != engine::Decimal())
        text += u"$"_s + shownAmount(state, amount, settings).toString(settings.amountDecimals);
    return text;
}

TableFace tableFace(const FaceValues &row, const FloorSettings &settings, const StateColours &colours)
{
    TableFace face;
    face.state = row.nowcond.trimmed();
    face.intime = row.intime.trimmed();
    face.people = peopleText(row.inpeople, face.state, row.tamount, settings);
    face.colour = stateColour(face.state, row.tbcolor, colours);
    face.printed = row.prncond == 1;
    return face;
}

std::optional<int> elapsedMinutes(const QString &intime, const QTime &now)
{
    const QString t = intime.trimmed();
    // The length must be exact: "9:05" without its leading zero gives nothing.
    if (t.size() != 5 || t.at(2) != u':')
        return std::nullopt;
    bool okH = false, okM = false;
    const int h = t.left(2).toInt(&okH), m = t.mid(3, 2).toInt(&okM);
    if (!okH || !okM)
        return std::nullopt;
    // Seconds from the open time of today to now, cut to whole minutes toward zero.
    const int seconds = now.msecsSinceStartOfDay() / 1000 - (h * 3600 + m * 60);
    // Opened at 10:01 and seen at 10:00:30, -30 seconds cut to 0 minutes, so no day is added
    // below.
    int minutes = seconds / 60;
    // The open time carries no date: a time later in the day than now was before midnight.
    if (minutes < 0)
        minutes += 1440;
    return minutes;
}

std::optional<TimeBar> timeBar(const QString &intime, int usetime, const QTime &now, int bodyWidth,
                               const FloorSettings &settings)
{
    if (usetime <= 0)
        return std::nullopt;
    const std::optional<int> elapsed = elapsedMinutes(intime, now);
    if (!elapsed)
        return std::nullopt;
    TimeBar bar;
    bar.elapsed = *elapsed;
    // Cut toward zero to four decimals, then made positive.
    bar.fraction = qAbs(qint64(*elapsed) * 10000 / usetime);
    // 45 of 120 minutes give a fraction of 3750, so a body 200 wide gets a bar of 75.
    bar.width = int(qint64(bodyWidth) * bar.fraction / 10000);
    // Thresholds are percents and the fraction ten-thousandths, hence the factor 100: 80 becomes
    // 8000, and a fraction of exactly 8000 leaves the light off.
    bar.light1 = bar.fraction > qint64(settings.warn1) * 100;
    bar.light2 = settings.warn2 > 0 && bar.fraction > qint64(settings.warn2) * 100;
    return bar;
}

FontText parseFontText(const QString &tbfont)
{
    FontText f;
    const int first = tbfont.indexOf(u',');
    if (first < 0)
        return f;
    f.any = true;
    f.name = tbfont.left(first).trimmed();
    const int second = tbfont.indexOf(u',', first + 1);
    const QString size = (second < 0 ? tbfont.mid(first + 1) : tbfont.mid(first + 1, second - first - 1)).trimmed();
    // Size text that is no number is stored as 0, not left unset.
    if (!size.isEmpty())
        f.size = size.toInt();
    return f;
}

bool inKeyList(const QString &list, int key)
{
    // The added comma closes the last key, and the commas on both sides keep 2 from matching
    // inside ",3,12". A first key without its leading comma is not found.
    return (list + u","_s).contains(u","_s + QString::number(key) + u","_s);
}

} // namespace touchkit
