#include "runtime/beep.h"

namespace runtime {

namespace {
BeepHandler &handler()
{
    static BeepHandler h;
    return h;
}
} // namespace

void setBeepHandler(BeepHandler h)
{
    handler() = std::move(h);
}

void beep()
{
    if (const BeepHandler &h = handler())
        h();
}

} // namespace runtime
