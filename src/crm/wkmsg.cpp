// The to-do window `wkmsg`: one item of WKMSG at a time on the master-window base, numbered by the to-do settings.

#include "crm/wkmsg.h"

#include "crm/entryboxes.h"
#include "crm/todoboxes.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "masters/browsegrids.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QGridLayout>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

constexpr const char16_t *kNoDate = u"X　建檔日期未輸入";
constexpr int kNumberWidth = 20;

} // namespace

wkmsg::wkmsg()
    : MasterForm(u"wkmsg"_s, {u"WKMSG"_s, u"wkmsg"_s, u"wkmsgn"_s, u"tradeno"_s, kNumberWidth}),
      m_style(runtime::numberStyle(runtime::DocumentKind::ToDo))
{
    setCaption(u"待辦事項建立系統"_s);
    setPxytype(3);
    if (!m_style.ok()) {
        runtime::msgbox(u"W"_s + m_style.message);
        m_style = runtime::StyleChoice{};
    }
    auto *grid = new QGridLayout(this);
    int r = 0;
    grid->addWidget(makeCodeBox(u"待辦單號"_s, u"seekwkmsg"_s), r, 0);
    // Typed only while adding in the typed style; the other styles draw it.
    framework::InputGate::of(codeBox()->text1())->setAcceptRule([this](int state) {
        return state == framework::CondAdding && !automatic();
    });
    m_boxes = new ToDoBoxes(this, masterTable().alias, grid, r, true);
    m_boxes->entryDatePicked = [this] {
        if (pcondflag() == framework::CondAdding && automatic() && m_style.style != runtime::NumberStyle::Continuous)
            previewNumber();
    };
    m_boxes->entryDate()->text1()->gate()->setValid([this] { return leaveDate(); });
    makeBars(grid, r, u"CR20"_s);

    framework::cmdmenu *bar = toolbar();
    // No print: marked as the rights mark their buttons, so nothing shows it again.
    bar->button(framework::cmdmenu::Print)->setVisible(false);
    bar->button(framework::cmdmenu::Print)->setProperty("veziz_rightHidden", true);
    bar->setClickHandler(framework::cmdmenu::New, [this] { startNew(); });
    bar->setClickHandler(framework::cmdmenu::Save, [this] { saveItem(); });
    bar->setClickHandler(framework::cmdmenu::Search, [this] { search(); });
    pointer()->setClickHandler(framework::fpointer::Browse, [this] { browse(); });
}

void wkmsg::load()
{
    MasterForm::load();
    m_boxes->fitted();
}

bool wkmsg::Init(const QVariantList &args)
{
    if (!MasterForm::Init(args))
        return false;
    // "ADD": a new item at once (the caller opens the window modal).
    if (args.value(2).toString().trimmed().compare(u"ADD"_s, Qt::CaseInsensitive) == 0)
        startNew();
    return true;
}

bool wkmsg::automatic() const
{
    return numbering().automatic();
}

void wkmsg::openTables()
{
    if (engine::TableCursor *t = session()->useTable(u"SALES"_s, u"sales"_s))
        t->setOrder(u"salesn"_s);
}

void wkmsg::afterShow()
{
    m_boxes->showNames();
}

void wkmsg::startNew()
{
    toolbar()->baseNew();
    if (pcondflag() != framework::CondAdding)
        return;
    // Nothing else is filled: the entered-by code is the clerk's to choose.
    if (automatic())
        setField(u"tradedate"_s, runtime::env()._xtoday);
    if (m_style.style == runtime::NumberStyle::Continuous)
        previewNumber();
    framework::refreshForm(this);
    (automatic() ? m_boxes->entryDate()->text1() : codeBox()->text1())->setFocus(Qt::OtherFocusReason);
}

EntryNumbering wkmsg::numbering() const
{
    return {runtime::DocumentKind::ToDo, m_style, QString::fromUtf16(kNoDate)};
}

void wkmsg::previewNumber()
{
    numbering().preview(*this);
}

bool wkmsg::leaveDate()
{
    return numbering().leaveDate(*this);
}

void wkmsg::saveItem()
{
    // A typed blank number is a number too: the first is stored, a second refused as on file.
    if (numbering().take(*this))
        save(QString(), {});
}

void wkmsg::search()
{
    session()->setVariable(u"cTradeno"_s, QString(kNumberWidth, u' '));
    framework::callDialog(u"wkmsgsfmt"_s, {}, this);
    showSearchResult(u"cTradeno"_s);
}

void wkmsg::browse()
{
    engine::DataSession *s = session();
    const engine::TableDef *def = s->database().table(u"WKMSG"_s);
    const engine::TableDef *sales = s->database().table(u"SALES"_s);
    const engine::FieldDef *name = sales ? sales->field(u"salesname"_s) : nullptr;
    if (!def || !name)
        return;
    // The handler's name, blank when no salesperson has the code.
    masters::BrowseList list{*def, u"w"_s, {}};
    list.extras.append({*name,
                        u"ifnull((SELECT s.salesname FROM SALES s WHERE s.salesno = w.salesno "
                        u"ORDER BY s.recno LIMIT 1), '')"_s,
                        masters::FirstRowLookup{u"SALES"_s, u"salesno"_s, u"salesname"_s, u"salesno"_s, true}});
    const QString snapshot = masters::openBrowseCursor(*s, list);
    if (snapshot.isEmpty())
        return;
    s->setVariable(u"cTfilebrs"_s, snapshot);
    s->setVariable(u"cTradeno"_s, codeBox()->value());
    const std::optional<QString> chosen =
        framework::callDialog(u"lookwkmsgbrs"_s, {snapshot, codeBox()->value()}, this);
    masters::closeBrowseCursor(*s, snapshot);
    s->setVariable(u"cTradeno"_s, chosen.value_or(QString()));
    showSearchResult(u"cTradeno"_s);
}

void registerToDoWindow()
{
    framework::registerWindow(u"wkmsg"_s, [] { return new wkmsg; });
}

} // namespace crm
