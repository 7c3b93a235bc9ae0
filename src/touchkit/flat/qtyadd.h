#pragma once

#include "engine/decimal.h"
#include "framework/stdforms.h"

#include <optional>

namespace framework {
class scmdbtn;
class stextbox;
} // namespace framework

namespace touchkit {

// `qtyadd` "輸入數量": the flat dish tile's quantity form, opened modally with (top, left, quantity) — the tile opens
// it with 113, 447 and 1. The digits and the point are touched on its keys or typed into `text1`; "確定(&O)" (or
// Enter) replies the quantity, which must be above 0 and fit N(13,3) (any other is refused with a message and the
// form stays); "取消(&C)", Esc and the close box reply 0, the cashier giving up.
class qtyadd : public framework::stdforms
{
    Q_OBJECT
public:
    qtyadd();
    framework::stextbox *text1() const { return m_text; }
    framework::scmdbtn *key(const QString &name) const;

    // The quantity of a typed text: above 0 and fitting N(13,3); nullopt otherwise.
    static std::optional<engine::Decimal> parseQuantity(const QString &text);

    bool confirm();
    void cancel();

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::stextbox *m_text;
};

} // namespace touchkit
