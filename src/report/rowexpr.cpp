#include "report/rowexpr.h"

#include "engine/cursor.h"
#include "engine/decimal.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace report {

std::optional<engine::Decimal> toDecimal(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<engine::Decimal>())
        return v.value<engine::Decimal>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return engine::Decimal::fromInt(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // A computed amount: ten places hold every value the data can have.
        QString s = QString::number(d, 'f', 10);
        while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
            s.chop(1);
        return engine::Decimal::parse(s);
    }
    case QMetaType::QString:
        return engine::Decimal::parse(v.toString().trimmed());
    case QMetaType::Bool:
        return engine::Decimal::fromInt(v.toBool() ? 1 : 0);
    default:
        return std::nullopt;
    }
}

QJSValue toJsValue(QJSEngine &js, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QJSValue(QJSValue::NullValue);
    if (v.metaType() == QMetaType::fromType<engine::Decimal>())
        return QJSValue(v.value<engine::Decimal>().toDouble());
    switch (v.metaType().id()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return QJSValue(d.isValid() ? d.toString(Qt::ISODate) : QString());
    }
    case QMetaType::Bool:
        return QJSValue(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return QJSValue(v.toDouble());
    case QMetaType::QString: {
        QString s = v.toString();
        while (s.endsWith(u' '))
            s.chop(1);
        return QJSValue(s);
    }
    default:
        return js.toScriptValue(v);
    }
}

QVariant RowEvaluator::eval(const QString &expr, QString *error)
{
    const QString e = expr.trimmed();
    if (e.isEmpty())
        return QVariant();
    static const QRegularExpression plain(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    if (plain.match(e).hasMatch()) {
        if (m_values)
            for (auto it = m_values->begin(); it != m_values->end(); ++it)
                if (it.key().compare(e, Qt::CaseInsensitive) == 0)
                    return it.value();
        if (m_cursor && m_cursor->fieldIndex(e) >= 0)
            return m_cursor->value(e);
    }
    QJSValue g = m_js.globalObject();
    if (m_cursor)
        for (size_t i = 0; i < m_cursor->fields().size(); ++i)
            g.setProperty(m_cursor->fields()[i].name, toJsValue(m_js, m_cursor->value(int(i))));
    if (m_values)
        for (auto it = m_values->begin(); it != m_values->end(); ++it)
            g.setProperty(it.key(), toJsValue(m_js, it.value()));
    auto found = m_compiled.find(e);
    if (found == m_compiled.end())
        found = m_compiled.insert(e, m_js.evaluate(u"(function(){ return ("_s + e + u"\n); })"_s));
    const QJSValue v = found->isCallable() ? found->call() : *found;
    if (v.isError()) {
        if (error)
            *error = u"%1 in expression \"%2\""_s.arg(v.toString(), e);
        return QVariant();
    }
    if (v.isBool())
        return v.toBool();
    if (v.isNumber())
        return v.toNumber();
    if (v.isNull() || v.isUndefined())
        return QString();
    return v.toString();
}

} // namespace report
