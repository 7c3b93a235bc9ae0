/*
 * Prints the customer, goods and supplier lists, and opens the layouts and programs behind them
 * for adjustment. The print window turns its code range and filter into a ListSelection, has the
 * matching rows copied to a temporary table, and passes that table's cursor and a set of named
 * values to the report framework. Both print paths share prepare() and must afterwards close the
 * cursor and drop the table. The layouts offered and the cost figures copied depend on whether the
 * user may see costs. The adjusting window works from the same layout lists, so the order of their
 * entries is shared by both windows.
 */
#include "masters/pctm.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "report/document.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"
#include "script/scripthost.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <sqlite3.h>
#include <tuple>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

// The fixed facts of one list: its window name and captions, master table, key field, search form
// and filter. keyWidth is the key's length in bytes of the stored code page.
struct ListDef
{
    QString name, caption, table, key, rangeCaption, search, filterField, filterCaption, optionCaption;
    int keyWidth;
};

// The rows are indexed by the enumerator's integer value, so their order must follow MasterList.
const ListDef &def(MasterList list)
{
    static const ListDef defs[] = {
        {u"pctm"_s, u"客戶基本資料列印"_s, u"CTM"_s, u"ctmno"_s, u"客戶代號 從"_s, u"seekctm"_s, u"addressc"_s,
         u"地        址"_s, u"列印方式"_s, 10},
        {u"pgoods"_s, u"貨品基本資料列印"_s, u"GOODS"_s, u"goodno"_s, u"貨品代號 從"_s, u"seekgood"_s, u"kindno"_s,
         u"貨品類別"_s, u"報 表 類 型"_s, 20},
        {u"psup"_s, u"廠商基本資料列印"_s, u"SUP"_s, u"supno"_s, u"廠商代號 從"_s, u"seeksup"_s, u"addressc"_s,
         u"地        址"_s, u"列印方式"_s, 10},
    };
    return defs[int(list)];
}

// Quotes a table or field name as an SQL identifier. Values typed by the user go in as bound
// parameters instead.
QString q(const QString &name)
{
    return u'"' + name + u'"';
}

} // namespace

// The position in the returned list, counted from 1, is the option number used by both windows, so
// reordering entries changes what a button prints.
QList<ListLayout> listLayouts(MasterList list, bool withCosts)
{
    QList<ListLayout> all;
    switch (list) {
    case MasterList::Customers:
        all = {{u"一 般"_s, u"rpctm"_s, {}}, {u"地 址"_s, u"rpctm1"_s, {}}};
        break;
    case MasterList::Suppliers:
        all = {{u"一 般"_s, u"rpsup"_s, {}}, {u"地 址"_s, u"rpsup1"_s, {}}, {u"E-mail"_s, u"rpsup2"_s, {}}};
        break;
    case MasterList::Goods:
        all = {{u"一般表格"_s, u"rpgoods"_s, u"貨品基本資料表"_s},
               {u"規格表"_s, u"rpgood1"_s, u"貨品規格表"_s},
               {u"包裝表"_s, u"rpgood2"_s, u"貨品包裝表"_s},
               {u"圖片表"_s, u"rpgood3"_s, u"貨品圖片表"_s},
               {u"單價表"_s, u"rpgood4"_s, u"貨品單價表"_s},
               {u"成本表"_s, u"rpgood5"_s, u"貨品成本表"_s, true},
               {u"圖片表(含成本)"_s, u"rpgood6"_s, u"貨品成本圖片表"_s, true}};
        break;
    }
    // The two cost layouts stand last in the goods list, so dropping them leaves options 1 to 5
    // with their numbers. The other lists have no cost layouts and are unchanged.
    if (!withCosts)
        all.erase(std::remove_if(all.begin(), all.end(), [](const ListLayout &l) { return l.costs; }), all.end());
    return all;
}

// Copies the selected master rows into a new temporary table and opens it as a cursor. Returns the
// cursor's alias, or an empty string on failure with no table left behind. On success the caller
// owns both: close the alias first, then drop the table.
QString selectListRows(engine::DataSession &session, MasterList list, const ListSelection &selection, bool withCosts,
                       QString *error)
{
    const ListDef &d = def(list);
    engine::Database &db = session.database();
    const engine::TableDef *master = db.table(d.table);
    if (!master) {
        if (error)
            *error = u"資料檔 %1 不存在"_s.arg(d.table);
        return {};
    }
    // The copy has the master's full structure under a unique name. The name is upper case because
    // callers get it back from the lower-case alias with toUpper().
    engine::TableDef cursor = *master;
    cursor.name = db.uniqueTempName(u"_p"_s).toUpper();
    if (!db.createCursorTable(cursor, error))
        return {};
    QStringList cols;
    for (const engine::FieldDef &f : master->fields)
        cols << q(f.name);
    // Both ends are included and are cut to the key's width in bytes. A start that sorts after the
    // end selects nothing.
    QString where = u"%1 BETWEEN ? AND ?"_s.arg(q(d.key));
    QVariantList params{engine::big5::cut(selection.from, d.keyWidth), engine::big5::cut(selection.to, d.keyWidth)};
    // A goods kind is compared as a whole code, so its leading blanks are kept; an address
    // fragment is trimmed because it is searched for inside addressc. A filter of blanks alone
    // adds no condition.
    const QString filter = list == MasterList::Goods ? selection.filter : selection.filter.trimmed();
    if (!filter.trimmed().isEmpty()) {
        if (list == MasterList::Goods) {
            where += u" AND kindno = ?"_s;
            params << engine::big5::cut(filter, 10);
        } else {
            where += u" AND instr(addressc, ?) > 0"_s; // case counts, as the search conditions' "contains"
            params << filter;
        }
    }
    const QString source = engine::Database::schemaFor(db.databaseOf(d.table)) + u'.' + q(master->name);
    const QString target = u"temp."_s + q(cursor.name);
    // The same column list serves INSERT and SELECT, so fields match by name whatever their order.
    // Rows are inserted in key order, with recno settling equal keys.
    if (!db.exec(u"INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 ORDER BY %5, recno"_s.arg(target, cols.join(u','),
                                                                                            source, where, q(d.key)),
                 params, error)) {
        db.dropTempTable(cursor.name);
        return {};
    }
    // Zeroes the numeric fields with "cost" in their name, in the temporary copy only. It comes
    // before the cursor is opened, so layouts and exports alike read the zeros.
    if (list == MasterList::Goods && !withCosts) {
        // A user who may not see costs gets none in the list or its export.
        QStringList blank;
        for (const engine::FieldDef &f : master->fields)
            if (f.type == engine::FieldType::Numeric && f.name.contains(u"cost"_s))
                blank << q(f.name) + u" = 0"_s;
        if (!blank.isEmpty())
            db.exec(u"UPDATE %1 SET %2"_s.arg(target, blank.join(u',')));
    }
    if (!session.useTable(cursor.name, cursor.name.toLower(), error)) {
        db.dropTempTable(cursor.name);
        return {};
    }
    return cursor.name.toLower();
}

// Describes the customer list as a sheet of eight columns, in named values that runOutputPanel()
// adds to the report call. The heading pads the start code to 10 and trims the end code.
QVariantMap customerSheetDescription(const QString &from, const QString &to)
{
    QVariantMap v;
    v[u"nFieldn"_s] = 8;
    v[u"cFunction"_s] = u"客 戶 基 本 資 料"_s;
    v[u"nHeadline"_s] = 1;
    v[u"cHead1"_s] = u"客戶代號:從"_s + engine::big5::pad(from, 10) + u"至"_s + to.trimmed();
    v[u"nMidcol"_s] = 5;
    v[u"nContentline"_s] = 1;
    v[u"cSubmark"_s] = u"0"_s;
    v[u"nLinetype"_s] = runtime::getmark(59, 1).toInt();
    v[u"cEndprg"_s] = u"*"_s;
    // The last column is an expression, not a field name: it gives N where outside is 2 and a
    // blank otherwise.
    const struct
    {
        const char16_t *caption;
        int width;
        const char16_t *field;
    } columns[] = {
        {u" 客戶代號  ", 12, u"ctmno"},         {u" 客戶名稱 ", 12, u"ctmname"},
        {u" 電        話  ", 12, u"tel1"},      {u" 傳         真  ", 12, u"fax1"},
        {u" 統一編號  ", 12, u"idno"},          {u" 聯  絡  人  ", 12, u"attention"},
        {u" 地         址  ", 35, u"addressc"}, {u" *  ", 4, u"outside == 2 ? 'N' : ' '"},
    };
    // The count must agree with nFieldn and the rows above. The width is zero-filled to four
    // digits: the first column becomes "C,0,0012,20,10,01, 客戶代號  ,ctmno".
    for (int i = 0; i < 8; ++i)
        v[u"cFldtype%1"_s.arg(i + 1)] =
            u"C,0,%1,20,10,01,%2,%3"_s.arg(columns[i].width, 4, 10, QChar(u'0'))
                .arg(QString::fromUtf16(columns[i].caption), QString::fromUtf16(columns[i].field));
    return v;
}

// Goods get a kind combo and the other lists an address box, so just one of m_kind and m_address
// is set. Only customers get the output panel; m_output is tested before use.
pctm::pctm(MasterList list, QWidget *parent) : stdforms(def(list).name, parent), m_list(list)
{
    const ListDef &d = def(list);
    setCaption(d.caption);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    m_range = new framework::pchoice_w(this);
    m_range->setObjectName(u"Pchoice_w1"_s);
    // The third argument is the key without its last letter, as ctmn from ctmno, which is also the
    // name customerKind() pairs with that key.
    m_range->setCodeRange(d.rangeCaption, d.table.toLower(), d.key.left(d.key.size() - 1), d.key, d.search);
    for (framework::bgetkey *b : {m_range->xbeginno(), m_range->xendno()})
        b->setMaxLength(d.keyWidth);
    layout->addWidget(m_range);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(new framework::slabel(d.filterCaption, this));
    if (list == MasterList::Goods) {
        m_kind = new QComboBox(this);
        m_kind->setObjectName(u"Combo1"_s);
        m_kind->setEditable(true);
        filterRow->addWidget(m_kind, 1);
    } else {
        m_address = new framework::stextbox(this);
        m_address->setObjectName(u"Stextbox1"_s);
        filterRow->addWidget(m_address, 1);
    }
    layout->addLayout(filterRow);
    auto *optionRow = new QHBoxLayout;
    optionRow->addWidget(new framework::slabel(d.optionCaption, this));
    m_layouts = new framework::opkey(this);
    m_layouts->setObjectName(u"Opkey1"_s);
    optionRow->addWidget(m_layouts, 1);
    layout->addLayout(optionRow);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
    if (list == MasterList::Customers) {
        m_output = new framework::pchoice_p(this);
        m_output->setObjectName(u"Pchoice_p1"_s);
        connect(m_output->goprnbtn(), &QPushButton::clicked, this, [this] { runOutputPanel(); });
        layout->addWidget(m_output);
    }
}

// Fills the choices that depend on the user and the session. m_offered is kept because prepare()
// looks up the chosen option in it, so buttons, layout names and m_offered must share one order.
bool pctm::Init(const QVariantList &args)
{
    initRights(args);
    m_offered = listLayouts(m_list, runtime::costsVisible());
    QStringList captions, names;
    for (const ListLayout &l : m_offered) {
        captions << l.caption;
        names << l.layout;
    }
    m_layouts->setButtons(captions);
    m_layouts->setValue(1);
    m_bar->setLayouts(names);
    // The blank first item means no kind filter and is the one preselected. If the query cannot be
    // prepared, it remains the only item, and a kind can still be typed.
    if (m_kind && session()) {
        m_kind->addItem(QString());
        engine::Statement st = session()->database().prepare(u"SELECT DISTINCT kindno FROM gkind ORDER BY kindno"_s);
        while (st && st.step())
            m_kind->addItem(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))));
        m_kind->setCurrentIndex(0);
    }
    return true;
}

// Shared by run() and runOutputPanel(). True means the call holds an open cursor that the caller
// must close and whose table it must drop; false means nothing is left open.
bool pctm::prepare(framework::ReportCall &call, QString *layout)
{
    if (!session())
        return false;
    const ListDef &d = def(m_list);
    ListSelection sel;
    sel.from = engine::big5::cut(m_range->xbeginno()->text(), d.keyWidth);
    sel.to = engine::big5::cut(m_range->xendno()->text(), d.keyWidth);
    sel.filter = m_kind ? m_kind->currentText() : m_address->text().trimmed();
    // No button chosen counts as the first.
    const int option = std::max(1, m_layouts->value());
    if (option > m_offered.size())
        return false;
    const ListLayout &chosen = m_offered.at(option - 1);
    QVariantMap values;
    if (m_list == MasterList::Goods)
        values = runtime::decimalsVariables();
    QString error;
    const QString alias = selectListRows(*session(), m_list, sel, runtime::costsVisible(), &error);
    if (alias.isEmpty()) {
        runtime::msgbox(u"W"_s + error);
        return false;
    }
    engine::Cursor *c = session()->cursor(alias);
    // Only the goods list refuses an empty result; customers and suppliers go on to the report
    // with no rows.
    if (m_list == MasterList::Goods && c->rowCount() == 0) {
        session()->close(alias);
        session()->database().dropTempTable(alias.toUpper());
        runtime::msgbox(u"W無此資料"_s);
        return false;
    }
    c->first();
    const QString prefix = m_list == MasterList::Customers ? u"ctmno"_s
                           : m_list == MasterList::Goods   ? u"goodno"_s
                                                           : u"supno"_s;
    // The names are built from the key, for customers cBctmno and cEctmno, which runOutputPanel()
    // reads back for the sheet heading.
    values[u"cB"_s + prefix] = sel.from;
    values[u"cE"_s + prefix] = sel.to;
    if (m_list == MasterList::Goods) {
        values[u"cKindno"_s] = engine::big5::pad(sel.filter, 10);
        values[u"lnOpkey1"_s] = option;
        values[u"cPtype"_s] = chosen.title;
        values[u"_xtfile"_s] = alias;
    } else {
        values[u"cAddrno"_s] = sel.filter;
        values[u"lnOpkey"_s] = option;
    }
    // Stands for a page count not yet known; runOutputPanel() replaces it once it has counted,
    // while run() passes it on as it is.
    values[u"nTotpage"_s] = -1;
    call.form = this;
    call.session = session();
    call.alias = alias;
    call.values = values;
    *layout = chosen.layout;
    return true;
}

// Called by the print bar's hook. The values and layout name are remembered before the report
// starts, and the cursor is closed before its table is dropped.
void pctm::run(int mode, int first, int last, const QString &exportProgram)
{
    framework::ReportCall call;
    QString layout;
    if (!prepare(call, &layout))
        return;
    m_lastValues = call.values;
    m_lastLayout = layout;
    framework::xReport2(call, mode, layout, first, last, exportProgram);
    session()->close(call.alias);
    session()->database().dropTempTable(call.alias.toUpper());
}

// Prints through the customers' output panel. It runs the layout once just to count the pages, and
// if that yields no document nTotpage stays -1.
void pctm::runOutputPanel()
{
    framework::ReportCall call;
    QString layout;
    if (!m_output || !prepare(call, &layout))
        return;
    // The page count for the printer's page prompt.
    if (auto l = framework::openLayout(layout))
        if (auto doc = framework::runLayout(call, *l))
            call.values[u"nTotpage"_s] = int(doc->pages.size());
    const QVariantMap sheet = customerSheetDescription(call.values.value(u"cBctmno"_s).toString(),
                                                       call.values.value(u"cEctmno"_s).toString());
    // Sheet entries replace values of the same name already in the call.
    for (auto it = sheet.begin(); it != sheet.end(); ++it)
        call.values[it.key()] = it.value();
    m_lastValues = call.values;
    m_lastLayout = layout;
    // The counting run may have moved the cursor, so the real one starts again from the first row.
    session()->cursor(call.alias)->first();
    framework::xReport(call, std::max(1, m_output->devset()->value()), layout, 1);
    session()->close(call.alias);
    session()->database().dropTempTable(call.alias.toUpper());
}

// Lets the user choose what to adjust, a report layout, the screen program or the export program,
// and which layout. The print name defaults to the list's own window name.
scr_pctm::scr_pctm(MasterList list, QWidget *parent)
    : stdforms(u"scr_"_s + def(list).name, parent), m_list(list), m_printName(def(list).name)
{
    setCaption(u"調整處理視窗"_s);
    setPcondflag(framework::CondEditing);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new framework::slabel(u"調  整  項  目"_s, this));
    m_items = new framework::opkey(this);
    m_items->setObjectName(u"Opkey1"_s);
    m_items->setButtons({u"報表格式調整(Report)"_s, u"欄位名稱調整(Screen)"_s, u"匯出程式調整(Export)"_s});
    m_items->setValue(1);
    layout->addWidget(m_items);
    m_layouts = new framework::opkey(this);
    m_layouts->setObjectName(u"Opkey2"_s);
    // These captions are worded separately from listLayouts(), but their number and order must
    // match it, because confirm() uses the button number as an index there. Goods take theirs from
    // the full list, cost layouts included.
    QStringList captions;
    if (list == MasterList::Customers)
        captions = {u"一般"_s, u"地址"_s};
    else if (list == MasterList::Suppliers)
        captions = {u"一般"_s, u"地址"_s, u"Email"_s};
    else
        for (const ListLayout &l : listLayouts(list, true))
            captions << l.caption;
    m_layouts->setButtons(captions);
    m_layouts->setValue(1);
    layout->addWidget(m_layouts);
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"Scmdbtn1"_s, u"Scmdbtn2"_s);
    connect(m_ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

// A first argument that is not blank replaces the print name and so selects another export
// program: "pctm" leads to "ex_pctm".
bool scr_pctm::Init(const QVariantList &args)
{
    if (!args.isEmpty() && !args.first().toString().trimmed().isEmpty())
        m_printName = args.first().toString().trimmed();
    return true;
}

// Opens the chosen item and leaves this window open, so several can be adjusted in turn; only the
// quit button releases it.
void scr_pctm::confirm()
{
    const int item = m_items->value();
    if (item == 1) {
        // Uses the full list, as the buttons do, so numbers agree whatever the user's cost rights.
        // The clamp turns no choice, 0, into the first layout.
        const QList<ListLayout> layouts = listLayouts(m_list, true);
        const int option = std::clamp(m_layouts->value(), 1, int(layouts.size()));
        framework::adjustLayout(layouts.at(option - 1).layout);
        return;
    }
    // The screen program bears this window's form set name; the export program is "ex_" plus the
    // print name. The layout choice plays no part in either.
    const QString name = item == 2 ? formSetName() : u"ex_"_s + m_printName;
    // Program files are matched without regard to case: "Scr_pctm" and "scr_pctm" are one program.
    const QString file = script::ScriptHost::findProgram(framework::programFolder(), name);
    if (file.isEmpty()) {
        // This path is only for the message; the search above found no file.
        const QString shown = QDir(framework::programFolder()).filePath(name + u".js"_s);
        runtime::msgbox(item == 2 ? u"S欄位名稱調整檔("_s + shown + u"),不存在"_s
                                  : u"S匯出檔("_s + shown + u"),不存在"_s);
        return;
    }
    // Passes the name as the file itself spells it, without folder or extension.
    framework::adjustProgram(QFileInfo(file).completeBaseName());
}

} // namespace masters
