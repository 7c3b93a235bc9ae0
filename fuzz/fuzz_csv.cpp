// The CSV reader and the conversion of its fields into every field type. The first byte chooses the encoding
// and a small field bound, so both the Big5 path and the bound are reached.

#include "fuzzcheck.h"

#include "engine/big5.h"
#include "engine/csv.h"
#include "engine/value.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using engine::FieldType;
    if (size == 0)
        return 0;
    static const engine::FieldDef fields[] = {
        {QStringLiteral("c"), FieldType::Char, 10, 0},   {QStringLiteral("n"), FieldType::Numeric, 14, 4},
        {QStringLiteral("d"), FieldType::Date, 8, 0},    {QStringLiteral("t"), FieldType::DateTime, 8, 0},
        {QStringLiteral("l"), FieldType::Logical, 1, 0}, {QStringLiteral("m"), FieldType::Memo, 4, 0},
        {QStringLiteral("i"), FieldType::Integer, 4, 0},
    };
    engine::CsvOptions options;
    options.encoding = data[0] & 1 ? engine::TextEncoding::Big5 : engine::TextEncoding::Utf8;
    options.maxFieldBytes = data[0] & 2 ? 64 : options.maxFieldBytes;
    options.maxFields = data[0] & 4 ? 8 : options.maxFields;
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    buffer.open(QIODevice::ReadOnly);
    engine::CsvReader reader(&buffer, options);
    QStringList record;
    qint64 lastLine = 0;
    while (reader.next(&record)) {
        FUZZ_CHECK(reader.line() > lastLine);
        FUZZ_CHECK(record.size() <= options.maxFields);
        lastLine = reader.line();
        for (const QString &text : record) {
            for (const engine::FieldDef &f : fields) {
                QVariant v;
                QString error;
                if (engine::fromText(text, f, &v, &error)) {
                    if (f.type == FieldType::Char)
                        FUZZ_CHECK(engine::big5::width(v.toString()) == f.width);
                    if (f.type == FieldType::Numeric)
                        FUZZ_CHECK(v.value<engine::Decimal>().fits(f.width, f.decimals));
                } else {
                    FUZZ_CHECK(!error.isEmpty());
                }
            }
        }
    }
    return 0;
}
