#include "touchkit/choices/choicememo.h"

#include "engine/big5.h"
#include "touchkit/tables/touchdata.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

constexpr int kKeyBytes = 30;
constexpr int kQuantityChars = 5;

// The entries of a memo, read from its start: a comma, a key of 30 Big5 bytes and, in a combo memo, 5 characters of
// quantity. Reading stops at anything that is not such an entry.
std::vector<MemoEntry> parse(const QString &memo, bool combo)
{
    std::vector<MemoEntry> out;
    qsizetype i = 0;
    while (i < memo.size() && memo.at(i) == u',') {
        qsizetype end = i + 1;
        int bytes = 0;
        while (end < memo.size() && bytes < kKeyBytes) {
            const qsizetype step = memo.at(end).isHighSurrogate() && end + 1 < memo.size() ? 2 : 1;
            bytes += engine::big5::width(QStringView(memo).mid(end, step));
            end += step;
        }
        if (bytes != kKeyBytes)
            break;
        MemoEntry e;
        e.key = memo.mid(i + 1, end - i - 1);
        e.at = i;
        if (combo) {
            const QString qty = memo.mid(end, kQuantityChars);
            e.quantity = qty.trimmed().toInt();
            end += qty.size();
        }
        e.length = end - i;
        out.push_back(std::move(e));
        i = end;
    }
    return out;
}

const MemoEntry *find(const std::vector<MemoEntry> &entries, const QString &key)
{
    for (const MemoEntry &e : entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

QString removeWhere(const QString &memo, bool combo, const std::function<bool(const MemoEntry &)> &drop)
{
    const std::vector<MemoEntry> entries = parse(memo, combo);
    QString out;
    qsizetype last = 0;
    for (const MemoEntry &e : entries) {
        if (!drop(e))
            continue;
        out += memo.mid(last, e.at - last);
        last = e.at + e.length;
    }
    return out + memo.mid(last);
}

int countOf(const QString &memo, bool combo, const QString &setCode, const QString &except)
{
    const QString set = TouchData::padSet(setCode);
    int n = 0;
    for (const MemoEntry &e : parse(memo, combo))
        if (e.key.startsWith(set) && e.key != except)
            ++n;
    return n;
}

QString withoutSetOf(const QString &memo, bool combo, const QString &setCode, const QString &except)
{
    const QString set = TouchData::padSet(setCode);
    return removeWhere(memo, combo, [&](const MemoEntry &e) { return e.key.startsWith(set) && e.key != except; });
}

} // namespace

QString choiceKey(const QString &setCode, qint64 pkno)
{
    return TouchData::padSet(setCode) + sizeChoice(pkno);
}

QString sizeChoice(qint64 pkno)
{
    return QString::number(pkno).rightJustified(10, u' ', true);
}

std::vector<MemoEntry> SeasoningMemo::entries(const QString &memo)
{
    return parse(memo, false);
}

bool SeasoningMemo::holds(const QString &memo, const QString &key)
{
    return !memo.trimmed().isEmpty() && find(parse(memo, false), key);
}

QString SeasoningMemo::added(const QString &memo, const QString &key)
{
    return holds(memo, key) ? memo : memo + u","_s + key;
}

QString SeasoningMemo::removed(const QString &memo, const QString &key)
{
    return removeWhere(memo, false, [&](const MemoEntry &e) { return e.key == key; });
}

int SeasoningMemo::countOfSet(const QString &memo, const QString &setCode, const QString &except)
{
    return countOf(memo, false, setCode, except);
}

QString SeasoningMemo::withoutSet(const QString &memo, const QString &setCode, const QString &except)
{
    return withoutSetOf(memo, false, setCode, except);
}

std::vector<MemoEntry> ComboMemo::entries(const QString &memo)
{
    return parse(memo, true);
}

bool ComboMemo::holds(const QString &memo, const QString &key)
{
    return !memo.trimmed().isEmpty() && find(parse(memo, true), key);
}

int ComboMemo::quantity(const QString &memo, const QString &key)
{
    const std::vector<MemoEntry> entries = parse(memo, true);
    const MemoEntry *e = find(entries, key);
    return e ? e->quantity : 0;
}

std::optional<int> ComboMemo::parseQuantity(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 5)
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return t.toInt();
}

QString ComboMemo::quantityText(int quantity)
{
    return QString::number(qBound(0, quantity, kMostQuantity)).rightJustified(kQuantityChars, u' ');
}

QString ComboMemo::set(const QString &memo, const QString &key, int quantity)
{
    const std::vector<MemoEntry> entries = parse(memo, true);
    const MemoEntry *e = find(entries, key);
    if (!e)
        return memo + u","_s + key + quantityText(quantity);
    QString out = memo;
    const qsizetype at = e->at + 1 + key.size();
    out.replace(at, e->at + e->length - at, quantityText(quantity));
    return out;
}

QString ComboMemo::removed(const QString &memo, const QString &key)
{
    return removeWhere(memo, true, [&](const MemoEntry &e) { return e.key == key; });
}

int ComboMemo::countOfSet(const QString &memo, const QString &setCode, const QString &except)
{
    return countOf(memo, true, setCode, except);
}

QString ComboMemo::withoutSet(const QString &memo, const QString &setCode, const QString &except)
{
    return withoutSetOf(memo, true, setCode, except);
}

QString ChoiceState::toReply() const
{
    const QJsonObject o{
        {u"lcSmemo"_s, lcSmemo}, {u"lcSmemon"_s, lcSmemon}, {u"lnSizeprice"_s, lnSizeprice.toString()},
        {u"lcOmemo"_s, lcOmemo}, {u"lcOmemon"_s, lcOmemon}, {u"lnOaddprice"_s, lnOaddprice.toString()},
        {u"lcPmemo"_s, lcPmemo}, {u"lcPmemon"_s, lcPmemon}, {u"lnPaddprice"_s, lnPaddprice.toString()},
    };
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<ChoiceState> ChoiceState::fromReply(const QString &reply)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(reply.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    ChoiceState s;
    const auto price = [&](const char16_t *name) -> std::optional<engine::Decimal> {
        return engine::Decimal::parse(o.value(QString::fromUtf16(name)).toString());
    };
    const auto p1 = price(u"lnSizeprice"), p2 = price(u"lnOaddprice"), p3 = price(u"lnPaddprice");
    if (!p1 || !p2 || !p3)
        return std::nullopt;
    s.lcSmemo = o.value(u"lcSmemo"_s).toString();
    s.lcSmemon = o.value(u"lcSmemon"_s).toString();
    s.lnSizeprice = *p1;
    s.lcOmemo = o.value(u"lcOmemo"_s).toString();
    s.lcOmemon = o.value(u"lcOmemon"_s).toString();
    s.lnOaddprice = *p2;
    s.lcPmemo = o.value(u"lcPmemo"_s).toString();
    s.lcPmemon = o.value(u"lcPmemon"_s).toString();
    s.lnPaddprice = *p3;
    return s;
}

} // namespace touchkit
