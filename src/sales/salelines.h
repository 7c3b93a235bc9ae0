#pragma once

#include "documents/salelines.h"

// The sales windows take a new line's goods facts, prices and cost by the kit's rules of a customer's document
// (documents/salelines.h), which the sales return shares.
namespace sales {

using documents::dealerLevel;
using documents::defaultSalePrice;
using documents::GoodsFacts;
using documents::goodsFacts;
using documents::latestSalePrice;
using documents::lineCost;
using documents::referencePrice;

} // namespace sales
