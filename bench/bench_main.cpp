// The benchmarks' main(): runs the registered benchmarks, then prints the engine/direct ratios against their
// targets.

#include "benchcommon.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace bench {

std::map<std::string, Measured> &measurements()
{
    static std::map<std::string, Measured> m;
    return m;
}

std::vector<std::string> &runOrder()
{
    static std::vector<std::string> o;
    return o;
}

std::vector<Pair> &pairs()
{
    static std::vector<Pair> p;
    return p;
}

void addPair(const std::string &label, const std::string &engine, const std::string &direct, double target)
{
    pairs().push_back({label, engine, direct, target});
}

void reportRatio(benchmark::State &state, const std::string &engine, const std::string &direct)
{
    const auto &m = measurements();
    auto d = m.find(direct);
    auto e = m.find(engine);
    if (d == m.end() || e == m.end() || d->second.perIteration() <= 0)
        return;
    state.counters["x_direct"] = e->second.perIteration() / d->second.perIteration();
}

namespace {
std::unique_ptr<QTemporaryDir> &scratch()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace

QString scratchFolder()
{
    if (!scratch())
        scratch() = std::make_unique<QTemporaryDir>();
    return scratch()->path();
}

} // namespace bench

namespace {

void printSummary()
{
    const auto &m = bench::measurements();
    bool any = false;
    for (const bench::Pair &p : bench::pairs()) {
        auto e = m.find(p.engine);
        auto d = m.find(p.direct);
        if (e == m.end() || d == m.end() || d->second.perIteration() <= 0)
            continue;
        if (!any) {
            std::printf("\n%-34s %14s %14s %8s %7s  %s\n", "engine vs. direct SQLite", "engine ms", "direct ms",
                        "ratio", "target", "result");
            any = true;
        }
        const double em = e->second.perIteration() * 1000.0;
        const double dm = d->second.perIteration() * 1000.0;
        const double ratio = em / dm;
        std::printf("%-34s %14.2f %14.2f %8.2f %7.2f  %s\n", p.label.c_str(), em, dm, ratio, p.target,
                    ratio <= p.target ? "met" : "MISSED");
    }
    bool header = false;
    for (const std::string &name : bench::runOrder()) {
        const bench::Measured &figure = m.at(name);
        if (name.rfind("ST/", 0) != 0 || figure.iterations == 0)
            continue;
        if (!header) {
            std::printf("\n%-50s %14s %6s\n", "ST catalogue", "ms/iteration", "iters");
            header = true;
        }
        std::printf("%-50s %14.2f %6ld\n", name.c_str(), figure.perIteration() * 1000.0, figure.iterations);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // The report benchmark draws text: a GUI application on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!bench::runRegistered(&argc, argv))
        return 1;
    printSummary();
    bench::scratch().reset();
    return 0;
}
