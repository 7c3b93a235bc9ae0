#include "cheques/accountlist.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace cheques {

void fillAccountList(engine::DataSession &session, framework::combo *box)
{
    fillCodeList(session, u"ACCOUNT"_s, u"accountn"_s, {u"accno"_s, u"accname"_s, u"bkaccno"_s}, box);
}

void fillCodeList(engine::DataSession &session, const QString &table, const QString &tag, const QStringList &columns,
                  framework::combo *box)
{
    const QString alias = u"list_"_s + table.toLower();
    engine::TableCursor *rows = session.tableCursor(alias);
    if (!rows)
        rows = session.useTable(table, alias);
    if (!rows || !box || !rows->setOrder(tag))
        return;
    auto *model = new QStandardItemModel(0, int(columns.size()), box);
    for (bool more = rows->first(); more; more = rows->next()) {
        QList<QStandardItem *> row;
        for (const QString &f : columns) {
            const QVariant v = rows->value(f);
            row << new QStandardItem(v.metaType() == QMetaType::fromType<engine::Decimal>()
                                         ? v.value<engine::Decimal>().toString()
                                         : engine::big5::rtrim(v.toString()));
        }
        model->appendRow(row);
    }
    auto *view = new QTableView(box);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    box->setModel(model);
    box->setView(view);
    box->setModelColumn(0);
    view->resizeColumnsToContents();
    box->setCurrentIndex(-1);
}

QVariant valueOf(engine::DataSession &session, const QString &table, const QString &tag, const QString &code,
                 const QString &field)
{
    if (code.trimmed().isEmpty())
        return {};
    const QString alias = u"look_"_s + table.toLower();
    engine::TableCursor *c = session.tableCursor(alias);
    if (!c)
        c = session.useTable(table, alias);
    if (!c || !c->setOrder(tag) || !c->seek({engine::big5::rtrim(code)}))
        return {};
    return c->value(field);
}

QString nameOf(engine::DataSession &session, const QString &table, const QString &tag, const QString &code,
               const QString &field)
{
    return engine::big5::rtrim(valueOf(session, table, tag, code, field).toString());
}

QString accountName(engine::DataSession &session, const QString &accno)
{
    return nameOf(session, u"ACCOUNT"_s, u"accountn"_s, accno, u"accname"_s);
}

} // namespace cheques
