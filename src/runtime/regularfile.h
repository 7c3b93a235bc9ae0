#pragma once

#include <QByteArray>
#include <QString>

namespace runtime {

// A file from outside (the settings file, a data collector's file) read whole, and only when it is what its name
// promises: opened without waiting (a named pipe would block the window for ever) and checked on the open
// descriptor, so what is checked is what is read. A device, a pipe or a folder under the name, or a file larger
// than the reader's bound (also one that grows past it while it is read, or a sparse file of that size), is refused
// before anything is read into memory.
struct RegularFileRead
{
    enum class Status {
        Ok,
        Missing,    // no such file
        CannotOpen, // reason: the system's
        CannotRead, // reason: the system's
        NotAFile,   // a device, a pipe, a folder …
        TooLarge,   // size: what the file system gave, or -1 when it grew past the bound while it was read
    };
    Status status = Status::Ok;
    QByteArray bytes; // Ok: the whole file
    QString reason;
    qint64 size = -1;
};

RegularFileRead readRegularFile(const QString &path, qint64 maxBytes);

} // namespace runtime
