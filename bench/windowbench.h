#pragma once

// Shared pieces of the benchmark programs that drive windows offscreen: the data folder with the main database
// built, a form that opens windows from a session of its own, the timing of a window called by its registered
// name, quiet answers to message boxes, and the program's main() (windowbench.cpp), which runs the benchmarks
// offscreen, prints the peak resident size and releases the windows still open.

#include "benchcommon.h"
#include "documentfloor.h"

#include "documents/stockdocument.h"

#include "framework/cmdmenu.h"
#include "framework/stdforms.h"
#include "runtime/msgbox.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace engine {
class Database;
class DataSession;
} // namespace engine

namespace bench {

// A temporary data folder with the main database built in it.
struct WindowFixture
{
    QTemporaryDir dir;
    std::unique_ptr<engine::Database> db;

    // Opens the engine on dir and builds the main database ST; ends the run (naming `who`) when that fails.
    void openStore(const char *who);
    // openStore, then `fill` on a session of its own in one transaction of ST, committed; ends the run when the
    // commit fails.
    void fillStore(const char *who, const std::function<void(engine::DataSession &)> &fill);
    // openStore and every other database built beside ST, then `fill` on a session of its own in one transaction
    // writing `databases`, committed; ends the run when a build or the commit fails.
    void fillEveryDatabase(const char *who, const QStringList &databases,
                           const std::function<void(engine::DataSession &)> &fill);
};

// A form of no window of its own that gives the called windows their opener: a private session on `db`.
class Opener : public framework::stdforms
{
public:
    explicit Opener(engine::Database &db);

protected:
    void load() override;

private:
    engine::Database &m_db;
};

// Seconds from `start` to now.
double secondsSince(std::chrono::steady_clock::time_point start);

// Seconds from the start of `work` to the end of the first paint of `w` after it: `work` opens `w` (a
// non-modal window) or changes what it shows (a re-sort); `w` paints what `work` changed (and one pixel, so
// that a paint always comes).
double paintedAfter(QWidget *w, const std::function<void()> &work);
// Of the last paintedAfter: the seconds from the end of its work to the end of the paint.
double lastPaintWait();

// A window opened modally by `call` (a button's handler, callWindow …): seconds from the call to the end of the
// window's first paint, and to the call's return after `user`, run once the window has been painted, closed it.
struct Opening
{
    double painted = 0;
    double closed = 0;
};
Opening timedOpening(const std::function<void()> &call, const std::function<void(framework::stdforms *)> &user);

// A window opened modeless by `work` (a timer's tick, a button that opens a window and returns): seconds from the
// start of `work` to the end of the first paint of a window that was not open before; `opened` gets that window.
double paintedOpening(const std::function<void()> &work, framework::stdforms **opened);

// Each iteration's time: a grid window opened by `call` until its first paint (then quit, untimed).
void timeGridOpenings(benchmark::State &state, const std::function<void()> &call);

// Calls the window `name` from `opener` and lets `user` act on it once it has been painted; returns the seconds
// from the call to its close.
double timedCall(const QString &name, const QVariantList &args, framework::stdforms *opener,
                 const std::function<void(framework::stdforms *)> &user);

// One document of a stock-document window through its toolbar, as a clerk goes: the window `name` opened with
// `args`; New, then `typeNew` puts the number, date and partner into their boxes (the number typed: `number`) and
// the lines into the line view; Save until painted (the iteration's time: the window's checks, the number, the save
// unit and the repaint); Edit, `typeEdit` changes the lines, Save (counter "edit_ms"); Delete, answered yes (counter
// "delete_ms"). The stored lines' quantities (`quantityField`) of the document in `linesTable` (summed as stored:
// units of the field's decimals) must then be `newStored`, then `editStored`, then 0; the number (`keyField`) is read
// back from the header view `header` (the numbering may give its own). The numbers typed run on across the
// repetitions of a run (a number stored before would be refused as taken). Ends the run (naming `who`) when a step
// does not store what it should. With `floor` (the kind's rules) the same document's save, edit and delete are also
// done by hand in each iteration (bench::DocumentFloor, on a number of its own): counters "floor_save_ms",
// "floor_edit_ms", "floor_delete_ms" and the window's time over the floor's, "x_save", "x_edit", "x_delete"; the
// floor's bare edit (DocumentFloor::editBare, on a second number) in "floor_edit_bare_ms" and "x_edit_bare", the
// floor's save and edit without the checks of `floorChecks` (those of the earlier rounds) in "floor_save_nocheck_ms",
// "floor_edit_nocheck_ms", "x_save_nocheck" and "x_edit_nocheck". Where the kind's settings draw the new document's
// number at Save (bench::FloorNumber), the floor's checked save takes one first, as the window's take does (once a
// run, untimed, checked to draw what the program's take draws on the same file), and its save without the take is
// kept in "floor_save_nonumber_ms" and "x_save_nonumber". Before the first iteration, with `floorChecks`
// naming goods or a partner, the round checks that a document whose first line's goods (then whose partner) is not on
// file is refused by the window's Save and by the floor's save, and that neither stores anything of it.
// With `storedDocuments` the header's table first holds that many more documents (bench::growDocuments) and the
// numbers typed sort just after the middle one (a kind drawing its own numbers stores its document under the number
// drawn); the run checks that the delete shows the document after it in number order.
struct DocumentRound
{
    QString window, header, linesTable;
    QString keyField = QStringLiteral("tradeno");
    QString quantityField = QStringLiteral("tradeqty");
    QVariantList args;
    std::function<void(framework::stdforms *w, const QString &number)> typeNew;
    std::function<void(framework::stdforms *w)> typeEdit;
    qint64 newStored = 0, editStored = 0;
    std::optional<documents::DocumentKindRules> floor;
    std::optional<GeneratedSaleLink> floorSale; // the kind's generated sale, which the floor writes too
    FloorRefusal floorRefusal =
        FloorRefusal::None;  // the stock refusal the fixture has on, which the floor's save and edit make
    FloorChecks floorChecks; // what else the window's Save refuses by reading the file, which the floor checks too
    int storedDocuments = 0;
};
void timeDocumentRound(benchmark::State &state, const char *who, const DocumentRound &round);

// A round among state.range(0) more stored documents (DocumentRound::storedDocuments).
void timeRoundAmongStored(benchmark::State &state, const char *who, DocumentRound round);
// The sizes such a round is registered with (BENCHMARK(f)->Apply(…)): its argument "more", 10^4 and then 10^6, timed by
// hand, in milliseconds, five iterations; fixtureAndStoredSizes runs the fixture alone (0) first.
void storedSizes(benchmark::internal::Benchmark *b);
void fixtureAndStoredSizes(benchmark::internal::Benchmark *b);

// The number of grown document `i`: "M" and seven digits.
QString grownNumber(int i);
// Makes the documents numbered grownNumber(0 … count - 1) in `header` (keyed by `keyField`) and `lines`, those not made
// yet (a run's larger sizes follow its smaller ones): each a copy of the first stored document of `header` with its
// first two lines under the new number (a header with the number alone when none is stored), in one transaction;
// untimed. They stand in the file as more stored documents; the stock they would have moved is not moved.
void growDocuments(const char *who, engine::Database &db, const QString &header, const QString &lines,
                   const QString &keyField, int count);

// What a round's typeNew puts into a stock-document window's header boxes: the number in fgetkey1, 2026-12-21 in the
// date box `dateBox`, the partner in fgetkey2 (none when empty) and the warehouse in the combo stno.
void typeHeader(framework::stdforms *w, const QString &number, const QString &dateBox, const QString &partner,
                const QString &stno);
// `count` lines appended to the window's line view `lines` (a round's typeNew): numbered 1, 2 …, the goods of
// line l goodsCode(l * 491 % goods), each `quantity` at `price`.
void typeLines(framework::stdforms *w, const QString &lines, int count, int goods, int quantity, int price);
// Every line of the window's line view `lines` given `value` in `field` (a round's typeEdit).
void setEveryLine(framework::stdforms *w, const QString &lines, const QString &field, const QVariant &value);

// Quits a search or browse window through its grid's quit button.
void quitGrid(framework::stdforms *w);

// Every box answered with its first button, but the question after a save ("是否繼續") with No.
class QuietAnswers : public runtime::MessageUi
{
public:
    int ask(const runtime::MessageRequest &r) override;
    void notice(const QString &, bool) override {}
    void clearNotice() override {}
    // The text of the last box answered (a refusal names what the run got wrong).
    static QString lastText();
    static void forgetLastText();
};

// Installs one QuietAnswers for the rest of the run (removed again when main() ends).
void answerQuietly();

} // namespace bench
