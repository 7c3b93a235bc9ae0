#pragma once

namespace database::rules {

// The numbers of decimals the settings choose for quantities (getmark(250,1)), unit prices and costs
// (getmark(251,1)) and amounts (getmark(252,1)). round(x, d) is engine::Decimal::round, halves away from zero.
struct Decimals
{
    int quantity = 0;
    int price = 0;
    int amount = 0;
};

// Read from the settings; a position that is not a digit counts as 0.
Decimals decimalsFromSettings();

} // namespace database::rules
