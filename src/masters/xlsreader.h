#pragma once

#include <QString>

#include <functional>

namespace masters {

// One cell of a sheet: its row and column (0-based) and its text as the import reads it.
struct SheetCell
{
    quint32 row = 0;
    quint16 column = 0;
    QString text;
};

// Limits of the reader of older sheets, for its tests.
struct XlsLimits
{
    qint64 memoryBytes = 512LL * 1024 * 1024; // what the reader may allocate beyond what the program holds
    int seconds = 30;                         // its processor and wall-clock time
};

// Reads every cell of the first worksheet of an older (BIFF, .xls) sheet, in row order. The format library
// reads past its buffers on damaged files, so it runs in a child process with a memory and a time limit and
// hands the cells back through a pipe: a damaged or hostile file is a message naming the file, never a crash
// of the program. `take` gets each cell and may refuse it (false with `error`), which ends the reading.
bool readXlsCells(const QString &path, const std::function<bool(const SheetCell &cell, QString *error)> &take,
                  QString *error, const XlsLimits &limits = {});

} // namespace masters
