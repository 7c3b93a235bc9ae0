#pragma once

#include "engine/decimal.h"
#include "touchkit/promotions/promotionrules.h"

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
