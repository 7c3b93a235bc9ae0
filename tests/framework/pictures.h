#pragma once

// Pictures compared by the framework's paint tests.

#include "support/keyboard.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace picturetest {

// The largest difference of one colour channel between two pictures of the same size; 256 when the sizes differ.
inline int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            for (int shift : {0, 8, 16, 24})
                most = std::max(most, std::abs(int((p[col] >> shift) & 0xff) - int((q[col] >> shift) & 0xff)));
    }
    return most;
}

// Counts the paints that reach each widget of a window.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    int of(const QWidget *w) const { return m_counts.value(w); }
    void clear() { m_counts.clear(); }
    // The window drawn afresh (a grab) paints every widget: not counted.
    void hold(bool held) { m_held = held; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!m_held && e->type() == QEvent::Paint && o->isWidgetType())
            if (auto *w = static_cast<QWidget *>(o); w == m_window || m_window->isAncestorOf(w))
                ++m_counts[w];
        return false;
    }

private:
    QWidget *m_window;
    QHash<const QWidget *, int> m_counts;
    bool m_held = false;
};

// Makes a change in the window `w` and waits for the paint that follows it; true when the window then shows (the
// screen's own pixels) what it looks like drawn afresh: nothing the change altered was left unpainted.
inline bool paintedChange(QWidget *w, const std::function<void()> &change, PaintCount *paints = nullptr)
{
    change();
    // One pixel more, so that the paint that follows the change is known to have ended.
    struct Watch : QObject
    {
        QWidget *w = nullptr;
        bool painted = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (o == w && e->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } watch;
    watch.w = w;
    w->installEventFilter(&watch);
    // Twice: a layout the change posted (the scroll bars of a wider grid) paints in a second round.
    bool done = true;
    for (int round = 0; round < 2 && done; ++round) {
        watch.painted = false;
        w->update(QRect(0, 0, 1, 1));
        done = testsupport::waitFor([&] { return watch.painted; });
        testsupport::settle();
    }
    w->removeEventFilter(&watch);
    if (paints)
        paints->hold(true);
    const QImage shown = w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage afresh = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (paints)
        paints->hold(false);
    return done && shown == afresh;
}

} // namespace picturetest
