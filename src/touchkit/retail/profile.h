#pragma once

#include <QChar>
#include <QString>

#include <array>
#include <optional>

// Which steps of the retail goods click a tile runs and which settings switch them: one profile per tile, as data,
// so the one pipeline serves every retail goods tile.
namespace touchkit::retail {

// The steps of the click, by their numbers.
enum class Step {
    TileCode = 1,
    StopSale,
    NextLine,
    Customer,
    BarcodeSplit,
    GoodsLookup,
    GoodsRecord,
    Price,
    Photo,
    NewLine,
    QuantityBreak,
    OpenPrice,
    Parts,
    LowestPrice,
    TimedPromotion,
    QuantityPromotion,
    TimedStop,
    Totals,
    ListRow,
    TaxBase,
    Tax,
    Summary,
    ShowLine,
    Pole,
    EditHook,
};
constexpr int kSteps = 25;

// A settings switch: on when position `pos` of the settings string `key` reads `value` (compared as text), or with
// `atLeast` reads `value` or higher in character order. An unset switch (pos 0) is off.
struct Switch
{
    QChar key;
    int pos = 0;
    QString value;
    bool atLeast = false;
    bool on() const;
};

// How a tile chooses its pole display layout.
enum class PoleChoice {
    // W from two positions (0: 30), a language position ("0" Chinese) and a layout position: C1/C2/C3 or E1/E2/E3
    // for "0", "1", "2", nothing for any other value.
    ByLanguage,
    // A layout switch: on gives C2 at 30 bytes, off E1 at 20.
    Fixed,
};

struct Profile
{
    QString tile;
    // Every look-up on the database server's connection, whatever the host's psqlquery says.
    bool serverOnly = false;
    std::array<bool, kSteps + 1> steps{}; // by step number
    bool has(Step s) const { return steps[size_t(s)]; }

    // Step 1: the customer code padded to 10 (else trimmed only).
    bool padCustomer = true;
    // Step 4: the switch that sets the dealer level back to 0 (1/274 "0"), when the tile has it.
    Switch levelOff;
    // Step 7: the dealer levels that have a price (9 or 5); the cost is scost while `standardCost` is on.
    int levels = 9;
    Switch standardCost;
    // Step 8: the price mode's position; the modes past "3" the tile knows (4: the customer price list); whether a
    // price mode sets the preset-price mark and a discount item keeps its negative list price.
    QChar priceKey;
    int pricePos = 0;
    int lastMode = 4;
    bool presetMark = true;
    bool discountItems = true;
    // Step 10: the accumulation switch (unset: every touch a new line); the safety-stock warning; every line's
    // amount in gamount; an order group per goods line (bpkno); processing goods take the process road; the
    // picker's switch (on: prbom1k).
    Switch accumulate;
    bool safetyStock = true;
    bool gamount = false;
    bool groups = false;
    bool processes = false;
    Switch kPicker;
    // Step 13: the parts switch (unset: whenever the goods is assembled); whether a part line carries the goods
    // code and the quantity per unit.
    Switch partsSwitch;
    bool partsAlways = false;
    bool partsCarryGoods = true;
    // Step 18: the quantity total leaves out the attached lines.
    bool quantitySkipsAttached = false;
    // Step 20: the tax base from the goods' tax flags.
    Switch taxBase;
    // Step 24.
    Switch poleOn;
    PoleChoice pole = PoleChoice::ByLanguage;
    int poleWidthPos = 0, poleLanguagePos = 0, poleLayoutPos = 0;
    Switch poleFixed;
    // Step 25: the edit hook's switch; it skips a touch on processing goods.
    Switch editHook;
    // The people count after step 10: asked for goods whose peoplemk is 1, read on the server road only (on the
    // local tables the mark counts as 0 and nothing is asked).
    Switch people;
    // Messages and the attached-line word in English when 0/97 is "!".
    bool english = false;
    // The points tile: the quantity box shows the sale's points.
    bool points = false;
};

// The tiles' profiles.
const Profile &thobjProfile();
const Profile &thobjsProfile();
const Profile &thobjprProfile();
const Profile &thobjpProfile();
const Profile &thobjmpProfile();
// By the tile's name; null for another name.
const Profile *profileOf(const QString &tile);

} // namespace touchkit::retail
