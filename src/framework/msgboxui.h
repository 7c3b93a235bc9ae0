#pragma once

#include "runtime/msgbox.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QEventLoop;

namespace framework {

// The message boxes and wait notices of msgbox on Qt Widgets. Boxes are application-modal QMessageBoxes with
// the kind's title, icon and buttons, the first button the default; notices are a frameless label inside the
// main window (no title, no close box) at text row 12, column 30 of the main window's font.
class MessageBoxUi : public QObject, public runtime::MessageUi
{
    Q_OBJECT
public:
    explicit MessageBoxUi(QObject *parent = nullptr);
    ~MessageBoxUi() override;

    // The main window: parent of the boxes shown over it and the place of the notices. A box shown over a window
    // of its own (a modal window) belongs to that window, which is in front again once the box closes. Without a
    // host, boxes belong to the active window and notices are small windows of their own.
    void setHost(QWidget *host);
    QWidget *host() const { return m_host; }

    int ask(const runtime::MessageRequest &request) override;
    void notice(const QString &text, bool pause) override;
    void clearNotice() override;

    // The notice on screen (hidden or null when none); for the framework's tests.
    QLabel *noticeLabel() const { return m_notice; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeNotice();

    QPointer<QWidget> m_host;
    QPointer<QLabel> m_notice;
    QEventLoop *m_wait = nullptr; // the loop of a pausing notice while it waits
    bool m_clearOnInput = false;  // a passing notice goes at the next key press or click
    bool m_filtering = false;
};

} // namespace framework
