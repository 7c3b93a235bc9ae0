#include "runtime/settings.h"

#include "engine/big5.h"

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

constexpr int kStringWidth = 500;
constexpr int kOptionWidth = 400;

// The text settings among the options of strings 1 to 10 (codes, names, folders, addresses): a new installation
// has them blank, as nothing typed, where the options start at "0" (a code of zeros would be taken for a code, a
// folder of zeros for a folder). The barcode label widths and printer name stay zeros, the picture file names too:
// a string never saved holds zeros there.
struct BlankText
{
    char16_t key;
    int pos;
    int width;
};
constexpr BlankText kBlankTexts[] = {
    {u'4', 368, 20}, // the goods codes of the input and output tax lines
    {u'5', 2, 40},   // the folder of the telephone host's status tables
    {u'5', 53, 20},  // the SMS account
    {u'5', 219, 40}, // the mail server
    {u'5', 259, 5},  // the mail server's port
    {u'5', 301, 60}, // the SMS gateway's address
    {u'8', 1, 30},   // the supplier and goods codes of the carry-forward's documents
    {u'8', 316, 20}, // the warehouses of distribution slips and returns
};

int indexOfKey(QChar key)
{
    return Settings::keys().indexOf(key.toLower());
}

} // namespace

Settings &Settings::instance()
{
    static Settings settings;
    return settings;
}

Settings::Settings()
{
    resetToDefaults();
}

QString Settings::keys()
{
    return u"1234567890abcdefghij"_s;
}

QString Settings::string(QChar key) const
{
    const int i = indexOfKey(key);
    return i < 0 ? QString() : m_strings.at(i);
}

void Settings::setString(QChar key, const QString &value)
{
    const int i = indexOfKey(key);
    if (i >= 0)
        m_strings[i] = value;
}

void Settings::setMark(QChar key, int pos, int len, const QString &value)
{
    const int i = indexOfKey(key);
    if (i < 0 || pos < 1 || len < 1)
        return;
    QString s = m_strings.at(i);
    // A string shorter than the position (a file written by hand, a test) is widened with blanks first,
    // so the value lands at its byte position and not at the end.
    const int need = pos + len - 1;
    if (engine::big5::width(s) < need)
        s = engine::big5::pad(s, need);
    m_strings[i] = engine::big5::replaceBytes(s, pos, len, value);
}

QString Settings::defaultString(QChar key)
{
    const int i = indexOfKey(key);
    if (i < 0)
        return QString();
    if (i >= 10) // strings 11 to 20: no options but 11/241; used as they are
        return QString(kStringWidth, u'0');
    QString s = QString(kOptionWidth, u'0') + QString(kStringWidth - kOptionWidth, u' ');
    for (const BlankText &b : kBlankTexts)
        if (key == QChar(b.key))
            s.replace(b.pos - 1, b.width, QString(b.width, u' '));
    if (i == 0) {
        // The first string has no default of its own; an installation without a settings file starts
        // with every option at its first choice and the combined layout ("001" read from 253, 262, 374).
        s[373] = u'1';
        // The local currency's code is a text, not an option: blank until set, so new documents take "NTD".
        s.replace(334, 3, u"   "_s);
    }
    return s;
}

QString Settings::normalised(QChar key, const QString &stored, bool present)
{
    const int i = indexOfKey(key);
    if (i < 0)
        return stored;
    if (i == 0) {
        if (!present)
            return defaultString(key);
        return engine::big5::pad(stored, kStringWidth);
    }
    const bool blank = stored.trimmed().isEmpty();
    if (i >= 10)
        return (!present || blank) ? defaultString(key) : stored;
    return (!present || blank) ? defaultString(key) : engine::big5::pad(stored, kStringWidth);
}

void Settings::resetToDefaults()
{
    m_strings.clear();
    const QString k = keys();
    for (QChar key : k)
        m_strings.append(defaultString(key));
}

QString getmark(int n, int len)
{
    return engine::big5::mid(Settings::instance().string(u'1'), n, len);
}

QString get2mark(int n, int len)
{
    return engine::big5::mid(Settings::instance().string(u'2'), n, len);
}

QString getNmark(QChar key, int n, int len)
{
    // The key is trimmed: a blank key names the first string.
    if (key.isSpace() || key.isNull())
        key = u'1';
    return engine::big5::mid(Settings::instance().string(key), n, len);
}

const std::vector<NamedSetting> &namedSettings()
{
    // clang-format off
    static const std::vector<NamedSetting> settings = {
        {Named::QuantityDecimals,         u'1', 250, 1, u"0"_s},
        {Named::PriceDecimals,            u'1', 251, 1, u"0"_s},
        {Named::AmountDecimals,           u'1', 252, 1, u"0"_s},
        {Named::LoginSwitch,              u'1',  40, 1, u"0"_s},
        {Named::SalesCostEntry,           u'1', 272, 1, u"0"_s},
        {Named::TaxMayBeTyped,            u'2', 121, 1, u"0"_s},
        {Named::RefusesShortStock,        u'2', 358, 1, u"0"_s},
        {Named::RefusesShortCounterStock, u'8', 337, 1, u"0"_s},
        {Named::RefusesShortSaleStock,    u'8', 338, 1, u"0"_s},
    };
    // clang-format on
    return settings;
}

const NamedSetting &namedSetting(Named name)
{
    for (const NamedSetting &s : namedSettings())
        if (s.name == name)
            return s;
    return namedSettings().front(); // unreachable: every name is listed
}

QString namedMark(Named name)
{
    const NamedSetting &s = namedSetting(name);
    return getNmark(s.key, s.position, s.length);
}

namespace {

int decimalsOf(Named name)
{
    const QString mark = namedMark(name);
    const QChar c = mark.isEmpty() ? QChar(u' ') : mark.at(0);
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

bool isOne(Named name)
{
    return namedMark(name) == u"1"_s;
}

} // namespace

int quantityDecimals()
{
    return decimalsOf(Named::QuantityDecimals);
}

int priceDecimals()
{
    return decimalsOf(Named::PriceDecimals);
}

int amountDecimals()
{
    return decimalsOf(Named::AmountDecimals);
}

bool taxMayBeTyped()
{
    return isOne(Named::TaxMayBeTyped);
}

bool salesCostEntry()
{
    return namedMark(Named::SalesCostEntry) != u"0"_s;
}

bool refusesShortStock()
{
    return isOne(Named::RefusesShortStock);
}

bool refusesShortCounterStock()
{
    return isOne(Named::RefusesShortCounterStock);
}

bool refusesShortSaleStock()
{
    return isOne(Named::RefusesShortSaleStock);
}

} // namespace runtime
