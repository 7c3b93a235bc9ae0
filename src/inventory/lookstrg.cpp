/*
 * Runs a pick list over a cursor that the caller has already opened in the session. Init() finds
 * the cursor, blanks the result and fills the list; a choice or a quit then ends in handBack(),
 * which stores the result and closes the window.
 */
#include "inventory/lookstrg.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/showgrid.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

lookstrg::lookstrg() : stdforms(u"lookstrg"_s)
{
    setCaption(u"貨品資料瀏覽視窗"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    m_list->setColumns(
        {masters::listColumn(u"goodno"_s, u"貨品代號"_s, 150), masters::listColumn(u"goodname"_s, u"貨品名稱"_s, 240),
         masters::listColumn(u"unit"_s, u"單位"_s, 60), masters::listColumn(u"quantity"_s, u"目前庫存數"_s, 110)});
    layout->addWidget(m_list, 1);
    m_list->chooseHandler = [this] {
        // A negative row means that no row is current, and is handed back as blanks, just like
        // quitting.
        const int row = m_list->model()->currentRow();
        handBack(row < 0 ? QString() : m_list->keyValue(row));
    };
    m_list->quitHandler = [this] { handBack(QString()); };
    resize(620, 380);
}

bool lookstrg::Init(const QVariantList &args)
{
    const QString alias = args.value(0).toString().trimmed();
    engine::Cursor *c = session() && !alias.isEmpty() ? session()->cursor(alias) : nullptr;
    // Refused before anything is changed, so `cGoodtemp` keeps its earlier value.
    if (!c)
        return false;
    // Blanked before the list is shown, so an earlier pick cannot be taken for a new one.
    session()->setVariable(u"cGoodtemp"_s, QString(20, u' '));
    setPkeyvalue(QString(20, u' '));
    // This moves the caller's own cursor; its former position is not restored.
    c->first();
    m_list->setRecordSource(alias);
    masters::showListFromCurrentRow(m_list);
    return true;
}

void lookstrg::handBack(const QString &code)
{
    const QString value = engine::big5::pad(engine::big5::cut(code, 20), 20);
    if (session())
        session()->setVariable(u"cGoodtemp"_s, value);
    setPkeyvalue(value);
    release();
}

} // namespace inventory
