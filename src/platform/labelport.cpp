#include "platform/labelport.h"

#include "report/rawprint.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace platform {

QString labelPrinterProblem(const QString &printer, const QStringList &known)
{
    const QString name = printer.trimmed();
    if (name.isEmpty())
        return u"W參數設定之條碼機名稱位設定!"_s;
    if (!known.contains(name))
        return u"W條碼機 "_s + name + u" 不是系統的印表機,請調整參數設定!"_s;
    return QString();
}

bool CupsLabelPort::open(const QString &printer, QString *message)
{
    const QString name = printer.trimmed();
    const QString problem = labelPrinterProblem(name, name.isEmpty() ? QStringList() : report::cupsDestinations());
    if (!problem.isEmpty()) {
        if (message)
            *message = problem;
        return false;
    }
    m_printer = name;
    m_pending.clear();
    m_error.clear();
    m_open = true;
    return true;
}

void CupsLabelPort::endJob()
{
    if (!m_open || m_pending.isEmpty())
        return;
    QString error;
    if (report::sendRaw(m_printer, m_pending, u"label"_s, &error) == 0 && m_error.isEmpty())
        m_error = error.isEmpty() ? u"?"_s : error;
    m_pending.clear();
}

bool CupsLabelPort::close(QString *message)
{
    endJob();
    m_open = false;
    if (m_error.isEmpty())
        return true;
    if (message)
        *message = u"W條碼機 "_s + m_printer + u" 列印失敗:"_s + m_error;
    return false;
}

bool FileLabelPort::open(const QString &, QString *)
{
    m_data.clear();
    return true;
}

bool FileLabelPort::close(QString *message)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly) && file.write(m_data) == m_data.size() && file.commit())
        return true;
    if (message)
        *message = u"W檔案無法寫入:"_s + QDir::toNativeSeparators(m_path);
    return false;
}

bool RecordingLabelPort::open(const QString &name, QString *message)
{
    const QString problem = labelPrinterProblem(name, known);
    if (!problem.isEmpty()) {
        if (message)
            *message = problem;
        return false;
    }
    printer = name.trimmed();
    ++opens;
    return true;
}

void RecordingLabelPort::endJob()
{
    if (!pending.isEmpty())
        jobs.append(pending);
    pending.clear();
}

bool RecordingLabelPort::close(QString *)
{
    endJob();
    ++closes;
    return true;
}

QByteArray RecordingLabelPort::all() const
{
    QByteArray out;
    for (const QByteArray &job : jobs)
        out += job;
    return out + pending;
}

namespace {
LabelPortFactory &factory()
{
    static LabelPortFactory f;
    return f;
}
} // namespace

void setLabelPortFactory(LabelPortFactory f)
{
    factory() = std::move(f);
}

std::unique_ptr<LabelPort> newLabelPort()
{
    if (factory())
        return factory()();
    return std::make_unique<CupsLabelPort>();
}

} // namespace platform
