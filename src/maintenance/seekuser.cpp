#include "maintenance/seekuser.h"

#include "engine/big5.h"
#include "engine/session.h"
#include "framework/showgrid.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace maintenance {

seekuser::seekuser() : stdforms(u"seekuser"_s)
{
    setCaption(u"業務選擇視窗"_s);
    setPsetbackcolor(0);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    m_list->setRecordSource(u"usermark_sv"_s);
    m_list->setColumns({{u"logno"_s, u"識別碼"_s, false, 160}, {u"logname"_s, u"名稱"_s, false, 160}});
    layout->addWidget(m_list, 1);
    resize(380, 360);
}

bool seekuser::Init(const QVariantList &args)
{
    setPkeyvalue(args.value(0).toString());
    if (args.size() >= 3)
        move(cellsToPixels(args.at(1).toLongLong(), args.at(2).toLongLong()));
    engine::DataSession *s = session();
    if (!s)
        return false;
    // The list starts at the start key (stored codes carry no trailing blanks).
    s->setVariable(u"pkeyvalue"_s, engine::big5::rtrim(args.value(0).toString()));
    return m_list->showView(s, u"USERMARK_SV"_s);
}

} // namespace maintenance
