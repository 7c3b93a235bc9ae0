/*
 * Works out the effect of a touch as plain functions: the old memo goes in, the new one comes out,
 * and the caller stores it. Both item touches first apply the set's limits, which gives either a
 * refusal or a working memo, and then toggle the item in that working memo. The text functions
 * rebuild text and total from the item rows and the memo each time, so no running sum can drift.
 */
#include "touchkit/choices/choicetouch.h"

#include "touchkit/choices/choicememo.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

// The memo after a single choice dropped the set's others, or the refusal of a set that has its most; a choice
// taken back is never refused.
template <typename Memo>
std::optional<ItemTouch> limitsOf(const QString &memo, const QString &setCode, const QString &key,
                                  const ItemLimits &limits, QString *working)
{
    *working = memo;
    // Single choice goes before maxflag. The touched item's own entry has to survive withoutSet,
    // or the toggle that follows would choose it again instead of taking it back.
    if (limits.oneflag > 0) {
        *working = Memo::withoutSet(memo, setCode, key);
    } else if (limits.maxflag > 0 && !Memo::holds(memo, key) &&
               Memo::countOfSet(memo, setCode, key) >= limits.maxflag) {
        // With maxflag 2 and two other items of the set in the memo, a third is refused. A maxflag
        // of 0 sets no limit.
        return ItemTouch{true, limits.maxflag, memo};
    }
    return std::nullopt;
}

// Zero is tested before rounding, so 0.4 still gives "(+0)". The rounding touches only the text;
// the totals add the price itself.
QString priceNote(const engine::Decimal &price)
{
    return price.isZero() ? QString() : u"(+"_s + price.round(0).toString(0) + u")"_s;
}

} // namespace

QString limitMessage(int limit)
{
    return u"S 最多只能選"_s + QString::number(limit) + u"項"_s;
}

// The comparison is between texts, so `current` must have been made by sizeChoice too.
QString touchSize(const QString &current, qint64 pkno)
{
    const QString touched = sizeChoice(pkno);
    return current == touched ? QString() : touched;
}

ItemTouch touchSeasoning(const QString &memo, const QString &setCode, qint64 pkno, const ItemLimits &limits)
{
    const QString key = choiceKey(setCode, pkno);
    QString working;
    if (auto refused = limitsOf<SeasoningMemo>(memo, setCode, key, limits, &working))
        return *refused;
    // Looks in the working memo, not the old one. In a single-choice set holding A, a touch on B
    // has already dropped A here, and B is added.
    const bool chosen = SeasoningMemo::holds(working, key);
    return {false, 0, chosen ? SeasoningMemo::removed(working, key) : SeasoningMemo::added(working, key)};
}

ItemTouch touchCombo(const QString &memo, const QString &setCode, qint64 pkno, const ItemLimits &limits,
                     const std::function<int()> &askQuantity)
{
    const QString key = choiceKey(setCode, pkno);
    QString working;
    if (auto refused = limitsOf<ComboMemo>(memo, setCode, key, limits, &working))
        return *refused;
    if (ComboMemo::holds(working, key))
        return {false, 0, ComboMemo::removed(working, key)};
    // Reached only when the item is neither refused nor taken back, so the diner is not asked for
    // a quantity that would be thrown away.
    const int quantity = limits.qtyflag == 1 && askQuantity ? askQuantity() : 1;
    return {false, 0, ComboMemo::set(working, key, quantity)};
}

ChoiceText seasoningText(const std::vector<ChoiceItemRow> &items, const QString &memo)
{
    ChoiceText out;
    QSet<QString> chosen;
    for (const MemoEntry &e : SeasoningMemo::entries(memo))
        chosen.insert(e.key);
    for (const ChoiceItemRow &item : items) {
        if (!chosen.contains(choiceKey(item.gtstno, item.pkno)))
            continue;
        out.text += u","_s + item.caption.trimmed() + priceNote(item.addprice);
        out.total += item.addprice;
    }
    // Every piece starts with a comma, so the first character goes: ",A(+5),B" becomes "A(+5),B".
    // Empty text stays empty.
    out.text = out.text.mid(1);
    return out;
}

ChoiceText comboText(const std::vector<ChoiceItemRow> &items, const QString &memo, const GroupRule &openGroup,
                     int amountDecimals)
{
    ChoiceText out;
    QHash<QString, int> chosen;
    // The first entry of a repeated key counts; a plain insert would let the last one replace it.
    for (const MemoEntry &e : ComboMemo::entries(memo))
        if (!chosen.contains(e.key))
            chosen.insert(e.key, e.quantity);
    for (const ChoiceItemRow &item : items) {
        const auto entry = chosen.constFind(choiceKey(item.gtstno, item.pkno));
        if (entry == chosen.cend())
            continue;
        // With addmark 0 the quantity plays no part: price 10 taken three times adds 10, otherwise
        // 30.
        if (openGroup.addmark == 0) {
            out.text += u","_s + item.caption.trimmed() + priceNote(item.addprice);
            out.total += item.addprice;
        } else {
            const engine::Decimal price = item.addprice * engine::Decimal::fromInt(*entry);
            out.text += u","_s + item.caption.trimmed() + priceNote(price);
            // Each product is rounded before it is added. Two items of 1.4 at 0 decimals make 2,
            // not 3.
            out.total += price.round(amountDecimals);
        }
    }
    out.text = out.text.mid(1);
    // Replaces the sum only; the text keeps the price notes of the single items.
    if (openGroup.taddpri.sign() > 0)
        out.total = openGroup.taddpri;
    return out;
}

} // namespace touchkit
