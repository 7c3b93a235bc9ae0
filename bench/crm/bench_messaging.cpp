// The bulk runs of customer relations to 1,000 recipients (offscreen), each as a clerk goes: the window opened, the
// query of every customer, tick-all, the text (and subject) typed, Send, the whole run to its end message:
// - smsgctm against the test gateway on 127.0.0.1 (one GET request per row, each waited for);
// - mailctm against the test mail server on 127.0.0.1 (one mail per row, each exchange on a thread beside the
//   window).
// The window stays responsive while it runs: a timer of 10 ms is kept running beside the run and the longest gap
// between two of its ticks is reported (counter "max_gap_ms", the time the window could not answer the clerk), with
// the time per row ("row_ms"). Wall time; the peak resident size is printed at the end.
#include "windowbench.h"

#include "crm/bulklist.h"
#include "crm/crmwindows.h"
#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "masters/searchwindows.h"
#include "platform/smsgateway.h"
#include "platform/smtpaccount.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/gatewayserver.h"
#include "support/smtptestserver.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTimer>

#include <QTimer>
#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRecipients = 1'000;
const char *const kWho = "bench_messaging";

void mark(QChar key, int pos, const QString &value, int width)
{
    runtime::Settings::instance().setMark(key, pos, width, value);
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    QString err;
    if (!database::createMissingDatabases(*f.db, {}, &err))
        bench::die(kWho, err);
    runtime::env().setProgramFolder(f.dir.path());
    runtime::env()._xtemppath = f.dir.path() + u'/';
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s});
    const int email = bench::fieldAt(kWho, s, u"CTM"_s, u"email"_s);
    const int mobtel = bench::fieldAt(kWho, s, u"CTM"_s, u"mobtel"_s);
    bench::fillTable(kWho, s, u"CTM"_s, kRecipients, [&](QVariantList &row, int i) {
        row[0] = u"C%1"_s.arg(i, 5, 10, QChar(u'0'));
        row[1] = u"客戶%1"_s.arg(i);
        row[email] = u"c%1@firm.tw"_s.arg(i);
        row[mobtel] = u"0911-%1"_s.arg(i, 6, 10, QChar(u'0'));
    });
    if (!t.commit())
        bench::die(kWho, u"the customers were not stored"_s);
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    crm::registerWindows();
    bench::answerQuietly();
    return f;
}

// The longest gap between two ticks of a 10 ms timer while `work` runs, in milliseconds.
double longestGap(const std::function<void()> &work)
{
    QElapsedTimer clock;
    qint64 last = 0, gap = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        gap = std::max(gap, now - last);
        last = now;
    });
    clock.start();
    tick.start();
    work();
    gap = std::max(gap, clock.elapsed() - last);
    return double(gap);
}

struct Run
{
    double seconds = 0; // the send, from the press to the end message
    double gap = 0;     // the longest the window could not answer meanwhile, ms
};

// One whole bulk run of the window `name`: opened, queried, all ticked, the message typed, sent to its end.
Run wholeRun(const QString &name, bool mail)
{
    auto *w = qobject_cast<crm::BulkListWindow *>(framework::createWindow(name));
    if (!w || !w->open({14, mail ? 11 : 15}))
        bench::die(kWho, u"the window "_s + name + u" did not open"_s);
    w->query();
    w->tickAll();
    if (w->listedRows().size() != kRecipients)
        bench::die(kWho, u"the query did not list every customer"_s);
    if (mail)
        w->subjectBox()->setValue(u"年終特賣"_s);
    w->textBox()->setPlainText(u"週年慶全面九折\n歡迎光臨"_s);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    run.gap = longestGap([&] { w->send(); });
    run.seconds = bench::secondsSince(start);
    for (const QVariantMap &r : w->listedRows())
        if (r.value(u"sendnote"_s).toString().trimmed() != u"已傳送"_s)
            bench::die(kWho, u"a row was not sent: "_s + r.value(u"sendnote"_s).toString());
    w->release();
    return run;
}

void timeRuns(benchmark::State &state, const QString &name, bool mail)
{
    double gap = 0, seconds = 0;
    for (auto _ : state) {
        const Run r = wholeRun(name, mail);
        state.SetIterationTime(r.seconds);
        gap = std::max(gap, r.gap);
        seconds += r.seconds;
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["max_gap_ms"] = gap;
    state.counters["row_ms"] = seconds * 1000.0 / n / kRecipients;
}

void bulkSms(benchmark::State &state)
{
    fixture();
    testsupport::GatewayServer gateway;
    gateway.answer(200, "ok");
    mark(u'5', 52, u"0"_s, 1);
    mark(u'5', 53, u"acct01"_s, 20);
    mark(u'5', platform::kSmsGatewayAddressPos, gateway.address(), platform::kSmsGatewayAddressWidth);
    platform::writeSmsPassword(u"pw"_s);
    timeRuns(state, u"smsgctm"_s, false);
}

void bulkMail(benchmark::State &state)
{
    fixture();
    smtptest::Server::Options options;
    options.user = "clerk";
    options.password = "mail-pw";
    options.maxSessions = kRecipients * 8;
    smtptest::Server server(options);
    mark(u'5', platform::kSmtpHostPos, u"127.0.0.1"_s, platform::kSmtpHostWidth);
    mark(u'5', platform::kSmtpPortPos, QString::number(server.port()), platform::kSmtpPortWidth);
    mark(u'5', platform::kSmtpTlsPos, u"0"_s, 1);
    mark(u'5', platform::kSmtpAccountPos, u"clerk"_s, platform::kSmtpAccountWidth);
    mark(u'5', platform::kSmtpSenderPos, u"office@firm.tw"_s, platform::kSmtpSenderWidth);
    platform::writeSmtpPassword(u"mail-pw"_s);
    timeRuns(state, u"mailctm"_s, true);
}

} // namespace

BENCHMARK(bulkSms)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(bulkMail)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
