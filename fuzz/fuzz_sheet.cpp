// Sheets of the goods and customer imports: the input as a .xlsx archive, or (first byte odd) behind the
// older format's signature, read by the reader that runs apart from the program.

#include "fuzzcheck.h"
#include "fuzzfile.h"

#include "masters/masterimport.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    QByteArray bytes;
    if (data[0] & 1)
        bytes = QByteArray::fromHex("d0cf11e0a1b11ae1");
    else if (size < 2 || data[1] != 'P')
        bytes = QByteArray("PK\x03\x04", 4);
    bytes += QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString path = fuzzFile(QStringLiteral("sheet.xls"), reinterpret_cast<const uint8_t *>(bytes.constData()),
                                  size_t(bytes.size()));
    std::vector<masters::ImportRecord> records;
    QString error;
    if (!masters::readImportFile(masters::ImportKind::Xls, path, {}, &records, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(records.size() <= 200000);
    qint64 cells = 0;
    for (const masters::ImportRecord &r : records) {
        FUZZ_CHECK(r.values.size() <= 256);
        cells += r.values.size();
    }
    FUZZ_CHECK(cells <= 2000000 + 256);
    return 0;
}
