/*
 * Turns a line's quantity figures into the fixed-width texts a calculator exchanges and back, and
 * computes the calculators' totals. lineQtyRequest reads the row, encodeQtyRequest and
 * decodeQtyRequest carry it to the dialog, encodeQtyReply and decodeQtyReply bring the result
 * back, and storeQtyReply writes it to the row. The request tolerates bad numbers by reading them
 * as 0, while the reply is refused as a whole, because its figures end up in the line. Writer and
 * reader share the widths but state the field order separately, so both sides must change
 * together.
 */
#include "documents/qtycodec.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "runtime/settings.h"

#include <QVariant>

#include <array>

using namespace Qt::StringLiterals;

namespace documents {

namespace {

// Places in the request: 1-based Big5 byte position and width.
struct Place
{
    // Each place starts where the one before ends, for example 21 + 13 = 34. Widening one field
    // therefore shifts every later position as well as kRequestWidth.
    int pos, width;
};
constexpr Place kGoodno{1, 20};
constexpr Place kPqty1{21, 13};
constexpr Place kPqty2{34, 13};
constexpr Place kPqty4{47, 13};
constexpr Place kPquan1{60, 10};
constexpr Place kPquan2{70, 10};
constexpr Place kPunit1{80, 4};
constexpr Place kPunit2{84, 4};
constexpr Place kUnit{88, 4};
constexpr Place kTradeqty{92, 13};
constexpr Place kState{105, 1};
constexpr int kRequestWidth = 105;

// Places in the reply, after the "Y".
constexpr int kReplyWidth = 73;
// One "Y", four quantities and two contents make up the reply: 1 + 4 × 13 + 2 × 10 = 73.
constexpr int kQtyWidth = 13;
constexpr int kContentWidth = 10;

// Field capacities of the line: N(13,3) and N(10,4).
constexpr int kQtyDecimals = 3;
constexpr int kContentDecimals = 4;

QString numberOrStars(const engine::Decimal &value, int width, int decimals)
{
    // The stars fill the full width, so the fields behind an oversized number keep their
    // positions.
    return fixedNumber(value, width, decimals).value_or(QString(width, u'*'));
}

engine::Decimal numberAt(const QString &text, Place p)
{
    return readFixedNumber(engine::big5::mid(text, p.pos, p.width)).value_or(engine::Decimal());
}

QString textAt(const QString &text, Place p)
{
    // Only the padding on the right is removed; blanks at the front of a code or unit stay.
    return engine::big5::rtrim(engine::big5::mid(text, p.pos, p.width));
}

} // namespace

// --- fixed-width numbers ---------------------------------------------------------------------------------

std::optional<QString> fixedNumber(const engine::Decimal &value, int width, int decimals)
{
    const std::optional<engine::Decimal> rounded = value.rescaled(decimals);
    if (!rounded)
        return std::nullopt;
    const QString text = rounded->toString();
    // Sign and point use up width too. With 3 decimals in 13 characters, 123456789.123 just fits,
    // and the same number with a minus sign is refused.
    if (text.size() > width)
        return std::nullopt;
    // For example -1.5 with width 10 and 4 decimals becomes "-1.5000" behind three blanks.
    return text.rightJustified(width, u' ');
}

std::optional<engine::Decimal> readFixedNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return engine::Decimal();
    // Plain numbers only: a group separator never appears in these texts.
    if (t.contains(u','))
        return std::nullopt;
    return engine::Decimal::parse(t);
}

int settingDecimals(const QString &digit)
{
    // Only the first character counts, and an empty string is treated like a blank.
    const QChar c = digit.isEmpty() ? u' ' : digit.at(0);
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

bool fitsQuantityField(const engine::Decimal &value)
{
    return value.fits(kQtyWidth, kQtyDecimals);
}

bool fitsContentField(const engine::Decimal &value)
{
    return value.fits(kContentWidth, kContentDecimals);
}

// --- decimals by style -------------------------------------------------------------------------------------

bool multiplicationStyle()
{
    return runtime::getNmark(u'3', 1, 1) != u"0"_s;
}

QtyDecimals threeUnitRequestDecimals()
{
    const int q = runtime::quantityDecimals();
    // Positional, in the member order of QtyDecimals: three counts, two contents, then the
    // quantity. This is not the order of the reply text, where the quantity comes first.
    return QtyDecimals{q, q, q, kContentDecimals, kContentDecimals, q};
}

QtyDecimals threeUnitReplyDecimals()
{
    // The defaults of the struct are the reply's decimals, 3 and 4, the same as the line fields
    // hold.
    return QtyDecimals{};
}

QtyDecimals multiplicationDecimals()
{
    auto at = [](int pos) { return settingDecimals(runtime::getNmark(u'3', pos, 1)); };
    // The positions look out of order because the struct lists the counts first, while the
    // settings start with the contents: 6 and 11 are factors 1 and 2, and 16, 21 and 26 are
    // factors 3 to 5.
    return QtyDecimals{at(16), at(21), at(26), at(6), at(11), runtime::quantityDecimals()};
}

// --- request and reply -----------------------------------------------------------------------------------

QString encodeQtyRequest(const QtyRequest &r, const QtyDecimals &d)
{
    // The state has a single character, so a value outside 0 to 9 is sent as 0; 12 would otherwise
    // not fit its place.
    const int state = (r.state >= 0 && r.state <= 9) ? r.state : 0;
    // The pieces are appended without looking at their positions, so this sequence has to follow
    // the Place table.
    QString text = engine::big5::pad(r.goodno, kGoodno.width);
    text += numberOrStars(r.makeUp.pqty1, kPqty1.width, d.pqty1);
    text += numberOrStars(r.makeUp.pqty2, kPqty2.width, d.pqty2);
    text += numberOrStars(r.makeUp.pqty4, kPqty4.width, d.pqty4);
    text += numberOrStars(r.makeUp.pquan1, kPquan1.width, d.pquan1);
    text += numberOrStars(r.makeUp.pquan2, kPquan2.width, d.pquan2);
    text += engine::big5::pad(r.punit1, kPunit1.width);
    text += engine::big5::pad(r.punit2, kPunit2.width);
    text += engine::big5::pad(r.unit, kUnit.width);
    text += numberOrStars(r.tradeqty, kTradeqty.width, d.tradeqty);
    text += QChar(u'0' + state);
    // Measured in Big5 bytes, since goods code and units may hold two-byte characters that count
    // as one in a QString. The check is active only in builds with assertions.
    Q_ASSERT(engine::big5::width(text) == kRequestWidth);
    return text;
}

QtyRequest decodeQtyRequest(const QString &text)
{
    QtyRequest r;
    r.goodno = textAt(text, kGoodno);
    r.makeUp.pqty1 = numberAt(text, kPqty1);
    r.makeUp.pqty2 = numberAt(text, kPqty2);
    r.makeUp.pqty4 = numberAt(text, kPqty4);
    r.makeUp.pquan1 = numberAt(text, kPquan1);
    r.makeUp.pquan2 = numberAt(text, kPquan2);
    r.punit1 = textAt(text, kPunit1);
    r.punit2 = textAt(text, kPunit2);
    r.unit = textAt(text, kUnit);
    r.tradeqty = numberAt(text, kTradeqty);
    const QString state = engine::big5::mid(text, kState.pos, kState.width);
    // The size is tested first, so at(0) is not called on an empty string.
    r.state = (state.size() == 1 && state.at(0) >= u'0' && state.at(0) <= u'9') ? state.at(0).unicode() - u'0' : 0;
    return r;
}

std::optional<QString> encodeQtyReply(const QtyReply &r, const QtyDecimals &d)
{
    // The quantity leads here, whereas the request has it after the units. decodeQtyReply relies
    // on this order.
    const std::array<std::optional<QString>, 6> parts{
        fixedNumber(r.tradeqty, kQtyWidth, d.tradeqty),        fixedNumber(r.makeUp.pqty1, kQtyWidth, d.pqty1),
        fixedNumber(r.makeUp.pqty2, kQtyWidth, d.pqty2),       fixedNumber(r.makeUp.pqty4, kQtyWidth, d.pqty4),
        fixedNumber(r.makeUp.pquan1, kContentWidth, d.pquan1), fixedNumber(r.makeUp.pquan2, kContentWidth, d.pquan2),
    };
    QString text = u"Y"_s;
    for (const std::optional<QString> &p : parts) {
        // One misfit drops the whole reply. Stars, as the request uses, would not help, because
        // decodeQtyReply rejects a figure it cannot read.
        if (!p)
            return std::nullopt;
        text += *p;
    }
    return text;
}

std::optional<QtyReply> decodeQtyReply(const QString &text)
{
    // Characters can be counted directly, as a confirmed reply holds only "Y", blanks and plain
    // numbers. Quit texts of one or two characters already fail on length.
    if (text.size() != kReplyWidth || !text.startsWith(u'Y'))
        return std::nullopt;
    std::array<engine::Decimal, 6> n;
    // The fields start at 1, 14, 27, 40, 53 and 63, and the last ends exactly at 73.
    int pos = 1;
    for (int i = 0; i < 6; ++i) {
        const int width = i < 4 ? kQtyWidth : kContentWidth;
        const std::optional<engine::Decimal> v = readFixedNumber(text.mid(pos, width));
        if (!v)
            return std::nullopt;
        n[size_t(i)] = *v;
        pos += width;
    }
    return QtyReply{n[0], QtyMakeUp{n[1], n[2], n[3], n[4], n[5]}};
}

QString qtyQuitReply(bool multiplication)
{
    return multiplication ? u" N"_s : u" "_s;
}

// --- sums ------------------------------------------------------------------------------------------------

std::optional<engine::Decimal> threeUnitTotal(const QtyMakeUp &m, int decimals)
{
    // Checked arithmetic reports an overflow as nullopt, and one failing step makes the whole
    // total nullopt. For example 2 × 24 + 3 × 6 + 4 = 70.
    const auto big = m.pqty1.checkedMul(m.pquan1);
    const auto middle = m.pqty2.checkedMul(m.pquan2);
    if (!big || !middle)
        return std::nullopt;
    const auto packed = big->checkedAdd(*middle);
    const auto total = packed ? packed->checkedAdd(m.pqty4) : std::nullopt;
    // Rounding happens once, at the end. Two products of 0.124 give 0.248 and so 0.25 with 2
    // decimals; rounding each one first would give 0.24.
    return total ? total->rescaled(decimals) : std::nullopt;
}

std::optional<engine::Decimal> factorProduct(const QtyMakeUp &f, int decimals)
{
    // Starts from factor 1, and the loop multiplies in factors 2 to 5. A 0 in one of them is not
    // replaced by 1 here, so it makes the product 0.
    std::optional<engine::Decimal> p = f.pquan1;
    for (const engine::Decimal &factor : {f.pquan2, f.pqty1, f.pqty2, f.pqty4}) {
        p = p->checkedMul(factor);
        if (!p)
            return std::nullopt;
    }
    return p->rescaled(decimals);
}

// --- a line's side ---------------------------------------------------------------------------------------

QtyRequest lineQtyRequest(const engine::Cursor &line, int state)
{
    QtyRequest r;
    r.goodno = line.text(u"goodno"_s);
    r.makeUp = QtyMakeUp{line.number(u"pqty1"_s), line.number(u"pqty2"_s), line.number(u"pqty4"_s),
                         line.number(u"pquan1"_s), line.number(u"pquan2"_s)};
    r.punit1 = line.text(u"punit1"_s);
    r.punit2 = line.text(u"punit2"_s);
    r.unit = line.text(u"unit"_s);
    r.tradeqty = line.number(u"tradeqty"_s);
    // Passed on as it is; encodeQtyRequest limits it to one digit.
    r.state = state;
    return r;
}

bool storeQtyReply(engine::Cursor &line, const QtyReply &r, QString *error)
{
    const std::array<std::pair<QString, engine::Decimal>, 6> fields{{
        {u"tradeqty"_s, r.tradeqty},
        {u"pqty1"_s, r.makeUp.pqty1},
        {u"pqty2"_s, r.makeUp.pqty2},
        {u"pqty4"_s, r.makeUp.pqty4},
        {u"pquan1"_s, r.makeUp.pquan1},
        {u"pquan2"_s, r.makeUp.pquan2},
    }};
    // All six or none: a reply refused at its fifth figure must not leave the quantity already changed.
    std::array<QVariant, 6> checked;
    // This first pass only converts the figures to their fields' form and collects them in
    // checked. The row is not touched until all six have passed.
    for (size_t i = 0; i < fields.size(); ++i) {
        const engine::FieldDef *field = line.field(fields[i].first);
        if (!field) {
            // The caller may pass no error string, so it is tested before writing.
            if (error)
                *error = u"找不到欄位 %1"_s.arg(fields[i].first);
            return false;
        }
        if (!engine::normalize(QVariant::fromValue(fields[i].second), *field, &checked[i], error))
            return false;
    }
    for (size_t i = 0; i < fields.size(); ++i)
        if (!line.setValue(fields[i].first, checked[i], error))
            return false;
    return true;
}

} // namespace documents
