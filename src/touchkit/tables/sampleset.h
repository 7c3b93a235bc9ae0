#pragma once

#include <QString>

namespace engine {
class Database;
}

namespace touchkit {

// A small menu for trying the touch counter (and the tests' fixture), loaded into an empty touch menu: book "A"
// with nine kinds, the first of them with seventeen dishes (three pages of eight at N 9), the second with a dish
// whose goods' list price is 0 and one whose goods is missing; book "B" whose dish 1 shares its key with book A's
// dish 1; book "C" without kinds; and the sample goods TSG001 … in the main database where their codes are free.
// Refused with a message when the touch menu holds rows. False with `error` when a write failed (nothing kept).
bool loadSampleSet(engine::Database &db, QString *error);

} // namespace touchkit
