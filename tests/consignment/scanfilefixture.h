#pragma once

// What the data-collector import tests share: the record layout of the settings and data-collector files written
// into a temporary folder.

#include "engine/big5.h"
#include "runtime/settings.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scantest {

// The record layout: the goods code and the quantity each at a start (from 1) for a length, switched on or off;
// no warehouse.
inline void setScanLayout(int goodsStart, int goodsLength, bool goodsOn, int qtyStart, int qtyLength, bool qtyOn)
{
    auto mark = [](int pos, const QString &value) {
        runtime::Settings::instance().setMark(u'5', pos, engine::big5::width(value), value);
    };
    auto field = [&](int pos, int start, int length, bool on) {
        mark(pos, QStringLiteral("%1").arg(start, -3));
        mark(pos + 3, QStringLiteral("%1").arg(length, -3));
        mark(pos + 6, on ? QStringLiteral("1") : QStringLiteral("0"));
    };
    field(154, goodsStart, goodsLength, goodsOn);
    field(161, qtyStart, qtyLength, qtyOn);
    field(168, 0, 0, false);
}

// Data-collector files in a folder of their own, removed with it.
class ScanFiles
{
public:
    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Writes `text` as the file `name` and returns its path.
    QString write(const QString &name, const QByteArray &text) const
    {
        const QString p = path(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
        f.write(text);
        return p;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace scantest
