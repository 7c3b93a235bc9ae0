/*
 * Fills a caller's grid with a salesperson box, a reply-date box and a memo, then reads, checks
 * and clears them. The struct holds bare widget pointers, so copies of it address the same boxes.
 * build() has to run first, because the members that read or clear the boxes use those pointers
 * without a null test. refused() judges the same trimmed values a caller gets from salesno(), and
 * shows its message itself.
 */
#include "crm/messageentry.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/partner.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"
#include "runtime/numbering.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace crm {

MessageEntry MessageEntry::build(framework::stdforms *form, QGridLayout *grid, int &row)
{
    MessageEntry e;
    e.sales = new framework::fgetkey(form);
    e.sales->setObjectName(u"salesno"_s);
    e.sales->setCaption(u"轉交業務"_s);
    e.sales->setPshowform(u"seeksales"_s);
    e.sales->setPshowselect(u"SALES"_s);
    e.sales->setPshoworder(u"salesn"_s);
    e.sales->setPshowkey(u"salesno"_s);
    grid->addWidget(e.sales, row, 0);
    e.salesName = new QLineEdit(form);
    e.salesName->setObjectName(u"salesname"_s);
    e.salesName->setReadOnly(true);
    e.salesName->setFocusPolicy(Qt::NoFocus);
    // The row is used first and advanced after: entered with 4, the boxes take rows 4, 5 and 6,
    // and the caller gets 7 back.
    grid->addWidget(e.salesName, row++, 1);
    QLineEdit *name = e.salesName;
    framework::fgetkey *sales = e.sales;
    // The pointers are captured by value because `e` is a local that is gone once build() returns.
    e.sales->core()->afterValid = [form, sales, name] {
        const QString code = sales->value().trimmed();
        if (!code.isEmpty() && form->session())
            name->setText(masters::salesNameOf(form->session(), code));
        return true;
    };
    e.replyDate = new framework::getkey(u"預計回覆日期"_s, form);
    e.replyDate->setObjectName(u"getsvokdate"_s);
    framework::setDateMask(e.replyDate->text1());
    grid->addWidget(e.replyDate, row++, 0);
    grid->addWidget(new QLabel(u"留        言"_s, form), row, 0, Qt::AlignLeft | Qt::AlignTop);
    e.memo = new framework::textget(form);
    e.memo->setObjectName(u"askmemo"_s);
    e.memo->penablephrase = true;
    grid->addWidget(e.memo, row++, 0, 1, 2, Qt::AlignRight);
    return e;
}

void MessageEntry::openSales(engine::DataSession *s)
{
    // A cursor already open under this alias keeps its own order; salesn is set only on one opened
    // here.
    if (s && !s->isUsed(u"sales"_s))
        if (engine::TableCursor *t = s->useTable(u"SALES"_s, u"sales"_s))
            t->setOrder(u"salesn"_s);
}

QString MessageEntry::salesno() const
{
    return sales->value().trimmed();
}

QDate MessageEntry::reply() const
{
    return runtime::ctod(replyDate->value());
}

QString MessageEntry::text() const
{
    return memo->toPlainText();
}

bool MessageEntry::refused() const
{
    QString why;
    if (runtime::numberStyle(runtime::DocumentKind::Message).style == runtime::NumberStyle::Typed)
        why = u"S留言單號要設定為流水號"_s;
    else if (text().trimmed().isEmpty())
        why = u"S未輸入留言內容"_s;
    else if (salesno().isEmpty())
        why = u"S未輸入轉交業務"_s;
    if (why.isEmpty())
        return false;
    runtime::msgbox(why);
    return true;
}

void MessageEntry::clear()
{
    // The name needs its own clear, since the hook on the code box writes it only for a code that
    // is not empty.
    sales->setValue(QString());
    salesName->clear();
    replyDate->setValue(QString());
    memo->clear();
}

} // namespace crm
