// The boards' rules without a window: the palette of a row on both boards, and the open rows each filter keeps
// (forwarded-to, not entered-by; texts as typed; ages exactly N days back), nothing written by any of them.

#include "masters/windowfixture.h"

#include "crm/boardrules.h"
#include "engine/cursor.h"
#include "engine/session.h"

namespace {

using namespace Qt::StringLiterals;
using crm::BoardKind;

// A table drives the test: each case runs through paletteProperty once per board, and a failure
// prints the mark and text so the failing row can be found.
TEST(BoardPalette, EveryImportanceAndTheMissedCallOnBothBoards)
{
    struct Case
    {
        qint64 impmark;
        const char16_t *text;
        const char16_t *messages; // the property on the message board
        const char16_t *todos;    // on the to-do board (the text plays no part there)
    };
    // Marks 1 to 9 pick the property with that digit, whatever the text. Outside that range, as
    // with 0, 10 and -1, the message board looks at the text: one that starts with 未接來電 gives
    // prgba, anything else prgb0. So mark 10 with that text gives prgba, while mark 5 with it
    // stays prgb5. The match is anchored at the start, so a leading blank defeats it but further
    // text after it does not.
    const Case cases[] = {
        {0, u"", u"prgb0", u"prgb0"},
        {0, u"未接來電", u"prgba", u"prgb0"},
        {0, u"未接來電 02-1234 再撥", u"prgba", u"prgb0"},
        {0, u"未接來話", u"prgb0", u"prgb0"}, // the first eight bytes changed
        {0, u" 未接來電", u"prgb0", u"prgb0"},
        {1, u"未接來電", u"prgb1", u"prgb1"},
        {2, u"", u"prgb2", u"prgb2"},
        {3, u"", u"prgb3", u"prgb3"},
        {4, u"", u"prgb4", u"prgb4"},
        {5, u"未接來電", u"prgb5", u"prgb5"},
        {6, u"", u"prgb6", u"prgb6"},
        {7, u"", u"prgb7", u"prgb7"},
        {8, u"", u"prgb8", u"prgb8"},
        {9, u"未接來電", u"prgb9", u"prgb9"},
        {10, u"", u"prgb0", u"prgb0"},
        {10, u"未接來電", u"prgba", u"prgb0"},
        {-1, u"", u"prgb0", u"prgb0"},
        {-1, u"未接來電", u"prgba", u"prgb0"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(crm::paletteProperty(BoardKind::Messages, c.impmark, text), QString::fromUtf16(c.messages))
            << c.impmark << " " << text.toStdString();
        EXPECT_EQ(crm::paletteProperty(BoardKind::ToDos, c.impmark, text), QString::fromUtf16(c.todos))
            << c.impmark << " " << text.toStdString();
    }
    // The colours of the palette's texts.
    const auto colour = [](BoardKind kind, const QString &property) {
        // Looks the property up by name in the board's own palette and parses its colour text. An
        // unknown name and an unparsable text both come back as an empty optional, which compares
        // unequal to any colour, so a missing entry fails the checks below instead of crashing.
        for (const auto &[name, rgb] : crm::boardPalette(kind))
            if (name == property)
                return crm::paletteColour(rgb);
        // Both returns of the lambda must deduce the same type, so the empty result is spelled as
        // an optional colour rather than nullopt.
        return std::optional<QColor>();
    };
    EXPECT_EQ(colour(BoardKind::Messages, u"prgba"_s), QColor(186, 254, 239));
    EXPECT_EQ(colour(BoardKind::Messages, u"prgb9"_s), QColor(255, 0, 0));
    EXPECT_EQ(colour(BoardKind::ToDos, u"prgb4"_s), QColor(255, 148, 40));
    EXPECT_EQ(colour(BoardKind::ToDos, u"prgb3"_s), QColor(255, 255, 255));
    EXPECT_FALSE(colour(BoardKind::ToDos, u"prgba"_s));
    // A colour text needs three parts, and each must fit 0 to 255; 256 is refused, not clamped.
    EXPECT_FALSE(crm::paletteColour(u"255,0"_s));
    EXPECT_FALSE(crm::paletteColour(u"256,0,0"_s));
}

class BoardListTest : public masterstest::WindowTest
{
protected:
    // Returns the trimmed numbers in cursor order, so each expectation checks the sorting as well
    // as the selection. The working date is fixed at 21 December 2026, which makes the ages
    // independent of the day the test runs.
    QStringList list(BoardKind kind, const crm::BoardFilters &f)
    {
        // The session lives only for this call, so the numbers are copied out before it ends.
        engine::DataSession s(db());
        QStringList out;
        engine::ViewCursor *c = crm::openBoardList(s, kind, f, QDate(2026, 12, 21));
        EXPECT_TRUE(c);
        // A null cursor has already been reported above; the guard then yields an empty list
        // rather than a crash.
        for (bool more = c && c->first(); more && !c->eof(); more = c->next())
            out << c->value(u"tradeno"_s).toString().trimmed();
        return out;
    }
};

TEST_F(BoardListTest, MessagesByEachFilterAloneAndTogether)
{
    struct Row
    {
        const char16_t *no;
        QDate date;
        const char16_t *time, *tel, *name, *sales, *tsales;
        int closed;
    };
    // M4 is the only closed row. M3 carries mark 2 and still counts as open, so a test for mark 0
    // would wrongly drop it. M5 and M1 share a date and are ordered by time text, "08:59" before
    // "09:00:00".
    const Row stored[] = {
        {u"M1", QDate(2026, 12, 20), u"09:00:00", u"02-1234", u"大華商行", u"S01", u"S02", 0},
        {u"M2", QDate(2026, 12, 19), u"10:00", u"03-1234", u"Abc公司", u"S02", u"S01", 0},
        {u"M3", QDate(2026, 12, 21), u"08:00:00", u"02-9%9", u"abc行", u"S01", u"S01", 2},
        {u"M4", QDate(2026, 12, 20), u"08:30:00", u"02-1234", u"大華商行", u"S01", u"S01", 1},
        {u"M5", QDate(2026, 12, 20), u"08:59", u"07-1", u"小華", u"S011", u"S01", 0},
    };
    for (const Row &r : stored)
        add(u"SVEVENT"_s, {{u"tradeno"_s, QString::fromUtf16(r.no)},
                           {u"tradedate"_s, r.date},
                           {u"tradetime"_s, QString::fromUtf16(r.time)},
                           {u"tel"_s, QString::fromUtf16(r.tel)},
                           {u"ctmname"_s, QString::fromUtf16(r.name)},
                           {u"salesno"_s, QString::fromUtf16(r.sales)},
                           {u"tsalesno"_s, QString::fromUtf16(r.tsales)},
                           {u"clsmark"_s, r.closed}});
    // An empty text or zero days leaves that filter off. The salesperson is compared with salesno,
    // not tsalesno, and trailing blanks in the code do not matter, as the padded S01 below shows.
    const auto filters = [](const QString &sales, const QString &tel, const QString &name, int days) {
        crm::BoardFilters f;
        f.salesperson = sales;
        f.texts[0] = tel;
        f.texts[1] = name;
        f.days = days;
        return f;
    };
    // Open rows (mark not 1) by date, then time text.
    EXPECT_EQ(list(BoardKind::Messages, {}), (QStringList{u"M2"_s, u"M5"_s, u"M1"_s, u"M3"_s}));
    // Forwarded to S01 by the whole code (not S011), whoever entered them.
    EXPECT_EQ(list(BoardKind::Messages, filters(u"S01       "_s, {}, {}, 0)), (QStringList{u"M1"_s, u"M3"_s}));
    // Texts contained as typed: "%" is itself, letter case counts.
    EXPECT_EQ(list(BoardKind::Messages, filters({}, u"1234"_s, {}, 0)), (QStringList{u"M2"_s, u"M1"_s}));
    EXPECT_EQ(list(BoardKind::Messages, filters({}, u"9%9"_s, {}, 0)), QStringList{u"M3"_s});
    // Matches inside both "Abc公司" and "abc行"; M2 comes first by its earlier date.
    EXPECT_EQ(list(BoardKind::Messages, filters({}, {}, u"bc"_s, 0)), (QStringList{u"M2"_s, u"M3"_s}));
    EXPECT_EQ(list(BoardKind::Messages, filters({}, {}, u"Abc"_s, 0)), QStringList{u"M2"_s});
    // Ages exactly N days before the working date; 0 any age.
    EXPECT_EQ(list(BoardKind::Messages, filters({}, {}, {}, 1)), (QStringList{u"M5"_s, u"M1"_s}));
    EXPECT_EQ(list(BoardKind::Messages, filters({}, {}, {}, 2)), QStringList{u"M2"_s});
    // A negative age filters nothing, just like 0, so all four open rows remain.
    EXPECT_EQ(list(BoardKind::Messages, filters({}, {}, {}, -3)).size(), 4);
    // Together: the rows that pass every one.
    EXPECT_EQ(list(BoardKind::Messages, filters(u"S01"_s, u"02-"_s, u"大華"_s, 1)), QStringList{u"M1"_s});
    // M2 is the one open row for S02, and its telephone starts with 03-, so the combination is
    // empty.
    EXPECT_EQ(list(BoardKind::Messages, filters(u"S02"_s, u"02-"_s, {}, 0)), QStringList());
    // Nothing was written by any reading.
    EXPECT_EQ(rows(u"SVEVENT"_s), 5);
}

TEST_F(BoardListTest, ToDosByHandlerSubjectKindAndAge)
{
    struct Row
    {
        const char16_t *no;
        QDate date;
        const char16_t *subject, *kind, *handler;
        int okmark;
    };
    // W3 is done and must stay out of every list, although its handler and kind match filters used
    // below. All rows get the same tsalesno, S02, so a filter reading that field would find
    // nothing for S01.
    const Row stored[] = {
        {u"W1", QDate(2026, 12, 20), u"回電客戶", u"電話", u"S01", 0},
        {u"W2", QDate(2026, 12, 21), u"送樣品", u"業務", u"S02", 0},
        {u"W3", QDate(2026, 12, 19), u"回覆報價", u"電話", u"S01", 1},
        {u"W4", QDate(2026, 12, 18), u"回電", u"Mail", u"", 0},
    };
    for (const Row &r : stored)
        add(u"WKMSG"_s, {{u"tradeno"_s, QString::fromUtf16(r.no)},
                         {u"tradedate"_s, r.date},
                         {u"wksub"_s, QString::fromUtf16(r.subject)},
                         {u"kindno"_s, QString::fromUtf16(r.kind)},
                         {u"salesno"_s, QString::fromUtf16(r.handler)},
                         {u"tsalesno"_s, u"S02"_s},
                         {u"okmark"_s, r.okmark}});
    // One filter object is changed step by step, so each setting stays in force until it is
    // cleared.
    crm::BoardFilters f;
    EXPECT_EQ(list(BoardKind::ToDos, f), (QStringList{u"W4"_s, u"W1"_s, u"W2"_s}));
    f.salesperson = u"S01"_s;
    EXPECT_EQ(list(BoardKind::ToDos, f), QStringList{u"W1"_s});
    f.salesperson.clear();
    f.texts[0] = u"回電"_s;
    EXPECT_EQ(list(BoardKind::ToDos, f), (QStringList{u"W4"_s, u"W1"_s}));
    // The subject filter still applies and leaves W4 and W1; W4's kind is "Mail", and letter case
    // counts, so nothing is left.
    f.texts[1] = u"mail"_s;
    EXPECT_EQ(list(BoardKind::ToDos, f), QStringList());
    f.texts[1] = u"電話"_s;
    f.days = 1;
    EXPECT_EQ(list(BoardKind::ToDos, f), QStringList{u"W1"_s});
    // Resets every field, so the age stands alone: three days before the 21st is the 18th, W4's
    // date.
    f = {};
    f.days = 3;
    EXPECT_EQ(list(BoardKind::ToDos, f), QStringList{u"W4"_s});
}

} // namespace
