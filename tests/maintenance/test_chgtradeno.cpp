/*
 * Drives the window that shows and rewrites the stored document counters, from its search box to
 * the database rows. Each test writes counter rows, opens the window, works its controls, and then
 * reads the number boxes, the recorded messages and the tables. Rows 0, 1 and 2 of the window
 * stand for OSEQNO, OBSEQNO and ISEQNO. The chosen form decides how much of a number is the
 * period: four characters in form 1, eight in form 2.
 */
#include "maintenancefixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "maintenance/chgtradeno.h"
#include "runtime/numbering.h"
#include "runtime/settings.h"

#include <QRegularExpression>

#include <QPushButton>
#include <QRadioButton>

using namespace maintenancetest;
using maintenance::chgtradeno;

namespace {

class ChgtradenoTest : public MaintenanceTest
{
protected:
    chgtradeno *open() { return openWindow<chgtradeno>(u"chgtradeno"_s, {15, 8}); }
    // The row goes in through a session that ends with the helper, so no helper session is open
    // when the window starts. The assertion leaves this helper but not the test that called it.
    void addCounter(const QString &table, const QString &seqno)
    {
        engine::DataSession s(db());
        engine::TableCursor *c = s.useTable(table);
        ASSERT_TRUE(c && c->appendBlank() && c->replace({{u"seqno"_s, seqno}}));
    }
    // Rows come in record order, so comparing the whole list checks the value and also that no
    // second row was appended.
    QStringList counters(const QString &table) { return column(u"SELECT seqno FROM %1 ORDER BY recno"_s.arg(table)); }
    // The form is picked before the period is typed and searched, because it decides how the typed
    // text is cut and matched.
    void lookUp(chgtradeno *w, const QString &period, int form)
    {
        w->formGroup()->button(form)->click();
        retype(w->periodBox()->text1(), period, Reach::Focus);
        w->searchButton()->click();
    }
    // The place in the list is the row of the window, so a kind without a counter must appear as
    // an empty string and not be left out.
    QStringList shown(chgtradeno *w)
    {
        QStringList out;
        for (int i = 0; i < 4; ++i)
            out << w->numberBox(i)->text();
        return out;
    }
    // A click toggles the tick, so a row that is already ticked must not be clicked again or it
    // would be left out of the update.
    void set(chgtradeno *w, int row, const QString &number)
    {
        retype(w->numberBox(row), number, Reach::Focus);
        if (!w->updateBox(row)->isChecked())
            w->updateBox(row)->click();
    }
};

// The hint's examples are periods of the numbers documents take in this era (three-digit years): typed as shown,
// each finds its counter.
TEST_F(ChgtradenoTest, TheHintsExamplesFindTheCountersOfThisEra)
{
    runtime::Settings::instance().setMark(u'1', 31, 1, u"0"_s); // era years
    {
        // Taking a number leaves the counter row that the search must find. The year is 2025 -
        // 1911 = 114: the month style keeps its last two digits, 14 + 01 + 0001 behind the letter,
        // and the date style writes four, 0114 + 01 + 01 + 01. The counter row holds the number
        // without the letter, as the searches below expect 14010001.
        engine::DataSession s(db());
        const QDate day(2025, 1, 1); // 114/01/01
        using runtime::NumberStyle;
        EXPECT_EQ(runtime::documentNumber(s, runtime::DocumentKind::Sales, {NumberStyle::YearMonth, u"A"_s, {}},
                                          runtime::NumberMode::Take, day)
                      .number,
                  u"A14010001"_s);
        EXPECT_EQ(runtime::documentNumber(s, runtime::DocumentKind::Purchase, {NumberStyle::Date, {}, {}},
                                          runtime::NumberMode::Take, day)
                      .number,
                  u"0114010101"_s);
    }
    chgtradeno *w = open();
    ASSERT_TRUE(w);
    QString hint;
    for (const framework::slabel *label : w->findChildren<framework::slabel *>())
        if (label->text().startsWith(u"輸入格式例"_s))
            hint = label->text();
    // The periods are captured from the label and then typed, so a changed hint is tested by what
    // it tells the user to enter.
    const QRegularExpressionMatch m =
        QRegularExpression(u"^輸入格式例:年月->(\\d{4})\\(四碼\\) 年月日->(\\d{8})\\(八碼\\)$"_s).match(hint);
    ASSERT_TRUE(m.hasMatch()) << hint.toStdString();
    lookUp(w, m.captured(1), 1);
    EXPECT_EQ(shown(w), (QStringList{u"14010001"_s, QString(), QString(), QString()}));
    lookUp(w, m.captured(2), 2);
    EXPECT_EQ(shown(w), (QStringList{QString(), QString(), u"0114010101"_s, QString()}));
}

TEST_F(ChgtradenoTest, SearchShowsTheFirstCounterOfThePeriodOfEachKind)
{
    // The first record belongs to period 9102. Showing 91010057 for 9101 therefore takes a match
    // on the period, not just the top row of the table.
    addCounter(u"OSEQNO"_s, u"91020003"_s);
    addCounter(u"OSEQNO"_s, u"91010057"_s);
    addCounter(u"OSEQNO"_s, u"91010099"_s);
    addCounter(u"OBSEQNO"_s, u"1150101001"_s); // three-digit year, month, day, serial
    addCounter(u"ISEQNO"_s, u"0091010120"_s);
    chgtradeno *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->formGroup()->value(), 1);
    struct Case
    {
        QString period;
        int form;
        QStringList boxes;
    };
    // A number matches when it begins with the period: 11501010 is the first eight characters of
    // 1150101001, and 1150 its first four. Period 9103 begins none of the rows and must empty the
    // boxes filled by the case before it.
    const Case cases[] = {
        {u"9101"_s, 1, {u"91010057"_s, QString(), QString(), QString()}},
        {u"91010199"_s, 1, {u"91010057"_s, QString(), QString(), QString()}}, // only four characters count
        {u"11501010"_s, 2, {QString(), u"1150101001"_s, QString(), QString()}},
        {u"1150"_s, 1, {QString(), u"1150101001"_s, QString(), QString()}},
        {u"00910101"_s, 2, {QString(), QString(), u"0091010120"_s, QString()}},
        {u"9103"_s, 1, {QString(), QString(), QString(), QString()}},
    };
    for (const Case &c : cases) {
        lookUp(w, c.period, c.form);
        EXPECT_EQ(shown(w), c.boxes) << c.period.toStdString();
    }
    // Finding nothing is no error: even the search for 9103 gives no message. An empty period
    // does.
    EXPECT_TRUE(m_ui.texts().isEmpty());
    lookUp(w, QString(), 1);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S請輸入年月或年月日"_s});
    EXPECT_EQ(shown(w), (QStringList{QString(), QString(), QString(), QString()}));
}

TEST_F(ChgtradenoTest, ConfirmOverwritesOrAddsTheTickedCounters)
{
    addCounter(u"OSEQNO"_s, u"91010057"_s);
    addCounter(u"OBSEQNO"_s, u"91010003"_s);
    chgtradeno *w = open();
    ASSERT_TRUE(w);
    lookUp(w, u"9101"_s, 1);
    set(w, 0, u"91010100"_s);
    retype(w->numberBox(1), u"91010999"_s, Reach::Focus); // not ticked: stays
    set(w, 2, u"91010007"_s);                             // no purchase row for the month: asked, and added
    set(w, 3, QString());                                 // ticked but empty: skipped silently
    // The answer is queued first because the click runs the whole update. One answer is enough:
    // row 0 has a counter for 9101, row 1 is not ticked and row 3 is empty, so just row 2 asks.
    m_ui.answer({runtime::AnswerYes});
    w->confirmButton()->click();
    EXPECT_EQ(m_ui.texts(), (QStringList{u"Y無此日期資料,是否新增"_s, u"S更新完成"_s}));
    EXPECT_TRUE(w->isReleased());
    EXPECT_EQ(counters(u"OSEQNO"_s), QStringList{u"91010100"_s});
    EXPECT_EQ(counters(u"OBSEQNO"_s), QStringList{u"91010003"_s});
    EXPECT_EQ(counters(u"ISEQNO"_s), QStringList{u"91010007"_s});
    EXPECT_TRUE(counters(u"IBSEQNO"_s).isEmpty());
    // The document windows go on from the numbers written: the next sale of January of era year 91.
    engine::DataSession session(db());
    // Confirm wrote 91010100, so the next serial of period 9101 is 0101, and with the letter
    // passed in the number reads A91010101.
    const runtime::NumberResult next = runtime::getbotn(session, u"OSEQNO"_s, u"seqno"_s, u"A"_s,
                                                        runtime::NumberMode::Preview, {}, u"9101"_s, 4, u'1');
    EXPECT_EQ(next.number, u"A91010101"_s) << next.message.toStdString();

    // A date counter declined: nothing added; nothing ticked still confirms and closes.
    m_ui.reset();
    // Confirm released the first window, so the pointer must be replaced before any control is
    // used again.
    w = open();
    lookUp(w, u"00910101"_s, 2);
    set(w, 3, u"0091010120"_s);
    m_ui.answer({runtime::AnswerNo});
    w->confirmButton()->click();
    EXPECT_EQ(m_ui.texts(), (QStringList{u"Y無此日期資料,是否新增"_s, u"S更新完成"_s}));
    EXPECT_TRUE(counters(u"IBSEQNO"_s).isEmpty());
    m_ui.reset();
    w = open();
    w->confirmButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"S更新完成"_s});
    EXPECT_TRUE(w->isReleased());
}

// A ticked number that is not a counter number of the chosen form is refused, and nothing is written, not even
// the other ticked rows; the window stays open.
TEST_F(ChgtradenoTest, ANumberNotOfTheCountersFormIsRefused)
{
    addCounter(u"OSEQNO"_s, u"91010057"_s);
    struct Case
    {
        int form;
        QString number;
        QString message;
    };
    // Both length and content count. Form 1 refuses a letter in the last place, six digits, a
    // leading letter and ten digits; form 2 refuses eight digits and a blank inside ten
    // characters.
    const Case cases[] = {
        {1, u"9101010A"_s, u"W進貨單號格式錯誤,請輸入八碼數字"_s},
        {1, u"910101"_s, u"W進貨單號格式錯誤,請輸入八碼數字"_s},
        {1, u"A91010100"_s, u"W進貨單號格式錯誤,請輸入八碼數字"_s},
        {1, u"0091010120"_s, u"W進貨單號格式錯誤,請輸入八碼數字"_s},
        {2, u"91010100"_s, u"W進貨單號格式錯誤,請輸入十碼數字"_s},
        {2, u"00910101 2"_s, u"W進貨單號格式錯誤,請輸入十碼數字"_s},
    };
    for (const Case &c : cases) {
        m_ui.reset();
        chgtradeno *w = open();
        ASSERT_TRUE(w);
        // Row 0 gets a number that is valid for the form, so row 2 alone causes the refusal.
        // OSEQNO still holding 91010057 then shows that a good row is not written ahead of a bad
        // one.
        w->formGroup()->button(c.form)->click();
        set(w, 0, c.form == 1 ? u"91010200"_s : u"0091010101"_s);
        set(w, 2, c.number);
        w->confirmButton()->click();
        EXPECT_EQ(m_ui.texts(), QStringList{c.message}) << c.number.toStdString();
        EXPECT_FALSE(w->isReleased());
        EXPECT_EQ(counters(u"OSEQNO"_s), QStringList{u"91010057"_s});
        EXPECT_TRUE(counters(u"ISEQNO"_s).isEmpty());
        // A refusal leaves the window open, so each case closes its own before the next one opens
        // another.
        w->quitButton()->click();
        EXPECT_TRUE(w->isReleased());
    }
}

} // namespace
