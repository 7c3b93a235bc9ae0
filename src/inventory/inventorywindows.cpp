#include "inventory/inventorywindows.h"

#include "documents/docsearchwindows.h"
#include "inventory/lookstrg.h"
#include "inventory/ogoodadd.h"
#include "inventory/pdstno.h"
#include "inventory/ptran.h"

using namespace Qt::StringLiterals;

namespace inventory {

namespace {

// The document kit's finding windows under the transfer's names: seektran, transfmt, looktran, looktranbrs.
void registerTransferFinding()
{
    using documents::DocKind;
    const documents::DocSpec &spec = documents::docSpec(DocKind::Transfer);
    framework::registerWindow(spec.seekWindow, [] { return new documents::docseek(DocKind::Transfer); });
    framework::registerWindow(spec.queryWindow, [] { return new documents::docquery(DocKind::Transfer); });
    framework::registerWindow(spec.listWindow, [] { return new documents::doclist(DocKind::Transfer); });
    framework::registerWindow(spec.browseWindow, [] { return new documents::docbrowse(DocKind::Transfer); });
}

} // namespace

void registerWindows()
{
    framework::registerWindow(u"ogoodadd"_s, [] { return new ogoodadd; });
    registerTransferFinding();
    framework::registerWindow(u"lookstrg"_s, [] { return new lookstrg; });
    framework::registerWindow(u"ptran"_s, [] { return new ptran; });
    framework::registerWindow(u"pdstno"_s, [] { return new pdstno; });
}

} // namespace inventory
