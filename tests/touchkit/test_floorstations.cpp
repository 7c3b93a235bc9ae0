// Two workstations, each a program of its own on the same data folder, touch one unmarked table at once: the
// ordering mark is taken by one statement, so one opens the ordering window and the other is told who has it.
#include "floorfixture.h"

#include "support/childprocess.h"

#include <QTemporaryDir>

namespace {

using namespace touchtest;

// A workstation: args data folder, run identifier. Says READY, waits for GO, touches table A1; when its ordering
// window opens says OPEN and keeps it open until CLOSE; then says "MSG" and its messages, and DONE.
TESTSUPPORT_WIDGET_CHILD(floorStation)
{
    QTemporaryDir temp;
    engine::Database::Options o;
    o.dataFolder = args.value(0);
    o.tempFolder = temp.path();
    QString err;
    auto db = engine::Database::open(o, &err);
    // The catalogue of every database, as a start of the program gives it.
    if (db && !database::createMissingDatabases(*db, {}, &err))
        db.reset();
    if (!db) {
        qWarning().noquote() << "cannot open" << args.value(0) << err;
        return 2;
    }
    testsupport::ScopedMessageUi ui;
    runtime::Settings::instance().setMark(u'8', 369, 1, u"1"_s);
    runtime::Settings::instance().setMark(u'0', 96, 1, u"0"_s);
    runtime::env()._xnowuser = u"U01"_s;
    runtime::env()._xsysrunid = args.value(1);
    framework::setCurrentDatabase(db.get());
    touchkit::registerWindows();
    int code = 0;
    {
        auto *w = new AnsweredFloor;
        if (!w->open()) {
            qWarning().noquote() << "the floor did not open:" << ui.texts().join(u'|');
            return 3;
        }
        w->dialog = [](const QString &name, const QVariantList &) -> std::optional<QString> {
            if (name == u"output4"_s) {
                testsupport::childSendLine(u"OPEN"_s);
                if (testsupport::childReadLine() != u"CLOSE"_s)
                    return std::nullopt;
            }
            return QString();
        };
        testsupport::childSendLine(u"READY"_s);
        if (testsupport::childReadLine() != u"GO"_s)
            code = 4;
        else if (touchkit::TableTile *t = w->tile(1))
            t->execbtn()->click();
        else
            qWarning().noquote() << "no table A1 in" << w->pnowareano();
        testsupport::childSendLine(u"MSG "_s + ui.texts().join(u'|'));
        w->release();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    framework::setCurrentDatabase(nullptr);
    testsupport::childSendLine(u"DONE"_s);
    return code;
}

class FloorStations : public FloorTest
{
};

TEST_F(FloorStations, TwoStationsOrderingOneTableAtOnceOpenItOnce)
{
    auto one = testsupport::startChild(u"floorStation"_s, {db().dataFolder(), u"POS-1"_s});
    auto two = testsupport::startChild(u"floorStation"_s, {db().dataFolder(), u"POS-2"_s});
    ASSERT_TRUE(one && two);
    ASSERT_TRUE(testsupport::waitForLine(*one, u"READY"_s));
    ASSERT_TRUE(testsupport::waitForLine(*two, u"READY"_s));
    testsupport::sendLine(*one, u"GO"_s);
    testsupport::sendLine(*two, u"GO"_s);
    const auto first = testsupport::readLine(*one), second = testsupport::readLine(*two);
    ASSERT_TRUE(first && second);
    // One holds the table; the other was refused with the holder's name and opened nothing.
    const bool oneOpened = *first == u"OPEN"_s;
    QProcess &opener = oneOpened ? *one : *two;
    const QString refused = oneOpened ? *second : *first;
    const QString holder = oneOpened ? u"POS-1"_s : u"POS-2"_s;
    EXPECT_EQ(oneOpened ? *second : *first, u"MSG S目前此桌"_s + holder + u"已在點餐中"_s) << refused.toStdString();
    EXPECT_EQ(oneOpened ? *first : *second, u"OPEN"_s);
    EXPECT_EQ(row(u"A"_s, u"A1"_s).opuser, holder);
    testsupport::sendLine(opener, u"CLOSE"_s);
    EXPECT_TRUE(testsupport::waitForLine(opener, u"MSG "_s));
    EXPECT_TRUE(testsupport::waitForLine(opener, u"DONE"_s));
    EXPECT_TRUE(testsupport::waitForExit(*one));
    EXPECT_TRUE(testsupport::waitForExit(*two));
    EXPECT_EQ(row(u"A"_s, u"A1"_s).opmark, 0) << "the mark went with the window";
}

} // namespace
