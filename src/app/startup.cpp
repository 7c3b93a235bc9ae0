#include "app/startup.h"

#include "database/builders.h"
#include "engine/database.h"
#include "framework/mainframe.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace app {

namespace {

bool writable(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QTemporaryFile probe(QDir(folder).filePath(u"probe_XXXXXX"_s));
    return probe.open();
}

} // namespace

QString defaultDataFolder(const QString &programFolder)
{
    const QString beside = QDir(programFolder).filePath(u"data"_s);
    if (writable(beside))
        return beside;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"data"_s);
}

Startup::Startup(Options options) : m_options(std::move(options)) {}

Startup::~Startup() { shutdown(); }

bool Startup::start()
{
    const QString program =
        m_options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_options.programFolder;
    m_dataFolder = m_options.dataFolder.isEmpty() ? defaultDataFolder(program) : m_options.dataFolder;

    engine::Database::Options o;
    o.dataFolder = m_dataFolder;
    o.tempFolder = QDir(QDir::tempPath()).filePath(u"veziz"_s);
    m_db = engine::Database::open(o, &m_error);
    if (!m_db || !database::createMissingDatabases(*m_db, {}, &m_error)) {
        m_db.reset();
        if (m_options.showFrame)
            QMessageBox::warning(nullptr, u"警示視窗"_s, u"資料庫無法開啟: "_s + m_error);
        return false;
    }

    m_frame = new framework::MainFrame;
    m_frame->setAttribute(Qt::WA_DeleteOnClose, false);
    m_frame->setWindowTitle(u"進銷存管理系統 06.00.0021"_s);
    if (m_options.showFrame)
        m_frame->showMaximized();
    return true;
}

int Startup::run() { return QApplication::exec(); }

void Startup::shutdown()
{
    delete m_frame.data();
    m_db.reset();
}

} // namespace app
