#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

// Every message Qt logs while it lives (a test of a password checks that it is in none).
class LogRecorder
{
public:
    LogRecorder()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(&LogRecorder::handler);
    }
    ~LogRecorder() { qInstallMessageHandler(m_previous); }
    LogRecorder(const LogRecorder &) = delete;
    LogRecorder &operator=(const LogRecorder &) = delete;
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    // Whether any line holds the text.
    static bool holds(const QString &text)
    {
        for (const QString &line : lines())
            if (line.contains(text))
                return true;
        return false;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &text) { lines() << text; }
    QtMessageHandler m_previous;
};

} // namespace testsupport
