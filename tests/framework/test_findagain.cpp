// Finding the header's row again on a sales list of a few thousand documents read a page at a time: after a
// refused save (the row read again as stored) and before a move of the navigation bar.

#include "documentfixture.h"

#include "framework/savedelete.h"

using namespace Qt::StringLiterals;
using framework::fpointer;

namespace {

constexpr int kDocuments = 3000;
constexpr int kPage = 20;

QString number(int n)
{
    return u"B%1"_s.arg(n, 4, 10, QChar(u'0'));
}

class FindAgainTest : public doctest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(u"OUTP"_s);
        ASSERT_TRUE(t);
        engine::Transaction tx(db());
        for (int n = 1; n <= kDocuments; ++n)
            ASSERT_TRUE(t->appendBlank() && t->replace({{u"tradeno"_s, number(n)}, {u"remark"_s, u"單據%1"_s.arg(n)}}));
        ASSERT_TRUE(tx.commit());
    }

    // What another workstation does to a document meanwhile.
    void otherRemoves(const QString &no) { db().exec(u"DELETE FROM outp WHERE tradeno = ?"_s, {no}); }
    void otherChanges(const QString &no, const QString &field, const QString &to)
    {
        db().exec(u"UPDATE outp SET %1 = ? WHERE tradeno = ?"_s.arg(field), {to, no});
    }
};

TEST_F(FindAgainTest, RereadHeaderShowsTheSameRowAsStoredOrTheLast)
{
    struct Case
    {
        const char *name;
        int at;
        engine::Buffering buffering;
        int fetch;
        enum { Nothing, Remark, Removed, Renumbered } other;
        QString expected; // tradeno current afterwards
        QString remark;   // its remark as stored
    };
    const Case cases[] = {
        {"middle", 1500, engine::Buffering::Row, kPage, Case::Remark, number(1500), u"別處改"_s},
        {"first", 1, engine::Buffering::Row, kPage, Case::Nothing, number(1), u"單據1"_s},
        {"last", kDocuments, engine::Buffering::Row, kPage, Case::Remark, number(kDocuments), u"別處改"_s},
        {"removed", 1500, engine::Buffering::Row, kPage, Case::Removed, number(kDocuments),
         u"單據%1"_s.arg(kDocuments)},
        {"last removed", kDocuments, engine::Buffering::Row, kPage, Case::Removed, number(kDocuments - 1),
         u"單據%1"_s.arg(kDocuments - 1)},
        // Another workstation gave the document a new number: it is still the row, now first in the order.
        {"renumbered", 1500, engine::Buffering::Row, kPage, Case::Renumbered, u"B0000"_s, u"單據1500"_s},
        {"every row", 1500, engine::Buffering::Row, 0, Case::Remark, number(1500), u"別處改"_s},
        {"table buffering", 1500, engine::Buffering::Table, kPage, Case::Remark, number(1500), u"別處改"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        engine::DataSession s(db());
        engine::ViewCursor *v = s.useView(u"OUTP_V"_s, QString(), c.buffering);
        ASSERT_TRUE(v);
        v->setFetchSize(c.fetch);
        ASSERT_TRUE(v->requery());
        ASSERT_EQ(v->pagedByKey(), c.fetch > 0 && c.buffering == engine::Buffering::Row);
        ASSERT_TRUE(v->locate(u"tradeno"_s, number(c.at)));
        const qint64 recno = v->recno();
        ASSERT_TRUE(v->setValue(u"remark"_s, u"這裡改"_s));
        switch (c.other) {
        case Case::Nothing:
            break;
        case Case::Remark:
            otherChanges(number(c.at), u"remark"_s, u"別處改"_s);
            break;
        case Case::Removed:
            otherRemoves(number(c.at));
            break;
        case Case::Renumbered:
            otherChanges(number(c.at), u"tradeno"_s, u"B0000"_s);
            break;
        }
        framework::DocumentViews views;
        views.session = &s;
        views.header = u"outp_v"_s;
        views.mainField = u"tradeno"_s;
        views.rereadHeader();
        EXPECT_FALSE(v->isModified());
        EXPECT_EQ(v->text(u"tradeno"_s), c.expected);
        EXPECT_EQ(v->text(u"remark"_s), c.remark);
        if (c.other != Case::Removed) {
            EXPECT_EQ(v->recno(), recno);
        }
        // The pointer moves on from there as from any row.
        if (c.expected != number(1) && c.expected != u"B0000"_s) {
            ASSERT_TRUE(v->previous());
            EXPECT_LT(engine::big5::compare(v->text(u"tradeno"_s), c.expected), 0);
        }
        // Undo the other workstation's change for the next case.
        if (c.other == Case::Removed)
            add(u"OUTP"_s, {{u"tradeno"_s, number(c.at)}, {u"remark"_s, u"單據%1"_s.arg(c.at)}});
        else if (c.other == Case::Renumbered)
            otherChanges(u"B0000"_s, u"tradeno"_s, number(c.at));
        else
            otherChanges(number(c.at), u"remark"_s, u"單據%1"_s.arg(c.at));
    }
}

TEST_F(FindAgainTest, NavigationMovesFromTheRowShownOnAPagedList)
{
    struct Case
    {
        const char *name;
        int at;
        int fetch;
        bool removed; // by another workstation before the move
        fpointer::Button button;
        QString expected;
        QString message; // empty: none
    };
    const Case cases[] = {
        {"next in the middle", 1500, kPage, false, fpointer::Next, number(1501), {}},
        {"back in the middle", 1500, kPage, false, fpointer::Back, number(1499), {}},
        {"next from the first", 1, kPage, false, fpointer::Next, number(2), {}},
        {"back from the first", 1, kPage, false, fpointer::Back, number(1), u"S已最上一筆"_s},
        {"next from the last", kDocuments, kPage, false, fpointer::Next, number(kDocuments), u"S已最後一筆"_s},
        {"back from the last", kDocuments, kPage, false, fpointer::Back, number(kDocuments - 1), {}},
        // The row that took the removed one's place counts as the row shown.
        {"next from a removed row", 1500, kPage, true, fpointer::Next, number(1502), {}},
        {"back from a removed row", 1500, kPage, true, fpointer::Back, number(1499), {}},
        {"next from the removed last", kDocuments, kPage, true, fpointer::Next, number(kDocuments - 1),
         u"S已最後一筆"_s},
        {"back from the removed last", kDocuments, kPage, true, fpointer::Back, number(kDocuments),
         u"S檔內無任何資料"_s},
        {"next, every row held", 1500, 0, false, fpointer::Next, number(1501), {}},
        {"back, every row held", 1500, 0, true, fpointer::Back, number(1499), {}},
    };
    doctest::DocWindow *w = openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        engine::ViewCursor *h = w->header();
        h->setFetchSize(c.fetch);
        ASSERT_TRUE(h->requery());
        ASSERT_EQ(h->pagedByKey(), c.fetch > 0);
        ASSERT_TRUE(h->locate(u"tradeno"_s, number(c.at)));
        if (c.removed)
            otherRemoves(number(c.at));
        ui.reset();
        w->pointer->button(c.button)->setEnabled(true);
        w->pointer->button(c.button)->click();
        if (c.message != u"S檔內無任何資料"_s) { // that refusal leaves the pointer where the walk left it
            EXPECT_EQ(w->currentNumber(), c.expected);
        }
        EXPECT_EQ(ui.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        if (c.removed) // put the document back for the next case
            add(u"OUTP"_s, {{u"tradeno"_s, number(c.at)}, {u"remark"_s, u"單據%1"_s.arg(c.at)}});
    }
}

} // namespace
