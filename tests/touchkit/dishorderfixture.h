#pragma once

// Fixture of the dish order's tests: the choices of the sample menu's dishes 1 and 2 (choicefixture.h) with their
// flags on the dish rows (dish 1: 2 sizes, 6 seasoning sets; dish 2: a combo of 2 groups), a demo host tsorder open
// on a new order, and the screens and pickers answered from a script.
#include "choicefixture.h"

#include "engine/cursor.h"
#include "engine/value.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "touchkit/menubook/dishorder.h"
#include "touchkit/promotions/promotionpass.h"
#include "touchkit/tsorder.h"

#include <deque>

namespace touchtest {

// The screens and pickers of a dish order, answered in order from queues; every call recorded.
class ScriptedPickers : public touchkit::DishScreens, public touchkit::promotions::PromotionPickers
{
public:
    struct Call
    {
        QString screen;
        touchkit::ChoiceScreenCall call;
    };
    std::optional<touchkit::ChoiceState> choose(const QString &screen, const touchkit::ChoiceScreenCall &call) override
    {
        calls.push_back({screen, call});
        if (states.empty())
            return std::nullopt;
        std::optional<touchkit::ChoiceState> s = states.front();
        states.pop_front();
        return s;
    }
    touchkit::promotions::AddOnAnswer getitemg(const touchkit::promotions::AddOnOffer &offer) override
    {
        offers.push_back(offer);
        if (addOns.empty())
            return {};
        const touchkit::promotions::AddOnAnswer a = addOns.front();
        addOns.pop_front();
        return a;
    }
    std::vector<touchkit::promotions::CompanionRow>
    gettsmenui2(const std::vector<touchkit::promotions::CompanionRow> &rows) override
    {
        companions.push_back(rows);
        return rows;
    }

    std::deque<std::optional<touchkit::ChoiceState>> states;
    std::deque<touchkit::promotions::AddOnAnswer> addOns;
    std::vector<Call> calls;
    std::vector<touchkit::promotions::AddOnOffer> offers;
    std::vector<std::vector<touchkit::promotions::CompanionRow>> companions;
};

inline engine::Decimal dec(const char *text)
{
    return engine::Decimal::fromString(QString::fromLatin1(text));
}

class DishOrderTest : public ChoiceTest
{
protected:
    void SetUp() override
    {
        ChoiceTest::SetUp();
        exec(u"UPDATE TSMMG SET sizeqty = 2, tstqty = 6 WHERE tsmno = 'A' AND pkno = 1"_s);
        exec(u"UPDATE TSMMG SET pakmark = 1, pakqty = 2 WHERE tsmno = 'A' AND pkno = 2"_s);
        m_host = new touchkit::tsorder;
        ASSERT_TRUE(m_host->open());
        ASSERT_TRUE(m_host->newOrder());
    }
    // The tile of dish d of book A (goods TSG00d, name 菜d), at the tile's price.
    static touchkit::DishTouch tileOf(int d, const engine::Decimal &price = {}, int kind = 1)
    {
        return {u"TSG%1"_s.arg(d, 3, 10, QChar(u'0')), u"菜%1"_s.arg(d), u"A"_s, price, kind, d};
    }
    bool touch(const touchkit::DishTouch &tile)
    {
        touchkit::DishOrder order(*m_host, m_pickers, m_pickers);
        const bool result = order.touch(tile);
        m_outcome = order.outcome();
        return result;
    }
    bool touch(int d, const engine::Decimal &price = {}, int kind = 1) { return touch(tileOf(d, price, kind)); }
    engine::ViewCursor *lines() { return m_host->session()->viewCursor(u"opitem_v"_s); }
    engine::ViewCursor *header() { return m_host->session()->viewCursor(u"outp_v"_s); }
    qint64 lineCount() { return lines()->rowCount(); }
    QVariant at(int row, const char *field)
    {
        return lines()->valueAt(row, lines()->fieldIndex(QString::fromLatin1(field)));
    }
    QString text(int row, const char *field) { return at(row, field).toString().trimmed(); }
    engine::Decimal num(int row, const char *field)
    {
        return engine::toDecimal(at(row, field)).value_or(engine::Decimal());
    }
    qint64 counter(const char *field)
    {
        return engine::toDecimal(header()->value(header()->fieldIndex(QString::fromLatin1(field))))
            .value_or(engine::Decimal())
            .unitsAt(0);
    }
    QString box(const char *name)
    {
        if (auto *g = m_host->findChild<framework::getkey *>(QString::fromLatin1(name)))
            return g->value().trimmed();
        auto *s = m_host->findChild<QLineEdit *>(QString::fromLatin1(name));
        return s ? s->text().trimmed() : QString();
    }

    touchkit::tsorder *m_host = nullptr;
    ScriptedPickers m_pickers;
    touchkit::DishOutcome m_outcome = touchkit::DishOutcome::Nothing;
};

} // namespace touchtest
