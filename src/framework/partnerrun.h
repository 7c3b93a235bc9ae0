#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace framework {

// A run over partners one after another — the customers of the statements, the documents of a batch print —
// each handed to the output on its own, which the user stops between two partners. F4 pressed anywhere while
// the run goes on (and Esc, when the run allows it) is noted, eaten, and ends the run at its next check; the
// partner being output completes, and what was output stays output. While the run lasts the window's own
// controls take no other key or mouse input, so a second run cannot start inside the first. Each partner may be
// named in a progress notice, which goes when the run ends.
//
//     framework::PartnerRun run(this);
//     for (bool more = list->first(); more && !list->eof(); more = list->next()) {
//         if (!run.next(u"客戶 "_s + code))
//             break;
//         … build and output the partner's statement …
//         if (!run.goOn())
//             break;
//     }
class PartnerRun : public QObject
{
public:
    struct Options
    {
        bool stopOnEscape = false; // Esc stops the run as F4 does
    };

    explicit PartnerRun(QWidget *window);
    PartnerRun(QWidget *window, Options options);
    ~PartnerRun() override;
    PartnerRun(const PartnerRun &) = delete;
    PartnerRun &operator=(const PartnerRun &) = delete;

    // The check before a partner: false when the user stopped the run. Otherwise shows `notice`, when it is not
    // empty, as the progress notice (a notice that does not wait) and returns true.
    bool next(const QString &notice = {});
    // A check inside or after a partner's work: delivers what is waiting and tells whether the run goes on.
    bool goOn();
    // Whether a stop key was pressed (without delivering what is waiting).
    bool stopped() const { return m_stopped; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    Options m_options;
    bool m_stopped = false;
    bool m_noticeShown = false;
};

} // namespace framework
