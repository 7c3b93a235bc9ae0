/*
 * Defines the cheque database CK and fills its two registers from documents stored earlier. For
 * the definition, collect() passes each field list to addTable and builds the search views from
 * what comes back; ckDatabase() keeps the one result. addDocumentCheques() works on an open
 * database instead: for receipts and then payments it looks for the header table, makes sure the
 * register is empty, reads the headers that carry a cheque number and hands each to
 * rules::writeCheque.
 */
#include "database/indexck.h"

#include "database/rules/cheques.h"
#include "database/rules/tablerows.h"
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "engine/database.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;
using database::st::addTable;
using engine::FieldType;

namespace database {

namespace {

std::vector<engine::FieldDef> accountFields()
{
    return {
        C("accno", 10),   C("accname", 30),     C("itemno", 8),      C("kindno", 5),       C("bkaccno", 25),
        C("baabbr", 20),  N("safecash", 14, 4), N("cash", 14, 4),    C("contact", 20),     C("tel", 20),
        C("address", 60), M("remark"),          C("curtype", 3),     N("exrate", 10, 4),   C("accuser", 60),
        C("bankno", 8),   N("disamt", 14, 4),   N("discond", 10, 4), N("bfinance", 14, 4),
    };
}

// The stored order is 27 fixed fields, three numbered series of five and six closing fields, 48 in
// all. A field added in the middle shifts those after it.
std::vector<engine::FieldDef> receivableFields()
{
    std::vector<engine::FieldDef> f{
        C("cashino", 10),   C("checkno", 10),   N("amount", 14, 4),  D("cashdate"),        C("paybank", 60),
        C("accno", 10),     N("outchk", 1, 0),  C("ctmno", 10),      D("datadate"),        M("rem"),
        C("wbank", 10),     D("wdatadate"),     L("outplace"),       C("gaaccno", 10),     D("bkdate"),
        N("bkmark", 1, 0),  N("cashday", 3, 0), D("pcashdate"),      C("titleno", 10),     C("bkaccno", 25),
        C("bktradeno", 10), N("disamt", 14, 4), N("discond", 10, 4), N("bfinance", 14, 4), D("trandate"),
        D("disdate"),       D("backdate"),
    };
    st::appendSeries(f, "udfc", 1, 5, FieldType::Char, 50);
    st::appendSeries(f, "udfn", 1, 5, FieldType::Numeric, 14, 4);
    st::appendSeries(f, "udfd", 1, 5, FieldType::Date, 8);
    // The loop runs over its own temporary list, not over f, so growing f inside it is harmless to
    // the iteration.
    for (const engine::FieldDef &tail :
         {L("crossmk"), L("endorsemk"), C("supno", 10), D("billdate"), C("agiobkacc", 25), D("agiobkdate")})
        f.push_back(tail);
    return f;
}

// Payables have no numbered series, and their partner is supno, where a receivable has ctmno as
// well as a supno near its end.
std::vector<engine::FieldDef> payableFields()
{
    return {
        C("cashino", 10),    C("checkno", 10),  N("amount", 14, 4), D("cashdate"),  C("paybank", 20),
        C("accno", 10),      N("outchk", 1, 0), C("supno", 10),     D("datadate"),  C("chksname", 40),
        D("indate"),         N("ckcond", 1, 0), M("remark"),        L("outplace"),  C("gaaccno", 10),
        D("bkdate"),         N("bkmark", 1, 0), N("cashday", 3, 0), D("pcashdate"), C("titleno", 10),
        C("bktradeno", 10),  L("crossmk"),      L("endorsemk"),     D("voiddate"),  D("takedate"),
        N("taketype", 1, 0), C("ptake", 20),
    };
}

engine::DatabaseDef collect()
{
    engine::DatabaseDef db;
    db.name = u"CK"_s;
    // Tables in build order, each with its tags in creation order.
    const engine::TableDef account = addTable(db, "ACCOUNT", accountFields());
    db.tags.push_back(tag("accountn", "ACCOUNT", {"accno"}));
    // This is a second tag on the same field, accno. Both names count among the ten tags of the
    // definition.
    db.tags.push_back(tag("accn", "ACCOUNT", {"accno"}));
    const engine::TableDef checkin = addTable(db, "CHECKIN", receivableFields());
    db.tags.push_back(tag("checkinn", "CHECKIN", {"cashino"}));
    db.tags.push_back(tag("checkind", "CHECKIN", {"cashdate"}));
    db.tags.push_back(tag("checkindd", "CHECKIN", {"datadate"}));
    db.tags.push_back(tag("checkino", "CHECKIN", {"checkno"}));
    const engine::TableDef checkout = addTable(db, "CHECKOUT", payableFields());
    db.tags.push_back(tag("checkoutn", "CHECKOUT", {"cashino"}));
    db.tags.push_back(tag("checkoutd", "CHECKOUT", {"cashdate"}));
    db.tags.push_back(tag("checkoutdd", "CHECKOUT", {"datadate"}));
    db.tags.push_back(tag("checkouto", "CHECKOUT", {"checkno"}));
    // The search views send nothing: a change in a search window's copy never reaches the table.
    db.views = {
        st::searchView(u"ACCOUNT_SV"_s, account, u"accno"_s),
        st::searchView(u"CHECKIN_SV"_s, checkin, u"checkno"_s),
        st::searchView(u"CHECKOUT_SV"_s, checkout, u"checkno"_s),
    };
    return db;
}

} // namespace

const engine::DatabaseDef &ckDatabase()
{
    // The definition is built on the first call, and C++ lets only one thread do it while others
    // wait. Callers share this object, and the reference stays valid until the program's statics
    // are destroyed.
    static const engine::DatabaseDef db = collect();
    return db;
}

bool addDocumentCheques(engine::Database &db, QString *error)
{
    using rules::SettlementSide;
    // One settlement side with its header table, its cheque register and the header column that
    // names the partner.
    struct Side
    {
        SettlementSide side;
        const char *header, *cheques, *partner;
    };
    for (const Side &s : {Side{SettlementSide::Receipt, "CASHIN", "CHECKIN", "ctmno"},
                          Side{SettlementSide::Payment, "CASHOUT", "CHECKOUT", "supno"}}) {
        const QString header = QString::fromLatin1(s.header);
        // Without the header table there is nothing to carry over for this side, but the other
        // side still gets its turn.
        if (!db.table(header))
            continue;
        // The condition 1 = 1 holds for every row, so this asks whether the register has any row
        // at all. No value means the read failed, 0 means the register is empty. The sides are
        // judged apart: a filled CHECKIN does not keep an empty CHECKOUT from being filled.
        const auto held = rules::detail::firstRecno(db, QString::fromLatin1(s.cheques), u"1 = 1"_s, {}, error);
        if (!held)
            return false;
        if (*held != 0)
            continue; // a register of the firm's own: never touched
        // The column order here fixes the positions 0 to 7 read below, so both must change
        // together. The condition also drops headers whose checkno is null, because in SQL a
        // comparison with null is not true. Headers sharing a cashino come in recno order.
        const auto rows =
            rules::detail::selectRows(db, header,
                                      {u"cashino"_s, QString::fromLatin1(s.partner), u"datadate"_s, u"checkno"_s,
                                       u"checkpay"_s, u"cashdate"_s, u"paybank"_s, u"outplace"_s},
                                      u"WHERE checkno <> '' ORDER BY cashino, recno"_s, {}, error);
        if (!rows)
            return false;
        for (const QVariantList &r : *rows) {
            // Position 1 holds ctmno for a receipt and supno for a payment; the other positions
            // mean the same on both sides.
            const rules::ChequeHeader cheque{r.at(0).toString(),
                                             r.at(1).toString(),
                                             r.at(2).toDate(),
                                             r.at(3).toString(),
                                             r.at(4).value<engine::Decimal>(),
                                             r.at(5).toDate(),
                                             r.at(6).toString(),
                                             r.at(7).toBool()};
            // The first failed write ends the whole run, so after a failed receipt the payments
            // are not reached.
            if (!rules::writeCheque(db, s.side, cheque, error))
                return false;
        }
    }
    // Having nothing to copy is success too: header tables may be absent, registers already
    // filled, or no header may carry a cheque number.
    return true;
}

} // namespace database
