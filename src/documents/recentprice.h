#pragma once

#include "engine/decimal.h"
#include "framework/stdforms.h"

#include <QString>

#include <optional>

namespace engine {
class DataSession;
}
namespace framework {
class showgrid;
}

namespace documents {

// Which earlier lines a recent-price list shows: the customer's sales lines (`lookprice`) or quotation lines
// (`lookcqpri`), or the supplier's purchase lines (`lookiprice`).
enum class PriceHistory { Sales, Quotations, Purchases };

// The list of the partner's earlier lines of one goods, newest date first (among lines of one date the one
// stored last first), every one of them: date, document number, partner code, the partner's name (blank when
// the partner is gone from its master) and price. The partner is the customer (`ctmno`, `ctmname`) of sales and
// quotations and the supplier (`supno`, `supname`) of purchases. Opened under a fresh cursor name that is also
// left in the session's `cTfile`; returns that name (empty when it cannot be opened). A blank partner has no
// earlier lines.
QString buildRecentPriceList(engine::DataSession &session, PriceHistory history, const QString &partner,
                             const QString &goodno);

// What the list dialog came to: a chosen row's price (which may be 0), or no choice (quit, or OK on an empty
// list).
struct RecentPricePick
{
    bool chosen = false;
    engine::Decimal price;
};
// The dialog's result text: "Y" + the price in 14 characters with 4 decimals when a row was chosen, "NOSHOW"
// otherwise; the price also goes to the opener's `nSaleprice`, which is left alone without a choice.
RecentPricePick recentPriceReply(const QString &reply);

// The window's whole double-click: `nSaleprice` set to 0, the list built for the partner and goods, the
// dialog opened and waited for, the list closed. What the line does with the pick is the window's.
RecentPricePick pickRecentPrice(framework::stdforms *opener, PriceHistory history, const QString &partner,
                                const QString &goodno);

// Shows the cursor `alias` of the window's session in a pick list from its first row, the first cell active and
// the focus in the grid (the recent-price lists and the goods list of the goods query).
void showPickList(framework::showgrid *list, const QString &alias);

// `lookprice` "最近銷貨售價", `lookcqpri` "客戶最近報價單價" and `lookiprice` "最近進貨進價": the list in the
// opener's session named by its `cTfile`; a pick writes `nSaleprice` and hands back the reply above. Each
// subsystem registers its own under its name.
class lookprice : public framework::stdforms
{
    Q_OBJECT
public:
    explicit lookprice(PriceHistory history);
    framework::showgrid *showgrid1() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    void choose();
    PriceHistory m_history;
    framework::showgrid *m_list;
    QString m_alias;
};

} // namespace documents
