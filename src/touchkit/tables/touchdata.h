#pragma once

#include "database/rules/tablerows.h"
#include "engine/database.h"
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
namespace runtime {
class SqlConnection;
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

// A lendable goods as the lending board shows it: its GOODS code and name and the lending fields of its TSGOODS row
// (the member, the lending document, the valid-until date; blank without a row).
struct LendingRow
{
    QString goodno, goodname, ctmno, btradeno;
    QDate bedate;
};

// The flat ordering screen's rows: a dish of a book (TSMENUI), a set meal's component (TSTSTG by book and dish), a
// taste (TASTE).
struct FlatDishRow
{
    QString tsmno, goodname, goodno;
    int pkno = 0, goodtype = 0, nodismk = 0;
    engine::Decimal saleprice, cost, proprice, mebprice;
    QDate probdate, proedate;
};
struct SetMealPart
{
    QString goodname;
    engine::Decimal saleprice;
};
struct TasteRow
{
    QString tasteno, taname;
    engine::Decimal taprice;
};

// The floor plan: a table's row of TSTABLE (its recno its identity in the commands' writes), an area's row of
// TSAREA, a waiter of ST's SALES.
struct TableRow
{
    qint64 recno = 0;
    QString areano, tableno, tablename, tbfont, mtableno, nowcond, intime, btableno, opuser;
    int pkno = 0, tbtype = 0, tbpamt = 0, mpkno = 0, sonmark = 0, dpmark = 0, tablebind = 0, usetime = 0;
    int inpeople = 0, prncond = 0, savemark = 0, opmark = 0;
    engine::Decimal line_no, tbtop, tbleft, tbwidth, tbheight, acttop, actleft, actwidth, actheight, tamount;
    qint64 tbcolor = 0;
};
struct SalesRow
{
    QString salesno, salesname;
};

// Every query of the touch kit, in one place: values bound, never written into the statement; codes padded here
// once (a menu book to 10, a set or group code to 20, an area to 10). A list's page is one bounded query in the
// list's order with recno breaking ties: `limit` rows after `offset`.
//
// Two roads, chosen by the host's `psqlquery` (setServerRoad): the local tables under their own names, or the
// database server's connection that `_xconnectionid` holds, the tables named by the one prefix map
// (database::serverTableName: `ts_tsmmk`, `st_goods` …). Each statement's text is written once: it names its tables
// through table() and orders by a code through codeOrder(); the values travel as parameters on both roads (a typed
// code with a quote in it arrives as typed). The server's rows come back in the shapes the local road reads (C
// padded to the local field's width, N as Decimal, I as int). On the server road a failure (no open connection, a
// refused statement, a dropped connection, no answer within the connection's timeout) sets `error` to
// serverFailureMessage() and the query gives nullopt; the server's own text goes to the log only.
class TouchData
{
public:
    explicit TouchData(engine::Database &db);

    // The road of the statements that follow: false (the default) the local tables, true the server.
    void setServerRoad(bool server) { m_server = server; }
    bool serverRoad() const { return m_server; }
    // A floor plan of one row per area (the tile over area rows): its TSTABLE is the server's
    // database::serverAreaRowsTableName().
    void setAreaRows(bool areaRows) { m_areaRows = areaRows; }
    // What a touch shows when a statement of the server road fails: "S 無法建立通道,請重新進入系統".
    static QString serverFailureMessage();

    static QString padBook(const QString &code); // 10 characters, cut or padded
    static QString padSet(const QString &code);  // 20
    static QString padArea(const QString &code); // 10

    // The table a statement names for the kit's table (TSMMK, GOODS …): the name itself, or its server name.
    QString table(const char *name) const;
    // What a statement orders by for a code field (C): the field on the local road, whose text compares in Big5
    // byte order; on the server road the field in Big5 bytes (convert_to(field, 'BIG5')), the same order.
    QString codeOrder(const char *field) const;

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

    // --- the flat ordering screen ---
    // The books whose showmk is 1, by tsmno.
    std::optional<int> countFlatBooks(QString *error = nullptr);
    std::optional<std::vector<BookRow>> flatBooks(int offset, int limit, QString *error = nullptr);
    // The dishes of a book by goodname.
    std::optional<int> countFlatDishes(const QString &book, QString *error = nullptr);
    std::optional<std::vector<FlatDishRow>> flatDishes(const QString &book, int offset, int limit,
                                                       QString *error = nullptr);
    // The dish of a book and key; nullopt without error when the book has none.
    std::optional<FlatDishRow> flatDish(const QString &book, int pkno, QString *error = nullptr);
    // A set meal's components in stored order.
    std::optional<std::vector<SetMealPart>> setMealParts(const QString &book, int pkno, QString *error = nullptr);
    // A book's name, blank without its row.
    std::optional<QString> bookName(const QString &book, QString *error = nullptr);
    // The tastes by tasteno; all of them when `limit` is negative.
    std::optional<int> countTastes(QString *error = nullptr);
    std::optional<std::vector<TasteRow>> tastes(int offset, int limit, QString *error = nullptr);

    // --- goods lending ---
    // The lending state of the goods of that code; nullopt when GOODS has no such row (error set on a failure).
    std::optional<LendingRow> lending(const QString &goodno, QString *error = nullptr);
    // The goods of a kind by goodno with their lending state, at most `limit`; two queries.
    std::optional<std::vector<LendingRow>> lendingOfKind(const QString &kindno, int limit, QString *error = nullptr);
    // The name of a member (the customer master CTM's ctmname of its first row of the code), blank for none.
    std::optional<QString> memberName(const QString &ctmno, QString *error = nullptr);

    // --- the server-only lending tiles' names and writes, the server's catalogue (tables/lendingdata.cpp) ---
    // The name of a member as the server-only lending tiles read it: on the server road `ctmname` of the members
    // `me_meb` (the first row of the code), on the local road memberName's; blank for none.
    std::optional<QString> membersName(const QString &ctmno, QString *error = nullptr);
    // A lending (a member code) or a return (all blank) of a goods item stored on the server road, in one server
    // transaction: the item's goods row held for the transaction, so two workstations storing the same item wait
    // for each other; with `refuseLent` an item already lent to a member refused (`error` names the member); the
    // lending fields ctmno, btradeno and bedate of its TSGOODS row written (the row added when it has none), the codes
    // at their local widths. Nothing is stored on any failure (the road's message in `error`).
    struct LendingEntry
    {
        QString goodno, ctmno, btradeno;
        QDate bedate;
    };
    bool storeLending(const LendingEntry &entry, bool refuseLent, QString *error);
    // Whether the server's table of the kit's table has that field, asked of the server's catalogue once per
    // connection; true on the local road and for a table the server lacks (its statements then fail as they do).
    std::optional<bool> hasField(const char *table, const char *field, QString *error = nullptr);
    // The floor plan (floor/floordata.cpp). Areas compared as ten characters, table numbers as twenty, both whole.
    // The tables of an area by line_no.
    std::optional<std::vector<TableRow>> tables(const QString &area, QString *error = nullptr);
    // The first row of the area by table number or by key; nullopt with error on a failure, an empty inner value
    // when no row holds it.
    std::optional<std::optional<TableRow>> tableByNumber(const QString &area, const QString &tableno,
                                                         QString *error = nullptr);
    std::optional<std::optional<TableRow>> tableByKey(const QString &area, int pkno, QString *error = nullptr);
    // The first row of that table number in any area (a move's rows).
    std::optional<std::optional<TableRow>> tableAnyArea(const QString &tableno, QString *error = nullptr);
    // The rows of the area merged into the table (btableno); with `orMain` also the main table itself, and only rows
    // with tablebind 1.
    std::optional<std::vector<TableRow>> mergedTables(const QString &area, const QString &tableno, bool orMain,
                                                      QString *error = nullptr);
    // The rows of a split group (mpkno) by table number, descending.
    std::optional<std::vector<TableRow>> splitGroup(const QString &area, int mother, QString *error = nullptr);
    // The ordering mark, taken by one UPDATE: opmark 1 and opuser `me` on the table's row where its opmark is not 1
    // or its opuser is `me`. True when the row was changed (this station holds the mark).
    std::optional<bool> takeOrderingMark(const QString &area, const QString &tableno, const QString &me,
                                         QString *error = nullptr);
    // Clears the mark this station holds on the table.
    bool releaseOrderingMark(const QString &area, const QString &tableno, const QString &me, QString *error = nullptr);
    // The checkout lock of the server road: the table's paylock (0 when no row holds the table), and the lock set to
    // `locked` on its row.
    std::optional<int> payLock(const QString &area, const QString &tableno, QString *error = nullptr);
    bool setPayLock(const QString &area, const QString &tableno, bool locked, QString *error = nullptr);
    // The number of the open order of a table: the first TOUTP row whose deskno is the table number; empty for none.
    std::optional<QString> openOrderOf(const QString &tableno, QString *error = nullptr);
    // The waiter of a login user (PSUSERMARK's first row); empty for none.
    std::optional<QString> waiterOf(const QString &logno, QString *error = nullptr);
    // The salespeople of ST's SALES by code.
    std::optional<std::vector<SalesRow>> salespeople(QString *error = nullptr);
    // The areas of the floor plan: those of TSAREA and of TSTABLE, by code.
    std::optional<QStringList> areas(QString *error = nullptr);
    // Inside the caller's transaction: the area's imaxno (0 and no row: recno 0), its greatest key and line_no.
    struct AreaKeys
    {
        qint64 recno = 0;
        int imaxno = 0, greatestKey = 0;
        engine::Decimal greatestLine;
    };
    std::optional<AreaKeys> areaKeys(const QString &area, QString *error = nullptr);

    // --- The floor plan's writes, on the road of the moment (tables/floorwrites.cpp) ---
    // One write of a floor command: locally the engine's transaction on TS; on the server the connection's manual
    // mode with the tables it writes (the kit's names) locked against other stations' writes (SHARE ROW EXCLUSIVE)
    // before anything is read, so a row read inside it stays as read until it ends (a table taken meanwhile is
    // never moved onto). Rolled back unless committed; the connection back in automatic mode after.
    class Write
    {
    public:
        Write(TouchData &data, const std::vector<const char *> &tables);
        ~Write();
        Write(const Write &) = delete;
        Write &operator=(const Write &) = delete;
        bool ok() const { return m_ok; }
        // Why it did not open or commit: the engine's text, or serverFailureMessage() on the server road.
        QString error() const { return m_error; }
        bool commit();

    private:
        void end();
        TouchData &m_data;
        std::optional<engine::Transaction> m_local;
        runtime::SqlConnection *m_connection = nullptr;
        bool m_ok = false, m_done = false;
        QString m_error;
    };
    // Inside a Write: fields of the row `recno` set, a row appended (the other fields empty), a row deleted, numbers
    // of a row raised relatively. Each value is checked and cut by its local field first (a number too wide refused
    // with the field's name), then bound: locally as the engine stores it, on the server the same value (texts
    // without trailing blanks).
    bool setRow(const char *table, qint64 recno, const std::vector<database::rules::detail::FieldValue> &values,
                QString *error);
    bool appendRow(const char *table, const std::vector<database::rules::detail::FieldValue> &values, QString *error);
    bool deleteRow(const char *table, qint64 recno, QString *error);
    bool addToRow(const char *table, qint64 recno, const std::vector<database::rules::detail::FieldDelta> &deltas,
                  QString *error);
    // The orders of TOUTP: every row of the order number to the table (a move), and the table's orders off it (a
    // cleared table).
    bool moveOrder(const QString &tradeno, const QString &tableno, QString *error);
    bool releaseOrdersOf(const QString &tableno, QString *error);

    engine::Database &database() const { return m_db; }

private:
    // SELECT `fields` FROM the table `whereOrder`, on the road of the moment; each row's values as the local
    // table's fields read.
    std::optional<std::vector<QVariantList>> select(const char *table, const QStringList &fields,
                                                    const QString &whereOrder, const QVariantList &params,
                                                    QString *error);
    std::optional<int> count(const char *table, const QString &where, const QVariantList &params, QString *error);
    // The `fields` of the first row (recno order) holding each key in the C field `keyField` (trailing blanks do
    // not count); an empty list for a key no row holds. One statement for all keys: the local road seeks each key
    // on the field's index (detail::firstRowsOfKeys), the server reads the keys' rows in one IN list.
    std::optional<std::vector<QVariantList>> firstOfKeys(const char *table, const QString &keyField,
                                                         const QStringList &keys, const QStringList &fields,
                                                         QString *error);
    // The statement on the server connection, its row set in the shapes of the local table's `fields`.
    std::optional<std::vector<QVariantList>> onServer(const char *table, const QStringList &fields,
                                                      const QString &statement, const QVariantList &params,
                                                      QString *error);
    // A statement that changes rows (its tables named through table()), on the road of the moment: the rows it
    // changed, nullopt with error on a failure (the server road's message, the server's text logged).
    std::optional<qint64> execute(const QString &statement, const QVariantList &params, QString *error);
    // The values of a floor write in the road's terms (setRow), checked by the fields of the local `table`; their
    // field names into `names`.
    std::optional<QVariantList> writeValues(const char *table,
                                            const std::vector<database::rules::detail::FieldValue> &values,
                                            QStringList *names, QString *error) const;
    std::optional<std::vector<promotions::PromotionRow>>
    promotionRowsWhere(promotions::Kind kind, const QString &whereOrder, const QVariantList &params, QString *error);

    engine::Database &m_db;
    bool m_server = false;
    bool m_areaRows = false;
};

// How a touch ends on a failed query: shows the server road's message as it is, any other failure (the local
// tables') as a warning with its text, and gives false (`return queryFailed(error);`).
bool queryFailed(const QString &error);

} // namespace touchkit
