#include "masters/masterimport.h"

#include "engine/big5.h"
#include "engine/csv.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/value.h"
#include "masters/xlsreader.h"
#include "platform/ziparchive.h"
#include "runtime/dates.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

using platform::megabytes;
using platform::ZipArchive;

QString q(const QString &name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

// What an import reads is bounded, so that a damaged or hostile file (a zip bomb, a sheet of empty rows in the
// last column) is refused with the limit it broke instead of filling memory or time. A goods or customer list
// stays far inside every bound.
constexpr qint64 kMaxImportFileBytes = 64LL * 1024 * 1024; // the file itself, checked before it is read
constexpr qint64 kMaxSheetRows = 200000;
constexpr int kMaxSheetColumns = 256;
constexpr qint64 kMaxSheetCells = 2000000;

// The bounds of a sheet's rows, columns and cells, counted as the rows are read.
class SheetBounds
{
public:
    // False with the message naming the limit when the cell cannot be taken.
    bool takeCell(qint64 row, int column, QString *error)
    {
        if (column >= kMaxSheetColumns) {
            *error =
                u"試算表檔第 %1 列用到第 %2 欄,超過可匯入的 %3 欄"_s.arg(row).arg(column + 1).arg(kMaxSheetColumns);
            return false;
        }
        if (++m_cells > kMaxSheetCells) {
            *error = u"試算表檔超過可匯入的 %1 個儲存格"_s.arg(kMaxSheetCells);
            return false;
        }
        return true;
    }
    bool takeRow(QString *error)
    {
        if (++m_rows > kMaxSheetRows) {
            *error = u"試算表檔超過可匯入的 %1 列"_s.arg(kMaxSheetRows);
            return false;
        }
        return true;
    }

private:
    qint64 m_rows = 0;
    qint64 m_cells = 0;
};

bool fileTooLarge(const QString &path, QString *error)
{
    const qint64 size = QFileInfo(path).size();
    if (size <= kMaxImportFileBytes)
        return false;
    *error = u"匯入檔案 %1 超過 %2 MB,無法匯入"_s.arg(path, megabytes(kMaxImportFileBytes));
    return true;
}

ImportSlot slotOf(const engine::FieldDef &f)
{
    ImportSlot s;
    s.name = f.name;
    switch (f.type) {
    case engine::FieldType::Char:
        s.type = u'C';
        s.length = f.width;
        break;
    case engine::FieldType::Numeric:
        s.type = u'N';
        s.length = f.width;
        s.decimals = f.decimals;
        break;
    case engine::FieldType::Date:
        s.type = u'D';
        s.length = 8;
        break;
    case engine::FieldType::Integer:
        s.type = u'I';
        s.length = 4;
        break;
    case engine::FieldType::Memo:
        s.type = u'C';
        s.length = 250;
        s.memo = true;
        break;
    default:
        s.type = QChar();
        break;
    }
    return s;
}

// Control characters reach mail headers, dial requests and label printer commands through the master's text
// fields, so they become blanks; a memo keeps its line breaks and tabs.
QString cleanText(QString text, bool memo)
{
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f) {
            if (memo && (u == u'\r' || u == u'\n' || u == u'\t'))
                continue;
            c = u' ';
        }
    }
    return text;
}

QDate sheetSerialDate(const QString &text)
{
    bool ok = false;
    const double serial = text.toDouble(&ok);
    if (!ok || serial < 1 || serial >= 100000)
        return {};
    return QDate(1899, 12, 30).addDays(qint64(serial));
}

// A date column's text: yyyymmdd in every kind; in CSV and sheets also yyyy-MM-dd, yyyy/MM/dd, the date boxes'
// form of the settings, and a sheet's day number.
std::optional<QDate> readDate(const QString &raw, ImportKind kind)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return QDate();
    QDate d = QDate::fromString(text, u"yyyyMMdd"_s);
    if (d.isValid() && text.size() == 8)
        return d;
    if (kind == ImportKind::Txt)
        return std::nullopt;
    for (const QString &form : {u"yyyy-MM-dd"_s, u"yyyy/MM/dd"_s, u"yyyy-M-d"_s, u"yyyy/M/d"_s}) {
        d = QDate::fromString(text, form);
        if (d.isValid())
            return d;
    }
    d = runtime::ctod(text);
    if (d.isValid())
        return d;
    if (kind == ImportKind::Xls) {
        d = sheetSerialDate(text);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// Numbers in a sheet may come in the sheet's exponent form; they are read through their shortest decimal text.
std::optional<engine::Decimal> readNumber(const QString &raw, ImportKind kind)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return engine::Decimal();
    if (auto d = engine::Decimal::parse(text))
        return d;
    if (kind == ImportKind::Xls) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (ok && std::abs(v) < 1e15)
            return engine::Decimal::parse(QString::number(v, 'f', engine::Decimal::MaxScale));
    }
    return std::nullopt;
}

QByteArray readAllBounded(QIODevice &dev, QString *error, const QString &what)
{
    QByteArray bytes;
    while (!dev.atEnd()) {
        const QByteArray chunk = dev.read(1 << 20);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > kMaxImportFileBytes) {
            *error = u"匯入檔案 %1 超過 %2 MB,無法匯入"_s.arg(what, megabytes(kMaxImportFileBytes));
            return {};
        }
    }
    return bytes;
}

bool readTxt(const QByteArray &bytes, const std::vector<int> &widths, std::vector<ImportRecord> *records,
             QString *error)
{
    qint64 line = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        ++line;
        QByteArrayView raw(bytes.constData() + start, end - start);
        start = end + 1;
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.isEmpty())
            continue;
        const std::optional<QString> text = engine::big5::decodeStrict(raw);
        if (!text) {
            *error = u"第 %1 行不是 Big5 文字"_s.arg(line);
            return false;
        }
        ImportRecord r;
        r.line = line;
        int pos = 1;
        for (int w : widths) {
            r.values << engine::big5::mid(*text, pos, w);
            pos += w;
        }
        records->push_back(std::move(r));
    }
    return true;
}

bool readCsv(const QByteArray &bytes, std::vector<ImportRecord> *records, QString *error)
{
    engine::CsvOptions options;
    options.encoding = engine::big5::measureUtf8(bytes.constData(), bytes.size()) ? engine::TextEncoding::Utf8
                                                                                  : engine::TextEncoding::Big5;
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    engine::CsvReader reader(&buffer, options);
    QStringList fields;
    bool heading = true;
    while (reader.next(&fields)) {
        if (heading) {
            heading = false;
            continue;
        }
        records->push_back({reader.line(), fields});
    }
    if (reader.failed()) {
        *error = reader.error();
        return false;
    }
    return true;
}

// Column number (0-based) of a cell reference such as "AB12"; -1 when it has no letters.
int columnOfRef(QStringView ref)
{
    int col = 0;
    int letters = 0;
    for (QChar c : ref) {
        if (c < u'A' || c > u'Z')
            break;
        col = col * 26 + (c.unicode() - u'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters ? col - 1 : -1;
}

QString xmlFailure(const QXmlStreamReader &xml, const QString &member)
{
    return u"試算表檔的 %1 格式有誤 (第 %2 行): %3"_s.arg(member).arg(xml.lineNumber()).arg(xml.errorString());
}

// The path of the workbook's first sheet inside the archive.
bool firstSheetPath(const ZipArchive &zip, QString *path, QString *error)
{
    QByteArray workbook, rels;
    if (!zip.member(u"xl/workbook.xml"_s, &workbook, error, true))
        return false;
    QString rid;
    QXmlStreamReader wb(workbook);
    while (!wb.atEnd() && rid.isEmpty()) {
        if (wb.readNext() == QXmlStreamReader::StartElement && wb.name() == u"sheet")
            for (const QXmlStreamAttribute &a : wb.attributes())
                if (a.name() == u"id")
                    rid = a.value().toString();
    }
    if (wb.hasError()) {
        *error = xmlFailure(wb, u"xl/workbook.xml"_s);
        return false;
    }
    *path = u"xl/worksheets/sheet1.xml"_s;
    if (rid.isEmpty() || !zip.member(u"xl/_rels/workbook.xml.rels"_s, &rels, error, false) || rels.isEmpty())
        return error->isEmpty();
    QXmlStreamReader rx(rels);
    while (!rx.atEnd()) {
        if (rx.readNext() == QXmlStreamReader::StartElement && rx.name() == u"Relationship" &&
            rx.attributes().value(u"Id"_s) == rid) {
            const QString target = rx.attributes().value(u"Target"_s).toString();
            *path = target.startsWith(u'/') ? target.mid(1) : u"xl/"_s + target;
            break;
        }
    }
    if (rx.hasError()) {
        *error = xmlFailure(rx, u"xl/_rels/workbook.xml.rels"_s);
        return false;
    }
    return true;
}

// Texts of the elements <t> inside each <si> of the shared strings.
bool sharedStrings(const QByteArray &xmlBytes, QStringList *strings, QString *error)
{
    QXmlStreamReader xml(xmlBytes);
    QString current;
    bool inSi = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"si") {
                inSi = true;
                current.clear();
            } else if (inSi && xml.name() == u"t") {
                current += xml.readElementText();
            } else if (xml.name() == u"rPh") {
                xml.skipCurrentElement(); // phonetic hints are not part of the text
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"si") {
            strings->append(current);
            inSi = false;
        }
    }
    if (xml.hasError()) {
        *error = xmlFailure(xml, u"xl/sharedStrings.xml"_s);
        return false;
    }
    return true;
}

bool readXlsx(const QString &path, std::vector<ImportRecord> *records, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"無法開啟匯入檔案 %1"_s.arg(path);
        return false;
    }
    if (fileTooLarge(path, error))
        return false;
    ZipArchive zip;
    if (!zip.open(file.readAll(), error))
        return false;
    QString sheetPath;
    if (!firstSheetPath(zip, &sheetPath, error))
        return false;
    QByteArray stringsXml, sheetXml;
    QStringList strings;
    if (!zip.member(u"xl/sharedStrings.xml"_s, &stringsXml, error, false) ||
        (!stringsXml.isEmpty() && !sharedStrings(stringsXml, &strings, error)) ||
        !zip.member(sheetPath, &sheetXml, error, true))
        return false;

    QXmlStreamReader xml(sheetXml);
    ImportRecord row;
    qint64 rowNumber = 0;
    bool inRow = false;
    bool first = true;
    SheetBounds bounds;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == u"row") {
            if (!bounds.takeRow(error))
                return false;
            const qint64 r = xml.attributes().value(u"r"_s).toLongLong();
            rowNumber = r > 0 ? r : rowNumber + 1;
            row = {rowNumber, {}};
            inRow = true;
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"row") {
            if (!first)
                records->push_back(std::move(row));
            first = false;
            inRow = false;
        } else if (inRow && token == QXmlStreamReader::StartElement && xml.name() == u"c") {
            const QString ref = xml.attributes().value(u"r"_s).toString();
            const QString type = xml.attributes().value(u"t"_s).toString();
            int col = ref.isEmpty() ? int(row.values.size()) : columnOfRef(ref);
            if (col < 0 || col > 16383) {
                *error = u"試算表檔第 %1 列的儲存格位置 %2 有誤"_s.arg(rowNumber).arg(ref);
                return false;
            }
            if (!bounds.takeCell(rowNumber, col, error))
                return false;
            QString value;
            while (!xml.atEnd()) {
                const auto t = xml.readNext();
                if (t == QXmlStreamReader::EndElement && xml.name() == u"c")
                    break;
                if (t == QXmlStreamReader::StartElement && (xml.name() == u"v" || xml.name() == u"t"))
                    value += xml.readElementText();
            }
            if (type == u"s") {
                bool ok = false;
                const int index = value.toInt(&ok);
                if (!ok || index < 0 || index >= strings.size()) {
                    *error = u"試算表檔第 %1 列的共用字串 %2 不存在"_s.arg(rowNumber).arg(value);
                    return false;
                }
                value = strings.at(index);
            }
            while (row.values.size() <= col)
                row.values << QString();
            row.values[col] = value;
        }
    }
    if (xml.hasError()) {
        *error = xmlFailure(xml, sheetPath);
        return false;
    }
    return true;
}

bool readXls(const QString &path, std::vector<ImportRecord> *records, QString *error)
{
    SheetBounds bounds;
    qint64 current = -1;
    return readXlsCells(
        path,
        [&](const SheetCell &cell, QString *why) {
            if (cell.row == 0)
                return true; // the headings
            if (qint64(cell.row) != current) {
                if (!bounds.takeRow(why))
                    return false;
                current = cell.row;
                records->push_back({qint64(cell.row) + 1, {}});
            }
            if (!bounds.takeCell(qint64(cell.row) + 1, cell.column, why))
                return false;
            QStringList &values = records->back().values;
            while (values.size() <= cell.column)
                values << QString();
            values[cell.column] = cell.text;
            return true;
        },
        error);
}

struct Column
{
    ImportSlot slot;
    const engine::FieldDef *field = nullptr;
};

// The value of a column for the master field, or nullopt with the reason.
std::optional<QVariant> convert(const Column &col, const QString &text, ImportKind kind, QString *why)
{
    QVariant out;
    switch (col.slot.type.unicode()) {
    case u'C': {
        QString value = cleanText(text, col.slot.memo);
        if (col.slot.memo)
            value = value.left(250);
        if (!engine::normalize(value, *col.field, &out, why))
            return std::nullopt;
        return out;
    }
    case u'N': {
        const auto d = readNumber(text, kind);
        if (!d) {
            *why = u"不是數字"_s;
            return std::nullopt;
        }
        if (!engine::normalize(QVariant::fromValue(*d), *col.field, &out, why)) {
            *why = u"超過欄位寬度 N(%1,%2)"_s.arg(col.field->width).arg(col.field->decimals);
            return std::nullopt;
        }
        return out;
    }
    case u'D': {
        const auto d = readDate(text, kind);
        if (!d) {
            *why = kind == ImportKind::Txt ? u"不是日期 (yyyymmdd)"_s : u"不是日期"_s;
            return std::nullopt;
        }
        return QVariant(*d);
    }
    case u'I': {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return QVariant(0);
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok) {
            *why = u"不是整數"_s;
            return std::nullopt;
        }
        return QVariant(v);
    }
    default:
        *why = u"型態無法匯入"_s;
        return std::nullopt;
    }
}

} // namespace

const MasterImportTarget &goodsImportTarget()
{
    static const MasterImportTarget t{u"GOODS"_s, u"goodno"_s, u"S貨品基本資料無此欄位，請重新輸入"_s, true};
    return t;
}

const MasterImportTarget &customerImportTarget()
{
    static const MasterImportTarget t{u"CTM"_s, u"ctmno"_s, u"S客戶基本資料無此欄位，請重新輸入"_s, false};
    return t;
}

std::optional<ImportSlot> importSlotFor(const engine::Database &db, const MasterImportTarget &target,
                                        const QString &typedName)
{
    const engine::TableDef *table = db.table(target.table);
    const QString name = typedName.trimmed();
    if (!table || name.isEmpty())
        return std::nullopt;
    for (const engine::FieldDef &f : table->fields) {
        if (f.name.toUpper() != name.toUpper())
            continue;
        ImportSlot s = slotOf(f);
        if (s.type.isNull() || (s.type == u'I' && !target.allowInteger))
            return std::nullopt;
        return s;
    }
    return std::nullopt;
}

ImportSlot keySlot(const engine::Database &db, const MasterImportTarget &target)
{
    if (auto s = importSlotFor(db, target, target.keyField))
        return *s;
    return {target.keyField, u'C', 0, 0, false};
}

bool pathMatchesKind(const QString &path, ImportKind kind)
{
    const QString upper = path.toUpper();
    switch (kind) {
    case ImportKind::Txt:
        return upper.contains(u".TXT"_s);
    case ImportKind::Csv:
        return upper.contains(u".CSV"_s);
    case ImportKind::Xls:
        return upper.contains(u".XLS"_s);
    default:
        return false;
    }
}

bool readImportFile(ImportKind kind, const QString &path, const std::vector<int> &widths,
                    std::vector<ImportRecord> *records, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"無法開啟匯入檔案 %1"_s.arg(path);
        return false;
    }
    if (kind == ImportKind::Xls) {
        // The sheet's format is told by its content, whatever the extension says.
        const QByteArray magic = file.peek(8);
        file.close();
        if (magic.startsWith("PK\x03\x04"))
            return readXlsx(path, records, error);
        if (magic == QByteArray::fromHex("d0cf11e0a1b11ae1"))
            return readXls(path, records, error);
        *error = u"%1 不是試算表檔"_s.arg(path);
        return false;
    }
    if (fileTooLarge(path, error))
        return false;
    QString err;
    const QByteArray bytes = readAllBounded(file, &err, path);
    if (!err.isEmpty()) {
        *error = err;
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        *error = u"無法讀取匯入檔案 %1"_s.arg(path);
        return false;
    }
    return kind == ImportKind::Txt ? readTxt(bytes, widths, records, error) : readCsv(bytes, records, error);
}

QString runImport(engine::Database &db, const MasterImportTarget &target, const ImportRun &run)
{
    if (run.kind == ImportKind::None)
        return u"S須選擇標準型態"_s;
    if (!pathMatchesKind(run.path, run.kind))
        return u"S所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"_s;
    const engine::TableDef *table = db.table(target.table);
    if (!table)
        return u"S資料檔 %1 不存在,無法匯入"_s.arg(target.table);

    // The map is checked again here against the master's own definition: only catalogued names reach the SQL.
    std::vector<Column> columns;
    std::set<QString> seen;
    for (int i = 0; i < kImportSlots; ++i) {
        const QString typed = i == 0 ? target.keyField : run.names[size_t(i)].trimmed();
        if (typed.isEmpty())
            continue;
        if (!seen.insert(typed.toUpper()).second)
            return u"S 欄位建立已有重複，請檢查"_s + typed;
        const auto slot = importSlotFor(db, target, typed);
        if (!slot)
            return target.missingFieldText;
        columns.push_back({*slot, table->field(slot->name)});
    }
    std::vector<int> widths;
    for (const Column &c : columns)
        widths.push_back(c.slot.length);

    std::vector<ImportRecord> records;
    QString error;
    if (!readImportFile(run.kind, run.path, widths, &records, &error))
        return u"S匯入檔案無法讀取,未更新任何資料: "_s + error;

    // Every value is converted before anything is written, so a bad value stops the run with the master untouched.
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(records.size());
    for (const ImportRecord &rec : records) {
        if (rec.values.isEmpty() || cleanText(rec.values.at(0), false).trimmed().isEmpty())
            continue; // a row without a code names no master row
        std::vector<QVariant> values;
        values.reserve(columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            const QString text = qsizetype(c) < rec.values.size() ? rec.values.at(qsizetype(c)) : QString();
            QString why;
            auto v = convert(columns[c], text, run.kind, &why);
            // The code names the master row it updates: one wider than its field is refused, never taken as its
            // cut prefix, which may be another row's code.
            if (v && c == 0 && !engine::big5::fittedKey(cleanText(text, false), columns[c].field->width)) {
                why = u"超過欄位寬度 C(%1)"_s.arg(columns[c].field->width);
                v.reset();
            }
            if (!v)
                return u"S匯入檔案第 %1 行, 欄位 %2 的值「%3」%4,未更新任何資料"_s.arg(rec.line).arg(
                    columns[c].slot.name, text.trimmed(), why);
            values.push_back(std::move(*v));
        }
        rows.push_back(std::move(values));
    }

    const QString tableSql = engine::Database::schemaFor(db.databaseOf(target.table)) + u'.' + q(table->name);
    const QString keySql = q(columns.front().field->name);
    QStringList names, marks, sets;
    for (const Column &c : columns) {
        names << q(c.field->name);
        marks << u"?"_s;
        sets << q(c.field->name) + u" = ?"_s;
    }
    const QString findSql = u"SELECT recno FROM %1 WHERE %2 = ? ORDER BY %2, recno LIMIT 1"_s.arg(tableSql, keySql);
    const QString insertSql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tableSql, names.join(u','), marks.join(u','));
    const QString updateSql = u"UPDATE %1 SET %2 WHERE recno = ?"_s.arg(tableSql, sets.join(u','));

    const QString failed = u"S存檔不成功,請重存!"_s;
    engine::Transaction tx(db, {db.databaseOf(target.table)});
    if (!tx.ok())
        return failed;
    for (const std::vector<QVariant> &values : rows) {
        // The code as read, over its full width: case and leading blanks count.
        QString err;
        const QVariant found = db.scalar(findSql, {values.front()}, &err);
        if (!err.isEmpty())
            return failed;
        const bool exists = found.isValid() && !found.isNull();
        if (exists && run.mode == ImportMode::Ignore)
            continue;
        engine::Statement st = db.prepare(exists ? updateSql : insertSql, &err);
        if (!st)
            return failed;
        for (size_t c = 0; c < columns.size(); ++c)
            if (!engine::bindField(st.get(), int(c) + 1, values[c], *columns[c].field, &err))
                return failed;
        if (exists)
            st.bind(int(columns.size()) + 1, found);
        st.step();
        if (!st.ok())
            return failed;
    }
    if (!tx.commit())
        return failed;
    return u"S 更新完成"_s;
}

} // namespace masters
