// Report layouts and row expressions from any bytes: the loader (the JSON, the lines its faults name, the
// compile of every expression, of which nothing may run), then every expression of a loaded layout, or the
// input itself as one expression, evaluated on a row of named values under small limits, so a loop or an
// allocation without end stops with a message.

#include "fuzzcheck.h"

#include "engine/decimal.h"
#include "report/layout.h"
#include "report/rowexpr.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_layout";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const int lines = int(bytes.count('\n')) + 1;
    report::LayoutError error;
    const auto layout = report::parseLayout(bytes, u"rpt/fuzz.json"_s, &error);
    QStringList exprs;
    if (layout) {
        FUZZ_CHECK(!layout->bands.isEmpty());
        for (const report::Band &b : layout->bands) {
            FUZZ_CHECK(b.line >= 1 && b.line <= lines);
            exprs << b.printWhen;
            for (const report::LayoutObject &o : b.objects) {
                FUZZ_CHECK(o.line >= 1 && o.line <= lines);
                exprs << o.expr << o.printWhen;
            }
        }
        for (const report::Group &g : layout->groups)
            exprs << g.expr;
        for (const report::Variable &v : layout->variables)
            exprs << v.expr;
        for (const report::Relation &r : layout->relations)
            exprs << r.key;
    } else {
        FUZZ_CHECK(!error.message.isEmpty());
        FUZZ_CHECK(error.line >= 0 && error.line <= lines);
        exprs << QString::fromUtf8(bytes);
    }
    static const QVariantMap values{
        {u"amount"_s, QVariant::fromValue(engine::Decimal(1250, 2))}, {u"goodname"_s, u"筆記本"_s}, {u"_pageno"_s, 1}};
    report::RowEvaluator eval(nullptr, &values, {200, qint64(64) << 20});
    for (const QString &e : exprs) {
        if (e.trimmed().isEmpty())
            continue;
        QString fault;
        const QVariant v = eval.eval(e, &fault);
        FUZZ_CHECK(v.isValid() || !fault.isEmpty());
        // What the loader compiled compiles again when it runs.
        FUZZ_CHECK(!layout || !fault.startsWith(u"SyntaxError"_s));
    }
    return 0;
}
