#pragma once

// The program folder as a print works in it, for the test areas that know where the shipped layouts are
// (VEZIZ_SOURCE_DIR).

#include "runtime/env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// The names (without ".json") of the shipped layouts whose file names match `pattern`.
inline QStringList shippedLayouts(const QString &pattern)
{
    QStringList out;
    for (const QFileInfo &f : QDir(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt")).entryInfoList({pattern}, QDir::Files))
        out << f.completeBaseName();
    return out;
}

// The program folder's tmp (the print's work folder), prg and rpt folders, and the shipped layouts `layouts`
// (names without ".json") copied into rpt.
inline void usePrintFolders(const QTemporaryDir &program, const QStringList &layouts)
{
    runtime::env()._xtemppath = program.filePath(QStringLiteral("tmp")) + u'/';
    for (const char *d : {"tmp", "prg", "rpt"})
        QDir().mkpath(program.filePath(QString::fromLatin1(d)));
    for (const QString &name : layouts)
        QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + name + QStringLiteral(".json"),
                    program.filePath(QStringLiteral("rpt/") + name + QStringLiteral(".json")));
}

} // namespace testsupport
