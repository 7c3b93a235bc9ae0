#include "runtime/settingsfile.h"

#include "runtime/regularfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

const QByteArray kMagic = QByteArrayLiteral("VEZIZ-SETTINGS ");
const QByteArray kEnd = QByteArrayLiteral("END ");
// No value of the runtime comes near this; a larger length is a damaged record, not a reason to allocate.
constexpr qint64 kMaxValueBytes = 1 << 20;

using Status = SettingsFileResult::Status;

SettingsFileResult fail(Status status, const QString &message)
{
    return SettingsFileResult{status, message};
}

QString damaged(const QString &path, const QString &reason)
{
    return u"設定檔 %1 已損壞:%2"_s.arg(QDir::toNativeSeparators(path), reason);
}

bool validName(const QByteArray &name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

enum class Count { Ok, NotANumber, NotCanonical };

// Decimal digits only: lengths and counts are never signed or blank-padded. Only the form the writer
// produces is accepted (no leading zero, "0" alone for zero), so a file that reads is written back byte
// for byte by the next save.
Count parseCount(const QByteArray &text, qint64 *out)
{
    if (text.isEmpty() || text.size() > 12)
        return Count::NotANumber;
    qint64 v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return Count::NotANumber;
        v = v * 10 + (c - '0');
    }
    if (text.size() > 1 && text.at(0) == '0')
        return Count::NotCanonical;
    *out = v;
    return Count::Ok;
}

QString notCanonical(const QString &what, const QByteArray &text)
{
    return u"%1「%2」不是本系統寫出的數字格式(不可有前置的 0)"_s.arg(what, QString::fromLatin1(text));
}

QByteArray contentOf(const SettingsValue &v)
{
    switch (v.type) {
    case SettingsType::Text:
        return v.text.toUtf8();
    case SettingsType::Number:
        return QByteArray::number(v.number);
    case SettingsType::Date:
        return v.date.isValid() ? v.date.toString(u"yyyy-MM-dd"_s).toLatin1() : QByteArray();
    case SettingsType::Logical:
        return v.logical ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    }
    return QByteArray();
}

// Decodes a record's content by its type; false when the content does not fit the type.
bool decodeContent(SettingsType type, const QByteArray &content, SettingsValue *out)
{
    out->type = type;
    switch (type) {
    case SettingsType::Text: {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        out->text = utf8.decode(content);
        return !utf8.hasError();
    }
    case SettingsType::Number: {
        bool ok = false;
        out->number = content.toLongLong(&ok);
        return ok && QByteArray::number(out->number) == content;
    }
    case SettingsType::Date:
        if (content.isEmpty()) {
            out->date = QDate();
            return true;
        }
        out->date = QDate::fromString(QString::fromLatin1(content), u"yyyy-MM-dd"_s);
        return out->date.isValid() && out->date.toString(u"yyyy-MM-dd"_s).toLatin1() == content;
    case SettingsType::Logical:
        out->logical = content == "1";
        return content == "1" || content == "0";
    }
    return false;
}

bool typeFromLetter(const QByteArray &letter, SettingsType *out)
{
    if (letter.size() != 1)
        return false;
    switch (letter.at(0)) {
    case 'C':
        *out = SettingsType::Text;
        return true;
    case 'N':
        *out = SettingsType::Number;
        return true;
    case 'D':
        *out = SettingsType::Date;
        return true;
    case 'L':
        *out = SettingsType::Logical;
        return true;
    default:
        return false;
    }
}

// After the rename, the folder entry itself must reach the disk, or a power cut can bring back the old name.
void syncFolder(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

SettingsValue SettingsValue::ofText(const QString &t)
{
    SettingsValue v;
    v.type = SettingsType::Text;
    v.text = t;
    return v;
}

SettingsValue SettingsValue::ofNumber(qint64 n)
{
    SettingsValue v;
    v.type = SettingsType::Number;
    v.number = n;
    return v;
}

SettingsValue SettingsValue::ofDate(const QDate &d)
{
    SettingsValue v;
    v.type = SettingsType::Date;
    v.date = d;
    return v;
}

SettingsValue SettingsValue::ofLogical(bool b)
{
    SettingsValue v;
    v.type = SettingsType::Logical;
    v.logical = b;
    return v;
}

bool SettingsValue::operator==(const SettingsValue &o) const
{
    return type == o.type && contentOf(*this) == contentOf(o);
}

QByteArray serializeSettingsFile(const SettingsValues &values)
{
    QByteArray out = kMagic + QByteArray::number(kSettingsFileVersion) + '\n';
    for (const NamedSettingsValue &nv : values) {
        const QByteArray content = contentOf(nv.value);
        out += char(nv.value.type);
        out += ' ';
        out += nv.name.toLatin1();
        out += ' ';
        out += QByteArray::number(content.size());
        out += '\n';
        out += content;
        out += '\n';
    }
    const QByteArray sum = QCryptographicHash::hash(out, QCryptographicHash::Sha256).toHex();
    out += kEnd + QByteArray::number(values.size()) + ' ' + sum + '\n';
    return out;
}

SettingsFileResult parseSettingsFile(const QByteArray &bytes, const QString &path, SettingsValues *out)
{
    const QString shown = QDir::toNativeSeparators(path);
    qint64 pos = 0;
    auto truncated = [&]() {
        return fail(Status::Truncated, u"設定檔 %1 不完整:檔案在第 %2 位元組處中斷"_s.arg(shown).arg(bytes.size()));
    };
    // The next line without its newline; false when the file ends first.
    auto readLine = [&](QByteArray *line) {
        const qsizetype nl = bytes.indexOf('\n', pos);
        if (nl < 0)
            return false;
        *line = bytes.mid(pos, nl - pos);
        pos = nl + 1;
        return true;
    };

    if (!bytes.startsWith(kMagic)) {
        if (kMagic.startsWith(bytes)) // empty, or cut inside the first word
            return truncated();
        return fail(Status::Damaged, damaged(path, u"不是本系統的設定檔"_s));
    }
    QByteArray line;
    if (!readLine(&line))
        return truncated();
    qint64 version = 0;
    switch (parseCount(line.mid(kMagic.size()), &version)) {
    case Count::Ok:
        break;
    case Count::NotANumber:
        return fail(Status::Damaged, damaged(path, u"格式版本無法辨識"_s));
    case Count::NotCanonical:
        return fail(Status::Damaged, damaged(path, notCanonical(u"格式版本"_s, line.mid(kMagic.size()))));
    }
    if (version > kSettingsFileVersion)
        return fail(
            Status::NewerVersion,
            u"設定檔 %1 由較新版的程式寫入(格式版本 %2),本程式只能讀取到版本 %3,請更新本工作站的程式"_s.arg(shown)
                .arg(version)
                .arg(kSettingsFileVersion));
    if (version < kOldestSettingsFileVersion)
        return fail(Status::OlderVersion,
                    u"設定檔 %1 的格式版本 %2 過舊,本程式只能讀取版本 %3 以後的格式"_s.arg(shown).arg(version).arg(
                        kOldestSettingsFileVersion));

    SettingsValues values;
    QSet<QString> seen;
    for (int record = 1;; ++record) {
        const qint64 lineStart = pos;
        if (!readLine(&line))
            return truncated();
        if (line.startsWith(kEnd)) {
            const QList<QByteArray> parts = line.mid(kEnd.size()).split(' ');
            qint64 count = -1;
            if (parts.size() != 2)
                return fail(Status::Damaged, damaged(path, u"結尾記錄格式錯誤"_s));
            switch (parseCount(parts.at(0), &count)) {
            case Count::Ok:
                break;
            case Count::NotANumber:
                return fail(Status::Damaged, damaged(path, u"結尾記錄格式錯誤"_s));
            case Count::NotCanonical:
                return fail(Status::Damaged, damaged(path, notCanonical(u"結尾記錄的筆數"_s, parts.at(0))));
            }
            if (count != values.size())
                return fail(Status::Damaged, damaged(path, u"記錄筆數不符"_s));
            const QByteArray sum =
                QCryptographicHash::hash(QByteArrayView(bytes).first(lineStart), QCryptographicHash::Sha256).toHex();
            if (sum != parts.at(1))
                return fail(Status::Damaged, damaged(path, u"檢查碼不符"_s));
            if (pos != bytes.size())
                return fail(Status::Damaged, damaged(path, u"結尾記錄之後還有資料"_s));
            break;
        }
        const QList<QByteArray> parts = line.split(' ');
        SettingsType type{};
        qint64 length = 0;
        const Count counted = parts.size() == 3 ? parseCount(parts.at(2), &length) : Count::NotANumber;
        if (counted == Count::NotCanonical)
            return fail(Status::Damaged, damaged(path, notCanonical(u"第 %1 筆記錄的長度"_s.arg(record), parts.at(2))));
        if (counted != Count::Ok || !typeFromLetter(parts.at(0), &type) || !validName(parts.at(1)) ||
            length > kMaxValueBytes)
            return fail(Status::Damaged, damaged(path, u"第 %1 筆記錄格式錯誤"_s.arg(record)));
        if (length >= bytes.size() - pos) // the content and its closing newline must both be there
            return truncated();
        const QByteArray content = bytes.mid(pos, length);
        pos += length;
        if (bytes.at(pos) != '\n')
            return fail(Status::Damaged, damaged(path, u"第 %1 筆記錄長度不符"_s.arg(record)));
        ++pos;
        const QString name = QString::fromLatin1(parts.at(1));
        if (seen.contains(name.toLower()))
            return fail(Status::Damaged, damaged(path, u"名稱 %1 重複"_s.arg(name)));
        seen.insert(name.toLower());
        NamedSettingsValue nv;
        nv.name = name;
        if (!decodeContent(type, content, &nv.value))
            return fail(Status::Damaged,
                        damaged(path, u"%1 的內容與型別 %2 不符"_s.arg(name, QChar::fromLatin1(char(type)))));
        values.append(nv);
    }
    *out = values;
    return {};
}

SettingsFileResult readSettingsFile(const QString &path, SettingsValues *out)
{
    const QString shown = QDir::toNativeSeparators(path);
    // A device, a pipe or a folder under the settings file's name, or a file far larger than any settings file,
    // is refused before a byte is read (and without waiting for a pipe's writer).
    const RegularFileRead read = readRegularFile(path, kMaxSettingsFileBytes);
    switch (read.status) {
    case RegularFileRead::Status::Ok:
        break;
    case RegularFileRead::Status::Missing:
        return fail(Status::Missing, u"設定檔 %1 不存在"_s.arg(shown));
    case RegularFileRead::Status::CannotOpen:
        return fail(Status::Unreadable, u"設定檔 %1 無法開啟:%2"_s.arg(shown, read.reason));
    case RegularFileRead::Status::CannotRead:
        return fail(Status::Unreadable, u"設定檔 %1 無法讀取:%2"_s.arg(shown, read.reason));
    case RegularFileRead::Status::NotAFile:
        return fail(Status::NotAFile, u"設定檔 %1 不是一般檔案,未讀取"_s.arg(shown));
    case RegularFileRead::Status::TooLarge:
        if (read.size < 0)
            return fail(Status::TooLarge,
                        u"設定檔 %1 過大(上限 %2 位元組),未讀取"_s.arg(shown).arg(kMaxSettingsFileBytes));
        return fail(
            Status::TooLarge,
            u"設定檔 %1 過大(%2 位元組,上限 %3 位元組),未讀取"_s.arg(shown).arg(read.size).arg(kMaxSettingsFileBytes));
    }
    const QByteArray &bytes = read.bytes;
    return parseSettingsFile(bytes, path, out);
}

SettingsFileResult writeSettingsFile(const QString &path, const SettingsValues &values, const SettingsWriteFault &fault)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto writeFailed = [&](const QString &reason) {
        return fail(Status::WriteFailed, u"設定檔 %1 無法寫入:%2;原來的設定檔未變更"_s.arg(shown, reason));
    };
    for (const NamedSettingsValue &nv : values) {
        if (!validName(nv.name.toLatin1()) || nv.name.toLatin1() != nv.name.toUtf8())
            return writeFailed(u"名稱 %1 不能存入設定檔"_s.arg(nv.name));
    }
    const QByteArray bytes = serializeSettingsFile(values);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return writeFailed(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return writeFailed(file.errorString());
    }
    if (::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return writeFailed(u"無法寫到磁碟"_s);
    }
    if (fault && !fault(file)) {
        file.cancelWriting();
        return writeFailed(u"寫入中斷"_s);
    }
    if (!file.commit())
        return writeFailed(file.errorString());
    syncFolder(path);
    return {};
}

} // namespace runtime
