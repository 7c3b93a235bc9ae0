/*
 * Describes each retail tile as data, so that one click routine can serve tiles that differ in
 * steps, settings and limits. A make function fills a Profile with the steps that run and with
 * Switch values, which hold only where a setting stands and what it must equal. The setting itself
 * is read when Switch::on is called. The profile getters build their Profile once and hand out the
 * same object from then on, and profileOf finds one by tile name.
 */
#include "touchkit/retail/profile.h"

#include "runtime/settings.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace touchkit::retail {

bool Switch::on() const
{
    // A switch with no position is off, and no setting is read for it.
    if (pos <= 0)
        return false;
    // Key 1 has its own reader, getmark; the other keys go through getNmark. Both are asked for
    // one character.
    const QString v = key == u'1' ? runtime::getmark(pos, 1) : runtime::getNmark(key, pos, 1);
    // This compares text, not numbers. With atLeast and value "1", a setting of "2" is on while
    // "0" or a blank is off.
    return atLeast ? v >= value : v == value;
}

namespace {

std::array<bool, kSteps + 1> stepsOf(std::initializer_list<int> numbers)
{
    // The extra slot lets a step's number be its index, leaving slot 0 unused. Numbers must not
    // exceed kSteps, as the indexing is unchecked.
    std::array<bool, kSteps + 1> out{};
    for (int n : numbers)
        out[size_t(n)] = true;
    return out;
}

Switch at(char key, int pos, const char16_t *value, bool atLeast = false)
{
    return {QChar::fromLatin1(key), pos, QString::fromUtf16(value), atLeast};
}

Profile makeThobj()
{
    Profile p;
    p.tile = u"thobj"_s;
    for (int n = 1; n <= kSteps; ++n)
        p.steps[size_t(n)] = true;
    p.levelOff = at('1', 274, u"0");
    p.standardCost = at('1', 328, u"0");
    p.priceKey = u'3';
    p.pricePos = 133;
    p.accumulate = at('9', 393, u"1");
    p.partsSwitch = at('7', 84, u"1");
    p.taxBase = at('5', 394, u"!");
    // The last argument makes any character from "1" upward turn the pole display on; the other
    // tiles need exactly "1".
    p.poleOn = at('3', 91, u"1", true);
    p.poleWidthPos = 382;
    p.poleLanguagePos = 381;
    p.poleLayoutPos = 380;
    p.editHook = at('7', 255, u"1");
    return p;
}

Profile makeThobjs()
{
    Profile p;
    p.tile = u"thobjs"_s;
    // Steps not listed stay false, so a step added to the click has to be listed here before this
    // tile runs it.
    p.steps = stepsOf({1, 2, 3, 4, 6, 7, 8, 9, 10, 13, 18, 20, 21, 23, 24, 25});
    p.serverOnly = true;
    p.padCustomer = false;
    p.levelOff = at('1', 274, u"0");
    // With five levels, levelPrice answers 0 for dealer level 6, and priceByMode then uses the
    // list price.
    p.levels = 5;
    p.standardCost = at('1', 328, u"0");
    p.priceKey = u'4';
    p.pricePos = 79;
    p.presetMark = false;
    p.discountItems = false;
    p.safetyStock = false;
    p.gamount = true;
    p.partsAlways = true;
    p.partsCarryGoods = false;
    p.taxBase = at('3', 386, u"!");
    p.poleOn = at('4', 80, u"1");
    p.poleWidthPos = 378;
    p.poleLanguagePos = 377;
    p.poleLayoutPos = 376;
    p.editHook = at('4', 81, u"1");
    return p;
}

// The twins' common ground: no stop-sale check, barcodes, parts, promotions, photo or second screen; four price
// modes; five dealer levels; English texts by 0/97.
Profile twin(const QString &tile)
{
    Profile p;
    p.tile = tile;
    p.steps = stepsOf({1, 3, 4, 6, 7, 8, 10, 18, 20, 21, 23, 24, 25});
    p.padCustomer = false;
    p.levels = 5;
    // A mode setting of "4" is above this limit and is priced as the list price, so the customer
    // price list is not used.
    p.lastMode = 3;
    p.presetMark = false;
    p.discountItems = false;
    p.safetyStock = false;
    p.partsCarryGoods = true;
    p.pole = PoleChoice::Fixed;
    p.english = true;
    return p;
}

Profile makeThobjpr()
{
    Profile p = twin(u"thobjpr"_s);
    p.standardCost = at('1', 328, u"0");
    p.priceKey = u'6';
    p.pricePos = 352;
    p.accumulate = at('6', 333, u"1");
    p.groups = true;
    p.processes = true;
    // On, meaning a setting of "0", opens prbom1 in processRoad; any other setting opens prbom1k
    // with its larger keys.
    p.kPicker = at('7', 26, u"0");
    p.quantitySkipsAttached = true;
    p.taxBase = at('6', 351, u"1");
    p.poleOn = at('6', 64, u"1");
    p.poleFixed = at('6', 67, u"0");
    p.editHook = at('6', 377, u"1");
    return p;
}

Profile makeThobjp()
{
    Profile p = twin(u"thobjp"_s);
    // This tile takes the standard cost when its setting is "1", where thobj, thobjs and thobjpr
    // take it on "0".
    p.standardCost = at('6', 40, u"1");
    p.priceKey = u'6';
    p.pricePos = 32;
    p.accumulate = at('6', 34, u"1");
    p.taxBase = at('6', 41, u"1");
    p.poleOn = at('1', 300, u"1");
    p.poleFixed = at('1', 387, u"0");
    p.editHook = at('6', 33, u"1");
    p.people = at('5', 123, u"1");
    return p;
}

// The points tile's short click: a new line at the list price on every touch, its tax, the line shown and the pole
// display by 4/67 (4/70 "0" the Chinese layout).
Profile makeThobjmp()
{
    Profile p;
    p.tile = u"thobjmp"_s;
    // Compared with the list in twin, steps 4, 20 and 25 are left out.
    p.steps = stepsOf({1, 3, 6, 7, 8, 10, 18, 21, 23, 24});
    p.padCustomer = false;
    p.standardCost = at('2', 267, u"1");
    p.lastMode = 0;
    p.presetMark = false;
    p.discountItems = false;
    p.safetyStock = false;
    p.pole = PoleChoice::Fixed;
    p.poleOn = at('4', 67, u"1");
    p.poleFixed = at('4', 70, u"0");
    p.points = true;
    return p;
}

} // namespace

const Profile &thobjmpProfile()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const Profile p = makeThobjmp();
    return p;
}

const Profile &thobjProfile()
{
    static const Profile p = makeThobj();
    return p;
}
const Profile &thobjsProfile()
{
    static const Profile p = makeThobjs();
    return p;
}
const Profile &thobjprProfile()
{
    static const Profile p = makeThobjpr();
    return p;
}
const Profile &thobjpProfile()
{
    static const Profile p = makeThobjp();
    return p;
}

const Profile *profileOf(const QString &tile)
{
    // The name must match exactly, including case; an unknown tile gives null, which the caller
    // has to check. The pointer leads to a shared static object and must not be deleted.
    for (const Profile *p : {&thobjProfile(), &thobjsProfile(), &thobjprProfile(), &thobjpProfile(), &thobjmpProfile()})
        if (p->tile == tile)
            return p;
    return nullptr;
}

} // namespace touchkit::retail
