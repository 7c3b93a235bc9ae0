#include "database/cs/csparts.h"
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"

using namespace database::dsl;

namespace database::cs {

void addCounters(engine::DatabaseDef &db)
{
    // One row of continuous counters (created without it; the numbering routine adds it), one field per kind;
    // consseqno and dsoseqno serve no kind.
    st::addTable(db, "CSSEQNO",
                 {C("consseqno", 10), C("cabseqno", 10), C("upobseqno", 10), C("upoiseqno", 10), C("ckseqno", 10),
                  C("dsoseqno", 10)});
    // Per-period counters of placements, returns, consignment sales and counter counts: one row per period
    // holding the period text and the serial last issued, without the head letter.
    for (const char *name : {"CBSEQNO", "UPSEQNO", "UPOISEQNO", "CGKSEQNO"})
        st::addTable(db, name, {C("seqno", 10)});
}

} // namespace database::cs
