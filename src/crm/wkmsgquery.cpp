// The to-do window's finders: the query `wkmsgsfmt` with its list `lookwkmsg`, the browse list `lookwkmsgbrs`, the
// number picker `seekwkmsg` and the adjustment window `scr_wkmsg`.

#include "crm/wkmsgquery.h"

#include "crm/messagequery.h"
#include "documents/adjustwindows.h"
#include "engine/big5.h"
#include "engine/catalogue.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/browsegrids.h"
#include "masters/conditions.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"
#include "masters/sfmt.h"
#include "runtime/env.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

// The query's number box, the fitting of a typed number in ok() and the browse list share this one
// width; changing it in one place only would let a number typed here differ in length from the
// stored one.
constexpr int kNumberWidth = 20;

} // namespace

// The order of the boxes fixes the indices that ok() and select() work with: 0 the number, 1 the
// salesperson, 2 the subject, 3 the content. Moving or adding a box means changing the cases in
// select() as well.
wkmsgsfmt::wkmsgsfmt()
    : OneBoxQuery(
          u"wkmsgsfmt"_s, u"待辦事項查詢視窗"_s,
          {u"待辦單號"_s, {u"seekwkmsg"_s, u"wkmsg"_s, u"wkmsgn"_s, u"tradeno"_s, 5, 20, false, {}}, kNumberWidth},
          {u"建檔人員"_s, {u"seeksales"_s, u"sales"_s, u"salesn"_s, u"salesno"_s, 5, 20, false, {}}, 10},
          {u"待辦主旨"_s, u"待辦內容"_s})
{
}

// Empties the variable rather than leaving it, so that a number from an earlier query is not taken
// for a choice made now.
void wkmsgsfmt::quit()
{
    if (session())
        session()->setVariable(u"cTradeno"_s, QString());
}

bool wkmsgsfmt::Init(const QVariantList &)
{
    // A false result refuses a window without a session. ok() and select() use session() without
    // testing it and depend on this.
    setPcondflag(framework::CondEditing);
    return session() != nullptr;
}

void wkmsgsfmt::ok()
{
    if (!checkLeaving()) // a number or code not on file keeps the focus in its box
        return;
    QString chosen;
    int n = 0;
    // Ends at the first box with text, or at the number of boxes when all are blank. With only the
    // subject filled n becomes 2; with nothing filled it becomes 4. The size test stands first so
    // that boxText() is not asked for a box past the last.
    while (n < m_boxes.size() && boxText(n)->text().trimmed().isEmpty())
        ++n;
    // A typed number needs no list: checkLeaving() has already accepted it, so it is only brought
    // to the number's width. It also wins over text in the later boxes.
    if (n == 0)
        chosen = masters::fitted(boxText(0)->text(), kNumberWidth);
    else
        chosen = select(n, n < m_boxes.size() ? boxText(n)->text() : QString());
    session()->setVariable(u"cTradeno"_s, chosen);
    release();
}

// Called with n from 1 to 4, since ok() deals with the number box itself; 4 means that every box
// is blank. An empty result, as for a missing table, clears the opener's number.
QString wkmsgsfmt::select(int n, const QString &typed)
{
    engine::DataSession *s = session();
    const engine::TableDef *table = s->database().table(u"WKMSG"_s);
    if (!table)
        return QString();
    // The first box that holds text chooses the items; every box blank: all of them. Its text is bound.
    const QString parameter = u"__wkmsgsfmt_condition"_s;
    engine::ViewDef v;
    // These cases and those choosing the bound value below must split n alike: equality takes the
    // plain code, the two contained texts take a GLOB pattern, and the blank query takes "*",
    // which matches any number.
    if (n == 1)
        v = masters::selectionQuery(*table, {u"tsalesno"_s}, parameter, {u"tradeno"_s}, true);
    else if (n <= 3)
        v = masters::selectionQuery(*table, {n == 2 ? u"wksub"_s : u"wkmemo"_s}, parameter, {u"tradeno"_s});
    else
        v = masters::selectionQuery(*table, {u"tradeno"_s}, parameter, {u"tradeno"_s});
    // The typed text is trimmed first, so that blanks around it do not become part of the
    // comparison.
    return chooseFrom(v, parameter,
                      n == 1   ? QVariant(typed.trimmed())
                      : n <= 3 ? QVariant(masters::globPattern(typed.trimmed(), masters::Match::Contains))
                               : QVariant(u"*"_s),
                      u"lookwkmsg"_s);
}

// The names registered here are the ones other code opens by: select() asks for `lookwkmsg`, and
// the number box of the query names `seekwkmsg`. A renamed window needs both ends changed.
void registerToDoFinders()
{
    using masters::listColumn;
    framework::registerWindow(u"wkmsgsfmt"_s, [] { return new wkmsgsfmt; });
    framework::registerWindow(u"lookwkmsg"_s, [] {
        return new QueryList(u"stdforms"_s, u"待辦事項資料瀏覽視窗"_s,
                             {listColumn(u"tradeno"_s, u"待辦單號"_s, 140),
                              listColumn(u"tradedate"_s, u"待辦日期"_s, 90), listColumn(u"wksub"_s, u"待辦主旨"_s, 260),
                              listColumn(u"tsalesno"_s, u"建檔人員"_s, 80),
                              salesNameColumn(u"tsalesno"_s, u"人員名稱"_s, 100)},
                             10);
    });
    framework::registerWindow(u"lookwkmsgbrs"_s, [] {
        masters::BrowseDesign d{
            u"lookwkmsgbrs"_s, u"待辦事項記錄資料瀏覽"_s, u"tradeno"_s, u"速查"_s, kNumberWidth, {}, {}};
        framework::CursorModel::Column content = listColumn(QString(), u"處理說明"_s, 260);
        // The column has no field of its own, so its text is made here from `wkmemo`, cut to 100
        // characters to keep a long content from filling the cell.
        content.display = [](const framework::CursorModel &m, int row) {
            return m.value(row, u"wkmemo"_s).toString().left(100);
        };
        // The person shown here is the handler (`salesno`), whereas `lookwkmsg` and the picker
        // show who entered the item (`tsalesno`).
        d.columns = {listColumn(u"tradeno"_s, u"待辦單號"_s, 140), listColumn(u"tradedate"_s, u"建檔日期"_s, 90),
                     listColumn(u"salesno"_s, u"處理人員"_s, 80),  listColumn(u"salesname"_s, u"人員名稱"_s, 100),
                     listColumn(u"wksub"_s, u"待辦主旨"_s, 200),   content,
                     listColumn(u"okdate"_s, u"結案日期"_s, 90)};
        d.sortChoices = {{u"待辦單號"_s, u"tradeno"_s},
                         {u"建檔日期"_s, u"tradedate"_s},
                         {u"處理人員"_s, u"salesno"_s},
                         {u"人員名稱"_s, u"salesname"_s},
                         {u"結案日期"_s, u"okdate"_s}};
        d.chooseFromColumn = 1;
        d.shownDates = {u"tradedate"_s, u"okdate"_s};
        return new masters::lookbrs(d);
    });
    framework::registerWindow(u"seekwkmsg"_s, [] {
        const QList<framework::CursorModel::Column> columns{{u"tradeno"_s, u"待辦單號"_s, false},
                                                            {u"tradedate"_s, u"建檔日期"_s, false},
                                                            {u"wksub"_s, u"待辦主旨"_s, false},
                                                            {u"tsalesno"_s, u"建檔人員"_s, false}};
        return new masters::seekmaster(u"seekwkmsg"_s, u"客戶待辦選擇視窗"_s, u"WKMSG_SV"_s, columns);
    });
    framework::registerWindow(u"scr_wkmsg"_s, [] {
        const QString screen = u"欄位名稱調整(Screen)"_s;
        using I = documents::AdjustItem;
        return new documents::AdjustWindow(documents::AdjustMember{
            u"scr_wkmsg"_s, u"調整視窗"_s, {I::Screen, I::Screen}, {screen, screen}, 1, QString(), {}, {}});
    });
}

} // namespace crm
