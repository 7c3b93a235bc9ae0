// The goods window driven as the user works it: adding, editing and deleting, the cost rule, the unit
// conversion pick, the main supplier, copying, the stock per warehouse and the picture path.

#include "masterfixture.h"

#include "framework/getimage.h"
#include "framework/inputboxes.h"
#include "masters/goods.h"
#include "masters/partner.h"

#include <QPushButton>
#include <QTimer>

namespace mastertest {
namespace {

using masters::GoodsWindow;

class GoodsTest : public MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        add(u"GOODS"_s, {{u"goodno"_s, u"G002"_s},
                         {u"goodname"_s, u"螺絲"_s},
                         {u"unit"_s, u"PCS"_s},
                         {u"cost"_s, dec(u"12.5"_s)},
                         {u"scost"_s, dec(u"11"_s)},
                         {u"supno"_s, u"S1"_s},
                         {u"gbarcode"_s, u"471000"_s},
                         {u"photopath"_s, u"/pics/g2.jpg"_s},
                         {u"listprice1"_s, dec(u"30"_s)},
                         {u"quantity"_s, dec(u"40"_s)}});
        add(u"GOODS"_s, {{u"goodno"_s, u"G001"_s}, {u"goodname"_s, u"螺帽"_s}, {u"unit"_s, u"PCS"_s}});
        add(u"SUP"_s, {{u"supno"_s, u"S1"_s}, {u"supname"_s, u"丙廠"_s}});
        add(u"UNITCHG"_s,
            {{u"unit"_s, u"PCS"_s}, {u"punit1"_s, u"BOX"_s}, {u"pquan1"_s, dec(u"12"_s)}, {u"pquan2"_s, dec(u"1"_s)}});
        add(u"UNITCHG"_s, {{u"unit"_s, u"PCS"_s},
                           {u"punit1"_s, u"CASE"_s},
                           {u"pquan1"_s, dec(u"100"_s)},
                           {u"pquan2"_s, dec(u"0"_s)}});
    }
    GoodsWindow *openGoods() { return openNamed<GoodsWindow>(u"goods"_s); }
    static void click(GoodsWindow *w, framework::cmdmenu::Button b) { w->toolbar()->click(b); }
    QString goodsField(const QString &code, const QString &field)
    {
        return stored(u"SELECT %1 FROM goods WHERE goodno = ?"_s.arg(field), {code});
    }
};

TEST_F(GoodsTest, GoodsAddedEditedAndDeletedAsTheUserWorks)
{
    runtime::Settings::instance().setMark(u'1', 250, 2, u"12"_s); // quantities 1 decimal, prices 2
    GoodsWindow *w = openGoods();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"G001"_s);
    ASSERT_TRUE(w->moveToCode(u"G002"_s));
    EXPECT_EQ(w->box(u"quantity"_s)->text(), u"40.0"_s);
    EXPECT_EQ(w->box(u"cost"_s)->text(), u"12.50"_s);
    EXPECT_EQ(w->box(u"pquan1"_s)->text(), u"0.0000"_s);
    click(w, framework::cmdmenu::New);
    retype(w->codeBox()->text1(), u"G100"_s, Reach::Focus);
    retype(w->box(u"goodname"_s), u"墊片"_s, Reach::Focus);
    retype(w->box(u"unit"_s), u"PCS"_s, Reach::Focus);
    retype(w->box(u"listprice"_s), u"8.25"_s, Reach::Focus);
    click(w, framework::cmdmenu::Save);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(goodsField(u"G100"_s, u"goodname"_s), u"墊片"_s);
    EXPECT_EQ(number(u"GOODS"_s, u"goodno"_s, u"G100"_s, u"listprice"_s).toString(2), u"8.25"_s);
    EXPECT_TRUE(goodsField(u"G100"_s, u"datadate"_s).isEmpty());

    click(w, framework::cmdmenu::Edit);
    retype(w->box(u"goodname"_s), u"大墊片"_s, Reach::Focus);
    click(w, framework::cmdmenu::Save);
    EXPECT_EQ(goodsField(u"G100"_s, u"goodname"_s), u"大墊片"_s);

    // Delete removes the goods row only: its warehouse rows stay.
    add(u"DGOODS"_s, {{u"stno"_s, u"W1"_s}, {u"goodno"_s, u"G100"_s}, {u"quantity"_s, dec(u"3"_s)}});
    ui.answer({runtime::AnswerYes});
    click(w, framework::cmdmenu::Delete);
    EXPECT_EQ(count(u"SELECT count(*) FROM goods WHERE goodno = 'G100'"_s), 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM dgoods WHERE goodno = 'G100'"_s), 1);

    // Blank and existing codes.
    click(w, framework::cmdmenu::New);
    ui.reset();
    click(w, framework::cmdmenu::Save);
    EXPECT_EQ(ui.texts(), QStringList({u"S貨品代號無法為空白,故不可存檔"_s}));
    retype(w->codeBox()->text1(), u"G002"_s, Reach::Focus);
    ui.reset();
    EXPECT_FALSE(w->codeBox()->valid());
    EXPECT_EQ(ui.texts(), QStringList({u"W此編號已存在檔內"_s}));
}

TEST_F(GoodsTest, CostsFollowTheLoginAndTheUsersCostFlag)
{
    struct Case
    {
        QString login, costmark;
        bool visible;
    };
    const QList<Case> cases{{u"1"_s, u"0"_s, false}, {u"1"_s, u"1"_s, true}, {u"0"_s, u"0"_s, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE((c.login + c.costmark).toStdString());
        runtime::Settings::instance().setMark(u'1', 40, 1, c.login);
        runtime::env()._xcostmark = c.costmark;
        GoodsWindow *w = openGoods();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->findChild<framework::getkey *>(u"getcost"_s)->isVisibleTo(w), c.visible);
        EXPECT_EQ(w->findChild<framework::getkey *>(u"getscost"_s)->isVisibleTo(w), c.visible);
        bool pageCostVisible = !c.visible;
        standIn(u"goodsn"_s, {}); // replaced below by the real page
        framework::unregisterWindow(u"goodsn"_s);
        masters::registerMasterWindows();
        QTimer::singleShot(0, [&] {
            auto *page = qobject_cast<masters::RowPage *>(framework::stdforms::openWindow(u"goodsn"_s));
            ASSERT_TRUE(page);
            pageCostVisible = page->findChild<framework::getkey *>(u"getcost"_s)->isVisibleTo(page);
            page->release();
        });
        w->more();
        EXPECT_EQ(pageCostVisible, c.visible);
        // Hidden costs are kept in the row through an edit.
        ASSERT_TRUE(w->moveToCode(u"G002"_s));
        click(w, framework::cmdmenu::Edit);
        retype(w->box(u"goodname"_s), u"螺絲釘"_s, Reach::Focus);
        click(w, framework::cmdmenu::Save);
        EXPECT_EQ(number(u"GOODS"_s, u"goodno"_s, u"G002"_s, u"cost"_s).toString(1), u"12.5"_s);
        click(w, framework::cmdmenu::Close);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(GoodsTest, DealerPricesShownOnlyWhenGoodsCarryThem)
{
    // Each level's name takes two positions of the settings string: one Chinese character.
    runtime::Settings::instance().setMark(u'1', 296, 4, u"批中"_s);
    for (const QString &mark : {u"0"_s, u"1"_s}) {
        runtime::Settings::instance().setMark(u'1', 274, 1, mark);
        GoodsWindow *w = openGoods();
        auto *level1 = w->findChild<framework::getkey *>(u"getlistprice1"_s);
        auto *level5 = w->findChild<framework::getkey *>(u"getlistprice5"_s);
        EXPECT_EQ(level1->isVisibleTo(w), mark == u"1"_s);
        EXPECT_EQ(level5->isVisibleTo(w), mark == u"1"_s);
        EXPECT_EQ(level1->caption(), u"1 批"_s);
        EXPECT_EQ(w->findChild<framework::getkey *>(u"getlistprice2"_s)->caption(), u"2 中"_s);
        click(w, framework::cmdmenu::Close);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(GoodsTest, UnitPickTakesTheConversionRatio)
{
    QString answer;
    QStringList listed;
    standIn(u"lookunitchg"_s, [&](StandIn *s, const QVariantList &) {
        engine::TableCursor *t = s->session()->tableCursor(s->session()->variable(u"cSelectAlias"_s).toString());
        listed.clear();
        for (bool more = t && t->first(); more; more = t->next()) {
            listed << t->text(u"punit1"_s);
            if (t->text(u"punit1"_s) == answer) {
                s->session()->setVariable(u"cPunit1"_s, t->value(u"punit1"_s));
                s->session()->setVariable(u"nPquan1"_s, t->value(u"pquan1"_s));
                s->session()->setVariable(u"nPquan2"_s, t->value(u"pquan2"_s));
            }
        }
        return QString();
    });
    GoodsWindow *w = openGoods();
    w->pickUnit(1); // browsing: nothing
    EXPECT_TRUE(ui.texts().isEmpty());
    click(w, framework::cmdmenu::New);
    retype(w->codeBox()->text1(), u"G200"_s, Reach::Focus);
    w->pickUnit(1);
    EXPECT_EQ(ui.texts(), QStringList({u"S未輸入計量單位"_s}));
    retype(w->box(u"unit"_s), u"KG"_s, Reach::Focus);
    ui.reset();
    w->pickUnit(1);
    EXPECT_EQ(ui.texts(), QStringList({u"S單位換算資料中,無庫存單位為KG  的資料"_s}));
    retype(w->box(u"unit"_s), u"PCS"_s, Reach::Focus);
    answer = u"BOX"_s; // 1 box = 12 pieces
    w->pickUnit(1);
    EXPECT_EQ(listed, QStringList({u"BOX"_s, u"CASE"_s}));
    EXPECT_EQ(w->box(u"punit1"_s)->text(), u"BOX"_s);
    EXPECT_EQ(w->box(u"pquan1"_s)->text(), u"12.0000"_s);
    answer = u"CASE"_s; // a parent of 0 counts as 1
    w->pickUnit(2);
    EXPECT_EQ(w->box(u"punit2"_s)->text(), u"CASE"_s);
    EXPECT_EQ(w->box(u"pquan2"_s)->text(), u"100.0000"_s);
    answer.clear(); // a quit in the picker changes nothing
    w->pickUnit(1);
    EXPECT_EQ(w->box(u"punit1"_s)->text(), u"BOX"_s);
    EXPECT_EQ(w->box(u"pquan1"_s)->text(), u"12.0000"_s);
    click(w, framework::cmdmenu::Save);
    EXPECT_EQ(goodsField(u"G200"_s, u"punit2"_s), u"CASE"_s);
}

TEST_F(GoodsTest, SupplierCopyStockAndPicturePath)
{
    standIn(u"goodref"_s, [](StandIn *, const QVariantList &) { return u"G002"_s.leftJustified(20); });
    QStringList stock;
    standIn(u"looksqty"_s, [&](StandIn *s, const QVariantList &) {
        engine::TableCursor *t = s->session()->tableCursor(s->session()->variable(u"cSelectAlias"_s).toString());
        for (bool more = t && t->first(); more; more = t->next())
            stock << t->text(u"stno"_s) + u"="_s + t->number(u"quantity"_s).toString(0);
        return QString();
    });
    GoodsWindow *w = openGoods();
    click(w, framework::cmdmenu::New);
    ui.reset();
    w->copy();
    EXPECT_EQ(ui.texts(), QStringList({u"S請先輸入貨品代號"_s}));
    retype(w->codeBox()->text1(), u"G300"_s, Reach::Focus);
    retype(w->box(u"scost"_s), u"99"_s, Reach::Focus);
    w->copy();
    EXPECT_EQ(w->supplierName()->text(), u"丙廠"_s);

    // A supplier not on file is pointed out and still taken.
    retype(w->supplierBox()->text1(), u"NOSUP"_s, Reach::Focus);
    ui.reset();
    EXPECT_TRUE(w->supplierBox()->valid());
    EXPECT_EQ(ui.texts(), QStringList({u"S廠商資料未建檔"_s}));
    EXPECT_EQ(w->supplierName()->text(), QString());

    // A picture path longer than the field is refused and the old one kept.
    QLineEdit *path = w->findChild<framework::getimage *>(u"getimage1"_s)->getkey1()->text1();
    ui.reset();
    EXPECT_TRUE(w->setPicturePath(u"/p/short.jpg"_s));
    EXPECT_FALSE(w->setPicturePath(u"/"_s + QString(50, u'a') + u".jpg"_s));
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts().at(0).contains(u"50"_s));
    EXPECT_EQ(path->text(), u"/p/short.jpg"_s);
    click(w, framework::cmdmenu::Save);
    const QString code = u"G300"_s;
    EXPECT_EQ(goodsField(code, u"goodname"_s), u"螺絲"_s);
    EXPECT_EQ(goodsField(code, u"gbarcode"_s), u"471000"_s);
    EXPECT_EQ(goodsField(code, u"supno"_s), u"NOSUP"_s);
    EXPECT_EQ(number(u"GOODS"_s, u"goodno"_s, code, u"cost"_s).toString(1), u"12.5"_s);
    EXPECT_EQ(number(u"GOODS"_s, u"goodno"_s, code, u"scost"_s).toString(0), u"99"_s);
    EXPECT_EQ(number(u"GOODS"_s, u"goodno"_s, code, u"quantity"_s).toString(0), u"0"_s);
    EXPECT_EQ(number(u"GOODS"_s, u"goodno"_s, code, u"listprice1"_s).toString(0), u"0"_s);
    EXPECT_EQ(goodsField(code, u"photopath"_s), u"/p/short.jpg"_s);

    // Stock per warehouse, in warehouse order, for the code in the box.
    ui.reset();
    w->warehouseStock();
    EXPECT_EQ(ui.texts(), QStringList({u"S無分倉庫存"_s}));
    add(u"DGOODS"_s, {{u"stno"_s, u"W2"_s}, {u"goodno"_s, u"G300"_s}, {u"quantity"_s, dec(u"-1"_s)}});
    add(u"DGOODS"_s, {{u"stno"_s, u"W1"_s}, {u"goodno"_s, u"G300"_s}, {u"quantity"_s, dec(u"5"_s)}});
    add(u"DGOODS"_s, {{u"stno"_s, u"W1"_s}, {u"goodno"_s, u"G002"_s}, {u"quantity"_s, dec(u"7"_s)}});
    w->warehouseStock();
    EXPECT_EQ(stock, QStringList({u"W1=5"_s, u"W2=-1"_s}));
}

TEST_F(GoodsTest, SearchLeftWithoutAChoiceShowsTheFirstGoodsABrowseStays)
{
    QString chosen;
    standIn(u"goodsfmt"_s, [&](StandIn *, const QVariantList &) { return chosen; });
    standIn(u"lookgoodbrs"_s, [&](StandIn *s, const QVariantList &args) {
        const QString file = args.value(0).toString();
        EXPECT_EQ(s->session()
                      ->database()
                      .scalar(u"SELECT supname FROM \"%1\" WHERE goodno = 'G002'"_s.arg(file))
                      .toString()
                      .trimmed(),
                  u"丙廠"_s); // G002's supplier
        return chosen;
    });
    GoodsWindow *w = openGoods();
    for (const auto &[answer, shown] :
         QList<QPair<QString, QString>>{{u"G002"_s, u"G002"_s}, {QString(), u"G001"_s}, {u"NONE"_s, u"G001"_s}}) {
        chosen = answer;
        click(w, framework::cmdmenu::Search);
        EXPECT_EQ(w->codeBox()->value().trimmed(), shown);
        // The browse left without a choice leaves the window where it was; a code not on file shows the first.
        ASSERT_TRUE(w->moveToCode(u"G002"_s));
        w->browse();
        EXPECT_EQ(w->codeBox()->value().trimmed(), answer.isEmpty() ? u"G002"_s : shown);
    }
}

TEST_F(GoodsTest, SecondPageEditsTheRowAndFillsAnEmptyCreationDate)
{
    GoodsWindow *w = openGoods();
    click(w, framework::cmdmenu::Edit);
    QTimer::singleShot(0, [] {
        auto *page = qobject_cast<masters::RowPage *>(framework::stdforms::openWindow(u"goodsn"_s));
        ASSERT_TRUE(page);
        QApplication::setActiveWindow(page);
        page->box(u"datadate"_s)->setFocus();
        QCoreApplication::processEvents();
        retype(page->box(u"packing"_s), u"紙箱"_s, Reach::Focus);
        EXPECT_TRUE(page->box(u"dts"_s)->isReadOnly());
        page->findChild<QPushButton *>(u"okbtn"_s)->click();
    });
    w->more();
    click(w, framework::cmdmenu::Save);
    EXPECT_EQ(goodsField(u"G001"_s, u"packing"_s), u"紙箱"_s);
    EXPECT_EQ(db().scalar(u"SELECT datadate FROM goods WHERE goodno = 'G001'"_s).toString(), u"2026-03-07"_s);
}

TEST_F(GoodsTest, SatelliteWindows)
{
    // The detailed specification is written back only while adding or editing.
    GoodsWindow *w = openGoods();
    for (const int state : {framework::CondBrowsing, framework::CondEditing}) {
        if (state == framework::CondEditing)
            click(w, framework::cmdmenu::Edit);
        QTimer::singleShot(0, [] {
            auto *e = qobject_cast<masters::DescriptionEditor *>(framework::stdforms::openWindow(u"editdesc"_s));
            ASSERT_TRUE(e);
            EXPECT_EQ(e->caption(), u"G001 貨品規格說明"_s);
            e->editor()->setPlainText(u"新規格"_s);
            e->findChild<QPushButton *>(u"okbtn"_s)->click();
        });
        w->detailedSpec(1);
        EXPECT_EQ(w->text(u"desc12"_s), state == framework::CondEditing ? u"新規格"_s : QString());
    }
    click(w, framework::cmdmenu::Save);
    EXPECT_EQ(goodsField(u"G001"_s, u"desc12"_s), u"新規格"_s);

    // The new-code dialog refuses an existing code and returns one at twenty characters.
    for (const auto &[typed, result] :
         QList<QPair<QString, QString>>{{u"G002"_s, u"(refused)"_s}, {u"G777"_s, u"G777"_s.leftJustified(20)}}) {
        QTimer::singleShot(0, [&, typed] {
            auto *d = qobject_cast<masters::NewGoodsCode *>(framework::stdforms::openWindow(u"goodadd"_s));
            ASSERT_TRUE(d);
            retype(d->codeBox()->text1(), typed, Reach::Focus);
            ui.reset();
            d->ok();
            if (!d->isReleased()) {
                d->setPkeyvalue(u"(refused)"_s);
                d->release();
            }
        });
        EXPECT_EQ(framework::callWindow(u"goodadd"_s, {}, nullptr).value_or(QString()), result);
    }
}

} // namespace
} // namespace mastertest
