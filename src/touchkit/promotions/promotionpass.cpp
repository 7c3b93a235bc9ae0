#include "touchkit/promotions/promotionpass.h"

#include "touchkit/display/secondscreen.h"
#include "touchkit/host/tshost.h"

namespace touchkit::promotions {

PromotionPass::PromotionPass(tshost &host, PromotionPickers &pickers, SecondScreen &screen)
    : m_host(host), m_pickers(pickers), m_screen(screen)
{
}

PassResult PromotionPass::run(const PassDish &dish)
{
    Q_UNUSED(dish);
    return {};
}

} // namespace touchkit::promotions
