#include "platform/secretfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString failure(const QString &what, const QString &path, int err)
{
    return u"%1 %2 無法寫入: %3"_s.arg(what, QDir::toNativeSeparators(path),
                                       QString::fromLocal8Bit(std::strerror(err)));
}

} // namespace

QString readSecretFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st
    {
    };
    if (::stat(name.constData(), &st) != 0)
        return {};
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::chmod(name.constData(), S_IRUSR | S_IWUSR);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool writeSecretFile(const QString &path, const QString &secret, const QString &what, QString *error)
{
    const QByteArray target = QFile::encodeName(path);
    if (secret.isEmpty()) {
        if (::unlink(target.constData()) != 0 && errno != ENOENT) {
            if (error)
                *error = failure(what, path, errno);
            return false;
        }
        return true;
    }
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data()); // created 0600, whatever the umask
    if (fd < 0) {
        if (error)
            *error = failure(what, path, errno);
        return false;
    }
    int err = 0;
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !writeAll(fd, secret.toUtf8()) || ::fsync(fd) != 0)
        err = errno ? errno : EIO;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temp.constData(), target.constData()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.constData());
        if (error)
            *error = failure(what, path, err);
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int dirfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (dirfd >= 0) {
        ::fsync(dirfd);
        ::close(dirfd);
    }
    return true;
}

} // namespace platform
