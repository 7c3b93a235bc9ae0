#include "masters/sig.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "runtime/msgbox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masters {

sig::sig(QWidget *parent) : stdforms(u"sig"_s, parent)
{
    setCaption(u"單尾說明建立系統"_s);
    auto *layout = new QVBoxLayout(this);
    m_code = new framework::fgetkey(this);
    m_code->setObjectName(u"fgetkey1"_s);
    m_code->setCaption(u"單尾編號"_s);
    m_code->setPshowform(u"seeksig"_s);
    m_code->setPshowselect(u"sig"_s);
    m_code->setPshoworder(u"sign"_s);
    m_code->setPshowkey(u"signo"_s);
    m_code->setPmainkey(true);
    m_code->setControlSource(u"sig.signo"_s);
    m_code->text1()->setMaxLength(2);
    layout->addWidget(m_code);
    for (int i = 0; i < 8; ++i) {
        auto *box = new framework::getkey(this);
        box->setObjectName(u"Getkey%1"_s.arg(i + 1));
        box->setCaption(u"說 明 %1"_s.arg(i + 1));
        box->penablephrase = true;
        box->text1()->setMaxLength(101);
        const QString field = u"line_%1"_s.arg(i + 1);
        connect(box->text1(), &QLineEdit::textEdited, this, [this, field](const QString &text) {
            if (engine::ViewCursor *c = footers(); c && !c->eof())
                c->setValue(field, text);
        });
        m_lines[size_t(i)] = box;
        layout->addWidget(box);
    }
    m_pointer = new framework::fpointer(this);
    m_pointer->setObjectName(u"fpointer1"_s);
    layout->addWidget(m_pointer);
    m_toolbar = new framework::cmdmenu(this);
    m_toolbar->setObjectName(u"cmdmenu1"_s);
    layout->addWidget(m_toolbar);
    m_help = new framework::fhelp(this);
    m_help->setObjectName(u"fhelp1"_s);
    m_help->ptopic = u"CH11"_s;
    layout->addWidget(m_help);

    setPtablename(u"sig"_s);
    setPmainfield(u"signo"_s);
    setPotom(false);
    m_pointer->takeViewsFrom(*this);
    m_pointer->setPmainkey(u"signo"_s);
    for (auto b : {framework::cmdmenu::Search, framework::cmdmenu::Print, framework::cmdmenu::Adjust})
        setButtonVisible(m_toolbar->button(b), false);
    m_toolbar->setClickHandler(framework::cmdmenu::Save, [this] { save(); });
}

engine::ViewCursor *sig::footers() const
{
    return session() ? session()->viewCursor(u"sig"_s) : nullptr;
}

void sig::load()
{
    usePrivateSession();
    session()->useBufferedTable(u"SIG"_s, u"sig"_s, engine::Buffering::Row, u"sign"_s);
}

bool sig::Init(const QVariantList &args)
{
    if (!stdforms::Init(args))
        return false;
    if (engine::ViewCursor *c = footers())
        c->first();
    framework::refreshForm(this);
    return true;
}

bool sig::event(QEvent *e)
{
    if (e->type() == framework::formRefreshEventType())
        showLines();
    return stdforms::event(e);
}

void sig::showLines()
{
    engine::ViewCursor *c = footers();
    for (int i = 0; i < 8; ++i)
        m_lines[size_t(i)]->text1()->setText(c && !c->eof() ? c->text(u"line_%1"_s.arg(i + 1)) : QString());
}

void sig::save()
{
    engine::ViewCursor *c = footers();
    if (c && !c->eof() && c->text(u"signo"_s).trimmed().isEmpty()) {
        runtime::msgbox(u"S 單尾編號無法為空白,故不可存檔"_s);
        m_code->text1()->setFocus();
        return;
    }
    m_toolbar->baseSave();
}

} // namespace masters
