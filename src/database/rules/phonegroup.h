#pragma once

#include <QString>
#include <QStringList>

namespace database::rules {

// A partner's numbers as the dialling windows list them, from the customer's or supplier's row.
struct PartnerNumbers
{
    QString tel1, tel2, mobtel, tellist;
};

// The dial list of a partner: `tel1`, `tel2` and `mobtel`, each trimmed and followed by a comma when not blank,
// then the trimmed phone group `tellist` (numbers each followed by a comma); the text cut at every comma, each
// piece a comma ends one number, in order and untrimmed. What follows the last comma is no number of the list, and a
// number that stands twice is listed twice. One rule for the customer and supplier windows' dial button and the dial
// window's partner search.
QStringList dialList(const PartnerNumbers &numbers);
// The text that list is cut from: blank when the partner has no number at all (the dial button's refusal).
QString dialText(const PartnerNumbers &numbers);

} // namespace database::rules
