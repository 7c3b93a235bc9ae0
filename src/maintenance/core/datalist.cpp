#include "maintenance/core/datalist.h"

#include "database/indexck.h"
#include "database/indexcr.h"
#include "database/indexcs.h"
#include "database/indexga.h"
#include "database/indexrc.h"
#include "database/indexsg.h"
#include "database/indexst.h"
#include "database/indexts.h"

using namespace Qt::StringLiterals;

namespace maintenance {

const std::vector<MaintainedDatabase> &maintainedDatabases()
{
    static const std::vector<MaintainedDatabase> list{
        {u"ST"_s,
         {u"ADDR"_s,     u"CASHIN"_s, u"CASHOTRA"_s, u"CASHOTRB"_s, u"CASHOUT"_s,  u"CASHTRA"_s, u"CASHTRB"_s,
          u"CHISEQNO"_s, u"CTM"_s,    u"CURRENCY"_s, u"DGOODS"_s,   u"GKIND"_s,    u"GOODS"_s,   u"IBITEM"_s,
          u"IBSEQNO"_s,  u"INP"_s,    u"INPBACK"_s,  u"IPITEM"_s,   u"ISEQNO"_s,   u"OBITEM"_s,  u"OBSEQNO"_s,
          u"OPITEM"_s,   u"OSEQNO"_s, u"OUTBACK"_s,  u"OUTP"_s,     u"PHRASE"_s,   u"POITEM"_s,  u"PREPO"_s,
          u"QITEM"_s,    u"QUOT"_s,   u"SALES"_s,    u"SIG"_s,      u"SITEM"_s,    u"STOCK"_s,   u"STSEQNO"_s,
          u"SUP"_s,      u"GUNIT"_s,  u"UNITCHG"_s,  u"USERMARK"_s, u"USERITEM"_s, u"SGOODS"_s,  u"SGITEM"_s,
          u"TRAN"_s,     u"TRITEM"_s},
         database::_indexst,
         database::stDatabase},
        // The consignment database: the upgrade's own list of sixteen, then the counter counts' period counter and
        // the colour-by-size entry's masters.
        {u"CS"_s,
         {u"CABINET"_s,   u"CABITEM"_s,    u"CABITEMBL"_s, u"CBSEQNO"_s, u"CGKITEM"_s,   u"CGOODS"_s, u"CSSEQNO"_s,
          u"CS_DSITEM"_s, u"CS_DSORDER"_s, u"CTMGCHK"_s,   u"UPITEM"_s,  u"UPOB"_s,      u"UPOI"_s,   u"UPOISEQNO"_s,
          u"UPOITEM"_s,   u"UPSEQNO"_s,    u"CGKSEQNO"_s,  u"GITEM"_s,   u"SIZEGROUP"_s, u"SCOLOR"_s},
         database::_indexcs,
         database::csDatabase},
        {u"GA"_s,
         {u"ACC"_s, u"ACITEM"_s, u"HACC"_s, u"HACITEM"_s, u"HITEMS"_s, u"HTOTST"_s, u"ITEMS"_s, u"KIND"_s, u"SEQNO"_s,
          u"TOTST"_s, u"CASHACC"_s, u"CACITEM"_s},
         database::_indexga,
         database::gaDatabase},
        // The posting database: its 24 tables in the builder's alphabetical order.
        {u"SG"_s,
         {u"CASHIAC1"_s, u"CASHIAC2"_s, u"CASHIACC"_s, u"CASHOAC1"_s, u"CASHOAC2"_s, u"CASHOACC"_s,
          u"CTMITEM"_s,  u"DBSOURCE"_s, u"INPACC"_s,   u"INPACC1"_s,  u"INPACC2"_s,  u"INPBACC"_s,
          u"INPBACC1"_s, u"INPBACC2"_s, u"MODEL"_s,    u"MODELI"_s,   u"OUTBACC"_s,  u"OUTBACC1"_s,
          u"OUTBACC2"_s, u"OUTPACC"_s,  u"OUTPACC1"_s, u"OUTPACC2"_s, u"SUPITEM"_s,  u"TSEQNO"_s},
         database::_indexsg,
         database::sgDatabase},
        // The cheque database.
        {u"CK"_s, {u"ACCOUNT"_s, u"CHECKIN"_s, u"CHECKOUT"_s}, database::_indexck, database::ckDatabase},
        // The receipts-and-payments database.
        {u"RC"_s,
         {u"CASH"_s, u"CASHI"_s, u"COSTI"_s, u"RCASHIN"_s, u"RCASHTRA"_s, u"PREOUT"_s, u"PAYCHARGE"_s, u"CASHSEQNO"_s,
          u"RCSEQNO"_s},
         database::_indexrc,
         database::rcDatabase},
        // The customer-relations database: last.
        {u"CR"_s,
         {u"SVEVENT"_s, u"CRSEQNO"_s, u"SVESEQNO"_s, u"WKMSG"_s, u"CRWKSEQNO"_s},
         database::_indexcr,
         database::crDatabase},
        // The touch database: last.
        {u"TS"_s,
         {u"TSMENU"_s,  u"TSMMK"_s,      u"TSMMG"_s,      u"TSMMGS"_s,     u"TSMMGT"_s,     u"TSMMKT"_s,
          u"TSMMGP"_s,  u"TSTST"_s,      u"TSTSTM"_s,     u"TSTSTG"_s,     u"TSTSTGI"_s,    u"TSMENUI"_s,
          u"TASTE"_s,   u"PROMOTION1"_s, u"PROMOTION2"_s, u"PROMOTION3"_s, u"PROMOTION4"_s, u"PROMOTION5"_s,
          u"HOLITEM"_s, u"TSAREA"_s,     u"TSTABLE"_s,    u"TOUTP"_s,      u"TOPITEM"_s,    u"PSUSERMARK"_s,
          u"TSGOODS"_s, u"ENDSALES"_s,   u"CGITEM"_s,     u"BOM"_s,        u"BITEM"_s,      u"PRBITEM"_s,
          u"MAKEI"_s},
         database::_indexts,
         database::tsDatabase},
    };
    return list;
}

std::vector<const MaintainedDatabase *> buildOrder()
{
    // ST first: the other databases' builders may look up its counters.
    static const QStringList order{u"ST"_s, u"SG"_s, u"GA"_s, u"CR"_s, u"CK"_s, u"CS"_s, u"RC"_s, u"TS"_s};
    std::vector<const MaintainedDatabase *> out;
    for (const QString &name : order)
        for (const MaintainedDatabase &d : maintainedDatabases())
            if (d.name == name)
                out.push_back(&d);
    return out;
}

int maintainedTableCount()
{
    int n = 0;
    for (const MaintainedDatabase &d : maintainedDatabases())
        n += int(d.tables.size());
    return n;
}

} // namespace maintenance
