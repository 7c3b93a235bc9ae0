#include "report/renderer.h"

#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "report/layoutrun.h"
#include "report/rowexpr.h"
#include "runtime/dates.h"
#include "runtime/env.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJSEngine>
#include <QLocale>
#include <QRegularExpression>

#include <zint.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace report {

namespace {

bool isDecimal(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<engine::Decimal>();
}

// "-1234567.50" as "-1,234,567.50", in one pass.
QString withThousands(const QString &digits)
{
    const qsizetype dot = digits.indexOf(u'.');
    const qsizetype intEnd = dot < 0 ? digits.size() : dot;
    const qsizetype intStart = digits.startsWith(u'-') ? 1 : 0;
    const qsizetype intDigits = intEnd - intStart;
    if (intDigits <= 3)
        return digits;
    QString out;
    out.reserve(digits.size() + (intDigits - 1) / 3);
    out.append(QStringView(digits).left(intStart));
    for (qsizetype i = intStart; i < intEnd; ++i) {
        if (i > intStart && (intEnd - i) % 3 == 0)
            out.append(u',');
        out.append(digits.at(i));
    }
    out.append(QStringView(digits).mid(intEnd));
    return out;
}

} // namespace

QString formatValue(const QVariant &value, const QString &format)
{
    return formatValue(value, format, runtime::dtocFormat());
}

QString formatValue(const QVariant &value, const QString &format, QChar dateFormat)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType().id() == QMetaType::QDate) {
        const QDate d = value.toDate();
        if (!d.isValid())
            return QString();
        return format.isEmpty() || format == u"date"_s ? runtime::dtoc(d, dateFormat) : d.toString(format);
    }
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? u"Y"_s : u"N"_s;
    const bool numeric = isDecimal(value) || value.metaType().id() == QMetaType::Double ||
                         value.metaType().id() == QMetaType::Int || value.metaType().id() == QMetaType::LongLong;
    if (numeric && !format.isEmpty() && (format.contains(u'0') || format.contains(u'#'))) {
        const auto d = toDecimal(value);
        if (!d)
            return value.toString();
        const int dot = int(format.indexOf(u'.'));
        const int decimals = dot < 0 ? 0 : int(format.size()) - dot - 1;
        // Rounded to the format's decimals when the value holds them; a value too large for that many decimals
        // (or a format with more than the engine keeps) prints whole rather than as a wrapped-around number.
        const int kept = std::min(decimals, engine::Decimal::MaxScale);
        const std::optional<engine::Decimal> rounded = d->rescaled(kept);
        QString text = rounded ? rounded->toString(kept) : d->toString();
        if (rounded && decimals > kept)
            text += QString(decimals - kept, u'0');
        return format.contains(u',') ? withThousands(text) : text;
    }
    if (isDecimal(value))
        return value.value<engine::Decimal>().toString();
    if (value.metaType().id() == QMetaType::Double) {
        const auto d = toDecimal(value);
        return d ? d->toString() : value.toString();
    }
    QString s = value.toString();
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    s.truncate(n);
    return s;
}

QImage barcodeImage(const QString &symbology, const QString &data, QString *error)
{
    static const QHash<QString, int> kinds{{u"code128"_s, BARCODE_CODE128}, {u"code39"_s, BARCODE_CODE39},
                                           {u"ean13"_s, BARCODE_EANX},      {u"ean"_s, BARCODE_EANX},
                                           {u"qr"_s, BARCODE_QRCODE},       {u"qrcode"_s, BARCODE_QRCODE}};
    if (!kinds.contains(symbology)) {
        if (error)
            *error = u"unknown barcode symbology \"%1\""_s.arg(symbology);
        return {};
    }
    if (data.isEmpty())
        return {};
    zint_symbol *sym = ZBarcode_Create();
    sym->symbology = kinds.value(symbology);
    sym->input_mode = UNICODE_MODE;
    sym->scale = 2;
    const QByteArray utf8 = data.toUtf8();
    const int rc =
        ZBarcode_Encode_and_Buffer(sym, reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()), 0);
    QImage img;
    if (rc < ZINT_ERROR && sym->bitmap) {
        img = QImage(sym->bitmap_width, sym->bitmap_height, QImage::Format_RGB888);
        for (int y = 0; y < sym->bitmap_height; ++y)
            memcpy(img.scanLine(y), sym->bitmap + size_t(y) * size_t(sym->bitmap_width) * 3,
                   size_t(sym->bitmap_width) * 3);
    } else if (error) {
        *error = QString::fromLatin1(sym->errtxt);
    }
    ZBarcode_Delete(sym);
    return img;
}

namespace {

// The caller's values with the page total set to `total` (under whatever spelling of its name they hold it).
QVariantMap withTotal(QVariantMap values, int total)
{
    bool set = false;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.key().compare(u"nTotpage"_s, Qt::CaseInsensitive) == 0) {
            it.value() = total;
            set = true;
        }
    if (!set)
        values.insert(u"nTotpage"_s, total);
    return values;
}

} // namespace

Renderer::Renderer() : m_engine(std::make_unique<ExpressionEngine>()) {}

Renderer::~Renderer() = default;

std::optional<Document> Renderer::render(const Layout &layout, const RunInput &input, QString *error)
{
    m_engine->setLimits(input.limits);
    if (!input.countPages)
        return paginate(*m_engine, layout, input, false, error);
    if (!pageTotalNeedsACount(layout))
        return paginate(*m_engine, layout, input, true, error);
    // The total is wanted before the pages are made: a run with none to count them, then the run that prints it.
    RunInput counted = input;
    counted.values = withTotal(input.values, 0);
    const std::optional<Document> count = paginate(*m_engine, layout, counted, false, error);
    if (!count)
        return std::nullopt;
    counted.values = withTotal(input.values, int(count->pages.size()));
    return paginate(*m_engine, layout, counted, false, error);
}

std::optional<Document> renderReport(const Layout &layout, const RunInput &input, QString *error)
{
    Renderer renderer;
    return renderer.render(layout, input, error);
}

} // namespace report
