#include "consignment/consignmentwindows.h"

#include "consignment/cabinet.h"
#include "consignment/goodshow.h"

namespace consignment {

void registerWindows()
{
    registerCabinetWindow();
    registerGoodsPhotoWindow();
}

} // namespace consignment
