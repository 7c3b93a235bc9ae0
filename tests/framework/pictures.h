#pragma once

// Pictures compared by the framework's paint tests.

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace picturetest {

// The largest difference of one colour channel between two pictures of the same size; 256 when the sizes differ.
inline int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            for (int shift : {0, 8, 16, 24})
                most = std::max(most, std::abs(int((p[col] >> shift) & 0xff) - int((q[col] >> shift) & 0xff)));
    }
    return most;
}

} // namespace picturetest
