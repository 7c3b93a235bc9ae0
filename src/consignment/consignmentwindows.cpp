#include "consignment/consignmentwindows.h"

#include "consignment/goodshow.h"

namespace consignment {

void registerWindows()
{
    registerGoodsPhotoWindow();
}

} // namespace consignment
