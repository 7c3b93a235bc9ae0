#include "framework/fpointer.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/barbutton.h"
#include "framework/framebox.h"
#include "framework/stdforms.h"
#include "runtime/beep.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

struct ButtonDef
{
    BarButtonText text;
    const char16_t *picture; // in the program folder's jpg folder; the button shows it when it is there
};

const ButtonDef kButtons[] = {
    {{u"topbtn", u"首筆", u'I', u"最前一筆", u"Top", u"Top data"}, u"qvtop.bmp"},
    {{u"backbtn", u"上筆", u'J', u"上筆", u"Back", u"Back data"}, u"qvback.bmp"},
    {{u"nextbtn", u"下筆", u'K', u"下筆", u"Next", u"Next data"}, u"qvnext.bmp"},
    {{u"endbtn", u"尾筆", u'L', u"最後一筆", u"End", u"End data"}, u"qvend.bmp"},
    {{u"browbtn", u"瀏灠", u'M', u"瀏灠", u"Brow", u"Brower data"}, u"qvbrowse.bmp"},
};

QString noDataText()
{
    return runtime::libraryText(u"檔內無任何資料"_s, u"File without any data"_s);
}

void exclaim(const QString &text)
{
    messageWindow(text, runtime::MessageIcon::Exclamation);
}

} // namespace

fpointer::fpointer(QWidget *parent) : QFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    const bool english = runtime::englishCaptions();
    const QDir pictures(QDir(runtime::env().programFolder()).filePath(u"jpg"_s));
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const ButtonDef &d = kButtons[i];
        auto *b = new QPushButton(this);
        applyBarButtonText(b, d.text, english);
        const QString picture = pictures.filePath(QString::fromUtf16(d.picture));
        if (QFile::exists(picture))
            b->setIcon(QIcon(picture));
        const Button which = Button(i);
        connect(b, &QPushButton::clicked, this, [this, which] { click(which); });
        layout->addWidget(b);
        m_buttons[i] = b;
    }
    // The browse button is hidden where the firm does not browse from the bar (1/29 "!").
    if (runtime::getmark(29, 1) == u"!"_s)
        m_buttons[Browse]->setVisible(false);
}

QString fpointer::pitemtable(int n) const
{
    return n >= 1 && n <= 10 ? m_pitemtable[size_t(n - 1)] : QString();
}

void fpointer::setPitemtable(int n, const QString &view)
{
    if (n >= 1 && n <= 10)
        m_pitemtable[size_t(n - 1)] = view;
}

QString fpointer::pgridname(int n) const
{
    return n >= 1 && n <= 10 ? m_pgridname[size_t(n - 1)] : QString();
}

void fpointer::setPgridname(int n, const QString &path)
{
    if (n >= 1 && n <= 10)
        m_pgridname[size_t(n - 1)] = path;
}

void fpointer::takeViewsFrom(const stdforms &f)
{
    m_ptablename = f.ptablename();
    m_pmainkey = f.pmainfield();
    m_pviewdbf = f.pviewdbf();
    m_potom = f.potom();
    for (int n = 1; n <= 10; ++n)
        m_pitemtable[size_t(n - 1)] = f.pitemtable(n);
}

void fpointer::onoffbtn(int mode)
{
    bool on[4];
    switch (mode) {
    case 1:
        on[0] = on[1] = false;
        on[2] = on[3] = true;
        break;
    case 2:
        on[0] = on[1] = true;
        on[2] = on[3] = false;
        break;
    case 3:
        on[0] = on[1] = on[2] = on[3] = true;
        break;
    default:
        return;
    }
    for (int i = 0; i < 4; ++i)
        m_buttons[size_t(i)]->setEnabled(on[i]);
}

void fpointer::setControlsEnabled(bool enabled)
{
    for (QPushButton *b : m_buttons)
        b->setEnabled(enabled);
}

void fpointer::setClickHandler(Button b, std::function<void()> handler)
{
    m_handlers[size_t(b)] = std::move(handler);
}

void fpointer::click(Button b)
{
    // A move leaves the shown document: what is typed in a grid cell goes into it first.
    if (stdforms *f = form())
        f->commitGridEdits();
    if (const auto &h = m_handlers[size_t(b)]) {
        h();
        return;
    }
    switch (b) {
    case Top:
        moveFirst();
        break;
    case Back:
        movePrevious();
        break;
    case Next:
        moveNext();
        break;
    case End:
        moveLast();
        break;
    case Browse:
        break; // the window supplies its own
    }
}

stdforms *fpointer::form() const
{
    return formSetOf(this);
}

engine::Cursor *fpointer::header() const
{
    stdforms *f = form();
    if (!f || !f->session())
        return nullptr;
    return f->session()->cursor(m_ptablename.trimmed());
}

void fpointer::finishMove()
{
    stdforms *f = form();
    if (m_potom && f && f->session()) {
        for (const QString &name : m_pitemtable) {
            if (name.trimmed().isEmpty())
                continue;
            if (engine::ViewCursor *v = f->session()->viewCursor(name.trimmed())) {
                v->requery();
                v->first();
            }
        }
    }
    refreshForm(f);
    Q_EMIT moved();
}

bool fpointer::moveEnd(bool first)
{
    engine::Cursor *h = header();
    if (!h)
        return false;
    if (m_pviewdbf)
        if (auto *v = dynamic_cast<engine::ViewCursor *>(h))
            v->requery();
    if (!(first ? h->first() : h->last())) {
        runtime::msgbox(runtime::libraryText(u"S檔內無任何資料"_s, u"WFile without any data"_s));
        return false;
    }
    onoffbtn(first ? 1 : 2);
    finishMove();
    return true;
}

bool fpointer::moveFirst()
{
    return moveEnd(true);
}
bool fpointer::moveLast()
{
    return moveEnd(false);
}

// A header view is read again, and the pointer goes to the first row whose key is at or after the key of
// the row it stood on: that row itself, or the one that took its place when another workstation removed it.
// Returns false when no row is at or after it (the pointer is then at the end).
bool fpointer::findCurrentAgain(engine::Cursor *h)
{
    auto *v = dynamic_cast<engine::ViewCursor *>(h);
    if (!m_pviewdbf || !v || m_pmainkey.trimmed().isEmpty())
        return !h->eof();
    const int f = v->fieldIndex(m_pmainkey.trimmed());
    if (f < 0)
        return !h->eof();
    if (v->eof()) {
        v->requery();
        return !v->eof();
    }
    const QVariant key = v->value(f);
    const qint64 recno = v->recno();
    // Where rows share a key (a table without a unique key), the row shown among them, when it is still there.
    // Walked by steps, not by position: a position costs a count of the view and an OFFSET read.
    const auto toRowShown = [&] {
        int steps = 0;
        for (bool more = true; more && compareFieldValues(v->value(f), key) == 0; more = v->next(), ++steps)
            if (v->recno() == recno)
                return;
        // Gone: back to the first row of the key.
        while (steps-- > 0 && v->previous()) {
        }
    };
    v->requery();
    // Ordered by the key and paged by key: one page read from the key on, at any depth.
    if (v->pagedByKey() && v->ordersFirstBy(m_pmainkey.trimmed())) {
        v->softSeek({key});
        if (!v->eof())
            toRowShown();
        return !v->eof();
    }
    for (bool more = v->first(); more; more = v->next())
        if (compareFieldValues(v->value(f), key) >= 0) {
            toRowShown();
            return true;
        }
    return false;
}

bool fpointer::movePrevious()
{
    engine::Cursor *h = header();
    if (!h)
        return false;
    if (!findCurrentAgain(h) || h->eof()) {
        exclaim(noDataText());
        return false;
    }
    if (!h->previous()) {
        runtime::beep();
        exclaim(runtime::libraryText(u"已最上一筆"_s, u"The first data"_s));
        h->first();
        onoffbtn(1);
    } else {
        onoffbtn(3);
    }
    finishMove();
    return true;
}

bool fpointer::moveNext()
{
    engine::Cursor *h = header();
    if (!h)
        return false;
    const bool found = findCurrentAgain(h);
    if (h->rowCount() == 0) {
        runtime::beep();
        exclaim(noDataText());
        return false;
    }
    // No row at or after the one shown (it and every later row were removed meanwhile): as at the end.
    if (!found || !h->next()) {
        runtime::beep();
        h->last();
        exclaim(runtime::libraryText(u"已最後一筆"_s, u"Has been for the last data"_s));
        onoffbtn(2);
    } else {
        onoffbtn(3);
    }
    finishMove();
    return true;
}

} // namespace framework
