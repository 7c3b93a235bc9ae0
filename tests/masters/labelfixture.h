#pragma once

// Fixture of the label windows' tests: a program folder with the data folder (the main database built), the
// shipped layouts and a `prg` folder, a recording message UI, the label windows registered, a recording label
// port and program starter, and the hand-off files in a folder of the test.

#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/reportoutput.h"
#include "framework/stdforms.h"
#include "masters/labelwindows.h"
#include "platform/labelport.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"
#include "support/toolbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace labeltest {

using namespace Qt::StringLiterals;

class LabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::Settings::instance().resetToDefaults();
        runtime::env().setProgramFolder(m_folder.path());
        runtime::env()._xtemppath = m_folder.path() + u"/tmp/"_s;
        QDir(m_folder.path()).mkpath(u"prg"_s);
        QDir(m_folder.path()).mkpath(u"rpt"_s);
        for (const QString &f : QDir(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt")).entryList(QDir::Files))
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + f, m_folder.path() + u"/rpt/"_s + f);
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &err)) << err.toStdString();
        framework::setCurrentDatabase(&db());
        masters::registerLabelWindows();
        masters::setLabelHandoffFolder(m_folder.path() + u"/handoff"_s);
        masters::setProgramStarter([this](const QString &program, const QStringList &args) {
            started << program << args;
            return true;
        });
        masters::setLabelOutput(
            [this](framework::ReportCall &call, int mode, const QString &layout, int first, int last, const QString &) {
                Output o{mode, layout, first, last, {}, call.values};
                if (engine::Cursor *c = call.cursor())
                    for (bool ok = c->first(); ok && !c->eof(); ok = c->next()) {
                        QVariantMap row;
                        for (int i = 0; i < int(c->fields().size()); ++i)
                            row.insert(c->fields()[size_t(i)].name, c->value(i));
                        o.rows << row;
                    }
                outputs << o;
            });
        platform::setLabelPortFactory([this] {
            auto port = std::make_unique<RecordingPortProxy>(this);
            return std::unique_ptr<platform::LabelPort>(std::move(port));
        });
    }
    void TearDown() override
    {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db().defaultSession().closeAll();
        framework::setCurrentDatabase(nullptr);
        masters::setLabelHandoffFolder(QString());
        masters::setProgramStarter({});
        platform::setLabelPortFactory({});
        masters::setLabelOutput({});
    }

    engine::Database &db() { return m_folder.db(); }
    QString path(const QString &name) const { return QDir(m_folder.path()).filePath(name); }
    qint64 rows(const QString &table) { return db().scalar(u"SELECT count(*) FROM "_s + table).toLongLong(); }

    void add(const QString &table, const QVariantMap &values) { testsupport::addRecord(db(), table, values); }
    static QVariant dec(qint64 units, int scale) { return QVariant::fromValue(engine::Decimal(units, scale)); }

    // Runs `step` in the next modal window that opens (the list), found by its class.
    template <typename W> void inModal(std::function<void(W *)> step)
    {
        QTimer::singleShot(0, [step] {
            for (framework::stdforms *w : framework::stdforms::openWindows())
                if (auto *list = qobject_cast<W *>(w); list && list->isModalWindow()) {
                    step(list);
                    return;
                }
            ADD_FAILURE() << "no list window";
        });
    }

    // Every port the run made records into the one recording port of the test.
    class RecordingPortProxy : public platform::LabelPort
    {
    public:
        explicit RecordingPortProxy(LabelTest *t) : m_t(t) {}
        bool open(const QString &p, QString *m) override { return m_t->port.open(p, m); }
        void write(const QByteArray &b) override { m_t->port.write(b); }
        void endJob() override { m_t->port.endJob(); }
        bool close(QString *m) override { return m_t->port.close(m); }

    private:
        LabelTest *m_t;
    };

    // A layout sent to the printer or the preview, with the rows of its cursor.
    struct Output
    {
        int mode;
        QString layout;
        int first, last;
        QList<QVariantMap> rows;
        QVariantMap values;
        // One field of every row, trimmed.
        QStringList column(const QString &field) const
        {
            QStringList out;
            for (const QVariantMap &r : rows)
                out << r.value(field).toString().trimmed();
            return out;
        }
    };
    QList<Output> outputs;

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    testsupport::TempDataFolder m_folder;
    platform::RecordingLabelPort port{{u"LABEL1"_s}};
    QStringList started;
};

} // namespace labeltest
