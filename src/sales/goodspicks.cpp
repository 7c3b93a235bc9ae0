/*
 * Holds the constant tables that fit the shared bulk fill to the sales, five-line and quotation
 * windows, and registers the windows that the line grids open by name. A table names a window, the
 * views and fields to work on and the way totals are formed. The window names in the tables must
 * match those in registerGoodsPickWindows, which has to run before any of these windows is called.
 */
#include "sales/goodspicks.h"

#include "documents/bulkfilldialog.h"
#include "sales/saleswindows.h"

using namespace Qt::StringLiterals;

namespace sales {

// Built on the first call and then shared, so the reference stays good until the program ends. The
// values are matched to the struct's members by position: two strings or two flags swapped would
// still compile.
const documents::BulkFillTable &salesBulkFill()
{
    static const documents::BulkFillTable t{u"opgoodadd"_s,
                                            u"outp_v"_s,
                                            u"opitem_v"_s,
                                            u"OPITEM"_s,
                                            u"tradedate"_s,
                                            u"saleprice"_s,
                                            271,
                                            true,
                                            true,
                                            false,
                                            documents::BulkTotals::LineAmount};
    return t;
}

// Uses the same window and views as the sales table but differs in three places: the price field
// is saleprice2, the last flag is true and the totals go by package amount.
const documents::BulkFillTable &fiveLineBulkFill()
{
    static const documents::BulkFillTable t{u"opgoodadd"_s,
                                            u"outp_v"_s,
                                            u"opitem_v"_s,
                                            u"OPITEM"_s,
                                            u"tradedate"_s,
                                            u"saleprice2"_s,
                                            271,
                                            true,
                                            true,
                                            true,
                                            documents::BulkTotals::PackageAmount};
    return t;
}

// Has its own window, views and date field, and all three flags are false; only the price field
// name is shared with the sales table.
const documents::BulkFillTable &quotationBulkFill()
{
    static const documents::BulkFillTable t{u"qtgoodadd"_s,
                                            u"quot_v"_s,
                                            u"qitem_v"_s,
                                            u"QITEM"_s,
                                            u"datadate"_s,
                                            u"saleprice"_s,
                                            245,
                                            false,
                                            false,
                                            false,
                                            documents::BulkTotals::Quotation};
    return t;
}

// Two classes serve two names each, told apart by the constructor argument: lookprice by its price
// history, goodadd by its flag. The factories make a new window at each call.
void registerGoodsPickWindows()
{
    framework::registerWindow(u"lookprice"_s, [] { return new lookprice(PriceHistory::Sales); });
    framework::registerWindow(u"lookcqpri"_s, [] { return new lookprice(PriceHistory::Quotations); });
    framework::registerWindow(u"getgoods"_s, [] { return new getgoods; });
    framework::registerWindow(u"lookgetg"_s, [] { return new lookgetg; });
    framework::registerWindow(u"opgoodadd"_s, [] { return new documents::goodadd(true); });
    framework::registerWindow(u"qtgoodadd"_s, [] { return new documents::goodadd(false); });
}

} // namespace sales
