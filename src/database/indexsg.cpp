#include "database/indexsg.h"

#include "database/builders.h"
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;
using database::st::addTable;

namespace database {

namespace {

// The posting runs: the sales-side and purchase-side document runs, then the two settlement runs.
enum class Run { Document, Settlement };

// A transfer header. The document runs close with the untaxed, tax and document totals, then `exrate`, `curtype`;
// the settlement runs with the cash, notes and discount totals, the billing month limit (C(10)), the total
// settled, then `curtype`, `exrate`: the two shapes hold the currency fields in opposite orders.
std::vector<engine::FieldDef> transferHeader(Run run, const char *partner)
{
    std::vector<engine::FieldDef> f{
        C("tranno", 10),  D("datadate"),   D("bdate"),          D("edate"),          C(partner, 10),
        C("salesno", 10), C("modelno", 5), N("trantype", 1, 0), N("tpricea", 14, 2), N("tpriceb", 14, 2),
    };
    if (run == Run::Document)
        f.insert(f.end(),
                 {N("amountt", 14, 2), N("taxt", 14, 2), N("tamountt", 14, 2), N("exrate", 10, 4), C("curtype", 3)});
    else
        f.insert(f.end(), {N("cashtot", 14, 2), N("checktot", 14, 2), N("distot", 14, 2), C("monthsec", 10),
                           N("paytot", 14, 2), C("curtype", 3), N("exrate", 10, 4)});
    return f;
}

// The documents of a document run, copied by field name from the document headers; the sales run's keep the
// sale's freight and discount amount at the end.
std::vector<engine::FieldDef> transferDocuments(const char *partner, bool sales)
{
    std::vector<engine::FieldDef> f{
        C("tranno", 10), C(partner, 10),      C("tradeno", 10),   L("tranmark"),
        C("accno", 10),  D("tradedate"),      N("taxmark", 1, 0), N("amount", 14, 4),
        N("tax", 14, 4), N("tamount", 14, 4), N("exrate", 10, 4), C("curtype", 3),
    };
    if (sales)
        f.insert(f.end(), {N("tfreight", 14, 4), N("distamo", 14, 4)});
    return f;
}

// The receipts or payments of a settlement run, copied by field name from CASHIN or CASHOUT; the receipts keep eight
// amounts no run uses after `backpay`. The billing month is its first four characters.
std::vector<engine::FieldDef> transferSettlements(const char *partner, bool receipts)
{
    std::vector<engine::FieldDef> f{
        C("tranno", 10),    C(partner, 10),     C("cashino", 10),     L("tranmark"),
        C("accno", 10),     D("datadate"),      N("checkpay", 14, 2), N("cashpay", 14, 2),
        N("dispay", 14, 2), N("prepay", 14, 2), N("backpay", 14, 2),
    };
    if (receipts)
        for (const char *unused :
             {"workcost", "postpay", "postcost", "cashdisc", "outpdisc", "badcost", "spread", "rdiscrate"})
            f.push_back(N(unused, 14, 2));
    f.insert(f.end(), {N("totpay", 14, 2), C("monthsec", 4), C("curtype", 3), N("exrate", 10, 4)});
    return f;
}

// The voucher lines a transfer produced; the settlement runs' carry the billing month (four characters) before
// the voucher title.
std::vector<engine::FieldDef> transferLines(Run run, const char *partner)
{
    const char *document = run == Run::Document ? "tradeno" : "cashino";
    std::vector<engine::FieldDef> f{
        C("tranno", 10), C(document, 10), C("accno", 10),     D("accdate"),       N("line_no", 5, 0),
        C("itemno", 8),  C("memo", 50),   N("pricea", 14, 2), N("priceb", 14, 2), C("salesno", 10),
        C("deptno", 2),  C("caseno", 10), C(partner, 10),
    };
    if (run == Run::Settlement)
        f.push_back(C("monthsec", 4));
    f.push_back(C("titleno", 10));
    return f;
}

std::vector<engine::FieldDef> partnerAccounts(const char *partner)
{
    return {C(partner, 10), C("itemno1", 8), C("itemno2", 8)};
}

std::vector<engine::FieldDef> counters()
{
    std::vector<engine::FieldDef> f{C("modelno", 5)};
    for (const char *counter : {"outpseqno", "outbseqno", "inpseqno", "inpbseqno", "cashiseqno", "cashoseqno",
                                "chkiseqno", "chkoseqno", "preoseqno", "preiseqno", "chkgseqno"})
        f.push_back(C(counter, 10));
    return f;
}

// One posting run's three tables, each tagged on the transfer number, and its four views.
struct RunTables
{
    const char *header, *documents, *lines;
    const char *headerTag, *documentsTag, *linesTag;
    Run run;
    const char *partner, *document;
};

void addRun(engine::DatabaseDef &db, const RunTables &r, std::vector<engine::FieldDef> documents)
{
    const engine::TableDef h = addTable(db, r.header, transferHeader(r.run, r.partner));
    db.tags.push_back(tag(r.headerTag, r.header, {"tranno"}));
    const engine::TableDef d = addTable(db, r.documents, std::move(documents));
    db.tags.push_back(tag(r.documentsTag, r.documents, {"tranno"}));
    const engine::TableDef l = addTable(db, r.lines, transferLines(r.run, r.partner));
    db.tags.push_back(tag(r.linesTag, r.lines, {"tranno"}));

    const QString header = h.name;
    const QString tranno = u"tranno"_s;
    const QString current = header + u"_V.tranno"_s;
    const QStringList documentOrder{tranno, QString::fromLatin1(r.document)};
    const QStringList lineOrder{tranno, u"accno"_s, u"line_no"_s};
    db.views.push_back(st::editableView(header + u"_V"_s, h, {tranno}, {tranno}));
    // The sales-return search lists the transfers whose number begins with the start value, in stored order; the
    // others every number from it on.
    db.views.push_back(header == u"OUTBACC"_s ? st::prefixSearchView(header + u"_SV"_s, h, tranno)
                                              : st::searchView(header + u"_SV"_s, h, tranno));
    db.views.push_back(st::itemView(d.name + u"_V"_s, d, tranno, current, documentOrder, documentOrder));
    db.views.push_back(st::itemView(l.name + u"_V"_s, l, tranno, current, lineOrder, lineOrder));
}

engine::DatabaseDef collect()
{
    engine::DatabaseDef db;
    db.name = u"SG"_s;
    // The engine removes deleted rows, so the template tags "for rows not deleted" are plain tags.
    const engine::TableDef model = addTable(db, "MODEL", {C("modelno", 5), C("mname", 40)});
    db.tags.push_back(tag("modeln", "MODEL", {"modelno"}));
    const engine::TableDef modeli = addTable(db, "MODELI",
                                             {C("modelno", 5), N("line_no", 5, 0), C("itemno", 8), N("dbno1", 2, 0),
                                              N("dbno2", 2, 0), L("smark"), C("remark", 10)});
    db.tags.push_back(tag("modelin", "MODELI", {"modelno"}));
    addTable(db, "DBSOURCE", {N("dbno", 2, 0), C("sname", 20)});
    const engine::TableDef ctmitem = addTable(db, "CTMITEM", partnerAccounts("ctmno"));
    db.tags.push_back(tag("ctmitemn", "CTMITEM", {"ctmno"}));
    const engine::TableDef supitem = addTable(db, "SUPITEM", partnerAccounts("supno"));
    db.tags.push_back(tag("supitemn", "SUPITEM", {"supno"}));
    addTable(db, "TSEQNO", counters());

    db.views = {
        st::editableView(u"CTMITEM_V"_s, ctmitem, {u"ctmno"_s}, {u"ctmno"_s}),
        st::editableView(u"SUPITEM_V"_s, supitem, {u"supno"_s}, {u"supno"_s}),
        st::editableView(u"MODEL_V"_s, model, {u"modelno"_s}, {u"modelno"_s}),
        st::itemView(u"MODELI_V"_s, modeli, u"modelno"_s, u"MODEL_V.modelno"_s, {u"modelno"_s, u"line_no"_s},
                     {u"modelno"_s, u"line_no"_s}),
        st::searchView(u"MODEL_SV"_s, model, u"modelno"_s),
    };
    // clang-format off
    addRun(db, {"OUTPACC", "OUTPACC1", "OUTPACC2", "outpaccn", "outpac1n", "outpac2n", Run::Document, "ctmno", "tradeno"},
           transferDocuments("ctmno", true));
    addRun(db, {"OUTBACC", "OUTBACC1", "OUTBACC2", "outbaccn", "outbac1n", "outbac2n", Run::Document, "ctmno", "tradeno"},
           transferDocuments("ctmno", false));
    addRun(db, {"INPACC", "INPACC1", "INPACC2", "inpaccn", "inpac1n", "inpac2n", Run::Document, "supno", "tradeno"},
           transferDocuments("supno", false));
    addRun(db, {"INPBACC", "INPBACC1", "INPBACC2", "inpbaccn", "inpbac1n", "inpbac2n", Run::Document, "supno", "tradeno"},
           transferDocuments("supno", false));
    addRun(db, {"CASHIACC", "CASHIAC1", "CASHIAC2", "cashiacn", "cashi1n", "cashi2n", Run::Settlement, "ctmno", "cashino"},
           transferSettlements("ctmno", true));
    addRun(db, {"CASHOACC", "CASHOAC1", "CASHOAC2", "cashoacn", "casho1n", "casho2n", Run::Settlement, "supno", "cashino"},
           transferSettlements("supno", false));
    // clang-format on

    st::putInBuildOrder(db, {u"CASHIAC1"_s, u"CASHIAC2"_s, u"CASHIACC"_s, u"CASHOAC1"_s, u"CASHOAC2"_s, u"CASHOACC"_s,
                             u"CTMITEM"_s,  u"DBSOURCE"_s, u"INPACC"_s,   u"INPACC1"_s,  u"INPACC2"_s,  u"INPBACC"_s,
                             u"INPBACC1"_s, u"INPBACC2"_s, u"MODEL"_s,    u"MODELI"_s,   u"OUTBACC"_s,  u"OUTBACC1"_s,
                             u"OUTBACC2"_s, u"OUTPACC"_s,  u"OUTPACC1"_s, u"OUTPACC2"_s, u"SUPITEM"_s,  u"TSEQNO"_s},
                        {u"CTMITEM_V"_s,  u"SUPITEM_V"_s,  u"MODEL_V"_s,     u"MODELI_V"_s,    u"MODEL_SV"_s,
                         u"CASHIAC1_V"_s, u"CASHIAC2_V"_s, u"CASHIACC_V"_s,  u"CASHIACC_SV"_s, u"CASHOAC1_V"_s,
                         u"CASHOAC2_V"_s, u"CASHOACC_V"_s, u"CASHOACC_SV"_s, u"INPACC_V"_s,    u"INPACC_SV"_s,
                         u"INPACC1_V"_s,  u"INPACC2_V"_s,  u"INPBACC_V"_s,   u"INPBACC_SV"_s,  u"INPBACC1_V"_s,
                         u"INPBACC2_V"_s, u"OUTBACC_V"_s,  u"OUTBACC_SV"_s,  u"OUTBACC1_V"_s,  u"OUTBACC2_V"_s,
                         u"OUTPACC_V"_s,  u"OUTPACC_SV"_s, u"OUTPACC1_V"_s,  u"OUTPACC2_V"_s});
    return db;
}

} // namespace

const engine::DatabaseDef &sgDatabase()
{
    static const engine::DatabaseDef db = collect();
    return db;
}

const QList<AmountSource> &shippedAmountSources()
{
    static const QList<AmountSource> sources = {
        {1, u"單別未稅額"_s}, {2, u"單別稅金"_s},
        {3, u"單別總額"_s},   {4, u"現金"_s},
        {5, u"期票"_s},       {6, u"折讓"_s},
        {7, u"退貨"_s},       {8, u"預收"_s},
        {9, u"預付"_s},       {10, u"運費"_s},
        {11, u"盤盈"_s},      {12, u"盤虧"_s},
        {13, u"存貨"_s},      {21, u"總額(不含現金)"_s},
    };
    return sources;
}

bool addShippedAmountSources(engine::Database &db, QString *error)
{
    QList<QVariantList> rows;
    for (const AmountSource &s : shippedAmountSources())
        rows.push_back({s.dbno, s.sname});
    return addRowsToEmptyTable(db, u"SG"_s, u"DBSOURCE"_s, rows, error);
}

} // namespace database
