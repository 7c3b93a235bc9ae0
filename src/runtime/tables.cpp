/*
 * Creates, opens, locks and erases tables for callers that pass a data session and usually an
 * alias. A path or name is first cut to its bare table name and looked up in the session's
 * database. Opening then takes a hold on the table, opens the cursor and gives the hold back,
 * since the cursor carries its own. Creating and opening report a failure through one helper that
 * shows the message and copies its text to the caller, while the locking routines only log a
 * missing cursor. Lock waits repeat without end, and the interval between their messages is one
 * value shared by all sessions.
 */
#include "runtime/tables.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/digits.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/wording.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <utility>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

// Counted in refused attempts, not in time; setLockMessageInterval keeps it at 1 or more.
int g_lockMessageInterval = 25;

// Shows a message and hands its text (without the kind letter) to the caller.
void report(const QString &message, QString *error)
{
    // The first character is taken as the kind letter, so a message must begin with one. Texts
    // from the engine or the descriptor parser get a "W" put in front, or their own first
    // character would be cut off below.
    msgbox(message);
    if (error)
        *error = message.mid(1);
}

QString missingTableMessage(const QString &name)
{
    return libraryText(u"W找不到資料表 %1"_s, u"WTable %1 not found"_s).arg(name.trimmed());
}

// The file whose name (and name plus extension) erasetemp removes: a relative name lies in the program folder.
QFileInfo fileOf(const QString &name)
{
    // An absolute name ignores the program folder, so the path of a temporary file is used as it
    // stands.
    return QFileInfo(QDir(env().programFolder()), name.trimmed());
}

// Erases `name` and `name.<ext>` in the name's folder. Wildcard characters are never expanded: a name is
// compared with the folder's entries as text, so a stray "*" erases nothing.
void eraseFiles(const QString &name)
{
    const QFileInfo info = fileOf(name);
    const QString base = info.fileName();
    // An empty base must stop here: in the test below it would match hidden entries such as
    // ".profile", because every name starts with an empty text and the dot then stands at position
    // 0.
    if (base.isEmpty() || base == u"."_s || base == u".."_s)
        return;
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        return;
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        // With base "ab12" this takes "AB12" and "ab12.dbf". It leaves "ab123.dbf" (no dot after
        // the base), "ab12.dbf.bak" (a second dot) and "ab12." (nothing after the dot).
        if (entry.compare(base, Qt::CaseInsensitive) == 0 ||
            (entry.size() > base.size() + 1 && entry.startsWith(base, Qt::CaseInsensitive) &&
             entry.at(base.size()) == u'.' && !entry.mid(base.size() + 1).contains(u'.'))) {
            // A file that cannot be removed is logged and the loop goes on, so the other files of
            // the name still go.
            if (!QFile::remove(folder.filePath(entry)))
                qWarning().noquote() << "cannot erase" << folder.filePath(entry);
        }
    }
}

// Closes every cursor of the session on the temporary table and drops it.
void dropTemporary(engine::DataSession &session, const QString &table)
{
    engine::Database &db = session.database();
    if (table.isEmpty() || !db.isTempTable(table))
        return;
    for (const QString &alias : session.aliases()) {
        const engine::TableCursor *c = session.tableCursor(alias);
        if (c && c->tableName().compare(table, Qt::CaseInsensitive) == 0)
            session.close(alias);
    }
    QString err;
    if (!db.dropTempTable(table, &err))
        qWarning().noquote() << "cannot drop temporary table" << table << err;
}

void eraseTemporary(engine::DataSession &session, const QString &name)
{
    // The two steps use different parts of the name: the table goes by its bare name, the files by
    // folder and name. The files are erased even when there is no temporary table.
    dropTemporary(session, tableNameOf(name));
    eraseFiles(name);
}

// The flag is captured by value because the callback runs after this function has returned. With
// an interval of 25, attempts 1 to 24 pass silently and attempt 25 shows the message.
engine::LockWaitCallback waitWithMessage(bool record)
{
    return [record](int attempt) {
        const int every = std::max(1, g_lockMessageInterval);
        if (attempt % every == 0)
            msgbox(record ? recordLockedMessage() : fileLockedMessage());
        // Never gives up, so a lock call using this callback comes back false only for a reason
        // that waiting does not cure.
        return engine::LockWait::Retry;
    };
}

// A lock that waiting cannot get (the lock file missing, the file system refusing locks).
void reportLockFailure(engine::DataSession &session, const QString &table)
{
    engine::Database &db = session.database();
    const QString dbName = db.databaseOf(table);
    const QString why = dbName.isEmpty() ? QString() : db.lockFile(dbName).errorString();
    msgbox(libraryText(u"W無法鎖定資料表 %1: %2"_s, u"WTable %1 cannot be locked: %2"_s).arg(table, why));
}

// Groups: 1 name, 2 type letter, 3 width, 4 decimals; "amt N(14,4)" gives amt, N, 14 and 4. Width
// and decimals accept text other than digits, so that "N(x)" reaches the parser's own message
// about the width instead of failing the whole pattern.
const QRegularExpression &descriptorPattern()
{
    // name, type letter, optional (width[,decimals]), optional NULL / NOT NULL.
    static const QRegularExpression re(uR"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s+([A-Za-z])\s*)"
                                       uR"((?:\(\s*([^,\)\s]*)\s*(?:,\s*([^\)\s]*)\s*)?\))?)"
                                       uR"(\s*(?:(?:NOT\s+)?NULL)?\s*$)"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

QString fileInUseMessage(const QString &tableName)
{
    return libraryText(u"W檔案使用中(%1)"_s, u"WFile in use(%1)"_s).arg(tableName.trimmed());
}

QString fileLockedMessage()
{
    return libraryText(u"S目前檔案被鎖定,請重試"_s, u"SThe current file is locked, please try again"_s);
}

QString recordLockedMessage()
{
    return libraryText(u"S目前記錄被鎖定,請重試"_s, u"SThe current record is locked, please try again"_s);
}

int setLockMessageInterval(int attempts)
{
    // The old value is returned so that a caller can put it back afterwards.
    return std::exchange(g_lockMessageInterval, std::max(1, attempts));
}

int lockMessageInterval()
{
    return g_lockMessageInterval;
}

QString tableNameOf(const QString &ctablename)
{
    QString name = QFileInfo(ctablename.trimmed()).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension is cut: "a.b.dbf" becomes "a.b". A dot in first place is no
    // extension, so ".abc" stays whole.
    if (dot > 0)
        name.truncate(dot);
    return name;
}

void erasetemp(engine::DataSession &session, const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    if (session.isUsed(name.trimmed()))
        session.close(name.trimmed());
    eraseTemporary(session, name);
}

void deltemp(engine::DataSession &session, const QString &file, const QString &alias)
{
    const QString mode = alias.trimmed();
    if (mode == u"0"_s || mode == u"1"_s) {
        if (session.isUsed(file.trimmed()))
            session.close(file.trimmed());
        if (mode == u"1"_s)
            eraseTemporary(session, file);
        return;
    }
    // A blank alias closes nothing at this point, but the file is still erased.
    if (!mode.isEmpty() && session.isUsed(mode))
        session.close(mode);
    eraseTemporary(session, file);
}

std::optional<engine::FieldDef> parseFieldDescriptor(const QString &descriptor, QString *error)
{
    auto bad = [&](const QString &why) -> std::optional<engine::FieldDef> {
        if (error)
            *error = libraryText(u"欄位定義「%1」有誤:%2"_s, u"Field description \"%1\" is wrong: %2"_s)
                         .arg(descriptor.trimmed(), why);
        return std::nullopt;
    };
    const QRegularExpressionMatch m = descriptorPattern().match(descriptor);
    if (!m.hasMatch())
        return bad(libraryText(u"應為「欄位名 型態(寬度)」"_s, u"expected \"name type(width)\""_s));
    engine::FieldDef f;
    f.name = m.captured(1).toLower();
    const QChar type = m.captured(2).at(0).toUpper();
    const QString width = m.captured(3);
    const QString decimals = m.captured(4);
    // capturedStart is -1 when the brackets are absent, which tells "C" from "C()", where the
    // width is present but empty.
    const bool hasWidth = m.capturedStart(3) >= 0;
    // Checked before the type is looked at, so "D(x)" is refused although a date ignores its
    // width.
    if (hasWidth && !allDigits(width))
        return bad(libraryText(u"寬度「%1」不是數字"_s, u"width \"%1\" is not a number"_s).arg(width));
    if (m.capturedStart(4) >= 0 && !allDigits(decimals))
        return bad(libraryText(u"小數位數「%1」不是數字"_s, u"decimals \"%1\" is not a number"_s).arg(decimals));
    // toInt gives 0 for a number too large for an int, so an overlong width fails the lower limit
    // of C and N below.
    const int w = hasWidth ? width.toInt() : 0;
    const int d = decimals.isEmpty() ? 0 : decimals.toInt();
    switch (type.unicode()) {
    case u'C':
        // A "C" without brackets arrives here with width 0 and is refused.
        if (w < 1 || w > 254)
            return bad(libraryText(u"文字欄寬度須為 1 至 254"_s, u"a text width must be 1 to 254"_s));
        f.type = engine::FieldType::Char;
        f.width = w;
        break;
    case u'N':
        if (w < 1 || w > 20)
            return bad(libraryText(u"數值欄寬度須為 1 至 20"_s, u"a numeric width must be 1 to 20"_s));
        // N(14,4) passes and N(4,4) does not; without decimals d is 0, so N(1) passes.
        if (d >= w)
            return bad(libraryText(u"小數位數須小於寬度"_s, u"decimals must be fewer than the width"_s));
        f.type = engine::FieldType::Numeric;
        f.width = w;
        f.decimals = d;
        break;
    case u'D':
        f.type = engine::FieldType::Date;
        break;
    case u'L':
        f.type = engine::FieldType::Logical;
        break;
    case u'M':
        f.type = engine::FieldType::Memo;
        break;
    case u'I':
        f.type = engine::FieldType::Integer;
        break;
    case u'T':
        f.type = engine::FieldType::DateTime;
        break;
    default:
        return bad(libraryText(u"不明的型態「%1」"_s, u"unknown type \"%1\""_s).arg(type));
    }
    return f;
}

engine::TableCursor *createdbf(engine::DataSession &session, const QString &file, const QStringList &fields,
                               QString *error)
{
    const QString name = tableNameOf(file);
    engine::TableDef def;
    def.name = name.toUpper();
    std::set<QString> seen;
    QString err;
    // The name must be a plain identifier after the extension is cut: "a.b.dbf" leaves "a.b" and
    // is refused for its dot.
    if (name.isEmpty() || !QRegularExpression(u"^[A-Za-z_][A-Za-z0-9_]*$"_s).match(name).hasMatch()) {
        report(libraryText(u"W資料表名稱「%1」不能使用"_s, u"WThe table name \"%1\" cannot be used"_s).arg(file),
               error);
        return nullptr;
    }
    if (fields.isEmpty()) {
        report(libraryText(u"W資料表 %1 沒有欄位定義"_s, u"WTable %1 has no fields"_s).arg(name), error);
        return nullptr;
    }
    // All descriptors are parsed before the database is touched, so a bad one leaves nothing to
    // undo.
    for (const QString &text : fields) {
        const std::optional<engine::FieldDef> f = parseFieldDescriptor(text, &err);
        if (!f) {
            report(u"W"_s + err, error);
            return nullptr;
        }
        // The parser has lowered the names, so "Tel" and "tel" count as the same field.
        if (!seen.insert(f->name).second) {
            report(libraryText(u"W欄位 %1 重複"_s, u"WField %1 is given twice"_s).arg(f->name), error);
            return nullptr;
        }
        def.fields.push_back(*f);
    }
    engine::Database &db = session.database();
    if (db.table(def.name)) {
        report(libraryText(u"W資料表 %1 已存在"_s, u"WTable %1 exists already"_s).arg(name), error);
        return nullptr;
    }
    if (!db.createTempTable(def, &err)) {
        report(u"W"_s + err, error);
        return nullptr;
    }
    // The table is created under the upper-case name, while the alias keeps the case of the
    // caller's file name.
    engine::TableCursor *c = session.useTable(def.name, name, &err);
    if (!c)
        report(u"W"_s + err, error);
    return c;
}

engine::TableCursor *openfile(engine::DataSession &session, const QString &ctablename, const QString &alias,
                              QString *error)
{
    const QString name = tableNameOf(ctablename);
    engine::Database &db = session.database();
    const engine::TableDef *t = name.isEmpty() ? nullptr : db.table(name);
    if (!t) {
        report(missingTableMessage(ctablename), error);
        return nullptr;
    }
    // False asks for a shared hold. Taking it before the cursor is opened gives a refusal its own
    // "file in use" message, apart from other errors of useTable.
    if (!db.acquireTable(t->name, false)) {
        report(fileInUseMessage(ctablename), error);
        return nullptr;
    }
    QString err;
    engine::TableCursor *c = session.useTable(t->name, alias.isEmpty() ? name : alias, &err);
    // Also runs when useTable failed, so no hold is left behind by a failed opening.
    db.releaseTable(t->name); // the cursor holds its own opening from here on
    if (!c)
        report(u"W"_s + err, error);
    return c;
}

engine::TableCursor *openonly(engine::DataSession &session, const QString &ctablename, const QString &alias,
                              QString *error)
{
    const QString name = tableNameOf(ctablename);
    const QString key = alias.isEmpty() ? name : alias;
    engine::Database &db = session.database();
    const engine::TableDef *t = name.isEmpty() ? nullptr : db.table(name);
    if (!t) {
        report(missingTableMessage(ctablename), error);
        return nullptr;
    }
    // Open in the caller's own session: nothing can close it while the message is up, so no waiting.
    if (session.usesTable(t->name) || session.isUsed(key) || !db.acquireTable(t->name, true)) {
        // acquireTable stands last in the condition: when the session itself has the table or
        // alias open, no hold has been taken and none has to be given back.
        report(fileInUseMessage(ctablename), error);
        return nullptr;
    }
    QString err;
    // Opened while the exclusive hold is still in place; releasing it first would leave a gap in
    // which another workstation could open the table.
    engine::TableCursor *c = session.useTable(t->name, key, &err);
    // The cursor's own opening now carries the exclusive hold; it ends when the cursor is closed.
    db.releaseTable(t->name);
    if (!c)
        report(u"W"_s + err, error);
    return c;
}

bool lockfdb(engine::DataSession &session, const QString &alias)
{
    engine::TableCursor *c = session.tableCursor(alias);
    if (!c) {
        qWarning().noquote() << "lockfdb: no table open under" << alias;
        return false;
    }
    if (session.database().lockFile(c->tableName(), waitWithMessage(false)))
        return true;
    reportLockFailure(session, c->tableName());
    return false;
}

bool lockrdb(engine::DataSession &session, const QString &alias)
{
    engine::TableCursor *c = session.tableCursor(alias);
    // A record number of 0 or less means the cursor stands on no row that could be locked.
    if (!c || c->recno() <= 0) {
        qWarning().noquote() << "lockrdb: no current row under" << alias;
        return false;
    }
    if (session.database().lockRecord(c->tableName(), c->recno(), waitWithMessage(true)))
        return true;
    reportLockFailure(session, c->tableName());
    return false;
}

bool appenddb(engine::DataSession &session, const QString &alias)
{
    engine::TableCursor *c = session.tableCursor(alias);
    QString err;
    if (!c) {
        qWarning().noquote() << "appenddb: no table open under" << alias;
        return false;
    }
    if (!c->appendBlank(&err)) {
        msgbox(u"W"_s + err);
        return false;
    }
    // lockrdb locks the cursor's current row, so this relies on appendBlank leaving the new row
    // current. The result is that of the lock alone; the row is already appended by then.
    return lockrdb(session, alias);
}

void unlockdb(engine::DataSession &session, const QString &alias)
{
    // Works by table, not by cursor, so locks taken through another alias of the same table go
    // too. An unknown alias is ignored.
    if (engine::TableCursor *c = session.tableCursor(alias))
        session.database().unlockTable(c->tableName());
}

void nothing() {}

} // namespace runtime
