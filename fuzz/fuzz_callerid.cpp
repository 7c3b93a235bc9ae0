// The simulated caller-ID box's feed file: any bytes as the file a tester or another program drops; every
// line is read into buffers of the box's sizes, which never grow.

#include "fuzzcheck.h"
#include "fuzzfile.h"

#include "platform/callerid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString feed = fuzzFile(QStringLiteral("callerid.sim"), data, size);
    platform::SimulatedCallerIdDevice box(feed);
    FUZZ_CHECK(box.AD101_InitDevice(0) == 1);
    for (int line = 0; line < 4; ++line)
        for (int call = 0; call < 8; ++call) {
            QByteArray number(32, ' '), name(16, ' '), time(16, ' ');
            const int n = box.AD101_GetCallerID(line, number, name, time);
            FUZZ_CHECK(number.size() == 32 && name.size() == 16 && time.size() == 16);
            FUZZ_CHECK(n >= 0 && n <= 32);
            if (n == 0)
                break;
            box.AD101_ClearCallerID(line);
        }
    box.AD101_FreeDevice();
    return 0;
}
