#include "database/st/stbuild.h"
#include "database/st/stlookup.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;

namespace database::st {

// The payment window's views, twins of the receipt views with the payment tables and the supplier.
void addPaymentViews(engine::DatabaseDef &db)
{
    const engine::TableDef cashout = declaredTable(db, u"CASHOUT"_s);
    const engine::TableDef cashotra = declaredTable(db, u"CASHOTRA"_s);
    const engine::TableDef cashotrb = declaredTable(db, u"CASHOTRB"_s);
    const engine::TableDef sup = declaredTable(db, u"SUP"_s);

    db.views.push_back(editableView(u"CASHOUT_V"_s, cashout, {u"cashino"_s}, {u"cashino"_s}));
    // Settled purchases and set-off returns come in document-number order.
    db.views.push_back(itemView(u"CASHOTRA_V"_s, cashotra, u"cashino"_s, u"CASHOUT_V.cashino"_s, {u"tradeno"_s},
                                {u"cashino"_s, u"tradeno"_s}));
    db.views.push_back(itemView(u"CASHOTRB_V"_s, cashotrb, u"cashino"_s, u"CASHOUT_V.cashino"_s, {u"tradeno"_s},
                                {u"cashino"_s, u"tradeno"_s}));
    db.views.push_back(
        searchViewWithName(u"CASHOUT_SV"_s, cashout, u"cashino"_s, sup, u"supno"_s, u"supno"_s, u"supname"_s));
}

} // namespace database::st
