#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stparts.h"

using namespace database::dsl;

namespace database::st {

void addCounters(engine::DatabaseDef &db)
{
    // One row of continuous counters, one field per document kind: the head letter and five-digit serial of
    // the last number issued. The numbering routine adds the row when it first takes a number.
    addTable(db, "STSEQNO",
             {C("outseqno", 10),  C("ocashseqno", 10), C("inpseqno", 10),  C("icashseqno", 10), C("ordseqno", 10),
              C("poseqno", 10),   C("quoseqno", 10),   C("transeqno", 10), C("stranseqno", 10), C("borroseqno", 10),
              C("outbseqno", 10), C("inpbseqno", 10),  C("retseqno", 10),  C("chaseqno", 10),   C("chkstockno", 10),
              C("bmgseqno", 10),  C("reqseqno", 10),   C("smopseqno", 10), C("ctmpseqno", 10),  C("inseqno", 10),
              C("ppseqno", 10),   C("tcashseqno", 10), C("bmcseqno", 10),  C("instockno", 10)});

    // Per-period counters (sales, sales returns, receipts, purchases, purchase returns): one row per period
    // prefix holding the prefix and the serial of the last number issued in that period.
    for (const char *name : {"OSEQNO", "OBSEQNO", "CHISEQNO", "ISEQNO", "IBSEQNO"})
        addTable(db, name, {C("seqno", 10)});
}

} // namespace database::st
