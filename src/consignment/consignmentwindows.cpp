#include "consignment/consignmentwindows.h"

#include "consignment/goodshow.h"
#include "documents/docsearchwindows.h"

namespace consignment {

void registerWindows()
{
    registerGoodsPhotoWindow();
    for (const documents::DocKind kind : {documents::DocKind::Placement, documents::DocKind::CounterReturn})
        documents::registerDocumentSearchWindows(kind);
}

} // namespace consignment
