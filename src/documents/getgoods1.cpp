/*
 * Lists a supplier's goods with the latest price of each and hands the chosen code back in the
 * session variable cSelgoodno. Init reads the supplier from cSelsupno and opens the list under a
 * temporary alias. Choosing and quitting both end in answer(), which stores the result and
 * releases the window; unload() closes the view.
 */
#include "documents/getgoods1.h"

#include "documents/docsearch.h"
#include "engine/big5.h"
#include "engine/catalogue.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/showgrid.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"
#include "runtime/env.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace documents {

namespace {

constexpr int kGoodsWidth = 20;
const QString kSupplierParameter = u"__getgoods1_supno"_s;

} // namespace

engine::ViewCursor *openSupplierGoods(engine::DataSession &session, const QString &supplier, const QString &alias)
{
    const engine::Database &db = session.database();
    const engine::TableDef *items = db.table(u"IPITEM"_s);
    const engine::FieldDef *price = items ? items->field(u"saleprice"_s) : nullptr;
    if (!price || !db.table(u"GOODS"_s))
        return nullptr;
    // A code left blank after the cut lists all goods, with no supplier condition.
    const QString code = engine::big5::rtrim(engine::big5::cut(supplier, kNumberWidth));
    const bool all = code.trimmed().isEmpty();
    engine::ViewDef v;
    v.kind = engine::ViewKind::Search;
    // The newest tradedate wins and the higher recno breaks a tie: of two rows of one day, recno 7
    // and 9, the price of 9 is shown. Goods without a matching row show 0.
    const QString latest =
        u"IFNULL((SELECT i.saleprice FROM IPITEM i WHERE i.goodno = g.goodno%1 ORDER BY "
        u"i.tradedate DESC, i.recno DESC LIMIT 1), 0) AS lastprice"_s.arg(all ? QString() : u" AND i.supno = ?"_s);
    const QString where = all ? QString()
                              : u" WHERE g.supno = ? OR EXISTS (SELECT 1 FROM IPITEM b WHERE b.goodno = g.goodno AND "
                                u"b.supno = ?)"_s;
    v.sql = u"SELECT g.goodno, g.goodname, g.unit, %1 FROM GOODS g%2 ORDER BY g.goodno"_s.arg(latest, where);
    // One entry for each placeholder: the first in the price subquery, two in the WHERE clause. A
    // condition added or dropped must change this list too.
    if (!all)
        v.parameters = {kSupplierParameter, kSupplierParameter, kSupplierParameter};
    // The computed column borrows the definition of saleprice under its own name.
    engine::FieldDef lastprice = *price;
    lastprice.name = u"lastprice"_s;
    v.computedFields.push_back(lastprice);
    // The parameter must be set before useQuery and is emptied afterwards, even when no cursor
    // comes back.
    session.setVariable(kSupplierParameter, code);
    engine::ViewCursor *c = session.useQuery(v, alias);
    session.setVariable(kSupplierParameter, QVariant());
    return c;
}

getgoods1::getgoods1() : stdforms(u"getgoods1"_s)
{
    setCaption(u"廠商貨品瀏覽"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    m_list->setColumns(
        {masters::listColumn(u"goodno"_s, u"貨品編號"_s, 150), masters::listColumn(u"goodname"_s, u"貨品名稱"_s, 260),
         masters::listColumn(u"unit"_s, u"單位"_s, 50), masters::listColumn(u"lastprice"_s, u"最近進價"_s, 100)});
    layout->addWidget(m_list, 1);
    m_list->chooseHandler = [this] {
        const int row = m_list->model()->currentRow();
        answer(row < 0 ? QString() : m_list->keyValue(row));
    };
    m_list->quitHandler = [this] { answer(QString()); };
    resize(640, 400);
}

bool getgoods1::Init(const QVariantList &)
{
    engine::DataSession *s = session();
    if (!s)
        return false;
    // Blanked before the list opens, so a failed opening leaves no earlier choice behind.
    s->setVariable(u"cSelgoodno"_s, QString(kGoodsWidth, u' '));
    setPkeyvalue(QString(kGoodsWidth, u' '));
    m_alias = runtime::tempfile(u'C');
    if (!openSupplierGoods(*s, s->variable(u"cSelsupno"_s).toString(), m_alias))
        return false;
    return m_list->showCursor(s, m_alias);
}

void getgoods1::answer(const QString &code)
{
    // Quitting, or choosing with no current row, arrives here empty and becomes 20 blanks.
    const QString value = code.trimmed().isEmpty() ? QString(kGoodsWidth, u' ') : code;
    if (session())
        session()->setVariable(u"cSelgoodno"_s, value);
    setPkeyvalue(value);
    release();
}

void getgoods1::unload()
{
    if (session() && !m_alias.isEmpty())
        session()->close(m_alias);
}

} // namespace documents
