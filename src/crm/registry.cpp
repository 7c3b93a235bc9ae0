// The open-item boards `registry` and `wkregistry`, one class told apart by its kind, and their adjustment windows.

#include "crm/registry.h"

#include "crm/boarddialogs.h"
#include "crm/messagequery.h"
#include "documents/adjustwindows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "runtime/dates.h"
#include "runtime/env.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

using Column = framework::CursorModel::Column;

Column shown(const QString &field, const QString &caption, int width)
{
    return Column{field, caption, false, width};
}

// The first 100 bytes of a text, cut at a whole character.
Column opening(const QString &field, const QString &caption)
{
    // The column names no field and computes its text instead. The lambda copies the field name,
    // since it outlives this call. In Big5 a Chinese character takes two bytes, so 100 bytes hold
    // 100 Latin letters or 50 Chinese characters; 99 letters followed by a Chinese character make
    // 101 bytes and are cut back to the 99 letters.
    Column c{QString(), caption, false, 320};
    c.display = [field](const framework::CursorModel &m, int row) {
        return engine::big5::cut(m.value(row, field).toString(), 100);
    };
    return c;
}

// The two tables name the same things differently, so the kind picks the field: clsmark or okmark
// for the closing tick, datatype or msgtype for the state. The closing column has to stay first,
// because the grid's click handler opens the dialog for column 0.
QList<Column> boardColumns(BoardKind kind)
{
    const bool messages = kind == BoardKind::Messages;
    Column closed{messages ? u"clsmark"_s : u"okmark"_s, u"結案"_s, false, 40};
    closed.checkBox = true;
    closed.toolTip = u"結案"_s;
    QList<Column> c{closed,
                    shown(messages ? u"datatype"_s : u"msgtype"_s, u"處理狀況"_s, 90),
                    shown(u"tradedate"_s, u"日    期"_s, 90),
                    shown(u"tradetime"_s, u"時間"_s, 70),
                    shown(u"tradeno"_s, messages ? u"留言單號"_s : u"待辦單號"_s, 100),
                    salesNameColumn(u"tsalesno"_s, u"建檔人員"_s, 80)};
    if (messages)
        c << salesNameColumn(u"psalesno"_s, u"留言業務"_s, 80) << shown(u"ctmname"_s, u"來電客戶/廠商名稱"_s, 180)
          << shown(u"tel"_s, u"來電電話"_s, 110) << opening(u"askmemo"_s, u"留  言  內  容"_s);
    else
        c << salesNameColumn(u"salesno"_s, u"處理人員"_s, 80) << shown(u"wksub"_s, u"待辦主旨"_s, 200)
          << opening(u"wkmemo"_s, u"待辦內容"_s);
    return c;
}

// The width is the greatest number of characters the box accepts, not a size in pixels.
framework::getkey *filterBox(QWidget *parent, const QString &name, const QString &caption, int width)
{
    auto *box = new framework::getkey(caption, parent);
    box->setObjectName(name);
    box->text1()->setMaxLength(width);
    return box;
}

framework::scmdbtn *button(QWidget *parent, const QString &caption, const QString &name)
{
    auto *b = new framework::scmdbtn(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Builds the controls only. The session, the tables and the grid's model come with load(), so
// nothing here may read data.
OpenBoard::OpenBoard(BoardKind kind)
    : stdforms(kind == BoardKind::Messages ? u"registry"_s : u"wkregistry"_s), m_kind(kind)
{
    const bool messages = kind == BoardKind::Messages;
    setCaption(messages ? u"電話留言查詢系統"_s : u"待辦事項查詢系統"_s);
    setWindowModality(Qt::ApplicationModal);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    // The colours are kept as form properties and not in a member. rowColour() looks them up by
    // name at each call, so a property changed later counts from the next drawing of a row.
    for (const auto &[property, rgb] : boardPalette(kind))
        setProperty(property.toLatin1().constData(), rgb);

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    m_today = filterBox(this, u"today"_s, u"今天日期"_s, 10);
    framework::setDateMask(m_today->text1());
    m_today->text1()->setReadOnly(true);
    m_today->text1()->setFocusPolicy(Qt::NoFocus);
    m_days = filterBox(this, u"days"_s, u"查詢天數"_s, 4);
    framework::setNumericMask(m_days->text1(), u"9999"_s);
    if (messages) {
        // The index says what a filter means, not where it stands: 0 is the telephone, 1 the name.
        // The name is created first because it stands on the left and Qt's default tab order
        // follows creation. The to-do board has its index 0 on the left, so there both orders
        // agree.
        m_texts[1] = filterBox(this, u"ctmname"_s, u"客戶名稱"_s, 50);
        m_texts[0] = filterBox(this, u"tel"_s, u"電話號碼"_s, 20);
    } else {
        m_texts[0] = filterBox(this, u"wksub"_s, u"待辦主旨"_s, 120);
        m_texts[1] = filterBox(this, u"kindno"_s, u"待辦類別"_s, 30);
    }
    m_sales = new framework::combo(this);
    m_sales->setObjectName(u"salesno"_s);
    m_sales->setEditable(true);
    filters->addWidget(m_today, 0, 0);
    filters->addWidget(m_days, 0, 1);
    // Swapped by kind to match the order of creation above; query() still reads the boxes by
    // index.
    filters->addWidget(messages ? m_texts[1] : m_texts[0], 1, 0);
    filters->addWidget(messages ? m_texts[0] : m_texts[1], 1, 1);
    auto *salesRow = new QHBoxLayout;
    salesRow->addWidget(new framework::slabel(messages ? u"業務人員"_s : u"處理人員"_s, this));
    salesRow->addWidget(m_sales, 1);
    filters->addLayout(salesRow, 0, 2);
    layout->addLayout(filters);

    auto *buttons = new QHBoxLayout;
    if (messages) {
        framework::scmdbtn *dial = button(this, u"撥電話"_s, u"dialbtn"_s);
        connect(dial, &QPushButton::clicked, this, [this] { framework::callDialog(u"phonecall"_s, {}, this); });
        buttons->addWidget(dial);
    }
    framework::scmdbtn *adjust = button(this, u"程式調整"_s, u"adjustbtn"_s);
    // For the form set registry this opens scr_registry, for wkregistry scr_wkregistry. Both names
    // have to be registered in registerBoards().
    connect(adjust, &QPushButton::clicked, this,
            [this] { framework::callDialog(u"scr_"_s + formSetName(), {}, this); });
    m_query = button(this, u"查詢資料"_s, u"querybtn"_s);
    connect(m_query, &QPushButton::clicked, this, &OpenBoard::query);
    framework::scmdbtn *quit = button(this, u"結束作業"_s, u"exitbtn"_s);
    connect(quit, &QPushButton::clicked, this, &OpenBoard::release);
    buttons->addWidget(adjust);
    buttons->addWidget(m_query);
    buttons->addStretch(1);
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    m_grid = new framework::sgrid(this);
    m_grid->setObjectName(u"grid1"_s);
    layout->addWidget(m_grid, 1);
    // Only a stored row opens the dialog: the grid adds no blank row, so an empty list opens nothing.
    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.column() == 0)
            closeRow(index.row());
    });
    resize(1000, 560);
}

void OpenBoard::load()
{
    // The session has to be in place before the tables, the salesperson list and the model below,
    // which all work on it.
    usePrivateSession();
    useTablesInOrder({{u"SALES"_s, u"salesn"_s}});
    if (m_kind == BoardKind::Messages)
        useTablesInOrder({{u"CTM"_s, u"ctmn"_s}, {u"SUP"_s, u"supn"_s}});
    // Codes and names are trimmed for the drop-down list. If the sales cursor is not there, the
    // list is simply empty and the board still opens.
    QList<std::pair<QString, QString>> people;
    if (engine::TableCursor *sales = session()->tableCursor(u"sales"_s))
        for (bool more = sales->first(); more && !sales->eof(); more = sales->next())
            people.append({sales->text(u"salesno"_s).trimmed(), sales->text(u"salesname"_s).trimmed()});
    m_sales->setCodeNameRows(people);
    // Blanked once the rows are in, so the board opens with no salesperson chosen.
    m_sales->setValue(QString());
    m_today->setValue(runtime::dtoc(runtime::env()._xtoday));
    m_days->setValue(u"0"_s);
    // The model is bound to the list's alias, which query() opens again at each reading. It
    // therefore serves for the board's whole life, and as a child of the board it goes with it,
    // which keeps the captured pointer in the colour rule valid.
    auto *model = new framework::CursorModel(session(), boardSpec(m_kind).alias, this);
    model->setColumns(boardColumns(m_kind));
    model->setReadOnly(true);
    model->setRowColorRule([this](const framework::CursorModel &, int row) { return rowColour(row); });
    // The model goes in before the widths, since a grid without columns has nothing to size. A
    // column width of 0 leaves the grid's own width.
    m_grid->setCursorModel(model);
    for (int i = 0; i < model->columns().size(); ++i)
        if (const int w = model->columns().at(i).width; w > 0)
            m_grid->setColumnWidth(i, w);
}

bool OpenBoard::Init(const QVariantList &args)
{
    // Relies on load() having given the grid its model. The first reading happens here, so the
    // board opens with its list filled, and an empty list does not stop it from opening.
    initRights(args);
    setPcondflag(framework::CondEditing);
    query();
    return true;
}

// The row's impmark and, for a message, its text choose the name of a palette property, and that
// property's value gives the colour. To-dos pass an empty text, so for them the mark decides. An
// empty or unreadable mark counts as 0 through toLongLong().
std::optional<QColor> OpenBoard::rowColour(int row) const
{
    const framework::CursorModel *m = m_grid->cursorModel();
    if (!m)
        return std::nullopt;
    const QVariant mark = m->value(row, u"impmark"_s);
    const QString text = m_kind == BoardKind::Messages ? m->value(row, u"askmemo"_s).toString() : QString();
    return paletteColour(property(paletteProperty(m_kind, mark.toLongLong(), text).toLatin1().constData()).toString());
}

void OpenBoard::query()
{
    BoardFilters f;
    f.salesperson = m_sales->value();
    for (int i = 0; i < 2; ++i)
        f.texts[i] = m_texts[i]->value();
    // A blank box gives 0, the same as the value set on opening.
    f.days = m_days->value().trimmed().toInt();
    openBoardList(*session(), m_kind, f, runtime::env()._xtoday);
    // The list was opened anew under the same alias, so the grid has to be told to fetch its rows
    // again.
    m_grid->reloadRows();
}

void OpenBoard::closeRow(int row)
{
    framework::CursorModel *m = m_grid->cursorModel();
    // The row is made the current one before the dialog opens, since the dialog is given only
    // "EDI" and no number. If the row cannot be reached, nothing opens, so that another item is
    // not edited by mistake.
    if (!m || row < 0 || row >= m->rowCount() || !m->setCurrentRow(row))
        return;
    framework::callDialog(boardSpec(m_kind).dialog, {u"EDI"_s}, this);
    // Puts the board back into the state in which its filters take input. The list is read again
    // whatever the dialog returned, as its answer is not looked at.
    setPcondflag(framework::CondEditing);
    query();
}

void registerBoards()
{
    framework::registerWindow(u"registry"_s, [] { return new OpenBoard(BoardKind::Messages); });
    framework::registerWindow(u"wkregistry"_s, [] { return new OpenBoard(BoardKind::ToDos); });
    // closeRow() calls the edit dialogs by name, so they have to be registered along with the
    // boards.
    registerBoardDialogs();
    using I = documents::AdjustItem;
    const QString screen = u"欄位名稱調整(Screen)"_s;
    // The message board's "報表格式" chooses the program: "掛號" the dialog's, "瀏覽" the board's own.
    framework::registerWindow(u"scr_registry"_s, [screen] {
        documents::AdjustMember m{
            u"scr_registry"_s, u"調整視窗"_s, {I::Screen, I::Screen}, {screen, screen}, 1, QString(), {}, {}};
        // The first option has the value 1 and sets scr_newsvevent. Any other value clears the
        // program, so going back to the second option leaves nothing of the first behind.
        m.layoutOptions = {u"掛號"_s, u"瀏覽"_s};
        auto *w = new documents::AdjustWindow(m);
        // Set as the confirm is pressed, before it edits: the window's own opening runs no program of the choice.
        QObject::connect(w->confirmButton(), &QPushButton::pressed, w,
                         [w] { w->setPscrprg(w->layouts()->value() == 1 ? u"scr_newsvevent"_s : QString()); });
        return w;
    });
    framework::registerWindow(u"scr_wkregistry"_s, [screen] {
        return new documents::AdjustWindow(documents::AdjustMember{
            u"scr_wkregistry"_s, u"調整視窗"_s, {I::Screen, I::Screen}, {screen, screen}, 1, QString(), {}, {}});
    });
}

} // namespace crm
