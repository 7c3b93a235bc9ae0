#pragma once

// A data folder with ST and CS and the placement's and the counter return's views in a session, as their windows
// hold them: a placement or a return typed into the buffers, saved and deleted through the document kit's unit
// with the kind's rules.

#include "database/rulesfixture.h"

#include "consignment/placementrules.h"
#include "consignment/upobrules.h"
#include "database/rules/generatedsale.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "support/toolbox.h"

#include <QDate>

#include <functional>
#include <map>
#include <random>

namespace placementtest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using rulestest::dec;
using testsupport::num;

using Values = QList<std::pair<QString, QVariant>>;
// A main line: goods, quantity, the unit price (list price and unit price alike, discount 100).
inline Values mainLine(const QString &goods, const char *quantity, const char *price = "120")
{
    return {{u"goodno"_s, goods},
            {u"tradeqty"_s, num(quantity)},
            {u"saleprice"_s, num(price)},
            {u"discrate"_s, num("100")},
            {u"saleprice2"_s, num(price)}};
}
// A generated sale's lines, every field of each: goods:quantity:list:unit:cost:rate:gmark:taxrate:gtaxmark:taxamt.
inline std::string generatedLines(const database::rules::GeneratedSale &sale)
{
    QStringList out;
    for (const database::rules::GeneratedSaleLine &l : sale.lines)
        out << QStringList{l.goodno,
                           l.tradeqty.toString(),
                           l.listPrice.toString(),
                           l.unitPrice.toString(),
                           l.cost.toString(),
                           l.discrate.toString(),
                           l.gmark,
                           l.taxrate.toString(),
                           l.gtaxmark,
                           l.taxamt.toString()}
                   .join(u':');
    return out.join(u' ').toStdString();
}
inline Values accessoryLine(const QString &goods, const char *quantity, const QString &stno, const QString &ttype)
{
    return {{u"goodno"_s, goods}, {u"tradeqty"_s, num(quantity)}, {u"stno"_s, stno}, {u"ttype"_s, ttype}};
}

class PlacementDb : public rulestest::RulesDb
{
protected:
    void SetUp() override
    {
        RulesDb::SetUp();
        m_session = std::make_unique<engine::DataSession>(db(), u"cabinet"_s);
        m_views = consignment::placementViews(*m_session);
        m_returns = consignment::counterReturnViews(*m_session);
    }
    void TearDown() override
    {
        m_session.reset();
        RulesDb::TearDown();
    }

    engine::ViewCursor *header() { return m_session->viewCursor(m_views.header); }
    engine::ViewCursor *lines() { return m_views.detail(1); }
    engine::ViewCursor *accessories() { return m_views.detail(2); }

    struct Entry
    {
        QString cabino, ctmno, stno;
        QList<Values> lines, accessories;
        Values head = {};
    };
    // Types a placement into the buffers: a new header row, or the stored one with its lines replaced (the
    // lines' keys kept in order, so an edit keeps the keys it had and new lines get new ones).
    // A new header row, or the stored one of `number`, given the number, customer, warehouse and date.
    static void typeHeader(engine::ViewCursor *h, const QString &key, const QString &dateField, const QString &number,
                           const QString &ctmno, const QString &stno, bool isNew)
    {
        if (isNew) {
            h->appendRow();
        } else {
            h->requery();
            ASSERT_TRUE(h->locate(key, number)) << qPrintable(number);
        }
        h->setValue(key, number);
        h->setValue(u"ctmno"_s, ctmno);
        h->setValue(u"stno"_s, stno);
        h->setValue(dateField, QDate(2026, 12, 21));
    }
    void type(const Entry &e, bool isNew)
    {
        engine::ViewCursor *h = header();
        ASSERT_NO_FATAL_FAILURE(typeHeader(h, u"cabino"_s, u"datadate"_s, e.cabino, e.ctmno, e.stno, isNew));
        for (const auto &[field, value] : e.head)
            h->setValue(field, value);
        fill(*lines(), e.lines);
        fill(*accessories(), e.accessories);
    }
    static void fill(engine::ViewCursor &d, const QList<Values> &rows)
    {
        d.requery();
        QList<QVariant> keys;
        while (d.first()) {
            keys << d.value(u"pkno"_s);
            d.deleteRow();
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            d.appendRow();
            if (i < keys.size())
                d.setValue(u"pkno"_s, keys.at(i));
            for (const auto &[field, value] : rows.at(i))
                d.setValue(field, value);
        }
    }
    documents::DocumentSaveResult save(bool isNew, bool checkStock = false)
    {
        consignment::preparePlacement(m_views, 0);
        documents::DocumentSaveOptions o = consignment::placementSaveOptions(isNew);
        o.checkStock = checkStock;
        return documents::saveStockDocument(m_views, consignment::placementRules(m_views), o);
    }
    void saveOk(const Entry &e, bool isNew)
    {
        type(e, isNew);
        const documents::DocumentSaveResult r = save(isNew);
        ASSERT_TRUE(r.save.saved) << qPrintable(r.save.code + u' ' + r.save.error + u' ' + r.save.hookMessage);
    }
    void remove(const QString &cabino)
    {
        engine::ViewCursor *h = header();
        h->requery();
        ASSERT_TRUE(h->locate(u"cabino"_s, cabino)) << qPrintable(cabino);
        lines()->requery();
        accessories()->requery();
        const documents::DocumentDeleteResult r =
            documents::deleteStockDocument(m_views, consignment::placementRules(m_views));
        ASSERT_TRUE(r.del.deleted) << qPrintable(r.refusal);
    }

    // --- counter returns ---
    engine::ViewCursor *returnHeader() { return m_session->viewCursor(m_returns.header); }
    engine::ViewCursor *returnLines() { return m_returns.detail(1); }

    struct ReturnEntry
    {
        QString upno, ctmno, stno;
        QList<Values> lines;
    };
    void typeReturn(const ReturnEntry &e, bool isNew)
    {
        ASSERT_NO_FATAL_FAILURE(typeHeader(returnHeader(), u"upno"_s, u"tradedate"_s, e.upno, e.ctmno, e.stno, isNew));
        fill(*returnLines(), e.lines);
    }
    documents::DocumentSaveResult saveReturn(bool isNew, bool checkStock = false)
    {
        consignment::prepareCounterReturn(m_returns, 0);
        documents::DocumentSaveOptions o = consignment::counterReturnSaveOptions(isNew);
        o.checkStock = checkStock;
        return documents::saveStockDocument(m_returns, consignment::counterReturnRules(m_returns), o);
    }
    void saveReturnOk(const ReturnEntry &e, bool isNew)
    {
        typeReturn(e, isNew);
        const documents::DocumentSaveResult r = saveReturn(isNew);
        ASSERT_TRUE(r.save.saved) << qPrintable(r.save.code + u' ' + r.save.error + u' ' + r.save.hookMessage);
    }
    void removeReturn(const QString &upno)
    {
        engine::ViewCursor *h = returnHeader();
        h->requery();
        ASSERT_TRUE(h->locate(u"upno"_s, upno)) << qPrintable(upno);
        returnLines()->requery();
        const documents::DocumentDeleteResult r =
            documents::deleteStockDocument(m_returns, consignment::counterReturnRules(m_returns));
        ASSERT_TRUE(r.del.deleted) << qPrintable(r.refusal);
    }
    // A dispatch line (order `tradeno`, key `pkno`) that returns can name.
    void addDispatchLine(const QString &tradeno, int pkno)
    {
        exec(u"INSERT INTO CS_DSITEM (tradeno, pkno) VALUES (?, ?)"_s, {tradeno, pkno});
    }
    Decimal returned(const QString &tradeno, int pkno)
    {
        return stored(db(), u"SELECT upbqty FROM CS_DSITEM WHERE tradeno = ? AND pkno = ?"_s, {tradeno, pkno}, 3)
            .value_or(Decimal());
    }

    // A document kind that a random run saves and deletes beside placements and counter returns: its numbers'
    // prefix, one random line of a goods, its save (new or an edit) and its delete.
    struct RunKind
    {
        QString prefix;
        std::function<Values(const QString &goods, std::mt19937 &rng)> line;
        std::function<void(const QString &number, const QString &ctmno, const QList<Values> &lines, bool isNew)> save;
        std::function<void(const QString &number)> remove;
    };
    // `steps` random saves, edits (quantities, customer, goods) and deletes of placements, counter returns and
    // `own`, three numbers of each, one to three lines over goods G1-G3 and customers C1-C2; `check` after each.
    void randomRun(unsigned seed, int steps, const RunKind &own, const std::function<void()> &check)
    {
        const QStringList goods{u"G1"_s, u"G2"_s, u"G3"_s};
        const QStringList customers{u"C1"_s, u"C2"_s};
        for (const QString &g : goods)
            addGoods(g, "0");
        std::mt19937 rng(seed);
        auto pick = [&](const QStringList &from) { return from.at(int(rng() % unsigned(from.size()))); };
        auto qty = [&] { return QByteArray::number(int(rng() % 9) + 1); };
        std::map<QString, bool> stored;
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(step);
            const unsigned what = rng() % 3;
            const QString number = (what == 0 ? u"P"_s : what == 1 ? u"R"_s : own.prefix) + QString::number(rng() % 3);
            if (rng() % 4 == 0 && stored[number]) {
                if (what == 0)
                    ASSERT_NO_FATAL_FAILURE(remove(number));
                else if (what == 1)
                    ASSERT_NO_FATAL_FAILURE(removeReturn(number));
                else
                    ASSERT_NO_FATAL_FAILURE(own.remove(number));
                stored[number] = false;
                ASSERT_NO_FATAL_FAILURE(check());
                continue;
            }
            const QString ctmno = pick(customers);
            QList<Values> lines;
            for (unsigned n = rng() % 3 + 1; n > 0; --n)
                lines << (what == 2 ? own.line(pick(goods), rng) : mainLine(pick(goods), qty().constData()));
            if (what == 0)
                ASSERT_NO_FATAL_FAILURE(saveOk({number, ctmno, u"W1"_s, lines, {}}, !stored[number]));
            else if (what == 1)
                ASSERT_NO_FATAL_FAILURE(saveReturnOk({number, ctmno, u"W2"_s, lines}, !stored[number]));
            else
                ASSERT_NO_FATAL_FAILURE(own.save(number, ctmno, lines, !stored[number]));
            stored[number] = true;
            ASSERT_NO_FATAL_FAILURE(check());
        }
    }

    Decimal at(const QString &stno, const QString &goods) { return warehouseQuantity(stno, goods).value_or(Decimal()); }
    Decimal total(const QString &goods) { return goodsQuantity(goods).value_or(Decimal()); }
    std::unique_ptr<engine::DataSession> m_session;
    framework::DocumentViews m_views;
    framework::DocumentViews m_returns;
};

} // namespace placementtest
