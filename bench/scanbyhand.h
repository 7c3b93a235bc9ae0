#pragma once

// A data-collector file read by hand, for the floors of the imports' benchmarks: the records of the benchmarks'
// layout, cut at fixed columns with no help from the program.

#include "benchcommon.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

namespace bench {

// A record of the benchmarks' layout: the code in columns 1-10, the quantity in 11-16, the warehouse in 17-20 (blank
// when the layout has none), each trimmed; the quantity in units of four decimals.
struct ScanRecord
{
    QByteArray code, stno;
    qint64 quantity = 0;
};
inline std::vector<ScanRecord> readScanFile(const char *who, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        die(who, QStringLiteral("the scan file cannot be read"));
    const QByteArray bytes = file.readAll();
    std::vector<ScanRecord> out;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        const QByteArray line = bytes.mid(at, end - at).chopped(1); // without the CR
        at = end + 1;
        out.push_back(
            {line.left(10).trimmed(), line.mid(16, 4).trimmed(), line.mid(10, 6).trimmed().toLongLong() * 10'000});
    }
    return out;
}

} // namespace bench
