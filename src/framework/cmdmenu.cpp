#include "framework/cmdmenu.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/barbutton.h"
#include "framework/basiccontrols.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputgate.h"
#include "framework/stdforms.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

struct ButtonDef
{
    BarButtonText text;
    int right; // rights flag position; 0 none
    char16_t letter;
    char16_t digit;
};

const ButtonDef kDefs[cmdmenu::kButtons] = {
    {{u"newbtn", u"新增", u'A', u"新增", u" New", u"new data"}, 2, u'N', u'1'},
    {{u"seabtn", u"查詢", u'R', u"查詢", u"Read", u"Look for data"}, 3, u'S', u'2'},
    {{u"editbtn", u"修改", u'E', u"修改", u"Edit", u"Edit data"}, 4, u'E', u'3'},
    {{u"delbtn", u"刪除", u'D', u"刪除", u" Del", u"delete data"}, 5, u'D', u'4'},
    {{u"closebtn", u"離開", u'C', u"離開", u"Quit", u"Quit"}, 0, u'C', u'8'},
    {{u"savebtn", u"存檔", u'S', u"存檔", u"Save", u"Save data"}, 0, u'I', u'5'},
    {{u"abortbtn", u"還原", u'U', u"放棄", u"Undo", u"abort data"}, 0, u'A', u'6'},
    {{u"prnbtn", u"列印", u'P', u"列印", u"Print", u"Print"}, 6, u'P', u'7'},
    {{u"showbtn", u"調整", u'O', u"劃面及報表調整功能", u"Modi", u"Modify the layout"}, 7, u'P', u'7'},
};

const QString kMainKeyText = u"form1.fgetkey1.text1"_s;

// Whether the table or view named by `peoffile` holds a row, read as the user would see it in the window's
// session. A name that names nothing holds none.
bool holdsRows(engine::DataSession &session, const QString &name)
{
    if (engine::Cursor *c = session.cursor(name))
        return c->rowCount() > 0;
    engine::Database &db = session.database();
    if (const engine::TableDef *t = db.table(name))
        return db.scalar(u"SELECT 1 FROM \"%1\" LIMIT 1"_s.arg(t->name)).isValid();
    if (db.view(name)) {
        const QString alias = runtime::tempfile(u'C');
        engine::ViewCursor *v = session.useView(name, alias);
        const bool any = v && v->rowCount() > 0;
        session.close(alias);
        return any;
    }
    qWarning().noquote() << "toolbar: peoffile names no table or view:" << name;
    return false;
}

// One code of onoffcmd and onoffpor: the button's letter or digit (upper case), and whether it enables the
// button (no second character, or any but "0").
struct ButtonCode
{
    QChar which;
    bool on;
};

// Nothing for a blank code.
std::optional<ButtonCode> buttonCode(const QString &raw)
{
    const QString code = raw.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    return ButtonCode{code.at(0).toUpper(), code.size() < 2 || code.at(1) != u'0'};
}

// The codes to apply: `all` when the first code is "ALL" (any case), the rest then ignored; else the codes.
const QStringList &withAll(const QStringList &codes, const QStringList &all)
{
    return !codes.isEmpty() && codes.first().trimmed().compare(u"ALL"_s, Qt::CaseInsensitive) == 0 ? all : codes;
}

} // namespace

cmdmenu::cmdmenu(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    const bool english = runtime::englishCaptions();
    for (int i = 0; i < kButtons; ++i) {
        const ButtonDef &d = kDefs[i];
        QPushButton *b = i == Adjust ? new scmdbtn(this) : new QPushButton(this);
        applyBarButtonText(b, d.text, english);
        b->installEventFilter(this);
        const Button which = Button(i);
        connect(b, &QPushButton::clicked, this, [this, which] { click(which); });
        layout->addWidget(b);
        m_buttons[size_t(i)] = b;
    }
    // Undo is never held back by a control refusing to be left.
    InputGate::markNeverBlocked(m_buttons[Undo]);
    onoffcmd(idleSet());
    // The adjust button never shows where the firm switched adjusting off (1/111 "1").
    if (runtime::getmark(111, 1) == u"1"_s) {
        m_buttons[Adjust]->setEnabled(false);
        m_buttons[Adjust]->setVisible(false);
        // Marked as the rights mark their buttons, so nothing shows it again (stdforms::setButtonVisible).
        m_buttons[Adjust]->setProperty("veziz_rightHidden", true);
    }
}

const QStringList &cmdmenu::idleSet()
{
    static const QStringList s{u"N1"_s, u"S1"_s, u"E1"_s, u"D1"_s, u"C1"_s, u"I0"_s, u"A0"_s, u"P1"_s};
    return s;
}

const QStringList &cmdmenu::editingSet()
{
    static const QStringList s{u"N0"_s, u"S0"_s, u"E0"_s, u"D0"_s, u"C0"_s, u"I1"_s, u"A1"_s, u"P0"_s};
    return s;
}

const QStringList &cmdmenu::busySet()
{
    static const QStringList s{u"N0"_s, u"S0"_s, u"E0"_s, u"D0"_s, u"C0"_s, u"I0"_s, u"A0"_s, u"P0"_s};
    return s;
}

void cmdmenu::onoffcmd(const QStringList &codes)
{
    for (const QString &raw : withAll(codes, idleSet())) {
        const std::optional<ButtonCode> code = buttonCode(raw);
        if (!code)
            continue;
        for (int i = 0; i < kButtons; ++i)
            if (code->which == QChar(kDefs[i].letter) || code->which == QChar(kDefs[i].digit))
                m_buttons[size_t(i)]->setEnabled(code->on);
    }
}

void cmdmenu::onoffpor(const QStringList &codes)
{
    fpointer *bar = pointer();
    if (!bar)
        return;
    static const QStringList all{u"T1"_s, u"B1"_s, u"N1"_s, u"E1"_s};
    for (const QString &raw : withAll(codes, all)) {
        const std::optional<ButtonCode> code = buttonCode(raw);
        if (!code)
            continue;
        const QChar c = code->which;
        const bool on = code->on;
        int which = -1;
        if (c == u'T' || c == u'1')
            which = fpointer::Top;
        else if (c == u'B' || c == u'2')
            which = fpointer::Back;
        else if (c == u'N' || c == u'3')
            which = fpointer::Next;
        else if (c == u'E' || c == u'4')
            which = fpointer::End;
        if (which < 0)
            continue;
        bar->button(fpointer::Button(which))->setEnabled(on);
        if (on)
            bar->button(fpointer::Browse)->setEnabled(true);
    }
}

void cmdmenu::setClickHandler(Button b, std::function<void()> handler)
{
    m_handlers[size_t(b)] = std::move(handler);
}

void cmdmenu::click(Button b)
{
    if (b != Undo)
        if (stdforms *f = form(); f && !f->checkLeaving())
            return;
    run(b);
}

void cmdmenu::run(Button b)
{
    if (const auto &h = m_handlers[size_t(b)]) {
        h();
        return;
    }
    switch (b) {
    case New:
        baseNew();
        break;
    case Search:
        baseSearch();
        break;
    case Edit:
        baseEdit();
        break;
    case Delete:
        baseDelete();
        break;
    case Close:
        baseClose();
        break;
    case Save:
        baseSave();
        break;
    case Undo:
        baseUndo();
        break;
    case Print:
        basePrint();
        break;
    case Adjust:
        baseAdjust();
        break;
    }
}

stdforms *cmdmenu::form() const
{
    return formSetOf(this);
}

fpointer *cmdmenu::pointer() const
{
    stdforms *f = form();
    return f ? qobject_cast<fpointer *>(f->control(f->ppointer())) : nullptr;
}

DocumentViews cmdmenu::views() const
{
    stdforms *f = form();
    return f ? DocumentViews::of(*f) : DocumentViews{};
}

void cmdmenu::setState(int condflag, bool newflag, bool updmode)
{
    if (stdforms *f = form()) {
        f->setPnewflag(newflag);
        f->setPupdmode(updmode);
        f->setPcondflag(condflag);
    }
}

void cmdmenu::notePosition()
{
    stdforms *f = form();
    if (!f)
        return;
    engine::Cursor *h = views().headerCursor();
    f->setPnowpos(h ? h->recno() : 0);
}

void cmdmenu::focusMainKey()
{
    stdforms *f = form();
    if (!f || f->focusPath(f->pgetkey()))
        return;
    // A main key box that takes no entry now (a number the save draws, a key that editing keeps) leaves the
    // clerk at the first box after it that does, as the box's own Enter would.
    if (acceptsInput(f->pcondflag()))
        f->focusFirstEntryAfter(f->pgetkey());
}

void cmdmenu::showMode(stdforms *f, bool editing)
{
    refreshForm(f);
    onoffcmd(editing ? editingSet() : idleSet());
    if (fpointer *bar = pointer())
        bar->setControlsEnabled(!editing);
    focusMainKey();
}

void cmdmenu::runBusy(const std::function<void()> &program)
{
    notePosition();
    setState(CondBrowsing, false, false);
    onoffcmd(busySet());
    if (program)
        program();
    onoffcmd(idleSet());
}

void cmdmenu::writeLog(const QString &button)
{
    stdforms *f = form();
    if (!f || !QFile::exists(runtime::activityLogPath()))
        return;
    QString number;
    if (auto *box = qobject_cast<QLineEdit *>(f->control(kMainKeyText)))
        number = box->text();
    runtime::insertlog(f->caption(), number, button, QString(), QString(), QString(), u"DBF"_s);
}

// --- the base behaviours ------------------------------------------------------------------------------------

void cmdmenu::baseNew()
{
    stdforms *f = form();
    if (!f)
        return;
    const DocumentViews v = views();
    notePosition();
    m_saveFailed = false;
    if (engine::Cursor *h = v.headerCursor()) {
        if (auto *view = dynamic_cast<engine::ViewCursor *>(h)) {
            view->appendRow();
        } else if (auto *table = dynamic_cast<engine::TableCursor *>(h)) {
            // A table opened directly has no buffer: the blank row is written at once (and removed again by
            // Undo or by a failed save). When it cannot be written the window must not go on adding, or the
            // entries would land on the row shown before.
            QString error;
            if (!table->appendBlank(&error)) {
                qInfo().noquote() << "new row refused:" << error;
                if (f->pnowpos() > 0)
                    table->go(f->pnowpos());
                runtime::msgbox(runtime::libraryText(u"W無法新增資料,請檢查後再試!"_s,
                                                     u"WA new row cannot be added, please check and try again!"_s));
                refreshForm(f);
                return;
            }
        }
    }
    setState(CondAdding, true, true);
    v.requeryDetails(); // empty for the blank key
    showMode(f, true);
}

void cmdmenu::baseSearch()
{
    runBusy(seekprg);
}

void cmdmenu::basePrint()
{
    runBusy(printprg);
}

void cmdmenu::baseEdit()
{
    stdforms *f = form();
    if (!f)
        return;
    const QString eof = f->peoffile().trimmed();
    if (eof != u"@"_s && !eof.isEmpty() && f->session() && !holdsRows(*f->session(), eof)) {
        runtime::msgbox(u"S 無資料可修改，請點選新增功能"_s);
        return;
    }
    notePosition();
    m_saveFailed = false;
    setState(CondEditing, false, true);
    showMode(f, true);
}

void cmdmenu::baseUndo()
{
    stdforms *f = form();
    if (!f)
        return;
    const DocumentViews v = views();
    engine::Cursor *h = v.headerCursor();
    if (auto *table = dynamic_cast<engine::TableCursor *>(h); table && f->pnewflag() && !table->eof())
        table->deleteRow(); // the blank row a table without buffer took at once
    else {
        v.revert();
        if (m_saveFailed && !f->pnewflag())
            v.rereadHeader(); // the buffer's originals are stale: show the row as stored now
    }
    m_saveFailed = false;
    f->setPcondflag(CondUndoing);
    if (f->pnewflag() && h)
        h->last();
    v.requeryDetails();
    f->setPcondflag(CondBrowsing);
    writeLog(u"abortbtn"_s);
    showMode(f, false);
}

void cmdmenu::baseClose()
{
    stdforms *f = form();
    if (!f)
        return;
    writeLog(u"closebtn"_s);
    f->release();
}

void cmdmenu::baseAdjust()
{
    if (stdforms *f = form())
        openAdjustmentWindow(f);
}

void openAdjustmentWindow(stdforms *f)
{
    const QString name = f->adjustmentProgramName();
    if (callWindow(name, {f->formSetName()}, f))
        return;
    // The standard adjustment window, told the program's name in cAdjPrgname.
    const QString program = u"Scr_"_s + f->formSetName();
    if (f->session())
        f->session()->setVariable(u"cAdjPrgname"_s, program);
    if (!callWindow(u"scr_stdadj"_s, {program}, f))
        qWarning().noquote() << "toolbar: no adjustment window" << name << "nor scr_stdadj";
}

void cmdmenu::baseSave()
{
    endSave(saveDocument(views()));
}

void cmdmenu::endSave(const SaveResult &result)
{
    stdforms *f = form();
    if (!f)
        return;
    if (!result.saved) {
        if (!result.error.isEmpty())
            qInfo().noquote() << "save failed:" << result.code << result.error;
        m_saveFailed = true;
        const DocumentViews v = views();
        auto *table = dynamic_cast<engine::TableCursor *>(v.headerCursor());
        const bool dropNewRow = table && f->pnewflag() && !table->eof();
        // The database is rolled back; the buffers keep what the user entered, the window stays in its
        // state with Save and Undo, so the user corrects the document and saves again (or undoes it).
        runtime::msgbox(saveFailureText(result));
        if (dropNewRow) {
            // The new row of a table without buffer was written when New appended it, outside the save: it
            // goes with the failed save, so no blank-key row is left behind.
            table->deleteRow();
            m_saveFailed = false;
            f->setPcondflag(CondUndoing);
            if (f->pnowpos() <= 0 || !table->go(f->pnowpos()))
                table->last();
            v.requeryDetails();
            setState(CondBrowsing, false, false);
            showMode(f, false);
        }
        return;
    }
    m_saveFailed = false;
    if (runtime::getmark(113, 1) != u"1"_s &&
        runtime::msgbox(runtime::libraryText(u"Y存檔完畢!是否繼續"_s, u"YSave success! To continue"_s)) ==
            runtime::AnswerYes) {
        run(f->pcondflag() == CondAdding ? New : Edit);
        return;
    }
    setState(CondBrowsing, false, false);
    onoffcmd(idleSet());
    onoffpor({u"ALL"_s});
    refreshForm(f);
}

void cmdmenu::baseDelete()
{
    stdforms *f = form();
    if (!f)
        return;
    const DocumentViews v = views();
    notePosition();
    setState(CondDeleting, false, false);
    onoffcmd(busySet());
    engine::Cursor *h = v.headerCursor();
    if (!h || h->eof()) {
        // Nothing to delete: the state is 4 as for any delete, no question is asked.
        runtime::msgbox(runtime::libraryText(u"S檔內無任何資料"_s, u"WFile without any data"_s));
        onoffcmd(idleSet());
        return;
    }
    if (f->pdelask() &&
        messageWindow(runtime::libraryText(u"是否確定刪除?"_s, u"Are you sure you deleted?"_s),
                      runtime::MessageIcon::Question, {runtime::AnswerNo, runtime::AnswerYes}) != runtime::AnswerYes) {
        refreshForm(f);
        onoffcmd(idleSet());
        return;
    }
    endDelete(deleteDocument(v));
}

void cmdmenu::endDelete(const DeleteResult &result)
{
    stdforms *f = form();
    if (!f)
        return;
    if (!result.deleted) {
        if (!result.error.isEmpty())
            qInfo().noquote() << "delete failed:" << result.error;
        if (!result.hookMessage.isEmpty())
            runtime::msgbox(result.hookMessage);
        else
            runtime::msgbox(runtime::libraryText(u"S存檔不成功!請重存!"_s, u"SSave unsuccessful re-deposit!"_s));
    } else if (result.atLast) {
        onoffpor({u"T1"_s, u"B1"_s, u"N0"_s, u"E0"_s});
    } else {
        onoffpor({u"T1"_s, u"B1"_s, u"N1"_s, u"E1"_s});
    }
    refreshForm(f);
    onoffcmd(idleSet());
}

bool cmdmenu::eventFilter(QObject *watched, QEvent *event)
{
    // The rights check of a button about to take the focus (bars not named cmdmenu1 get it only here).
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < kButtons; ++i)
            if (watched == m_buttons[size_t(i)] && kDefs[i].right > 0)
                if (stdforms *f = form())
                    f->applyButtonRight(m_buttons[size_t(i)], kDefs[i].right);
    return QFrame::eventFilter(watched, event);
}

} // namespace framework
