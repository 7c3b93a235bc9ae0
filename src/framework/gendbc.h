#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

#include <functional>

namespace framework {

class getkey;
class scmdbtn;
class slabel;
class stextbox;

// The database maintenance panel `gendbc`: for one database (`cDbcname`) and its tables (`cTable1` …, filled
// before each run by the placing window's `pTablelist`), "執行維護" packs, optionally empties ("ZAP", the help
// table excepted) and re-indexes every table, and "結構更新" copies the data folder into `bak`, rebuilds the
// database empty and takes the rows back from the folder named in the box "暫存目錄" ("BAK\" or "SMP\" under
// the program folder, or a folder typed there). Both refuse to start while one of the tables is open in the
// window's own session.
//
// The box also takes maintenance statements: "@" + a statement runs it once ("@QUIT" ends the console), and
// "#" + a table + "@" + a statement runs it while the pass stands on that table. A statement is never a system
// command: it runs in the window's site-program host (its narrow API only: the form, the session's cursors,
// the settings readers and msgbox; no file, process or network access), and each one is written to the
// activity log before it runs.
class gendbc : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int ptablecount MEMBER ptablecount)
public:
    explicit gendbc(QWidget *parent = nullptr);

    int ptablecount = 0;
    // The database and its tables for the next run (the placing window fills them in pTablelist).
    QString cDbcname;
    QStringList cTables;
    std::function<void(gendbc &panel)> pTablelist;
    // How "結構更新" rebuilds the database empty (default: the database's builder, "st" or "cs"; refused for one
    // without a builder).
    std::function<bool(const QString &database, QString *error)> pbuilder;

    getkey *getkey1() const { return m_path; }
    stextbox *stextbox1() const { return m_percent; }
    QFrame *shape2() const { return m_bar; }
    scmdbtn *scmdbtn1() const { return m_maintain; }
    scmdbtn *scmdbtn3() const { return m_update; }
    scmdbtn *scmdbtn4() const { return m_quit; }

    // "1" when one of the listed tables is open in the window's session, else "0".
    QString pcheckdbf() const;

    void maintain();
    void structureUpdate();
    void quit();

private:
    // Runs one maintenance statement in the window's site-program host, logged first; false on its error.
    bool runStatement(const QString &statement);
    void showProgress(int done, int total);
    void fillTables();
    bool refuseWhileOpen();

    getkey *m_path;
    stextbox *m_percent;
    QFrame *m_track;
    QFrame *m_bar;
    scmdbtn *m_maintain;
    scmdbtn *m_update;
    scmdbtn *m_quit;
};

} // namespace framework
