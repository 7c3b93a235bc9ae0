/*
 * Runs the floor plan: the area buttons choose which tables become tiles, the command buttons
 * choose what a touch means, and m_commands handles the touches over the shared m_state. showArea
 * builds the tiles and repaintTiles refreshes them on a timer; both sides find a tile by its
 * object name, made from the table's key. Clearing, reserving and merging gather a selection
 * first, which actOnSelection writes as a whole after reading the rows again. Settings mode uses
 * the same tiles to pick one row and edits it through the boxes.
 */
#include "touchkit/floor/tsfloor.h"

#include "database/rules/tablerows.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "touchkit/floor/secondstart.h"
#include "touchkit/floor/tablebtn.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace touchkit {

namespace {

// The settings mode's boxes and the tstable_v fields they show, getkey2 … getkey11.
struct SettingsBox
{
    const char16_t *field, *caption;
};
// The order fixes the box names: the first entry is getkey2 and pkno, the eighth, is getkey9,
// which the constructor makes read-only. showSettingsRow and saveSettings count through the boxes
// in this same order.
constexpr SettingsBox kSettingsBoxes[] = {
    {u"tbtype", u"形狀"},  {u"tbwidth", u"寬"},     {u"tbheight", u"高"}, {u"tbcolor", u"顏色"}, {u"tbfont", u"字型"},
    {u"tableno", u"桌號"}, {u"tablename", u"桌名"}, {u"pkno", u"鍵值"},   {u"tbleft", u"左"},    {u"tbtop", u"上"},
};

// The position is the command number held in pcmdtype: 0 order, 1 clear, 2 reserve, 3 move, 4
// split, 5 merge, 6 merge and pay.
const char16_t *const kCommands[] = {u"點餐", u"清桌", u"保留", u"換桌", u"拆桌", u"併桌", u"併桌結帳"};

// A stored value as it is typed: texts trimmed, numbers without trailing zeros.
QString typedText(const QVariant &value)
{
    // Texts skip the number branch, so a table number such as "1.50" keeps its zero.
    const auto number = value.typeId() == QMetaType::QString ? std::nullopt : engine::toDecimal(value);
    if (!number)
        return value.toString().trimmed();
    QString text = number->toString();
    // Zeros are cut only behind a decimal point: "12.50" becomes "12.5" and "12.00" becomes "12",
    // while "100" stays whole.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

QVariant dec(int v)
{
    return QVariant::fromValue(engine::Decimal::fromInt(v));
}

// A settings box's field of a table's row as the kit reads it (the server road's settings mode).
QVariant settingsValue(const TableRow &r, const QString &field)
{
    const std::pair<const char16_t *, QVariant> values[] = {
        {u"tbtype", dec(r.tbtype)},
        {u"tbwidth", QVariant::fromValue(r.tbwidth)},
        {u"tbheight", QVariant::fromValue(r.tbheight)},
        {u"tbcolor", r.tbcolor},
        {u"tbfont", r.tbfont},
        {u"tableno", r.tableno},
        {u"tablename", r.tablename},
        {u"pkno", dec(r.pkno)},
        {u"tbleft", QVariant::fromValue(r.tbleft)},
        {u"tbtop", QVariant::fromValue(r.tbtop)},
    };
    // An unlisted name gives an invalid value, so a field added to kSettingsBoxes needs an entry
    // above as well.
    for (const auto &[name, value] : values)
        if (field == QStringView(name))
            return value;
    return {};
}

} // namespace

tsfloor::tsfloor(QWidget *parent, Tiles tiles)
    : tshost(u"tsfloor"_s, parent), m_kind(tiles), m_commands(*this), m_tables(new QFrame(this)),
      m_areas(new QHBoxLayout), m_settings(new QWidget(this)), m_timer(new QTimer(this))
{
    setCaption(u"觸控桌位"_s);
    m_timer->setObjectName(u"timer1"_s);
    // Every 30 seconds the tiles are read again. Nothing runs yet: Init, dropSelection and
    // startTimer start the timer.
    m_timer->setInterval(30000);
    connect(m_timer, &QTimer::timeout, this, &tsfloor::repaintTiles);
    auto *page = new QVBoxLayout(this);
    page->addLayout(m_areas);
    m_tables->setObjectName(u"tablectn"_s);
    m_tables->setMinimumSize(640, 420);
    page->addWidget(m_tables, 1);

    auto *commands = new QHBoxLayout;
    for (int n = 0; n <= 6; ++n) {
        auto *b = new framework::scmdbtn(QString::fromUtf16(kCommands[n]), this);
        b->setObjectName(u"cmdbtn%1"_s.arg(n));
        b->setMinimumSize(72, 44);
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, [this, n] { chooseCommand(n); });
        commands->addWidget(b);
    }
    const auto button = [&](const QString &name, const QString &caption, auto work) {
        auto *b = new framework::scmdbtn(caption, this);
        b->setObjectName(name);
        b->setMinimumSize(72, 44);
        connect(b, &QPushButton::clicked, this, work);
        commands->addWidget(b);
        return b;
    };
    m_ok = button(u"okbtn"_s, u"確定(&Y)"_s, [this] { actOnSelection(); });
    m_cancel = button(u"cancelbtn"_s, u"取消(&N)"_s, [this] { dropSelection(); });
    m_set = button(u"setbtn"_s, u"設定(&E)"_s, [this] { setSettingsMode(!m_settings->isVisible()); });
    page->addLayout(commands);

    auto *boxes = new QGridLayout(m_settings);
    int n = 2;
    for (const SettingsBox &b : kSettingsBoxes) {
        auto *g = new framework::getkey(QString::fromUtf16(b.caption), m_settings);
        g->setObjectName(u"getkey%1"_s.arg(n));
        // Five boxes fill a row: getkey6 lands in row 0, column 4 and getkey7 in row 1, column 0.
        // The save button takes row 2.
        boxes->addWidget(g, (n - 2) / 5, (n - 2) % 5);
        ++n;
    }
    // The key identifies the row being edited, so it is shown but not typed; saveSettings skips it
    // too.
    if (auto *key = m_settings->findChild<framework::getkey *>(u"getkey9"_s))
        key->text1()->setReadOnly(true);
    m_saveSet = new framework::scmdbtn(u"存檔(&S)"_s, m_settings);
    m_saveSet->setObjectName(u"savesetbtn"_s);
    connect(m_saveSet, &QPushButton::clicked, this, [this] { saveSettings(); });
    boxes->addWidget(m_saveSet, 2, 0);
    m_settings->hide();
    page->addWidget(m_settings);
    resize(900, 640);
}

tsfloor::~tsfloor() = default;

void tsfloor::load()
{
    engine::DataSession *s = usePrivateSession();
    QString error;
    // Row buffering holds the values saveSettings puts into the cursor until its tableUpdate. A
    // failed opening is only reported here, so the methods using the cursor test it for null.
    if (!s->useView(u"TSTABLE_V"_s, u"tstable_v"_s, engine::Buffering::Row, false, &error))
        runtime::msgbox(u"W"_s + error);
}

bool tsfloor::Init(const QVariantList &args)
{
    if (!tshost::Init(args))
        return false;
    QString error;
    const auto areas = floorData().areas(&error);
    if (!areas) {
        queryFailed(error);
        return false;
    }
    for (const QString &area : *areas) {
        auto *b = new framework::scmdbtn(u"區域 "_s + area, this);
        b->setObjectName(u"area"_s + area);
        b->setMinimumSize(72, 40);
        // The area is captured by value, because the loop's reference is gone by the time the
        // button is clicked.
        connect(b, &QPushButton::clicked, this, [this, area] { showArea(area); });
        m_areas->addWidget(b);
    }
    m_areas->addStretch(1);
    setPcondflag(framework::CondBrowsing);
    chooseCommand(0);
    // Without any area the window still opens, with no tiles; a first area that cannot be read
    // stops the opening.
    if (!areas->isEmpty() && !showArea(areas->front()))
        return false;
    m_timer->start();
    return true;
}

TableTile *tsfloor::tile(int key) const
{
    // Null when the table has no tile in the area on show, which callers must expect.
    return m_tables->findChild<TableTile *>(u"Tablebtn"_s + QString::number(key), Qt::FindDirectChildrenOnly);
}

framework::scmdbtn *tsfloor::commandButton(int command) const
{
    return findChild<framework::scmdbtn *>(u"cmdbtn%1"_s.arg(command));
}

framework::scmdbtn *tsfloor::areaButton(const QString &area) const
{
    return findChild<framework::scmdbtn *>(u"area"_s + area);
}

TableTile *tsfloor::makeTile(int key)
{
    // The casts give both branches the common base type, which the conditional expression needs.
    TableTile *t = m_kind == Tiles::AreaRows ? static_cast<TableTile *>(new qvtablebtn(m_tables))
                                             : static_cast<TableTile *>(new tablebtn(m_tables));
    t->setObjectName(u"Tablebtn"_s + QString::number(key));
    t->tileState().ppkno = key;
    t->tileState().prunmode = m_settings->isVisible() ? 1 : 0;
    connect(t, &TableTile::touched, this, [this, t] {
        if (m_kind == Tiles::AreaRows)
            m_commands.touchAreaRow(*t);
        else
            m_commands.touch(*t);
        // The buttons are set again from the state after the touch, in case handling it changed
        // the command.
        for (int n = 0; n <= 6; ++n)
            commandButton(n)->setChecked(n == m_state.pcmdtype);
    });
    t->show();
    return t;
}

bool tsfloor::showArea(const QString &area)
{
    // A move's source stays picked: its target may lie in another area.
    if (m_state.pcmdtype != 3 || m_state.poldpkno == 0)
        dropSelection();
    for (TableTile *t : m_tables->findChildren<TableTile *>(Qt::FindDirectChildrenOnly)) {
        // deleteLater leaves the old tile a child until the event loop runs, so its name is
        // cleared first; otherwise tile() could find it instead of the new tile with the same key.
        // The delay also keeps a tile alive while one of its own signals may still be in progress.
        t->setObjectName(QString());
        t->hide();
        t->deleteLater();
    }
    m_state.pnowareano = TouchData::padArea(area);
    // saveSettings does nothing while this is 0, so a row chosen in the previous area cannot be
    // written from the new one.
    m_state.pprepkno = 0;
    session()->setVariable(u"pnowareano"_s, m_state.pnowareano);
    QString error;
    if (engine::ViewCursor *v = session()->viewCursor(u"tstable_v"_s))
        v->requery(&error);
    const auto rows = floorData().tables(area, &error);
    if (!rows) {
        queryFailed(error);
        return false;
    }
    for (const TableRow &row : *rows) {
        TableTile *t = makeTile(row.pkno);
        t->place(row, colours.empty);
        showTile(*t, row);
    }
    return true;
}

void tsfloor::showTile(TableTile &t, const TableRow &row)
{
    if (m_kind == Tiles::AreaRows)
        m_commands.showAreaRow(t, row);
    else
        m_commands.showRow(t, row);
}

void tsfloor::repaintTiles()
{
    QString error;
    const auto rows = floorData().tables(m_state.pnowareano, &error);
    // A failed read passes without a message, as the timer would otherwise raise one at every
    // tick; the tiles stay as they were.
    if (!rows)
        return;
    // Only existing tiles are refreshed, and none is moved: a table added elsewhere appears when
    // showArea builds the area again.
    for (const TableRow &row : *rows)
        if (TableTile *t = tile(row.pkno)) {
            t->tileState().pnowtableno = row.tableno;
            t->tileState().ptablebind = row.tablebind;
            t->tileState().pusetime = row.usetime;
            showTile(*t, row);
            // timeBar gives nothing for an empty open time, which would leave the old bar and
            // lights standing, so they are put out here.
            if (row.intime.isEmpty()) {
                t->showBar(0);
                t->showLights(false, false);
                t->showPrintLight(false);
            }
        }
}

void tsfloor::chooseCommand(int command)
{
    // This must come before the assignment below, since dropSelection sets pcmdtype back to 0.
    // Choosing the current command again keeps the selection.
    if (command != m_state.pcmdtype)
        dropSelection();
    m_state.pcmdtype = command;
    // All seven are set because a click on a checkable button toggles it, which would release the
    // one already chosen.
    for (int n = 0; n <= 6; ++n)
        commandButton(n)->setChecked(n == command);
}

void tsfloor::unmarkSelection()
{
    // The list begins with a comma, hence the skipped empty parts. Keys without a tile in this
    // area are passed over.
    for (const QString &key : m_state.ppklist.split(u',', Qt::SkipEmptyParts))
        if (TableTile *t = tile(key.toInt()))
            t->setMark(TileMark::None);
    // A key of 0 means that no table is picked.
    for (int key : {m_state.paddtablepk, m_state.poldpkno})
        if (TableTile *t = key ? tile(key) : nullptr)
            t->setMark(TileMark::None);
}

void tsfloor::dropSelection()
{
    // The marks go first, because unmarkSelection finds the tiles by the keys cleared below.
    unmarkSelection();
    m_state.ppklist.clear();
    m_state.paddtableno.clear();
    m_state.paddtablepk = 0;
    m_state.poldpkno = 0;
    m_state.poldtableno.clear();
    m_state.poldtradeno.clear();
    m_state.pcmdtype = 0;
    for (int n = 0; n <= 6; ++n)
        if (framework::scmdbtn *b = commandButton(n))
            b->setChecked(n == 0);
    // Starting a running timer restarts it, so the next repaint is a full interval away.
    m_timer->start();
}

// Runs inside the write opened by actOnSelection; returning false keeps the commit from being
// reached, so the rows already set are not committed on their own.
bool tsfloor::writeSelection(QString *error)
{
    TouchData &d = floorData();
    QList<int> keys;
    // A key listed twice is handled once.
    for (const QString &key : m_state.ppklist.split(u',', Qt::SkipEmptyParts))
        if (!keys.contains(key.toInt()))
            keys << key.toInt();
    const int command = m_state.pcmdtype;
    std::optional<TableRow> main;
    // Both merges need their main table. If it is gone the whole action fails, whereas a missing
    // table from the list is merely skipped further down.
    if (command == 5 || command == 6) {
        const auto found = d.tableByKey(m_state.pnowareano, m_state.paddtablepk, error);
        if (!found)
            return false;
        if (!*found)
            return detail::fail(error, u"本桌已撤桌無法執行併桌作業,請重新選擇"_s);
        main = **found;
        if (!d.setRow("TSTABLE", main->recno, {{u"tablebind"_s, dec(1)}}, error))
            return false;
    }
    for (int key : keys) {
        const auto found = d.tableByKey(m_state.pnowareano, key, error);
        if (!found)
            return false;
        if (!*found)
            continue;
        const TableRow &r = **found;
        bool ok = true;
        // A tablebind of 1, the value a merge writes, goes back to 0 and any other value is kept.
        // The orders are released in the same write, so a table is not freed while its order still
        // holds it.
        if (command == 1) {
            // A cleared table is free: its state, guests, amount and marks go, and its order leaves it.
            ok = d.setRow("TSTABLE", r.recno,
                          {{u"nowcond"_s, QString()},
                           {u"intime"_s, QString()},
                           {u"inpeople"_s, dec(0)},
                           {u"tamount"_s, dec(0)},
                           {u"prncond"_s, dec(0)},
                           {u"btableno"_s, QString()},
                           {u"tablebind"_s, dec(r.tablebind == 1 ? 0 : r.tablebind)},
                           {u"opmark"_s, dec(0)},
                           {u"opuser"_s, QString()}},
                          error) &&
                 d.releaseOrdersOf(r.tableno, error);
        } else if (command == 2) {
            // The state is the one just read: a table occupied since it was touched is left alone
            // without failing the rest.
            if (r.nowcond.isEmpty())
                ok = d.setRow("TSTABLE", r.recno, {{u"nowcond"_s, tablestate::Reserved}}, error);
        } else if (main && r.pkno != main->pkno) {
            ok = d.setRow("TSTABLE", r.recno, {{u"tablebind"_s, dec(1)}, {u"btableno"_s, main->tableno}}, error);
        }
        if (!ok)
            return false;
    }
    return true;
}

bool tsfloor::actOnSelection()
{
    const int command = m_state.pcmdtype;
    // The other commands, 0, 3 and 4, are not written from here. A merge may pass with an empty
    // list when its main table is picked.
    if ((command != 1 && command != 2 && command != 5 && command != 6) ||
        (m_state.ppklist.isEmpty() && m_state.paddtablepk == 0))
        return false;
    QString error;
    // Clearing also names TOUTP, because releaseOrdersOf works on the table's orders. The inner
    // block ends the write before a message box waits for the user.
    bool ok = false;
    {
        // The rows are read again inside the write, which holds them against other stations.
        TouchData::Write t(floorData(), command == 1 ? std::vector<const char *>{"TSTABLE", "TOUTP"}
                                                     : std::vector<const char *>{"TSTABLE"});
        // The commit runs only after every row was written. A text from writeSelection takes
        // precedence; the write's own error fills in when there is none.
        ok = t.ok() && writeSelection(&error) && t.commit();
        if (!ok && error.isEmpty())
            error = t.error();
    }
    if (!ok && error == TouchData::serverFailureMessage()) {
        // A failed statement of the server road: every row as it was, the selection kept and the timer stopped.
        runtime::msgbox(error);
        return false;
    }
    if (!ok)
        runtime::msgbox(u"W"_s + error);
    // This also follows an ordinary refusal: the selection goes, and the tiles are read again to
    // show what is stored.
    dropSelection();
    repaintTiles();
    return ok;
}

void tsfloor::setSettingsMode(bool on)
{
    dropSelection();
    // The panel's visibility is the mode itself: setbtn toggles by it, and makeTile reads it for
    // new tiles.
    m_settings->setVisible(on);
    // The layout's boxes take entries while the mode is on.
    setPcondflag(on ? framework::CondEditing : framework::CondBrowsing);
    for (TableTile *t : m_tables->findChildren<TableTile *>(Qt::FindDirectChildrenOnly)) {
        t->setPrunmode(on ? 1 : 0);
        t->setMark(TileMark::None);
    }
    m_state.pprepkno = 0;
}

bool tsfloor::showSettingsRow(int key)
{
    // The local road moves the pointer of tstable_v onto the row; the server road reads the row on the server.
    QVariantList values;
    if (floorData().serverRoad()) {
        QString error;
        const auto row = floorData().tableByKey(m_state.pnowareano, key, &error);
        if (!row) {
            queryFailed(error);
            return false;
        }
        // A table that is gone gives false without a message; the boxes keep their former values.
        if (!*row)
            return false;
        for (const SettingsBox &b : kSettingsBoxes)
            values << settingsValue(**row, QString::fromUtf16(b.field));
    } else {
        engine::ViewCursor *v = session()->viewCursor(u"tstable_v"_s);
        if (!v || !v->locate(u"pkno"_s, QVariant::fromValue(engine::Decimal::fromInt(key))))
            return false;
        for (const SettingsBox &b : kSettingsBoxes)
            values << v->value(v->fieldIndex(QString::fromUtf16(b.field)));
    }
    int n = 2;
    // Both roads fill the values in the order of kSettingsBoxes, so the first goes to getkey2 and
    // the last to getkey11.
    for (const QVariant &value : std::as_const(values))
        if (auto *g = m_settings->findChild<framework::getkey *>(u"getkey%1"_s.arg(n++)))
            g->text1()->setText(typedText(value));
    return true;
}

bool tsfloor::saveSettings()
{
    TouchData &data = floorData();
    engine::ViewCursor *v = session()->viewCursor(u"tstable_v"_s);
    const bool server = data.serverRoad();
    // The cursor has to stand on the chosen row before the values are set, but only on the local
    // road; the server road does not write through it.
    if (m_state.pprepkno == 0 ||
        (!server && (!v || !v->locate(u"pkno"_s, QVariant::fromValue(engine::Decimal::fromInt(m_state.pprepkno))))))
        return false;
    QString error;
    std::vector<detail::FieldValue> values;
    int n = 2;
    for (const SettingsBox &b : kSettingsBoxes) {
        const QString field = QString::fromUtf16(b.field);
        const QString text = m_settings->findChild<framework::getkey *>(u"getkey%1"_s.arg(n++))->text1()->text();
        // The box number has already moved on, so leaving out the key does not shift tbleft away
        // from getkey10.
        if (field == u"pkno"_s)
            continue;
        const engine::FieldDef *def = detail::fieldOf(data.database(), u"TSTABLE"_s, field, &error);
        QVariant value;
        // The text is converted by the field's definition. The local road puts each value into the
        // cursor at once, while the server road only collects them for one setRow.
        if (!def || !engine::fromText(text, *def, &value, &error) ||
            (!server && !v->setValue(v->fieldIndex(field), value, &error))) {
            runtime::msgbox(u"W欄位 %1 的值不合:%2"_s.arg(field, error));
            return false;
        }
        values.push_back({field, value});
    }
    if (server) {
        // The row read again inside the write, and written whole.
        bool ok = false;
        {
            TouchData::Write w(data, {"TSTABLE"});
            const auto row = w.ok() ? data.tableByKey(m_state.pnowareano, m_state.pprepkno, &error) : std::nullopt;
            ok = row && *row && data.setRow("TSTABLE", (*row)->recno, values, &error) && w.commit();
            if (!ok && error.isEmpty())
                error = w.error();
        }
        if (!ok) {
            // Without an error text only the returned false tells that nothing was saved.
            if (!error.isEmpty())
                queryFailed(error);
            return false;
        }
    } else if (!v->tableUpdate(false, true, &error)) {
        runtime::msgbox(u"W"_s + error);
        return false;
    }
    // Area and key are copied because the calls below overwrite them: showArea assigns pnowareano
    // while still using its argument, and both showArea and setSettingsMode set pprepkno to 0.
    QString area = m_state.pnowareano.trimmed();
    const int key = m_state.pprepkno;
    showArea(area);
    setSettingsMode(true);
    // The tiles were rebuilt to take up a changed size or place, so the edited table is touched
    // again on its new tile.
    if (TableTile *t = tile(key))
        m_commands.touch(*t);
    return true;
}

TableTileView *tsfloor::tableTile(int key)
{
    return tile(key);
}

void tsfloor::stopTimer()
{
    m_timer->stop();
}

void tsfloor::startTimer()
{
    m_timer->start();
}

TableTileView *tsfloor::addTableTile(int key)
{
    // An existing tile is returned as it is, so no two share a name. A new one is neither placed
    // nor filled here; that is left to the caller.
    if (TableTile *t = tile(key))
        return t;
    return makeTile(key);
}

void tsfloor::removeTableTile(int key)
{
    if (TableTile *t = tile(key)) {
        // Without its name the tile can no longer be found, so addTableTile may make a new one for
        // the same key before this one is deleted.
        t->setObjectName(QString());
        t->hide();
        t->deleteLater();
    }
}

TouchData &tsfloor::floorData()
{
    TouchData &d = data();
    // The mode is set at each access, so the floor's reads and writes should go through here and
    // not through data() directly.
    d.setAreaRows(m_kind == Tiles::AreaRows);
    return d;
}

std::optional<QString> tsfloor::callDialog(const QString &name, const QVariantList &args)
{
    return framework::callDialog(name, args, this);
}

void tsfloor::afterOrdering()
{
    startSecondScreen(floorData().database().dataFolder());
}

QTime tsfloor::now() const
{
    return runtime::env().now().time();
}

} // namespace touchkit
