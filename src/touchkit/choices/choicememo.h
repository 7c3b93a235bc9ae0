#pragma once

#include "engine/decimal.h"

#include <QMetaType>
#include <QString>

#include <optional>
#include <vector>

// The choices a diner makes on the size, seasoning and combo screens, kept as the order line keeps them: fixed-width
// memo entries built from the set code and the item key, so the order line and the second screen read them by
// position. Widget-free.
namespace touchkit {

// The choice key of an item: the set code padded with blanks or cut to 20 (Big5 bytes), then the item's key
// right-aligned in 10 characters. An item of one set never matches an item of the same key in another set.
QString choiceKey(const QString &setCode, qint64 pkno);
// The size choice: the size's key right-aligned in 10 characters.
QString sizeChoice(qint64 pkno);

// One entry of a memo as it stands in the text: its key, its quantity (combo entries; 0 when blank) and where it
// lies (from its comma, in characters of the text).
struct MemoEntry
{
    QString key;
    int quantity = 0;
    qsizetype at = 0, length = 0;
};

// The seasoning memo: entries of a comma and a choice key; the empty text chooses nothing.
class SeasoningMemo
{
public:
    static std::vector<MemoEntry> entries(const QString &memo);
    static bool holds(const QString &memo, const QString &key);
    // The comma and the key appended, unless the key is already there.
    static QString added(const QString &memo, const QString &key);
    // Every comma-and-key of the key removed.
    static QString removed(const QString &memo, const QString &key);
    // How many entries belong to the set (their key begins with the padded set code), leaving out `except`.
    static int countOfSet(const QString &memo, const QString &setCode, const QString &except = QString());
    // Every entry of the set but `except` removed.
    static QString withoutSet(const QString &memo, const QString &setCode, const QString &except);
};

// The combo memo: entries of a comma, a choice key and the quantity right-aligned in 5 characters.
class ComboMemo
{
public:
    static constexpr int kMostQuantity = 99999;
    static std::vector<MemoEntry> entries(const QString &memo);
    static bool holds(const QString &memo, const QString &key);
    // The entry's quantity (0 when the key is not there or its quantity is blank).
    static int quantity(const QString &memo, const QString &key);
    // The key with its quantity: appended when it is not there, its quantity overwritten in place when it is.
    // `quantity` is a whole number of 0 … 99999 (the keypad refuses others).
    static QString set(const QString &memo, const QString &key, int quantity);
    // The entry removed: the comma before it and its 35 characters.
    static QString removed(const QString &memo, const QString &key);
    static int countOfSet(const QString &memo, const QString &setCode, const QString &except = QString());
    static QString withoutSet(const QString &memo, const QString &setCode, const QString &except);
    // A quantity typed on the keypad: a whole number of 0 … 99999 (blanks around allowed); nullopt for any other.
    static std::optional<int> parseQuantity(const QString &text);
    // The quantity right-aligned in 5 characters.
    static QString quantityText(int quantity);
};

// The nine choice variables of one dish order: what the dish tile hands to a choice screen (empty and 0 before the
// screen opens) and gets back when the diner confirms.
struct ChoiceState
{
    QString lcSmemo;  // the size choice
    QString lcSmemon; // the chosen size's name
    engine::Decimal lnSizeprice;
    QString lcOmemo;  // the seasoning memo
    QString lcOmemon; // the text of the chosen seasoning items
    engine::Decimal lnOaddprice;
    QString lcPmemo;  // the combo memo
    QString lcPmemon; // the text of the chosen combo items
    engine::Decimal lnPaddprice;

    bool operator==(const ChoiceState &) const = default;
    // As a screen's reply (a window's key value is text): every variable by name, the prices as exact decimals.
    QString toReply() const;
    static std::optional<ChoiceState> fromReply(const QString &reply);
};

} // namespace touchkit

Q_DECLARE_METATYPE(touchkit::ChoiceState)
