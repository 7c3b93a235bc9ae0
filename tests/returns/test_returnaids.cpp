// The sales return's line and tax dialogs, its bulk fill and its sale picker, opened from a window as the return
// window opens them: the quantity calculator's request and reply, the two rate dialogs, the line remark, the three
// sources of the bulk fill and what its OK and Quit leave, the sale picker's quit.

#include "returnsfixture.h"

#include "documents/bulkfill.h"
#include "documents/bulkfilldialog.h"
#include "documents/qtycodec.h"
#include "documents/remark.h"
#include "documents/taxrate.h"
#include "engine/big5.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/sgrid.h"
#include "runtime/dates.h"

#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

using engine::Decimal;
using returntest::dec;
using returntest::ReturnTest;

Decimal d(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

class ReturnAids : public ReturnTest
{
protected:
    static QLineEdit *box(framework::stdforms *w, const QString &name)
    {
        auto *b = w->findChild<QLineEdit *>(name);
        EXPECT_TRUE(b) << name.toStdString();
        return b;
    }
    static QPushButton *button(framework::stdforms *w, const QString &name)
    {
        auto *b = w->findChild<QPushButton *>(name);
        EXPECT_TRUE(b) << name.toStdString();
        return b;
    }
    static QString request(const documents::QtyMakeUp &m, int state)
    {
        documents::QtyRequest r;
        r.goodno = u"G001"_s;
        r.makeUp = m;
        r.punit1 = u"箱"_s;
        r.punit2 = u"盒"_s;
        r.unit = u"PCS"_s;
        r.state = state;
        return documents::encodeQtyRequest(r, documents::threeUnitRequestDecimals());
    }
};

// getobqty: "退貨數量計算" on the 105-character request; the 73-character reply at three decimals whatever the
// quantity decimals; factors 0 leave the loose count; quit one blank; outside adding and editing only quit.
TEST_F(ReturnAids, TheQuantityCalculator)
{
    const struct
    {
        const char *name;
        const char16_t *qtyDecimals;
        documents::QtyMakeUp line;
        int state;
        QList<std::pair<QString, QString>> typed;
        QString button, reply;
    } cases[] = {
        {"2 × 12 + 1 × 6 + 3",
         u"3",
         {},
         1,
         {{u"pqty1"_s, u"2"_s},
          {u"pquan1"_s, u"12"_s},
          {u"pqty2"_s, u"1"_s},
          {u"pquan2"_s, u"6"_s},
          {u"pqty4"_s, u"3"_s}},
         u"surebtn"_s,
         u"Y       33.000        2.000        1.000        3.000   12.0000    6.0000"_s},
        {"factors 0: the loose count",
         u"3",
         {d("5"), d("2"), d("4"), d("0"), d("0")},
         3,
         {},
         u"surebtn"_s,
         u"Y        4.000        5.000        2.000        4.000    0.0000    0.0000"_s},
        {"decimals 0: 3 × 2.5 + 1 rounded to 9 and sent with three",
         u"0",
         {d("3"), d("0"), d("1"), d("2.5"), d("0")},
         3,
         {},
         u"surebtn"_s,
         u"Y        9.000        3.000        0.000        1.000    2.5000    0.0000"_s},
        {"quit", u"3", {d("1"), d("0"), d("0"), d("10"), d("0")}, 1, {{u"pqty1"_s, u"2"_s}}, u"quitbtn"_s, u" "_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        runtime::Settings::instance().setMark(u'1', 250, 1, QString::fromUtf16(c.qtyDecimals));
        const QString req = request(c.line, c.state);
        EXPECT_EQ(engine::big5::width(req), 105);
        QString caption;
        const std::optional<QString> reply = call(u"getobqty"_s, {req}, [&](framework::stdforms *w) {
            caption = w->caption();
            for (const auto &[name, text] : c.typed)
                enter(box(w, name), text);
            button(w, c.button)->click();
        });
        EXPECT_EQ(caption, u"退貨數量計算"_s);
        EXPECT_EQ(reply.value_or(u"<none>"_s).toStdString(), c.reply.toStdString());
        if (c.reply.size() > 1) {
            EXPECT_EQ(engine::big5::width(*reply), 73);
        }
    }

    // Browsing: the figures show, only quit works and hands back one blank.
    runtime::Settings::instance().setMark(u'1', 250, 1, u"3"_s);
    bool onlyQuit = false;
    QString shown;
    const std::optional<QString> reply =
        call(u"getobqty"_s, {request({d("1"), d("0"), d("0"), d("10"), d("0")}, 2)}, [&](framework::stdforms *w) {
            onlyQuit = !button(w, u"surebtn"_s)->isEnabled() && !button(w, u"trybtn"_s)->isEnabled() &&
                       !box(w, u"pqty1"_s)->isEnabled() && !box(w, u"pquan1"_s)->isEnabled() &&
                       button(w, u"quitbtn"_s)->isEnabled();
            shown = box(w, u"pqty1"_s)->text().trimmed();
            button(w, u"quitbtn"_s)->click();
        });
    EXPECT_TRUE(onlyQuit);
    EXPECT_EQ(shown, u"1.000"_s);
    EXPECT_EQ(reply.value_or(QString()), u" "_s);
}

// getobtax opens at 5.00 and hands back "Y" and the rate in 8 characters, one blank on quit; getobtaxrate edits
// the header's rate in place, and a typed rate stays when the dialog is quit.
TEST_F(ReturnAids, TheRateDialogs)
{
    const struct
    {
        const char *name;
        QString typed, button, reply;
    } cases[] = {
        {"confirmed as opened", QString(), u"surebtn"_s, u"Y    5.00"_s},
        {"a typed rate", u"12.5"_s, u"surebtn"_s, u"Y   12.50"_s},
        {"quit", u"7"_s, u"quitbtn"_s, u" "_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString opened, caption;
        const std::optional<QString> reply = call(u"getobtax"_s, {}, [&](framework::stdforms *w) {
            auto *p = static_cast<documents::PercentDialog *>(w);
            caption = w->caption();
            opened = p->rateBox()->text().trimmed();
            if (!c.typed.isEmpty())
                enter(p->rateBox(), c.typed);
            button(w, c.button)->click();
        });
        EXPECT_EQ(caption, u"請輸入稅率"_s);
        EXPECT_EQ(opened, u"5.00"_s);
        EXPECT_EQ(reply.value_or(u"<none>"_s), c.reply);
    }

    header(u"B001"_s, QDate(2026, 3, 14), u"C001"_s, {{u"taxrate"_s, dec("5")}});
    showReturn(u"B001"_s);
    opener->setPcondflag(framework::CondEditing);
    for (const char16_t *leave : {u"quitbtn", u"surebtn"}) {
        SCOPED_TRACE(QString::fromUtf16(leave).toStdString());
        QString opened;
        call(u"getobtaxrate"_s, {}, [&](framework::stdforms *w) {
            auto *p = static_cast<documents::PercentDialog *>(w);
            opened = p->rateBox()->text().trimmed();
            enter(p->rateBox(), QString::fromUtf16(leave) == u"quitbtn"_s ? u"8"_s : u"6"_s);
            button(w, QString::fromUtf16(leave))->click();
        });
        EXPECT_EQ(opened, QString::fromUtf16(leave) == u"quitbtn"_s ? u"5.00"_s : u"8.00"_s);
    }
    EXPECT_EQ(session().viewCursor(u"outpback_v"_s)->number(u"taxrate"_s), d("6"));
}

// outbrem: the line's remark of 60 characters with the phrase picker, typed only while adding or editing.
TEST_F(ReturnAids, TheLineRemark)
{
    header(u"B001"_s, QDate(2026, 3, 14), u"C001"_s);
    lines(u"OBITEM"_s, u"B001"_s, QDate(2026, 3, 14), u"C001"_s, {{u"G01"_s, "1", "10"}});
    showReturn(u"B001"_s);
    const QString seventy = QString(70, u'甲');
    for (const int state : {3, 2}) {
        SCOPED_TRACE(state);
        bool open = false, phrase = false;
        call(u"outbrem"_s, {state}, [&](framework::stdforms *w) {
            auto *r = static_cast<documents::LineRemarkDialog *>(w);
            EXPECT_EQ(w->caption(), u"備註"_s);
            open = r->remarkBox()->isEnabled() && !r->remarkBox()->isReadOnly();
            phrase = r->remarkBox()->penablephrase;
            if (open)
                enter(r->remarkBox(), seventy);
            r->leaveButton()->click();
        });
        EXPECT_EQ(open, state == 3);
        EXPECT_TRUE(phrase);
    }
    // Sixty characters' width: thirty of the two-byte characters.
    EXPECT_EQ(session().viewCursor(u"obitem_v"_s)->text(u"rem"_s).trimmed(), QString(30, u'甲'));
}

class ReturnBulkFill : public ReturnAids
{
protected:
    void SetUp() override
    {
        ReturnAids::SetUp();
        goods(u"A1"_s, u"螺絲"_s, {{u"quantity"_s, dec("7")}, {u"listprice"_s, dec("10")}});
        goods(u"A2"_s, u"螺帽"_s, {{u"quantity"_s, dec("3")}, {u"listprice"_s, dec("20")}});
        goods(u"B1"_s, u"墊片"_s, {{u"listprice"_s, dec("5")}});
        customer(u"C001"_s, u"大同公司"_s);
        // Sales of C001: A1 on two sales of the period, B1 in May; a sold goods no longer on file (Z9), a line
        // naming no goods.
        lines(u"OPITEM"_s, u"S001"_s, QDate(2026, 4, 1), u"C001"_s,
              {{u"A1"_s, "1", "10"}, {u"Z9"_s, "1", "1"}, {QString(), "0", "0"}});
        lines(u"OPITEM"_s, u"S002"_s, QDate(2026, 4, 20), u"C001"_s, {{u"A1"_s, "2", "10"}});
        lines(u"OPITEM"_s, u"S003"_s, QDate(2026, 5, 2), u"C001"_s, {{u"B1"_s, "2", "5"}});
        lines(u"OPITEM"_s, u"S004"_s, QDate(2026, 4, 2), u"C002"_s, {{u"A2"_s, "2", "20"}});
        // Earlier returns of C001: A2 in April.
        lines(u"OBITEM"_s, u"B001"_s, QDate(2026, 4, 3), u"C001"_s, {{u"A2"_s, "1", "20"}});
        m_list = documents::createBulkList(session());
        ASSERT_FALSE(m_list.isEmpty());
        session().setVariable(u"cOldaliasy"_s, m_list);
        session().setVariable(u"cCtmtemp"_s, u"C001      "_s);
    }
    QString listed()
    {
        QStringList out;
        engine::TableCursor *t = session().tableCursor(m_list);
        for (bool more = t->first(); more && !t->eof(); more = t->next())
            out << t->text(u"goodno"_s).trimmed();
        return out.join(u' ');
    }
    QString m_list;
};

// The loads of the three sources: goods by code range (dates unused), the customer's sale or return lines of the
// period one row per goods, a goods without its GOODS row listed by code; every load appends; a blank customer or
// a reversed period finds nothing.
TEST_F(ReturnBulkFill, LoadsOfTheThreeSources)
{
    using documents::BulkSource;
    const struct
    {
        const char *name;
        BulkSource source;
        const char16_t *ctm;
        QDate from, to;
        const char16_t *goodsFrom, *goodsTo;
        const char16_t *expected;
    } cases[] = {
        {"goods master, dates unused", BulkSource::Goods, u"", QDate(2030, 1, 1), QDate(2020, 1, 1), u"A1", u"A2",
         u"A1 A2"},
        {"sales of the period, once per goods", BulkSource::Sales, u"C001", QDate(2026, 4, 1), QDate(2026, 5, 31), u"",
         u"", u"A1 B1 Z9"},
        {"sales in a code range", BulkSource::Sales, u"C001", QDate(2026, 4, 1), QDate(2026, 5, 31), u"A1", u"B1",
         u"A1 B1"},
        {"sales, one day", BulkSource::Sales, u"C001", QDate(2026, 5, 2), QDate(2026, 5, 2), u"", u"", u"B1"},
        {"returns", BulkSource::Returns, u"C001", QDate(2026, 4, 1), QDate(2026, 4, 30), u"", u"", u"A2"},
        {"another customer's returns", BulkSource::Returns, u"C002", QDate(2026, 1, 1), QDate(2026, 12, 31), u"", u"",
         u""},
        {"blank customer", BulkSource::Sales, u"", QDate(2026, 1, 1), QDate(2026, 12, 31), u"", u"", u""},
        {"reversed period", BulkSource::Sales, u"C001", QDate(2026, 5, 31), QDate(2026, 4, 1), u"", u"", u""},
        {"reversed period of returns", BulkSource::Returns, u"C001", QDate(2026, 4, 30), QDate(2026, 4, 1), u"", u"",
         u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        documents::clearBulkList(session(), m_list);
        documents::BulkListRequest r;
        r.source = c.source;
        r.ctmno = QString::fromUtf16(c.ctm);
        r.dateFrom = c.from;
        r.dateTo = c.to;
        r.goodsFrom = QString::fromUtf16(c.goodsFrom);
        r.goodsTo = QString::fromUtf16(c.goodsTo);
        documents::fillBulkList(session(), m_list, r);
        EXPECT_EQ(listed(), QString::fromUtf16(c.expected));
    }

    // A second load lists the goods again; every row unticked with quantity 0; a code without its GOODS row shows
    // the code, an empty name and stock 0.
    documents::clearBulkList(session(), m_list);
    documents::BulkListRequest r;
    r.source = BulkSource::Sales;
    r.ctmno = u"C001"_s;
    r.dateFrom = QDate(2026, 4, 1);
    r.dateTo = QDate(2026, 4, 30);
    EXPECT_EQ(documents::fillBulkList(session(), m_list, r), 2);
    EXPECT_EQ(documents::fillBulkList(session(), m_list, r), 2);
    EXPECT_EQ(listed(), u"A1 Z9 A1 Z9"_s);
    engine::TableCursor *t = session().tableCursor(m_list);
    for (bool more = t->first(); more && !t->eof(); more = t->next()) {
        EXPECT_TRUE(t->number(u"chktype"_s).isZero());
        EXPECT_TRUE(t->number(u"tradeqty"_s).isZero());
    }
    t->first();
    EXPECT_EQ(t->text(u"goodname"_s).trimmed(), u"螺絲"_s);
    EXPECT_EQ(t->number(u"quantity"_s), d("7"));
    EXPECT_EQ(t->number(u"listprice"_s), d("10"));
    t->next();
    EXPECT_EQ(t->text(u"goodname"_s).trimmed(), QString());
    EXPECT_TRUE(t->number(u"quantity"_s).isZero());
}

// The dialog as the return window opens it: three sources, the dates today, the codes at the smallest and the
// greatest; only the tick and the quantity take input; a code not on file refused; OK keeps the rows, Quit empties.
TEST_F(ReturnBulkFill, TheDialogLoadsTicksAndLeaves)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "OK" : "Quit");
        documents::clearBulkList(session(), m_list);
        QString from, to, first, last;
        QStringList sources;
        QList<bool> editable;
        call(u"opgoodaddo"_s, {m_list, m_list}, [&](framework::stdforms *w) {
            auto *g = static_cast<documents::goodadd *>(w);
            EXPECT_EQ(w->caption(), u"貨品基本檔整批代入"_s);
            for (int i = 1; i <= g->sourceChoice()->buttonCount(); ++i)
                sources << g->sourceChoice()->button(i)->text();
            from = g->dateFrom()->text();
            to = g->dateTo()->text();
            first = g->goodsRange()->xbeginno()->text().trimmed();
            last = g->goodsRange()->xendno()->text().trimmed();
            // A code not on file: "此資料不在檔內", nothing loaded.
            enter(g->goodsRange()->xendno(), u"XX"_s);
            ui.reset();
            EXPECT_FALSE(g->fill());
            EXPECT_TRUE(ui.texts().join(u'|').contains(u"此資料不在檔內"_s)) << ui.texts().join(u'|').toStdString();
            enter(g->goodsRange()->xendno(), u"B1"_s);
            EXPECT_TRUE(g->fill());
            const framework::CursorModel *m = g->grid()->cursorModel();
            for (int c = 0; c < m->columnCount(); ++c)
                editable << bool(m->flags(m->index(0, c)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
            g->grid()->activateCell(1, 0);
            engine::TableCursor *t = session().tableCursor(m_list);
            t->go(2);
            t->setValue(u"chktype"_s, 1);
            t->setValue(u"tradeqty"_s, dec("4"));
            (keep ? g->okButton() : g->quitButton())->click();
        });
        EXPECT_EQ(sources, (QStringList{u"貨品基本檔"_s, u"銷貨資料檔"_s, u"銷退資料檔"_s}));
        EXPECT_EQ(from, runtime::dtoc(QDate(2026, 3, 14)));
        EXPECT_EQ(to, from);
        EXPECT_EQ(first, u"A1"_s);
        EXPECT_EQ(last, u"B1"_s);
        EXPECT_EQ(editable, (QList<bool>{true, false, false, false, true, false, false}));
        engine::TableCursor *t = session().tableCursor(m_list);
        if (keep) {
            EXPECT_EQ(t->recno(), 1) << "on the first row";
        }
        EXPECT_EQ(listed(), keep ? u"A1 A2 B1"_s : QString());
        if (keep) {
            t->go(2);
            EXPECT_EQ(t->number(u"tradeqty"_s), d("4"));
        }
    }
}

// The sale picker lists what the return window left current; a quit hands back empty text, a choice the number.
TEST_F(ReturnAids, TheSalePicker)
{
    customer(u"C001"_s, u"大同公司"_s);
    add(u"OUTP"_s, {{u"tradeno"_s, u"S002"_s}, {u"tradedate"_s, QDate(2026, 2, 1)}, {u"ctmno"_s, u"C001"_s}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"S001"_s}, {u"tradedate"_s, QDate(2026, 3, 1)}, {u"ctmno"_s, u"C001"_s}});
    engine::ViewDef v;
    v.kind = engine::ViewKind::Search;
    v.sql = u"SELECT tradeno, tradedate, ctmno, '' AS ctmname, tamount, recpno FROM OUTP ORDER BY tradedate"_s;
    ASSERT_TRUE(session().useQuery(v, u"salelist"_s));
    QString caption;
    QStringList rows;
    std::optional<QString> got = call(u"lookoutp1"_s, {u"salelist"_s}, [&](framework::stdforms *w) {
        caption = w->caption();
        rows = shownCodes(listOf(w));
        listOf(w)->command2()->click();
    });
    EXPECT_EQ(caption, u"銷貨單據瀏覽"_s);
    EXPECT_EQ(rows, (QStringList{u"S002"_s, u"S001"_s}));
    EXPECT_EQ(got.value_or(u"<none>"_s), QString());
    got = call(u"lookoutp1"_s, {u"salelist"_s}, [&](framework::stdforms *w) {
        listOf(w)->grid1()->activateCell(1, 0);
        listOf(w)->command1()->click();
    });
    EXPECT_EQ(got.value_or(QString()).trimmed(), u"S001"_s);
}

} // namespace
