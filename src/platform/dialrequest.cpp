#include "platform/dialrequest.h"

#include "platform/dbf.h"

#include <QDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace platform {

QString hostTablePath(const QString &folder, const QString &fileName)
{
    QString f = folder.trimmed();
    f.replace(u'\\', u'/');
    if (f.isEmpty())
        return {};
    const QDir dir(f);
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

namespace {

bool dialCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'*' || c == u'#' || c == u',';
}

} // namespace

DialRequestResult writeDialRequest(const QString &folder, const QString &number, const QString &extension,
                                   const QDateTime &now, const HostLockWait &wait)
{
    const QString callid = QString(number).remove(u'-').trimmed();
    const QString paths[] = {hostTablePath(folder, u"fstatus.dbf"_s), hostTablePath(folder, u"tfstatus.dbf"_s)};
    if (paths[0].isEmpty() || paths[1].isEmpty())
        return {false, u"S 撥號主機設定錯誤,請檢查"_s};
    if (callid.isEmpty())
        return {};
    for (const QChar c : callid)
        if (!dialCharacter(c))
            return {false, u"S 撥出號碼只能有數字、*、# 及逗號: "_s + callid};
    std::unique_ptr<DbfFile> tables[2];
    for (int i = 0; i < 2; ++i) {
        QString error;
        tables[i] = DbfFile::open(paths[i], true, &error);
        if (!tables[i])
            return {false, u"W 電話主機資料表無法開啟: "_s + paths[i] + u" "_s + error};
        const int field = tables[i]->fieldIndex(u"callid"_s);
        if (field < 0)
            return {false, u"W 電話主機資料表沒有撥出號碼欄位 callid: "_s + paths[i]};
        const int width = tables[i]->fields().at(field).width;
        if (callid.size() > width)
            return {false, u"S 撥出號碼超過電話主機可存的 %1 碼: %2"_s.arg(width).arg(callid)};
    }
    // Both locked, always in this order, before either takes its row.
    for (auto &t : tables) {
        QString error;
        if (!t->lockWhole(wait.attempts, wait.intervalMs, &error))
            return {false, u"S 電話主機資料表使用中,請稍後再撥: "_s + t->path()};
    }
    const QVariantMap row{{u"callid"_s, callid},
                          {u"telidno"_s, extension},
                          {u"wstatus"_s, u"2"_s},
                          {u"datadate"_s, now.date()},
                          {u"ttime"_s, now.time().toString(u"HH:mm"_s)}};
    QString error;
    if (!tables[0]->append(row, &error))
        return {false, u"W 撥號資料無法寫入電話主機: "_s + error};
    if (!tables[1]->append(row, &error)) {
        QString undoError;
        if (!tables[0]->undoLastAppend(&undoError))
            error += u"; "_s + undoError;
        return {false, u"W 撥號資料無法寫入電話主機: "_s + error};
    }
    return {true, {}};
}

} // namespace platform
