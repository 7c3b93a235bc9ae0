#pragma once

#include "engine/decimal.h"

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

    // The order number a new touch order takes: one above the greatest number of TOUTP, ten digits.
    std::optional<QString> nextOrderNumber(QString *error = nullptr);
    // Whether the touch menu holds no rows (no menu book, kind or dish).
    std::optional<bool> menuIsEmpty(QString *error = nullptr);

    engine::Database &database() const { return m_db; }

private:
    std::optional<std::vector<QVariantList>> select(const char *table, const QStringList &fields,
                                                    const QString &whereOrder, const QVariantList &params,
                                                    QString *error);
    std::optional<int> count(const char *table, const QString &where, const QVariantList &params, QString *error);

    engine::Database &m_db;
};

} // namespace touchkit
