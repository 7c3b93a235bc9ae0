#pragma once

// Fixture of the floor plan's tests: the touch fixture with areas A, AB and B and their tables, a salesperson of ST's
// SALES as the login user's waiter, a fixed clock, and the host tsfloor whose windows (class2, class3, output4,
// sptable) can be answered by the test instead of opening.

#include "touchfixture.h"

#include "database/rules/tablerows.h"
#include "framework/inputboxes.h"
#include "runtime/env.h"
#include "support/keyboard.h"
#include "touchkit/floor/tablebtn.h"
#include "touchkit/floor/tsfloor.h"

#include <QDateTime>
#include <QTimer>

#include <functional>

namespace touchtest {

// tsfloor whose windows the test answers: `dialog` (when set) gets each call and gives its reply; every call is
// recorded as the window's name.
class AnsweredFloor : public touchkit::tsfloor
{
public:
    using tsfloor::tsfloor;
    std::function<std::optional<QString>(const QString &, const QVariantList &)> dialog;
    QStringList calls;
    QList<QVariantList> callArgs;
    std::optional<QString> callDialog(const QString &name, const QVariantList &args) override
    {
        calls << name;
        callArgs << args;
        return dialog ? dialog(name, args) : tsfloor::callDialog(name, args);
    }
};

// A table row for the fixture: the fields a test sets, the rest empty.
struct TableSpec
{
    QString area;
    int key = 0;
    QString number;
    QString nowcond, intime;
    int inpeople = 0;
    int tamount = 0;
    int usetime = 0;
    int tablebind = 0;
    QString btableno;
};

inline TableSpec tableSpec(const QString &area, int key, const QString &number, const QString &nowcond = {},
                           const QString &intime = {}, int inpeople = 0, int tamount = 0)
{
    TableSpec t;
    t.area = area;
    t.key = key;
    t.number = number;
    t.nowcond = nowcond;
    t.intime = intime;
    t.inpeople = inpeople;
    t.tamount = tamount;
    return t;
}

class FloorTest : public TouchTest
{
protected:
    void SetUp() override
    {
        TouchTest::SetUp();
        runtime::Settings &s = runtime::Settings::instance();
        s.setMark(u'8', 369, 1, u"1"_s); // the login user's waiter
        s.setMark(u'3', 91, 1, u"0"_s);
        s.setMark(u'7', 340, 1, u"1"_s);
        s.setMark(u'7', 258, 5, u"0    "_s);
        s.setMark(u'8', 358, 2, u"00"_s);
        s.setMark(u'8', 360, 2, u"00"_s);
        s.setMark(u'7', 350, 1, u"1"_s);
        s.setMark(u'0', 96, 1, u"0"_s);
        runtime::env()._xnowuser = u"U01"_s;
        runtime::env()._xsysrunid = u"RUN-1"_s;
        setTime(QTime(11, 45));
        addRow("SALES", {{u"salesno"_s, u"S01"_s}, {u"salesname"_s, u"王小明"_s}});
        addRow("PSUSERMARK", {{u"logno"_s, u"U01"_s}, {u"salesno"_s, u"S01"_s}});
        addRow("TSAREA", {{u"areano"_s, u"A"_s}, {u"imaxno"_s, num(10)}});
        addRow("TSAREA", {{u"areano"_s, u"AB"_s}, {u"imaxno"_s, num(60)}});
        int left = 10;
        for (int key : {1, 3, 7, 10}) {
            addTable(tableSpec(u"A"_s, key, u"A%1"_s.arg(key)), left);
            left += 100;
        }
        addTable(tableSpec(u"AB"_s, 50, u"AB50"_s), 10);
        addTable(tableSpec(u"B"_s, 1, u"B1"_s), 10);
        addTable(tableSpec(u"B"_s, 3, u"B3"_s), 110);
    }
    void TearDown() override
    {
        runtime::env().setClock({});
        TouchTest::TearDown();
    }
    static QVariant num(qint64 v) { return QVariant::fromValue(engine::Decimal::fromInt(v)); }
    void setTime(const QTime &t)
    {
        runtime::env().setClock([t] { return QDateTime(QDate(2026, 12, 29), t); });
    }
    void addRow(const char *table, const std::vector<database::rules::detail::FieldValue> &values)
    {
        QString err;
        ASSERT_TRUE(database::rules::detail::appendRow(db(), QString::fromLatin1(table), values, &err))
            << err.toStdString();
    }
    void addTable(const TableSpec &t, int left = 10)
    {
        addRow("TSTABLE", {{u"areano"_s, t.area},
                           {u"pkno"_s, num(t.key)},
                           {u"line_no"_s, num(t.key)},
                           {u"tableno"_s, t.number},
                           {u"tablename"_s, u"窗邊"_s},
                           {u"tbtype"_s, num(20)},
                           {u"tbpamt"_s, num(4)},
                           {u"tbcolor"_s, 0x00c0c0},
                           {u"tbfont"_s, u"AR PL UMing TW,12,"_s},
                           {u"tbtop"_s, num(10)},
                           {u"tbleft"_s, num(left)},
                           {u"tbwidth"_s, num(80)},
                           {u"tbheight"_s, num(70)},
                           {u"nowcond"_s, t.nowcond},
                           {u"intime"_s, t.intime},
                           {u"inpeople"_s, num(t.inpeople)},
                           {u"tamount"_s, num(t.tamount)},
                           {u"usetime"_s, num(t.usetime)},
                           {u"tablebind"_s, num(t.tablebind)},
                           {u"btableno"_s, t.btableno}});
    }
    // Sets fields of a table's row by area and number.
    void setTable(const QString &area, const QString &number, const QString &assignments, const QVariantList &params)
    {
        exec(u"UPDATE TSTABLE SET "_s + assignments + u" WHERE areano = ? AND tableno = ?"_s, QVariantList(params)
                                                                                                  << area << number);
    }
    // The row as the kit reads it.
    touchkit::TableRow row(const QString &area, const QString &number)
    {
        touchkit::TouchData data(db());
        const auto r = data.tableByNumber(area, number);
        EXPECT_TRUE(r && *r) << number.toStdString();
        return r && *r ? **r : touchkit::TableRow{};
    }
    void addOrder(const QString &tradeno, const QString &deskno)
    {
        addRow("TOUTP", {{u"tradeno"_s, tradeno}, {u"deskno"_s, deskno}});
    }
    QString deskOf(const QString &tradeno)
    {
        return db().scalar(u"SELECT deskno FROM TOUTP WHERE tradeno = ?"_s, {tradeno}).toString().trimmed();
    }
    AnsweredFloor *openFloor(touchkit::tsfloor::Tiles tiles = touchkit::tsfloor::Tiles::Tables)
    {
        auto *w = new AnsweredFloor(nullptr, tiles);
        EXPECT_TRUE(w->open());
        return w;
    }
    static touchkit::TableTile *tile(touchkit::tsfloor *w, int key)
    {
        touchkit::TableTile *t = w->tile(key);
        EXPECT_TRUE(t) << "Tablebtn" << key;
        return t;
    }
    // A touch on the tile's surface, as a finger or the mouse gives it.
    static void touch(touchkit::tsfloor *w, int key)
    {
        if (touchkit::TableTile *t = tile(w, key))
            testsupport::click(t->execbtn());
    }
    static void command(touchkit::tsfloor *w, int n) { testsupport::click(w->commandButton(n)); }
    QStringList texts() const { return m_ui.texts(); }
};

} // namespace touchtest
