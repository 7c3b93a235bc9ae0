/*
 * The maintenance panel of a database: it packs and reindexes the tables, or rebuilds the
 * structure and fills it again from a saved copy. The window supplies the database and table names
 * through a callback, and both jobs ask for them before they check that the form set's session has
 * none of those tables open. The text in the path box steers the work: a command for maintenance,
 * a source folder for the structure update. A job that runs through its tables ends by releasing
 * the form; one that is refused or stops early leaves it open.
 */
#include "framework/gendbc.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/stdforms.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/wording.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

// The one table that ZAP leaves filled.
const QString kHelpTable = u"HELPQV"_s;

slabel *warning(QWidget *parent, const QString &chinese, const QString &english)
{
    auto *l = new slabel(runtime::libraryText(chinese, english), parent);
    l->setStyleSheet(u"color: rgb(255, 0, 0);"_s);
    return l;
}

// Makes a typed folder comparable and usable as a path: "BAK\" with its trailing blanks becomes
// "BAK/".
QString folderText(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u'\\', u'/');
    return t;
}

} // namespace

gendbc::gendbc(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"gendbc1"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(warning(this, u"注   意"_s, u"NOTE"_s));
    layout->addWidget(warning(this, u"執行本功能,系統必需於專用狀況下,"_s, u"run the function,need for Exclusive"_s));
    layout->addWidget(warning(this, u"請確認無使用者,進入本系統,否則會"_s, u"please check no user enter the system"_s));
    layout->addWidget(warning(this, u"造成資料遺失,產生系統程式錯誤."_s, u"Cause loss of data,result system errors"_s));
    m_path = new getkey(runtime::libraryText(u"暫存目錄"_s, u"Temp path"_s), this);
    m_path->setObjectName(u"Getkey1"_s);
    // The blanks after the default folder are trimmed wherever the value is read.
    m_path->setValue(u"BAK\\"_s + QString(60, u' '));
    layout->addWidget(m_path);
    auto *progress = new QHBoxLayout;
    m_percent = new stextbox(this);
    m_percent->setObjectName(u"Stextbox1"_s);
    m_percent->setEnabled(false);
    m_percent->setFixedWidth(60);
    m_track = new QFrame(this);
    m_track->setFrameShape(QFrame::Box);
    m_track->setFixedHeight(16);
    m_bar = new QFrame(m_track);
    m_bar->setObjectName(u"Shape2"_s);
    m_bar->setStyleSheet(u"background: rgb(0, 0, 255);"_s);
    m_bar->setGeometry(0, 0, 0, 16);
    progress->addWidget(m_percent);
    progress->addWidget(m_track, 1);
    layout->addLayout(progress);
    auto *buttons = new QHBoxLayout;
    m_maintain = new scmdbtn(runtime::libraryText(u"執行維護"_s, u"Maintain"_s), this);
    m_maintain->setObjectName(u"Scmdbtn1"_s);
    m_update = new scmdbtn(runtime::libraryText(u"結構更新"_s, u"Data update"_s), this);
    m_update->setObjectName(u"Scmdbtn3"_s);
    m_quit = new scmdbtn(runtime::libraryText(u"離     開"_s, u"Quit"_s), this);
    m_quit->setObjectName(u"Scmdbtn4"_s);
    buttons->addWidget(m_maintain);
    buttons->addWidget(m_update);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    connect(m_maintain, &QPushButton::clicked, this, &gendbc::maintain);
    connect(m_update, &QPushButton::clicked, this, &gendbc::structureUpdate);
    connect(m_quit, &QPushButton::clicked, this, &gendbc::quit);
    // The default rebuild; a window may put its own in its place. It writes to error without a
    // test, so callers must pass a valid pointer.
    pbuilder = [](const QString &database, QString *error) {
        engine::Database *db = currentDatabase();
        if (!db || !database::hasBuilder(database.trimmed())) {
            *error = u"no builder for database "_s + database;
            return false;
        }
        return database::buildDatabase(*db, database.trimmed(), database::displayStatus, error);
    };
}

// Must run before refuseWhileOpen, which looks through the names in cTables.
void gendbc::fillTables()
{
    if (pTablelist)
        pTablelist(*this);
}

// Answers "1" as soon as the form set's own session uses one of the listed tables, otherwise "0",
// also when there is no form set or session. Tables held by other workstations come to light only
// when maintain acquires them.
QString gendbc::pcheckdbf() const
{
    stdforms *f = formSetOf(this);
    engine::DataSession *s = f ? f->session() : nullptr;
    if (!s)
        return u"0"_s;
    for (const QString &t : cTables)
        if (s->usesTable(t.trimmed()))
            return u"1"_s;
    return u"0"_s;
}

// True means the job must stop; the user has been told already, so the caller just returns.
bool gendbc::refuseWhileOpen()
{
    if (pcheckdbf() != u"1"_s)
        return false;
    runtime::msgbox(runtime::libraryText(u"W本系統目前有使用使用中,請使用者離線後,再執行"_s,
                                         u"WThis system users, the user is offline, and then perform"_s));
    return true;
}

bool gendbc::runStatement(const QString &statement)
{
    stdforms *f = formSetOf(this);
    if (!f)
        return false;
    // Written down before it runs, so a statement that breaks something is on record.
    runtime::insertlog(f->caption(), runtime::libraryText(u"資料維護"_s, u"Maintain"_s), u"Scmdbtn1"_s, u"RUN"_s,
                       QString(), QString(), u"DBF"_s, statement);
    return f->runCommand(statement, f->formSetName() + u".gendbc"_s);
}

// Shows done of total as a bar and a percentage: 3 of 8 on a track 200 wide gives a bar of 75 and
// 37%. The products are taken in 64 bits so they cannot overflow, and the divisor is at least 1 so
// an empty total does not divide by zero.
void gendbc::showProgress(int done, int total)
{
    const int width = m_track->width();
    m_bar->setGeometry(0, 0, done >= total ? width : int(qint64(width) * done / qMax(1, total)), m_track->height());
    m_percent->setText(u"%1%"_s.arg(int(qint64(done) * 100 / qMax(1, total)), 4));
}

// Runs what the path box asks for. "@statement" runs at once and keeps the form open for the next
// one; other texts go through the tables, where ZAP empties them, "#table@statement" runs the
// statement at that table's turn, and a text that is no command leaves just the pack and the
// reindexing.
void gendbc::maintain()
{
    const QString text = m_path->value().trimmed();
    // Taken before the table list and the check for open tables, so a direct statement runs even
    // while the session uses them.
    if (text.startsWith(u'@')) {
        const QString statement = text.mid(1).trimmed();
        if (statement.compare(u"QUIT"_s, Qt::CaseInsensitive) == 0) {
            runtime::msgbox(runtime::libraryText(u"S結束資料維護"_s, u"SComplete the data maintenance"_s));
            return;
        }
        runStatement(statement);
        runtime::msgbox(runtime::libraryText(u"S完成"_s + statement + u"指令,請繼續<@QUIT結束>"_s,
                                             u"SComplete "_s + statement + u" command,please continue<@QUIT>"_s));
        if (stdforms *f = formSetOf(this))
            refreshForm(f);
        // Back to the box, ready for the next statement.
        m_path->text1()->setFocus(Qt::OtherFocusReason);
        return;
    }
    fillTables();
    if (refuseWhileOpen())
        return;
    engine::Database *db = currentDatabase();
    if (!db)
        return;
    QString tableOfStatement, statement;
    // "#ITEM@PACK" splits at the first @ into the table ITEM and the statement PACK. Without both
    // signs the two stay empty and no statement runs in the loop.
    if (text.startsWith(u'#') && text.contains(u'@')) {
        tableOfStatement = text.mid(1, text.indexOf(u'@') - 1).trimmed();
        statement = text.mid(text.indexOf(u'@') + 1).trimmed();
    }
    // A positive ptablecount limits the work to the first names but never reaches past the list:
    // with 5 names, a count of 3 takes 3 and a count of 9 takes 5. Zero or less takes them all.
    const int n = ptablecount > 0 ? qMin(ptablecount, int(cTables.size())) : int(cTables.size());
    QString error;
    // A failed pack is only logged; the tables are still worked through.
    if (!cDbcname.trimmed().isEmpty() && !db->pack(cDbcname.trimmed(), &error))
        qWarning().noquote() << "maintenance: pack" << cDbcname << error;
    for (int i = 1; i <= n; ++i) {
        const QString table = cTables.at(i - 1).trimmed();
        // Each table is acquired just for its own turn. When one is refused, the tables before it
        // have already been changed and stay so.
        if (!db->acquireTable(table, true, &error)) {
            // Another workstation holds the table open: nothing more is touched.
            runtime::msgbox(runtime::libraryText(u"W本系統目前有使用使用中,請使用者離線後,再執行"_s,
                                                 u"WThis system users, the user is offline, and then perform"_s));
            return;
        }
        if (text.compare(u"ZAP"_s, Qt::CaseInsensitive) == 0 && table.compare(kHelpTable, Qt::CaseInsensitive) != 0)
            db->zap(table, &error);
        else if (text.compare(u"DEMO"_s, Qt::CaseInsensitive) == 0)
            runtime::msgbox(runtime::libraryText(u"Y範例資料產生"_s, u"YSample data generation"_s));
        else if (!statement.isEmpty() && tableOfStatement.compare(table, Qt::CaseInsensitive) == 0)
            runStatement(statement);
        // Comes after the emptying or the statement, so the indexes are built over the rows that
        // remain.
        db->reindex(table, &error);
        db->releaseTable(table);
        showProgress(i, n);
    }
    runtime::msgbox(runtime::libraryText(u"S資料索引完成"_s, u"SCompletion of the data index"_s));
    if (stdforms *f = formSetOf(this))
        f->release();
}

// Copies the data folder to bak, rebuilds the database, then appends each table's rows from the
// chosen source folder. The copy has to come before the rebuild, because with the default path it
// is the source the rows come back from.
void gendbc::structureUpdate()
{
    fillTables();
    const QString text = m_path->value().trimmed();
    if (refuseWhileOpen())
        return;
    engine::Database *db = currentDatabase();
    if (!db)
        return;
    runtime::msgbox(runtime::libraryText(u"C資料整理中,請稍後!"_s, u"CData compilation, please wait!"_s));
    const QDir program(runtime::env().programFolder());
    QDir bak(program.filePath(u"bak"_s));
    // The old copies are removed first because QFile::copy does not overwrite a file that exists.
    if (bak.exists())
        for (const QString &f : bak.entryList(QDir::Files))
            bak.remove(f);
    else
        program.mkpath(u"bak"_s);
    const QDir data(db->dataFolder());
    for (const QString &f : data.entryList(QDir::Files))
        QFile::copy(data.filePath(f), bak.filePath(f));

    QString error;
    // Without a successful rebuild no rows are appended, and the form stays open.
    if (!pbuilder || !pbuilder(cDbcname, &error)) {
        qWarning().noquote() << "structure update: rebuild failed" << error;
        runtime::msgbox(
            runtime::libraryText(u"W存檔不成功!請重存!"_s, u"WSave unsuccessful,please check and re-save!"_s));
        return;
    }
    runtime::msgbox(runtime::libraryText(u"C資料回覆中請稍後!"_s, u"CPlease wait data reply!"_s));
    const QString folder = folderText(text);
    // BAK and SMP, in either case and with a closing slash or backslash, mean folders under the
    // program folder. Other text is used as the folder itself, so "BAK" without the slash is an
    // ordinary relative path.
    const bool shipped =
        folder.compare(u"BAK/"_s, Qt::CaseInsensitive) == 0 || folder.compare(u"SMP/"_s, Qt::CaseInsensitive) == 0;
    const QString sourceFolder =
        shipped ? program.filePath(folder.left(3).toLower() == u"bak"_s ? u"bak"_s : u"SMP"_s) : folder;
    // The source file bears the database's name in lower case: "DATA1 " gives data1.db.
    const QString sourceFile = QDir(sourceFolder).filePath(cDbcname.trimmed().toLower() + u".db"_s);
    const int n = ptablecount > 0 ? qMin(ptablecount, int(cTables.size())) : int(cTables.size());
    for (int i = 1; i <= n; ++i) {
        const QString table = cTables.at(i - 1).trimmed();
        // Rows come from the table of the same name in the source file. A table that fails is
        // logged and the loop goes on, so one failure does not keep the rest from being filled.
        if (QFileInfo::exists(sourceFile) && !db->appendFromFile(table, sourceFile, table, &error))
            qWarning().noquote() << "structure update:" << table << error;
        db->reindex(table, &error);
        showProgress(i, n);
    }
    runtime::msgbox(runtime::libraryText(u"S資料結構更新完成"_s, u"SData structure update is complete"_s));
    if (stdforms *f = formSetOf(this))
        f->release();
}

// Forgets the database and table names before the form is released.
void gendbc::quit()
{
    cDbcname.clear();
    cTables.clear();
    if (stdforms *f = formSetOf(this))
        f->release();
}

} // namespace framework
