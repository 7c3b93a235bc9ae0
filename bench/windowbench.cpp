// The main() of the window benchmark programs and the pieces they share (windowbench.h).

#include "windowbench.h"

#include "documentfloor.h"

#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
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
    usePrivateSession(&m_db);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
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
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (m_seen || e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        QWidget *w = m_match(static_cast<QWidget *>(o));
        if (!w)
            return false;
        m_seen = true;
        QMetaObject::invokeMethod(
            this,
            [this, w = QPointer<QWidget>(w)] {
                m_painted = true;
                if (m_done)
                    m_done(w);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<QWidget *(QWidget *)> m_match;
    std::function<void(QWidget *)> m_done;
    bool m_seen = false;
    bool m_painted = false;
};

constexpr int kPaintTimeoutMs = 120'000;

} // namespace

double paintedAfter(QWidget *w, const std::function<void()> &work)
{
    QEventLoop loop;
    PaintWatch watch([w](QWidget *p) { return p == w || w->isAncestorOf(p) ? w : nullptr; },
                     [&loop](QWidget *) { loop.quit(); });
    const auto start = std::chrono::steady_clock::now();
    work();
    w->update();
    if (!watch.painted()) {
        QTimer::singleShot(kPaintTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!watch.painted())
        die("windowbench", u"a window was not painted"_s);
    return secondsSince(start);
}

Opening timedOpening(const std::function<void()> &call, const std::function<void(framework::stdforms *)> &user)
{
    Opening out;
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
    out.closed = secondsSince(start);
    if (!watch.painted())
        die("windowbench", u"the window did not open or was not painted"_s);
    return out;
}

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
    if (!watch.painted() || !painted)
        die("windowbench", u"the window did not open or was not painted"_s);
    if (opened)
        *opened = painted;
    return secondsSince(start);
}

void timeGridOpenings(benchmark::State &state, const std::function<void()> &call)
{
    for (auto _ : state)
        state.SetIterationTime(timedOpening(call, quitGrid).painted);
}

double timedCall(const QString &name, const QVariantList &args, framework::stdforms *opener,
                 const std::function<void(framework::stdforms *)> &user)
{
    return timedOpening([&] { framework::callWindow(name, args, opener); }, user).closed;
}

void quitGrid(framework::stdforms *w)
{
    w->findChild<framework::showgrid *>()->command2()->click();
}

void timeDocumentRound(benchmark::State &state, const char *who, const DocumentRound &round)
{
    answerQuietly();
    static int n = 0; // numbers go on across repetitions: a number used before would be refused as taken
    const auto pressed = [&](framework::stdforms *w, framework::cmdmenu::Button b) {
        auto *bar = w->findChild<framework::cmdmenu *>(QStringLiteral("cmdmenu1"));
        if (!bar)
            die(who, round.window + QStringLiteral(" has no toolbar"));
        return paintedAfter(w, [&] { bar->button(b)->click(); });
    };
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
        floor.emplace(*framework::currentDatabase(), *round.floor, round.quantityField);
    DocumentFloor::Times byHand;
    for (auto _ : state) {
        framework::stdforms *w = framework::createWindow(round.window);
        if (!w || !w->open(round.args))
            die(who, round.window + QStringLiteral(" did not open"));
        pressed(w, framework::cmdmenu::New);
        const int k = n++;
        round.typeNew(w, QString::asprintf("W%07d", k));
        const double save = pressed(w, framework::cmdmenu::Save);
        state.SetIterationTime(save);
        saved += save;
        const QString number = w->session()->viewCursor(round.header)->value(round.keyField).toString().trimmed();
        expect(number, round.newStored, "the new document's save");
        if (floor)
            floor->takeNew(number);
        pressed(w, framework::cmdmenu::Edit);
        round.typeEdit(w);
        edited += pressed(w, framework::cmdmenu::Save);
        expect(number, round.editStored, "the edit's save");
        if (floor)
            floor->takeEdited(number);
        deleted += pressed(w, framework::cmdmenu::Delete);
        expect(number, 0, "the delete");
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (floor) {
            const DocumentFloor::Times t = floor->run(QString::asprintf("X%07d", k));
            byHand.save += t.save;
            byHand.edit += t.edit;
            byHand.remove += t.remove;
        }
    }
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["edit_ms"] = edited * 1000.0 / iterations;
    state.counters["delete_ms"] = deleted * 1000.0 / iterations;
    if (floor) {
        state.counters["floor_save_ms"] = byHand.save * 1000.0 / iterations;
        state.counters["floor_edit_ms"] = byHand.edit * 1000.0 / iterations;
        state.counters["floor_delete_ms"] = byHand.remove * 1000.0 / iterations;
        state.counters["x_save"] = byHand.save > 0 ? saved / byHand.save : 0;
        state.counters["x_edit"] = byHand.edit > 0 ? edited / byHand.edit : 0;
        state.counters["x_delete"] = byHand.remove > 0 ? deleted / byHand.remove : 0;
    }
}

namespace {
QString &lastAnswered()
{
    static QString text;
    return text;
}
} // namespace

QString QuietAnswers::lastText()
{
    return lastAnswered();
}

void typeHeader(framework::stdforms *w, const QString &number, const QString &dateBox, const QString &partner,
                const QString &stno)
{
    w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->setValue(number);
    w->findChild<framework::getkey *>(dateBox)->setValue(runtime::dtoc(QDate(2026, 12, 21)));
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
        d->setValue(u"goodno"_s, goodsCode(l * 491 % goods));
        d->setValue(u"tradeqty"_s, num(quantity));
        d->setValue(u"saleprice"_s, num(price));
    }
}

void setEveryLine(framework::stdforms *w, const QString &lines, const QString &field, const QVariant &value)
{
    engine::ViewCursor *d = w->session()->viewCursor(lines);
    for (bool more = d->first(); more; more = d->next())
        d->setValue(field, value);
}

int QuietAnswers::ask(const runtime::MessageRequest &r)
{
    lastAnswered() = r.text;
    return r.text.contains(u"是否繼續"_s) ? runtime::AnswerNo : (r.buttons.isEmpty() ? 1 : r.buttons.first());
}

void answerQuietly()
{
    static QuietAnswers answers;
    runtime::setMessageUi(&answers);
}

} // namespace bench

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!bench::runRegistered(&argc, argv))
        return 1;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("peak resident size: %ld MB\n", u.ru_maxrss / 1024);
    // The windows a fixture left open (its opener or the window it drives), the last opened first.
    const QList<framework::stdforms *> open = framework::stdforms::openWindows();
    QList<QPointer<framework::stdforms>> left(open.begin(), open.end());
    for (auto w = left.rbegin(); w != left.rend(); ++w)
        if (*w && framework::stdforms::openWindows().contains(w->data()))
            (*w)->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runtime::setMessageUi(nullptr);
    framework::setCurrentDatabase(nullptr);
    return 0;
}
