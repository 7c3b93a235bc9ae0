/*
 * Registers the message picker under its window name, with a factory that builds the column list
 * and a new seekmaster over SVEVENT_SV at each call.
 */
#include "crm/messagefinders.h"

#include "crm/messagequery.h"

#include "engine/big5.h"
#include "engine/session.h"
#include "framework/framebox.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"
#include "runtime/lookups.h"

using namespace Qt::StringLiterals;

namespace crm {

void registerMessageFinders()
{
    framework::registerWindow(u"seeksvevent"_s, [] {
        // The entries name a field of the view, except the salesperson's name: salesNameColumn
        // looks that up from the salesno of the row shown.
        const QList<framework::CursorModel::Column> columns{{u"tradeno"_s, u"留言單號"_s, false},
                                                            {u"ctmname"_s, u"留言名稱"_s, false},
                                                            {u"tel"_s, u"電話"_s, false},
                                                            {u"salesno"_s, u"轉交人員"_s, false},
                                                            salesNameColumn(u"salesno"_s, u"人員名稱"_s, 100),
                                                            {u"tradedate"_s, u"留言日期"_s, false},
                                                            {u"tradetime"_s, u"留言時間"_s, false}};
        return new masters::seekmaster(u"seeksvevent"_s, u"留言資料查詢視窗"_s, u"SVEVENT_SV"_s, columns);
    });
}

} // namespace crm
