#include "framework/cmdmenu2.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/barbutton.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/framebox.h"
#include "framework/inputgate.h"
#include "framework/savedelete.h"
#include "framework/stdforms.h"
#include "runtime/activitylog.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

struct ButtonDef
{
    BarButtonText text;
    int right; // rights flag position; 0 none
};

const ButtonDef kDefs[cmdmenu2::kButtons] = {
    {{u"savebtn", u"存檔", u'S', u"存檔", u"Save", u"Save"}, 0},
    {{u"abortbtn", u"還原", u'U', u"還原", u"Undo", u"Undo"}, 0},
    {{u"prnbtn", u"列印", u'P', u"列印", u"Print", u"Print"}, 6},
    {{u"closebtn", u"離開", u'C', u"離開", u"Quit", u"Quit"}, 0},
    {{u"editbtn", u"修改", u'E', u"修改", u"Edit", u"Edit"}, 4},
    {{u"seabtn", u"查詢", u'R', u"查詢", u"Read", u"Read"}, 3},
    {{u"showbtn", u"調整", u'O', u"調整", u"Modi", u"Modi"}, 7},
};

} // namespace

cmdmenu2::cmdmenu2(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"cmdmenu1"_s);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    const bool english = runtime::englishCaptions();
    for (int i = 0; i < kButtons; ++i) {
        QPushButton *b = i == Adjust ? new scmdbtn(this) : new QPushButton(this);
        applyBarButtonText(b, kDefs[i].text, english);
        b->installEventFilter(this);
        const Button which = Button(i);
        connect(b, &QPushButton::clicked, this, [this, which] { click(which); });
        layout->addWidget(b);
        m_buttons[size_t(i)] = b;
    }
    InputGate::markNeverBlocked(m_buttons[Undo]);
    m_buttons[Save]->setEnabled(false);
    m_buttons[Undo]->setEnabled(false);
    if (runtime::getmark(111, 1) == u"1"_s) {
        m_buttons[Adjust]->setEnabled(false);
        m_buttons[Adjust]->setVisible(false);
        m_buttons[Adjust]->setProperty("veziz_rightHidden", true);
    }
    setPdelkey(QStringList{u"salesno"_s});
}

void cmdmenu2::setPdelkey(const QStringList &fields)
{
    m_pdelkey = [fields](const engine::Cursor &row) {
        for (const QString &name : fields) {
            const engine::FieldDef *f = row.field(name);
            if (f && engine::isEmptyValue(row.value(name), *f))
                return true;
        }
        return false;
    };
}

stdforms *cmdmenu2::form() const
{
    return formSetOf(this);
}

engine::ViewCursor *cmdmenu2::view() const
{
    stdforms *f = form();
    return f && f->session() ? f->session()->viewCursor(m_ptablename.trimmed()) : nullptr;
}

void cmdmenu2::setClickHandler(Button b, std::function<void()> handler)
{
    m_handlers[size_t(b)] = std::move(handler);
}

void cmdmenu2::click(Button b)
{
    if (b != Undo)
        if (stdforms *f = form(); f && !f->checkLeaving())
            return;
    run(b);
}

void cmdmenu2::run(Button b)
{
    if (const auto &h = m_handlers[size_t(b)]) {
        h();
        return;
    }
    switch (b) {
    case Save:
        baseSave();
        break;
    case Undo:
        baseUndo();
        break;
    case Print:
        basePrint();
        break;
    case Close:
        baseClose();
        break;
    case Edit:
        baseEdit();
        break;
    case Search:
        baseSearch();
        break;
    case Adjust:
        baseAdjust();
        break;
    }
}

void cmdmenu2::noteRecord()
{
    if (stdforms *f = form()) {
        engine::ViewCursor *v = view();
        f->setPnowpos(v ? v->recno() : 0);
    }
}

void cmdmenu2::setMode(bool editing)
{
    stdforms *f = form();
    m_buttons[Search]->setEnabled(!editing);
    m_buttons[Edit]->setEnabled(!editing);
    m_buttons[Save]->setEnabled(editing);
    m_buttons[Undo]->setEnabled(editing);
    m_buttons[Print]->setEnabled(!editing);
    m_buttons[Close]->setEnabled(!editing);
    if (!f)
        return;
    f->setPnewflag(false);
    f->setPupdmode(editing);
    f->setPcondflag(editing ? CondEditing : CondBrowsing);
    refreshForm(f);
}

void cmdmenu2::baseEdit()
{
    noteRecord();
    setMode(true);
    // The list opens for typing as the grid takes the focus (an empty list gets its first row then).
    if (stdforms *f = form())
        f->focusPath(u"form1.xbrowse1.grid1"_s);
}

void cmdmenu2::baseSearch()
{
    noteRecord();
    setMode(false);
}

void cmdmenu2::basePrint()
{
    setMode(false);
}

void cmdmenu2::baseUndo()
{
    if (engine::ViewCursor *v = view()) {
        v->tableRevert(true);
        if (pviewdbf)
            v->requery();
    }
    setMode(false);
}

void cmdmenu2::baseClose()
{
    stdforms *f = form();
    if (!f)
        return;
    if (QFile::exists(runtime::activityLogPath()))
        runtime::insertlog(f->caption(), runtime::libraryText(u"離開處理"_s, u"Quit"_s), u"closebtn"_s, QString(),
                           QString(), QString(), u"DBF"_s);
    f->release();
}

void cmdmenu2::baseAdjust()
{
    if (stdforms *f = form())
        openAdjustmentWindow(f);
}

void cmdmenu2::baseSave()
{
    stdforms *f = form();
    engine::ViewCursor *v = view();
    if (!f || !v) {
        qWarning().noquote() << "list toolbar: no view" << m_ptablename;
        return;
    }
    // A code kept twice is refused before anything changes (trailing blanks do not make codes differ).
    if (const QString field = m_puniquekey.trimmed(); !field.isEmpty() && v->field(field)) {
        QSet<QString> seen;
        QString repeated;
        for (bool more = v->first(); more && repeated.isNull(); more = v->next()) {
            if (m_pdelkey && m_pdelkey(*v))
                continue;
            const QString code = engine::big5::rtrim(v->text(field));
            if (seen.contains(code))
                repeated = code;
            seen.insert(code);
        }
        if (!repeated.isNull()) {
            v->first();
            refreshForm(f);
            runtime::msgbox(runtime::libraryText(u"W代號重複,無法存檔:"_s + repeated,
                                                 u"WThe code is repeated and cannot be saved: "_s + repeated));
            return;
        }
    }
    // The rows to drop; those read from the table are rows whose key the user emptied, and they are removed
    // from the table only when the user agrees.
    QList<int> drop;
    int stored = 0;
    if (m_pdelkey)
        for (bool more = v->first(); more; more = v->next())
            if (m_pdelkey(*v)) {
                drop << v->position();
                if (v->recno() > 0)
                    ++stored;
            }
    if (stored > 0 && runtime::msgbox(runtime::libraryText(
                          u"Y有%1筆資料的代號已清除,存檔時將刪除這些資料,是否繼續?"_s.arg(stored),
                          u"Y%1 rows have an empty key and will be deleted at save. Continue?"_s.arg(stored))) !=
                          runtime::AnswerYes) {
        v->first();
        refreshForm(f);
        return; // nothing removed; the list stays in editing for the keys to be filled in
    }
    for (auto it = drop.crbegin(); it != drop.crend(); ++it)
        if (v->goPosition(*it))
            v->deleteRow();

    DocumentViews unit;
    unit.session = f->session();
    unit.header = m_ptablename.trimmed();
    unit.potom = true; // every row, forced: of two workstations the later save wins
    const SaveResult result = saveDocument(unit);
    if (!result.saved) {
        // Rolled back; the entries stay in the list (the engine keeps the buffer), still in editing, so a
        // second save or an undo decides.
        qInfo().noquote() << "list save failed:" << result.error;
        v->first();
        refreshForm(f);
        runtime::msgbox(
            runtime::libraryText(u"W存檔不成功!請重存!"_s, u"WSave unsuccessful,please check and re-save!"_s));
        return;
    } else {
        runtime::msgbox(runtime::libraryText(u"S存檔完畢!"_s, u"SSave completed!"_s));
    }
    if (pviewdbf)
        v->requery();
    setMode(false);
}

bool cmdmenu2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < kButtons; ++i)
            if (watched == m_buttons[size_t(i)] && kDefs[i].right > 0)
                if (stdforms *f = form())
                    f->applyButtonRight(m_buttons[size_t(i)], kDefs[i].right);
    return QFrame::eventFilter(watched, event);
}

} // namespace framework
