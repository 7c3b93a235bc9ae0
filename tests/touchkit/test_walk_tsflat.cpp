// The flat ordering screen tsflat walked by touches and keys from the 觸控 pad: the book row (books whose showmk is
// 1), a book touched (its dishes by name, the first one's key current, point1 with ppmode 2); the set meal of three
// components ordered with qtyadd answering 2 on an order whose greatest line is 4, imaxno 10 and bmaxno 3 (lines 5-8,
// keys 11-14, group 4), the keypad's 0 and a refused quantity writing nothing; a taste on a component charged on the
// set meal; nine tastes paged at N 5 (4, 4, 1) with the current line's tastes marked on every page and the order
// untouched; the three display kinds on recording ports; the order saved; the English captions of the page turns.
#include "displayfake.h"
#include "touchfixture.h"

#include "database/rules/tax.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "support/keyboard.h"
#include "support/whenopen.h"
#include "touchkit/display/displayport.h"
#include "touchkit/flat/flatorder.h"
#include "touchkit/flat/flattiles.h"
#include "touchkit/flat/qtyadd.h"
#include "touchkit/flat/tsflat.h"

namespace {

using namespace touchtest;
using engine::Decimal;
using touchkit::TileContainer;
using touchkit::tsflat;

class FlatWalk : public TouchTest
{
protected:
    void SetUp() override
    {
        TouchTest::SetUp();
        exec(u"UPDATE TSMENU SET showmk = 0 WHERE tsmno = 'B'"_s);
        exec(u"INSERT INTO TSMENU (tsmno, tsmname, showmk) VALUES ('F1', '套餐館', 1), ('F2', '不上架', 0), "
             "('F3', '飲料館', 1)"_s);
        exec(u"INSERT INTO TSMENUI (tsmno, pkno, goodname, saleprice, goodtype, cost, nodismk) VALUES "
             "('F1', 7, 'A套餐', 2000000, 2, 800000, 1), ('F1', 8, 'B麵', 1000000, 0, 0, 0), "
             "('F2', 1, 'A不上架', 1, 0, 0, 0)"_s);
        for (int i = 1; i <= 9; ++i)
            exec(u"INSERT INTO TSMENUI (tsmno, pkno, goodname, saleprice) VALUES ('F3', ?, ?, ?)"_s,
                 {20 + i, u"飲%1"_s.arg(10 - i), i * 10000});
        exec(u"INSERT INTO TSTSTG (tsmno, pkno, goodname, saleprice) VALUES ('F1', 7, '湯', 300000), "
             "('F1', 7, '飯', 200000), ('F1', 7, '茶', 100000)"_s);
        // Nine tastes: A1 and A10 two of them.
        exec(u"INSERT INTO TASTE (tasteno, taname, taprice) VALUES ('A1', '少冰', 0), ('A10', '去冰', 50000)"_s);
        for (int i = 1; i <= 7; ++i)
            exec(u"INSERT INTO TASTE (tasteno, taname, taprice) VALUES (?, ?, ?)"_s,
                 {u"B%1"_s.arg(i), u"味%1"_s.arg(i), i * 10000});
        // The order in hand: greatest line 4, imaxno 10, bmaxno 3.
        exec(u"INSERT INTO TOUTP (tradeno, imaxno, bmaxno) VALUES ('0000000001', 10, 3)"_s);
        for (int i = 1; i <= 4; ++i)
            exec(u"INSERT INTO TOPITEM (tradeno, line_no, pkno, bpkno, goodname2, tradeqty, saleprice, saleprice2) "
                 "VALUES ('0000000001', ?, ?, ?, ?, 1000, 100000, 100000)"_s,
                 {i * 10, 6 + i, i == 4 ? 3 : i, u"舊%1"_s.arg(i)});
        framework::registerWindow(u"tsflat"_s, [] { return new tsflat(nullptr, 5, 9, 9); });
        touchkit::setDisplayPortFactory([this] {
            auto port = std::make_unique<RecordingDisplayPort>();
            m_ports.push_back(port.get());
            return port;
        });
        runtime::Settings::instance().setMark(u'2', 392, 1, u"1"_s);
        runtime::Settings::instance().setMark(u'1', 300, 1, u"1"_s);
        runtime::Settings::instance().setMark(u'1', 387, 1, u"0"_s);
    }
    void TearDown() override
    {
        TouchTest::TearDown();
        touchkit::setDisplayPortFactory({});
        m_frame.reset();
    }
    static QStringList shown(TileContainer *c) { return shownCaptions(c); }
    static touchkit::pointbtnt *point(TileContainer *c) { return qobject_cast<touchkit::pointbtnt *>(c->point1()); }
    QString lineValues(const char *fields)
    {
        engine::ViewCursor *lines = m_host->session()->viewCursor(u"opitem_v"_s);
        QStringList out;
        for (int i = 0; i < lines->rowCount(); ++i) {
            QStringList row;
            for (const QString &f : QString::fromLatin1(fields).split(u',')) {
                const QVariant v = lines->valueAt(i, lines->fieldIndex(f));
                const std::optional<Decimal> n = v.canConvert<Decimal>() ? engine::toDecimal(v) : std::nullopt;
                row << (n ? testsupport::plainNumber(n->toString()) : v.toString().trimmed());
            }
            out << row.join(u'/');
        }
        return out.join(u' ');
    }
    QString header(const char *field)
    {
        engine::ViewCursor *h = m_host->session()->viewCursor(u"outp_v"_s);
        return testsupport::plainNumber(h->value(h->fieldIndex(QString::fromLatin1(field))).toString());
    }
    QList<bool> marks(TileContainer *tastes)
    {
        QList<bool> out;
        for (int i = 1; i <= tastes->tileCount(); ++i)
            if (auto *t = tastes->tileAs<touchkit::tamenubtn>(i); t && !t->isHidden())
                out << t->pselect;
        return out;
    }
    // The order grid's line of that row made current, as the clerk clicks it.
    void clickLine(int row)
    {
        testsupport::clickCell(m_host->xbrowse1()->grid1(), row, 1);
        EXPECT_EQ(m_host->session()->viewCursor(u"opitem_v"_s)->position(), row);
    }

    std::unique_ptr<framework::MainFrame> m_frame;
    tsflat *m_host = nullptr;
    std::vector<RecordingDisplayPort *> m_ports;
};

TEST_F(FlatWalk, BooksSetMealTastesPagesAndDisplays)
{
    m_host = qobject_cast<tsflat *>(openFromTouchPad(m_frame, Qt::Key_F, u"tsflat"_s));
    ASSERT_TRUE(m_host);
    TileContainer *books = m_host->container(u"kindctn"_s);
    TileContainer *dishes = m_host->container(u"goodctn"_s);
    TileContainer *tastes = m_host->container(u"menuctn"_s);
    // The book row: the books whose showmk is 1, by tsmno; the taste row's first page of four.
    EXPECT_EQ(shown(books), (QStringList{u"中餐"_s, u"飲料"_s, u"套餐館"_s, u"飲料館"_s}));
    EXPECT_EQ(m_host->ptsmpage, 3);
    EXPECT_EQ(shown(tastes), (QStringList{u"少冰"_s, u"去冰"_s, u"味1"_s, u"味2"_s}));
    EXPECT_EQ(tastes->tileAs<touchkit::tamenubtn>(2)->gprice()->text(),
              u"+"_s + touchkit::priceFigure(Decimal::fromInt(5)));
    EXPECT_EQ(tastes->tileAs<touchkit::tamenubtn>(1)->gprice()->text(), QString()) << "a taste of price 0";
    EXPECT_FALSE(point(tastes)->isHidden());

    // A book of nine dishes: by name, the first one's key current, point1 with ppmode 2.
    touchTile(books->tile(4));
    EXPECT_EQ(m_host->ptsmenuno.trimmed(), u"F3"_s);
    EXPECT_EQ(m_host->ptsgpage, 2);
    EXPECT_EQ(shown(dishes).first(), u"飲1"_s);
    EXPECT_EQ(m_host->ptsgno, 29);
    EXPECT_EQ(point(dishes)->ppmode, 2);
    touchTile(books->tile(3));
    EXPECT_EQ(shown(dishes), (QStringList{u"A套餐"_s, u"B麵"_s}));
    EXPECT_TRUE(point(dishes)->isHidden());
    EXPECT_EQ(dishes->tileAs<touchkit::tgmenubtn>(1)->gprice()->text(),
              touchkit::flatDishPriceText(Decimal::fromInt(200)));

    // The set meal, its quantity asked: 2.
    m_host->setPcondflag(framework::CondEditing);
    auto *setMeal = dishes->tileAs<touchkit::tgmenubtn>(1);
    setMeal->pimgmk = true;
    testsupport::Pending keypad = testsupport::whenOpen(u"qtyadd"_s, [](framework::stdforms *) {
        testsupport::retype(testsupport::focused(), u"2"_s, testsupport::Reach::Focus);
        testsupport::key(Qt::Key_Return);
    });
    touchTile(setMeal);
    EXPECT_TRUE(keypad.ran());
    EXPECT_EQ(
        lineValues("line_no,pkno,bpkno,okind,goodname2,tradeqty,saleprice,listprice,mkdname,notdis").split(u' ').mid(4),
        (QStringList{u"5/11/4//A套餐/2/200/0/套餐館/1"_s, u"6/12/4/附/-湯/2/0/30/套餐館/0"_s,
                     u"7/13/4/附/-飯/2/0/20/套餐館/0"_s, u"8/14/4/附/-茶/2/0/10/套餐館/0"_s}));
    EXPECT_EQ(header("imaxno") + u"/"_s + header("bmaxno"), u"14/4"_s);
    EXPECT_EQ(testsupport::boxText(m_host, u"stextbox1"_s), u"A套餐"_s);
    EXPECT_EQ(testsupport::plainNumber(testsupport::boxText(m_host, u"stextbox10"_s)), u"2"_s);
    // The amount: four old lines of 10 and the set meal's 400; the quantity: 4 + 2, the components left out.
    EXPECT_EQ(testsupport::plainNumber(testsupport::boxText(m_host, u"getkey6"_s)), u"440"_s);
    EXPECT_EQ(testsupport::plainNumber(testsupport::boxText(m_host, u"stextbox5"_s)), u"6"_s);
    // The pole display (1/387 "0"): the port test, then C4 at W 30 for the third component at amount 0.
    // The numeric display's port is the one the host keeps open; the pole display's is opened by each write.
    ASSERT_EQ(m_ports.size(), 2u);
    RecordingDisplayPort *numeric = m_ports[0]->portOpen() ? m_ports[0] : m_ports[1];
    RecordingDisplayPort *pole = numeric == m_ports[0] ? m_ports[1] : m_ports[0];
    ASSERT_FALSE(pole->portOpen());
    touchkit::pole::Values v;
    v.name = engine::big5::pad(u"-茶"_s, 60);
    v.quantity = Decimal::fromInt(2);
    v.total = Decimal::fromInt(440);
    v.width = 30;
    v.quantityDecimals = runtime::quantityDecimals();
    v.amountDecimals = runtime::amountDecimals();
    QList<QByteArray> c4{QByteArray(1, touchkit::pole::kFormFeed)};
    c4 << touchkit::pole::layoutTexts(touchkit::pole::Layout::C4, v);
    EXPECT_EQ(pole->writes, c4);
    EXPECT_EQ(pole->events.count(u"open"_s), 2) << "the port test, then the write";

    // The keypad refuses 0 and gives up on Esc: nothing written.
    testsupport::Pending none = testsupport::whenOpen(u"qtyadd"_s, [this](framework::stdforms *f) {
        testsupport::retype(testsupport::focused(), u"0"_s, testsupport::Reach::Focus);
        testsupport::key(Qt::Key_Return);
        EXPECT_EQ(m_ui.texts(), QStringList{u"S數量須大於 0,最多 9 位整數及 3 位小數"_s});
        EXPECT_TRUE(f->isOpen());
        testsupport::key(Qt::Key_Escape);
    });
    touchTile(setMeal);
    EXPECT_TRUE(none.ran());
    EXPECT_EQ(m_host->session()->viewCursor(u"opitem_v"_s)->rowCount(), 8);
    EXPECT_EQ(header("imaxno"), u"14"_s);
    m_ui.reset();

    // A taste on the soup: the component keeps its price, the set meal takes the 5.
    clickLine(5);
    touchTile(tastes->tile(2));
    EXPECT_EQ(lineValues("omemo,rem,oaddpri,saleprice").split(u' ').mid(4, 2),
              (QStringList{u"//5/205"_s, u",A10/去冰/5/0"_s}));
    EXPECT_EQ(m_host->session()->viewCursor(u"opitem_v"_s)->position(), 4) << "back on the set meal's own line";
    EXPECT_EQ(testsupport::plainNumber(testsupport::boxText(m_host, u"getkey6"_s)), u"450"_s);

    // The soup's tastes marked on every page of the taste row; the pages 4, 4, 1; the order left alone.
    clickLine(5);
    EXPECT_EQ(marks(tastes), (QList<bool>{false, true, false, false}));
    const QString before = lineValues("omemo,saleprice");
    testsupport::click(point(tastes)->nextbtn());
    EXPECT_EQ(shown(tastes), (QStringList{u"味3"_s, u"味4"_s, u"味5"_s, u"味6"_s}));
    testsupport::click(point(tastes)->nextbtn());
    EXPECT_EQ(shown(tastes), QStringList{u"味7"_s});
    testsupport::click(point(tastes)->nextbtn());
    EXPECT_EQ(m_host->ptsmpagen, 3);
    testsupport::click(point(tastes)->backbtn());
    testsupport::click(point(tastes)->backbtn());
    EXPECT_EQ(m_host->ptsmpagen, 1);
    EXPECT_EQ(marks(tastes), (QList<bool>{false, true, false, false}));
    EXPECT_EQ(lineValues("omemo,saleprice"), before);

    // 1/387 "1": PRICE and TOTAL at W 20 after the port test.
    runtime::Settings::instance().setMark(u'1', 387, 1, u"1"_s);
    pole->writes.clear();
    touchTile(dishes->tile(2));
    v.name = engine::big5::pad(u"B麵"_s, 60);
    v.quantity = Decimal::fromInt(1);
    v.amount = Decimal::fromInt(100);
    v.total = Decimal::fromInt(550);
    v.width = 20;
    QList<QByteArray> e1{QByteArray(1, touchkit::pole::kFormFeed)};
    e1 << touchkit::pole::layoutTexts(touchkit::pole::Layout::E1, v);
    EXPECT_EQ(pole->writes, e1);
    // 1/387 "2": the numeric display on the host's open port, no port test: the unit price by 0/171 "0", else the
    // amount due.
    runtime::Settings::instance().setMark(u'1', 387, 1, u"2"_s);
    runtime::Settings::instance().setMark(u'0', 171, 1, u"0"_s);
    pole->writes.clear();
    const qsizetype events = pole->events.size();
    numeric->writes.clear();
    touchTile(dishes->tile(2));
    EXPECT_EQ(numeric->writes, touchkit::pole::numericTexts(
                                   touchkit::pole::numericValue(Decimal::fromInt(100), runtime::priceDecimals()), '1'));
    runtime::Settings::instance().setMark(u'0', 171, 1, u"1"_s);
    numeric->writes.clear();
    touchTile(dishes->tile(2));
    EXPECT_EQ(numeric->writes,
              touchkit::pole::numericTexts(
                  touchkit::pole::numericValue(Decimal::fromInt(750), runtime::amountDecimals()), '2'));
    EXPECT_EQ(pole->events.size(), events) << "no port test for the numeric display";
    EXPECT_TRUE(pole->writes.isEmpty());

    // Saved: the order and its eleven lines (the host has no edit command of its own: the stored order was put in
    // hand above, so its save is called as the save button calls it).
    ASSERT_TRUE(m_host->saveOrder());
    EXPECT_EQ(rows(u"TOPITEM"_s), 11);
    EXPECT_EQ(db().scalar(u"SELECT imaxno || '/' || bmaxno FROM TOUTP"_s).toString(), u"17/7"_s);
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// With no line in the order a taste tile switches and nothing is written.
TEST_F(FlatWalk, ATasteWithoutALineOnlySwitches)
{
    exec(u"DELETE FROM TOPITEM"_s);
    m_host = qobject_cast<tsflat *>(openFromTouchPad(m_frame, Qt::Key_F, u"tsflat"_s));
    ASSERT_TRUE(m_host);
    TileContainer *tastes = m_host->container(u"menuctn"_s);
    touchTile(tastes->tile(3));
    EXPECT_EQ(marks(tastes), (QList<bool>{false, false, true, false}));
    EXPECT_EQ(m_host->lcGnow_omemo, u","_s + touchkit::flat::tasteCode(u"B1"_s));
    EXPECT_EQ(m_host->session()->viewCursor(u"opitem_v"_s)->rowCount(), 0);
    EXPECT_EQ(rows(u"TOPITEM"_s), 0);
}

// In English mode the page turns read "PgUp" and "PgDn" in bold Arial, the book captions Arial.
TEST_F(FlatWalk, EnglishPageTurns)
{
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    auto *w = new tsflat(nullptr, 5, 9, 9);
    ASSERT_TRUE(w->open());
    for (const char *name : {"kindctn", "goodctn", "menuctn"}) {
        auto *p = point(w->container(QString::fromLatin1(name)));
        EXPECT_EQ(p->backbtn()->text(), u"PgUp"_s) << name;
        EXPECT_EQ(p->nextbtn()->text(), u"PgDn"_s) << name;
        EXPECT_TRUE(p->nextbtn()->font().bold());
        EXPECT_EQ(p->nextbtn()->font().family(), u"Arial"_s);
    }
    auto *book = w->container(u"kindctn"_s)->tileAs<touchkit::tmenubtn>(1);
    EXPECT_EQ(book->gname()->font().family(), u"Arial"_s);
}

} // namespace
