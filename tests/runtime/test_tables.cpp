#include "runtimecore.h"

#include "engine/cursor.h"
#include "runtime/tables.h"
#include "support/childprocess.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using rtcore::RuntimeCore;

namespace {

bool touch(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

// Another workstation: opens a table of the data folder in its own program and answers commands.
//   args: data folder, temporary folder, table
//   OPEN (shared, as a window does) → "OPEN" | CLOSE → "CLOSED" | TRYOPEN (openfile) → "OK" / "REFUSED"
TESTSUPPORT_CHILD(workstation)
{
    auto db = rtcore::openDataFolder(args.value(0), args.value(1));
    if (!db)
        return 2;
    engine::DataSession session(*db, u"child"_s);
    testsupport::childSendLine(u"READY"_s);
    while (const auto cmd = testsupport::childReadLine()) {
        if (*cmd == u"OPEN"_s) {
            testsupport::childSendLine(session.useTable(args.value(2), u"t"_s) ? u"OPEN"_s : u"FAILED"_s);
        } else if (*cmd == u"CLOSE"_s) {
            session.close(u"t"_s);
            testsupport::childSendLine(u"CLOSED"_s);
        } else if (*cmd == u"TRYOPEN"_s) {
            const bool ok = runtime::openfile(session, args.value(2), u"try"_s) != nullptr;
            session.close(u"try"_s);
            testsupport::childSendLine(ok ? u"OK"_s : u"REFUSED"_s);
        } else if (*cmd == u"EXIT"_s) {
            break;
        }
    }
    return 0;
}

// A message UI that, at the first lock message, lets the other workstation release its lock.
class ReleasingUi : public testsupport::FakeMessageUi
{
public:
    explicit ReleasingUi(std::function<void()> release) : m_release(std::move(release))
    {
        m_previous = runtime::messageUi();
        runtime::setMessageUi(this);
    }
    ~ReleasingUi() override { runtime::setMessageUi(m_previous); }
    int ask(const runtime::MessageRequest &request) override
    {
        const int answer = FakeMessageUi::ask(request);
        if (m_release) {
            m_release();
            m_release = nullptr;
        }
        return answer;
    }

private:
    std::function<void()> m_release;
    runtime::MessageUi *m_previous = nullptr;
};

} // namespace

class Tables : public RuntimeCore
{
protected:
    QString tempPath(const QString &name) const { return runtime::env()._xtemppath + name; }
};

TEST_F(Tables, CreatedbfMakesTheTableOpenUnderItsFileNameAndLeavesOtherAliasesAlone)
{
    ASSERT_TRUE(session().useTable(u"CTM"_s, u"ctm"_s));
    const QString path = runtime::tempfile(u'F');
    const QString alias = runtime::env()._xalias;
    engine::TableCursor *c = runtime::createdbf(session(), path, {u"tel C(30)"_s, u"rem C(30)"_s});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->alias(), alias.toLower());
    ASSERT_EQ(c->fields().size(), 2u);
    EXPECT_EQ(c->fields()[0].name, u"tel"_s);
    EXPECT_EQ(c->fields()[1].width, 30);
    EXPECT_TRUE(session().tableCursor(u"ctm"_s));
    EXPECT_TRUE(m_ui.messages().isEmpty());

    // Types, widths and decimals as written, NULL accepted.
    engine::TableCursor *d = runtime::createdbf(
        session(), runtime::tempfile(u'F'),
        {u"dbno1 N(2)"_s, u"amt N(14,4)"_s, u"smark L(1)"_s, u"ctmname C(50) null"_s, u"day D"_s, u"note M"_s});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->fields()[0].type, engine::FieldType::Numeric);
    EXPECT_EQ(d->fields()[1].decimals, 4);
    EXPECT_EQ(d->fields()[2].type, engine::FieldType::Logical);
    EXPECT_EQ(d->fields()[3].width, 50);
    ASSERT_TRUE(d->append({QVariant::fromValue(engine::Decimal::parse(u"12"_s).value())}));
    EXPECT_EQ(d->rowCount(), 1);
}

TEST_F(Tables, CreatedbfRefusesABadDescriptorWithAMessageAndCreatesNothing)
{
    struct Case
    {
        QStringList fields;
        const char16_t *fault; // a part of the message
    } const cases[] = {
        {{u"tel C(3x)"_s}, u"寬度「3x」不是數字"},
        {{u"amt N(14,a)"_s}, u"小數位數「a」不是數字"},
        {{u"tel C"_s}, u"文字欄寬度"},
        {{u"tel C(300)"_s}, u"文字欄寬度"},
        {{u"amt N(5,5)"_s}, u"小數位數須小於寬度"},
        {{u"tel Q(3)"_s}, u"不明的型態"},
        {{u"telC30"_s}, u"應為"},
        {{u"tel C(30)"_s, u"TEL C(10)"_s}, u"重複"},
        {{}, u"沒有欄位"},
    };
    for (const Case &c : cases) {
        m_ui.reset();
        const QString path = runtime::tempfile(u'F');
        QString error;
        EXPECT_FALSE(runtime::createdbf(session(), path, c.fields, &error)) << c.fields.join(u';').toStdString();
        ASSERT_EQ(m_ui.messages().size(), 1) << c.fields.join(u';').toStdString();
        EXPECT_EQ(m_ui.messages()[0].kind, u'W');
        EXPECT_TRUE(error.contains(QString::fromUtf16(c.fault))) << error.toStdString();
        EXPECT_FALSE(db().table(runtime::tableNameOf(path)));
        EXPECT_FALSE(session().isUsed(runtime::tableNameOf(path)));
    }
}

TEST_F(Tables, ErasetempDropsTheTableAndEveryFileOfTheNameButNoOther)
{
    const QString path = runtime::tempfile(u'F');
    const QString name = runtime::tableNameOf(path);
    ASSERT_TRUE(runtime::createdbf(session(), path, {u"tel C(30)"_s}));
    ASSERT_TRUE(QDir().mkpath(runtime::env()._xtemppath));
    for (const QString &ext : {u""_s, u".dbf"_s, u".fpt"_s, u".idx"_s, u".csv"_s})
        ASSERT_TRUE(touch(path + ext));
    ASSERT_TRUE(touch(path + u"X.dbf"_s));    // another name that begins with it
    ASSERT_TRUE(touch(path + u".a.b"_s));     // not the name plus one extension
    ASSERT_TRUE(touch(tempPath(u"*.dbf"_s))); // a name that would be a wildcard

    runtime::erasetemp(session(), path);
    EXPECT_FALSE(db().table(name));
    EXPECT_FALSE(session().isUsed(name)); // the cursor on the dropped table is gone too
    for (const QString &ext : {u""_s, u".dbf"_s, u".fpt"_s, u".idx"_s, u".csv"_s})
        EXPECT_FALSE(QFileInfo::exists(path + ext)) << ext.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path + u"X.dbf"_s));
    EXPECT_TRUE(QFileInfo::exists(path + u".a.b"_s));

    // Wildcards are never expanded; a name without table or files does nothing; data tables are never dropped.
    runtime::erasetemp(session(), tempPath(u"*"_s));
    EXPECT_TRUE(QFileInfo::exists(path + u"X.dbf"_s));
    runtime::erasetemp(session(), tempPath(u"_NOSUCH0001"_s));
    runtime::erasetemp(session(), u"OUTP"_s);
    EXPECT_TRUE(db().table(u"OUTP"_s));
    EXPECT_TRUE(m_ui.messages().isEmpty());
}

TEST_F(Tables, DeltempModes)
{
    // "0": the alias named by the file argument is closed, nothing erased.
    const QString a = runtime::tempfile(u'F');
    const QString aName = runtime::tableNameOf(a);
    ASSERT_TRUE(runtime::createdbf(session(), a, {u"tel C(30)"_s}));
    ASSERT_TRUE(QDir().mkpath(runtime::env()._xtemppath) && touch(a + u".dbf"_s));
    runtime::deltemp(session(), aName, u"0"_s);
    EXPECT_FALSE(session().isUsed(aName));
    EXPECT_TRUE(db().table(aName));
    EXPECT_TRUE(QFileInfo::exists(a + u".dbf"_s));
    // "1": closed and erased.
    ASSERT_TRUE(runtime::openonly(session(), a));
    runtime::deltemp(session(), a, u"1"_s);
    EXPECT_FALSE(db().table(aName));
    EXPECT_FALSE(QFileInfo::exists(a + u".dbf"_s));

    // Any other text is the alias to close; the file is erased.
    const QString b = runtime::tempfile(u'F');
    const QString bName = runtime::tableNameOf(b);
    ASSERT_TRUE(runtime::createdbf(session(), b, {u"tel C(30)"_s}));
    ASSERT_TRUE(runtime::openfile(session(), b, u"work"_s));
    runtime::deltemp(session(), b, u"work"_s);
    EXPECT_FALSE(session().isUsed(u"work"_s));
    EXPECT_FALSE(db().table(bName));
}

TEST_F(Tables, OpenonlyOfATableOpenInTheCallersSessionShowsTheMessageOnceAndChangesNothing)
{
    engine::TableCursor *open = session().useTable(u"OSEQNO"_s);
    ASSERT_TRUE(open);
    const QStringList aliases = session().aliases();
    EXPECT_FALSE(runtime::openonly(session(), u" OSEQNO "_s, u"other"_s));
    EXPECT_EQ(m_ui.texts(), QStringList{u"W檔案使用中(OSEQNO)"_s});
    EXPECT_EQ(session().aliases(), aliases);
    EXPECT_EQ(session().tableCursor(u"OSEQNO"_s), open);

    // The English wording; an unknown table.
    m_ui.reset();
    setMark(u'0', 97, u"!"_s);
    EXPECT_FALSE(runtime::openonly(session(), u"OSEQNO"_s));
    EXPECT_FALSE(runtime::openfile(session(), u"NOSUCH"_s));
    EXPECT_EQ(m_ui.texts(), (QStringList{u"WFile in use(OSEQNO)"_s, u"WTable NOSUCH not found"_s}));

    // Closed in the session, it opens exclusively; closing the cursor ends the exclusive hold.
    session().close(u"OSEQNO"_s);
    engine::TableCursor *mine = runtime::openonly(session(), u"OSEQNO"_s);
    ASSERT_TRUE(mine);
    auto other = m_folder.openAnother();
    EXPECT_FALSE(other->acquireTable(u"OSEQNO"_s, false));
    session().close(u"OSEQNO"_s);
    EXPECT_TRUE(other->acquireTable(u"OSEQNO"_s, false));
}

TEST_F(Tables, OpenonlyAgainstAnotherWorkstation)
{
    auto child = testsupport::startChild(u"workstation"_s, {dataFolder(), m_folder.path() + u"/child"_s, u"OUTP"_s});
    ASSERT_TRUE(child && testsupport::waitForLine(*child, u"READY"_s));
    ASSERT_TRUE(testsupport::sendLine(*child, u"OPEN"_s) && testsupport::waitForLine(*child, u"OPEN"_s));

    // Open on the other workstation: refused with the in-use message, nothing opened.
    EXPECT_FALSE(runtime::openonly(session(), u"OUTP"_s));
    EXPECT_EQ(m_ui.texts(), QStringList{u"W檔案使用中(OUTP)"_s});
    EXPECT_FALSE(session().isUsed(u"OUTP"_s));

    // Closed there, it opens here; while it is held exclusively the other workstation cannot open it.
    ASSERT_TRUE(testsupport::sendLine(*child, u"CLOSE"_s) && testsupport::waitForLine(*child, u"CLOSED"_s));
    ASSERT_TRUE(runtime::openonly(session(), u"OUTP"_s));
    ASSERT_TRUE(testsupport::sendLine(*child, u"TRYOPEN"_s));
    EXPECT_EQ(testsupport::readLine(*child), u"REFUSED"_s);
    session().close(u"OUTP"_s);
    ASSERT_TRUE(testsupport::sendLine(*child, u"TRYOPEN"_s));
    EXPECT_EQ(testsupport::readLine(*child), u"OK"_s);
    testsupport::sendLine(*child, u"EXIT"_s);
    EXPECT_TRUE(testsupport::waitForExit(*child));
}

TEST_F(Tables, LockWaitsShowTheLockMessageBetweenAttemptsAndReturnWithTheLock)
{
    const int previous = runtime::setLockMessageInterval(1);
    auto other = m_folder.openAnother();
    ASSERT_TRUE(runtime::openfile(session(), u"OSEQNO"_s, u"cnt"_s));
    ASSERT_TRUE(session().tableCursor(u"cnt"_s)->append({u"0113030501"_s}));

    // The file lock of another workstation: the wait shows the file message, the lock is released, and
    // lockfdb returns with the lock held.
    ASSERT_TRUE(other->lockFile(u"OSEQNO"_s, {}));
    {
        ReleasingUi ui([&] { other->unlockTable(u"OSEQNO"_s); });
        ASSERT_TRUE(runtime::lockfdb(session(), u"cnt"_s));
        EXPECT_EQ(ui.texts(), QStringList{u"S目前檔案被鎖定,請重試"_s});
    }
    EXPECT_FALSE(other->lockFile(u"OSEQNO"_s, [](int) { return engine::LockWait::GiveUp; }));
    runtime::unlockdb(session(), u"cnt"_s);

    // A record lock of another workstation, in English mode.
    setMark(u'0', 97, u"!"_s);
    const qint64 recno = session().tableCursor(u"cnt"_s)->recno();
    ASSERT_TRUE(other->lockRecord(u"OSEQNO"_s, recno, {}));
    {
        ReleasingUi ui([&] { other->unlockTable(u"OSEQNO"_s); });
        ASSERT_TRUE(runtime::lockrdb(session(), u"cnt"_s));
        EXPECT_EQ(ui.texts(), QStringList{u"SThe current record is locked, please try again"_s});
    }
    runtime::unlockdb(session(), u"cnt"_s);
    runtime::setLockMessageInterval(previous);
}

TEST_F(Tables, AppenddbThenUnlockdbLeavesOneMoreRowAndNoLock)
{
    ASSERT_TRUE(runtime::openfile(session(), u"OSEQNO"_s, u"cnt"_s));
    engine::TableCursor *c = session().tableCursor(u"cnt"_s);
    const qint64 before = c->rowCount();
    ASSERT_TRUE(runtime::appenddb(session(), u"cnt"_s));
    auto other = m_folder.openAnother();
    const auto giveUp = [](int) { return engine::LockWait::GiveUp; };
    EXPECT_FALSE(other->lockRecord(u"OSEQNO"_s, c->recno(), giveUp));
    EXPECT_FALSE(other->lockFile(u"OSEQNO"_s, giveUp)); // a row lock keeps the whole table from being locked
    runtime::unlockdb(session(), u"cnt"_s);
    EXPECT_EQ(c->rowCount(), before + 1);
    EXPECT_TRUE(other->lockFile(u"OSEQNO"_s, giveUp));
    EXPECT_TRUE(m_ui.messages().isEmpty());
}
