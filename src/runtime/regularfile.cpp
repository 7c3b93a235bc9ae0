/*
 * Opens a path, checks the open descriptor and reads the content into memory under a size limit.
 * Control runs through open, fstat, type check, size check and read loop, and each refusal leaves
 * through failed() with a status. A local guard owns the descriptor, so it is closed on every way
 * out.
 */
#include "runtime/regularfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

using Status = RegularFileRead::Status;

RegularFileRead failed(Status status, int err = 0)
{
    RegularFileRead r;
    r.status = status;
    if (err != 0)
        r.reason = QString::fromLocal8Bit(std::strerror(err));
    return r;
}

} // namespace

RegularFileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        return failed(err == ENOENT ? Status::Missing : Status::CannotOpen, err);
    }
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return failed(Status::CannotRead, errno);
    if (!S_ISREG(st.st_mode))
        return failed(Status::NotAFile);
    if (st.st_size > maxBytes) {
        RegularFileRead r = failed(Status::TooLarge);
        r.size = qint64(st.st_size);
        return r;
    }
    // Read up to one byte past the bound, so a file that grows while it is read is still caught.
    RegularFileRead r;
    // A file of 100 bytes under a limit of 1000 gets a buffer of 101: the spare byte lets a
    // further read return 0 for the end without a resize.
    r.bytes = QByteArray(qsizetype(std::min<qint64>(st.st_size, maxBytes) + 1), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < maxBytes + 1) {
        // Full here means the file holds more than fstat said, so the buffer goes to its largest
        // size in one step.
        if (got == r.bytes.size())
            r.bytes.resize(qsizetype(maxBytes + 1));
        const ssize_t n = ::read(fd, r.bytes.data() + got, size_t(r.bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(Status::CannotRead, errno);
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes)
        return failed(Status::TooLarge);
    r.bytes.resize(got);
    return r;
}

} // namespace runtime
