#pragma once

// The small helpers the fixtures share: numbers written as their text, settings written at a byte position,
// rows put into a table (straight or through a table cursor), and the program folder of a test.

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace testsupport {

// A decimal written as its text ("12.50").
inline engine::Decimal dec(const char *text)
{
    return engine::Decimal::fromString(QString::fromLatin1(text));
}

// The same as a field value.
inline QVariant num(const char *text)
{
    return QVariant::fromValue(dec(text));
}

// Writes `value` into a settings string from byte position `pos`, over `width` bytes (its own Big5 width when
// not given: a shorter value is padded with blanks, a longer one cut).
inline void mark(QChar key, int pos, const QString &value, int width = -1)
{
    runtime::Settings::instance().setMark(key, pos, width < 0 ? engine::big5::width(value) : width, value);
}

// Appends a row with the given fields to a table (each normalised by its field); a refusal fails the test.
inline void addRow(engine::Database &db, const QString &table,
                   const std::vector<database::rules::detail::FieldValue> &values)
{
    QString err;
    ASSERT_TRUE(database::rules::detail::appendRow(db, table, values, &err)) << err.toStdString();
}

// Appends a blank record to a table through a table cursor and fills the given fields (each normalised by
// its field as the cursor does); a refusal fails the test.
inline void addRecord(engine::Database &db, const QString &table, const QVariantMap &values)
{
    engine::DataSession s(db);
    engine::TableCursor *t = s.useTable(table);
    ASSERT_TRUE(t) << table.toStdString();
    QString err;
    ASSERT_TRUE(t->appendBlank(&err) && (values.isEmpty() || t->replace(values, &err)))
        << table.toStdString() << ": " << err.toStdString();
}

// Makes `dir` the running program's folder, with its temporary folder in tmp/, and the subfolders made under it.
// False when one of them could not be made.
inline bool useProgramFolder(const QTemporaryDir &dir, std::initializer_list<const char *> subfolders)
{
    runtime::env().setProgramFolder(dir.path());
    runtime::env()._xtemppath = dir.filePath(QStringLiteral("tmp")) + u'/';
    bool made = true;
    for (const char *sub : subfolders)
        made = QDir().mkpath(dir.filePath(QString::fromLatin1(sub))) && made;
    return made;
}

// The same helpers as members of a fixture's base, so that the fixtures built on it and their tests call them
// unqualified.
struct Toolbox
{
    static engine::Decimal dec(const char *text) { return testsupport::dec(text); }
    static QVariant num(const char *text) { return testsupport::num(text); }
    static void mark(QChar key, int pos, const QString &value, int width = -1)
    {
        testsupport::mark(key, pos, value, width);
    }
};

} // namespace testsupport
