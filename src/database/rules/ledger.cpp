/*
 * Builds and classifies ledger account codes and finds which account plays a given role. Role
 * lookups run in layers: defaultAccount picks by the switch between settingsAccount and
 * fixedAccount, and settingsAccount itself falls back to fixedAccount when its digits are blank.
 * The settings are read again on each call, so a changed setting takes effect at once.
 */
#include "database/rules/ledger.h"

#include "runtime/masks.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace database::rules {

namespace {

const QString kGeneralPart = u"000"_s;

struct RoleDef
{
    int position; // first of the four positions of the third settings string
    const char16_t *fixed;
};

RoleDef roleDef(LedgerRole role)
{
    switch (role) {
    case LedgerRole::Inventory:
        return {309, u"1201"};
    case LedgerRole::CurrentProfit:
        return {317, u"3219"};
    case LedgerRole::PriorProfit:
        return {321, u"3218"};
    case LedgerRole::Shipments:
        return {325, u""};
    case LedgerRole::CostOfSales:
        return {329, u""};
    case LedgerRole::OpeningInventory:
        return {333, u"5110"};
    case LedgerRole::Purchases:
        return {337, u""};
    case LedgerRole::ClosingInventory:
        return {341, u"5210"};
    }
    // Reached only by a value outside the enumeration; each named role returns above.
    return {0, u""};
}

QString withGeneralPart(const QString &family)
{
    // An empty family stays empty, so a role without a code yields no account instead of a bare
    // "-000".
    return family.isEmpty() ? QString() : family + u'-' + kGeneralPart;
}

} // namespace

QString completeAccountCode(const QString &typed)
{
    if (typed.size() == 5 && typed.endsWith(u'-'))
        return typed + kGeneralPart;
    return typed;
}

QString generalAccount(const QString &code)
{
    return code.left(4) + u'-' + kGeneralPart;
}

bool isGeneralAccount(const QString &code)
{
    // Index 5 is the sixth character, just after the hyphen; a code too short to have a detail
    // part gives a different text and is not general.
    return code.mid(5, 3) == kGeneralPart;
}

bool isRealAccount(const QString &code)
{
    return !code.isEmpty() && code.at(0) < u'4';
}

QString proposedClass(const QString &code)
{
    return code.left(2);
}

bool isAccountSign(const QString &sign)
{
    const QString s = sign.trimmed();
    return s.isEmpty() || s == u"+"_s || s == u"-"_s;
}

bool isCreditSide(const QString &sign)
{
    return sign.startsWith(u'-');
}

int ledgerAmountDecimals()
{
    const QString mark = runtime::getNmark(u'3', 242, 1);
    // A digit above 4 is not cut down to 4 but dropped: "3" gives 3, while "7", a letter or
    // nothing gives 0.
    const int d = mark.isEmpty() || !mark.at(0).isDigit() ? 0 : mark.at(0).digitValue();
    return d <= 4 ? d : 0;
}

QString ledgerAmountMask()
{
    return runtime::getimk(14, QString::number(ledgerAmountDecimals()));
}

QString fixedAccount(LedgerRole role)
{
    return withGeneralPart(QString::fromUtf16(roleDef(role).fixed));
}

QString settingsAccount(LedgerRole role)
{
    const QString digits = runtime::getNmark(u'3', roleDef(role).position, 4);
    return digits.trimmed().isEmpty() ? fixedAccount(role) : withGeneralPart(digits);
}

QString defaultAccount(LedgerRole role)
{
    return runtime::getNmark(u'3', 300, 1) == u"1"_s ? settingsAccount(role) : fixedAccount(role);
}

QString cashAccountFamily(CashSwitch which)
{
    const QString on =
        which == CashSwitch::CashButton ? runtime::getNmark(u'2', 122, 1) : runtime::getNmark(u'3', 300, 1);
    const QString digits = runtime::getNmark(u'2', 123, 4);
    // With the switch at "1", digits "1102" give "1102" and blank digits "1101"; with any other
    // switch value the digits are ignored.
    return on == u"1"_s && !digits.trimmed().isEmpty() ? digits : u"1101"_s;
}

QString cashAccount(CashSwitch which)
{
    return withGeneralPart(cashAccountFamily(which));
}

} // namespace database::rules
