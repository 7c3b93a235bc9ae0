#include "documents/docsearchwindows.h"
#include "sales/outpcsfmt.h"
#include "sales/saleswindows.h"

namespace sales {

using documents::docbrowse;
using documents::DocKind;
using documents::doclist;
using documents::docquery;
using documents::docseek;
using documents::DocSpec;
using documents::docSpec;

void registerDocumentSearchWindows()
{
    for (DocKind kind : {DocKind::Sales, DocKind::Quotation}) {
        const DocSpec &spec = docSpec(kind);
        framework::registerWindow(spec.seekWindow, [kind] { return new docseek(kind); });
        framework::registerWindow(spec.queryWindow, [kind] { return new docquery(kind); });
        framework::registerWindow(spec.listWindow, [kind] { return new doclist(kind); });
        framework::registerWindow(spec.browseWindow, [kind] { return new docbrowse(kind); });
    }
    framework::registerWindow(QStringLiteral("outpcsfmt"), [] { return new outpcsfmt; });
}

} // namespace sales
