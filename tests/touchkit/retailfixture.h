#pragma once

// Fixture of the retail goods tiles' tests: goods, customers and the retail side tables written into the test data
// folder, settings by position, a fixed clock, and a scripted side that holds the sale in memory and records what
// the click hands the host.
#include "engine/session.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "touchfixture.h"
#include "touchkit/host/tshost.h"
#include "touchkit/retail/click.h"
#include "touchkit/tables/touchdata.h"

#include <QDateTime>

#include <functional>

namespace engine {
inline void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}
} // namespace engine

namespace touchtest {

using engine::Decimal;

inline Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// The host side of a touch as a test scripts it.
class ScriptedSide : public touchkit::retail::TouchSide
{
public:
    explicit ScriptedSide(engine::Database &db) : m_data(db), m_db(db) {}
    touchkit::TouchData &data() override { return m_data; }
    engine::DataSession &session() override { return m_db.defaultSession(); }
    touchkit::retail::HostBoxes boxes() override { return hostBoxes; }
    std::optional<touchkit::retail::Sale> readSale() override { return sale; }
    bool writeSale(touchkit::retail::Sale &s, int current) override
    {
        qint64 count = 0, highest = 0;
        for (const auto &l : s.lines)
            if (!l.removed) {
                ++count;
                highest = std::max<qint64>(highest, l.lineNo.unitsAt(0));
            }
        if (!touchkit::tshost::linesFit(count, highest))
            return false;
        ++writes;
        touchkit::retail::Sale kept = s;
        kept.lines.clear();
        for (const auto &l : s.lines)
            if (!l.removed) {
                kept.lines.push_back(l);
                kept.lines.back().row = int(kept.lines.size()) - 1;
                kept.lines.back().changed = false;
            }
        currentPkno = current >= 0 ? s.lines[size_t(current)].pkno : 0;
        sale = kept;
        return true;
    }
    void openPrice(touchkit::retail::SaleLine &line) override
    {
        ++openPrices;
        if (openPriceTo)
            line.saleprice = *openPriceTo;
    }
    touchkit::promotions::AddOnAnswer pickAddOn(const QString &, const touchkit::promotions::AddOnOffer &offer) override
    {
        offers.push_back(offer);
        return addOnAnswer ? addOnAnswer(offer) : touchkit::promotions::AddOnAnswer{};
    }
    void pickProcesses(const QString &form, touchkit::retail::ProcessPick &pick) override
    {
        pickers << form;
        if (processPicker)
            processPicker(pick);
    }
    QString secondScreenFile() const override { return screenFile; }
    void show(const touchkit::retail::Shown &s) override { shown = s; }
    void pole(touchkit::pole::Layout layout, const touchkit::pole::Values &values) override
    {
        poles.push_back({layout, values});
    }
    void editLine() override { ++edits; }
    int peopleCount() override
    {
        ++peopleAsked;
        return peopleReply;
    }

    // The lines that stay, as the host would hold them.
    const std::vector<touchkit::retail::SaleLine> &lines() const { return sale->lines; }

    touchkit::retail::HostBoxes hostBoxes;
    std::optional<touchkit::retail::Sale> sale = touchkit::retail::Sale{};
    int writes = 0, openPrices = 0, edits = 0;
    // peopleadd: how often it was asked, and the count it replies.
    int peopleAsked = 0, peopleReply = 0;
    qint64 currentPkno = 0;
    std::optional<Decimal> openPriceTo;
    std::function<touchkit::promotions::AddOnAnswer(const touchkit::promotions::AddOnOffer &)> addOnAnswer;
    std::vector<touchkit::promotions::AddOnOffer> offers;
    std::function<void(touchkit::retail::ProcessPick &)> processPicker;
    QStringList pickers;
    QString screenFile;
    touchkit::retail::Shown shown;
    std::vector<std::pair<touchkit::pole::Layout, touchkit::pole::Values>> poles;

private:
    touchkit::TouchData m_data;
    engine::Database &m_db;
};

class RetailTest : public TouchTest
{
protected:
    void SetUp() override
    {
        TouchTest::SetUp();
        // Decimals: quantities 3, prices 2, amounts 0 unless a test says otherwise.
        setDecimals(3, 2, 0);
        at(QDateTime(QDate(2025, 3, 12), QTime(12, 0))); // a Wednesday
        side = std::make_unique<ScriptedSide>(db());
        side->screenFile = m_folder.path() + u"/scr2.db"_s;
    }
    void TearDown() override
    {
        side.reset();
        TouchTest::TearDown();
    }
    void setDecimals(int q, int p, int a)
    {
        runtime::Settings::instance().setMark(u'1', 250, 1, QString::number(q));
        runtime::Settings::instance().setMark(u'1', 251, 1, QString::number(p));
        runtime::Settings::instance().setMark(u'1', 252, 1, QString::number(a));
    }
    static void mark(char key, int pos, const QString &value)
    {
        runtime::Settings::instance().setMark(QChar::fromLatin1(key), pos, value.size(), value);
    }
    // The computer's clock and the working date.
    static void at(const QDateTime &now)
    {
        runtime::env().setClock([now] { return now; });
        runtime::env()._xtoday = now.date();
    }
    // A goods of GOODS with its TSGOODS fields.
    void goods(const QString &code, const QVariantMap &fields = {}, const QVariantMap &touch = {})
    {
        QVariantMap g{{u"goodno"_s, code}, {u"goodname"_s, u"商品"_s + code}, {u"listprice"_s, 100}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            g[it.key()] = it.value();
        insert(u"GOODS"_s, g);
        if (!touch.isEmpty()) {
            QVariantMap t = touch;
            t[u"goodno"_s] = code;
            insert(u"TSGOODS"_s, t);
        }
    }
    void insert(const QString &table, const QVariantMap &values)
    {
        QString err;
        engine::DataSession &session = db().defaultSession();
        engine::TableCursor *c = session.tableCursor(u"fx_"_s + table.toLower());
        if (!c)
            c = session.useTable(table, u"fx_"_s + table.toLower(), &err);
        ASSERT_TRUE(c && c->appendBlank(&err) && c->replace(values, &err)) << table.toStdString() << err.toStdString();
    }
    // A promotion row (PROMOTION1 or PROMOTION2) of March 2025, the whole day unless the row gives its hours.
    void promotion(const QString &table, QVariantMap values)
    {
        values.insert(u"begdate"_s, values.value(u"begdate"_s, QDate(2025, 3, 1)));
        values.insert(u"enddate"_s, values.value(u"enddate"_s, QDate(2025, 3, 31)));
        if (!values.contains(u"endhour"_s)) {
            values[u"endhour"_s] = 23;
            values[u"endmin"_s] = 59;
        }
        insert(table, values);
    }
    // An assembled goods' bill of materials: its BOM row and one BITEM row per part, in order.
    void billOfMaterials(const QString &prodno, const std::vector<std::pair<QString, Decimal>> &parts)
    {
        insert(u"BOM"_s, {{u"prodno"_s, prodno}});
        int line = 0;
        for (const auto &[goodno, qty] : parts)
            insert(u"BITEM"_s, {{u"prodno"_s, prodno},
                                {u"line_no"_s, ++line},
                                {u"goodno"_s, goodno},
                                {u"bomqty"_s, QVariant::fromValue(qty)}});
    }
    // The scripted sale's lines: number, goods, quantity x price, kind, group and main goods code.
    QStringList lineTexts() const
    {
        QStringList out;
        for (const touchkit::retail::SaleLine &l : side->lines())
            out << u"%1 %2 %3x%4 %5 g%6 %7"_s.arg(l.lineNo.toString(0), l.goodno.trimmed(), l.tradeqty.toString(0),
                                                  l.saleprice.toString(0), l.okind.trimmed(), QString::number(l.bpkno),
                                                  l.prodno.trimmed());
        return out;
    }
    touchkit::retail::TouchResult touch(const touchkit::retail::Profile &profile, const QString &code)
    {
        return touchkit::retail::runClick(profile, *side, code);
    }
    static touchkit::retail::SaleLine existing(int lineNo, qint64 pkno, const QString &goodno, const char *qty,
                                               const char *price)
    {
        touchkit::retail::SaleLine l;
        l.lineNo = Decimal::fromInt(lineNo);
        l.pkno = pkno;
        l.goodno = goodno;
        l.tradeqty = dec(qty);
        l.saleprice = dec(price);
        l.saleprice2 = dec(price);
        return l;
    }

    std::unique_ptr<ScriptedSide> side;
};

} // namespace touchtest
