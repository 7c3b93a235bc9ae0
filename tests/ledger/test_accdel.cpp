// The history deletion `accdel` opened from the menu and driven as a clerk does: the range prefilled from the lines'
// dates, the delete button over the edge cases of a range (reversed, an empty end, lines dated apart from their
// header, twice the same range), each table judged by its own date; the run's hold of the data folder, its backup, a
// failure midway leaving both tables as they were, another program on the ledger stopping it before the backup.

#include "ledgerfixture.h"

#include "engine/locks.h"
#include "framework/inputboxes.h"
#include "framework/pchoice.h"
#include "ledger/accdel.h"
#include "runtime/dates.h"
#include "support/childprocess.h"
#include "support/storedrows.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Another program on the data folder: holds its presence until told to leave.
TESTSUPPORT_CHILD(holdHistoryData)
{
    return testsupport::holdDataFolder(args.value(0) + u"/data"_s, args.value(0) + u"/tmpchild"_s);
}

namespace ledgertest {
namespace {

using ledger::accdel;

const QDate kJan10(2023, 1, 10), kJun30(2023, 6, 30), kJul1(2023, 7, 1), kDec31(2023, 12, 31), kFeb1(2024, 2, 1);

class HistoryDeletion : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        runtime::env().setClock([] { return QDateTime(QDate(2024, 3, 1), QTime(10, 0, 5)); });
        runtime::env()._xtoday = QDate(2024, 3, 1);
    }
    void TearDown() override
    {
        LedgerTest::TearDown();
        runtime::env().setClock({});
    }
    // Five vouchers: V2 has a line dated the day after its header, V4 carries no date.
    void history(bool undated = true)
    {
        db().exec(u"DELETE FROM HACC"_s);
        db().exec(u"DELETE FROM HACITEM"_s);
        const struct
        {
            const char16_t *no;
            QDate header;
            std::vector<QDate> lines;
        } vouchers[] = {
            {u"V1", kJan10, {kJan10, kJan10}}, {u"V2", kJun30, {kJun30, kJul1}}, {u"V3", kDec31, {kDec31}},
            {u"V4", QDate(), {QDate()}},       {u"V5", kFeb1, {kFeb1}},
        };
        for (const auto &v : vouchers) {
            if (!undated && !v.header.isValid())
                continue;
            const QString no = QString::fromUtf16(v.no);
            add(u"HACC"_s, {{u"accno"_s, no}, {u"accdate"_s, v.header}});
            int n = 0;
            for (const QDate &d : v.lines)
                add(u"HACITEM"_s, {{u"accno"_s, no}, {u"line_no"_s, ++n}, {u"accdate"_s, d}});
        }
    }
    // Each table as "number:date" (lines "number/line:date"), in stored order.
    std::string stored()
    {
        return testsupport::storedRows(db(), u"HACC"_s, {u"accno"_s, u"accdate"_s}) + " | " +
               testsupport::storedRows(db(), u"HACITEM"_s, {u"accno"_s, u"line_no"_s, u"accdate"_s});
    }
    // Both tables' rows as "recno/number" in stored order, those `where` selects.
    QString identities(const QString &where = QString(), const QDate &from = {}, const QDate &to = {})
    {
        QStringList out;
        for (const QString &table : {u"HACC"_s, u"HACITEM"_s})
            out << db().scalar(u"SELECT IFNULL(group_concat(recno || '/' || accno, ' '), '') FROM (SELECT recno, "
                               u"accno FROM %1 %2 ORDER BY recno)"_s.arg(table, where),
                               where.isEmpty() ? QVariantList() : QVariantList{from, to})
                       .toString();
        return out.join(u" | "_s);
    }
    accdel *open()
    {
        auto *w = testsupport::openFromMenu<accdel>(u"mmenu"_s, u"歷史傳票刪除處理"_s);
        EXPECT_TRUE(w);
        return w;
    }
    static QString from(accdel *w) { return w->period()->xbeginno()->text(); }
    static QString to(accdel *w) { return w->period()->xendno()->text(); }
    // The range typed over the boxes, then the delete button.
    void deleteRange(accdel *w, const QDate &b, const QDate &e)
    {
        testsupport::retype(w->period()->xbeginno(), runtime::dtoc(b));
        testsupport::key(Qt::Key_Tab);
        testsupport::retype(w->period()->xendno(), runtime::dtoc(e));
        testsupport::key(Qt::Key_Tab);
        m_ui.reset();
        testsupport::click(w->deleteButton());
    }
    QStringList backups() const
    {
        return QDir(m_program.filePath(u"bak"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

TEST_F(HistoryDeletion, TheRangeStartsAtTheLinesFirstAndLastDates)
{
    history(false);
    accdel *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"歷史傳票刪除處理"_s);
    EXPECT_EQ(w->period()->slabel1()->text(), u"刪除日期 從"_s);
    EXPECT_EQ(runtime::ctod(from(w)), kJan10);
    EXPECT_EQ(runtime::ctod(to(w)), kFeb1) << "the lines' last date, not the headers'";
    // A right click on the upper box copies the lower date up.
    QTest::mouseClick(w->period()->xendno(), Qt::RightButton);
    EXPECT_EQ(runtime::ctod(to(w)), kJan10);
    testsupport::click(w->closeButton());
    EXPECT_TRUE(testsupport::waitFor([] { return framework::stdforms::openWindows().isEmpty(); }));

    db().exec(u"DELETE FROM HACITEM"_s);
    w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(runtime::ctod(from(w)).isValid());
    EXPECT_FALSE(runtime::ctod(to(w)).isValid());
}

// Every header and every line dated in the range goes, each table by its own date; the window stays with its dates.
TEST_F(HistoryDeletion, EachTableByItsOwnDate)
{
    const std::string all = "V1:2023-01-10 V2:2023-06-30 V3:2023-12-31 V4: V5:2024-02-01 | V1:1:2023-01-10 "
                            "V1:2:2023-01-10 V2:1:2023-06-30 V2:2:2023-07-01 V3:1:2023-12-31 V4:1: V5:1:2024-02-01";
    const struct
    {
        const char *name;
        QDate from, to;
        std::string left;
    } cases[] = {
        {"a from date after the to date deletes nothing", kDec31, kJan10, all},
        {"an empty from date: everything up to the to date, the undated too", QDate(), kJun30,
         "V3:2023-12-31 V5:2024-02-01 | V2:2:2023-07-01 V3:1:2023-12-31 V5:1:2024-02-01"},
        {"an empty to date: nothing that carries a date", kJan10, QDate(), all},
        {"both empty: only the undated", QDate(), QDate(),
         "V1:2023-01-10 V2:2023-06-30 V3:2023-12-31 V5:2024-02-01 | V1:1:2023-01-10 V1:2:2023-01-10 "
         "V2:1:2023-06-30 V2:2:2023-07-01 V3:1:2023-12-31 V5:1:2024-02-01"},
        {"a line dated apart from its header goes alone", kJul1, kDec31,
         "V1:2023-01-10 V2:2023-06-30 V4: V5:2024-02-01 | V1:1:2023-01-10 V1:2:2023-01-10 V2:1:2023-06-30 V4:1: "
         "V5:1:2024-02-01"},
        {"both ends included", kJan10, kFeb1, "V4: | V4:1:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        history();
        // The rows that stay keep their recnos, whether few or most rows go.
        const QString kept = identities(u"WHERE NOT (accdate >= ? AND accdate <= ?)"_s, c.from, c.to);
        accdel *w = open();
        ASSERT_TRUE(w);
        deleteRange(w, c.from, c.to);
        EXPECT_EQ(m_ui.texts(), QStringList{u"S資料已刪除完畢"_s});
        EXPECT_EQ(stored(), c.left);
        EXPECT_EQ(identities(), kept);
        EXPECT_EQ(w->lastResult().outcome, ledger::HistoryDeleteOutcome::Done);
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(runtime::ctod(from(w)), c.from) << "the dates stay for another range";
        EXPECT_EQ(runtime::ctod(to(w)), c.to);
        // The same range again: nothing more goes, the same message.
        m_ui.reset();
        testsupport::click(w->deleteButton());
        EXPECT_EQ(m_ui.texts(), QStringList{u"S資料已刪除完畢"_s});
        EXPECT_EQ(stored(), c.left);
        EXPECT_EQ(w->lastResult().headers + w->lastResult().lines, 0);
        w->release();
        ASSERT_TRUE(testsupport::waitFor([] { return framework::stdforms::openWindows().isEmpty(); }));
    }
}

// From its presence test to its end the run holds the data folder; before it deletes, the data folder is copied
// whole into a dated folder under bak, which holds the history as it was.
TEST_F(HistoryDeletion, TheRunHoldsTheDataAndBacksItUpFirst)
{
    history();
    // What a starting program asks of the lock file, asked without being present (which would stop the run).
    engine::LockFile lck(m_folder.path() + u"/data/st.lck"_s);
    auto heldByRun = [&] { return lck.isLockedByOther(engine::LockFile::HoldByte, false); };
    QStringList held;
    testsupport::WatchingMessageUi ui;
    ui.onNotice = [&](const QString &text) {
        if (heldByRun())
            held << text;
    };
    runtime::MessageUi *previous = runtime::messageUi();
    runtime::setMessageUi(&ui);
    accdel *w = open();
    ASSERT_TRUE(w);
    deleteRange(w, QDate(), kDec31);
    runtime::setMessageUi(previous);
    EXPECT_EQ(ui.texts(), QStringList{u"S資料已刪除完畢"_s});
    EXPECT_EQ(held, (QStringList{u"資料庫離線檢查中,請稍後!"_s, u"資料備份中......,請稍後!"_s}));
    EXPECT_FALSE(heldByRun());
    EXPECT_EQ(stored(), "V5:2024-02-01 | V5:1:2024-02-01");
    EXPECT_EQ(backups(), QStringList{u"20240301_100005"_s});
    EXPECT_EQ(QFileInfo(w->lastResult().backupFolder).fileName(), u"20240301_100005"_s);
    ASSERT_TRUE(db().exec(u"ATTACH DATABASE ? AS xcopy"_s, {w->lastResult().backupFolder + u"/ga.db"_s}));
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM xcopy.HACC"_s).toLongLong(), 5);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM xcopy.HACITEM"_s).toLongLong(), 7);
    ASSERT_TRUE(db().exec(u"DETACH DATABASE xcopy"_s));
}

// What stops a run: a delete refused midway rolls both tables back; a backup that cannot be made and another program
// with the ledger open change nothing, the latter copying nothing either.
TEST_F(HistoryDeletion, AFailureOrAnotherProgramLeavesBothTablesAsTheyWere)
{
    history();
    const std::string before = stored();
    // The lines refuse their delete after the headers' went through: most rows going, and a few.
    ASSERT_TRUE(db().exec(
        u"CREATE TEMP TRIGGER refuse BEFORE DELETE ON ga.HACITEM BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    accdel *w = open();
    ASSERT_TRUE(w);
    for (const auto &[b, e] : {std::pair{kJan10, kDec31}, std::pair{kDec31, kDec31}}) {
        deleteRange(w, b, e);
        EXPECT_EQ(m_ui.texts(), QStringList{u"S刪除不成功!請重存!"_s});
        EXPECT_EQ(w->lastResult().outcome, ledger::HistoryDeleteOutcome::Failed);
        EXPECT_EQ(stored(), before);
        EXPECT_FALSE(w->lastResult().backupFolder.isEmpty()) << "the backup stays";
    }
    ASSERT_TRUE(db().exec(u"DROP TRIGGER temp.refuse"_s));

    // A bak that cannot hold a folder.
    ASSERT_TRUE(QDir(m_program.filePath(u"bak"_s)).removeRecursively());
    ASSERT_TRUE(QFile(m_program.filePath(u"bak"_s)).open(QIODevice::WriteOnly));
    m_ui.reset();
    testsupport::click(w->deleteButton());
    ASSERT_EQ(m_ui.texts().size(), 1);
    EXPECT_TRUE(m_ui.texts().at(0).startsWith(u"W資料備份失敗,資料未變更:"_s)) << m_ui.texts().at(0).toStdString();
    EXPECT_EQ(stored(), before);
    ASSERT_TRUE(QFile::remove(m_program.filePath(u"bak"_s)));

    // Another program on the data folder: GA in use, nothing copied or changed.
    auto child = testsupport::startChild(u"holdHistoryData"_s, {m_folder.path()});
    ASSERT_TRUE(child);
    ASSERT_TRUE(testsupport::readLine(*child).value_or(QString()).startsWith(u"FILE"_s));
    m_ui.reset();
    testsupport::click(w->deleteButton());
    EXPECT_EQ(m_ui.texts(), QStringList{u"W資料庫:GA使用中,請離線後,確認無使用者正在使用"_s});
    EXPECT_EQ(w->lastResult().outcome, ledger::HistoryDeleteOutcome::InUse);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(backups().isEmpty());
    EXPECT_TRUE(w->isOpen());
    testsupport::sendLine(*child, u"EXIT"_s);
    testsupport::waitForExit(*child);
    auto other = m_folder.openAnother();
    EXPECT_FALSE(other->dataFolderHeldByOther()) << "the run released its hold";
}

} // namespace
} // namespace ledgertest
