/*
 * Builds a picker window for consignment-sale lines in two variants, by customer and by goods. One
 * flag selects the window name, the view and the middle columns, and the rest is shared. Choosing
 * a row packs its number and line key into one fixed-width string, which becomes the window's key
 * value before the window is released.
 */
#include "consignment/seekupoi2.h"

#include "database/rules/tablerows.h"
#include "documents/docsearch.h"
#include "documents/headerboxes.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/showgrid.h"
#include "framework/stdforms.h"

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace consignment {

namespace {

CursorModel::Column column(const QString &field, const QString &caption, int width = 100)
{
    return {field, caption, false, width};
}

// A name looked up for each row: the master's `name` of the row's `code` (empty when missing).
CursorModel::Column nameColumn(const QString &caption, const QString &table, const QString &code, int width,
                               const QString &name)
{
    // The column has no field of its own: its text is looked up from the row's code whenever it is
    // displayed. The lambda captures copies because the column keeps it after this function has
    // returned.
    CursorModel::Column c = column(QString(), caption, 200);
    c.display = [table, code, width, name](const CursorModel &m, int row) {
        engine::DataSession *s = m.session();
        return s ? documents::masterText(s->database(), table, code, width, m.value(row, code).toString(), name)
                 : QString();
    };
    return c;
}

CursorModel::Column quantityColumn(const QString &field, const QString &caption)
{
    // The field stays attached to the column; just the displayed text is formatted.
    CursorModel::Column c = column(field, caption, 90);
    c.display = [field](const CursorModel &m, int row) {
        return documents::quantityText(database::rules::detail::number(m.value(row, field)));
    };
    return c;
}

QList<CursorModel::Column> lineColumns(bool byGoods)
{
    QList<CursorModel::Column> c{column(u"upno"_s, byGoods ? u"寄銷單號"_s : u"寄售銷貨單號"_s),
                                 column(u"tradedate"_s, u"建檔日期"_s)};
    if (byGoods)
        c << column(u"goodno"_s, u"貨品代號"_s, 140)
          << nameColumn(u"貨品名稱"_s, u"GOODS"_s, u"goodno"_s, 20, u"goodname"_s);
    else
        c << column(u"ctmno"_s, u"客戶代號"_s) << nameColumn(u"客戶名稱"_s, u"CTM"_s, u"ctmno"_s, 10, u"ctmname"_s);
    c << column(u"pkno"_s, u"寄銷序"_s, 60) << quantityColumn(u"tradeqty"_s, u"寄銷數"_s)
      << quantityColumn(u"shipqty"_s, u"寄銷已補"_s);
    return c;
}

} // namespace

// For "A123" and 7 this gives "A123", six blanks, nine blanks and "7". Cutting before padding
// keeps a longer number from pushing the line key out of its place.
QString saleLineKey(const QString &upno, qint64 pkno)
{
    return engine::big5::pad(engine::big5::cut(upno.trimmed(), 10), 10) + QString::number(pkno).rightJustified(10);
}

seekupoi2::seekupoi2(bool byGoods)
    : seekmaster(byGoods ? u"seekupoi3"_s : u"seekupoi2"_s, u"寄售銷貨資料查詢"_s,
                 byGoods ? u"UPOITEM_SV2"_s : u"UPOITEM_SV"_s, lineColumns(byGoods))
{
    resize(760, 380);
    framework::showgrid *list = showgrid1();
    list->chooseHandler = [this, list] {
        // The model and its current row are read at the moment of choosing, not when the window is
        // built. Without a valid row the key is still a full one, from a blank number and 0.
        CursorModel *m = list->model();
        const int row = m ? m->currentRow() : -1;
        const bool any = m && row >= 0 && row < m->rowCount();
        setPkeyvalue(saleLineKey(any ? m->value(row, u"upno"_s).toString() : QString(),
                                 any ? m->value(row, u"pkno"_s).toLongLong() : 0));
        // The key and the mark are set before release(), so both are in place when the window is
        // let go.
        setPshowmark(true);
        release();
    };
}

void registerSaleLinePickers()
{
    framework::registerWindow(u"seekupoi2"_s, [] { return new seekupoi2(false); });
    framework::registerWindow(u"seekupoi3"_s, [] { return new seekupoi2(true); });
}

} // namespace consignment
