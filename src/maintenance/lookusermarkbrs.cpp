#include "maintenance/lookusermarkbrs.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

const QString kTableVariable = u"cLookUserTable"_s;

QString quoted(const QString &name)
{
    return u"\""_s + name + u"\""_s;
}

// The columns copied from USERMARK into the browse cursor.
QString columnList(const engine::TableDef &table)
{
    QStringList cols;
    for (const engine::FieldDef &f : table.fields)
        cols << quoted(f.name);
    return cols.join(u", "_s);
}

// Refills the browse cursor with every user in the order given (code, or name then code).
bool fillBrowseCursor(engine::DataSession &session, bool byName, QString *error)
{
    engine::Database &db = session.database();
    const QString name = session.variable(kTableVariable).toString();
    const engine::TableDef *users = db.table(u"USERMARK"_s);
    if (name.isEmpty() || !users)
        return false;
    const QString cols = columnList(*users);
    return db.exec(u"DELETE FROM temp.%1"_s.arg(quoted(name)), {}, error) &&
           db.exec(u"INSERT INTO temp.%1 (%2) SELECT %2 FROM USERMARK ORDER BY %3"_s.arg(
                       quoted(name), cols, byName ? u"logname, logno"_s : u"logno"_s),
                   {}, error);
}

} // namespace

QString userBrowseAlias()
{
    return u"lookusermark"_s;
}

bool openUserBrowseCursor(engine::DataSession &session, QString *error)
{
    engine::Database &db = session.database();
    const engine::TableDef *users = db.table(u"USERMARK"_s);
    if (!users)
        return false;
    engine::TableDef def = *users;
    def.name = db.uniqueTempName(u"_XU"_s).toUpper();
    if (!db.createCursorTable(def, error))
        return false;
    session.setVariable(kTableVariable, def.name);
    if (!fillBrowseCursor(session, false, error) || !session.useTable(def.name, userBrowseAlias(), error)) {
        closeUserBrowseCursor(session);
        return false;
    }
    return true;
}

void closeUserBrowseCursor(engine::DataSession &session)
{
    session.close(userBrowseAlias());
    const QString name = session.variable(kTableVariable).toString();
    if (!name.isEmpty())
        session.database().dropTempTable(name);
    session.setVariable(kTableVariable, QString());
}

lookusermarkbrs::lookusermarkbrs() : stdforms(u"lookusermarkbrs"_s)
{
    setCaption(u"系統權限資料瀏覽"_s);
    setWindowModality(Qt::ApplicationModal);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *sortLabel = new framework::slabel(this);
    sortLabel->setText(u"排序欄位"_s);
    m_sort = new framework::combo(this);
    m_sort->setObjectName(u"combo1"_s);
    m_sort->addItems({u"使用識別碼"_s, u"名稱"_s});
    m_quick = new framework::getkey(u"速        查"_s, this);
    m_quick->setObjectName(u"getkey1"_s);
    m_quick->penablephrase = false;
    // The sort choice and the speed search work whatever the window's state.
    for (framework::InputGate *g : {m_sort->gate(), m_quick->text1()->gate()})
        if (g)
            g->setAcceptRule([](int) { return true; });
    top->addWidget(sortLabel);
    top->addWidget(m_sort);
    top->addWidget(m_quick, 1);
    layout->addLayout(top);
    m_list = new framework::showgrid(this);
    m_list->setRecordSource(userBrowseAlias());
    m_list->setColumns({{u"logno"_s, u"使用識別碼"_s, false, 140},
                        {u"logname"_s, u"名稱"_s, false, 140},
                        {u"deptno"_s, u"部門"_s, false, 80},
                        {u"address"_s, u"地址"_s, false, 220},
                        {u"tel"_s, u"聯絡電話"_s, false, 110},
                        {u"telidno"_s, u"分機"_s, false, 70}});
    m_list->chooseHandler = [this] { choose(); };
    layout->addWidget(m_list, 1);
    connect(m_sort, &QComboBox::activated, this, [this](int index) { sortBy(index + 1); });
    m_quick->text1()->installEventFilter(this);
    resize(820, 460);
}

bool lookusermarkbrs::Init(const QVariantList &)
{
    engine::DataSession *s = session();
    if (!s || !s->tableCursor(userBrowseAlias()))
        return false;
    sortBy(1);
    return true;
}

void lookusermarkbrs::sortBy(int entry)
{
    engine::DataSession *s = session();
    if (!s)
        return;
    m_order = entry == 2 ? 2 : 1;
    m_sort->setCurrentIndex(m_order - 1);
    QString error;
    if (!fillBrowseCursor(*s, m_order == 2, &error) && !error.isEmpty())
        qWarning().noquote() << "user browse: the list cannot be sorted:" << error;
    if (engine::TableCursor *t = s->tableCursor(userBrowseAlias()))
        t->first();
    m_list->model()->reload();
    m_list->grid1()->reloadRows();
    if (m_list->model()->rowCount() > 0)
        m_list->grid1()->activateCell(0, sortColumn());
}

void lookusermarkbrs::quickSearch()
{
    engine::DataSession *s = session();
    engine::TableCursor *t = s ? s->tableCursor(userBrowseAlias()) : nullptr;
    if (!t)
        return;
    framework::CursorModel *m = m_list->model();
    const QString text = engine::big5::rtrim(m_quick->value());
    int row = m->rowCount() > 0 ? 0 : -1;
    if (!text.isEmpty()) {
        const QString field = m_order == 2 ? u"logname"_s : u"logno"_s;
        // The rows are in the order of the sort key: the first at or after the text.
        for (int r = 0; r < m->rowCount(); ++r)
            if (framework::compareFieldValues(m->value(r, field), text) >= 0) {
                row = r;
                break;
            }
    }
    if (row >= 0) {
        m->setCurrentRow(row);
        m_list->grid1()->activateCell(row, sortColumn());
    }
    m_list->grid1()->setFocus(Qt::OtherFocusReason);
}

void lookusermarkbrs::choose()
{
    const int row = m_list->grid1()->activeRow();
    if (row >= 0 && session())
        session()->setVariable(u"cLogno"_s, m_list->keyValue(row));
    m_list->baseChoose();
}

bool lookusermarkbrs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_quick->text1() && event->type() == QEvent::FocusOut)
        quickSearch();
    return stdforms::eventFilter(watched, event);
}

} // namespace maintenance
