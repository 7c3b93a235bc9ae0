#include "framework/phrase.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu2.h"
#include "framework/fhelp.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "framework/xbrowse.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

// --- phrase ----------------------------------------------------------------------------------------------------

phrase::phrase() : stdforms(u"phrase"_s)
{
    setCaption(u"片語資料建立"_s);
    setPgetkey(QString());
    setPpointer(QString());
    auto *layout = new QVBoxLayout(this);
    m_grid = new xbrowse(this);
    m_grid->setPbrowselect(u"phrase_v"_s);
    m_grid->setColumns(
        {{u"phraseno"_s, u"項次"_s, true, 60}, {u"phrasename"_s, u"片      語       內        容"_s, true, 360}});
    m_grid->setPbrowmark(u"11"_s);
    m_grid->grid1()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_grid, 1);
    auto *bottom = new QHBoxLayout;
    m_toolbar = new cmdmenu2(this);
    m_toolbar->setPtablename(u"phrase_v"_s);
    m_toolbar->setPdelkey(QStringList{u"phrasename"_s});
    for (cmdmenu2::Button b : {cmdmenu2::Print, cmdmenu2::Search, cmdmenu2::Adjust})
        setButtonVisible(m_toolbar->button(b), false);
    m_toolbar->button(cmdmenu2::Search)->setEnabled(false);
    bottom->addWidget(m_toolbar);
    bottom->addStretch(1);
    m_help = new fhelp(this);
    bottom->addWidget(m_help);
    layout->addLayout(bottom);
    connect(m_grid->grid1(), &sgrid::afterRowColChange, this, [this](int row, int column) {
        if (column == 0)
            fillCode(row);
    });
}

void phrase::load()
{
    // The shared default session (the start-up's), as the settings and maintenance windows use.
    if (engine::Database *db = currentDatabase())
        useSession(&db->defaultSession());
    if (session())
        session()->useView(u"PHRASE_V"_s, u"phrase_v"_s, engine::Buffering::Table);
}

void phrase::unload()
{
    if (session())
        session()->close(u"phrase_v"_s);
}

void phrase::fillCode(int row)
{
    if (!acceptsInput(pcondflag()) || !session())
        return;
    engine::ViewCursor *v = session()->viewCursor(u"phrase_v"_s);
    if (!v || v->position() != row || !v->text(u"phraseno"_s).isEmpty())
        return;
    // The row number as the code, written into the buffer at once (codes only record where a row was first
    // entered, so they may repeat after re-sorting).
    v->setValue(u"phraseno"_s, u"%1"_s.arg(row + 1, 5, 10, QChar(u'0')));
    m_grid->model()->dataChanged(m_grid->model()->index(row, 0), m_grid->model()->index(row, 0));
}

// --- seekphra --------------------------------------------------------------------------------------------------

seekphra::seekphra() : stdforms(u"seekphra"_s)
{
    setCaption(u"片語選擇視窗"_s);
    setPsetbackcolor(0);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    m_searchPanel = runtime::getNmark(u'8', 42, 1) == u"!"_s;
    auto *layout = new QVBoxLayout(this);
    m_list = new showgrid(this);
    m_list->setRecordSource(u"phrase_sv"_s);
    m_list->setColumns({{u"phrasename"_s, u"片  語  內  容"_s, false, 320}, {u"phraseno"_s, u"代號"_s, false, 60}});
    layout->addWidget(m_list, 1);

    auto *panel = new QWidget(this);
    panel->setObjectName(u"searchpanel"_s);
    auto *pl = new QHBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    m_code = new getkey(u"片語代號"_s, panel);
    m_code->setObjectName(u"getkey1"_s);
    m_text = new getkey(u"片語內容"_s, panel);
    m_text->setObjectName(u"getkey2"_s);
    m_search = new scmdbtn(u"查詢"_s, panel);
    m_search->setObjectName(u"seabtn"_s);
    pl->addWidget(m_code);
    pl->addWidget(m_text, 1);
    pl->addWidget(m_search);
    layout->addWidget(panel);
    // The search boxes take input whatever the window's state; while one holds text the other is off.
    for (getkey *box : {m_code, m_text})
        if (InputGate *g = box->text1()->gate())
            g->setAcceptRule([](int) { return true; });
    connect(m_code->text1(), &QLineEdit::textChanged, this,
            [this](const QString &t) { m_text->setEnabled(t.trimmed().isEmpty()); });
    connect(m_text->text1(), &QLineEdit::textChanged, this,
            [this](const QString &t) { m_code->setEnabled(t.trimmed().isEmpty()); });
    connect(m_search, &QPushButton::clicked, this, &seekphra::search);
    panel->setVisible(m_searchPanel);
    if (m_searchPanel) {
        // The OK and quit buttons below the search boxes.
        layout->removeWidget(panel);
        layout->insertWidget(1, panel);
        resize(520, 420);
    } else {
        resize(480, 360);
    }
}

void seekphra::load()
{
    // The opener's session (stdforms takes it when the picker names none); the view opened there.
}

bool seekphra::Init(const QVariantList &args)
{
    setPkeyvalue(args.value(0).toString());
    if (args.size() >= 3)
        move(cellsToPixels(args.at(1).toLongLong(), args.at(2).toLongLong()));
    if (args.size() >= 4)
        setPcondflag(args.at(3).toInt());
    return m_list->showView(session(), u"PHRASE_SV"_s);
}

void seekphra::search()
{
    engine::ViewCursor *v = session() ? session()->viewCursor(u"phrase_sv"_s) : nullptr;
    if (!v)
        return;
    const QString code = m_code->value().trimmed();
    const QString text = m_text->value().trimmed();
    auto noCurrentRow = [v] {
        v->last();
        v->next();
    };
    if (!code.isEmpty()) {
        if (!v->locate(u"phraseno"_s, code))
            noCurrentRow();
    } else if (!text.isEmpty()) {
        // The first phrase, in text order, that contains the typed text (letter case counts).
        const int before = v->position();
        QString firstCode;
        bool found = false;
        for (bool more = v->first(); more; more = v->next())
            if (v->text(u"phrasename"_s).trimmed().contains(text, Qt::CaseSensitive)) {
                firstCode = v->text(u"phraseno"_s);
                found = true;
                break;
            }
        if (!found) {
            runtime::msgbox(u"S 查無此筆片語資料"_s);
            if (before < 0 || !v->goPosition(before))
                noCurrentRow();
        } else if (!v->locate(u"phraseno"_s, firstCode)) {
            noCurrentRow();
        }
    }
    refreshForm(this);
    m_list->grid1()->setFocus(Qt::OtherFocusReason);
    const int row = m_list->model()->currentRow();
    if (row >= 0)
        m_list->grid1()->activateCell(row, 0);
    else
        m_list->grid1()->setCurrentIndex(QModelIndex());
}

void registerFrameworkWindows()
{
    registerWindow(u"phrase"_s, [] { return new phrase; });
    registerWindow(u"seekphra"_s, [] { return new seekphra; });
}

} // namespace framework
