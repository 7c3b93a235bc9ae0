#pragma once

#include "platform/labelstreams.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace engine {
class DataSession;
}

namespace framework {
class stdforms;
struct ReportCall;
} // namespace framework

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

// Where the label windows send a layout: xReport2 over the call's cursor (mode 1 the printer without a dialog,
// 2 the preview). Tests record the calls.
using LabelOutput = std::function<void(framework::ReportCall &call, int mode, const QString &layout, int first,
                                       int last, const QString &exportProgram)>;
void setLabelOutput(LabelOutput output); // empty: xReport2
void printLabelLayout(framework::ReportCall &call, int mode, const QString &layout, int first = 0, int last = 0,
                      const QString &exportProgram = QString());

// Opens the modal list window `listWindow` over a buffered view of the work table and gives its rows as the
// list left them, in list order; nullopt when the user quit.
std::optional<QList<QVariantMap>> editInList(framework::stdforms *opener, const QString &table,
                                             const QString &listWindow);

// A temporary table of the fields (createdbf descriptors) in the window's session; its file name ("" on
// failure, the message shown). runtime::erasetemp(session, file) removes it.
QString createWorkTable(engine::DataSession &session, const QStringList &fields);

// Writes bytes to a file whole (aside, then renamed); false with the message shown.
bool writeWholeFile(const QString &path, const QByteArray &data);

// Runs the site program `name` of the program folder in the window's script host with the named values, the
// work cursor `alias` and the report calls; `kind` ("3", "4", "6") adds that printer kind's functions over
// one label port. False when the program is missing (nothing shown) or failed (its error shown).
bool runLabelProgram(framework::stdforms *form, const QString &path, QVariantMap &values, const QString &alias,
                     QChar kind, const QString &printer);

} // namespace masters
