#pragma once

#include "engine/decimal.h"
#include "touchkit/host/tshost.h"
#include "touchkit/tables/touchdata.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// The flat ordering screen's rules, widget-free: the taste list of an order line, the set meal's re-pricing after a
// taste touch, the flat dish order's lines and the screen's quantity total.
namespace touchkit::flat {

// The words of the special lines: the attached word (a set meal's component, in okind), the discount word (okind)
// and the service word (goodname2). "附", "折" and "服務費"; in English mode the host's _xAttachname, _xDiscountname
// and _xService.
struct LineWords
{
    QString attach = QStringLiteral("附");
    QString discount = QStringLiteral("折");
    QString service = QStringLiteral("服務費");
};

// A taste's code as the taste list holds it: filled with blanks or cut to 10 (A1 and A10 are two tastes).
QString tasteCode(const QString &code);
// Whether the list holds the taste (a comma and the code filled to 10).
bool hasTaste(const QString &memo, const QString &code);
// The list with the taste put on (appended once) or taken off (every occurrence removed).
QString withTaste(const QString &memo, const QString &code, bool selected);

// The tastes of a list, walked in code order: their trimmed names joined by commas and their extra prices summed.
struct TasteSum
{
    QString names;
    engine::Decimal sum;
};
TasteSum tasteSum(const QString &memo, const std::vector<TasteRow> &tastesByCode);

// An order line as the flat screen reads and re-prices it.
struct FlatLine
{
    qint64 pkno = 0, bpkno = 0;
    QString okind, goodname2, omemo, rem;
    engine::Decimal tradeqty, saleprice, saleprice2, oaddpri, paddpri;
    bool changed = false;
};

// A taste touch on line `current` with its new list: the line takes the list, the names and the sum; an ordinary
// line is priced again (saleprice2 + oaddpri + paddpri); on a component line the set meal's own line (the first of its
// group that is not a component) takes the components' summed oaddpri and is priced again, the component keeping its
// price. The line to return to (the line itself, or the set meal's own line; -1 for none).
int applyTastes(std::vector<FlatLine> &lines, int current, const QString &memo, const TasteSum &tastes,
                const LineWords &words);

// The total quantity: each line's quantity rounded to a whole number, over the lines that are not discount or
// service lines nor components, rounded to the quantity decimals. A component is told by its text beginning with
// "-" after a taste touch, by the attached word after a dish order.
enum class Components { ByDash, ByAttachWord };
engine::Decimal quantityTotal(const std::vector<FlatLine> &lines, const LineWords &words, Components components,
                              int quantityDecimals);

// Whether a dish's promotion holds on `today`: both dates set and today between them, both included.
bool promotionHolds(const QDate &begin, const QDate &end, const QDate &today);

// What a flat dish order adds: the dish line and, for a set meal (goodtype 2), one component line per component, as
// the line-append routine takes them, with their line numbers and the fields beyond it.
struct FlatOrderLine
{
    OrderLine line;
    engine::Decimal lineNo, listprice;
    QString mkdname;
    int notdis = 0;
};
struct FlatDishOrder
{
    QString book, dishName, bookName;
    int dishKey = 0;
    std::optional<FlatDishRow> dish; // none: price 0, cost 0, no promotion, no components
    std::vector<SetMealPart> parts;
    engine::Decimal quantity = engine::Decimal::fromInt(1);
    QDate today;
    // The greatest line number of the order (0 for none) and the header's last order group.
    engine::Decimal greatestLine;
    qint64 bmaxno = 0;
    // The server road alone: the line takes the dish's goods code, and member pricing (2/353) "1" the customer's
    // rate (a percentage, the price rounded to `priceDecimals`) or "2" the dish's member price, each when not 0.
    bool server = false;
    QString memberPricing;
    engine::Decimal customerRate;
    int priceDecimals = 0;
};
std::vector<FlatOrderLine> flatDishLines(const FlatDishOrder &order, const LineWords &words);

} // namespace touchkit::flat
