#include "masters/lookunitchg.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/cursormodel.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masters {

namespace {
constexpr int kUnitWidth = 4;
constexpr int kValueWidth = 10;
constexpr int kValueDecimals = 4;
} // namespace

QString lookunchgText(const UnitConversionPick &pick)
{
    return engine::big5::pad(pick.punit1, kUnitWidth) +
           pick.pquan1.toString(kValueDecimals).rightJustified(kValueWidth, u' ') +
           pick.pquan2.toString(kValueDecimals).rightJustified(kValueWidth, u' ');
}

std::optional<UnitConversionPick> readLookunchg(const QString &text)
{
    if (text == u"NOSHOW"_s)
        return std::nullopt;
    // The unit counts bytes (a Chinese unit name takes two of its four positions).
    const QString unit = engine::big5::cut(text, kUnitWidth);
    const QString rest = text.mid(unit.size());
    const std::optional<engine::Decimal> q1 = engine::Decimal::parse(rest.left(kValueWidth).trimmed());
    const std::optional<engine::Decimal> q2 = engine::Decimal::parse(rest.mid(kValueWidth, kValueWidth).trimmed());
    if (!q1 || !q2 || engine::big5::width(unit) != kUnitWidth)
        return std::nullopt;
    UnitConversionPick pick;
    pick.punit1 = engine::big5::rtrim(unit);
    pick.pquan1 = *q1;
    pick.pquan2 = q2->isZero() ? engine::Decimal::fromInt(1) : *q2;
    return pick;
}

lookunitchg::lookunitchg(const QString &name) : stdforms(name), m_variables(name == u"lookunitchg"_s)
{
    setCaption(m_variables ? u"單位換算瀏覽視窗"_s : u"換算單位資料轉帳瀏覽視窗"_s);
    setWindowModality(Qt::ApplicationModal);
    setPsetbackcolor(0);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    if (m_variables)
        m_list->setColumns({{u"punit1"_s, u"銷貨單位"_s, false, 80},
                            {u"pquan1"_s, u"子換算值"_s, false, 100},
                            {u"pquan2"_s, u"母換算值"_s, false, 100}});
    else
        m_list->setColumns({{u"pquan2"_s, u"銷貨值"_s, false, 100},
                            {u"punit1"_s, u"銷貨單位"_s, false, 80},
                            {u"remchg"_s, u"*"_s, false, 24},
                            {u"pquan1"_s, u"庫存值"_s, false, 100},
                            {u"unit"_s, u"庫存單位"_s, false, 80}});
    m_list->chooseHandler = [this] { choose(); };
    m_list->quitHandler = [this] { quit(); };
    layout->addWidget(m_list, 1);
    resize(420, 320);
}

bool lookunitchg::Init(const QVariantList &args)
{
    setPuserright(u"1111111111"_s);
    if (!session())
        return false;
    m_alias = args.value(0).toString().trimmed();
    if (m_alias.isEmpty())
        m_alias = session()->variable(u"cTaliasC"_s).toString().trimmed();
    if (!m_list->showCursor(session(), m_alias))
        return false;
    if (m_variables) {
        // The caller's preset: nothing chosen yet.
        handOver({QString(), engine::Decimal(), engine::Decimal()});
    }
    setPkeyvalue(u"NOSHOW"_s);
    return true;
}

void lookunitchg::handOver(const UnitConversionPick &pick)
{
    if (!m_variables || !session())
        return;
    session()->setVariable(u"cPunit1"_s, pick.punit1);
    session()->setVariable(u"nPquan1"_s, QVariant::fromValue(pick.pquan1));
    session()->setVariable(u"nPquan2"_s, QVariant::fromValue(pick.pquan2));
}

void lookunitchg::choose()
{
    engine::Cursor *c = session() ? session()->cursor(m_alias) : nullptr;
    const int row = m_list->model()->currentRow();
    if (!c || row < 0 || c->eof()) {
        quit();
        return;
    }
    const UnitConversionPick pick{c->text(u"punit1"_s), c->number(u"pquan1"_s), c->number(u"pquan2"_s)};
    handOver(pick);
    setPkeyvalue(lookunchgText(pick));
    setPshowmark(true);
    release();
}

void lookunitchg::quit()
{
    handOver({QString(), engine::Decimal(), engine::Decimal()});
    setPkeyvalue(u"NOSHOW"_s);
    setPshowmark(false);
    release();
}

} // namespace masters
