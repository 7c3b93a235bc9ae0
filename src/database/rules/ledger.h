#pragma once

#include <QString>

namespace database::rules {

// The ledger's account codes and the accounts its settings name, for every window and run of the general ledger.
//
// An account code (`itemno`, C(8)) is four digits, a hyphen and a three-character detail code ("1101-001"); the
// code whose detail part is "000" is the general account of its four-digit group. Codes below "4" are real
// accounts (assets, liabilities, equity: carried forward by the closing), codes from "4" on nominal accounts.

constexpr int kAccountCodeWidth = 8;

// What Enter makes of a typed code: four digits and the hyphen ("1101-", exactly five characters ending in "-")
// completed with "000" ("1101-000"); any other text as it is.
QString completeAccountCode(const QString &typed);
// The general account of a code's group: its first four characters and "-000".
QString generalAccount(const QString &code);
// Whether the code is a general account: characters 6 to 8 are "000".
bool isGeneralAccount(const QString &code);
// Whether the code is a real account (below "4"); an empty code is none.
bool isRealAccount(const QString &code);
// The class the chart proposes for a code: its first two characters.
QString proposedClass(const QString &code);
// Whether a balance-side sign is one the chart takes: blank, "+" (debit side) or "-" (credit side).
bool isAccountSign(const QString &sign);
// Whether an account with that sign (ITEMS.short) keeps its balance on the credit side ("-" first).
bool isCreditSide(const QString &sign);

// The decimals of ledger amounts, getNmark('3',242,1): 0 to 4; anything else 0. Amounts are stored with two.
int ledgerAmountDecimals();
constexpr int kStoredAmountDecimals = 2;
// The input mask of the 14-wide ledger amount boxes and columns in those decimals (getimk).
QString ledgerAmountMask();

// The ledger's roles whose accounts the settings name (third string, four digits each, "-000" added).
enum class LedgerRole {
    Inventory,        // 309-312 "[01]商品存貨", fixed 1201
    CurrentProfit,    // 317-320 "[02]本期損益", fixed 3219
    PriorProfit,      // 321-324 "[03]上期損益", fixed 3218
    Shipments,        // 325-328 "[04]出貨", no fixed code
    CostOfSales,      // 329-332 "[05]銷貨成本", no fixed code
    OpeningInventory, // 333-336 "[06]期初存貨", fixed 5110
    Purchases,        // 337-340 "[07]進貨", no fixed code
    ClosingInventory, // 341-344 "[08]期末存貨", fixed 5210
};
// The fixed account of a role ("1201-000" …); empty for a role without one.
QString fixedAccount(LedgerRole role);
// The role's account from the settings: the four characters at its positions and "-000"; the fixed account when
// the four are blank.
QString settingsAccount(LedgerRole role);
// The role's account by the default-account switch getNmark('3',300,1): the settings' when it is "1"
// ("可修改預設值"), else the fixed one (the statements' and the period-end closing's rule).
QString defaultAccount(LedgerRole role);

// The switch that decides whether the cash account comes from the settings (the four digits at
// getNmark('2',123,1) … getNmark('2',126,1)) or is 1101: the windows read different ones, and each names its own.
enum class CashSwitch {
    CashButton,      // getNmark('2',122,1): the transfer voucher's cash check, the cash voucher's cash-account button
    DefaultAccounts, // getNmark('3',300,1): the cash voucher's default cash account, the cash book
};
// The four-digit family of the cash account: the settings' digits when the named switch is "1" and they are not
// blank, else "1101".
QString cashAccountFamily(CashSwitch which);
// The cash account: its family and "-000".
QString cashAccount(CashSwitch which);

} // namespace database::rules
