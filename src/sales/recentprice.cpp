/*
 * Lists the earlier sales or quotation prices of one goods item for one customer and lets the user
 * pick one. pickRecentPrice runs the whole path: buildRecentPriceList opens the list as a cursor
 * and leaves its alias in the session variable cTfile, the window finds it there in Init, and
 * choose answers with a reply string that recentPriceReply turns back into a price. The list has
 * to stay open until the window has returned, and is then closed. kindOf supplies the table, field
 * names and captions that differ between the two histories.
 */
#include "sales/recentprice.h"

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

namespace sales {

namespace {

struct HistoryKind
{
    const char16_t *table, *date, *number, *formSet, *caption, *dateCaption, *numberCaption, *priceCaption;
};

const HistoryKind &kindOf(PriceHistory h)
{
    static const HistoryKind sales{u"OPITEM",       u"tradedate", u"tradeno",  u"lookprice",
                                   u"最近銷貨售價", u"銷貨日期",  u"銷貨單號", u"售    價"};
    static const HistoryKind quotes{u"QITEM",    u"datadate", u"quotno",  u"lookcqpri", u"客戶最近報價單價",
                                    u"報價日期", u"報價單號", u"報價單價"};
    return h == PriceHistory::Sales ? sales : quotes;
}

QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

QString buildRecentPriceList(engine::DataSession &session, PriceHistory history, const QString &ctmno,
                             const QString &goodno)
{
    const HistoryKind &k = kindOf(history);
    // The customer and goods are bound values; the customer's name comes from the customer master.
    engine::ViewDef q;
    q.kind = engine::ViewKind::Search;
    // The ?1 <> '' test leaves the list empty for a blank customer instead of gathering lines
    // stored without one. The name is a subquery limited to one row, so a customer code found
    // twice in ctm does not double the price lines, and one not found shows a blank name.
    q.sql =
        u"SELECT i.%1, i.%2, i.ctmno, ifnull((SELECT c.ctmname FROM ctm c WHERE c.ctmno = i.ctmno ORDER BY"
        u" c.recno LIMIT 1), '') AS ctmname, i.saleprice FROM %3 i WHERE ?1 <> '' AND i.ctmno = ?1 AND i.goodno = ?2"
        u" ORDER BY i.%1 DESC, i.recno DESC"_s.arg(str(k.date), str(k.number), str(k.table));
    q.parameters = {u"__recent_ctmno"_s, u"__recent_goodno"_s};
    // ctmname is an expression in the query, not a field of the line table, so its type and width
    // are declared here.
    engine::FieldDef name;
    name.name = u"ctmname"_s;
    name.type = engine::FieldType::Char;
    name.width = 50;
    q.computedFields.push_back(name);

    const QString alias = runtime::tempfile(u'C');
    session.setVariable(q.parameters.at(0), engine::big5::rtrim(ctmno));
    session.setVariable(q.parameters.at(1), engine::big5::rtrim(goodno));
    engine::ViewCursor *v = session.useQuery(q, alias, true);
    if (v) {
        v->setFetchSize(0); // every earlier line, without a limit
        if (!v->requery()) {
            session.close(alias);
            v = nullptr;
        }
    }
    // Cleared on success and failure alike, before the early return, so the codes do not linger in
    // the opener's session.
    session.setVariable(q.parameters.at(0), QVariant());
    session.setVariable(q.parameters.at(1), QVariant());
    if (!v)
        return QString();
    v->first();
    session.setVariable(u"cTfile"_s, alias);
    return alias;
}

// Reads Y followed by a price 14 wide, the form lookprice::choose writes; both must change
// together. A price of 12.5 arrives as Y, seven blanks and 12.5000. NOSHOW, an empty reply or an
// unreadable number leaves chosen unset, which keeps a picked price of 0 apart from no pick.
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

RecentPricePick pickRecentPrice(framework::stdforms *opener, PriceHistory history, const QString &ctmno,
                                const QString &goodno)
{
    if (!opener || !opener->session())
        return {};
    engine::DataSession &s = *opener->session();
    // Reset first so that a price picked in an earlier call does not remain when this one ends
    // without a choice.
    s.setVariable(u"nSaleprice"_s, QVariant::fromValue(Decimal()));
    const QString alias = buildRecentPriceList(s, history, ctmno, goodno);
    if (alias.isEmpty())
        return {};
    const std::optional<QString> reply = framework::callWindow(str(kindOf(history).formSet), {}, opener);
    s.close(alias);
    return recentPriceReply(reply.value_or(QString()));
}

void showPickList(framework::showgrid *list, const QString &alias)
{
    list->setRecordSource(alias);
    list->model()->reload();
    list->grid1()->reloadRows();
    // An empty list has no cell to activate, but the grid still takes the focus below.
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
    // The decimals setting applies to the display only: choose reads the model's value, so
    // rounding on screen does not reach the price handed back.
    price.display = [](const CursorModel &m, int row) {
        // The unit-price mask: width 14 in the price decimals.
        const int decimals = runtime::getmark(251, 1).toInt();
        const std::optional<Decimal> d = engine::toDecimal(m.value(row, u"saleprice"_s));
        return d ? d->toString(decimals).rightJustified(14) : QString();
    };
    m_list->setColumns({masters::listColumn(str(k.date), str(k.dateCaption), 90),
                        masters::listColumn(str(k.number), str(k.numberCaption), 100),
                        masters::listColumn(u"ctmno"_s, u"客戶代號"_s, 90),
                        masters::listColumn(u"ctmname"_s, u"客戶名稱"_s, 220), price});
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
    // Set before anything can fail, so leaving without a choice already answers NOSHOW.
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

void lookprice::choose()
{
    // Without an active cell the model's current row counts as the choice.
    const int row = m_list->grid1()->activeRow() >= 0 ? m_list->grid1()->activeRow() : m_list->model()->currentRow();
    // OK on an empty list chooses nothing: the line keeps its price.
    if (row >= 0 && row < m_list->model()->rowCount()) {
        const std::optional<Decimal> price = engine::toDecimal(m_list->model()->value(row, u"saleprice"_s));
        const Decimal p = price.value_or(Decimal());
        session()->setVariable(u"nSaleprice"_s, QVariant::fromValue(p));
        setPshowmark(true);
        setPkeyvalue(u"Y"_s + p.toString(4).rightJustified(14));
    } else {
        setPkeyvalue(u"NOSHOW"_s);
    }
    release();
}

} // namespace sales
