// The line remark dialogs opened by name from a document window: the box bound to the current line, the phrase
// picker joining a phrase at the field's width, the window's state deciding whether anything can change.

#include "lineaidfixture.h"

#include "framework/basiccontrols.h"

using namespace lineaidtest;

namespace {

class RemarkTest : public LineAidTest
{
protected:
    void SetUp() override
    {
        LineAidTest::SetUp();
        mark(u'1', 106, u"0"_s);
        standIn(u"seekphra"_s, [this](mastertest::StandIn *, const QVariantList &args) {
            pickerArgs = args;
            return phrase;
        });
    }
    QString phrase = u"NOSHOW"_s;
    QVariantList pickerArgs;
};

} // namespace

// What the user types and picks goes into the line at once, cut to the field's width in Big5 bytes; a phrase is
// joined to the trimmed text without a separator; outside states 1 and 3 nothing changes and no picker opens.
TEST_F(RemarkTest, EditsTheLineWithPhrasesAtTheWidth)
{
    struct Case
    {
        const char *name;
        QString dialog;
        int state;
        QString typed;  // empty: nothing typed
        QString phrase; // what the picker answers; empty: no double click
        QString expected;
    };
    const QString a50 = QString(50, u'A'), b77 = QString(77, u'B');
    const QList<Case> cases{
        {"a phrase joined without a separator", u"outrem"_s, 3, {}, u"  紅色  "_s, u"原有備註紅色"_s},
        {"a phrase cut at 60 bytes", u"outrem"_s, 1, a50 + u"  "_s, u"藍色包裝盒子"_s, a50 + u"藍色包裝盒"_s},
        {"typing beyond the width", u"outrem"_s, 3, QString(65, u'C'), {}, QString(60, u'C')},
        {"quitting the picker leaves the text", u"outrem"_s, 3, u"新備註"_s, u"NOSHOW"_s, u"新備註"_s},
        {"quotation remarks hold 80, never half a character", u"quotrem"_s, 3, b77, u"特價"_s, b77 + u"特"_s},
        {"browsing: read only", u"quotrem"_s, 2, u"改不了"_s, u"片語"_s, u"報價備註"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString alias = c.dialog == u"outrem"_s ? u"opitem_v"_s : u"qitem_v"_s;
        const QString field = c.dialog == u"outrem"_s ? u"rem"_s : u"gnote15"_s;
        view(alias)->tableRevert(true);
        phrase = c.phrase;
        pickerArgs.clear();
        QString shownFirst, shownLast, caption;
        const QString reply = call(c.dialog, {c.state}, [&](framework::stdforms *w) {
            caption = w->caption();
            QLineEdit *box = child(w, u"Text1"_s);
            shownFirst = box->text();
            if (!c.typed.isEmpty())
                retype(box, c.typed, Reach::Focus);
            if (!c.phrase.isEmpty())
                QTest::mouseDClick(box, Qt::LeftButton);
            shownLast = box->text();
            press(w, u"Command1"_s);
        });
        EXPECT_EQ(caption, u"備註"_s);
        EXPECT_TRUE(reply.isEmpty());
        EXPECT_EQ(shownFirst, c.dialog == u"outrem"_s ? u"原有備註"_s : u"報價備註"_s);
        EXPECT_EQ(view(alias)->text(field).toStdString(), c.expected.toStdString());
        EXPECT_EQ(shownLast.toStdString(), c.expected.toStdString());
        const bool picked = !c.phrase.isEmpty() && c.state != 2;
        // The sales remark hands its state on to the picker.
        EXPECT_EQ(pickerArgs.size(), picked ? (c.dialog == u"outrem"_s ? 4 : 3) : 0);
        EXPECT_EQ(pickerArgs.value(3).toInt(), picked && c.dialog == u"outrem"_s ? c.state : 0);
        if (picked) {
            EXPECT_EQ(pickerArgs.value(1).toInt(), 5);
            EXPECT_EQ(pickerArgs.value(2).toInt(), 20);
        }
    }
}

// The dialogs hold nothing of their own: the window's undo takes the remark away, its save keeps it.
TEST_F(RemarkTest, TheWindowsUndoAndSaveDecide)
{
    auto typeRemark = [&](const QString &text) {
        call(u"outrem"_s, {3}, [&](framework::stdforms *w) {
            retype(child(w, u"Text1"_s), text, Reach::Focus);
            press(w, u"Command1"_s);
        });
    };
    engine::ViewCursor *lines = view(u"opitem_v"_s);
    typeRemark(u"暫時"_s);
    EXPECT_EQ(stored(u"SELECT rem FROM opitem"_s), u"原有備註"_s) << "nothing stored before the window saves";
    lines->tableRevert(true);
    EXPECT_EQ(lines->text(u"rem"_s), u"原有備註"_s);
    typeRemark(u"留下"_s);
    QString error;
    ASSERT_TRUE(lines->tableUpdate(true, false, &error)) << error.toStdString();
    EXPECT_EQ(stored(u"SELECT rem FROM opitem"_s), u"留下"_s);
}
