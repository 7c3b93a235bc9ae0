#include "touchkit/display/polebytes.h"

#include "engine/big5.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace touchkit::pole {

namespace {

const QByteArray kBlank(1, ' ');

// Whether Big5 writes the character as it is (encode() writes one it lacks as "??").
bool encodable(char32_t c)
{
    static QHash<char32_t, bool> known;
    const auto it = known.constFind(c);
    if (it != known.cend())
        return *it;
    const QString s = QString::fromUcs4(&c, 1);
    const bool ok = engine::big5::encode(s) != "??";
    known.insert(c, ok);
    return ok;
}

QByteArray big5(const QString &text)
{
    return engine::big5::encode(text);
}

QString blanks(int n)
{
    return QString(qMax(0, n), u' ');
}

// A label, then blanks and the figure to fill `width` bytes: the figure cut to the room left after the label.
QByteArray labelled(const QString &label, int width, QString figureText)
{
    const int room = qMax(0, width - engine::big5::width(label));
    figureText = figureText.left(room);
    return big5(label + blanks(room - int(figureText.size())) + figureText);
}

// Whether byte i of bytes begins a double-byte character (a lead byte with a byte after it).
bool isLead(const QByteArray &bytes, qsizetype i)
{
    const auto b = uchar(bytes.at(i));
    return b >= 0x81 && b <= 0xFE && i + 1 < bytes.size();
}

} // namespace

QString displayName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (char32_t c : name.toUcs4()) {
        if (c < 32 || c == 127)
            out += u' ';
        else if (c < 128 || encodable(c))
            out += QString::fromUcs4(&c, 1);
        else
            out += u"  "_s;
    }
    return out;
}

QString fullWidth(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        if (c >= 128) {
            out += QString::fromUcs4(&c, 1);
            continue;
        }
        const char32_t wide = c > 0x20 && c < 0x7F ? c - 0x21 + 0xFF01 : 0x3000;
        out += encodable(wide) ? QString::fromUcs4(&wide, 1) : QString(QChar(0x3000));
    }
    return out;
}

QByteArray bytesOf(const QByteArray &bytes, int from, int k)
{
    QByteArray out;
    if (k <= 0)
        return out;
    out.reserve(k);
    const qsizetype first = qMax(1, from) - 1, last = first + k; // [first, last)
    qsizetype i = 0;
    while (i < bytes.size() && i < last) {
        const bool lead = isLead(bytes, i);
        const qsizetype width = lead ? 2 : 1;
        for (qsizetype j = i; j < i + width; ++j) {
            if (j < first || j >= last)
                continue;
            // A character cut by either edge leaves a blank for its half inside.
            const bool whole = i >= first && i + width <= last;
            out += whole ? bytes.at(j) : ' ';
        }
        i += width;
    }
    while (out.size() < k)
        out += kBlank;
    return out;
}

QByteArray slice(const QByteArray &bytes, int from, int k)
{
    qsizetype begin = 0, end = bytes.size();
    while (begin < end && bytes.at(begin) == ' ')
        ++begin;
    while (end > begin && bytes.at(end - 1) == ' ')
        --end;
    return bytesOf(bytes.mid(begin, end - begin), from, k);
}

QString figure(const engine::Decimal &value, int room, int decimals)
{
    const QString text = value.toString(qBound(0, decimals, 9));
    return text.size() > room ? text.left(qMax(0, room)) : text.rightJustified(room, u' ');
}

QString numericValue(const engine::Decimal &value, int decimals)
{
    return figure(value, 14, decimals).trimmed();
}

QList<QByteArray> layoutTexts(Layout layout, const Values &v)
{
    const int w = qMax(0, v.width);
    const int half = w / 2;
    const QByteArray name = big5(displayName(v.name));
    const QByteArray wideName = big5(fullWidth(displayName(v.name)));
    const QString q5 = figure(v.quantity, 5, v.quantityDecimals);
    const QString a7 = figure(v.amount, 7, v.amountDecimals);
    const QString t7 = figure(v.total, 7, v.amountDecimals).trimmed();
    const QString t14 = figure(v.total, 14, v.amountDecimals).trimmed();

    const auto halfLine1 = [&] { return bytesOf(name, 1, w - 14) + big5(u"X"_s + q5 + u" "_s + a7); };
    const auto halfLine2 = [&] { return labelled(u"小計:"_s, w, t14); };
    const auto figureLine = [&] { return big5(fullWidth(u"X"_s + q5 + blanks(half - 13) + a7)); };
    const auto subtotalLine = [&] {
        const int room = qMax(0, half - 3);
        const QString t = t7.left(room);
        return big5(u"小計："_s + fullWidth(blanks(room - int(t.size())) + t));
    };
    const auto nameLine = [&] { return bytesOf(wideName, 1, w); };
    const auto price = [&] { return labelled(u"PRICE:"_s, w, a7.trimmed()); };
    const auto total = [&] { return labelled(u"TOTAL:"_s, w, t14); };
    const auto halfTotal = [&] { return labelled(u"TOTAL:"_s, half, t14); };

    switch (layout) {
    case Layout::C1:
        return {slice(halfLine1(), 1, w), slice(halfLine2(), 1, w)};
    case Layout::C2: {
        const QByteArray s = bytesOf(wideName, 1, w) + figureLine();
        return {slice(s, 1, w), slice(s, w + 1, w), slice(subtotalLine(), 1, w)};
    }
    case Layout::C3: {
        const QByteArray s = bytesOf(wideName, 1, 2 * w) + figureLine();
        return {slice(s, 1, 2 * w), slice(s, 2 * w + 1, w), slice(subtotalLine(), 1, w)};
    }
    case Layout::C4:
        return {slice(nameLine(), 1, w), slice(figureLine(), 1, w), slice(subtotalLine(), 1, w)};
    case Layout::C5:
        return {slice(nameLine(), 1, 2 * w), slice(figureLine(), 1, w), slice(subtotalLine(), 1, w)};
    case Layout::E1:
        return {slice(price(), 1, w), slice(total(), 1, w)};
    case Layout::E2:
        return {slice(price(), 1, w), slice(halfTotal(), 1, half)};
    case Layout::E3:
        return {slice(price(), 1, 2 * w), slice(price(), 2 * w + 1, w), slice(total(), 1, w)};
    case Layout::E4:
        return {price(), total() + QByteArray(2 * w, ' ')};
    }
    return {};
}

QList<QByteArray> numericTexts(const QString &valueText, char indicator)
{
    return {QByteArray("\x1bQA") + big5(valueText) + '\r', QByteArray("\x1bs") + indicator};
}

} // namespace touchkit::pole
