#pragma once

#include "platform/labelstreams.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace engine {
class DataSession;
}

namespace framework {
class stdforms;
}

namespace masters {

// The label and envelope print windows ("plabelc", "penvelop", "plabelg", "plabelg2") and their lists;
// called once at start-up.
void registerLabelWindows();

// The folder of this workstation where the label hand-off files (`barcode.txt`, `barcode.CSV`,
// `bacode.prn`) are written: the temporary folder may be shared by several workstations, so the files keep
// their names in a folder of this user on this machine. Tests set their own.
QString labelHandoffFolder();
void setLabelHandoffFolder(const QString &folder); // empty: the default

// Starts a program detached by its path with its arguments, never through a shell. Tests record instead.
using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
void setProgramStarter(ProgramStarter starter); // empty: QProcess::startDetached
bool startProgram(const QString &program, const QStringList &arguments);

// The label documents of the printer kinds "1" and "7" over the system's own label layouts: the fields set
// for each row are printed `n` times through the layout (a temporary table of the labels, one row per
// label), on the report printer without a dialog.
class LayoutLabelDocument : public platform::LabelDocument
{
public:
    explicit LayoutLabelDocument(framework::stdforms *form) : m_form(form) {}
    bool open(const QString &document, QString *message) override;
    void setField(const QString &name, const QString &value) override { m_current[name] = value; }
    void print(int copies) override;
    bool close(QString *message) override;

private:
    framework::stdforms *m_form;
    QString m_layout;
    QVariantMap m_current;
    QList<QVariantMap> m_labels;
};

// Writes bytes to a file whole (aside, then renamed); false with the message shown.
bool writeWholeFile(const QString &path, const QByteArray &data);

// Runs the site program `name` of the program folder in the window's script host with the named values, the
// work cursor `alias` and the report calls; `kind` ("3", "4", "6") adds that printer kind's functions over
// one label port. False when the program is missing (nothing shown) or failed (its error shown).
bool runLabelProgram(framework::stdforms *form, const QString &path, QVariantMap &values, const QString &alias,
                     QChar kind, const QString &printer);

} // namespace masters
