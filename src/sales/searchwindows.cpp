/*
 * Has the documents layer register its search windows for sales and quotations, then its shared
 * windows once.
 */
#include "documents/docsearchwindows.h"
#include "documents/sharedwindows.h"
#include "sales/saleswindows.h"

namespace sales {

using documents::DocKind;

void registerDocumentSearchWindows()
{
    for (DocKind kind : {DocKind::Sales, DocKind::Quotation})
        documents::registerDocumentSearchWindows(kind);
    documents::registerSharedWindows();
}

} // namespace sales
