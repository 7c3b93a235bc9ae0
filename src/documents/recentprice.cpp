/*
 * Lets a document window look up the prices on a partner's earlier lines for one goods and take
 * one of them. pickRecentPrice runs the round: it has the query cursor opened, calls the dialog
 * and turns the reply text into a RecentPricePick. The cursor's name reaches the dialog through
 * the session variable `cTfile`, so the list must be built before the window opens and closed only
 * after it has returned. A chosen price travels back both in `nSaleprice` and in the reply;
 * pickRecentPrice reads the reply. What differs between sales, quotations and purchases sits in
 * the HistoryKind tables.
 */
#include "documents/recentprice.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/gridcolumns.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;
using framework::CursorModel;

namespace documents {

namespace {

// The tables in kindOf fill these fields by position, and every field has the same type, so two
// swapped entries still compile and show up only as a wrong query or a wrong heading.
struct HistoryKind
{
    const char16_t *table, *date, *number, *formSet, *caption, *dateCaption, *numberCaption, *priceCaption;
    // The partner: its field in the lines, its master, the master's name field, and their captions.
    const char16_t *partner, *master, *name, *partnerCaption, *nameCaption;
};

const HistoryKind &kindOf(PriceHistory h)
{
    static const HistoryKind sales{u"OPITEM",   u"tradedate", u"tradeno",  u"lookprice", u"最近銷貨售價",
                                   u"銷貨日期", u"銷貨單號",  u"售    價", u"ctmno",     u"CTM",
                                   u"ctmname",  u"客戶代號",  u"客戶名稱"};
    static const HistoryKind quotes{u"QITEM",    u"datadate", u"quotno",   u"lookcqpri", u"客戶最近報價單價",
                                    u"報價日期", u"報價單號", u"報價單價", u"ctmno",     u"CTM",
                                    u"ctmname",  u"客戶代號", u"客戶名稱"};
    static const HistoryKind purchases{u"IPITEM",   u"tradedate", u"tradeno",  u"lookiprice", u"最近進貨進價",
                                       u"進貨日期", u"進貨單號",  u"進    價", u"supno",      u"SUP",
                                       u"supname",  u"廠商代號",  u"廠商名稱"};
    // Purchases leaves the switch and takes the return below, which gives every path a result. The
    // tables are static, so the returned reference stays valid after the call.
    switch (h) {
    case PriceHistory::Sales:
        return sales;
    case PriceHistory::Quotations:
        return quotes;
    case PriceHistory::Purchases:
        break;
    }
    return purchases;
}

QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

QString buildRecentPriceList(engine::DataSession &session, PriceHistory history, const QString &partner,
                             const QString &goodno)
{
    const HistoryKind &k = kindOf(history);
    // The partner and goods are bound values; the partner's name comes from its master.
    engine::ViewDef q;
    q.kind = engine::ViewKind::Search;
    // For sales this reads tradedate, tradeno, ctmno, the name and saleprice from OPITEM. The name
    // comes from a subquery with LIMIT 1 rather than a join, so a partner missing from the master
    // does not drop its lines and a code stored twice there does not double them. The test on ?1
    // keeps lines with an empty partner code from matching an empty argument.
    q.sql = u"SELECT i.%1, i.%2, i.%4, ifnull((SELECT c.%6 FROM %5 c WHERE c.%4 = i.%4 ORDER BY c.recno LIMIT 1),"
            u" '') AS %6, i.saleprice FROM %3 i WHERE ?1 <> '' AND i.%4 = ?1 AND i.goodno = ?2"
            u" ORDER BY i.%1 DESC, i.recno DESC"_s.arg(str(k.date), str(k.number), str(k.table), str(k.partner),
                                                       str(k.master), str(k.name));
    q.parameters = {u"__recent_partner"_s, u"__recent_goodno"_s};
    engine::FieldDef name;
    name.name = str(k.name);
    name.type = engine::FieldType::Char;
    name.width = 50;
    // The name is a subquery's result and no field of the line table, so its type and width are
    // given here.
    q.computedFields.push_back(name);

    const QString alias = runtime::tempfile(u'C');
    // Both variables must be set before the query runs, as they supply ?1 and ?2 in the order of
    // q.parameters.
    session.setVariable(q.parameters.at(0), engine::big5::rtrim(partner));
    session.setVariable(q.parameters.at(1), engine::big5::rtrim(goodno));
    engine::ViewCursor *v = session.useQuery(q, alias, true);
    if (v) {
        v->setFetchSize(0); // every earlier line, without a limit
        // A failed requery does not return at once: it closes the cursor and falls through with a
        // null pointer, so the two parameter variables are emptied on this path too.
        if (!v->requery()) {
            session.close(alias);
            v = nullptr;
        }
    }
    session.setVariable(q.parameters.at(0), QVariant());
    session.setVariable(q.parameters.at(1), QVariant());
    if (!v)
        return QString();
    v->first();
    // Written only once the cursor is open and filled; lookprice::Init finds the list by this
    // name.
    session.setVariable(u"cTfile"_s, alias);
    return alias;
}

// Reads back what lookprice::choose wrote: after the "Y" come 14 characters, leading blanks
// included. "NOSHOW", an empty text or an unreadable number gives chosen = false. A price of 0 is
// a valid choice, so callers must test `chosen` and not the price.
RecentPricePick recentPriceReply(const QString &reply)
{
    RecentPricePick p;
    if (!reply.startsWith(u'Y'))
        return p;
    const std::optional<Decimal> d = Decimal::parse(reply.mid(1, 14));
    if (!d)
        return p;
    p.chosen = true;
    p.price = *d;
    return p;
}

RecentPricePick pickRecentPrice(framework::stdforms *opener, PriceHistory history, const QString &partner,
                                const QString &goodno)
{
    if (!opener || !opener->session())
        return {};
    engine::DataSession &s = *opener->session();
    // Reset before anything can fail, so that without a pick the variable holds 0 and not the
    // price of an earlier round.
    s.setVariable(u"nSaleprice"_s, QVariant::fromValue(Decimal()));
    const QString alias = buildRecentPriceList(s, history, partner, goodno);
    if (alias.isEmpty())
        return {};
    const std::optional<QString> reply = framework::callWindow(str(kindOf(history).formSet), {}, opener);
    s.close(alias);
    // A window that hands back no reply counts as an empty text, hence as no choice.
    return recentPriceReply(reply.value_or(QString()));
}

// The order matters: the model is tied to the cursor and reloaded first, then the grid takes over
// its rows, and only then can a cell be activated. An empty list gets the focus but no active
// cell.
void showPickList(framework::showgrid *list, const QString &alias)
{
    list->setRecordSource(alias);
    list->model()->reload();
    list->grid1()->reloadRows();
    if (list->model()->rowCount() > 0)
        list->grid1()->activateCell(0, 0);
    list->grid1()->setFocus(Qt::OtherFocusReason);
}

lookprice::lookprice(PriceHistory history) : stdforms(str(kindOf(history).formSet)), m_history(history)
{
    const HistoryKind &k = kindOf(history);
    setCaption(str(k.caption));
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    CursorModel::Column price = masters::listColumn(u"saleprice"_s, str(k.priceCaption), 110);
    // Replaces the column's display only: choose() reads the stored value, so the rounding to the
    // price decimals shown here does not reach the picked price. A value that is no number shows
    // as blank.
    price.display = [](const CursorModel &m, int row) {
        // The unit-price mask: width 14 in the price decimals.
        const int decimals = runtime::priceDecimals();
        const std::optional<Decimal> d = engine::toDecimal(m.value(row, u"saleprice"_s));
        return d ? d->toString(decimals).rightJustified(14) : QString();
    };
    m_list->setColumns({masters::listColumn(str(k.date), str(k.dateCaption), 90),
                        masters::listColumn(str(k.number), str(k.numberCaption), 100),
                        masters::listColumn(str(k.partner), str(k.partnerCaption), 90),
                        masters::listColumn(str(k.name), str(k.nameCaption), 220), price});
    m_list->chooseHandler = [this] { choose(); };
    m_list->quitHandler = [this] {
        setPkeyvalue(u"NOSHOW"_s);
        release();
    };
    layout->addWidget(m_list, 1);
    resize(640, 320);
}

bool lookprice::Init(const QVariantList &)
{
    // Starts from the no-choice reply; choose() replaces it only when a row of the list is picked.
    setPkeyvalue(u"NOSHOW"_s);
    engine::DataSession *s = session();
    m_alias = s ? s->variable(u"cTfile"_s).toString().trimmed() : QString();
    engine::Cursor *c = s && !m_alias.isEmpty() ? s->cursor(m_alias) : nullptr;
    if (!c)
        return false;
    c->first();
    showPickList(m_list, m_alias);
    return true;
}

// Takes the grid's active row, or the model's current row when the grid has none. The reply must
// be set before release() ends the dialog.
void lookprice::choose()
{
    const int row = m_list->grid1()->activeRow() >= 0 ? m_list->grid1()->activeRow() : m_list->model()->currentRow();
    // OK on an empty list chooses nothing: the line keeps its price.
    if (row >= 0 && row < m_list->model()->rowCount()) {
        const std::optional<Decimal> price = engine::toDecimal(m_list->model()->value(row, u"saleprice"_s));
        const Decimal p = price.value_or(Decimal());
        session()->setVariable(u"nSaleprice"_s, QVariant::fromValue(p));
        setPshowmark(true);
        // recentPriceReply depends on this layout. A price of 12.5 becomes "12.5000", padded with
        // 7 blanks to 14 characters behind the "Y".
        setPkeyvalue(u"Y"_s + p.toString(4).rightJustified(14));
    } else {
        setPkeyvalue(u"NOSHOW"_s);
    }
    release();
}

} // namespace documents
