#pragma once

#include "engine/decimal.h"
#include "touchkit/promotions/promotionrules.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace engine {
class Database;
}

namespace touchkit {

// A row of a tile list as the tiles take it: the menu books, the kinds of a book, the dishes of a kind.
struct BookRow
{
    QString tsmno, tsmname, tsmfont;
    qint64 tsmcolor = 0, tsmbcolor = 0;
};
struct KindRow
{
    QString tsmno, mkdname, tskfont;
    int pkno = 0;
    qint64 tskcolor = 0, tskbcolor = 0;
};
struct DishRow
{
    QString tsmno, goodno, goodname2, tsgfont;
    int kpkno = 0, pkno = 0;
    engine::Decimal listprice;
    qint64 tsgcolor = 0, tsgbcolor = 0;
};
// The look a kind lends its dishes: 0 and blank when the book has no such kind.
struct KindLook
{
    qint64 tskcolor = 0;
    QString tskfont;
};

// The choices of a dish: its sizes, its seasoning sets (its own or its kind's) and combo groups with their
// captions, and their items with their look and limits.
struct SizeRow
{
    qint64 pkno = 0;
    QString sizename;
    engine::Decimal listprice;
};
struct ChoiceSetRow
{
    QString gtstno, caption;
};
// The limits of an item: 0 each when the set holds no row of the key.
struct ItemLimits
{
    int oneflag = 0, maxflag = 0, qtyflag = 0;
};
struct ChoiceItemRow
{
    QString gtstno, caption, gfontname;
    qint64 pkno = 0;
    engine::Decimal addprice;
    ItemLimits limits;
    QString goodno; // a combo item's goods (empty for seasonings)
    qint64 bbackcolor = 0, gfontcolor = 0;
};
// The pricing of a combo group: 0 each without its row.
struct GroupRule
{
    int addmark = 0;
    engine::Decimal taddpri;
};
// Which lists a choice screen reads: the seasoning sets (TSMMGT for the dish's own, TSMMKT for its kind's) and their
// items (TSTSTM), or the combo groups (TSMMGP) and theirs (TSTSTGI).
enum class ChoiceKind { Seasoning, Combo };
// The dish whose choices are read: book, kind, dish and, for seasonings, the source ("0" the dish's own sets).
struct ChoiceDish
{
    QString book;
    int kind = 0, dish = 0;
    QString source = QStringLiteral("0");
};

// A goods as the touch counter reads it: the main database's GOODS row with the touch fields of its TSGOODS row
// (zeros and blanks when it has none).
struct TouchGoods
{
    QString goodno, gbarcode, goodname, kindno, photopath;
    engine::Decimal listprice, discrate, cost, scost, quantity, safeqty, stopmark;
    // TSGOODS
    QString ctmno, btradeno;
    engine::Decimal limitprice, stax, pointqty;
    std::vector<engine::Decimal> listprices6to9, maxqty, mprice;
    int cobmk = 0, notaxmk = 0, staxmk = 0, shmark = 0, zmark = 0, prmark = 0, peoplemk = 0, pgmark = 0, pointtype = 0;
};

// A dish row as the promotions read an add-on or companion dish: by book and dish key alone (first match).
struct PromotionDish
{
    QString goodno, goodname2, mkdname;
    engine::Decimal listprice;
    int kpkno = 0;
};

// The retail counter's rows (the goods tiles): a stop-sale row, a customer's level and rate, a price-list row, a
// bill of materials' components, the tax flags of goods, a processing goods' processes.
struct EndSaleRow
{
    int gmark = 0;
    QDate besdate, eesdate;
};
struct RetailCustomer
{
    int outside = 0;
    engine::Decimal discrate;
};
struct PriceListRow
{
    engine::Decimal saleprice;
    QDate edate;
};
struct BomPart
{
    QString goodno;
    engine::Decimal bomqty;
};
// 0 each for a goods TSGOODS has no row of.
struct TaxFlags
{
    int notaxmk = 0, staxmk = 0, shmark = 0, zmark = 0;
    engine::Decimal stax;
};
// A retail promotion row of a goods: the row as the promotion rules read it and, for a quantity promotion, the add-on
// goods.
struct GoodsPromotion
{
    promotions::PromotionRow row;
    QString goodno2;
};
struct ProcessRow
{
    qint64 pkno = 0;
    QString goodno, mkno, mkspec, mkname;
};

// The flags and cost of a dish as a dish order reads them from its row: every one 0 when the dish has no row.
struct DishFlags
{
    bool found = false;
    int stopmark = 0, tstqty = 0, sizeqty = 0, pakmark = 0, pakqty = 0, kbmark = 0, nosmark = 0, notdis = 0;
    engine::Decimal cost;
};

// Every query of the touch kit, in one place: values bound, never written into the statement; codes padded here
// once (a menu book to 10, a set or group code to 20, an area to 10); each statement names its tables through one
// map from the kit's table name to the table the statement reads, so a second road (a database server, whose
// tables carry a prefix) runs the same statement through another executor. A list's page is one bounded query in
// the list's order with recno breaking ties: `limit` rows after `offset`.
class TouchData
{
public:
    explicit TouchData(engine::Database &db);

    static QString padBook(const QString &code); // 10 characters, cut or padded
    static QString padSet(const QString &code);  // 20
    static QString padArea(const QString &code); // 10

    // The table a statement names for the kit's table (TSMMK, GOODS …).
    QString table(const char *name) const;

    // Menu books by tsmno.
    std::optional<int> countBooks(QString *error = nullptr);
    std::optional<std::vector<BookRow>> books(int offset, int limit, QString *error = nullptr);
    // The kinds of a book by line_no.
    std::optional<int> countKinds(const QString &book, QString *error = nullptr);
    std::optional<std::vector<KindRow>> kinds(const QString &book, int offset, int limit, QString *error = nullptr);
    // The kind's colour and font for its dishes.
    std::optional<KindLook> kindLook(const QString &book, int kind, QString *error = nullptr);
    // The dishes of a kind of a book by line_no.
    std::optional<int> countDishes(const QString &book, int kind, QString *error = nullptr);
    std::optional<std::vector<DishRow>> dishes(const QString &book, int kind, int offset, int limit,
                                               QString *error = nullptr);
    // The list price of each goods code (its first GOODS row), 0 for a code no row holds; one query.
    std::optional<std::vector<engine::Decimal>> goodsListPrices(const QStringList &goodnos, QString *error = nullptr);
    // The goods of a code: by goodno, else by gbarcode; nullopt when neither names one (error set on a failure).
    std::optional<TouchGoods> goods(const QString &code, QString *error = nullptr);

    // The sizes of a dish by line_no.
    std::optional<std::vector<SizeRow>> sizes(const ChoiceDish &dish, QString *error = nullptr);
    // The seasoning sets (captions from TSTST, empty without a row) or combo groups (captions pkname) of a dish by
    // line_no; all of them in the table's own order when `limit` is negative.
    std::optional<int> countChoiceSets(ChoiceKind kind, const ChoiceDish &dish, QString *error = nullptr);
    std::optional<std::vector<ChoiceSetRow>> choiceSets(ChoiceKind kind, const ChoiceDish &dish, int offset, int limit,
                                                        QString *error = nullptr);
    // The items of a set or group by line_no.
    std::optional<int> countChoiceItems(ChoiceKind kind, const QString &set, QString *error = nullptr);
    std::optional<std::vector<ChoiceItemRow>> choiceItems(ChoiceKind kind, const QString &set, int offset, int limit,
                                                          QString *error = nullptr);
    // The limits of the item of that key in the set.
    std::optional<ItemLimits> itemLimits(ChoiceKind kind, const QString &set, qint64 pkno, QString *error = nullptr);
    // Every item of every set or group the dish offers: set by set in the table's own order, each set's items by
    // line_no; two queries.
    std::optional<std::vector<ChoiceItemRow>> dishChoiceItems(ChoiceKind kind, const ChoiceDish &dish,
                                                              QString *error = nullptr);
    // The pricing of a combo group.
    std::optional<GroupRule> groupRule(const QString &group, QString *error = nullptr);

    // The order number a new touch order takes: one above the greatest number of TOUTP, ten digits.
    std::optional<QString> nextOrderNumber(QString *error = nullptr);
    // Whether the touch menu holds no rows (no menu book, kind or dish).
    std::optional<bool> menuIsEmpty(QString *error = nullptr);

    // --- the dish promotions ---
    // The promotion rows of a dish (book, dish key) of a kind, in table order, whatever their dates.
    std::optional<std::vector<promotions::PromotionRow>> promotionRows(promotions::Kind kind, const QString &book,
                                                                       int dish, QString *error = nullptr);
    // The rows of a companion promotion number, by line_no.
    std::optional<std::vector<promotions::PromotionRow>> companionRows(const QString &promno, QString *error = nullptr);
    // Whether HOLITEM lists the date.
    std::optional<bool> isHoliday(const QDate &date, QString *error = nullptr);
    // The first dish row of the book with that key (any kind); nullopt without error when none has it.
    std::optional<PromotionDish> dishByKey(const QString &book, int dish, QString *error = nullptr);

    // The retail goods tiles' look-ups; codes bound without their trailing blanks.
    // The first ENDSALES row of the goods code; nullopt inside when none.
    std::optional<std::optional<EndSaleRow>> endSale(const QString &goodno, QString *error = nullptr);
    // The customer of the code (CTM); nullopt inside when none.
    std::optional<std::optional<RetailCustomer>> retailCustomer(const QString &ctmno, QString *error = nullptr);
    // The first CGITEM row of goods and customer; nullopt inside when none.
    std::optional<std::optional<PriceListRow>> priceListRow(const QString &goodno, const QString &ctmno,
                                                            QString *error = nullptr);
    // The components of an assembled goods by line_no; nullopt inside when BOM holds no row of it.
    std::optional<std::optional<std::vector<BomPart>>> bomParts(const QString &prodno, QString *error = nullptr);
    // The cost and standard cost of each goods code (0 and 0 for a code GOODS lacks); one query.
    std::optional<std::vector<std::pair<engine::Decimal, engine::Decimal>>> goodsCosts(const QStringList &goodnos,
                                                                                       QString *error = nullptr);
    // The tax flags of each goods code; one query.
    std::optional<std::vector<TaxFlags>> taxFlags(const QStringList &goodnos, QString *error = nullptr);
    // The name of each goods code (GOODS goodname, blank for a code it lacks); one query.
    std::optional<QStringList> goodsNames(const QStringList &goodnos, QString *error = nullptr);
    // The dealer level prices listprice1 … listprice5 of GOODS (zeros without a row).
    std::optional<std::vector<engine::Decimal>> levelPrices(const QString &goodno, QString *error = nullptr);
    // The promotion rows of a goods of a kind (PROMOTION1 or PROMOTION2, by goodno), in table order, whatever their
    // dates.
    std::optional<std::vector<GoodsPromotion>> goodsPromotionRows(promotions::Kind kind, const QString &goodno,
                                                                  QString *error = nullptr);
    // The open-price mark of the goods code (TSGOODS pgmark; 0 without a row).
    std::optional<int> pgmark(const QString &goodno, QString *error = nullptr);
    // The goods kinds of GOODS (kindno, blanks aside) in order, and the goods of a kind by goodno: code, name, list
    // price and photo.
    std::optional<QStringList> goodsKinds(QString *error = nullptr);
    std::optional<std::vector<TouchGoods>> goodsOfKind(const QString &kindno, int limit, QString *error = nullptr);
    // The processes of a processing goods in the table's order, each with its MAKEI name (blank without one).
    std::optional<std::vector<ProcessRow>> processRows(const QString &goodno, QString *error = nullptr);

    // --- The dish order ---
    // The dish's row by book, kind and dish (the first in the table's order).
    std::optional<DishFlags> dishFlags(const QString &book, int kind, int dish, QString *error = nullptr);
    // The kind's count of seasoning sets; -1 when the book has no row of the kind.
    std::optional<int> kindSeasoningCount(const QString &book, int kind, QString *error = nullptr);
    // The customer's discount rate (CTM by ctmno), 0 for a code no customer has.
    std::optional<engine::Decimal> customerDiscount(const QString &ctmno, QString *error = nullptr);

    engine::Database &database() const { return m_db; }

private:
    std::optional<std::vector<QVariantList>> select(const char *table, const QStringList &fields,
                                                    const QString &whereOrder, const QVariantList &params,
                                                    QString *error);
    std::optional<int> count(const char *table, const QString &where, const QVariantList &params, QString *error);

    engine::Database &m_db;
};

} // namespace touchkit
