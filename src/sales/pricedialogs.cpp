/*
 * Works out a unit price or unit cost as a percentage of a base and passes it between a dialog and
 * the window that asked. The ask functions call a registered window by name; its Init loads the
 * base, and confirm() checks the result and packs it with the rate into a fixed-width text that
 * readRateReply() takes apart again. One class serves three dialogs, told apart by the rows of
 * rateDialogKinds(). Both sides of the reply depend on the same width constants, and the windows
 * must be registered before they can be asked for.
 */
#include "sales/pricedialogs.h"

#include "documents/qtycodec.h"
#include "documents/taxrate.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/lookups.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sales {

using documents::addDialogButtons;
using documents::askRate;
using documents::boxNumber;
using documents::fixedNumber;
using documents::numberBox;
using documents::prepareLineDialog;
using documents::readFixedNumber;
using documents::refuseTooWide;
using documents::registerPercentDialog;
using documents::settingDecimals;
using documents::showNumber;

namespace {

// The reply has no separators, so these widths are its format: 1 + 14 + 10 = 25 characters. The
// same limits are applied to the numbers before a reply is built.
constexpr int kResultWidth = 14;
constexpr int kRateWidth = 10;
constexpr int kReplyDecimals = 4;
const QString kRateCaption = u"折數"_s;

// What sets the three members of the family apart.
struct RateDialogKind
{
    // Both the name the window is registered under and the key by which rateDialogKind() finds the
    // entry.
    QString name;
    QString baseCaption;
    QString resultCaption;
    QString lineView;    // where the base comes from (the price dialogs) and the result goes
    QString resultField; // the line field the window stores the result in
};
// The list is static, so the references rateDialogKind() returns into it stay valid.
const QList<RateDialogKind> &rateDialogKinds()
{
    static const QList<RateDialogKind> kinds{
        {u"getprice"_s, u"售        價"_s, u"單位售價"_s, u"opitem_v"_s, u"saleprice"_s},
        {u"getcqpri"_s, u"售        價"_s, u"單位價格"_s, u"qitem_v"_s, u"saleprice"_s},
        {u"getcost"_s, u"成        本"_s, u"單位成本"_s, u"opitem_v"_s, u"cost"_s},
    };
    return kinds;
}
// Case is ignored, and an unknown name gets the first entry, `getprice`, so the order of the list
// matters.
const RateDialogKind &rateDialogKind(const QString &name)
{
    for (const RateDialogKind &k : rateDialogKinds())
        if (k.name.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return rateDialogKinds().front();
}

engine::Cursor *cursorOf(framework::stdforms *w, const QString &alias)
{
    return w->session() ? w->session()->cursor(alias) : nullptr;
}

// Whether a value fits the field `field` of the cursor `alias` when that is open (always when it is not).
bool fitsLineField(framework::stdforms *w, const QString &alias, const QString &field, const engine::Decimal &v)
{
    engine::Cursor *line = cursorOf(w, alias);
    const engine::FieldDef *f = line ? line->field(field) : nullptr;
    return !f || v.fits(f->width, f->decimals);
}

int priceDecimals()
{
    return settingDecimals(runtime::publicDecimals().cPridec);
}

// The goods' unit cost by the site's cost basis: standard cost for setting 328 "0", else the moving average.
engine::Decimal goodsCost(engine::Database &db, const QString &goodno)
{
    // A blank code costs 0 without a query.
    if (goodno.trimmed().isEmpty())
        return engine::Decimal();
    // Both cost fields are requested below and this one is picked from them. If the lookup yields
    // no decimal, value() gives a default one.
    const QString field = runtime::getmark(328, 1) == u"0"_s ? u"scost"_s : u"cost"_s;
    return runtime::getsqlname(db, engine::big5::rtrim(goodno), u"goods"_s, u"goodno"_s, u"scost,cost"_s, field)
        .value<engine::Decimal>();
}

} // namespace

// Multiplying before dividing leaves a single rounding: 199.99 at 85 gives 16999.15, then
// 169.9915, and 169.99 with two decimals. A product out of range ends here as nullopt instead of a
// wrong price.
std::optional<engine::Decimal> rateOfBase(const engine::Decimal &base, const engine::Decimal &rate, int decimals)
{
    const std::optional<engine::Decimal> product = base.checkedMul(rate);
    return product ? product->divided(engine::Decimal::fromInt(100), decimals) : std::nullopt;
}

// Both numbers must fit, as the reader cuts the text by position and a longer part would shift the
// rest.
std::optional<QString> rateReply(const RateResult &r)
{
    const std::optional<QString> result = fixedNumber(r.result, kResultWidth, kReplyDecimals);
    const std::optional<QString> rate = fixedNumber(r.rate, kRateWidth, kReplyDecimals);
    if (!result || !rate)
        return std::nullopt;
    return u"Y"_s + *result + *rate;
}

// The length must be exact: the result is read from positions 1 to 14 and the rate from 15 to 24.
// The empty text of a quit already fails the first test.
std::optional<RateResult> readRateReply(const QString &reply)
{
    if (!reply.startsWith(u'Y') || reply.size() != 1 + kResultWidth + kRateWidth)
        return std::nullopt;
    const std::optional<engine::Decimal> result = readFixedNumber(reply.mid(1, kResultWidth));
    const std::optional<engine::Decimal> rate = readFixedNumber(reply.mid(1 + kResultWidth, kRateWidth));
    if (!result || !rate)
        return std::nullopt;
    return RateResult{*result, *rate};
}

// --- RateDialog ----------------------------------------------------------------------------------------------

RateDialog::RateDialog(const QString &name) : stdforms(u"stdforms"_s), m_name(name)
{
    const RateDialogKind &kind = rateDialogKind(name);
    // Only the starting value: for `getcost` Init may replace it with the view named by its
    // argument.
    m_lineView = kind.lineView;
    prepareLineDialog(this, u"輸入折數"_s);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const QString priceMask = runtime::getimk(kResultWidth, runtime::priceDecimals());
    // The caption's inner blanks only align the label in the grid. simplified() shrinks them to
    // one and remove() drops that, which leaves the plain caption for the box.
    m_base = numberBox(this, u"base"_s, priceMask, kind.baseCaption.simplified().remove(u' '));
    // The rate has no mask of its own beyond its four decimals.
    m_rate = numberBox(this, u"rate"_s, QString(18, u'9') + u".9999"_s, kRateCaption);
    m_result = numberBox(this, u"result"_s, priceMask, kind.resultCaption);
    m_result->setReadOnly(true);
    grid->addWidget(new QLabel(kind.baseCaption, this), 0, 0);
    grid->addWidget(m_base, 0, 1);
    grid->addWidget(new QLabel(u"折        數"_s, this), 1, 0);
    grid->addWidget(m_rate, 1, 1);
    grid->addWidget(new QLabel(u"％"_s, this), 1, 2);
    grid->addWidget(new QLabel(kind.resultCaption, this), 2, 0);
    grid->addWidget(m_result, 2, 1);
    layout->addLayout(grid);
    m_buttons = addDialogButtons(
        this, layout, [this] { confirm(); }, [this] { quit(); }, [this] { compute(); });
    // textEdited fires for the user's typing but not when the program sets the text, so showing
    // the base in Init does not mark it as typed.
    connect(m_base, &QLineEdit::textEdited, this, [this] { m_baseTyped = true; });
}

bool RateDialog::Init(const QVariantList &args)
{
    setPcondflag(framework::CondEditing);
    m_priceDecimals = priceDecimals();
    // The cost dialog takes its base from the goods, not from a line. Its argument only names the
    // view whose field widths limit the result; a blank one keeps the default.
    if (m_name == u"getcost"_s) {
        if (const QString view = args.value(0).toString().trimmed(); !view.isEmpty())
            m_lineView = view;
        m_baseValue = session() ? goodsCost(session()->database(), session()->variable(u"lcGoodno"_s).toString())
                                : engine::Decimal();
    } else if (engine::Cursor *line = cursorOf(this, m_lineView); line && !line->eof()) {
        // With no open view, or no current row, the base stays at its default and the dialog still
        // opens.
        m_baseValue = line->number(u"saleprice2"_s);
    }
    // The box shows the base at the price decimals, while m_baseValue keeps all of them: a base of
    // 10.125 shown with two decimals still counts as 10.125.
    showNumber(m_base, m_baseValue, m_priceDecimals);
    m_baseTyped = false;
    showNumber(m_rate, engine::Decimal(), kReplyDecimals);
    m_result->clear();
    return true;
}

// Compute and confirm both go through here, so a result that can be shown is held to the same
// limits as one that is handed back.
std::optional<RateResult> RateDialog::checkedResult()
{
    const RateDialogKind &kind = rateDialogKind(m_name);
    // The box is read only after the user has edited it; until then the exact base is used, as
    // reading the box back could lose decimals.
    const engine::Decimal base = m_baseTyped ? boxNumber(m_base) : m_baseValue;
    const engine::Decimal rate = boxNumber(m_rate);
    // The rate has two limits, its place in the reply and the line's `discrate` field. The second
    // applies only while the line view is open.
    if (!rate.fits(kRateWidth, kReplyDecimals) || !fitsLineField(this, m_lineView, u"discrate"_s, rate)) {
        refuseTooWide(m_rate, kRateCaption);
        return std::nullopt;
    }
    const std::optional<engine::Decimal> result = rateOfBase(base, rate, m_priceDecimals);
    // The test for a missing result must come first, since the others dereference it. The result
    // field differs by dialog: `cost` for `getcost`, `saleprice` for the other two.
    if (!result || !result->fits(kResultWidth, kReplyDecimals) ||
        !fitsLineField(this, m_lineView, kind.resultField, *result)) {
        refuseTooWide(m_result, kind.resultCaption);
        return std::nullopt;
    }
    return RateResult{*result, rate};
}

void RateDialog::compute()
{
    if (const std::optional<RateResult> r = checkedResult())
        showNumber(m_result, r->result, m_priceDecimals);
}

// Works the result out again instead of reading the result box, so compute need not be pressed
// first and a base or rate changed since then still counts. After a refusal the window stays open
// for a correction.
void RateDialog::confirm()
{
    const std::optional<RateResult> r = checkedResult();
    if (!r)
        return;
    // If no reply can be built, the empty text goes out, which the caller reads as a quit.
    setPkeyvalue(rateReply(*r).value_or(QString()));
    release();
}

void RateDialog::quit()
{
    setPkeyvalue(QString());
    release();
}

// --- the window's side -----------------------------------------------------------------------------------------

std::optional<RateResult> askLinePrice(const QString &name, framework::stdforms *opener)
{
    // A call that returns no text and a reply that cannot be read both end as nullopt, so the
    // caller has one case for "leave the line as it is".
    const std::optional<QString> reply = framework::callWindow(name, {}, opener);
    return reply ? readRateReply(*reply) : std::nullopt;
}

// The variable has to be set before the call, because the dialog's Init reads `lcGoodno` to find
// the base. It keeps this code after the dialog closes.
std::optional<RateResult> askUnitCost(const QString &goodno, framework::stdforms *opener, const QString &lineView)
{
    if (opener && opener->session())
        opener->session()->setVariable(u"lcGoodno"_s, goodno);
    const std::optional<QString> reply = framework::callWindow(u"getcost"_s, {lineView}, opener);
    return reply ? readRateReply(*reply) : std::nullopt;
}

std::optional<engine::Decimal> askDiscountRate(framework::stdforms *opener)
{
    return askRate(u"getdiscrate"_s, opener);
}

void registerPriceDialogs()
{
    // The name is captured by value, and each call of the factory makes a new dialog, so no base
    // or rate carries over from one use to the next.
    for (const RateDialogKind &k : rateDialogKinds())
        framework::registerWindow(k.name, [name = k.name] { return new RateDialog(name); });
    // The discount rate uses the general percent dialog, starting at 100: it asks for one rate and
    // has no base or result.
    registerPercentDialog({u"getdiscrate"_s, u"getdiscrate"_s, u"請輸入折數"_s, kRateCaption, u"discrate"_s,
                           engine::Decimal::fromInt(100), QString()});
}

} // namespace sales
