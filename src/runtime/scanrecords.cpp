#include "runtime/scanrecords.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

constexpr int GoodsStart = 154;
constexpr int QuantityStart = 161;
constexpr int WarehouseStart = 168;

// The widest column of each type (engine::fieldDefError's bounds).
constexpr int MaxTextWidth = 254;
constexpr int MaxNumericWidth = 20;
constexpr int QuantityDecimals = 3;

// The leading number of a text as VAL reads it: blanks skipped, an optional sign, digits, an optional point and
// decimals; anything else ends it. Only the first decimal past `decimals` matters to rounding half away from zero,
// so the rest is dropped before the value is made. nullopt when the digits do not fit a Decimal.
std::optional<engine::Decimal> leadingNumber(QStringView text, int decimals)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    QString number;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        number += text[i++];
    QString whole;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        whole += text[i++];
    QString fraction;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            fraction += text[i++];
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return engine::Decimal();
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    number += (whole.isEmpty() ? u"0"_s : whole) + u'.' + fraction.left(decimals + 1);
    const std::optional<engine::Decimal> value = engine::Decimal::parse(number);
    if (!value)
        return std::nullopt;
    return value->round(decimals);
}

ScanField fieldAt(int start)
{
    const auto position = [](int pos) {
        const std::optional<engine::Decimal> v = leadingNumber(getNmark(u'5', pos, 3), 0);
        return v && v->fits(4, 0) ? int(v->unitsAt(0)) : 0;
    };
    return {position(start), position(start + 3), getNmark(u'5', start + 6, 1) == u"1"_s};
}

QString take(QStringView record, const ScanField &field)
{
    if (field.start < 1 || field.length < 1)
        return {};
    return engine::big5::mid(record, field.start, field.length);
}

QString unreadable(const QFile &file)
{
    return libraryText(u"檔案 %1 無法讀取: %2"_s, u"The file %1 cannot be read: %2"_s)
        .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
}

void report(const QString &message, QString *error)
{
    msgbox(message);
    if (error)
        *error = message.mid(1);
}

} // namespace

ScanLayout ScanLayout::fromSettings()
{
    return {fieldAt(GoodsStart), fieldAt(QuantityStart), fieldAt(WarehouseStart)};
}

bool getbarchk()
{
    return ScanLayout::fromSettings().anyOn();
}

std::optional<QStringList> getbarcodec(const QStringList &leading, QString *error, const ScanColumns &columns)
{
    const ScanLayout layout = ScanLayout::fromSettings();
    struct Column
    {
        const ScanField &field;
        const QString &name;
        const char16_t *caption;
        const char16_t *english;
        int widest;
    };
    const Column checked[] = {
        {layout.goods, columns.goods, u"貨品代號", u"goods code", MaxTextWidth},
        {layout.quantity, columns.quantity, u"數量", u"quantity", MaxNumericWidth - QuantityDecimals},
        {layout.warehouse, columns.warehouse, u"庫別", u"warehouse code", MaxTextWidth},
    };
    for (const Column &c : checked) {
        if (c.field.on && (c.field.length < 1 || c.field.length > c.widest)) {
            report(libraryText(u"S匯入檔案格式的%1擷取字元個數須為 1 至 %2,無法匯入"_s,
                               u"SThe import layout's %1 must take 1 to %2 characters; nothing can be imported"_s)
                       .arg(QString::fromUtf16(englishCaptions() ? c.english : c.caption))
                       .arg(c.widest),
                   error);
            return std::nullopt;
        }
    }
    QStringList fields = leading;
    fields << u"%1 C(%2)"_s.arg(columns.goods).arg(layout.goods.on ? layout.goods.length : 20)
           << u"%1 N(%2,%3)"_s.arg(columns.quantity)
                  .arg(layout.quantity.on ? layout.quantity.length + QuantityDecimals : 13)
                  .arg(QuantityDecimals)
           << u"%1 C(%2)"_s.arg(columns.warehouse).arg(layout.warehouse.on ? layout.warehouse.length : 10)
           << u"%1 C(10)"_s.arg(columns.lot);
    return fields;
}

QString scanRecord(QStringView line)
{
    return engine::big5::pad(line, ScanRecordWidth);
}

ScanReading cutScanRecord(QStringView record, const ScanLayout &layout)
{
    ScanReading r;
    if (layout.goods.on)
        r.goods = take(record, layout.goods).trimmed();
    if (layout.quantity.on)
        r.quantity = leadingNumber(take(record, layout.quantity), QuantityDecimals);
    if (layout.warehouse.on)
        r.warehouse = take(record, layout.warehouse).trimmed();
    return r;
}

QString getbarcoder(engine::DataSession &session, const QString &alias, QStringView record, QString *error,
                    const ScanColumns &columns)
{
    engine::Cursor *c = session.cursor(alias);
    if (!c || c->eof()) {
        if (error)
            *error = libraryText(u"工作表 %1 沒有目前的資料列"_s, u"Work table %1 has no current row"_s).arg(alias);
        return {};
    }
    const ScanLayout layout = ScanLayout::fromSettings();
    const ScanReading r = cutScanRecord(record, layout);
    if (layout.quantity.on && !r.quantity) {
        if (error)
            *error = libraryText(u"數量「%1」過大"_s, u"The quantity \"%1\" is too large"_s)
                         .arg(take(record, layout.quantity).trimmed());
        return {};
    }
    const struct
    {
        bool on;
        const QString &name;
        QVariant value;
    } writes[] = {{layout.goods.on, columns.goods, r.goods},
                  {layout.quantity.on, columns.quantity, QVariant::fromValue(r.quantity.value_or(engine::Decimal()))},
                  {layout.warehouse.on, columns.warehouse, r.warehouse}};
    for (const auto &w : writes) {
        if (w.on && !c->setValue(w.name, w.value, error))
            return {};
    }
    return alias;
}

bool isScannerFileName(const QString &path)
{
    return path.toUpper().contains(u".TXT"_s);
}

std::optional<QStringList> readScanRecords(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists()) {
        if (error)
            *error =
                libraryText(u"找不到檔案 %1"_s, u"The file %1 was not found"_s).arg(QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = unreadable(file);
        return std::nullopt;
    }
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && (lines.last().isEmpty() || lines.last() == "\x1a"))
        lines.removeLast();
    QStringList records;
    records.reserve(lines.size());
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        records << scanRecord(engine::big5::decode(line));
    }
    return records;
}

} // namespace runtime
