// The main() of the window benchmark programs and the pieces they share (windowbench.h).

#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "framework/basiccontrols.h"
#include "framework/showgrid.h"

#include <QApplication>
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

Opener::Opener(engine::Database &db) : stdforms(u"opener"_s), m_db(db) {}

void Opener::load()
{
    usePrivateSession(&m_db);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double timedCall(const QString &name, const QVariantList &args, framework::stdforms *opener,
                 const std::function<void(framework::stdforms *)> &user)
{
    QTimer::singleShot(0, [&] { user(framework::stdforms::openWindows().last()); });
    const auto start = std::chrono::steady_clock::now();
    framework::callWindow(name, args, opener);
    return secondsSince(start);
}

void quitGrid(framework::stdforms *w)
{
    w->findChild<framework::showgrid *>()->command2()->click();
}

int QuietAnswers::ask(const runtime::MessageRequest &r)
{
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
