/*
 * Small application-modal windows in which the user names or picks a document number, and the
 * registration that lets them be opened by name. The constructors build the controls and connect
 * the buttons; Init, where a window has one, reads the opener's arguments and can refuse to open.
 * The answer is stored before release() closes the window: as the window's key value in two of
 * them, as two session variables in the third. Accepted numbers are brought to ten characters
 * first, while leaving without a choice stores empty texts.
 */
#include "sales/quotdialogs.h"

#include "sales/pquot.h"
#include "sales/salecopy.h"

#include "database/rules/rounding.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sales {

namespace {

// A box's text blank-padded or cut to ten characters.
QString ten(const QString &text)
{
    // Cutting first limits a longer entry to ten characters, and padding then fills a shorter one:
    // "Q001" comes back with six blanks after it. An empty box gives ten blanks rather than an
    // empty text, so a test for "nothing entered" has to trim.
    return engine::big5::pad(engine::big5::cut(text, 10), 10);
}

// The two picture buttons of the small dialogs: OK and quit.
void okQuitRow(QBoxLayout *layout, QWidget *parent, const std::function<void()> &ok, const std::function<void()> &quit)
{
    auto *row = new QHBoxLayout;
    auto *okButton = new framework::scmdbtn(parent);
    okButton->setObjectName(u"cmdok"_s);
    okButton->setText(u"確定"_s);
    auto *quitButton = new framework::scmdbtn(parent);
    quitButton->setObjectName(u"cmdquit"_s);
    quitButton->setText(u"離開"_s);
    // The window is the context object of both connections, so Qt drops them when it is destroyed
    // and the captured pointer is not used afterwards.
    QObject::connect(okButton, &QPushButton::clicked, parent, ok);
    QObject::connect(quitButton, &QPushButton::clicked, parent, quit);
    row->addWidget(okButton);
    row->addWidget(quitButton);
    layout->addLayout(row);
}

void dialogLook(framework::stdforms *w)
{
    w->setWindowModality(Qt::ApplicationModal);
    w->setPgetkey(QString());
    w->setPpointer(QString());
    w->setPcmdmenu(QString());
}

} // namespace

// --- quotadd -------------------------------------------------------------------------------------------------

quotadd::quotadd() : stdforms(u"quotadd"_s)
{
    setCaption(u"報價單複製輸入視窗"_s);
    dialogLook(this);
    auto *layout = new QVBoxLayout(this);
    m_number = framework::labelledKeyBox(this, u"fgetkey1"_s, u"報價單號"_s,
                                         {u"seekquot"_s, u"quot"_s, u"quotn"_s, u"quotno"_s, 4, 20, false, {}});
    m_number->setValue(QString(20, u' '));
    layout->addWidget(m_number);
    okQuitRow(
        layout, this, [this] { ok(); }, [this] { quit(); });
    // This window has no Init of its own, so its condition is set here; choiceqt sets its own in
    // Init.
    setPcondflag(framework::CondAdding);
}

// A refused checkLeaving() keeps the window open with nothing handed back. An empty box that
// passes the check yields ten blanks, which differs from the empty text of quit().
void quotadd::ok()
{
    if (!checkLeaving())
        return;
    setPkeyvalue(ten(m_number->value()));
    release();
}

// Skips checkLeaving(), so a half-typed number cannot hold the user in the window.
void quotadd::quit()
{
    setPkeyvalue(QString());
    release();
}

// --- choiceqt ------------------------------------------------------------------------------------------------

choiceqt::choiceqt() : stdforms(u"choiceqt"_s)
{
    setCaption(u"報價單或銷貨單資料選擇視窗"_s);
    dialogLook(this);
    auto *layout = new QVBoxLayout(this);
    m_quotno = framework::labelledKeyBox(this, u"fgetkey1"_s, u"報價單號"_s,
                                         {u"seekquot"_s, u"quot"_s, u"quotn"_s, u"quotno"_s, 5, 20, false, {}});
    m_tradeno = framework::labelledKeyBox(this, u"fgetkey2"_s, u"銷貨單號"_s,
                                          {u"seekoutp"_s, u"outp"_s, u"outpn"_s, u"tradeno"_s, 3, 5, false, {}});
    layout->addWidget(m_quotno);
    layout->addWidget(m_tradeno);
    okQuitRow(
        layout, this, [this] { ok(); }, [this] { quit(); });
}

// The "Q" must be the first argument and is taken off before the rest goes to initRights(), which
// therefore sees the same list either way: {"Q", x} and {x} both pass {x}. Without a session the
// window refuses to open, because ok() and quit() use the session untested.
bool choiceqt::Init(const QVariantList &args)
{
    const bool quotationOnly = !args.isEmpty() && args.first().toString() == u"Q"_s;
    m_tradeno->setVisible(!quotationOnly);
    initRights(quotationOnly ? args.mid(1) : args);
    setPcondflag(framework::CondEditing);
    return session() != nullptr;
}

void choiceqt::ok()
{
    if (!checkLeaving())
        return;
    const QString quotno = ten(m_quotno->value());
    const QString tradeno = ten(m_tradeno->value());
    session()->setVariable(u"lcQuotno"_s, quotno);
    session()->setVariable(u"lcTradeno"_s, tradeno);
    // ten() never returns an empty text, hence the trimming. Two filled boxes are refused and the
    // window stays open; two blank ones are accepted and hand back ten blanks each.
    if (!quotno.trimmed().isEmpty() && !tradeno.trimmed().isEmpty()) {
        runtime::msgbox(u"S 報價單與銷貨單只能選擇一個,不可都有資料"_s);
        return;
    }
    release();
}

void choiceqt::quit()
{
    // Both variables are overwritten, not just left alone, since a refused OK has already stored
    // the two numbers there.
    session()->setVariable(u"lcQuotno"_s, QString());
    session()->setVariable(u"lcTradeno"_s, QString());
    release();
}

// --- lookquot1 -----------------------------------------------------------------------------------------------

lookquot1::lookquot1() : stdforms(u"lookquot1"_s)
{
    setCaption(u"報價單據瀏覽"_s);
    dialogLook(this);
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    m_list->setObjectName(u"showgrid1"_s);
    // Read once and captured by value, so an open list keeps its decimals even if the setting
    // changes meanwhile.
    const int d = database::rules::decimalsFromSettings().amount;
    m_list->setColumns({{u"quotno"_s, u"報價單號"_s, false, 100},
                        {u"datadate"_s, u"報價日期"_s, false, 90},
                        {u"ctmno"_s, u"客戶代號"_s, false, 90},
                        {u"ctmname"_s, u"客戶名稱"_s, false, 160},
                        {u"tamount"_s, u"報價金額"_s, false, 110, false,
                         [d](const framework::CursorModel &m, int row) {
                             return m.value(row, u"tamount"_s).value<engine::Decimal>().toString(d);
                         }},
                        {u"vaidity"_s, u"有效日期"_s, false, 160}});
    m_list->chooseHandler = [this] { choose(); };
    m_list->quitHandler = [this] { release(); };
    layout->addWidget(m_list, 1);
    resize(760, 360);
}

bool lookquot1::Init(const QVariantList &args)
{
    setPuserright(u"1111111111"_s);
    if (!session())
        return false;
    // value(0) of an empty argument list is an invalid variant, which turns into an empty text and
    // so selects the default cursor name.
    m_alias = args.value(0).toString().trimmed();
    if (m_alias.isEmpty())
        m_alias = QString::fromUtf16(kQuotationList);
    if (!m_list->showCursor(session(), m_alias))
        return false;
    // Emptied up front so that quitting, which only releases the window, hands back no number.
    setPkeyvalue(QString());
    return true;
}

// The cursor is looked up by name again instead of being kept as a pointer. The current row only
// proves that something is selected; the number itself is read from the cursor's current record.
// With no such record the key value stays empty and the window closes all the same.
void lookquot1::choose()
{
    engine::Cursor *c = session() ? session()->cursor(m_alias) : nullptr;
    if (c && !c->eof() && m_list->model()->currentRow() >= 0)
        setPkeyvalue(ten(c->text(u"quotno"_s)));
    release();
}

void registerQuotationDialogs()
{
    framework::registerWindow(u"quotadd"_s, [] { return new quotadd; });
    framework::registerWindow(u"choiceqt"_s, [] { return new choiceqt; });
    framework::registerWindow(u"lookquot1"_s, [] { return new lookquot1; });
    framework::registerWindow(u"pquot"_s, [] { return new pquot; });
}

} // namespace sales
