/*
 * Defines the accounting database GA and supplies the account classes its KIND table starts with.
 * Three field builders are shared by sibling tables (open, cash and closed-period vouchers, and
 * the current and yearly charts), so an edit to one of them changes several tables at once.
 * collect() calls them while appending tables and tags, then makes the views from the definitions
 * addTable returned, and gaDatabase() keeps the single result. addShippedAccountClasses() is
 * separate: it turns the class list into rows and passes them on for a database that is already
 * open.
 */
#include "database/indexga.h"

#include "database/builders.h"
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;
using database::st::addTable;

namespace database {

namespace {

// A voucher header: transfer vouchers (ACC) and closed-period vouchers (HACC) alike; a cash voucher (CASHACC)
// has its cash account in second place.
std::vector<engine::FieldDef> voucherHeader(bool cash)
{
    // The plain header has 21 fields and the cash header 22.
    std::vector<engine::FieldDef> f{
        C("accno", 10),      D("accdate"),        D("indate"),       C("dc", 1),         C("itemno", 8),
        N("tpricea", 14, 2), N("tpriceb", 14, 2), C("memo", 50),     C("memo1", 24),     C("deptno", 2),
        C("checkman", 15),   C("caseno", 10),     C("acsource", 10), C("tradeno", 10),   C("ctmno", 10),
        N("remain", 10, 0),  N("pno", 5, 0),      C("supno", 10),    N("acctype", 1, 0), L("transmark"),
        C("titleno", 10),
    };
    // The cash account goes in after accno, so a cash header begins accno, caitemno, accdate, and
    // each field from accdate on stands one place later than in ACC.
    if (cash)
        f.insert(f.begin() + 1, C("caitemno", 8));
    return f;
}

// The voucher lines of the open period (ACITEM, 44 fields). The cash voucher lines and the closed-period lines
// keep the first 37 (up to `shipamo`); in history the line number has no decimals.
std::vector<engine::FieldDef> voucherLines(int count = 44, int lineDecimals = 1)
{
    // The order matters beyond storage, because shorter tables are cut from this list by position.
    // A field inserted ahead of shipamo would push shipamo out of the 37-field tables unless their
    // count grows as well.
    std::vector<engine::FieldDef> f{
        C("accno", 10),      D("accdate"),        D("indate"),
        C("dc", 1),          C("itemno", 8),      N("pricea", 14, 2),
        N("priceb", 14, 2),  C("memo", 50),       C("memo1", 30),
        C("deptno", 2),      C("checkman", 15),   C("caseno", 10),
        C("source", 8),      C("tradeno", 10),    C("ctmno", 10),
        N("remain", 10, 0),  N("pno", 5, 0),      N("line_no", 5, lineDecimals),
        C("paccno", 10),     C("chkmark", 1),     C("checkno", 10),
        D("datadate"),       D("cashdate"),       N("amount", 14, 2),
        C("paybank", 20),    C("supno", 10),      C("acno", 10),
        L("outplace"),       D("wdatadate"),      C("chksname", 40),
        C("rem", 40),        D("fchkdate"),       C("dbtno", 6),
        N("dbtamo", 14, 2),  C("rdbtno", 6),      N("rdbtamo", 14, 2),
        N("shipamo", 14, 2), C("curtype", 3),     N("exrate", 10, 4),
        N("opricea", 14, 4), N("opriceb", 14, 3), C("bkaccno", 25),
        N("cashday", 3, 0),  D("pcashdate"),
    };
    // With 37 the list ends at shipamo and loses the seven fields from curtype to pcashdate. The
    // count must lie between 0 and 44: a larger one would make resize append default-made fields,
    // and a negative one would turn into a huge size.
    f.resize(size_t(count));
    return f;
}

// The chart has ten fields; the yearly form puts itemyear in front and has eleven, with itemno in
// second place.
std::vector<engine::FieldDef> accountFields(bool yearly)
{
    std::vector<engine::FieldDef> f{
        C("itemno", 8),      C("itemname", 40), C("eitemname", 40), C("short", 2),      N("remaina", 14, 2),
        N("remainb", 14, 2), C("kindno", 2),    C("lockmark", 1),   C("itemname2", 20), N("pricep", 14, 2),
    };
    if (yearly)
        f.insert(f.begin(), C("itemyear", 4));
    return f;
}

// The chart's general accounts from the window's start value on: codes whose detail part is "000".
engine::ViewDef generalAccountSearch(const engine::TableDef &items)
{
    // Only the statement is replaced below; the name and the other settings stay as searchView
    // made them.
    engine::ViewDef v = st::searchView(u"ITEMS1_SV"_s, items, u"itemno"_s);
    // substr counts from 1, so the test reads characters 6 to 8: 11010000 is kept, 11010001 is
    // not, and a code of five characters or fewer has no such part and drops out. Both arguments
    // are filled in one pass, so a percent sign in the inserted text is not taken for a marker.
    v.sql = u"SELECT %1 FROM ITEMS WHERE ITEMS.itemno >= ? AND substr(ITEMS.itemno, 6, 3) = '000' %2"_s.arg(
        st::selectList(items), st::orderBy({u"itemno"_s}, u"ITEMS"_s));
    return v;
}

engine::DatabaseDef collect()
{
    // Nothing sorts this definition afterwards, unlike that of CS, so the order of the calls below
    // is the build order itself.
    engine::DatabaseDef db;
    db.name = u"GA"_s;
    // Tables in build order, each with its tags in creation order.
    const engine::TableDef acitem = addTable(db, "ACITEM", voucherLines());
    db.tags.push_back(tag("accitemn", "ACITEM", {"accno"}));
    db.tags.push_back(tag("accitemd", "ACITEM", {"accdate"}));
    db.tags.push_back(tag("accitemdb", "ACITEM", {"dbtno"}));
    const engine::TableDef items = addTable(db, "ITEMS", accountFields(false));
    // The engine removes deleted rows, so the tags "for rows not deleted" are plain tags.
    db.tags.push_back(tag("itemsn", "ITEMS", {"itemno"}));
    const engine::TableDef totst = addTable(db, "TOTST", {D("datadate"), N("stvalue", 14, 2)});
    db.tags.push_back(tag("totstd", "TOTST", {"datadate"}));
    addTable(db, "SEQNO", {C("seqno", 10), C("seqdbt", 6), C("seqrdbt", 6), C("chkstockno", 10)});
    db.tags.push_back(tag("seqn", "SEQNO", {"seqno"}));
    const engine::TableDef kind = addTable(db, "KIND", {C("kindno", 2), C("kindname", 14), C("ekindname", 14)});
    db.tags.push_back(tag("kindn", "KIND", {"kindno"}));
    const engine::TableDef hacc = addTable(db, "HACC", voucherHeader(false));
    db.tags.push_back(tag("haccn", "HACC", {"accno"}));
    db.tags.push_back(tag("haccd", "HACC", {"accdate"}));
    const engine::TableDef hacitem = addTable(db, "HACITEM", voucherLines(37, 0));
    db.tags.push_back(tag("hacitemn", "HACITEM", {"accno"}));
    db.tags.push_back(tag("hacitemd", "HACITEM", {"accdate"}));
    // The tag works on the shortened tables because dbtno is the 33rd field, inside the 37 they
    // keep.
    db.tags.push_back(tag("hacitemdb", "HACITEM", {"dbtno"}));
    addTable(db, "HITEMS", accountFields(true));
    // An account number can recur here under several years, so a match on this tag may be any
    // year's row; itemyear tells them apart.
    db.tags.push_back(tag("hitemsn", "HITEMS", {"itemno"}));
    addTable(db, "HTOTST", {D("datadate"), N("stvalue", 14, 2)});
    db.tags.push_back(tag("htotstd", "HTOTST", {"datadate"}));
    const engine::TableDef cashacc = addTable(db, "CASHACC", voucherHeader(true));
    db.tags.push_back(tag("cashaccn", "CASHACC", {"accno"}));
    db.tags.push_back(tag("cashaccd", "CASHACC", {"accdate"}));
    const engine::TableDef cacitem = addTable(db, "CACITEM", voucherLines(37, 1));
    db.tags.push_back(tag("cacitemn", "CACITEM", {"accno"}));
    db.tags.push_back(tag("cacitemd", "CACITEM", {"accdate"}));
    db.tags.push_back(tag("cacitemdb", "CACITEM", {"dbtno"}));
    const engine::TableDef acc = addTable(db, "ACC", voucherHeader(false));
    db.tags.push_back(tag("accn", "ACC", {"accno"}));
    db.tags.push_back(tag("accd", "ACC", {"accdate"}));

    // Views in build order. The chart window loads ITEMS_V as its work list and writes ITEMS itself: the view
    // sends nothing (its rows still know the account they were read from).
    engine::ViewDef itemsList = st::editableView(u"ITEMS_V"_s, items, {u"itemno"_s}, {});
    // The flag has to be set before the list below is formed, since the list takes a copy of
    // itemsList and a later change would not reach it.
    itemsList.sendUpdates = false;
    db.views = {
        st::searchView(u"ACC_SV"_s, acc, u"accno"_s),
        st::editableView(u"ACC_V"_s, acc, {u"accno"_s}, {u"accno"_s}),
        st::itemView(u"ACCITEM_V"_s, acitem, u"accno"_s, u"ACC_V.accno"_s, {u"accno"_s, u"line_no"_s},
                     {u"accno"_s, u"line_no"_s}),
        st::searchView(u"ITEMS_SV"_s, items, u"itemno"_s),
        itemsList,
        st::editableView(u"TOTST_V"_s, totst, {u"datadate"_s}, {u"datadate"_s}),
        generalAccountSearch(items),
        st::searchView(u"KIND_SV"_s, kind, u"kindno"_s),
        st::editableView(u"CASHACC_V"_s, cashacc, {u"accno"_s}, {u"accno"_s}),
        st::searchView(u"CASHACC_SV"_s, cashacc, u"accno"_s),
        st::itemView(u"CACITEM_V"_s, cacitem, u"accno"_s, u"CASHACC_V.accno"_s, {u"line_no"_s},
                     {u"accno"_s, u"line_no"_s}),
        st::searchView(u"HACC_SV"_s, hacc, u"accno"_s),
        st::editableView(u"HACC_V"_s, hacc, {u"accno"_s}, {u"accno"_s}),
        st::itemView(u"HACITEM_V"_s, hacitem, u"accno"_s, u"HACC_V.accno"_s, {u"line_no"_s},
                     {u"accno"_s, u"line_no"_s}),
    };
    return db;
}

} // namespace

const engine::DatabaseDef &gaDatabase()
{
    // Built on the first call and shared from then on, so callers get the same unchanging object.
    static const engine::DatabaseDef db = collect();
    return db;
}

// The 21 classes stand in ascending order of their two-digit codes, which fill the two characters
// of kindno in KIND.
const QList<AccountClass> &shippedAccountClasses()
{
    // Balance-sheet classes by the first digit (1 assets, 2 liabilities, 3 equity), then the profit-and-loss
    // classes the income statement sections are made of.
    static const QList<AccountClass> classes = {
        {u"11"_s, u"流動資產"_s},     {u"12"_s, u"存貨"_s},         {u"13"_s, u"長期投資"_s},
        {u"14"_s, u"固定資產"_s},     {u"15"_s, u"無形資產"_s},     {u"18"_s, u"其他資產"_s},
        {u"21"_s, u"流動負債"_s},     {u"23"_s, u"長期負債"_s},     {u"28"_s, u"其他負債"_s},
        {u"31"_s, u"資本"_s},         {u"32"_s, u"保留盈餘"_s},     {u"41"_s, u"營業收入"_s},
        {u"51"_s, u"營業成本"_s},     {u"56"_s, u"其他營業成本"_s}, {u"57"_s, u"營業費用"_s},
        {u"59"_s, u"其他營業費用"_s}, {u"61"_s, u"推銷費用"_s},     {u"62"_s, u"管理費用"_s},
        {u"71"_s, u"營業外收入"_s},   {u"73"_s, u"營業外支出"_s},   {u"81"_s, u"所得稅費用"_s},
    };
    return classes;
}

bool addShippedAccountClasses(engine::Database &db, QString *error)
{
    QList<QVariantList> rows;
    // The values follow the stored order of KIND, kindno and then kindname. Its third field,
    // ekindname, is given no value here.
    for (const AccountClass &c : shippedAccountClasses())
        rows.push_back({c.kindno, c.kindname});
    // The outcome and any error text come straight from this call; nothing is checked or reworded
    // on the way back.
    return addRowsToEmptyTable(db, u"GA"_s, u"KIND"_s, rows, error);
}

} // namespace database
