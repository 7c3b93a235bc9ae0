/*
 * Drives one window class from a PartnerItemMember, which supplies the view, master table, field
 * names, captions, picker and print for customers or suppliers. The constructor builds the grid
 * and toolbar over the view's lower-case alias, and load() opens the view under that same alias in
 * a private session. Init() then only adjusts buttons by rights and reports whether a session
 * exists.
 */
#include "posting/partneritem.h"

#include "engine/session.h"
#include "framework/cmdmenu2.h"
#include "framework/cursormodel.h"
#include "framework/fhelp.h"
#include "framework/xbrowse.h"
#include "posting/codecells.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::cmdmenu2;

namespace posting {

// Built at the first call and alive until the program ends, so callers may hold the reference. The
// captions follow the grid's column order.
const PartnerItemMember &customerItems()
{
    static const PartnerItemMember m{
        u"ctmitem"_s,   u"客戶科目設定"_s,
        u"CTMITEM_V"_s, u"CTM"_s,
        u"ctmno"_s,     u"ctmname"_s,
        u"seekctm"_s,   {u"客戶代號"_s, u"客戶名稱"_s, u"應收帳款科目"_s, u"應收票據科目"_s},
        u"pctmitem"_s,  u"CH30"_s};
    return m;
}

const PartnerItemMember &supplierItems()
{
    static const PartnerItemMember m{
        u"supitem"_s,   u"廠商科目設定"_s,
        u"SUPITEM_V"_s, u"SUP"_s,
        u"supno"_s,     u"supname"_s,
        u"seeksup"_s,   {u"廠商代號"_s, u"廠商名稱"_s, u"應付帳款科目"_s, u"應付票據科目"_s},
        u"psupitem"_s,  QString()};
    return m;
}

partneritem::partneritem(const PartnerItemMember &member) : stdforms(member.name), m_member(member)
{
    setCaption(member.caption);
    setPgetkey(QString());
    setPpointer(QString());
    // The grid, the toolbar and load() must use the same alias, or the controls would not find the
    // opened view.
    const QString alias = member.view.toLower();
    setPtablename(alias);
    auto *layout = new QVBoxLayout(this);
    m_grid = new framework::xbrowse(this);
    m_grid->setObjectName(u"xbrowse1"_s);
    m_grid->setPbrowselect(alias);
    // The order matches the Column enum, whose values place the code checks below. Four captions
    // are read by index, so a member must supply that many.
    m_grid->setColumns(
        {editColumn(member.code, member.captions[0], 100),
         masterNameColumn(member.captions[1], member.code, member.master, member.code, member.nameField, 240),
         editColumn(u"itemno1"_s, member.captions[2], 120), editColumn(u"itemno2"_s, member.captions[3], 120)});
    m_grid->setPbrowmark(u"1011"_s);
    layout->addWidget(m_grid, 1);
    auto *bottom = new QHBoxLayout;
    m_toolbar = new cmdmenu2(this);
    m_toolbar->setObjectName(u"cmdmenu1"_s);
    m_toolbar->setPtablename(alias);
    m_toolbar->setPdelkey(QStringList{member.code});
    // A partner's second row would never count: the save refuses it, naming the code.
    m_toolbar->setPuniquekey(member.code);
    for (cmdmenu2::Button b : {cmdmenu2::Search, cmdmenu2::Adjust})
        setButtonVisible(m_toolbar->button(b), false);
    m_toolbar->setClickHandler(cmdmenu2::Print, [this] { framework::callDialog(m_member.print, {}, this); });
    bottom->addWidget(m_toolbar);
    bottom->addStretch(1);
    m_help = new framework::fhelp(this);
    // The suppliers' topic is empty and leaves the help button's own topic in place.
    if (!member.topic.isEmpty())
        m_help->ptopic = member.topic;
    bottom->addWidget(m_help);
    layout->addLayout(bottom);
    resize(640, 460);
    watchCodeCells(m_grid, {{ColPartner, member.code, member.master, member.code, kPartnerWidth, member.picker},
                            {ColAccount1, u"itemno1"_s, u"ITEMS"_s, u"itemno"_s, kAccountWidth, u"seekitem"_s},
                            {ColAccount2, u"itemno2"_s, u"ITEMS"_s, u"itemno"_s, kAccountWidth, u"seekitem"_s}});
}

bool partneritem::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    // With login on, the fourth rights flag keeps Edit, the sixth Print.
    const QString rights = puserright();
    // mid() past the end gives an empty string, so a short or empty rights string hides nothing.
    // "1110" hides Edit and "111110" hides Print.
    if (rights.mid(3, 1) == u"0"_s)
        setButtonVisible(m_toolbar->button(cmdmenu2::Edit), false);
    if (rights.mid(5, 1) == u"0"_s)
        setButtonVisible(m_toolbar->button(cmdmenu2::Print), false);
    return session() != nullptr;
}

void partneritem::load()
{
    usePrivateSession();
    if (!session())
        return;
    session()->useView(m_member.view, m_member.view.toLower(), engine::Buffering::Table);
    // The master in code order and the chart in account order, as the prints and pickers read them.
    if (engine::TableCursor *t = session()->useTable(m_member.master, m_member.master.toLower()))
        t->setOrder(m_member.code.left(m_member.code.size() - 2) + u"n"_s);
    if (engine::TableCursor *t = session()->useTable(u"ITEMS"_s, u"items"_s))
        t->setOrder(u"itemsn"_s);
}

} // namespace posting
