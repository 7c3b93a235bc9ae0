#include "runtimecore.h"

#include "engine/big5.h"
#include "runtime/activitylog.h"
#include "runtime/workstation.h"
#include "support/childprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using rtcore::RuntimeCore;

namespace {

// The log file read directly, as another program would.
struct LogFile
{
    explicit LogFile(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db, 5000);
        engine::big5::registerCollation(db);
    }
    ~LogFile() { sqlite3_close_v2(db); }
    bool exec(const QString &sql)
    {
        return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Every row as field → text, in file order.
    QList<QVariantMap> rows()
    {
        QList<QVariantMap> out;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM sysqvlog ORDER BY recno", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QVariantMap row;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row.insert(QString::fromUtf8(sqlite3_column_name(st, i)),
                           QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))));
            out << row;
        }
        sqlite3_finalize(st);
        return out;
    }
    // Many rows at once (a log that has grown over months).
    bool fill(int count)
    {
        exec(u"BEGIN"_s);
        for (int i = 0; i < count; ++i)
            if (!exec(u"INSERT INTO sysqvlog (datadate, sysname, tradeno) VALUES ('2024-03-01', 'w', 'n%1')"_s.arg(i)))
                return false;
        return exec(u"COMMIT"_s);
    }
    sqlite3 *db = nullptr;
};

QString text(const QVariantMap &row, const char *field)
{
    return row.value(QString::fromLatin1(field)).toString();
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The end of this turn of the event loop: the rows logged in it are written.
void endTheTurn()
{
    QCoreApplication::sendPostedEvents();
}

// The document numbers of the log's rows, in file order.
QStringList numbers(const QString &path)
{
    QStringList out;
    for (const QVariantMap &row : LogFile(path).rows())
        out << text(row, "tradeno");
    return out;
}

// A save's row under the document number `number`.
void logSave(const QString &number)
{
    runtime::insertlog(u"w"_s, number, u"SAVEBTN"_s, u"COMMIT"_s, {}, {});
}

// A program logging: args program folder. Logs "A1" in one turn, "A2" in the next, then prints "LOGGED" and
// waits (its turn unfinished) for "EXIT", when it ends as a program ends.
TESTSUPPORT_CHILD(activityLogger)
{
    runtime::env().setProgramFolder(args.value(0));
    runtime::Settings::instance().setMark(u'1', 104, 1, u"1"_s);
    logSave(u"A1"_s);
    endTheTurn();
    logSave(u"A2"_s);
    testsupport::childSendLine(u"LOGGED"_s);
    while (const auto cmd = testsupport::childReadLine())
        if (*cmd == u"EXIT"_s)
            return 0;
    return 1;
}

} // namespace

class ActivityLog : public RuntimeCore
{
protected:
    void SetUp() override
    {
        RuntimeCore::SetUp();
        setMark(u'1', 104, u"1"_s);
    }
    QString updFile(const QString &name) const { return programFile(u"upd/"_s + name); }
};

TEST_F(ActivityLog, ARowHoldsTheFieldsOfTheCallTheWorkstationAndTheRun)
{
    runtime::env()._xnowuser = u"U01       "_s;
    runtime::insertlog(u"銷貨單處理作業"_s, u"0113030501"_s, u" savebtn "_s, u"COMMIT"_s, u"S#3"_s, u""_s);
    endTheTurn();
    const QList<QVariantMap> rows = LogFile(runtime::activityLogPath()).rows();
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap &r = rows[0];
    EXPECT_EQ(text(r, "datadate"), u"2024-03-05"_s);
    EXPECT_EQ(text(r, "sysname"), u"銷貨單處理作業"_s);
    EXPECT_EQ(text(r, "tradeno"), u"0113030501"_s);
    EXPECT_EQ(text(r, "starttime"), u"09:40:12"_s);
    EXPECT_EQ(text(r, "cmdname"), u"存檔"_s);
    const QString id = runtime::workstationId();
    EXPECT_EQ(text(r, "hostid"), engine::big5::cut(runtime::workstationMachine(id), 20));
    EXPECT_EQ(text(r, "osuser"), engine::big5::cut(runtime::workstationUser(id), 20));
    EXPECT_EQ(text(r, "dbuser"), u"U01"_s);
    EXPECT_EQ(text(r, "okmark"), u"COMMIT"_s);
    EXPECT_EQ(text(r, "rem"), QString());
    // 8 + 1 + 3 + 10 characters cut to 20: the run identifier loses its last two.
    EXPECT_EQ(text(r, "transnote"), u"20240305/S#3_RUN0000"_s);
}

TEST_F(ActivityLog, ActionWordsNotesAndWidths)
{
    struct Word
    {
        const char16_t *button, *chinese, *english;
    } const words[] = {
        {u"NEWBTN", u"新增", u"New"},
        {u"seabtn", u"查詢", u"Inquiry"},
        {u"EditBtn", u"修改", u"Modify"},
        {u"DELBTN ", u"刪除", u"Delete"},
        {u"savebtn ", u"存檔", u"Save"},
        {u"ABORTBTN", u"放棄", u"Abort"},
        {u"PRNBTN", u"列印", u"Print"},
        {u"SHOWBTN", u"調整", u"Adjustment"},
        {u"closebtn", u"closebtn", u"closebtn"},
        {u"s參數設定-START", u"s參數設定-START", u"s參數設定-START"},
    };
    for (const Word &w : words) {
        setMark(u'0', 97, u"0"_s);
        EXPECT_EQ(runtime::actionWord(QString::fromUtf16(w.button)), QString::fromUtf16(w.chinese));
        setMark(u'0', 97, u"!"_s);
        EXPECT_EQ(runtime::actionWord(QString::fromUtf16(w.button)), QString::fromUtf16(w.english));
    }
    setMark(u'0', 97, u"0"_s);

    // A blank note: date, slash and run identifier, 19 characters.
    EXPECT_EQ(runtime::activityNote(u"   "_s), u"20240305/_RUN000001"_s);
    EXPECT_EQ(runtime::activityNote({}).size(), 19);

    // A caption of more than ten Chinese characters is cut to its first 20 bytes; the English word is written.
    setMark(u'0', 97, u"!"_s);
    runtime::insertlog(u"一二三四五六七八九十壹"_s, u"進入處理"_s, u"PRNBTN"_s, {}, {}, {});
    endTheTurn();
    const QList<QVariantMap> rows = LogFile(runtime::activityLogPath()).rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(text(rows[0], "sysname"), u"一二三四五六七八九十"_s);
    EXPECT_EQ(text(rows[0], "cmdname"), u"Print"_s);
    EXPECT_EQ(text(rows[0], "tradeno"), u"進入處理"_s);
}

TEST_F(ActivityLog, LoggingOffWritesNothingAnyOtherValueWrites)
{
    setMark(u'1', 104, u"0"_s);
    runtime::insertlog(u"w"_s, {}, u"NEWBTN"_s, u"START"_s, {}, {});
    EXPECT_FALSE(QFileInfo::exists(runtime::activityLogPath()));
    setMark(u'1', 104, u"2"_s); // not off: the log is made for the row
    runtime::insertlog(u"w"_s, {}, u"NEWBTN"_s, u"START"_s, {}, {});
    EXPECT_EQ(runtime::activityLogRows(), 1);
}

TEST_F(ActivityLog, TheStartUpCheckCreatesTheLogAndCarriesAnEarlierLayoutsRowsOver)
{
    ASSERT_TRUE(runtime::checkActivityLog());
    EXPECT_EQ(runtime::activityLogRows(), 0);

    // An earlier layout without `rem`: made anew, its rows carried over by field name.
    QFile::remove(runtime::activityLogPath());
    {
        sqlite3 *raw = nullptr;
        sqlite3_open(QFile::encodeName(runtime::activityLogPath()).constData(), &raw);
        sqlite3_exec(raw,
                     "CREATE TABLE sysqvlog (datadate TEXT, sysname TEXT, tradeno TEXT, okmark TEXT);"
                     "INSERT INTO sysqvlog VALUES ('2023-01-02', 'old window', 'A00001', 'COMMIT');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    ASSERT_TRUE(runtime::checkActivityLog());
    const QList<QVariantMap> rows = LogFile(runtime::activityLogPath()).rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(text(rows[0], "sysname"), u"old window"_s);
    EXPECT_EQ(text(rows[0], "okmark"), u"COMMIT"_s);
    EXPECT_TRUE(rows[0].contains(u"rem"_s));
    runtime::insertlog(u"w"_s, {}, u"NEWBTN"_s, {}, {}, {});
    EXPECT_EQ(runtime::activityLogRows(), 2);

    // Not a log at all: moved aside, not destroyed.
    QFile::remove(runtime::activityLogPath());
    {
        QFile junk(runtime::activityLogPath());
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a database");
    }
    ASSERT_TRUE(runtime::checkActivityLog());
    EXPECT_EQ(runtime::activityLogRows(), 0);
    const QStringList aside = QDir(m_program.path()).entryList({u"sysqvlog.db.damaged-*"_s});
    EXPECT_EQ(aside.size(), 1);
}

TEST_F(ActivityLog, ArchivingAbove10000RowsWritesTheFileThenEmptiesTheLog)
{
    ASSERT_TRUE(runtime::Crtqvlog());
    ASSERT_TRUE(LogFile(runtime::activityLogPath()).fill(10000));
    EXPECT_EQ(runtime::archiveActivityLog().outcome, runtime::ArchiveResult::Outcome::NotNeeded);
    EXPECT_EQ(runtime::activityLogRows(), 10000);

    runtime::insertlog(u"銷貨單, \"特\""_s, u"A00001"_s, u"SAVEBTN"_s, u"COMMIT"_s, {}, {});
    const runtime::ArchiveResult r = runtime::archiveActivityLog();
    ASSERT_EQ(r.outcome, runtime::ArchiveResult::Outcome::Archived) << r.message.toStdString();
    EXPECT_EQ(r.rows, 10001);
    EXPECT_EQ(QFileInfo(r.file).fileName(), u"qvlog20240305_09.csv"_s);
    EXPECT_EQ(runtime::activityLogRows(), 0);
    EXPECT_EQ(m_ui.notices().size(), 1);
    EXPECT_EQ(m_ui.notices()[0].text, u"封存異動記錄檔中,請稍後........."_s);

    const QList<QByteArray> lines = contents(r.file).split('\n');
    ASSERT_GE(lines.size(), 10002);
    EXPECT_EQ(lines[0], "datadate,sysname,tradeno,starttime,cmdname,hostid,osuser,dbuser,okmark,transnote\r");
    EXPECT_EQ(lines[1].left(17), "2024-03-01,w,n0,,");
    EXPECT_TRUE(
        QString::fromUtf8(lines[10001]).startsWith(u"2024-03-05,\"銷貨單, \"\"特\"\"\",A00001,09:40:12,存檔,"_s))
        << lines[10001].toStdString();
}

TEST_F(ActivityLog, ASecondArchiveInTheSameHourNeverReplacesTheFirst)
{
    EXPECT_EQ(runtime::activityLogArchiveName(QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(9, 40))),
              u"qvlog20240305_09.csv"_s);
    EXPECT_EQ(runtime::activityLogArchiveName(QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(21, 5)), 3),
              u"qvlog20240305_21_3.csv"_s);

    ASSERT_TRUE(runtime::Crtqvlog());
    QStringList files;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(LogFile(runtime::activityLogPath()).fill(3));
        const runtime::ArchiveResult r = runtime::archiveActivityLog(2);
        ASSERT_EQ(r.outcome, runtime::ArchiveResult::Outcome::Archived) << r.message.toStdString();
        files << QFileInfo(r.file).fileName();
    }
    EXPECT_EQ(files, (QStringList{u"qvlog20240305_09.csv"_s, u"qvlog20240305_09_2.csv"_s}));
    EXPECT_EQ(contents(updFile(files[0])).count('\n'), 4);
    EXPECT_EQ(contents(updFile(files[1])).count('\n'), 4);
}

TEST_F(ActivityLog, ALogThatCannotBeArchivedKeepsItsRows)
{
    ASSERT_TRUE(runtime::Crtqvlog());
    ASSERT_TRUE(LogFile(runtime::activityLogPath()).fill(3));

    // The archive folder cannot be made (a file of that name is in the way).
    {
        QFile blocker(programFile(u"upd"_s));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    runtime::ArchiveResult r = runtime::archiveActivityLog(2);
    EXPECT_EQ(r.outcome, runtime::ArchiveResult::Outcome::Failed);
    EXPECT_EQ(runtime::activityLogRows(), 3);
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_EQ(m_ui.messages()[0].kind, u'W');
    QFile::remove(programFile(u"upd"_s));

    // Another workstation writing to the log: Yes postpones, No waits and tries again.
    m_ui.reset();
    LogFile other(runtime::activityLogPath());
    ASSERT_TRUE(other.exec(u"BEGIN IMMEDIATE"_s));
    m_ui.answer({runtime::AnswerYes});
    r = runtime::archiveActivityLog(2);
    EXPECT_EQ(r.outcome, runtime::ArchiveResult::Outcome::Postponed);
    EXPECT_EQ(m_ui.texts(), QStringList{u"Y異動記錄檔使用中無法封存,下次封存(是)或要等待(否)"_s});
    other.exec(u"COMMIT"_s);
    EXPECT_EQ(runtime::activityLogRows(), 3);
    EXPECT_FALSE(QFileInfo::exists(programFile(u"upd"_s)) && !QDir(programFile(u"upd"_s)).isEmpty());

    m_ui.reset();
    ASSERT_TRUE(other.exec(u"BEGIN IMMEDIATE"_s));
    m_ui.answer({runtime::AnswerNo, runtime::AnswerYes});
    r = runtime::archiveActivityLog(2);
    EXPECT_EQ(r.outcome, runtime::ArchiveResult::Outcome::Postponed);
    EXPECT_EQ(m_ui.messages().size(), 2);
    other.exec(u"COMMIT"_s);

    // Logging at "2" (not "1"): the start-up does not archive.
    setMark(u'1', 104, u"2"_s);
    EXPECT_EQ(runtime::archiveActivityLog(2).outcome, runtime::ArchiveResult::Outcome::Off);
    EXPECT_EQ(runtime::activityLogRows(), 3);
}

TEST_F(ActivityLog, EveryRowOfATurnReachesTheLogItWasLoggedTo)
{
    ASSERT_TRUE(runtime::Crtqvlog());
    const QString first = runtime::activityLogPath();
    for (const char16_t *number : {u"A1", u"A2", u"A3"})
        logSave(QString::fromUtf16(number));
    // The program folder changes within the turn: the rows before go to the log of the folder before.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    runtime::env().setProgramFolder(other.path());
    logSave(u"B1"_s);
    endTheTurn();
    EXPECT_EQ(numbers(first), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s}));
    EXPECT_EQ(numbers(runtime::activityLogPath()), QStringList{u"B1"_s}); // a log made for its row
    runtime::env().setProgramFolder(m_program.path());

    // The next turn's rows after them.
    logSave(u"A4"_s);
    endTheTurn();
    EXPECT_EQ(numbers(first), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s}));
}

TEST_F(ActivityLog, ALogReplacedBetweenTwoRowsKeepsBoth)
{
    ASSERT_TRUE(runtime::Crtqvlog());
    const QString path = runtime::activityLogPath();
    logSave(u"A1"_s);
    endTheTurn();
    // Another workstation rebuilds the log: a new file with the rows takes the old one's place.
    QFile::remove(path + u".rebuilt"_s);
    ASSERT_TRUE(LogFile(path).exec(u"VACUUM INTO '%1.rebuilt'"_s.arg(path)));
    ASSERT_EQ(std::rename(QFile::encodeName(path + u".rebuilt"_s).constData(), QFile::encodeName(path).constData()), 0);
    logSave(u"A2"_s);
    endTheTurn();
    EXPECT_EQ(numbers(path), (QStringList{u"A1"_s, u"A2"_s}));

    // A row still waiting when this program checks the log is in it before the check.
    logSave(u"A3"_s);
    ASSERT_TRUE(runtime::checkActivityLog());
    logSave(u"A4"_s);
    endTheTurn();
    EXPECT_EQ(numbers(path), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s}));
}

TEST_F(ActivityLog, TheLastTurnsRowsAreWrittenAtExitAndACrashLosesNoEarlierTurn)
{
    ASSERT_TRUE(runtime::Crtqvlog());
    const QString path = runtime::activityLogPath();
    {
        // Killed in the middle of its second turn: the first turn's row is on file.
        auto child = testsupport::startChild(u"activityLogger"_s, {m_program.path()});
        ASSERT_TRUE(child && testsupport::waitForLine(*child, u"LOGGED"_s));
        child->kill();
        ASSERT_TRUE(testsupport::waitForExit(*child));
        EXPECT_EQ(numbers(path).value(0), u"A1"_s);
    }
    ASSERT_TRUE(runtime::Crtqvlog());
    auto child = testsupport::startChild(u"activityLogger"_s, {m_program.path()});
    ASSERT_TRUE(child && testsupport::waitForLine(*child, u"LOGGED"_s));
    ASSERT_TRUE(testsupport::sendLine(*child, u"EXIT"_s));
    ASSERT_TRUE(testsupport::waitForExit(*child));
    EXPECT_EQ(child->exitCode(), 0);
    EXPECT_EQ(numbers(path), (QStringList{u"A1"_s, u"A2"_s}));
}
