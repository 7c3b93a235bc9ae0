#include "engine/value.h"

#include "engine/big5.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace engine {

namespace {

QString isoDateTime(const QDateTime &dt) { return dt.toString(u"yyyy-MM-dd HH:mm:ss"_s); }

void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

QVariant emptyValue(const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Char:
        return QString(field.width, u' ');
    case FieldType::Memo:
        return QString();
    case FieldType::Numeric:
        return QVariant::fromValue(Decimal(0, field.decimals));
    case FieldType::Date:
        return QDate();
    case FieldType::DateTime:
        return QDateTime();
    case FieldType::Logical:
        return false;
    case FieldType::Integer:
        return 0;
    }
    return {};
}

std::optional<Decimal> toDecimal(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return Decimal::fromInt(value.toLongLong());
    case QMetaType::Bool:
        return Decimal::fromInt(value.toBool() ? 1 : 0);
    case QMetaType::QString:
        return Decimal::parse(value.toString());
    case QMetaType::UnknownType:
        return Decimal();
    default:
        return std::nullopt;
    }
}

bool isEmptyValue(const QVariant &value, const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Char:
    case FieldType::Memo:
        return value.toString().trimmed().isEmpty();
    case FieldType::Numeric: {
        const auto d = toDecimal(value);
        return !d || d->isZero();
    }
    case FieldType::Date:
        return !value.toDate().isValid();
    case FieldType::DateTime:
        return !value.toDateTime().isValid();
    case FieldType::Logical:
        return !value.toBool();
    case FieldType::Integer:
        return value.toLongLong() == 0;
    }
    return true;
}

bool normalize(const QVariant &value, const FieldDef &field, QVariant *out, QString *error)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    switch (field.type) {
    case FieldType::Char:
        *out = big5::pad(value.isNull() ? QString() : value.toString(), field.width);
        return true;
    case FieldType::Memo:
        *out = value.isNull() ? QString() : value.toString();
        return true;
    case FieldType::Numeric: {
        const auto d = toDecimal(value);
        if (!d)
            return refuse(u"欄位 %1 的值不是數字: %2"_s.arg(field.name, value.toString()));
        const Decimal r = d->round(field.decimals);
        if (!r.fits(field.width, field.decimals))
            return refuse(u"欄位 %1 的數值 %2 超過欄位寬度 N(%3,%4)"_s.arg(field.name, r.toString())
                              .arg(field.width)
                              .arg(field.decimals));
        *out = QVariant::fromValue(r);
        return true;
    }
    case FieldType::Date: {
        // An invalid QDate is the empty date (Qt 6 no longer calls such a variant null).
        if (value.isNull() || (value.typeId() == QMetaType::QDate && !value.toDate().isValid()) ||
            (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())) {
            *out = QDate();
            return true;
        }
        QDate d = value.typeId() == QMetaType::QString ? QDate::fromString(value.toString().trimmed(), Qt::ISODate)
                                                       : value.toDate();
        if (!d.isValid())
            return refuse(u"欄位 %1 的值不是日期: %2"_s.arg(field.name, value.toString()));
        *out = d;
        return true;
    }
    case FieldType::DateTime: {
        if (value.isNull() || (value.typeId() == QMetaType::QDateTime && !value.toDateTime().isValid())) {
            *out = QDateTime();
            return true;
        }
        QDateTime dt = value.typeId() == QMetaType::QString
                           ? QDateTime::fromString(value.toString().trimmed(), u"yyyy-MM-dd HH:mm:ss"_s)
                           : value.toDateTime();
        if (!dt.isValid() && !(value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
            return refuse(u"欄位 %1 的值不是日期時間: %2"_s.arg(field.name, value.toString()));
        *out = dt;
        return true;
    }
    case FieldType::Logical:
        *out = value.toBool();
        return true;
    case FieldType::Integer: {
        bool ok = true;
        qlonglong v = 0;
        if (value.metaType() == QMetaType::fromType<Decimal>()) {
            const Decimal d = value.value<Decimal>().round(0);
            v = d.units();
        } else if (!value.isNull()) {
            v = value.toString().trimmed().isEmpty() ? 0 : value.toLongLong(&ok);
        }
        if (!ok || v < INT32_MIN || v > INT32_MAX)
            return refuse(u"欄位 %1 的值不是整數: %2"_s.arg(field.name, value.toString()));
        *out = int(v);
        return true;
    }
    }
    return refuse(u"欄位 %1 的型態不明"_s.arg(field.name));
}

QVariant readColumn(sqlite3_stmt *stmt, int col, const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Char: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
        const int n = sqlite3_column_bytes(stmt, col);
        return big5::pad(QString::fromUtf8(p, n), field.width);
    }
    case FieldType::Memo: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
        return QString::fromUtf8(p, sqlite3_column_bytes(stmt, col));
    }
    case FieldType::Numeric:
        return QVariant::fromValue(Decimal(sqlite3_column_int64(stmt, col), field.decimals));
    case FieldType::Date: {
        const int n = sqlite3_column_bytes(stmt, col);
        if (n == 0)
            return QDate();
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
        return QDate::fromString(QString::fromLatin1(p, n), Qt::ISODate);
    }
    case FieldType::DateTime: {
        const int n = sqlite3_column_bytes(stmt, col);
        if (n == 0)
            return QDateTime();
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
        return QDateTime::fromString(QString::fromLatin1(p, n), u"yyyy-MM-dd HH:mm:ss"_s);
    }
    case FieldType::Logical:
        return sqlite3_column_int(stmt, col) != 0;
    case FieldType::Integer:
        return sqlite3_column_int(stmt, col);
    }
    return {};
}

QVariant storedForm(const QVariant &v, const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Char:
        return big5::rtrim(v.toString());
    case FieldType::Memo:
        return v.toString();
    case FieldType::Numeric:
        return qlonglong(v.value<Decimal>().unitsAt(field.decimals));
    case FieldType::Date:
        return v.toDate().isValid() ? v.toDate().toString(Qt::ISODate) : QString();
    case FieldType::DateTime:
        return v.toDateTime().isValid() ? isoDateTime(v.toDateTime()) : QString();
    case FieldType::Logical:
        return qlonglong(v.toBool() ? 1 : 0);
    case FieldType::Integer:
        return qlonglong(v.toInt());
    }
    return {};
}

bool bindField(sqlite3_stmt *stmt, int index, const QVariant &value, const FieldDef &field, QString *error)
{
    QVariant n;
    if (!normalize(value, field, &n, error))
        return false;
    const QVariant s = storedForm(n, field);
    if (s.typeId() == QMetaType::QString)
        bindText(stmt, index, s.toString());
    else
        sqlite3_bind_int64(stmt, index, s.toLongLong());
    return true;
}

void bindParameter(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        sqlite3_bind_int64(stmt, index, value.value<Decimal>().units());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QDate:
        bindText(stmt, index, value.toDate().isValid() ? value.toDate().toString(Qt::ISODate) : QString());
        break;
    case QMetaType::QDateTime:
        bindText(stmt, index, value.toDateTime().isValid() ? isoDateTime(value.toDateTime()) : QString());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        bindText(stmt, index, big5::rtrim(value.toString()));
        break;
    }
}

} // namespace engine
