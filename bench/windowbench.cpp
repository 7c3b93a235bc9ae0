// The main() of the window benchmark programs and the pieces they share (windowbench.h).

#include "windowbench.h"

#include "documentfloor.h"
#include "floornumber.h"

#include "database/builders.h"
#include "documents/documentwindow.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/framestyle.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "runtime/dates.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace bench {

// Creates `db` on the temporary folder, so it has to run before anything here dereferences `*db`.
// Both fill methods call it first.
void WindowFixture::openStore(const char *who)
{
    db = openFolder(who, dir.path());
    QString err;
    if (!database::_indexst(*db, {}, &err))
        die(who, err);
}

void WindowFixture::fillStore(const char *who, const std::function<void(engine::DataSession &)> &fill)
{
    openStore(who);
    // The session and the transaction are both bound to the database just opened. `fill` writes
    // through `s`, and its rows count only once `t` commits, so a failed commit is reported with
    // the transaction's own error.
    engine::DataSession s(*db);
    engine::Transaction t(*db, {u"ST"_s});
    fill(s);
    if (!t.commit())
        die(who, t.error());
}

void WindowFixture::fillEveryDatabase(const char *who, const QStringList &databases,
                                      const std::function<void(engine::DataSession &)> &fill)
{
    openStore(who);
    QString err;
    // The databases are built before the transaction below, because `databases` may name ones that
    // openStore, which builds ST, has not made.
    if (!database::createMissingDatabases(*db, {}, &err))
        die(who, err);
    engine::DataSession s(*db);
    engine::Transaction t(*db, databases);
    fill(s);
    if (!t.commit())
        die(who, t.error());
}

Opener::Opener(engine::Database &db) : stdforms(u"opener"_s), m_db(db) {}

void Opener::load()
{
    // Takes the session on the fixture's database, so the opener does not depend on which database
    // is current.
    usePrivateSession(&m_db);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    // The steady clock cannot be set back or forward during a run, so a difference between two
    // readings is a true duration.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {

// Notes the first paint that reaches a widget `match` accepts (it names the widget watched) and runs `done` with
// that widget once the paint has ended: Qt paints a window's widgets in one event, so a call queued from its
// first paint runs after the last.
class PaintWatch : public QObject
{
public:
    PaintWatch(std::function<QWidget *(QWidget *)> match, std::function<void(QWidget *)> done)
        : m_match(std::move(match)), m_done(std::move(done))
    {
        // A filter on the application object sees the events of all its widgets before they do.
        // That lets the watch catch the paint of a window that does not exist yet when the watch
        // is made.
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    // Turns true in the queued call, not when the paint event is seen, so true means that the
    // paint has ended.
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Once a paint has been accepted, later ones are ignored, so `done` is queued at most once
        // per watch.
        if (m_seen || e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        QWidget *w = m_match(static_cast<QWidget *>(o));
        if (!w)
            return false;
        m_seen = true;
        // With `this` as its context the queued call is dropped if the watch is destroyed first.
        // The QPointer covers the other case: a widget destroyed between its paint and this call
        // arrives as null, and `done` has to cope with that.
        QMetaObject::invokeMethod(
            this,
            [this, w = QPointer<QWidget>(w)] {
                m_painted = true;
                if (m_done)
                    m_done(w);
            },
            Qt::QueuedConnection);
        // False lets the event go on to the widget; true would swallow the paint being timed.
        return false;
    }

private:
    std::function<QWidget *(QWidget *)> m_match;
    std::function<void(QWidget *)> m_done;
    bool m_seen = false;
    bool m_painted = false;
};

// Two minutes. It bounds the waits in paintedAfter and paintedOpening, so that a window that does
// not paint ends the run with a message instead of hanging it.
constexpr int kPaintTimeoutMs = 120'000;
// The date every round types into its documents (and the floor numbers them by).
const QDate kRoundDate(2026, 12, 21);

// Written by paintedAfter and overwritten by its next call, so a caller that wants the figure must
// read it before timing anything else.
double g_lastPaintWait = 0;

} // namespace

double lastPaintWait()
{
    return g_lastPaintWait;
}

double paintedAfter(QWidget *w, const std::function<void()> &work)
{
    QEventLoop loop;
    // The watch is in place before `work` runs, since `work` may itself process events and paint.
    // A paint of `w` or of any widget inside it counts; paints of other windows do not.
    PaintWatch watch([w](QWidget *p) { return p == w || w->isAncestorOf(p) ? w : nullptr; },
                     [&loop](QWidget *) { loop.quit(); });
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto worked = std::chrono::steady_clock::now();
    // The window paints what the work changed, as on a desk; one pixel more is marked so that work which
    // changed nothing still ends in a paint (marking the whole window would time a repaint of every widget).
    w->update(QRect(0, 0, 1, 1));
    // If `work` ran an event loop of its own, the paint may be over already. The quit sent then
    // reached a loop that was not running and had no effect, so entering the loop now would wait
    // for the whole timeout.
    if (!watch.painted()) {
        QTimer::singleShot(kPaintTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!watch.painted())
        die("windowbench", u"a window was not painted"_s);
    // The clock for the wait starts when `work` returned, so this is the part of the result spent
    // on getting the change painted.
    g_lastPaintWait = secondsSince(worked);
    return secondsSince(start);
}

// Needs no event loop of its own: a modal `call` blocks in the window's loop, and the watch's
// queued call is run there. It notes the paint time first, then `user` closes the window, which
// lets `call` return. `user` must close it, or `call` does not come back.
Opening timedOpening(const std::function<void()> &call, const std::function<void(framework::stdforms *)> &user)
{
    Opening out;
    // Windows open beforehand are left out, so a repaint of the opener during the call is not
    // taken for the new window's first paint.
    const QList<framework::stdforms *> before = framework::stdforms::openWindows();
    const auto start = std::chrono::steady_clock::now();
    PaintWatch watch(
        [before](QWidget *p) -> QWidget * {
            auto *f = qobject_cast<framework::stdforms *>(p->window());
            return f && !before.contains(f) ? f : nullptr;
        },
        [&](QWidget *w) {
            out.painted = secondsSince(start);
            if (auto *f = qobject_cast<framework::stdforms *>(w))
                user(f);
        });
    call();
    // Includes whatever `user` did and the closing of the window, so it is not comparable with
    // `painted` alone.
    out.closed = secondsSince(start);
    // Reached with no paint when `call` returned without showing a new window, for example because
    // it refused to open one.
    if (!watch.painted())
        die("windowbench", u"the window did not open or was not painted"_s);
    return out;
}

// The modeless counterpart of timedOpening: `work` returns while the window stays open, so the
// events up to its paint are run here in a local loop. The window is left open for the caller to
// release.
double paintedOpening(const std::function<void()> &work, framework::stdforms **opened)
{
    QEventLoop loop;
    const QList<framework::stdforms *> before = framework::stdforms::openWindows();
    framework::stdforms *painted = nullptr;
    PaintWatch watch(
        [before](QWidget *p) -> QWidget * {
            auto *f = qobject_cast<framework::stdforms *>(p->window());
            return f && !before.contains(f) ? f : nullptr;
        },
        [&](QWidget *w) {
            painted = qobject_cast<framework::stdforms *>(w);
            loop.quit();
        });
    const auto start = std::chrono::steady_clock::now();
    work();
    if (!watch.painted()) {
        QTimer::singleShot(kPaintTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The second test catches a window that was painted but destroyed before the queued call ran,
    // which leaves `painted` null.
    if (!watch.painted() || !painted)
        die("windowbench", u"the window did not open or was not painted"_s);
    if (opened)
        *opened = painted;
    return secondsSince(start);
}

void timeGridOpenings(benchmark::State &state, const std::function<void()> &call)
{
    // The time up to the paint is handed over as manual time, so the benchmark has to be
    // registered with UseManualTime for it to be used.
    for (auto _ : state)
        state.SetIterationTime(timedOpening(call, quitGrid).painted);
}

double timedCall(const QString &name, const QVariantList &args, framework::stdforms *opener,
                 const std::function<void(framework::stdforms *)> &user)
{
    // The time up to the paint is dropped here; the figure covers the call, the paint, what `user`
    // does and the close.
    return timedOpening([&] { framework::callWindow(name, args, opener); }, user).closed;
}

void quitGrid(framework::stdforms *w)
{
    // click() runs the button's handler before it returns, so the quit has been asked for by the
    // time the watch's callback ends.
    w->findChild<framework::showgrid *>()->command2()->click();
}

void timeRoundAmongStored(benchmark::State &state, const char *who, DocumentRound round)
{
    // `round` is taken by value, so setting the size here leaves the caller's description as it
    // was for the next size.
    round.storedDocuments = int(state.range(0));
    timeDocumentRound(state, who, round);
}

void storedSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(10'000)->Arg(1'000'000)->ArgName("more")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

void fixtureAndStoredSizes(benchmark::internal::Benchmark *b)
{
    // Zero has to come first: growDocuments adds documents and does not remove them, so a later
    // zero on the same store would run among the grown ones.
    b->Arg(0);
    storedSizes(b);
}

QString grownNumber(int i)
{
    // The fixed width makes text order equal number order: 500 gives "M0000500", just before
    // "M0000501". The SQL in growDocuments builds the same form with printf, and the two must stay
    // alike.
    return QString::asprintf("M%07d", i);
}

void growDocuments(const char *who, engine::Database &db, const QString &header, const QString &lines,
                   const QString &keyField, int count)
{
    const QString key = keyField.toLower();
    const auto made = [&](const QString &table) {
        return int(db.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 BETWEEN 'M0000000' AND 'M9999999'"_s.arg(table, key))
                       .toLongLong());
    };
    // The grown numbers have no gaps, so their count is also the next number to make: with 10,000
    // on file and 1,000,000 wanted, 10,000 to 999,999 are added. A number typed by a round, such
    // as "M000500007", falls in the same text range and would be counted too, so it must have been
    // deleted before the next growth.
    const int from = made(header);
    // The early return is needed as well as quick: the recursive query below yields its starting
    // row before testing the limit, so it would insert one document even with nothing to add.
    if (from >= count)
        return;
    // The template is the oldest document that was not grown. Leaving the grown range out keeps it
    // the same document from one size to the next.
    const QVariant first =
        db.scalar(u"SELECT %1 FROM %2 WHERE NOT (%1 BETWEEN 'M0000000' AND 'M9999999') ORDER BY recno LIMIT 1"_s.arg(
            key, header));
    engine::Transaction t(db, {db.databaseOf(header)});
    // Every field copied from the first document, the number made from the sequence.
    const auto copy = [&](const QString &table, const QString &where) {
        const engine::TableDef *def = db.table(table);
        if (!def)
            die(who, u"no table "_s + table);
        QStringList names, values;
        // The column list comes from the table's definition, so a copy stays complete when fields
        // are added. Names are quoted in case one is an SQL keyword.
        for (const engine::FieldDef &f : def->fields) {
            names << u'"' + f.name + u'"';
            values << (f.name.compare(key, Qt::CaseInsensitive) == 0 ? u"printf('M%07d', seq.n)"_s
                                                                     : u"t.\""_s + f.name + u'"');
        }
        QString error;
        // The sequence runs from the first parameter up to but not including the second: 0 and 3
        // give 0, 1, 2. Crossing it with the template rows makes one copy of each per number.
        // `where` refers to the template's key as ?3, so the two unnumbered parameters must stay
        // first. The texts go into one arg() call, which replaces in a single pass and so leaves
        // the "%07d" inside `values` alone.
        const QString sql =
            u"WITH RECURSIVE seq(n) AS (SELECT ? UNION ALL SELECT n + 1 FROM seq WHERE n + 1 < ?) "
            u"INSERT INTO %1 (%2) SELECT %3 FROM seq, (SELECT * FROM %1 WHERE %4) t ORDER BY seq.n"_s.arg(
                table, names.join(u", "_s), values.join(u", "_s), where);
        if (!db.exec(sql, {from, count, first}, &error))
            die(who, error);
    };
    if (first.isValid() && !first.toString().isEmpty()) {
        copy(header, u"%1 = ?3 ORDER BY recno LIMIT 1"_s.arg(key));
        if (!lines.isEmpty())
            copy(lines, u"%1 = ?3 ORDER BY recno LIMIT 2"_s.arg(key)); // two lines each, however many it has
    } else {
        // With no document to copy, just the key is filled in the header and no lines are made, so
        // the table grows in rows but not in content.
        QString error;
        if (!db.exec(u"WITH RECURSIVE seq(n) AS (SELECT ? UNION ALL SELECT n + 1 FROM seq WHERE n + 1 < ?) "
                     u"INSERT INTO %1 (%2) SELECT printf('M%07d', n) FROM seq"_s.arg(header, key),
                     {from, count}, &error))
            die(who, error);
    }
    if (!t.commit())
        die(who, t.error());
    // Counts again after the commit, so a growth that started from a wrong count ends the run here
    // instead of giving timings at a size that was not reached.
    if (made(header) != count)
        die(who, u"%1 holds %2 grown documents, not %3"_s.arg(header).arg(made(header)).arg(count));
}

// Each iteration drives one window through New, Save, Edit, Save and Delete, checking the stored
// quantities after both saves and the delete, and then has the floor do the same work by hand. The
// new document's save is the iteration's time; the rest is summed and reported as counters. Since
// each document is deleted again, the file is meant to be the same size for the next iteration.
void timeDocumentRound(benchmark::State &state, const char *who, const DocumentRound &round)
{
    // Must come before the first press: the buttons raise message boxes, and nobody is there to
    // answer them.
    answerQuietly();
    // For 10,000 stored documents this is 5,000, so the typed numbers begin with "M0005000".
    const int middle = round.storedDocuments / 2;
    if (round.storedDocuments > 0) {
        // The names of the tables to grow come from the kind's rules, so they are needed before
        // `round.floor` is read below.
        if (!round.floor)
            die(who, u"a round among grown documents needs the kind's rules"_s);
        growDocuments(who, *framework::currentDatabase(), round.floor->headerTable, round.floor->itemTable,
                      round.keyField, round.storedDocuments);
    }
    double painting = 0; // the presses' waits for their paint
    int presses = 0;
    static int n = 0; // numbers go on across repetitions: a number used before would be refused as taken
    // Gives the seconds from the press to the end of the window's paint. Used directly by the
    // untimed check, whose presses must stay out of the paint average.
    const auto click = [&](framework::stdforms *w, framework::cmdmenu::Button b) {
        auto *bar = w->findChild<framework::cmdmenu *>(QStringLiteral("cmdmenu1"));
        if (!bar)
            die(who, round.window + QStringLiteral(" has no toolbar"));
        return paintedAfter(w, [&] { bar->button(b)->click(); });
    };
    const auto pressed = [&](framework::stdforms *w, framework::cmdmenu::Button b) {
        const double t = click(w, b);
        // Read straight after the press, before another paintedAfter replaces it.
        painting += lastPaintWait();
        ++presses;
        return t;
    };
    // A document without lines sums to NULL, which IFNULL turns into 0. That is how the check with
    // figure 0 shows that the delete took the lines away.
    const auto expect = [&](const QString &number, qint64 figure, const char *step) {
        const QString sql = QStringLiteral("SELECT IFNULL(SUM(%1), 0) FROM %2 WHERE %3 = ?")
                                .arg(round.quantityField, round.linesTable, round.keyField);
        if (framework::currentDatabase()->scalar(sql, {number}).toLongLong() != figure)
            die(who, QStringLiteral("%1: %2 did not store what it should (the last message: %3)")
                         .arg(round.window, QLatin1String(step), QuietAnswers::lastText()));
    };
    double saved = 0, edited = 0, deleted = 0;
    std::optional<DocumentFloor> floor;
    if (round.floor)
        floor.emplace(*framework::currentDatabase(), *round.floor, round.quantityField, round.floorSale,
                      round.floorRefusal, round.floorChecks);
    // The floor takes its new document's number as the window's Save takes it, where the kind's settings draw one.
    std::unique_ptr<FloorNumber> numbering;
    if (floor) {
        numbering = FloorNumber::of(*framework::currentDatabase(), round.floor->headerTable, kRoundDate);
        // The pointer is null for a kind that draws no number, and the floor then saves under the
        // numbers it is given.
        floor->takesNumbers(numbering.get());
    }
    bool numberingChecked = false;
    DocumentFloor::Times byHand;
    // A document with `code` not on file in the place `what` names, through the window's Save (number `number`) and
    // the floor's save (its new version so changed, under a number of its own): both must refuse it and store
    // nothing. Untimed.
    const auto refusedByBoth = [&](DocumentFloor::Missing what, const QString &code, const QString &number) {
        const bool goods = what == DocumentFloor::Missing::Goods;
        framework::stdforms *w = framework::createWindow(round.window);
        if (!w || !w->open(round.args))
            die(who, round.window + QStringLiteral(" did not open"));
        click(w, framework::cmdmenu::New);
        // The document is typed in full first and then a single code is replaced, so that the
        // missing code is the one thing wrong with it.
        round.typeNew(w, number);
        if (goods) {
            auto *form = dynamic_cast<documents::DocumentWindow *>(w);
            engine::ViewCursor *d = form ? form->lines() : nullptr;
            if (!d || !d->first())
                die(who, round.window + u" has no line whose goods the check could miss"_s);
            d->setValue(u"goodno"_s, code);
        } else {
            w->findChild<framework::fgetkey *>(u"fgetkey2"_s)->setValue(code);
        }
        // Without this, the text of an earlier box could be mistaken for this Save's refusal.
        QuietAnswers::forgetLastText();
        click(w, framework::cmdmenu::Save);
        // The window's refusal of a code not on file ("資料不存在,請重新輸入", the transfer's "此資料不在檔內").
        const QString refusal = QuietAnswers::lastText();
        engine::Database &db = *framework::currentDatabase();
        const auto rows = [&](const QString &table) {
            return db.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(table, round.keyField), {number})
                .toLongLong();
        };
        // Header and lines are counted together, so half a document left behind fails the check as
        // well.
        const qint64 stored = rows(round.floor->headerTable) + rows(round.floor->itemTable);
        w->release();
        // Carries out the deletions that are waiting, so that they do not fall into a later timed
        // press.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString place = goods ? u"a line's goods"_s : u"the partner"_s;
        // The test looks for "資料不", the part that both wordings of the refusal have in common.
        if (stored != 0 || !refusal.contains(u"資料不"_s))
            die(who, u"%1 did not refuse %2, whose %3 is not on file (%4)"_s.arg(round.window, number, place, refusal));
        // The floor's number is the window's with its first letter replaced: V0000003 becomes
        // Q0000003. The goods and partner checks therefore share one Q number, which works because
        // neither may store anything.
        if (!floor->refusesMissing(u"Q"_s + number.mid(1), what, code))
            die(who, u"the floor did not refuse a document whose %1 is not on file, or stored some of it"_s.arg(place));
    };
    bool selfChecked = false;
    for (auto _ : state) {
        framework::stdforms *w = framework::createWindow(round.window);
        if (!w || !w->open(round.args))
            die(who, round.window + QStringLiteral(" did not open"));
        pressed(w, framework::cmdmenu::New);
        // `k` also numbers the floor's documents and those of the refusal check. Among grown
        // documents its last two digits are used, so 107 types the suffix "07" again; that is
        // possible because the earlier document with it was deleted.
        const int k = n++;
        // Among grown documents: just after the middle one ("M0000500" + "07" sorts before "M0000501").
        round.typeNew(w, round.storedDocuments > 0 ? grownNumber(middle) + QString::asprintf("%02d", k % 100)
                                                   : QString::asprintf("W%07d", k));
        const double save = pressed(w, framework::cmdmenu::Save);
        state.SetIterationTime(save);
        saved += save;
        // Read back after the save, because the number stored may not be the one typed. The checks
        // and the floor go by this one from here on.
        const QString number = w->session()->viewCursor(round.header)->value(round.keyField).toString().trimmed();
        expect(number, round.newStored, "the new document's save");
        // Called while the new version is on file. takeEdited likewise has to come after the
        // second save and before the delete, since each version is gone after the next step.
        if (floor)
            floor->takeNew(number);
        // The press of Edit adds to the paint average, but its time is not part of `edited`, which
        // holds the second save alone.
        pressed(w, framework::cmdmenu::Edit);
        round.typeEdit(w);
        edited += pressed(w, framework::cmdmenu::Save);
        expect(number, round.editStored, "the edit's save");
        if (floor)
            floor->takeEdited(number);
        deleted += pressed(w, framework::cmdmenu::Delete);
        expect(number, 0, "the delete");
        if (round.storedDocuments > 0) {
            // The document after the deleted one in number order (a kind that draws its own numbers puts its new
            // document where its numbering stands, not in the middle).
            const QString after = framework::currentDatabase()
                                      ->scalar(u"SELECT %1 FROM %2 WHERE %1 > ? ORDER BY %1, recno LIMIT 1"_s.arg(
                                                   round.keyField, round.floor->headerTable),
                                               {number})
                                      .toString()
                                      .trimmed();
            const QString shown = w->session()->viewCursor(round.header)->value(round.keyField).toString().trimmed();
            // With 10,000 grown documents, deleting "M000500007" must leave "M0005001" on show.
            if (shown != after)
                die(who, u"%1: the delete of %2 shows %3, not %4 after it"_s.arg(round.window, number, shown, after));
        }
        // The window is gone before the floor starts, so the floor's times are taken without it.
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (floor) {
            if (numbering && !numberingChecked) {
                // Once a run, untimed: the floor's take draws what the program's would on the same file.
                numberingChecked = true;
                numbering->checkAgainstProgram(framework::currentDatabase()->defaultSession());
            }
            // Three numbers per iteration, told apart by their first letter: for k = 12, X0000012,
            // Y0000012 and Z0000012. The letters differ from those of the typed and grown
            // documents, so they cannot collide.
            const DocumentFloor::Times t =
                floor->run(QString::asprintf("X%07d", k), QString::asprintf("Y%07d", k), QString::asprintf("Z%07d", k));
            byHand.save += t.save;
            byHand.edit += t.edit;
            byHand.remove += t.remove;
            byHand.editBare += t.editBare;
            byHand.saveNoCheck += t.saveNoCheck;
            byHand.saveNoNumber += t.saveNoNumber;
            byHand.editNoCheck += t.editNoCheck;
            if (!selfChecked) {
                // Once the floor holds the window's document: a code not on file refused by both.
                selfChecked = true;
                if (round.floorChecks.goods)
                    refusedByBoth(DocumentFloor::Missing::Goods, u"NOSUCHGOODS"_s, QString::asprintf("V%07d", k));
                if (!round.floorChecks.partnerTable.isEmpty())
                    refusedByBoth(DocumentFloor::Missing::Partner, u"NOPARTNER"_s, QString::asprintf("P%07d", k));
            }
        }
    }
    // At least 1, so that the averages below do not divide by zero.
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // The sums are in seconds: 0.25 s over 5 iterations gives 50 ms.
    state.counters["edit_ms"] = edited * 1000.0 / iterations;
    state.counters["delete_ms"] = deleted * 1000.0 / iterations;
    // Averaged over presses, not iterations. There are five in an iteration, so five iterations
    // divide by 25.
    state.counters["paint_ms"] = presses > 0 ? painting * 1000.0 / presses : 0;
    if (floor) {
        state.counters["floor_save_ms"] = byHand.save * 1000.0 / iterations;
        state.counters["floor_edit_ms"] = byHand.edit * 1000.0 / iterations;
        state.counters["floor_delete_ms"] = byHand.remove * 1000.0 / iterations;
        // A ratio of the two sums, so 0.5 s in the window against 0.1 s by hand gives 5. A sum of
        // zero reports 0 instead of dividing by it.
        state.counters["x_save"] = byHand.save > 0 ? saved / byHand.save : 0;
        state.counters["x_edit"] = byHand.edit > 0 ? edited / byHand.edit : 0;
        state.counters["floor_edit_bare_ms"] = byHand.editBare * 1000.0 / iterations;
        state.counters["x_edit_bare"] = byHand.editBare > 0 ? edited / byHand.editBare : 0;
        state.counters["x_delete"] = byHand.remove > 0 ? deleted / byHand.remove : 0;
        state.counters["floor_save_nocheck_ms"] = byHand.saveNoCheck * 1000.0 / iterations;
        state.counters["floor_edit_nocheck_ms"] = byHand.editNoCheck * 1000.0 / iterations;
        state.counters["x_save_nocheck"] = byHand.saveNoCheck > 0 ? saved / byHand.saveNoCheck : 0;
        state.counters["x_edit_nocheck"] = byHand.editNoCheck > 0 ? edited / byHand.editNoCheck : 0;
        if (numbering) {
            state.counters["floor_save_nonumber_ms"] = byHand.saveNoNumber * 1000.0 / iterations;
            state.counters["x_save_nonumber"] = byHand.saveNoNumber > 0 ? saved / byHand.saveNoNumber : 0;
        }
    }
}

namespace {
QString &lastAnswered()
{
    // Kept outside the QuietAnswers object so that its static methods can reach it; handing out a
    // reference lets ask() write it and forgetLastText() clear it.
    static QString text;
    return text;
}
} // namespace

QString QuietAnswers::lastText()
{
    return lastAnswered();
}

void QuietAnswers::forgetLastText()
{
    lastAnswered().clear();
}

void typeHeader(framework::stdforms *w, const QString &number, const QString &dateBox, const QString &partner,
                const QString &stno)
{
    w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->setValue(number);
    // The same date is given to FloorNumber, so the window and the floor draw numbers for the same
    // day.
    w->findChild<framework::getkey *>(dateBox)->setValue(runtime::dtoc(kRoundDate));
    // An empty partner leaves the box as the window set it, for windows that do not ask for one.
    if (!partner.isEmpty())
        w->findChild<framework::fgetkey *>(u"fgetkey2"_s)->setValue(partner);
    w->findChild<framework::combo *>(u"stno"_s)->setValue(stno);
}

void typeLines(framework::stdforms *w, const QString &lines, int count, int goods, int quantity, int price)
{
    engine::ViewCursor *d = w->session()->viewCursor(lines);
    for (int l = 0; l < count; ++l) {
        d->appendRow();
        d->setValue(u"line_no"_s, num(l + 1));
        // The factor spreads the lines over the goods instead of taking neighbours: with 1,000
        // goods the first four lines get 0, 491, 982 and 473. `goods` must be above zero.
        d->setValue(u"goodno"_s, goodsCode(l * 491 % goods));
        d->setValue(u"tradeqty"_s, num(quantity));
        d->setValue(u"saleprice"_s, num(price));
    }
}

void setEveryLine(framework::stdforms *w, const QString &lines, const QString &field, const QVariant &value)
{
    engine::ViewCursor *d = w->session()->viewCursor(lines);
    // first() is false for a view without lines, and nothing is set then.
    for (bool more = d->first(); more; more = d->next())
        d->setValue(field, value);
}

int QuietAnswers::ask(const runtime::MessageRequest &r)
{
    lastAnswered() = r.text;
    // The text is noted before answering, whatever the answer is. A box that lists no buttons is
    // answered with 1.
    return r.text.contains(u"是否繼續"_s) ? runtime::AnswerNo : (r.buttons.isEmpty() ? 1 : r.buttons.first());
}

void answerQuietly()
{
    // Static because the message code keeps a pointer to it after this function returns. Calling
    // this again installs the same object.
    static QuietAnswers answers;
    runtime::setMessageUi(&answers);
}

} // namespace bench

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the QApplication is constructed, so this has to be set
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    framework::useFrameCacheStyle(); // as the program paints
    if (!bench::runRegistered(&argc, argv))
        return 1;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kilobytes, so 524,288 prints as 512 MB.
    std::printf("peak resident size: %ld MB\n", u.ru_maxrss / 1024);
    // The windows a fixture left open (its opener or the window it drives), the last opened first.
    const QList<framework::stdforms *> open = framework::stdforms::openWindows();
    // Guarded pointers, because releasing one window may destroy others in the list. The loop also
    // asks whether a window is still open, since one that has closed can exist until its deferred
    // deletion.
    QList<QPointer<framework::stdforms>> left(open.begin(), open.end());
    for (auto w = left.rbegin(); w != left.rend(); ++w)
        if (*w && framework::stdforms::openWindows().contains(w->data()))
            (*w)->release();
    // The windows are destroyed here, while the message answers and the current database are still
    // in place for their closing code; both are cleared afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runtime::setMessageUi(nullptr);
    framework::setCurrentDatabase(nullptr);
    return 0;
}
