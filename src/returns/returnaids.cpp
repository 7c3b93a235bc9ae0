#include "returns/returnaids.h"

#include "documents/bulkfilldialog.h"
#include "documents/docsearchwindows.h"
#include "documents/qtycalculator.h"
#include "documents/remark.h"
#include "documents/taxrate.h"
#include "framework/stdforms.h"

using namespace Qt::StringLiterals;

namespace returns {

namespace {

void registerLineDialogs()
{
    if (const std::optional<documents::QtyCalculatorKind> k = documents::threeUnitCalculator(u"getobqty"_s))
        documents::registerQtyCalculator(*k);
    const QString caption = u"請輸入稅率"_s, box = u"稅率"_s, field = u"taxrate"_s;
    documents::registerPercentDialog(
        {u"getobtax"_s, u"getobtax"_s, caption, box, field, engine::Decimal::fromInt(5), QString()});
    // A rate typed into the header stays, whichever button closes the dialog.
    documents::registerPercentDialog({u"getobtaxrate"_s, u"getobtaxrate"_s, caption, box, field, {}, u"outpback_v"_s});
    documents::registerLineRemarkDialog({u"outbrem"_s, u"obitem_v"_s, u"rem"_s, 60, false});
    framework::registerWindow(u"opgoodaddo"_s,
                              [] { return new documents::goodadd(documents::goodadd::Kind::SalesReturn); });
}

void registerFindingWindows()
{
    documents::registerDocumentSearchWindows(documents::DocKind::SalesReturn);
    // The customer's sales of the return's copy, listed by the return window; a quit hands back empty text.
    framework::registerWindow(u"lookoutp1"_s,
                              [] { return new documents::doclist(documents::DocKind::Sales, u"lookoutp1"_s); });
}

} // namespace

void registerReturnAids()
{
    registerLineDialogs();
    registerFindingWindows();
}

} // namespace returns
