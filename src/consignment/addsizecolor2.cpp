/*
 * Fills a colour-by-size quantity grid over an existing work table and holds the edits back until
 * OK. Init opens a second, buffered alias on the opener's table and points the grid at it;
 * choosing a group, picking colours and clearing change that buffer or the column headings, then
 * reload the grid. The headings and their visibility live in two parallel arrays that showColumns
 * turns into grid columns. ok stamps the rows, flushes the buffer and may create goods, quit
 * reverts the buffer, and both report through session variables before the window is released.
 */
#include "consignment/addsizecolor2.h"

#include "consignment/coloradd.h"
#include "consignment/colourentry.h"
#include "consignment/sizematrix.h"
#include "documents/headerboxes.h"
#include "documents/qtyboxes.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace consignment {

namespace {

// The grid's columns before the sizes: the colour code and its name.
constexpr int kLeadColumns = 2;

// groupChosen lists a group's colours and ok describes the goods to create with this one
// separator, setting 8/160, so both work on codes of the same form.
QChar codeSeparator()
{
    return separatorOf(runtime::getNmark(u'8', 160, 1));
}

// Buttons stand in the row in the order of the calls. The parent owns the button; the row only
// places it.
framework::scmdbtn *button(QWidget *parent, QBoxLayout *row, const QString &caption, const QString &name)
{
    auto *b = new framework::scmdbtn(caption, parent);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
}

} // namespace

// Builds and wires the widgets only. The grid has no table before Init, and rows() gives null
// until then, which the handlers that edit rows test for.
addsizecolor2::addsizecolor2() : stdforms(u"addsizecolor2"_s)
{
    documents::prepareLineDialog(this, u"尺寸色盤選擇視窗"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QHBoxLayout;
    m_group = framework::labelledKeyBox(this, u"fgetkey1"_s, u"貨組代號"_s,
                                        {u"seekgitem"_s, u"gitem"_s, u"gitemn"_s, u"gitemno"_s, 5, 10, false, {}});
    m_sizeGroup =
        framework::labelledKeyBox(this, u"fgetkey2"_s, u"尺寸組別"_s,
                                  {u"seeksizegroup"_s, u"sizegroup"_s, u"sgroupn"_s, u"sgroupno"_s, 5, 10, false, {}});
    m_price = new framework::getkey(u"單價"_s, this);
    m_price->setObjectName(u"getkey1"_s);
    for (QWidget *w :
         {static_cast<QWidget *>(m_group), static_cast<QWidget *>(m_sizeGroup), static_cast<QWidget *>(m_price)})
        boxes->addWidget(w);
    boxes->addStretch(1);
    layout->addLayout(boxes);
    // Leaving a box and returning from its search window lead to the same handler, so a typed and
    // a picked code act alike. The hook returns true whatever was typed; a blank or unknown code
    // is dealt with inside the handler.
    m_group->core()->afterValid = [this] {
        groupChosen();
        return true;
    };
    m_sizeGroup->core()->afterValid = [this] {
        sizeGroupChosen();
        return true;
    };
    connect(m_group->core(), &framework::KeyBoxCore::searchReturned, this, &addsizecolor2::groupChosen);
    connect(m_sizeGroup->core(), &framework::KeyBoxCore::searchReturned, this, &addsizecolor2::sizeGroupChosen);

    m_grid = new framework::xbrowse(this);
    layout->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_colours = button(this, buttons, u"帶入顏色"_s, u"colorbtn"_s);
    m_ok = button(this, buttons, QString(), u"okbtn"_s);
    m_ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_clear = button(this, buttons, u"清　除"_s, u"clearbtn"_s);
    m_quit = button(this, buttons, QString(), u"quitbtn"_s);
    m_quit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    layout->addLayout(buttons);
    connect(m_colours, &QPushButton::clicked, this, &addsizecolor2::bringInColours);
    connect(m_ok, &QPushButton::clicked, this, &addsizecolor2::ok);
    connect(m_clear, &QPushButton::clicked, this, &addsizecolor2::clearRows);
    connect(m_quit, &QPushButton::clicked, this, &addsizecolor2::quit);
    resize(900, 460);
}

// Expects the work table's alias and the price flag. Returns false, before the grid is bound, when
// there is no session, the alias is blank or not open, or the buffer cannot be opened.
bool addsizecolor2::Init(const QVariantList &args)
{
    // The opener's rights; the boxes and the grid take input while editing.
    setPuserright(opener() ? opener()->puserright() : u"1111111111"_s);
    setPcondflag(framework::CondEditing);
    engine::DataSession *s = session();
    m_work = args.value(0).toString().trimmed();
    engine::TableCursor *work = s && !m_work.isEmpty() ? s->tableCursor(m_work) : nullptr;
    if (!work)
        return false;
    // The rows go through a buffer: only OK writes them back into the work table.
    m_alias = u"colorsize_v"_s;
    // Tries colorsize_v, then colorsize_v2, colorsize_v3 and so on until an alias is free, so it
    // never takes over one already open in the shared session.
    for (int i = 2; s->isUsed(m_alias); ++i)
        m_alias = u"colorsize_v%1"_s.arg(i);
    // Opens the same table again under the new alias; with table buffering, changes to many rows
    // stay pending together until tableUpdate or tableRevert.
    if (!s->useBufferedTable(work->tableName(), m_alias, engine::Buffering::Table))
        return false;
    // A missing flag gives an invalid QVariant, which reads as 0 and hides the box.
    m_price->setVisible(args.value(1).toInt() != 0);
    framework::setNumericMask(m_price->text1(), runtime::publicDecimals().cPripic);
    // Setting 8/115 is the number of size columns shown before a size group is applied, clamped to
    // 0 … kMatrixSizes. "12" shows 尺寸1 to 尺寸12; text that is no number gives 0 and hides them all.
    const int shown = qBound(0, runtime::getNmark(u'8', 115, 2).trimmed().toInt(), kMatrixSizes);
    for (int n = 0; n < kMatrixSizes; ++n) {
        m_headers[size_t(n)] = u"尺寸%1"_s.arg(n + 1);
        m_shown[size_t(n)] = n < shown;
    }
    m_grid->setPbrowselect(m_alias);
    showColumns();
    rows()->first();
    reloadRows();
    return true;
}

// m_alias is already set when opening the buffer fails in Init, hence the isUsed test and not just
// a test for an empty alias.
void addsizecolor2::unload()
{
    // Whatever OK did not write back goes with the buffer.
    if (session() && !m_alias.isEmpty() && session()->isUsed(m_alias))
        session()->close(m_alias);
}

// Looks the cursor up at each call instead of keeping a pointer; callers must test for null.
engine::ViewCursor *addsizecolor2::rows() const
{
    return session() && !m_alias.isEmpty() ? session()->viewCursor(m_alias) : nullptr;
}

// Must run after any change to m_headers or m_shown. Every size gets a column and the unwanted
// ones are hidden, not left out, so places stay fixed: n = 3 is field qty4 at grid column 5.
void addsizecolor2::showColumns()
{
    QList<framework::CursorModel::Column> columns;
    columns << framework::CursorModel::Column{u"colorno"_s, u"顏色代號"_s, true, 90};
    framework::CursorModel::Column name{QString(), u"顏色名稱"_s, false, 110};
    // The column has no field of its own: the name is looked up in SCOLOR from the row's colour
    // code, so it follows a code typed into the grid.
    name.display = [](const framework::CursorModel &m, int row) {
        engine::DataSession *s = m.session();
        return s ? documents::masterText(s->database(), u"SCOLOR"_s, u"colorno"_s, 10,
                                         m.value(row, u"colorno"_s).toString(), u"cspec"_s)
                 : QString();
    };
    columns << name;
    for (int n = 0; n < kMatrixSizes; ++n)
        columns << framework::CursorModel::Column{u"qty%1"_s.arg(n + 1), m_headers[size_t(n)], true, 64};
    m_grid->setColumns(columns);
    framework::CursorModel *model = m_grid->model();
    // Masks and hiding go by column index, so they come after setColumns has put the columns in
    // place.
    for (int n = 0; n < kMatrixSizes; ++n) {
        model->setColumnInputMask(kLeadColumns + n, runtime::publicDecimals().cQtypic);
        m_grid->grid1()->setColumnHidden(kLeadColumns + n, !m_shown[size_t(n)]);
    }
}

void addsizecolor2::reloadRows()
{
    m_grid->model()->reload();
    m_grid->grid1()->reloadRows();
}

// A blank group changes nothing. Unless setting 8/158 is "2" the rows and their quantities stay,
// and just the size group and the headings follow the goods group.
void addsizecolor2::groupChosen()
{
    engine::ViewCursor *v = rows();
    const QString group = m_group->value().trimmed();
    if (!v || group.isEmpty())
        return;
    engine::Database &db = session()->database();
    // The group's colours replace the rows, and with them the quantities typed so far.
    if (runtime::getNmark(u'8', 158, 1) == u"2"_s) {
        for (bool more = v->first(); more && !v->eof(); more = v->next())
            v->deleteRow();
        for (const QString &colour : groupColours(db, group, codeSeparator())) {
            v->appendRow();
            v->setValue(u"colorno"_s, colour);
        }
    }
    const std::optional<GoodsGroup> found = goodsGroup(db, group);
    // Filling the box from code is followed by a direct applySizeGroup, so the headings change
    // without the user visiting that box.
    m_sizeGroup->setValue(found ? found->sizeGroup : QString());
    applySizeGroup(m_sizeGroup->value());
    v->first();
    reloadRows();
}

void addsizecolor2::sizeGroupChosen()
{
    if (m_sizeGroup->value().trimmed().isEmpty())
        return;
    applySizeGroup(m_sizeGroup->value());
    reloadRows();
}

// Changes headings and visibility only: a quantity already typed stays in its qty field even when
// its column is now hidden.
void addsizecolor2::applySizeGroup(const QString &sgroupno)
{
    if (!session())
        return;
    const auto names = sizeGroupNames(session()->database(), sgroupno);
    // A size group not on file leaves the columns as they were.
    if (!names)
        return;
    // A blank name hides its column: names S, M, L followed by blanks show three columns.
    for (int n = 0; n < kMatrixSizes; ++n) {
        m_headers[size_t(n)] = names->at(size_t(n));
        m_shown[size_t(n)] = !names->at(size_t(n)).isEmpty();
    }
    showColumns();
}

// Talks to coloradd through session variables. They are reset first, so a pick left from an
// earlier call cannot be taken for a new one, and anything but nColorchk 1 afterwards leaves the
// rows alone.
void addsizecolor2::bringInColours()
{
    engine::DataSession *s = session();
    engine::ViewCursor *v = rows();
    if (!s || !v)
        return;
    s->setVariable(u"nColorchk"_s, 0);
    s->setVariable(u"cColornolist"_s, QString());
    s->setVariable(u"cColorlist"_s, QString());
    framework::callDialog(u"coloradd"_s, {}, this);
    if (s->variable(u"nColorchk"_s).toInt() != 1)
        return;
    const QStringList codes = s->variable(u"cColornolist"_s).toString().split(u',');
    // With rows A and B and the list "B,C,,C", B is found, C is appended once and the empty entry
    // is skipped; the second C meets the row just added.
    for (const QString &code : codes) {
        const QString colour = code.trimmed();
        bool present = false;
        for (bool more = v->first(); more && !v->eof() && !present; more = v->next())
            present = v->text(u"colorno"_s).trimmed() == colour;
        if (!present && !colour.isEmpty()) {
            v->appendRow();
            v->setValue(u"colorno"_s, colour);
        }
    }
    // A row without a colour (an empty palette slot, a blank row of the grid) goes.
    for (bool more = v->first(); more && !v->eof(); more = v->next())
        if (v->text(u"colorno"_s).trimmed().isEmpty())
            v->deleteRow();
    v->first();
    reloadRows();
}

// Deletes in the buffer only, so quit can still bring the rows back. The boxes and the headings
// are kept.
void addsizecolor2::clearRows()
{
    engine::ViewCursor *v = rows();
    if (!v)
        return;
    for (bool more = v->first(); more && !v->eof(); more = v->next())
        v->deleteRow();
    reloadRows();
}

// The order matters: the rows are stamped, then flushed to the work table, and only then are the
// missing goods worked out from that table.
void addsizecolor2::ok()
{
    engine::DataSession *s = session();
    engine::ViewCursor *v = rows();
    if (!s || !v || !checkLeaving())
        return;
    s->setVariable(u"nChkmk"_s, 1);
    s->setVariable(u"lnColorprice"_s, m_price->value());
    const QString group = m_group->value().trimmed();
    if (group.isEmpty()) {
        runtime::msgbox(u"S請輸入貨組代號"_s);
        m_group->text1()->setFocus(Qt::OtherFocusReason);
        return;
    }
    engine::Database &db = s->database();
    // The names come from the size group now in the box, not from the grid's headings.
    const std::array<QString, kMatrixSizes> names = matrixSizeNames(sizeGroupNames(db, m_sizeGroup->value()));
    for (bool more = v->first(); more && !v->eof(); more = v->next()) {
        // The names go to fields numbered from 21: n = 0 fills sizename21, n = 19 fills
        // sizename40.
        for (int n = 0; n < kMatrixSizes; ++n)
            v->setValue(u"sizename%1"_s.arg(n + 21), names[size_t(n)]);
        v->setValue(u"gitemnon"_s, group);
    }
    QString error;
    if (!v->tableUpdate(true, true, &error))
        qWarning().noquote() << "addsizecolor2: the rows could not be written back:" << error;
    if (runtime::getNmark(u'8', 157, 1) == u"0"_s) {
        MissingGoods goods;
        goods.group = group;
        const std::optional<GoodsGroup> found = goodsGroup(db, group);
        goods.groupName = found ? found->name : QString();
        goods.separator = codeSeparator();
        // A blank or unreadable price falls back to a default Decimal instead of stopping the
        // creation.
        goods.listPrice = engine::Decimal::parse(m_price->value().trimmed()).value_or(engine::Decimal());
        // Reads the work table and not the buffer, so it has to stay after tableUpdate.
        if (engine::TableCursor *work = s->tableCursor(m_work))
            goods.rows = colourRows(*work);
        if (!createMissingGoods(db, goods, &error))
            runtime::msgbox(u"S新增失敗"_s);
    }
    s->setVariable(u"lnCancel"_s, 0);
    release();
}

// Reverting drops every pending edit, including rows deleted by clearRows or replaced by
// groupChosen.
void addsizecolor2::quit()
{
    if (engine::DataSession *s = session()) {
        s->setVariable(u"nChkmk"_s, 0);
        s->setVariable(u"lnCancel"_s, 1);
    }
    if (engine::ViewCursor *v = rows())
        v->tableRevert(true);
    release();
}

// Must have run before these windows are opened by name: bringInColours asks for coloradd, and the
// two key boxes name seekgitem and seeksizegroup as their searches.
void registerColourEntryWindows()
{
    framework::registerWindow(u"addsizecolor2"_s, [] { return new addsizecolor2; });
    framework::registerWindow(u"coloradd"_s, [] { return new coloradd; });
    framework::registerWindow(u"seekgitem"_s, [] {
        return new masters::seekmaster(u"seekgitem"_s, u"貨組選擇視窗"_s, u"GITEM_SV"_s,
                                       {masters::listColumn(u"gitemno"_s, u"貨組代號"_s, 150),
                                        masters::listColumn(u"gname"_s, u"貨組名稱"_s, 260),
                                        masters::listColumn(u"sgroupno"_s, u"尺寸組別"_s, 90)});
    });
    framework::registerWindow(u"seeksizegroup"_s, [] {
        framework::CursorModel::Column sizes = masters::listColumn(QString(), u"尺寸"_s, 360);
        // Joins the sizes that have a name and skips gaps: S, M, blank, L reads "S,M,L".
        sizes.display = [](const framework::CursorModel &m, int row) {
            QStringList names;
            for (int n = 1; n <= kMatrixSizes; ++n)
                if (const QString name = m.value(row, u"size%1"_s.arg(n)).toString().trimmed(); !name.isEmpty())
                    names << name;
            return names.join(u',');
        };
        return new masters::seekmaster(u"seeksizegroup"_s, u"尺寸組別選擇視窗"_s, u"SIZEGROUP_SV"_s,
                                       {masters::listColumn(u"sgroupno"_s, u"尺寸組別"_s, 90), sizes});
    });
}

} // namespace consignment
