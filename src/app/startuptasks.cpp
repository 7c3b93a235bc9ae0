#include "app/startuptasks.h"

#include "database/builders.h"
#include "engine/database.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/wording.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace app {

namespace {

QString q(const QString &name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

QString columnList(const engine::TableDef &t)
{
    QStringList cols;
    for (const engine::FieldDef &f : t.fields)
        cols << q(f.name);
    return cols.join(u',');
}

// Holds a table exclusively for this program until it goes out of scope.
class ExclusiveTable
{
public:
    ExclusiveTable(engine::Database &db, const QString &table) : m_db(db), m_table(table)
    {
        m_held = m_db.acquireTable(m_table, true);
    }
    ~ExclusiveTable()
    {
        if (m_held)
            m_db.releaseTable(m_table);
    }
    bool held() const { return m_held; }

private:
    engine::Database &m_db;
    QString m_table;
    bool m_held = false;
};

} // namespace

void logStartupProblem(const QString &message, const QString &reason)
{
    QString line = message;
    line.replace(u'\r', u' ');
    std::fprintf(stderr, "veziz: %s\n", qUtf8Printable(line));
    if (!reason.isEmpty())
        std::fprintf(stderr, "veziz: %s %s\n", qUtf8Printable(runtime::libraryText(u"原因:"_s, u"reason:"_s)),
                     qUtf8Printable(reason));
    std::fflush(stderr);
}

QString operatingSystemText()
{
    return (QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion()).trimmed().toUpper();
}

bool operatingSystemRefused(const QString &text)
{
    return text.trimmed().toUpper().compare(u"WINDOWS 6.02"_s) > 0;
}

QString defaultSearchList()
{
    return u"data;jpg;prg;rpt;frm;upt;lib"_s;
}

QString startupSysPath(const QString &stored)
{
    return stored.trimmed().size() <= 11 ? defaultSearchList() : stored;
}

QStringList searchPathFolders(const QString &programFolder, const QString &sysPath)
{
    const QDir program(programFolder);
    QStringList out{QDir::cleanPath(program.absolutePath())};
    static const QRegularExpression separators(u"[;,]"_s);
    for (const QString &part : sysPath.split(separators, Qt::SkipEmptyParts)) {
        const QString folder = part.trimmed();
        if (!folder.isEmpty())
            out << QDir::cleanPath(program.absoluteFilePath(folder));
    }
    return out;
}

RebuildResult rebuildSalesHeaders(engine::Database &db)
{
    RebuildResult r;
    const engine::TableDef *outp = db.table(u"OUTP"_s);
    if (!outp) {
        r.message = u"找不到資料表 OUTP"_s;
        return r;
    }
    ExclusiveTable hold(db, outp->name);
    if (!hold.held()) {
        r.outcome = RebuildOutcome::InUse;
        return r;
    }
    const QString cols = columnList(*outp);
    engine::TableDef copyDef = *outp;
    copyDef.name = db.uniqueTempName(u"_RB"_s);
    QString err;
    bool ok = false;
    {
        // One transaction: a failure at any step leaves OUTP exactly as it was.
        engine::Transaction t(db);
        ok = t.ok();
        err = t.error();
        if (ok) {
            runtime::msgbox(u"C資料庫重整中,請稍後!......1/4"_s);
            ok = db.createCursorTable(copyDef, &err);
        }
        if (ok) {
            runtime::msgbox(u"C資料庫重整中,請稍後!......2/4"_s);
            ok =
                db.exec(u"INSERT INTO temp.%1 (%2) SELECT %2 FROM main.%3 WHERE recno IN "
                        "(SELECT MIN(recno) FROM main.%3 GROUP BY tradeno)"_s.arg(q(copyDef.name), cols, q(outp->name)),
                        {}, &err);
        }
        const qint64 before = ok ? db.scalar(u"SELECT count(*) FROM main.%1"_s.arg(q(outp->name))).toLongLong() : 0;
        if (ok) {
            runtime::msgbox(u"C資料庫重整中,請稍後!......3/4"_s);
            ok = db.exec(u"DELETE FROM main.%1"_s.arg(q(outp->name)), {}, &err);
        }
        if (ok) {
            runtime::msgbox(u"C資料庫重整中,請稍後!......4/4"_s);
            ok = db.exec(u"INSERT INTO main.%1 (%2) SELECT %2 FROM temp.%3 ORDER BY tradeno, recno"_s.arg(
                             q(outp->name), cols, q(copyDef.name)),
                         {}, &err);
        }
        if (ok) {
            r.removed = before - db.scalar(u"SELECT count(*) FROM main.%1"_s.arg(q(outp->name))).toLongLong();
            ok = t.commit();
            if (!ok)
                err = t.error();
        }
    }
    db.dropTempTable(copyDef.name);
    if (!ok) {
        r.outcome = RebuildOutcome::Failed;
        r.message = err;
        return r;
    }
    r.outcome = RebuildOutcome::Done;
    return r;
}

UpgradeResult structureUpdate(engine::Database &db)
{
    UpgradeResult r;
    auto stop = [&](UpgradeResult::Outcome outcome, const QString &text, const QString &reason = {}) {
        r.outcome = outcome;
        r.message = text.mid(1);
        logStartupProblem(r.message, reason);
        runtime::msgbox(text);
        return r;
    };
    if (db.othersPresent(u"ST"_s))
        return stop(UpgradeResult::Outcome::NotRun,
                    u"W尚有其他工作站使用資料,無法更新資料結構,請所有使用者離線後再執行"_s);

    // A copy of the data as it was, before anything changes.
    const QDir data(db.dataFolder());
    if (!data.mkpath(u"bak"_s))
        return stop(UpgradeResult::Outcome::NotRun, u"W無法建立備份資料夾 %1"_s.arg(data.filePath(u"bak"_s)));
    const QString backup =
        QDir(data.filePath(u"bak"_s))
            .filePath(u"st_%1_%2.db"_s.arg(
                runtime::env()._xoldverno.trimmed().isEmpty() ? u"old"_s : runtime::env()._xoldverno.trimmed(),
                QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s)));
    QString err;
    if (!db.exec(u"VACUUM main INTO ?"_s, {backup}, &err))
        return stop(UpgradeResult::Outcome::NotRun, u"W資料備份失敗(%1),資料結構未更新"_s.arg(backup), err);

    runtime::msgbox(u"C資料結構更新中,請稍後!"_s);
    const engine::DatabaseDef old = db.catalogue(u"ST"_s);
    // A catalogued table whose file part is gone (dropped outside the program) has no rows to put aside.
    const QStringList gone = database::missingTables(db, u"ST"_s);
    std::vector<std::pair<QString, QString>> aside; // table → its rows put aside
    bool ok = false;
    {
        engine::Transaction t(db);
        ok = t.ok();
        err = t.error();
        for (const engine::TableDef &table : old.tables) {
            if (!ok)
                break;
            if (gone.contains(table.name, Qt::CaseInsensitive))
                continue;
            engine::TableDef copy = table;
            copy.name = db.uniqueTempName(u"_UP"_s);
            ok = db.createTempTable(copy, &err);
            if (ok) {
                aside.emplace_back(table.name, copy.name);
                ok = db.exec(u"INSERT INTO xtemp.%1 (%2) SELECT %2 FROM main.%3"_s.arg(q(copy.name), columnList(table),
                                                                                       q(table.name)),
                             {}, &err);
            }
        }
        if (ok)
            ok = database::_indexst(db, database::displayStatus, &err);
        for (const auto &[table, copy] : aside) {
            if (!ok)
                break;
            if (db.table(table)) // a table the new layout dropped stays only in the backup
                ok = db.appendFrom(table, copy, &err).has_value();
        }
        if (ok) {
            ok = t.commit();
            if (!ok)
                err = t.error();
        }
    }
    for (const auto &[table, copy] : aside)
        db.dropTempTable(copy);
    if (!ok)
        return stop(UpgradeResult::Outcome::Failed,
                    u"W資料庫 %1 的資料結構更新失敗,資料未變更(備份 %2)"_s.arg(
                        QDir(db.dataFolder()).filePath(u"st.db"_s), backup),
                    err);
    r.outcome = UpgradeResult::Outcome::Done;
    return r;
}

} // namespace app
