#include "masters/codetable.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/cmdmenu2.h"
#include "framework/cursormodel.h"
#include "framework/fhelp.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/env.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace masters {

const QList<CodeTableMember> &codeTableMembers()
{
    static const QList<CodeTableMember> members = {
        {u"gkind"_s,
         u"gkind"_s,
         u"產品類別建立系統"_s,
         u"GKIND_V"_s,
         u"gkind_v"_s,
         {{u"line_no"_s, u"項次"_s, 50}, {u"kindno"_s, u"類 別 名 稱 "_s, 160}},
         u"11"_s,
         {u"kindno"_s},
         u"kindno"_s,
         u"CH06"_s,
         false},
        {u"stock"_s,
         u"stock"_s,
         u"庫別資料建立"_s,
         u"STOCK_V"_s,
         u"stock_v"_s,
         {{u"stno"_s, u"庫別代號  "_s, 100}, {u"stname"_s, u"庫   別   名   稱"_s, 200}},
         u"11"_s,
         {u"stno"_s},
         u"stno"_s,
         u"CH08"_s,
         false},
        {u"curtype"_s,
         u"sales"_s,
         u"幣別資料建立"_s,
         u"CUR_V"_s,
         u"cur_v"_s,
         {{u"curtype"_s, u"幣別代號"_s, 80},
          {u"exrate"_s, u"匯        率"_s, 110},
          {u"curname"_s, u"幣別名稱"_s, 110},
          {u"datadate"_s, u"更新日期"_s, 100}},
         u"1110"_s,
         {u"curtype"_s},
         u"curtype"_s,
         u"CH09"_s,
         false},
        {u"sales"_s,
         u"sales"_s,
         u"業務員資料建立"_s,
         u"SALES_V"_s,
         u"sales_v"_s,
         {{u"salesno"_s, u"業務代號"_s, 100}, {u"salesname"_s, u"業 務 名 稱"_s, 120}},
         u"11"_s,
         {u"salesno"_s},
         u"salesno"_s,
         u"CH07"_s,
         true},
        {u"gunit"_s,
         u"gunit"_s,
         u"產品單位建立系統"_s,
         u"GUNIT_V"_s,
         u"gunit_v"_s,
         {{u"line_no"_s, u"項次"_s, 50}, {u"unit"_s, u"單 位 名 稱 "_s, 120}},
         u"11"_s,
         {u"unit"_s},
         u"unit"_s,
         QString(),
         false},
        {u"unitchg"_s,
         u"unitchg"_s,
         u"產品單位換算建立系統"_s,
         u"UNITCHG_V"_s,
         u"unitchg_v"_s,
         {{u"line_no"_s, u"項次"_s, 50},
          {u"pquan2"_s, u"銷貨值"_s, 100},
          {u"punit1"_s, u"銷貨單位"_s, 80},
          {QString(), u"*"_s, 24},
          {u"pquan1"_s, u"庫存值"_s, 100},
          {u"unit"_s, u"庫存單位"_s, 80}},
         u"111011"_s,
         {u"punit1"_s, u"unit"_s},
         QString(),
         QString(),
         false},
    };
    return members;
}

const CodeTableMember *codeTableMember(const QString &name)
{
    for (const CodeTableMember &m : codeTableMembers())
        if (m.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

codetable::codetable(const CodeTableMember &member) : stdforms(member.formSet), m_member(member)
{
    setCaption(member.caption);
    setPgetkey(QString());
    setPpointer(QString());
    if (member.modal)
        setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    m_grid = new framework::xbrowse(this);
    m_grid->setPbrowselect(member.alias);
    QList<framework::CursorModel::Column> columns;
    for (const CodeTableMember::Column &c : member.columns)
        columns.push_back({c.field, c.caption, !c.field.isEmpty(), c.width});
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(member.mask);
    layout->addWidget(m_grid, 1);

    auto *bottom = new QHBoxLayout;
    m_toolbar = new framework::cmdmenu2(this);
    m_toolbar->setPtablename(member.alias);
    m_toolbar->setPdelkey(member.dropIf);
    m_toolbar->setPuniquekey(member.uniqueKey);
    using framework::cmdmenu2;
    for (cmdmenu2::Button b : {cmdmenu2::Print, cmdmenu2::Search, cmdmenu2::Adjust})
        setButtonVisible(m_toolbar->button(b), false);
    if (member.modal)
        for (cmdmenu2::Button b : {cmdmenu2::Print, cmdmenu2::Search})
            m_toolbar->button(b)->setEnabled(false);
    bottom->addWidget(m_toolbar);
    bottom->addStretch(1);
    m_help = new framework::fhelp(this);
    m_help->ptopic = member.topic;
    bottom->addWidget(m_help);
    layout->addLayout(bottom);
    resize(520, 420);

    connect(m_grid->grid1(), &framework::sgrid::afterRowColChange, this, [this](int row, int column) {
        if (column == 0)
            fillLineNumber(row);
    });
}

void codetable::load()
{
    usePrivateSession();
    if (!session())
        return;
    session()->useView(m_member.view, m_member.alias, engine::Buffering::Table);
    framework::CursorModel *model = m_grid->model();
    for (int i = 0; i < m_member.columns.size(); ++i)
        if (m_member.columns.at(i).field.isEmpty())
            model->setColumnFixedText(i, u"="_s);
    if (m_member.name == u"unitchg"_s) {
        // The unit names offered in both unit columns, in the order of the names.
        QStringList units;
        if (engine::ViewCursor *g = session()->useView(u"GUNIT_V"_s, u"gunit_v"_s)) {
            for (bool more = g->first(); more; more = g->next())
                if (const QString u = g->text(u"unit"_s); !u.isEmpty() && !units.contains(u))
                    units << u;
        }
        std::sort(units.begin(), units.end(),
                  [](const QString &a, const QString &b) { return engine::big5::compare(a, b) < 0; });
        for (int i = 0; i < m_member.columns.size(); ++i)
            if (m_member.columns.at(i).field == u"punit1"_s || m_member.columns.at(i).field == u"unit"_s)
                model->setColumnChoices(i, units);
    }
    if (m_member.name == u"curtype"_s) {
        model->setColumnInputMask(1, u"99999.9999"_s);
        connect(model, &framework::CursorModel::cellEdited, this, &codetable::cellEdited);
    }
}

void codetable::fillLineNumber(int row)
{
    if (m_member.name != u"unitchg"_s || !framework::acceptsInput(pcondflag()) || !session())
        return;
    engine::ViewCursor *v = session()->viewCursor(m_member.alias);
    if (!v || v->position() != row || !v->number(u"line_no"_s).isZero())
        return;
    v->setValue(u"line_no"_s, QVariant::fromValue(engine::Decimal::fromInt(row + 1)));
    m_grid->model()->dataChanged(m_grid->model()->index(row, 0), m_grid->model()->index(row, 0));
}

void codetable::cellEdited(int row, int column)
{
    // A changed rate of a stored currency carries the working date it was changed on; a currency added here
    // keeps an empty date until its rate is changed later.
    if (m_member.columns.value(column).field != u"exrate"_s || !session())
        return;
    engine::ViewCursor *v = session()->viewCursor(m_member.alias);
    if (!v || !v->goPosition(row) || v->recno() <= 0)
        return;
    v->setValue(u"datadate"_s, runtime::env()._xtoday);
    const int dateColumn = int(m_member.columns.size()) - 1;
    m_grid->model()->dataChanged(m_grid->model()->index(row, dateColumn), m_grid->model()->index(row, dateColumn));
}

} // namespace masters
