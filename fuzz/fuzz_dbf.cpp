// dBase tables and their memo files as other programs (the telephone host, old data) write them. The first
// byte chooses the memo file's kind and, with the second, where the input splits into table and memo.

#include "fuzzcheck.h"
#include "fuzzfile.h"

#include "engine/big5.h"
#include "engine/decimal.h"
#include "platform/dbf.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const bool fpt = data[0] & 1;
    const size_t split = 2 + std::min(size - 2, size_t(data[1]) * 16);
    QFile::remove(fuzzFile(QStringLiteral("t.fpt"), nullptr, 0));
    QFile::remove(fuzzFile(QStringLiteral("t.dbt"), nullptr, 0));
    const QString table = fuzzFile(QStringLiteral("t.dbf"), data + split, size - split);
    fuzzFile(fpt ? QStringLiteral("t.fpt") : QStringLiteral("t.dbt"), data + 2, split - 2);
    QString error;
    std::unique_ptr<platform::DbfFile> t = platform::DbfFile::open(table, false, &error);
    if (!t) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    const QList<platform::DbfField> &fields = t->fields();
    qint64 seen = 0;
    t->scan(2000, [&](qint64 recno, const QByteArray &record) {
        FUZZ_CHECK(recno > seen);
        seen = recno;
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant v = t->fieldValue(record, i);
            if (fields.at(i).type == u'C')
                FUZZ_CHECK(engine::big5::width(v.toString()) <= fields.at(i).width);
            if (fields.at(i).type == u'N' && !v.isValid())
                FUZZ_CHECK(!t->lastReadError().isEmpty());
        }
        // The record read on its own reads the same.
        for (int i = 0; i < fields.size(); ++i)
            FUZZ_CHECK(t->value(recno, i) == t->fieldValue(record, i) || fields.at(i).type == u'M');
        return true;
    });
    return 0;
}
