#include "runtime/activitylog.h"

#include "engine/big5.h"
#include "engine/schema.h"
#include "engine/value.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/wording.h"
#include "runtime/workstation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

constexpr int kAppendBusyMs = 10000; // an append waits this long for an archiving or another append
constexpr int kArchiveBusyMs = 2000; // the archiving's wait before it asks the user
constexpr int kMaxArchiveCopies = 999;

QString sqliteError(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"out of memory"_s;
}

// A short-lived connection to the log file: opened for one append, one check or one archiving.
class LogConnection
{
public:
    LogConnection(const QString &path, bool create, int busyMs)
    {
        const QByteArray file = QFile::encodeName(path);
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(file.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            m_error = sqliteError(m_db);
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            return;
        }
        sqlite3_busy_timeout(m_db, busyMs);
        sqlite3_extended_result_codes(m_db, 1);
        engine::big5::registerCollation(m_db);
        exec("PRAGMA synchronous=FULL");
    }
    ~LogConnection()
    {
        if (m_db)
            sqlite3_close_v2(m_db);
    }
    LogConnection(const LogConnection &) = delete;
    LogConnection &operator=(const LogConnection &) = delete;

    sqlite3 *db() const { return m_db; }
    QString error() const { return m_error; }
    int lastCode() const { return m_code; }

    bool exec(const QString &sql) { return exec(sql.toUtf8().constData()); }
    bool exec(const char *sql)
    {
        if (!m_db)
            return false;
        char *msg = nullptr;
        m_code = sqlite3_exec(m_db, sql, nullptr, nullptr, &msg);
        if (m_code != SQLITE_OK) {
            m_error = msg ? QString::fromUtf8(msg) : sqliteError(m_db);
            sqlite3_free(msg);
            return false;
        }
        return true;
    }

    // The log table's columns; empty when it has no such table (or the file is not a database).
    std::set<QString> columns()
    {
        std::set<QString> out;
        sqlite3_stmt *st = nullptr;
        if (!m_db || sqlite3_prepare_v2(m_db, "PRAGMA table_info(sysqvlog)", -1, &st, nullptr) != SQLITE_OK) {
            m_error = sqliteError(m_db);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            out.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))).toLower());
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
    int m_code = SQLITE_OK;
};

QString quotedName(const QString &name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

// Builds a complete new log file `path` beside the old one and puts it in the old one's place at once.
// `carryFrom`: a log of an earlier layout whose rows are copied by field name.
bool buildLog(const QString &path, const QString &carryFrom, const std::set<QString> &carryColumns, QString *error)
{
    const QString fresh = path + u".new-%1"_s.arg(::getpid());
    QFile::remove(fresh);
    QFile::remove(fresh + u"-journal"_s);
    auto fail = [&](const QString &why) {
        QFile::remove(fresh);
        QFile::remove(fresh + u"-journal"_s);
        if (error)
            *error = libraryText(u"異動記錄檔 %1 無法建立:%2"_s, u"The activity log %1 cannot be created: %2"_s)
                         .arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    {
        LogConnection c(fresh, true, kAppendBusyMs);
        if (!c.db())
            return fail(c.error());
        if (!c.exec(engine::schema::createTable(activityLogTable(), u"main"_s)))
            return fail(c.error());
        if (!carryFrom.isEmpty()) {
            QStringList cols, sel;
            for (const engine::FieldDef &f : activityLogTable().fields) {
                if (!carryColumns.count(f.name))
                    continue;
                cols << quotedName(f.name);
                sel << u"coalesce(%1, %2)"_s.arg(quotedName(f.name), engine::schema::emptyLiteral(f));
            }
            if (!cols.isEmpty()) {
                const QString attach = u"ATTACH DATABASE '%1' AS old"_s.arg(QString(carryFrom).replace(u'\'', u"''"_s));
                if (!c.exec(attach))
                    return fail(c.error());
                const QString copy = u"INSERT INTO main.sysqvlog (%1) SELECT %2 FROM old.sysqvlog ORDER BY rowid"_s.arg(
                    cols.join(u','), sel.join(u','));
                if (!c.exec(copy))
                    return fail(c.error());
                c.exec("DETACH DATABASE old");
            }
        }
    }
    // A journal left by the old file must not be rolled into the new one.
    QFile::remove(path + u"-journal"_s);
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(libraryText(u"無法取代舊檔"_s, u"the old file cannot be replaced"_s));
    return true;
}

// Which file a path names: its device and inode (a file renamed into the path's place is another one).
using FileIdentity = std::pair<dev_t, ino_t>;
std::optional<FileIdentity> fileIdentity(const QString &path)
{
    struct stat file;
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return std::nullopt;
    return FileIdentity{file.st_dev, file.st_ino};
}

// The rows logged and not yet written, and the one connection they are written through. A row waits for the end
// of the event-loop turn that logged it; the turn's rows are then written in one transaction (a save logs several
// rows, and a connection and a commit each cost more than the row). The connection stays open between turns,
// holding no lock; it is opened again when the log's path changes or its file is another one (a rebuild, here
// or at another workstation, puts a new file in the old one's place). Holding the old file open keeps its inode
// from being given to another file meanwhile. What is logged is written before an archive, a row count and a
// rebuild, and at exit; a crash loses at most the rows of the turn it ends.
class LogWriter
{
public:
    static LogWriter &instance()
    {
        static LogWriter writer;
        return writer;
    }
    ~LogWriter()
    {
        write();
        close();
    }
    LogWriter(const LogWriter &) = delete;
    LogWriter &operator=(const LogWriter &) = delete;

    // Queues one row (each value normalised for its field) for the log file `path`.
    void add(const QString &path, QVariantList row)
    {
        std::unique_lock lock(m_mutex);
        if (!m_rows.empty() && m_path != path) {
            // Rows for another log (the program folder changed) go to theirs first.
            lock.unlock();
            write();
            lock.lock();
        }
        m_path = path;
        m_rows.push_back(std::move(row));
        QCoreApplication *app = QCoreApplication::instance();
        if (!app) {
            // No event loop to end a turn: written at once.
            lock.unlock();
            write();
            return;
        }
        if (m_exitFor != app) {
            m_exitFor = app;
            qAddPostRoutine(flushActivityLog);
        }
        if (!m_scheduled) {
            m_scheduled = true;
            QMetaObject::invokeMethod(
                app, [] { LogWriter::instance().write(); }, Qt::QueuedConnection);
        }
    }

    // Writes the queued rows in one transaction; a row that cannot be written is lost, never the caller's work.
    void write()
    {
        const std::lock_guard lock(m_mutex);
        m_scheduled = false;
        if (m_rows.empty())
            return;
        const std::vector<QVariantList> rows = std::move(m_rows);
        m_rows.clear();
        const auto lost = [&](const QString &why) {
            qWarning().noquote() << "activity log rows lost:" << rows.size() << why;
            closeConnection();
        };
        QString err;
        if (!current() && !open(&err))
            return lost(err);
        if (!m_connection->exec("BEGIN IMMEDIATE"))
            return lost(m_connection->error());
        const engine::TableDef &t = activityLogTable();
        for (const QVariantList &row : rows) {
            for (size_t i = 0; i < t.fields.size(); ++i)
                engine::bindNormalized(m_insert, int(i) + 1, row[qsizetype(i)], t.fields[i]);
            if (sqlite3_step(m_insert) != SQLITE_DONE)
                qWarning().noquote() << "activity log row lost:" << sqliteError(m_connection->db());
            sqlite3_reset(m_insert);
        }
        if (!m_connection->exec("COMMIT")) {
            const QString why = m_connection->error();
            m_connection->exec("ROLLBACK");
            return lost(why);
        }
    }

    // Lets go of the log file (before this program replaces it).
    void close()
    {
        const std::lock_guard lock(m_mutex);
        closeConnection();
    }

private:
    // Made after the log's layout, so the layout outlives the last write at exit.
    LogWriter() { activityLogTable(); }

    // Whether the connection is open on the file now at the queued rows' path.
    bool current() const { return m_connection && m_openPath == m_path && fileIdentity(m_path) == m_opened; }

    bool open(QString *error)
    {
        closeConnection();
        // A log removed since its rows were logged is made again for them.
        if (!QFileInfo::exists(m_path) && !buildLog(m_path, QString(), {}, error))
            return false;
        m_connection = std::make_unique<LogConnection>(m_path, false, kAppendBusyMs);
        const std::optional<FileIdentity> opened = fileIdentity(m_path);
        if (!m_connection->db() || !opened) {
            *error = m_connection->db() ? u"the log file is gone"_s : m_connection->error();
            closeConnection();
            return false;
        }
        QStringList cols, marks;
        for (const engine::FieldDef &f : activityLogTable().fields) {
            cols << quotedName(f.name);
            marks << u"?"_s;
        }
        const QByteArray sql =
            u"INSERT INTO sysqvlog (%1) VALUES (%2)"_s.arg(cols.join(u','), marks.join(u',')).toUtf8();
        if (sqlite3_prepare_v2(m_connection->db(), sql.constData(), -1, &m_insert, nullptr) != SQLITE_OK) {
            *error = sqliteError(m_connection->db());
            closeConnection();
            return false;
        }
        m_openPath = m_path;
        m_opened = opened;
        return true;
    }

    void closeConnection()
    {
        sqlite3_finalize(m_insert);
        m_insert = nullptr;
        m_connection.reset();
        m_openPath.clear();
        m_opened.reset();
    }

    std::mutex m_mutex;
    QString m_path; // where the queued rows go
    std::vector<QVariantList> m_rows;
    bool m_scheduled = false;
    const QCoreApplication *m_exitFor = nullptr; // the application whose end writes what is queued
    std::unique_ptr<LogConnection> m_connection;
    sqlite3_stmt *m_insert = nullptr;
    QString m_openPath;
    std::optional<FileIdentity> m_opened; // the file the connection has open
};

QString csvText(const QString &v)
{
    if (v.contains(u',') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r'))
        return u'"' + QString(v).replace(u'"', u"\"\""_s) + u'"';
    return v;
}

bool writeAll(QFile &f, const QByteArray &bytes)
{
    return f.write(bytes) == bytes.size();
}

QDate workingDate()
{
    const QDate today = env()._xtoday;
    return today.isValid() ? today : env().now().date();
}

} // namespace

QString activityLogPath()
{
    return QDir(env().programFolder()).filePath(u"sysqvlog.db"_s);
}

const engine::TableDef &activityLogTable()
{
    using engine::FieldType;
    static const engine::TableDef table{u"SYSQVLOG"_s,
                                        {{u"datadate"_s, FieldType::Date, 0, 0},
                                         {u"sysname"_s, FieldType::Char, 20, 0},
                                         {u"tradeno"_s, FieldType::Char, 20, 0},
                                         {u"starttime"_s, FieldType::Char, 15, 0},
                                         {u"cmdname"_s, FieldType::Char, 15, 0},
                                         {u"hostid"_s, FieldType::Char, 20, 0},
                                         {u"osuser"_s, FieldType::Char, 20, 0},
                                         {u"dbuser"_s, FieldType::Char, 20, 0},
                                         {u"okmark"_s, FieldType::Char, 15, 0},
                                         {u"rem"_s, FieldType::Memo, 0, 0},
                                         {u"transnote"_s, FieldType::Char, 20, 0}}};
    return table;
}

QString actionWord(const QString &button)
{
    struct Word
    {
        const char16_t *button, *chinese, *english;
    };
    static const Word words[] = {
        {u"NEWBTN", u"新增", u"New"},    {u"SEABTN", u"查詢", u"Inquiry"},     {u"EDITBTN", u"修改", u"Modify"},
        {u"DELBTN", u"刪除", u"Delete"}, {u"SAVEBTN", u"存檔", u"Save"},       {u"ABORTBTN", u"放棄", u"Abort"},
        {u"PRNBTN", u"列印", u"Print"},  {u"SHOWBTN", u"調整", u"Adjustment"},
    };
    const QString key = button.trimmed().toUpper();
    for (const Word &w : words)
        if (key == QString::fromUtf16(w.button))
            return QString::fromUtf16(englishCaptions() ? w.english : w.chinese);
    return button;
}

QString activityNote(const QString &note)
{
    const QString n = note.trimmed().isEmpty() ? QString() : note;
    QString runId = env()._xsysrunid;
    runId.remove(u' ');
    return engine::big5::cut(workingDate().toString(u"yyyyMMdd"_s) + u'/' + n + runId, 20);
}

void flushActivityLog()
{
    LogWriter::instance().write();
}

bool Crtqvlog(QString *error)
{
    // What was logged goes into the log it was logged to, and the old file is let go of before it is replaced.
    flushActivityLog();
    LogWriter::instance().close();
    return buildLog(activityLogPath(), QString(), {}, error);
}

bool checkActivityLog(QString *error)
{
    flushActivityLog();
    LogWriter::instance().close();
    const QString path = activityLogPath();
    if (!QFileInfo::exists(path))
        return Crtqvlog(error);
    std::set<QString> cols;
    {
        LogConnection c(path, false, kAppendBusyMs);
        cols = c.columns();
    }
    if (cols.count(u"rem"_s))
        return true;
    if (cols.empty()) {
        // Not a log this program can read: keep it for whoever wants to look at it, and start a new one.
        const QString aside = path + u".damaged-"_s + env().now().toString(u"yyyyMMddHHmmss"_s);
        if (!QFile::rename(path, aside)) {
            if (error)
                *error =
                    libraryText(u"異動記錄檔 %1 已損壞且無法移開"_s, u"The activity log %1 is damaged and cannot be "
                                                                     u"moved aside"_s)
                        .arg(QDir::toNativeSeparators(path));
            return false;
        }
        qWarning().noquote() << "activity log was not readable; moved to" << aside;
        return Crtqvlog(error);
    }
    return buildLog(path, path, cols, error);
}

std::optional<qint64> activityLogRows()
{
    flushActivityLog();
    const QString path = activityLogPath();
    if (!QFileInfo::exists(path))
        return std::nullopt;
    LogConnection c(path, false, kAppendBusyMs);
    sqlite3_stmt *st = nullptr;
    if (!c.db() || sqlite3_prepare_v2(c.db(), "SELECT count(*) FROM sysqvlog", -1, &st, nullptr) != SQLITE_OK)
        return std::nullopt;
    std::optional<qint64> n;
    if (sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

void insertlog(const QString &caption, const QString &tradeno, const QString &button, const QString &mark,
               const QString &note, const QString &tableSuffix, const QString &dataKind, const QString &remark)
{
    // The table suffix and the data kind only serve a log table on a database server, which this system has not.
    Q_UNUSED(tableSuffix);
    Q_UNUSED(dataKind);
    if (getmark(104, 1) == u"0"_s)
        return;
    // A log switched on at a workstation that has none yet gets one at once, rather than losing its rows: who
    // logs only into a log that exists finds it made by the row before.
    const QString path = activityLogPath();
    if (QString err; !QFileInfo::exists(path) && !buildLog(path, QString(), {}, &err)) {
        qWarning().noquote() << "activity log row lost:" << err;
        return;
    }
    const QString identity = workstationId();
    const QDateTime now = env().now();
    const engine::TableDef &t = activityLogTable();
    QVariantList values{now.date(),
                        caption,
                        tradeno,
                        now.toString(u"HH:mm:ss"_s),
                        actionWord(button),
                        workstationMachine(identity),
                        workstationUser(identity),
                        env()._xnowuser,
                        mark,
                        remark.isNull() ? QString() : remark,
                        activityNote(note)};
    for (size_t i = 0; i < t.fields.size(); ++i) {
        // Texts longer than their field are cut at its width in Big5 bytes, never inside a character.
        QVariant &v = values[qsizetype(i)];
        QVariant n;
        if (!engine::normalize(v, t.fields[i], &n, nullptr))
            engine::normalize(engine::emptyValue(t.fields[i]), t.fields[i], &n, nullptr);
        v = n;
    }
    LogWriter::instance().add(path, std::move(values));
}

QString activityLogArchiveName(const QDate &today, const QDateTime &now, int copy)
{
    QString name = u"qvlog"_s + today.toString(u"yyyyMMdd"_s) + u'_' + now.toString(u"HH"_s);
    if (copy > 1)
        name += u'_' + QString::number(copy);
    return name + u".csv"_s;
}

ArchiveResult archiveActivityLog(qint64 threshold)
{
    ArchiveResult result;
    if (getmark(104, 1) != u"1"_s)
        return result;
    auto failed = [&](const QString &why) {
        result.outcome = ArchiveResult::Outcome::Failed;
        result.message = libraryText(u"異動記錄檔封存失敗,記錄保留未清除:%1"_s,
                                     u"The activity log could not be archived; its rows are kept: %1"_s)
                             .arg(why);
        result.rows = 0;
        result.file.clear();
        msgbox(u"W"_s + result.message);
        return result;
    };
    // The rows logged so far are in the log before it is counted and archived.
    flushActivityLog();
    QString err;
    if (!QFileInfo::exists(activityLogPath()) && !Crtqvlog(&err))
        return failed(err);
    const std::optional<qint64> rows = activityLogRows();
    if (!rows)
        return failed(libraryText(u"無法讀取 %1"_s, u"%1 cannot be read"_s).arg(activityLogPath()));
    if (*rows <= threshold) {
        result.outcome = ArchiveResult::Outcome::NotNeeded;
        return result;
    }

    msgbox(u"C封存異動記錄檔中,請稍後........."_s);
    LogConnection c(activityLogPath(), false, kArchiveBusyMs);
    if (!c.db())
        return failed(c.error());
    // The log is ours from here until the commit: no workstation can append a row that the archive would miss
    // and the emptying would remove.
    while (!c.exec("BEGIN IMMEDIATE")) {
        const int code = c.lastCode() & 0xff;
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED)
            return failed(c.error());
        if (msgbox(u"Y異動記錄檔使用中無法封存,下次封存(是)或要等待(否)"_s) != AnswerNo) {
            result.outcome = ArchiveResult::Outcome::Postponed;
            return result;
        }
    }

    const QDir program(env().programFolder());
    if (!program.mkpath(u"upd"_s)) {
        c.exec("ROLLBACK");
        return failed(libraryText(u"無法建立資料夾 %1"_s, u"the folder %1 cannot be created"_s)
                          .arg(QDir::toNativeSeparators(program.filePath(u"upd"_s))));
    }
    const QDir upd(program.filePath(u"upd"_s));
    const QDateTime now = env().now();
    QFile file;
    for (int copy = 1;; ++copy) {
        if (copy > kMaxArchiveCopies) {
            c.exec("ROLLBACK");
            return failed(libraryText(u"本小時的封存檔已太多"_s, u"too many archives in this hour"_s));
        }
        file.setFileName(upd.filePath(activityLogArchiveName(workingDate(), now, copy)));
        // NewOnly never replaces a file, not even one another workstation makes at this moment.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!file.exists()) {
            c.exec("ROLLBACK");
            return failed(libraryText(u"無法寫入 %1"_s, u"%1 cannot be written"_s)
                              .arg(QDir::toNativeSeparators(file.fileName())));
        }
    }
    auto abandon = [&](const QString &why) {
        file.close();
        file.remove();
        c.exec("ROLLBACK");
        return failed(why);
    };

    const engine::TableDef &t = activityLogTable();
    QStringList header, cols;
    std::vector<const engine::FieldDef *> fields;
    for (const engine::FieldDef &f : t.fields) {
        if (f.type == engine::FieldType::Memo)
            continue; // the remark is not archived
        header << f.name;
        cols << quotedName(f.name);
        fields.push_back(&f);
    }
    bool ok = writeAll(file, (header.join(u',') + u"\r\n"_s).toUtf8());
    const QByteArray sql = u"SELECT %1 FROM sysqvlog ORDER BY recno"_s.arg(cols.join(u',')).toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(c.db(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        return abandon(sqliteError(c.db()));
    qint64 written = 0;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList line;
        for (size_t i = 0; i < fields.size(); ++i) {
            const QVariant v = engine::readColumn(st, int(i), *fields[i]);
            line << (fields[i]->type == engine::FieldType::Date ? engine::storedForm(v, *fields[i]).toString()
                                                                : csvText(engine::big5::rtrim(v.toString())));
        }
        ok = writeAll(file, (line.join(u',') + u"\r\n"_s).toUtf8());
        ++written;
    }
    sqlite3_finalize(st);
    if (!ok)
        return abandon(file.errorString());
    if (rc != SQLITE_DONE)
        return abandon(sqliteError(c.db()));
    // The archive must be on disk before a single row leaves the log.
    if (!file.flush() || ::fsync(file.handle()) != 0)
        return abandon(file.errorString());
    file.close();
    if (!c.exec("DELETE FROM sysqvlog") || !c.exec("COMMIT")) {
        const QString why = c.error();
        c.exec("ROLLBACK");
        file.remove(); // the rows stay in the log, so the next archiving writes them again
        return failed(why);
    }
    result.outcome = ArchiveResult::Outcome::Archived;
    result.rows = written;
    result.file = file.fileName();
    return result;
}

} // namespace runtime
