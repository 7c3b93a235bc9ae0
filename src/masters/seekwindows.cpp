#include "masters/seekwindows.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/gridcolumns.h"
#include "masters/newmaster.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace masters {

namespace {

CursorModel::Column col(const char16_t *field, const char16_t *caption, int width)
{
    return listColumn(QString::fromUtf16(field), QString::fromUtf16(caption), width);
}

struct SeekMember
{
    const char16_t *name, *caption, *view;
};

const SeekMember kSeekMembers[] = {
    {u"seekctm", u"客戶查詢視窗", u"CTM_SV"},
    {u"seekgood", u"貨品查詢視窗", u"GOODS_SV"},
    {u"seeksup", u"廠商選擇視窗", u"SUP_SV"},
    {u"seeksales", u"業務選擇視窗", u"SALES_SV"},
    {u"seekstock", u"庫別選擇視窗", u"STOCK_SV"},
    {u"seeksig", u"單尾選擇視窗", u"SIG_SV"},
    {u"seekgunit", u"單位基本資料查詢視窗", u"GUNIT_SV"},
};

const SeekMember *seekMember(const QString &name)
{
    for (const SeekMember &m : kSeekMembers)
        if (name.compare(QString::fromUtf16(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

QList<CursorModel::Column> seekColumns(const QString &member)
{
    if (member == u"seekctm")
        return {col(u"ctmno", u"客戶代號", 90),
                col(u"ctmname", u"客  戶  名  稱", 220),
                col(u"outside", u"*", 20),
                col(u"attention", u"聯 絡 人", 90),
                col(u"tel1", u"電     話", 110),
                col(u"fax1", u"傳     真", 110),
                col(u"addressc", u"公  司  地  址", 260)};
    if (member == u"seekgood") {
        CursorModel::Column name = col(u"goodname", u"貨品名稱／貨品規格", 300);
        name.display = [](const CursorModel &m, int row) {
            return m.value(row, u"goodname"_s).toString().trimmed() + u' ' +
                   m.value(row, u"spec"_s).toString().trimmed();
        };
        CursorModel::Column qty = col(u"quantity", u"目前庫存量", 110);
        qty.display = [](const CursorModel &m, int row) {
            // The quantity mask of width 13 in the quantity decimals of the settings.
            const int decimals = runtime::quantityDecimals();
            const std::optional<engine::Decimal> d = engine::toDecimal(m.value(row, u"quantity"_s));
            return d ? d->toString(decimals).rightJustified(13) : QString();
        };
        return {col(u"goodno", u"貨品代號", 150), name, col(u"unit", u"單位", 50), qty};
    }
    if (member == u"seeksup")
        return {col(u"supno", u"廠商代號", 90),   col(u"supname", u"廠  商  名  稱", 220),
                col(u"attention", u"聯絡人", 90), col(u"tel1", u"電      話", 110),
                col(u"fax1", u"傳    真", 110),   col(u"addressc", u"公  司  地  址", 260)};
    if (member == u"seeksales")
        return {col(u"salesno", u"業務代號", 90), col(u"salesname", u"業務名稱", 120)};
    if (member == u"seekstock")
        return {col(u"stno", u"庫別代號", 90), col(u"stname", u"庫別名稱", 160)};
    if (member == u"seeksig")
        return {col(u"signo", u"單尾編號", 70), col(u"line_1", u"說       明", 420)};
    return {col(u"unit", u"單位名稱", 90)};
}

QString freeAlias(engine::DataSession &session, const QString &wanted)
{
    if (!session.isUsed(wanted))
        return wanted;
    for (int i = 2;; ++i)
        if (!session.isUsed(wanted + u'_' + QString::number(i)))
            return wanted + u'_' + QString::number(i);
}

} // namespace

void showListFromCurrentRow(framework::showgrid *list, int column)
{
    list->model()->reload();
    list->grid1()->reloadRows();
    if (list->model()->rowCount() > 0)
        list->grid1()->activateCell(qMax(0, list->model()->currentRow()), column);
    list->grid1()->setFocus(Qt::OtherFocusReason);
}

QString showSearchView(engine::DataSession &session, const QString &view, const QString &start,
                       framework::showgrid *list)
{
    const QString alias = freeAlias(session, view.toLower());
    // The view reads the start value as its parameter; the opener's own pkeyvalue is put back afterwards.
    const QVariant before = session.variable(u"pkeyvalue"_s);
    session.setVariable(u"pkeyvalue"_s, start);
    engine::ViewCursor *v = session.useView(view, alias, engine::Buffering::Row, true);
    const bool ok = v && v->requery();
    session.setVariable(u"pkeyvalue"_s, before);
    if (!ok) {
        session.close(alias);
        return QString();
    }
    v->first();
    list->setRecordSource(alias);
    showListFromCurrentRow(list);
    return alias;
}

// --- seekmaster ----------------------------------------------------------------------------------------------

seekmaster::seekmaster(const QString &member)
    : seekmaster(member, seekMember(member) ? QString::fromUtf16(seekMember(member)->caption) : QString(),
                 seekMember(member) ? QString::fromUtf16(seekMember(member)->view) : QString(),
                 seekColumns(member.toLower()))
{
    resize(m_member == u"seekctm" || m_member == u"seeksup" ? 760 : 520, 380);
}

seekmaster::seekmaster(const QString &member, const QString &caption, const QString &view,
                       const QList<framework::CursorModel::Column> &columns)
    : stdforms(u"stdforms"_s), m_member(member.toLower()), m_view(view)
{
    setCaption(caption);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    m_list->setColumns(columns);
    layout->addWidget(m_list, 1);
    resize(520, 380);
}

QStringList seekmaster::members()
{
    QStringList out;
    for (const SeekMember &m : kSeekMembers)
        out << QString::fromUtf16(m.name);
    return out;
}

bool seekmaster::Init(const QVariantList &args)
{
    // No rights and no menu position of its own: a search window opens from any box that can be used.
    const QString start = args.value(0).toString();
    setPkeyvalue(start);
    if (args.size() >= 3)
        move(cellsToPixels(args.at(1).toLongLong(), args.at(2).toLongLong()));
    if (!session() || m_view.isEmpty())
        return false;
    m_alias = showSearchView(*session(), m_view, start, m_list);
    return !m_alias.isEmpty();
}

void seekmaster::unload()
{
    if (session() && !m_alias.isEmpty())
        session()->close(m_alias);
}

// --- looklist -------------------------------------------------------------------------------------------------

namespace {

QList<CursorModel::Column> lookColumns(const QString &member)
{
    if (member == u"lookgood")
        return {col(u"goodno", u"貨品代號", 150),  col(u"goodname", u"貨品名稱", 220),
                col(u"spec", u"規     格", 200),   col(u"supno", u"主供應商", 90),
                col(u"sgoodno", u"原廠貨號", 150), col(u"gbarcode", u"條碼編號", 150)};
    if (member == u"looksup")
        return {col(u"supno", u"廠商代號", 90), col(u"supname", u"廠  商  名  稱", 220),
                col(u"tel1", u"電      話", 110), col(u"idno", u"統一編號", 80),
                col(u"addressc", u"公  司  地  址", 260)};
    QList<CursorModel::Column> c = {col(u"ctmno", u"客戶代號", 90),
                                    col(u"ctmname", u"客  戶  名  稱", 220),
                                    col(u"tel1", u"電      話", 110),
                                    col(u"idno", u"統一編號", 80),
                                    col(u"addressc", u"公  司  地  址", 260),
                                    col(u"addresss", u"送 貨 地 址 1", 260),
                                    col(u"addresss2", u"送 貨 地 址 2", 260),
                                    col(u"addresss3", u"送 貨 地 址 3", 260),
                                    col(u"addressr", u"發票地址", 260),
                                    col(u"tel2", u"電話二", 110),
                                    col(u"fax1", u"傳真一", 110),
                                    col(u"fax2", u"傳真二", 110),
                                    col(u"mobtel", u"行動電話", 110)};
    if (member == u"lookcsales")
        c = c.mid(0, 8);
    return c;
}

} // namespace

looklist::looklist(const QString &member) : stdforms(member.toLower()), m_member(member.toLower())
{
    setCaption(m_member == u"lookgood"  ? u"貨品資料瀏覽視窗"_s
               : m_member == u"looksup" ? u"廠商資料瀏覽視窗"_s
                                        : u"客戶資料瀏覽視窗"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    m_list->setColumns(lookColumns(m_member));
    layout->addWidget(m_list, 1);
    m_list->quitHandler = [this] {
        setPkeyvalue(m_member == u"looksup" ? u"NOSHOW"_s : QString(10, u' '));
        release();
    };
    if (m_member == u"lookctm") {
        // Nothing in the system shows it; kept for a window that may.
        m_add = new framework::scmdbtn(u"新 增"_s, this);
        m_add->setObjectName(u"addbtn"_s);
        m_add->setVisible(false);
        connect(m_add, &QPushButton::clicked, this, &looklist::add);
        layout->addWidget(m_add);
    }
    resize(760, 380);
}

QStringList looklist::members()
{
    return {u"lookctm"_s, u"lookgood"_s, u"looksup"_s, u"lookcsales"_s};
}

bool looklist::Init(const QVariantList &args)
{
    setPkeyvalue(QString());
    if (m_member == u"lookctm")
        setPcondflag(framework::CondAdding);
    const QString alias = args.value(0).toString().trimmed();
    engine::Cursor *c = session() && !alias.isEmpty() ? session()->cursor(alias) : nullptr;
    if (!c)
        return false;
    c->first();
    m_list->setRecordSource(alias);
    showListFromCurrentRow(m_list);
    return true;
}

void looklist::add()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // The quick customer window edits a blank row of the session's customer view, which this list prepares.
    setPkeyvalue(runQuickCreation(QuickBox::DocumentCustomer, QString(10, u' '), this));
    release();
}

} // namespace masters
