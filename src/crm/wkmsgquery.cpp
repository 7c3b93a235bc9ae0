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

constexpr int kNumberWidth = 20;

} // namespace

wkmsgsfmt::wkmsgsfmt() : stdforms(u"stdforms"_s)
{
    setCaption(u"待辦事項查詢視窗"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    framework::KeyBoxSettings number{u"seekwkmsg"_s, u"wkmsg"_s, u"wkmsgn"_s, u"tradeno"_s, 5, 20, false, {}};
    framework::KeyBoxSettings sales{u"seeksales"_s, u"sales"_s, u"salesn"_s, u"salesno"_s, 5, 20, false, {}};
    m_boxes << framework::labelledKeyBox(this, u"fgetkey1"_s, u"待辦單號"_s, number)
            << framework::labelledKeyBox(this, u"fgetkey2"_s, u"建檔人員"_s, sales);
    boxText(0)->setMaxLength(kNumberWidth);
    boxText(1)->setMaxLength(10);
    for (const QString &caption : {u"待辦主旨"_s, u"待辦內容"_s}) {
        auto *box = new framework::getkey(caption, this);
        box->setObjectName(u"getkey%1"_s.arg(m_boxes.size() - 1));
        box->text1()->setMaxLength(40);
        m_boxes << box;
    }
    for (int i = 0; i < m_boxes.size(); ++i) {
        layout->addWidget(m_boxes[i]);
        QLineEdit *text = boxText(i);
        connect(text, &QLineEdit::textEdited, this, [this, text] { masters::oneBoxAtATime(m_boxes, text); });
    }
    std::tie(m_ok, std::ignore) = [this, layout] {
        auto *row = new QHBoxLayout;
        auto *ok = new framework::scmdbtn(u"確定"_s, this);
        ok->setObjectName(u"okbtn"_s);
        auto *quit = new framework::scmdbtn(u"放棄"_s, this);
        quit->setObjectName(u"quitbtn"_s);
        row->addStretch(1);
        row->addWidget(ok);
        row->addWidget(quit);
        layout->addLayout(row);
        connect(quit, &QPushButton::clicked, this, [this] {
            if (session())
                session()->setVariable(u"cTradeno"_s, QString());
            release();
        });
        return std::pair{ok, quit};
    }();
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &wkmsgsfmt::ok);
}

QLineEdit *wkmsgsfmt::boxText(int n) const
{
    return masters::conditionText(m_boxes.value(n));
}

bool wkmsgsfmt::Init(const QVariantList &)
{
    setPcondflag(framework::CondEditing);
    return session() != nullptr;
}

void wkmsgsfmt::ok()
{
    if (!checkLeaving()) // a number or code not on file keeps the focus in its box
        return;
    QString chosen;
    int n = 0;
    while (n < m_boxes.size() && boxText(n)->text().trimmed().isEmpty())
        ++n;
    if (n == 0)
        chosen = masters::fitted(boxText(0)->text(), kNumberWidth);
    else
        chosen = select(n, n < m_boxes.size() ? boxText(n)->text() : QString());
    session()->setVariable(u"cTradeno"_s, chosen);
    release();
}

QString wkmsgsfmt::select(int n, const QString &typed)
{
    engine::DataSession *s = session();
    const engine::TableDef *table = s->database().table(u"WKMSG"_s);
    if (!table)
        return QString();
    // The first box that holds text chooses the items; every box blank: all of them. Its text is bound.
    const QString parameter = u"__wkmsgsfmt_condition"_s;
    engine::ViewDef v;
    if (n == 1)
        v = masters::selectionQuery(*table, {u"tsalesno"_s}, parameter, {u"tradeno"_s}, true);
    else if (n <= 3)
        v = masters::selectionQuery(*table, {n == 2 ? u"wksub"_s : u"wkmemo"_s}, parameter, {u"tradeno"_s});
    else
        v = masters::selectionQuery(*table, {u"tradeno"_s}, parameter, {u"tradeno"_s});
    s->setVariable(parameter, n == 1   ? QVariant(typed.trimmed())
                              : n <= 3 ? QVariant(masters::globPattern(typed.trimmed(), masters::Match::Contains))
                                       : QVariant(u"*"_s));
    const QString alias = runtime::tempfile(u'C');
    engine::ViewCursor *cursor = s->useQuery(v, alias);
    s->setVariable(parameter, QVariant());
    if (!cursor)
        return QString();
    const std::optional<QString> chosen = framework::callWindow(u"lookwkmsg"_s, {alias}, this);
    s->close(alias);
    return chosen.value_or(QString());
}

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
        content.display = [](const framework::CursorModel &m, int row) {
            return m.value(row, u"wkmemo"_s).toString().left(100);
        };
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
