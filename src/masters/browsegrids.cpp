#include "masters/browsegrids.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/gridcolumns.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/rights.h"
#include "runtime/settings.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace masters {

namespace {

const QColor kSortHeader(236, 236, 255), kSortCells(128, 255, 128), kPlainHeader(236, 233, 216);

struct BrowseMember
{
    const char16_t *name, *caption, *table, *key, *seekCaption;
    int keyWidth;
};

const BrowseMember kBrowseMembers[] = {
    {u"lookctmbrs", u"客戶基本資料瀏覽", u"CTM", u"ctmno", u"速查", 10},
    {u"looksupbrs", u"廠商基本資料瀏覽", u"SUP", u"supno", u"速        查", 10},
    {u"lookgoodbrs", u"貨品基本資料瀏覽", u"GOODS", u"goodno", u"速        查", 20},
};

const BrowseMember *browseMember(const QString &name)
{
    for (const BrowseMember &m : kBrowseMembers)
        if (name.compare(QString::fromUtf16(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

CursorModel::Column col(const QString &field, const QString &caption, int width)
{
    return listColumn(field, caption, width);
}

// "貨到" or "月結", the cheque days as digits, "期票": 月結30期票.
CursorModel::Column paymentColumn()
{
    CursorModel::Column c = col(u"paytype"_s, u"付款方式"_s, 110);
    c.display = [](const CursorModel &m, int row) {
        const std::optional<engine::Decimal> type = engine::toDecimal(m.value(row, u"paytype"_s));
        const std::optional<engine::Decimal> days = engine::toDecimal(m.value(row, u"payday"_s));
        const bool onDelivery = type && type->toString(0) == u"1"_s;
        return (onDelivery ? u"貨到"_s : u"月結"_s) + (days ? days->toString(0) : u"0"_s) + u"期票"_s;
    };
    return c;
}

// A number in the decimals of a public mask (cPripic, cQtypic).
CursorModel::Column maskedColumn(const QString &field, const QString &caption, bool price)
{
    CursorModel::Column c = col(field, caption, 100);
    c.display = [field, price](const CursorModel &m, int row) {
        const runtime::PublicDecimals &p = runtime::publicDecimals();
        const QString mask = price ? p.cPripic : p.cQtypic;
        const int dot = mask.indexOf(u'.');
        const int decimals = dot < 0 ? 0 : int(mask.size() - dot - 1);
        const std::optional<engine::Decimal> d = engine::toDecimal(m.value(row, field));
        return d ? d->toString(decimals).rightJustified(int(mask.size())) : QString();
    };
    return c;
}

QList<CursorModel::Column> browseColumns(const QString &member)
{
    if (member == u"lookgoodbrs") {
        QList<CursorModel::Column> c = {col(u"goodno"_s, u"貨品代號"_s, 150),
                                        col(u"goodname"_s, u"貨  品  名  稱"_s, 220),
                                        col(u"spec"_s, u"貨  品  規  格"_s, 200),
                                        col(u"unit"_s, u"單位"_s, 50),
                                        maskedColumn(u"listprice"_s, u"標準售價"_s, true),
                                        maskedColumn(u"quantity"_s, u"目前庫存"_s, false),
                                        maskedColumn(u"safeqty"_s, u"安全庫存"_s, false),
                                        col(u"stocks"_s, u"存放位置"_s, 100)};
        if (runtime::costsVisible())
            c << maskedColumn(u"cost"_s, u"平均成本"_s, true) << maskedColumn(u"scost"_s, u"標準成本"_s, true);
        c << col(u"supno"_s, u"主供應商"_s, 90) << col(u"supname"_s, u"廠商名稱"_s, 200)
          << col(u"model"_s, u"廠牌"_s, 90) << col(u"size1"_s, u"型別"_s, 90) << col(u"gbarcode"_s, u"條碼編號"_s, 150)
          << col(u"sgoodno"_s, u"原商貨號"_s, 150) << col(u"lastin"_s, u"最近入庫日"_s, 90)
          << col(u"lastout"_s, u"最近出庫日"_s, 90) << col(u"kindno"_s, u"類別"_s, 90);
        return c;
    }
    const bool ctm = member == u"lookctmbrs";
    const QString code = ctm ? u"ctmno"_s : u"supno"_s;
    QList<CursorModel::Column> c = {
        col(code, ctm ? u"客戶代號"_s : u"廠商代號"_s, 90),
        col(ctm ? u"ctmname"_s : u"supname"_s, ctm ? u"客  戶  名  稱"_s : u"廠  商  名  稱"_s, 220),
        col(u"tel1"_s, u"電      話"_s, 110),
        col(u"fax1"_s, u"傳       真"_s, 110),
        col(u"idno"_s, u"統一編號"_s, 80),
        col(u"addressc"_s, u"公司地址"_s, 260),
        col(u"addressr"_s, u"發票地址"_s, 260),
        col(u"addresss"_s, u"送 貨 地 址 1"_s, 260)};
    if (ctm)
        c << col(u"addresss2"_s, u"送 貨 地 址 2"_s, 260) << col(u"addresss3"_s, u"送 貨 地 址 3"_s, 260);
    c << col(u"attention"_s, u"聯絡人"_s, 90) << col(u"mobtel"_s, u"行動電話"_s, 110) << paymentColumn()
      << col(u"debtday"_s, u"結帳日"_s, 60) << col(u"email"_s, u"E-MAIL"_s, 200);
    return c;
}

// The six sort choices: caption and field.
QList<std::pair<QString, QString>> sortChoices(const QString &member)
{
    if (member == u"lookgoodbrs")
        return {{u"貨品代號"_s, u"goodno"_s}, {u"貨品名稱"_s, u"goodname"_s}, {u"規格"_s, u"spec"_s},
                {u"主供應商"_s, u"supno"_s},  {u"原廠貨號"_s, u"sgoodno"_s},  {u"條碼編號"_s, u"gbarcode"_s}};
    const bool ctm = member == u"lookctmbrs";
    return {{ctm ? u"客戶代號"_s : u"廠商代號"_s, ctm ? u"ctmno"_s : u"supno"_s},
            {ctm ? u"客戶名稱"_s : u"廠商名稱"_s, ctm ? u"ctmname"_s : u"supname"_s},
            {u"統一編號"_s, u"idno"_s},
            {u"電話"_s, u"tel1"_s},
            {u"傳真"_s, u"fax1"_s},
            {u"公司地址"_s, u"addressc"_s}};
}

} // namespace

namespace {

BrowseDesign memberDesign(const QString &member)
{
    BrowseDesign d;
    d.name = member.toLower();
    if (const BrowseMember *m = browseMember(d.name)) {
        d.caption = QString::fromUtf16(m->caption);
        d.key = QString::fromUtf16(m->key);
        d.seekCaption = QString::fromUtf16(m->seekCaption);
        d.keyWidth = m->keyWidth;
        d.columns = browseColumns(d.name);
        d.sortChoices = sortChoices(d.name);
    }
    return d;
}

} // namespace

lookbrs::lookbrs(const QString &member) : lookbrs(memberDesign(member)) {}

lookbrs::lookbrs(BrowseDesign design) : stdforms(u"stdforms"_s), m_member(design.name), m_design(std::move(design))
{
    setCaption(m_design.caption);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *sortLabel = new framework::slabel(u"排序欄位"_s, this);
    m_sort = new framework::combo(this);
    m_sort->setObjectName(u"combo1"_s);
    for (const auto &[caption, field] : std::as_const(m_design.sortChoices))
        m_sort->addItem(caption, field);
    m_seek = new framework::getkey(m_design.seekCaption, this);
    m_seek->setObjectName(u"getkey1"_s);
    top->addWidget(sortLabel);
    top->addWidget(m_sort);
    top->addSpacing(20);
    top->addWidget(m_seek, 1);
    layout->addLayout(top);
    m_list = new framework::showgrid(this);
    m_list->setColumns(m_design.columns);
    m_list->chooseFromColumn(m_design.chooseFromColumn);
    layout->addWidget(m_list, 1);
    m_list->quitHandler = [this] {
        setPkeyvalue(m_preset);
        release();
    };
    connect(m_sort, &QComboBox::activated, this, &lookbrs::sortBy);
    connect(m_seek->text1(), &QLineEdit::editingFinished, this, &lookbrs::quickSeek);
    resize(900, 500);
}

QStringList lookbrs::members()
{
    QStringList out;
    for (const BrowseMember &m : kBrowseMembers)
        out << QString::fromUtf16(m.name);
    return out;
}

bool lookbrs::Init(const QVariantList &args)
{
    m_table = args.value(0).toString().trimmed();
    m_preset = args.size() >= 2 ? args.at(1).toString() : QString(m_design.keyWidth, u' ');
    setPkeyvalue(m_preset);
    setPfuture1(m_table);
    setPcondflag(framework::CondEditing);
    if (m_design.key.isEmpty() || !session() || m_table.isEmpty() || !session()->viewCursor(m_table))
        return false;
    m_list->model()->clearRowColors(); // the sorted column marks the grid, not the current row
    sortBy(0);
    return true;
}

void lookbrs::unload()
{
    if (session() && !m_table.isEmpty())
        session()->close(m_table);
}

int lookbrs::sortColumn() const
{
    const QString field = m_sort->itemData(m_choice).toString();
    const QList<CursorModel::Column> &cols = m_list->model()->columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].field == field)
            return i;
    return 0;
}

void lookbrs::sortBy(int choice)
{
    engine::DataSession *s = session();
    if (!s || choice < 0 || choice >= m_sort->count())
        return;
    CursorModel *model = m_list->model();
    // Every sortable column back to the window colour and white cells, then the chosen one marked.
    const int keep = m_choice;
    for (int c = 0; c < m_sort->count(); ++c) {
        m_choice = c;
        model->setColumnColors(sortColumn(), QColor(Qt::white), kPlainHeader);
    }
    m_choice = keep;
    m_choice = choice;
    m_sort->setCurrentIndex(choice);
    const QString field = m_sort->itemData(choice).toString();
    engine::ViewCursor *v = sortBrowseCursor(*s, m_table, field);
    if (!v)
        return;
    m_list->setRecordSource(m_table);
    model->setColumnColors(sortColumn(), kSortCells, kSortHeader);
    v->first();
    model->reload();
    m_list->grid1()->reloadRows();
    if (model->rowCount() > 0)
        m_list->grid1()->activateCell(0, sortColumn());
    m_list->grid1()->setFocus(Qt::OtherFocusReason);
}

void lookbrs::quickSeek()
{
    SeekKey key;
    if (m_design.shownDates.contains(m_sort->itemData(m_choice).toString())) {
        const QString mark = runtime::getmark(31, 1);
        const QChar format = mark.isEmpty() ? QChar(u'0') : mark.at(0);
        key = [format](const QString &text) { return firstDateShownFrom(text, format); };
    }
    quickSeekList(m_list, m_seek->value(), sortColumn(), key);
}

void quickSeekList(framework::showgrid *list, const QString &typed, int column, const SeekKey &seekKey)
{
    engine::DataSession *s = list->model()->session();
    engine::ViewCursor *v = s ? s->viewCursor(list->recordSource()) : nullptr;
    if (!v)
        return;
    const QString text = typed.trimmed();
    if (text.isEmpty() || !v->pagedByKey()) {
        v->first();
    }
    if (!text.isEmpty()) {
        // Equal, else the first greater; past the last row when none is. The seek reads its own page: reading
        // the first page before it would cost a pass over the list in an order without an index.
        const std::optional<QVariant> key = seekKey ? seekKey(text) : std::optional<QVariant>(text);
        if (key)
            v->softSeek({*key});
        else if (v->last())
            v->next();
    }
    framework::sgrid *grid = list->grid1();
    grid->reloadRows();
    const int row = list->model()->currentRow();
    if (row >= 0)
        grid->activateCell(row, column);
    else
        grid->setCurrentIndex(QModelIndex());
    if (!text.isEmpty())
        grid->setFocus(Qt::OtherFocusReason);
}

bool datesShowInTimeOrder(engine::Database &db, const QString &table, const QString &field, QChar format)
{
    if (format == u'2')
        return true;
    if (format != u'0')
        return false;
    const QString eraStart = QDate(runtime::EraYearOffset + 1, 1, 1).toString(Qt::ISODate);
    QString error;
    const QVariant early =
        db.scalar(u"SELECT 1 FROM %1 WHERE \"%2\" > '' AND \"%2\" < ? LIMIT 1"_s.arg(table, field), {eraStart}, &error);
    return error.isEmpty() && !early.isValid();
}

std::optional<QVariant> firstDateShownFrom(const QString &text, QChar format)
{
    // From the era's first year (the year-first format: from year 1) on, the displayed text grows with the date:
    // the first date whose text does not sort below the key is found by halving the range of days.
    const QString key = engine::big5::cut(text, int(runtime::dtoc(QDate(2000, 1, 1), format).size()));
    qint64 low = QDate(format == u'0' ? runtime::EraYearOffset + 1 : 1, 1, 1).toJulianDay();
    qint64 high = QDate(9999, 12, 31).toJulianDay() + 1; // one past the last date
    const qint64 end = high;
    while (low < high) {
        const qint64 mid = low + (high - low) / 2;
        if (engine::big5::compare(runtime::dtoc(QDate::fromJulianDay(mid), format), key) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    if (low == end)
        return std::nullopt;
    return QVariant(QDate::fromJulianDay(low));
}

namespace {

// The browse cursors with look-up columns, by cursor name: those columns, read in their own order through the
// cursor's joined view, each with what it looks up.
QHash<QString, QList<engine::ViewDef::LookupOrder>> &joinedColumns()
{
    static QHash<QString, QList<engine::ViewDef::LookupOrder>> columns;
    return columns;
}

// The view of a browse cursor that a sort by a look-up column reads: the same columns, the look-ups as left joins
// of the first rows of each code (an aggregate SQLite gathers once per statement).
QString joinedViewOf(const QString &name)
{
    return name + u"_J"_s;
}

} // namespace

QString openBrowseCursor(engine::DataSession &session, const BrowseList &list)
{
    QStringList cols, joinedCols, joins;
    QList<engine::ViewDef::LookupOrder> lookups;
    for (const engine::FieldDef &f : list.table.fields)
        cols << u"%1.\"%2\" AS \"%2\""_s.arg(list.alias, f.name);
    joinedCols = cols;
    engine::ViewDef q;
    for (const BrowseColumn &c : list.extras) {
        // A text column sorts in the byte order of its Big5 text, as a C field of a table does.
        const auto column = [&](const QString &expression) {
            const QString value =
                c.field.type == engine::FieldType::Char ? u"(%1) COLLATE BIG5"_s.arg(expression) : expression;
            return u"%1 AS \"%2\""_s.arg(value, c.field.name);
        };
        cols << column(c.expression);
        if (const std::optional<FirstRowLookup> &l = c.lookup) {
            const QString j = u"__j%1"_s.arg(joins.size());
            // min() gives its row's other columns: the first row of each code, as the look-up finds it.
            joins << u" LEFT JOIN (SELECT min(recno) AS recno, \"%1\", \"%2\" FROM \"%3\" GROUP BY \"%1\") %4 ON "
                     u"%4.\"%1\" = %5.\"%6\"%7"_s.arg(l->key, l->field, l->table, j, list.alias, l->code)
                         .arg(l->blankIsNone ? u" AND %1.\"%2\" <> ''"_s.arg(list.alias, l->code) : QString());
            joinedCols << column(u"IFNULL(%1.\"%2\", '')"_s.arg(j, l->field));
            lookups << engine::ViewDef::LookupOrder{c.field.name, list.table.name, l->code,       l->table,
                                                    l->key,       l->field,        l->blankIsNone};
        } else {
            joinedCols << column(c.expression);
        }
        q.computedFields.push_back(c.field);
    }
    cols << list.alias + u".recno AS recno"_s;
    joinedCols << list.alias + u".recno AS recno"_s;
    engine::Database &db = session.database();
    const QString name = runtime::tempfile(u'C');
    if (!db.createTempView(name, u"SELECT %1 FROM %2 %3"_s.arg(cols.join(u", "_s), list.table.name, list.alias)))
        return QString();
    if (!lookups.isEmpty()) {
        if (!db.createTempView(joinedViewOf(name),
                               u"SELECT %1 FROM %2 %3%4"_s.arg(joinedCols.join(u", "_s), list.table.name, list.alias,
                                                               joins.join(QString())))) {
            db.dropTempView(name);
            return QString();
        }
        joinedColumns().insert(name, lookups);
    }
    q.sql = u"SELECT * FROM \"%1\" ORDER BY recno"_s.arg(name);
    if (!session.useQuery(q, name, true)) {
        closeBrowseCursor(session, name);
        return QString();
    }
    return name;
}

void closeBrowseCursor(engine::DataSession &session, const QString &name)
{
    if (name.isEmpty())
        return;
    session.close(name);
    session.database().dropTempView(name);
    if (joinedColumns().remove(name))
        session.database().dropTempView(joinedViewOf(name));
}

engine::ViewCursor *sortBrowseCursor(engine::DataSession &session, const QString &name, const QString &field)
{
    const engine::ViewCursor *cursor = session.viewCursor(name);
    if (!cursor)
        return nullptr;
    engine::ViewDef q = cursor->definition(); // the types of the computed columns stay
    // A look-up column: every page in its order is a pass over the list, which the join makes once per page
    // instead of once per row; a soft seek in it reads from the looked-up table's side.
    q.lookupOrder.reset();
    for (const engine::ViewDef::LookupOrder &l : joinedColumns().value(name))
        if (l.column == field)
            q.lookupOrder = l;
    const QString view = q.lookupOrder ? joinedViewOf(name) : name;
    q.sql = u"SELECT * FROM \"%1\" ORDER BY \"%2\", recno"_s.arg(view, field);
    session.close(name);
    return session.useQuery(q, name);
}

std::optional<BrowseList> browseList(const engine::Database &db, const QString &member)
{
    const BrowseMember *m = browseMember(member);
    const engine::TableDef *master = m ? db.table(QString::fromUtf16(m->table)) : nullptr;
    if (!master)
        return std::nullopt;
    BrowseList list{*master, u"g"_s, {}};
    if (master->name == u"GOODS"_s) {
        // The main supplier's name: blank when the item names no supplier or one that is not on file.
        const engine::FieldDef *supname = db.table(u"SUP"_s) ? db.table(u"SUP"_s)->field(u"supname"_s) : nullptr;
        if (!supname)
            return std::nullopt;
        list.extras << BrowseColumn{*supname,
                                    u"IFNULL((SELECT s.supname FROM SUP s WHERE s.supno = g.supno AND "
                                    u"g.supno <> '' ORDER BY s.recno LIMIT 1), '')"_s,
                                    FirstRowLookup{u"SUP"_s, u"supno"_s, u"supname"_s, u"supno"_s, true}};
    }
    return list;
}

QString makeBrowseCursor(engine::DataSession &session, const QString &member)
{
    const std::optional<BrowseList> list = browseList(session.database(), member);
    return list ? openBrowseCursor(session, *list) : QString();
}

std::optional<QString> browseMaster(const QString &member, framework::stdforms *opener)
{
    const BrowseMember *m = browseMember(member);
    engine::DataSession *s = opener ? opener->session() : nullptr;
    if (!m || !s)
        return std::nullopt;
    const QString table = makeBrowseCursor(*s, member);
    if (table.isEmpty())
        return std::nullopt;
    const std::optional<QString> code = framework::callWindow(member, {table, QString(m->keyWidth, u' ')}, opener);
    closeBrowseCursor(*s, table);
    return code;
}

} // namespace masters
