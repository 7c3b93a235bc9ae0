#include "masters/xlsreader.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

// The child's messages: each cell as row (4 bytes), column (2), length (4) and UTF-8 text; a row of
// kEndRow ends the sheet, kFailRow carries the reason the child stopped.
constexpr quint32 kEndRow = 0xffffffff;
constexpr quint32 kFailRow = 0xfffffffe;

class PipeWriter
{
public:
    explicit PipeWriter(int fd) : m_fd(fd) {}
    bool cell(quint32 row, quint16 column, const QByteArray &text)
    {
        put(row, 4);
        put(column, 2);
        put(quint32(text.size()), 4);
        m_buffer += text;
        return m_buffer.size() < (1 << 16) || flush();
    }
    bool flush()
    {
        qsizetype done = 0;
        while (done < m_buffer.size()) {
            const ssize_t n = ::write(m_fd, m_buffer.constData() + done, size_t(m_buffer.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        m_buffer.clear();
        return true;
    }

private:
    void put(quint32 v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            m_buffer += char(v >> (8 * i) & 0xff);
    }
    int m_fd;
    QByteArray m_buffer;
};

// In the child: reads the sheet and writes its cells; the exit code says only whether the pipe held.
int readInChild(const QByteArray &file, int fd)
{
    PipeWriter out(fd);
    const auto fail = [&](const char *why) {
        out.cell(kFailRow, 0, QByteArray(why));
        out.flush();
        return 0;
    };
    const void *handle = nullptr;
    if (freexl_open(file.constData(), &handle) != FREEXL_OK)
        return fail("open");
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return fail("sheet");
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                return fail("cell");
            QByteArray text;
            switch (cell.type) {
            case FREEXL_CELL_INT:
                text = QByteArray::number(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = QByteArray::number(cell.value.double_value, 'g', 15);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = cell.value.text_value ? QByteArray(cell.value.text_value) : QByteArray();
                break;
            default:
                break;
            }
            if (!out.cell(r, c, text))
                return 1;
        }
    freexl_close(handle);
    out.cell(kEndRow, 0, {});
    return out.flush() ? 0 : 1;
}

// What the program's address space holds now, so the child's limit counts only what the reader adds.
qint64 currentAddressSpace()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readLine().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

class ChildReader
{
public:
    explicit ChildReader(int fd, int seconds)
        : m_fd(fd), m_deadline(std::chrono::steady_clock::now() + std::chrono::seconds(seconds))
    {
    }
    // The next `n` bytes; false at the end of the pipe or past the deadline.
    bool read(char *into, qsizetype n)
    {
        while (n > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline -
                                                                                    std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                m_timedOut = true;
                return false;
            }
            pollfd p{m_fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, int(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                continue; // the deadline is checked again
            const ssize_t got = ::read(m_fd, into, size_t(n));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            into += got;
            n -= got;
        }
        return true;
    }
    bool number(quint32 *v, int bytes)
    {
        unsigned char b[4] = {};
        if (!read(reinterpret_cast<char *>(b), bytes))
            return false;
        *v = 0;
        for (int i = 0; i < bytes; ++i)
            *v |= quint32(b[i]) << (8 * i);
        return true;
    }
    bool timedOut() const { return m_timedOut; }

private:
    int m_fd;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_timedOut = false;
};

} // namespace

bool readXlsCells(const QString &path, const std::function<bool(const SheetCell &, QString *)> &take, QString *error,
                  const XlsLimits &limits)
{
    const QString name = QFileInfo(path).fileName();
    const auto damaged = [&] {
        *error = u"試算表檔 %1 無法開啟或已損壞"_s.arg(name);
        return false;
    };
    const QByteArray file = QFile::encodeName(path);
    const qint64 memory = currentAddressSpace() + limits.memoryBytes;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return damaged();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return damaged();
    }
    if (pid == 0) {
        ::close(fds[0]);
        const rlimit as{rlim_t(memory), rlim_t(memory)};
        ::setrlimit(RLIMIT_AS, &as);
        const rlimit cpu{rlim_t(limits.seconds), rlim_t(limits.seconds)};
        ::setrlimit(RLIMIT_CPU, &cpu);
        const rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        ::_exit(readInChild(file, fds[1]));
    }
    ::close(fds[1]);
    ChildReader in(fds[0], limits.seconds);
    bool ended = false, refused = false;
    QByteArray failure;
    while (!ended && !refused) {
        quint32 row = 0, column = 0, length = 0;
        if (!in.number(&row, 4) || !in.number(&column, 2) || !in.number(&length, 4))
            break;
        if (length > (1u << 24))
            break; // no cell of a real sheet holds 16 MB: the stream is not the reader's
        QByteArray text(qsizetype(length), Qt::Uninitialized);
        if (!in.read(text.data(), text.size()))
            break;
        if (row == kEndRow) {
            ended = true;
        } else if (row == kFailRow) {
            failure = text;
            break;
        } else if (!take({row, quint16(column), QString::fromUtf8(text)}, error)) {
            refused = true;
        }
    }
    ::close(fds[0]);
    if (!ended)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (refused)
        return false;
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    if (failure == "sheet") {
        *error = u"試算表檔 %1 沒有可讀取的工作表"_s.arg(name);
        return false;
    }
    if (in.timedOut() || (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))) {
        *error = u"試算表檔 %1 讀取超過 %2 秒,可能已損壞"_s.arg(name).arg(limits.seconds);
        return false;
    }
    return damaged();
}

} // namespace masters
