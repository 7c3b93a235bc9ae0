#include "consignment/consignmentwindows.h"

#include "consignment/goodshow.h"
#include "consignment/linedialogs.h"
#include "documents/docsearchwindows.h"

namespace consignment {

void registerWindows()
{
    registerGoodsPhotoWindow();
    registerLineDialogs();
    for (const documents::DocKind kind : {documents::DocKind::Placement, documents::DocKind::CounterReturn})
        documents::registerDocumentSearchWindows(kind);
}

} // namespace consignment
