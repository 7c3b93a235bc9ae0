// The dialogs the purchase window opens from a line, opened by their names from a window holding the purchase's
// views and driven by keys: the supplier's latest purchase prices of the line's goods (`lookiprice`) and the line
// remarks of the purchase and the return lines (`inprem`, `inpbrem`).
#include "masters/masterfixture.h"

#include "documents/recentprice.h"
#include "documents/remark.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "purchasing/inpbackrules.h"
#include "purchasing/purchaselineaids.h"
#include "purchasing/purchaserules.h"
#include "purchasing/purchasingwindows.h"
#include "support/keyboard.h"
#include "support/whenopen.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
using mastertest::dec;

namespace {

// The purchase and return windows as their line dialogs see them: a session of its own with the purchase's and
// the return's views on a stored purchase and a stored return.
class PurchaseHost : public framework::stdforms
{
public:
    PurchaseHost() : stdforms(u"inputhost"_s) {}
    engine::ViewCursor *line(QStringView alias = purchasing::kPurchaseLines) const
    {
        return session()->viewCursor(alias.toString());
    }

protected:
    void load() override
    {
        usePrivateSession();
        purchasing::purchaseViews(*session());
        purchasing::purchaseReturnViews(*session());
    }
};

class PurchaseLineAids : public mastertest::MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        purchasing::registerWindows();
        runtime::Settings::instance().setMark(u'1', 251, 1, u"2"_s); // price decimals
        add(u"SUP"_s, {{u"supno"_s, u"S1"_s}, {u"supname"_s, u"大成五金"_s}});
        add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}});
        add(u"INP"_s, {{u"tradeno"_s, u"P9"_s}, {u"supno"_s, u"S1"_s}});
        add(u"IPITEM"_s,
            {{u"tradeno"_s, u"P9"_s}, {u"line_no"_s, dec(u"1"_s)}, {u"goodno"_s, u"G1"_s}, {u"rem"_s, u"原備註"_s}});
        add(u"INPBACK"_s, {{u"tradeno"_s, u"R9"_s}, {u"supno"_s, u"S1"_s}});
        add(u"IBITEM"_s,
            {{u"tradeno"_s, u"R9"_s}, {u"line_no"_s, dec(u"1"_s)}, {u"goodno"_s, u"G1"_s}, {u"rem"_s, u"原備註"_s}});
        host = new PurchaseHost;
        ASSERT_TRUE(host->open());
    }
    // An earlier purchase line of G1.
    void bought(const QString &tradeno, const QString &supno, const QDate &date, const QString &price)
    {
        add(u"IPITEM"_s, {{u"tradeno"_s, tradeno},
                          {u"supno"_s, supno},
                          {u"goodno"_s, u"G1"_s},
                          {u"tradedate"_s, date},
                          {u"saleprice"_s, dec(price)}});
    }

    QPointer<PurchaseHost> host;
};

// The list shows the supplier's lines of the goods newest first; Down and Enter pick the second; the pick goes
// into a line still priced 0 and never over a price the line has; a goods never bought from the supplier lists
// nothing and OK picks nothing.
TEST_F(PurchaseLineAids, LatestPricesArePickedByKeysIntoALinePricedZero)
{
    bought(u"P1"_s, u"S1"_s, QDate(2026, 1, 5), u"80"_s);
    bought(u"P2"_s, u"S1"_s, QDate(2026, 2, 1), u"75"_s);
    bought(u"P3"_s, u"S2"_s, QDate(2026, 3, 1), u"99"_s);
    bought(u"P4"_s, u"S8"_s, QDate(2026, 3, 1), u"66"_s);
    struct Case
    {
        const char *name;
        QString supno, goodno;
        QList<Qt::Key> keys; // empty: OK clicked
        const char *linePrice;
        bool chosen;
        const char *picked, *kept;
        QStringList rows; // "date number supplier name price", dates in era years as the settings show them
    };
    const QString s1first = u"0115.02.01 P2 S1 大成五金 75.00"_s, s1second = u"0115.01.05 P1 S1 大成五金 80.00"_s;
    const QList<Case> cases{
        {"the second newest into a line priced 0",
         u"S1"_s,
         u"G1"_s,
         {Qt::Key_Down, Qt::Key_Return},
         "0",
         true,
         "80",
         "80",
         {s1first, s1second}},
        {"a line priced 80 keeps 80 after 75",
         u"S1"_s,
         u"G1"_s,
         {Qt::Key_Return},
         "80",
         true,
         "75",
         "80",
         {s1first, s1second}},
        {"a supplier no longer on file: no name",
         u"S8"_s,
         u"G1"_s,
         {Qt::Key_Return},
         "0",
         true,
         "66",
         "66",
         {u"0115.03.01 P4 S8  66.00"_s}},
        {"never bought from this supplier", u"S3"_s, u"G1"_s, {}, "0", false, "0", "0", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList rows;
        QString caption;
        testsupport::Pending wait = testsupport::whenClassShown<documents::lookprice>([&](documents::lookprice *d) {
            caption = d->windowTitle();
            framework::CursorModel *m = d->showgrid1()->model();
            EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), u"廠商名稱"_s);
            for (int r = 0; r < m->rowCount(); ++r) {
                QStringList cells;
                for (int col = 0; col < 5; ++col)
                    cells << m->index(r, col).data().toString().trimmed();
                rows << cells.join(u' ');
            }
            if (c.keys.isEmpty())
                testsupport::click(d->showgrid1()->command1());
            for (Qt::Key k : c.keys)
                testsupport::key(k);
            EXPECT_TRUE(d->isReleased());
        });
        const documents::RecentPricePick pick =
            documents::pickRecentPrice(host, documents::PriceHistory::Purchases, c.supno, c.goodno);
        EXPECT_TRUE(wait.ran());
        EXPECT_EQ(caption, u"最近進貨進價"_s);
        EXPECT_EQ(rows.join(u"|"_s).toStdString(), c.rows.join(u"|"_s).toStdString());
        EXPECT_EQ(pick.chosen, c.chosen);
        EXPECT_EQ(pick.price, Decimal::fromString(QString::fromLatin1(c.picked)));
        const Decimal line = Decimal::fromString(QString::fromLatin1(c.linePrice));
        EXPECT_EQ(purchasing::priceAfterOffer(line, pick.chosen ? pick.price : Decimal()),
                  Decimal::fromString(QString::fromLatin1(c.kept)));
    }
}

// The remark typed goes into the purchase or return line at once, cut at 20 bytes; in browsing nothing typed
// reaches it.
TEST_F(PurchaseLineAids, TheLineRemarksTakeTwentyBytesWhileAddingOrEditing)
{
    struct Case
    {
        const char *name;
        int state;
        QString typed, expected;
    };
    const QList<Case> cases{
        {"editing", framework::CondEditing, u"紅色"_s, u"原備註紅色"_s},
        {"adding, cut at 20 bytes", framework::CondAdding, u"ABCDEFGHIJKLMNOP"_s, u"原備註ABCDEFGHIJKLMN"_s},
        {"browsing", framework::CondBrowsing, u"改不了"_s, u"原備註"_s},
    };
    const std::pair<QString, QStringView> dialogs[] = {{u"inprem"_s, purchasing::kPurchaseLines},
                                                       {u"inpbrem"_s, purchasing::kReturnLines}};
    for (const auto &[dialog, lines] : dialogs)
        for (const Case &c : cases) {
            SCOPED_TRACE(dialog.toStdString() + " " + c.name);
            host->line(lines)->tableRevert(true);
            QString caption, shown;
            testsupport::Pending wait =
                testsupport::whenClassShown<documents::LineRemarkDialog>([&](documents::LineRemarkDialog *d) {
                    caption = d->windowTitle();
                    testsupport::click(d->remarkBox());
                    testsupport::key(Qt::Key_End);
                    testsupport::type(c.typed);
                    shown = d->remarkBox()->text();
                    testsupport::key(Qt::Key_Tab);
                    EXPECT_EQ(testsupport::focused(), static_cast<QWidget *>(d->leaveButton()));
                    testsupport::key(Qt::Key_Space);
                    EXPECT_TRUE(d->isReleased());
                });
            framework::callDialog(dialog, {c.state}, host);
            EXPECT_TRUE(wait.ran());
            EXPECT_EQ(caption, u"備註"_s);
            EXPECT_EQ(host->line(lines)->text(u"rem"_s), c.expected);
            EXPECT_EQ(shown, c.expected);
        }
}

} // namespace
