#pragma once

#include "documents/qtyboxes.h"
#include "engine/decimal.h"
#include "framework/stdforms.h"

#include <optional>

namespace framework {
class stextbox;
}

namespace sales {

// A unit price or cost derived from a base and a rate in per cent ("折數").
struct RateResult
{
    engine::Decimal result;
    engine::Decimal rate;
};

// base × rate × 0.01, rounded once to `decimals`; nullopt when it leaves the engine's range.
std::optional<engine::Decimal> rateOfBase(const engine::Decimal &base, const engine::Decimal &rate, int decimals);
// The 25-character answer on confirm: "Y", the result in 14 characters and the rate in 10, both with 4 decimals;
// nullopt when either does not fit.
std::optional<QString> rateReply(const RateResult &r);
// The result and rate of a confirmed answer; nullopt for a quit (an empty text) or a malformed one.
std::optional<RateResult> readRateReply(const QString &reply);

// The three-box dialogs "輸入折數" (form-set name `stdforms`, state 3): a base box (a copy: editing it never
// changes the line), a rate box "折        數" starting at 0.0000, a read-only result box, and confirm, quit and
// compute. Compute and confirm give base × rate × 0.01 to the unit-price decimals; confirm hands back
// rateReply(), quit an empty text. A result or rate too wide for the line field it goes to is refused.
// - `getprice` (sales lines) and `getcqpri` (quotation lines): the base is the current line's `saleprice2`;
// - `getcost`: the base is the goods' standard cost (`scost`, setting 328 "0") or moving-average cost (`cost`)
//   of the goods whose code is in the opener's `lcGoodno`, 0 for a code not on file. Its optional argument is
//   the line view the cost goes to ("opitem_v" unless "qitem_v").
class RateDialog : public framework::stdforms
{
    Q_OBJECT
public:
    explicit RateDialog(const QString &name);

    QString dialogName() const { return m_name; }
    framework::stextbox *baseBox() const { return m_base; }
    framework::stextbox *rateBox() const { return m_rate; }
    framework::stextbox *resultBox() const { return m_result; }
    const documents::DialogButtons &buttons() const { return m_buttons; }

    void compute();
    void confirm();
    void quit();

protected:
    bool Init(const QVariantList &args) override;

private:
    std::optional<RateResult> checkedResult();

    QString m_name;
    QString m_lineView;
    framework::stextbox *m_base;
    framework::stextbox *m_rate;
    framework::stextbox *m_result;
    documents::DialogButtons m_buttons;
    engine::Decimal m_baseValue; // exact until the user types another base
    bool m_baseTyped = false;
    int m_priceDecimals = 0;
};

// The window's side: the confirmed result and rate, nullopt when the user quits.
// `name` is "getprice" or "getcqpri"; the base is the current row of the opener's line view.
std::optional<RateResult> askLinePrice(const QString &name, framework::stdforms *opener);
// The cost dialog for the goods `goodno`, the result going to `lineView` ("opitem_v" or "qitem_v").
std::optional<RateResult> askUnitCost(const QString &goodno, framework::stdforms *opener,
                                      const QString &lineView = QStringLiteral("opitem_v"));
// The document's discount rate from `getdiscrate` "請輸入折數" (one box "折數" starting at 100, the 9-character
// documents::percentReply() (documents/taxrate.h) on confirm, one blank on quit): nullopt on quit.
std::optional<engine::Decimal> askDiscountRate(framework::stdforms *opener);

// Registers `getprice`, `getcqpri`, `getcost` and `getdiscrate`.
void registerPriceDialogs();

} // namespace sales
