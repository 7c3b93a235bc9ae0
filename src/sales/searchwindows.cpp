#include "documents/docsearchwindows.h"
#include "sales/outpcsfmt.h"
#include "sales/saleswindows.h"

namespace sales {

using documents::DocKind;

void registerDocumentSearchWindows()
{
    for (DocKind kind : {DocKind::Sales, DocKind::Quotation})
        documents::registerDocumentSearchWindows(kind);
    framework::registerWindow(QStringLiteral("outpcsfmt"), [] { return new outpcsfmt; });
}

} // namespace sales
