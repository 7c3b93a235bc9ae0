#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

// Where the byte stream of a label printer goes. A run opens the port once, ends one job per label row and
// closes it; nothing reaches a printer before its name has been checked.
class LabelPort
{
public:
    virtual ~LabelPort() = default;
    // False with a message for the user when the printer cannot be taken.
    virtual bool open(const QString &printer, QString *message) = 0;
    virtual void write(const QByteArray &bytes) = 0;
    // Sends what was written since the last job as one job.
    virtual void endJob() = 0;
    // Ends the last job if bytes are pending; false with a message when a job could not be sent.
    virtual bool close(QString *message) = 0;
};

// The message for a printer name that cannot be used ("" when it can): blank, or not a printer of `known`.
QString labelPrinterProblem(const QString &printer, const QStringList &known);

// A raw CUPS queue by its destination name: each job is sent as it is, never through a shell.
class CupsLabelPort : public LabelPort
{
public:
    bool open(const QString &printer, QString *message) override;
    void write(const QByteArray &bytes) override { m_pending += bytes; }
    void endJob() override;
    bool close(QString *message) override;

private:
    QString m_printer;
    QByteArray m_pending;
    QString m_error;
    bool m_open = false;
};

// A file written whole: the jobs gather in memory and the file replaces the old one only at close, so a
// program that reads it never sees half of it.
class FileLabelPort : public LabelPort
{
public:
    explicit FileLabelPort(QString path) : m_path(std::move(path)) {}
    bool open(const QString &printer, QString *message) override;
    void write(const QByteArray &bytes) override { m_data += bytes; }
    void endJob() override {}
    bool close(QString *message) override;
    QString path() const { return m_path; }

private:
    QString m_path;
    QByteArray m_data;
};

// Keeps what a run sends, for tests: the printers known to it, the printer opened, every job.
class RecordingLabelPort : public LabelPort
{
public:
    explicit RecordingLabelPort(QStringList knownPrinters = {QStringLiteral("LABEL1")})
        : known(std::move(knownPrinters))
    {
    }
    bool open(const QString &printer, QString *message) override;
    void write(const QByteArray &bytes) override { pending += bytes; }
    void endJob() override;
    bool close(QString *message) override;

    QStringList known;
    QString printer;
    int opens = 0;
    int closes = 0;
    QList<QByteArray> jobs;
    QByteArray pending;
    QByteArray all() const;
};

// The port of the label printer by its name: a CUPS raw queue, or the recording fake a test installs.
using LabelPortFactory = std::function<std::unique_ptr<LabelPort>()>;
void setLabelPortFactory(LabelPortFactory factory); // empty: CUPS
std::unique_ptr<LabelPort> newLabelPort();

} // namespace platform
