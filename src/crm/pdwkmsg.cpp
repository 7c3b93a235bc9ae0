#include "crm/pdwkmsg.h"

#include "crm/todoboxes.h"
#include "documents/adjustwindows.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/lookups.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace crm {

documents::ListMember toDoReportMember()
{
    using documents::ListCondition;
    documents::ListMember m;
    m.name = u"pdwkmsg"_s;
    m.source = u"WKMSG"_s;
    m.conditions = {documents::rangeCondition(u"date"_s, u"l.tradedate"_s),
                    {ListCondition::Equals, u"handler"_s, u"l.salesno"_s},
                    {ListCondition::Contains, u"subject"_s, u"l.wksub"_s}};
    // The date itself, not its text in the date format in force: day/month/year would put 1 February first.
    m.orders = {u"l.tradedate, l.tradeno"_s};
    m.layouts = {u"rpdwkmsg"_s};
    m.emptyMessage = u"S無資料"_s;
    return m;
}

pdwkmsg::pdwkmsg()
    : PeriodListWindow(toDoReportMember(), {u"期間待辦明細列印"_s,
                                            {{u"WKMSG"_s, u"wkmsgn"_s}, {u"SALES"_s, u"salesn"_s}},
                                            {documents::dateRange(u"待辦期間 從"_s, u"wkmsg"_s, u"tradedate"_s)}})
{
    auto *row = new QWidget(this);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    m_handler = salesCodeBox(row, QString(), u"fgetkey1"_s, u"處理人員"_s);
    // The box is a filter of the list, so it is tied to no field of a record.
    m_handler->setControlSource(QString());
    m_handler->text1()->setMaxLength(10);
    m_name = new framework::stextbox(row);
    m_name->setObjectName(u"stextbox1"_s);
    m_name->setReadOnly(true);
    m_name->setFocusPolicy(Qt::NoFocus);
    box->addWidget(m_handler);
    box->addWidget(new framework::slabel(u"/"_s, row));
    box->addWidget(m_name);
    box->addStretch(1);
    addInput(row);
    m_subject = new framework::getkey(u"待辦主旨"_s, this);
    m_subject->setObjectName(u"getkey1"_s);
    m_subject->text1()->setMaxLength(120);
    addInput(m_subject);
    // Qt emits editingFinished on Enter or when the box loses focus, not on setText(), so a code
    // set by the program does not bring up its name by itself.
    connect(m_handler->text1(), &QLineEdit::editingFinished, this, &pdwkmsg::showName);
}

void pdwkmsg::load()
{
    // The base's load comes first, so that the working date written below is what stays in both
    // boxes. A range that is not a pchoice_x keeps whatever the base gave it.
    PeriodListWindow::load();
    // The period starts as the working date alone.
    if (auto *dates = qobject_cast<framework::pchoice_x *>(range(0)))
        for (framework::stextbox *b : {dates->xbeginno(), dates->xendno()}) {
            b->pdispvalue = 0;
            b->setText(runtime::dtoc(runtime::env()._xtoday));
        }
}

void pdwkmsg::showName()
{
    const QString code = m_handler->value().trimmed();
    m_name->setText(
        session() && !code.isEmpty()
            ? engine::big5::rtrim(
                  runtime::getfldname(*session(), code, u"sales"_s, u"salesno"_s, u"salesname"_s).toString())
            : QString());
}

documents::ListInputs pdwkmsg::inputs() const
{
    documents::ListInputs in = PeriodListWindow::inputs();
    // Both values are trimmed, so " A01 " selects as "A01" and a box holding spaces counts as
    // blank.
    in.values[u"handler"_s] = {m_handler->value().trimmed()};
    in.values[u"subject"_s] = {m_subject->value().trimmed()};
    return in;
}

void registerToDoReport()
{
    framework::registerWindow(u"pdwkmsg"_s, [] { return new pdwkmsg; });
    framework::registerWindow(u"scr_pdwkmsg"_s, [] {
        return new documents::AdjustWindow(documents::reportAdjustMember(u"pdwkmsg"_s, {u"rpdwkmsg"_s}));
    });
}

} // namespace crm
