#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace runtime {

// The twenty settings strings (_xsysmark, _xsysmark2 … _xsysmark9, _xsysmark0, _xsysmarka … _xsysmarkj),
// 500 Big5 bytes each, read by 1-based byte position. Keys: '1' (the first string), '2' … '9', '0',
// 'a' … 'j'. The process has one instance, owned by the runtime; tests set strings directly.
class Settings
{
public:
    static Settings &instance();

    // The whole string of a key, exactly as stored (no trimming). Unknown key: empty.
    QString string(QChar key) const;
    void setString(QChar key, const QString &value);
    // Write `value` into positions pos … pos+len-1 of a string (in memory), as the settings windows do.
    void setMark(QChar key, int pos, int len, const QString &value);
    // Every string back to its default.
    void resetToDefaults();

    static QString keys(); // "1234567890abcdefghij"

    // The value a string takes when the settings file lacks it (keys as for string()).
    static QString defaultString(QChar key);
    // A string as restored from the settings file brought to its length and default: the first string
    // padded or cut to 500 bytes (its default when absent); strings 2 to 9 and 0, when absent or blank,
    // 400 "0", then padded or cut to 500; strings 11 to 20, when absent or blank, 500 "0", else as stored.
    static QString normalised(QChar key, const QString &stored, bool present);

private:
    Settings();
    QStringList m_strings; // indexed by keys().indexOf(key)
};

// Readers of the process-wide settings; they never fail.
QString getmark(int n, int len);             // first string
QString get2mark(int n, int len);            // second string
QString getNmark(QChar key, int n, int len); // the string named by the key

// Settings the rules read by meaning rather than by position. Each has one place in one string, listed once in
// namedSettings(); the accessors below read through that list, so a position is written down in one place only.
enum class Named {
    QuantityDecimals,         // decimals of quantities in every window and report (cQtydec)
    PriceDecimals,            // decimals of unit prices and costs (cPridec)
    AmountDecimals,           // decimals of amounts and totals (cAmodec)
    LoginSwitch,              // "1": users log in, and their rights and cost flag apply
    SalesCostEntry,           // not "0": the sales window shows and asks for the unit cost
    TaxMayBeTyped,            // "1": the tax of a document may be typed
    RefusesShortStock,        // "1": a document a warehouse's stock would not cover is refused
    RefusesShortCounterStock, // "1": a counter return the counter's stock would not cover is refused
    RefusesShortSaleStock,    // "1": a consignment sale the counter's stock would not cover is refused
};

struct NamedSetting
{
    Named name;
    QChar key;            // settings string, as for Settings::string()
    int position;         // 1-based byte position
    int length;           // bytes
    QString defaultValue; // what a new installation reads there
};
const std::vector<NamedSetting> &namedSettings();
const NamedSetting &namedSetting(Named name);

// The text of a named setting, exactly as stored.
QString namedMark(Named name);

// The decimals of quantities, unit prices and amounts: the digit of the setting, 0 when it is no digit.
int quantityDecimals();
int priceDecimals();
int amountDecimals();

bool taxMayBeTyped();
bool salesCostEntry();
bool refusesShortStock();
bool refusesShortCounterStock();
bool refusesShortSaleStock();

} // namespace runtime
