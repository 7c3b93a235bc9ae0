// The placement window's buttons that open the finding windows and line dialogs, pressed as the clerk presses
// them: the bulk fill from the goods master, the line remark, the detailed remark, the search by number and the
// browse grid.

#include "cabinetfixture.h"

#include "documents/bulkfilldialog.h"
#include "documents/remark.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"

#include <QPushButton>

namespace cabinettest {
namespace {

class CabinetButtons : public CabinetTest
{
protected:
    cabinet *startPlacement()
    {
        cabinet *w = openCabinet();
        if (!w)
            return nullptr;
        testsupport::alt('A');
        EXPECT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        enter(u"C001"_s);
        EXPECT_TRUE(testsupport::enterTo(u"stno"_s));
        enter(u"W2"_s);
        return w;
    }
    // Two stored placements, A00001 of C001 and A00002 of C002.
    void twoPlacements()
    {
        add(u"CABINET"_s, {{u"cabino"_s, u"A00001"_s}, {u"ctmno"_s, u"C001"_s}, {u"datadate"_s, QDate(2026, 12, 1)}});
        add(u"CABINET"_s, {{u"cabino"_s, u"A00002"_s}, {u"ctmno"_s, u"C002"_s}, {u"datadate"_s, QDate(2026, 12, 2)}});
    }
    static QString lineText(cabinet *w, int row)
    {
        framework::CursorModel *m = w->lineGrid()->model();
        QStringList out;
        for (const char *f : {"goodno", "tradeqty", "saleprice", "discrate", "saleprice2"}) {
            const QVariant v = m->value(row, QString::fromLatin1(f));
            out << (v.canConvert<Decimal>() && f != std::string("goodno") ? plainNumber(detail::number(v).toString())
                                                                          : v.toString().trimmed());
        }
        return out.join(u' ');
    }
};

// The bulk fill: the goods master's range listed, every row ticked with a quantity, the lines appended priced
// from the list price at the customer's discount (none: 100), the totals recomputed; saved with keys of their own.
TEST_F(CabinetButtons, TheBulkFillAppendsTheTickedGoodsPricedForTheCustomer)
{
    cabinet *w = startPlacement();
    ASSERT_TRUE(w);
    bool shown = false;
    testsupport::whenModalShows([&](QWidget *dialog) {
        auto *d = qobject_cast<documents::goodadd *>(dialog);
        ASSERT_TRUE(d);
        shown = true;
        testsupport::click(d->fillButton());
        testsupport::click(d->selectAllButton());
        const QString list = w->session()->variable(u"cOldaliasy"_s).toString();
        ASSERT_TRUE(
            db().exec(u"UPDATE \"%1\" SET tradeqty = 2000"_s.arg(w->session()->tableCursor(list)->tableName()), {}));
        testsupport::click(d->okButton());
    });
    testsupport::click(w->findChild<QPushButton *>(u"goodaddbtn"_s));
    ASSERT_TRUE(testsupport::waitFor([&] { return shown; }));
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 2) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(lineText(w, 0), u"G1 2 120 100 120"_s);
    EXPECT_EQ(lineText(w, 1), u"G2 2 80 100 80"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"400"_s);
    EXPECT_EQ(testsupport::boxText(w, u"totqty"_s), u"4"_s);

    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"CABITEM"_s, {u"line_no"_s, u"pkno"_s, u"goodno"_s, u"tradeqty"_s}), "1:1:G1:2 2:2:G2:2");

    // Browsing, the button does nothing.
    shown = false;
    testsupport::click(w->findChild<QPushButton *>(u"goodaddbtn"_s));
    EXPECT_FALSE(shown);
}

// A right click on the goods-group cell (shown, as a site program may show it) opens cabrem over the line; the
// detailed-remark button opens editrem with the number in its caption; both are kept while adding.
TEST_F(CabinetButtons, TheLineRemarkAndTheDetailedRemark)
{
    cabinet *w = startPlacement();
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();
    testsupport::clickCell(grid, 0, cabinet::ColGoodno);
    enter(u"G1"_s);
    grid->setColumnHidden(cabinet::ColGroup, false);
    testsupport::whenModalShows([](QWidget *dialog) {
        auto *d = qobject_cast<documents::LineRemarkDialog *>(dialog);
        ASSERT_TRUE(d);
        testsupport::click(d->remarkBox());
        testsupport::type(u"櫃位左"_s);
        testsupport::click(d->leaveButton());
    });
    rightClick(grid, 0, cabinet::ColGroup);
    EXPECT_EQ(w->lineGrid()->model()->value(0, u"rem"_s).toString().trimmed(), u"櫃位左"_s);

    QString caption;
    testsupport::whenModalShows([&](QWidget *dialog) {
        auto *d = qobject_cast<framework::stdforms *>(dialog);
        ASSERT_TRUE(d);
        caption = d->caption();
        auto *box = d->findChild<framework::textget *>(u"Textget1"_s);
        ASSERT_TRUE(box);
        testsupport::click(box);
        testsupport::type(u"週末補貨"_s);
        testsupport::click(d->findChild<QPushButton *>(u"Command1"_s));
    });
    testsupport::click(w->findChild<QPushButton *>(u"rem2btn"_s));
    ASSERT_TRUE(testsupport::waitFor([&] { return !caption.isEmpty(); }));
    EXPECT_EQ(caption, u"A00001 詳細備註說明"_s);

    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"CABITEM"_s, {u"goodno"_s, u"rem"_s}), "G1:櫃位左");
    EXPECT_EQ(stored(u"CABINET"_s, {u"cabino"_s, u"rem2"_s}), "A00001:週末補貨");
}

// Alt+R opens cabsfmt: a number typed there is the placement shown; Alt+M opens the browse grid on the kit's
// browse cursor, and the row chosen there is the placement shown; nothing of either is left open.
TEST_F(CabinetButtons, TheSearchAndTheBrowseGridMoveToThePlacementChosen)
{
    twoPlacements();
    cabinet *w = openCabinet();
    ASSERT_TRUE(w);
    searchThenBrowse(w, u"A00001"_s, u"A00002"_s, u"上櫃資料瀏覽"_s);
}

} // namespace
} // namespace cabinettest
