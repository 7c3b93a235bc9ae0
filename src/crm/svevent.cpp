// The message log window `svevent`: one message of SVEVENT at a time on the master-window base, its numbering by
// the message settings, the caller's details from a customer or supplier, the salespersons' names and the closing
// tick.

#include "crm/svevent.h"

#include "crm/callerdetails.h"
#include "crm/entryboxes.h"
#include "crm/todoboxes.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cmdmenu.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "masters/browsegrids.h"
#include "runtime/env.h"
#include "runtime/lookups.h"
#include "runtime/msgbox.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

constexpr const char16_t *kNoDate = u"X　服務日期未輸入";

} // namespace

// Lays the boxes out row by row and ties them to the fields of SVEVENT. The numbering style is
// read once, here, so a changed setting counts from the next time the window is opened.
SveventWindow::SveventWindow(QWidget *parent)
    : MasterForm(u"svevent"_s, {u"SVEVENT"_s, u"svevent"_s, u"traden"_s, u"tradeno"_s, 10}, parent),
      m_style(runtime::numberStyle(runtime::DocumentKind::Message))
{
    setCaption(u"留言記錄管理系統"_s);
    setPxytype(3);
    // A setting that is not a digit gets the runtime's message; the number is then typed.
    if (!m_style.ok()) {
        runtime::msgbox(u"W"_s + m_style.message);
        m_style = runtime::StyleChoice{};
    }
    auto *grid = new QGridLayout(this);
    int r = 0;
    // Takes r by reference, so a call places its box on the row reached so far; ++r moves on to
    // the next one. The helper refers to locals and must not be kept beyond the constructor.
    auto line = [&](const QString &caption, const QString &field, int col, int span = 1) {
        return addLine(grid, r, caption, field, col, span);
    };
    auto button = [&](const QString &caption, const QString &name, const std::function<void()> &work) {
        auto *b = new framework::scmdbtn(this);
        b->setText(caption);
        b->setObjectName(name);
        // A click leaves the focus in the box being typed in, so the button does not itself set
        // off that box's leaving check.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, work);
        return b;
    };
    auto display = [&](const QString &name, int col) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(box, r, col);
        return box;
    };

    grid->addWidget(makeCodeBox(u"留言單號"_s, u"seeksvevent"_s), r, 0);
    // The number is typed only while adding in the typed style; the other styles draw it.
    framework::InputGate::of(codeBox()->text1())->setAcceptRule([this](int state) {
        return state == framework::CondAdding && !automatic();
    });
    m_date = line(u"留言日期"_s, u"tradedate"_s, 1);
    framework::setDateMask(m_date->text1());
    grid->addWidget(button(u"..."_s, u"calbtn"_s, [this] { pickDate(); }), r, 2);
    ++r;
    m_time = line(u"留言時間"_s, u"tradetime"_s, 0);
    ++r;
    std::tie(m_customer, m_supplier) = callerCodeBoxes(*this, u"svevent"_s);
    grid->addWidget(m_customer, r, 0);
    m_query = button(u"....."_s, u"ctmquery"_s, [this] { customerQuery(); });
    m_query->setEnabled(false);
    grid->addWidget(m_query, r, 1, Qt::AlignLeft);
    ++r;
    grid->addWidget(m_supplier, r, 0);
    ++r;
    line(u"名　　稱"_s, u"ctmname"_s, 0, 2);
    ++r;
    line(u"公司地址"_s, u"address"_s, 0, 2);
    ++r;
    line(u"聯   絡  人"_s, u"attention"_s, 0);
    line(u"電        話"_s, u"tel"_s, 1);
    ++r;
    line(u"傳        真"_s, u"fax"_s, 0);
    line(u"E-MAIL"_s, u"email"_s, 1);
    ++r;
    m_tsales = salesCodeBox(this, u"svevent"_s, u"tsalesno"_s, u"建檔人員"_s);
    grid->addWidget(m_tsales, r, 0);
    m_tsalesName = display(u"tsalesname"_s, 1);
    ++r;
    m_sales = salesCodeBox(this, u"svevent"_s, u"salesno"_s, u"轉交人員"_s);
    grid->addWidget(m_sales, r, 0);
    m_salesName = display(u"salesname"_s, 1);
    for (framework::fgetkey *box : {m_tsales, m_sales})
        box->core()->afterValid = [this] {
            // Leaving either box looks up both names again.
            afterShow();
            return true;
        };
    ++r;
    framework::setDateMask(line(u"預計回覆日期"_s, u"svokdate"_s, 0)->text1());
    m_closed = new framework::chkbox(u"已結案"_s, this);
    m_closed->setObjectName(u"clsmark"_s);
    bindCheck(m_closed, u"clsmark"_s);
    // Ticking fills an empty closing date with the working date; an existing one stays.
    connect(m_closed, &QCheckBox::clicked, this, [this](bool on) {
        // Qt emits clicked when the user ticks the box, not on setChecked(), so showing a closed
        // message without a date does not fill one in. Taking the tick away leaves the date as it
        // is.
        if (on && framework::acceptsInput(pcondflag()) && !field(u"clsdate"_s).toDate().isValid())
            setField(u"clsdate"_s, runtime::env()._xtoday);
    });
    grid->addWidget(m_closed, r, 1);
    ++r;
    framework::setDateMask(line(u"結案日期"_s, u"clsdate"_s, 0)->text1());
    // A field of its own, clsdata, beside clsdate and without a caption.
    line(QString(), u"clsdata"_s, 1);
    ++r;
    for (const auto &[caption, field] :
         {std::pair{u"留        言"_s, u"askmemo"_s}, std::pair{u"回　　覆"_s, u"wksos"_s}}) {
        grid->addWidget(new QLabel(caption, this), r, 0, Qt::AlignLeft | Qt::AlignTop);
        auto *memo = new framework::textget(this);
        memo->setObjectName(field);
        memo->penablephrase = true;
        bindText(memo, field);
        // Label and memo share the first grid cell; the label is held to the left and the memo,
        // spanning three columns, to the right.
        grid->addWidget(memo, r, 0, 1, 3, Qt::AlignRight);
        ++r;
    }
    makeBars(grid, r, u"CR20"_s);

    m_date->text1()->gate()->setValid([this] { return leaveDate(); });
    // The filter sees the focus arrive in these two boxes, which is when eventFilter() offers
    // today's date or the present time.
    for (framework::getkey *box : {m_date, m_time})
        box->text1()->installEventFilter(this);

    framework::cmdmenu *bar = toolbar();
    // These handlers stand in for the bar's own work, which is why startNew() calls baseNew()
    // itself.
    bar->setClickHandler(framework::cmdmenu::New, [this] { startNew(); });
    bar->setClickHandler(framework::cmdmenu::Save, [this] { saveMessage(); });
    bar->setClickHandler(framework::cmdmenu::Print, [this] { print(); });
    bar->setClickHandler(framework::cmdmenu::Search, [this] { search(); });
    pointer()->setClickHandler(framework::fpointer::Browse, [this] { browse(); });
}

// Any field other than tsalesno gives the box of the forwarded-to salesperson.
QLineEdit *SveventWindow::salesNameBox(const QString &field) const
{
    return field == u"tsalesno"_s ? m_tsalesName : m_salesName;
}

bool SveventWindow::automatic() const
{
    return numbering().automatic();
}

// Made afresh from the style at each call, so it holds no state between preview, leaving the date
// and saving.
EntryNumbering SveventWindow::numbering() const
{
    return {runtime::DocumentKind::Message, m_style, QString::fromUtf16(kNoDate)};
}

void SveventWindow::openTables()
{
    // Each table is opened under its name in lower case, so SALES becomes "sales", the alias that
    // afterShow() looks names up in. A table that does not open is passed over.
    engine::DataSession *s = session();
    const std::pair<const char16_t *, const char16_t *> masters[] = {
        {u"CTM", u"ctmn"}, {u"SALES", u"salesn"}, {u"SUP", u"supn"}};
    for (const auto &[table, tag] : masters)
        if (engine::TableCursor *t = s->useTable(QString::fromUtf16(table), QString::fromUtf16(table).toLower()))
            t->setOrder(QString::fromUtf16(tag));
}

void SveventWindow::afterShow()
{
    // The codes come from the record's fields and not from the boxes, so a code has to be in its
    // field before this runs.
    for (const auto &[field, box] : {std::pair{u"tsalesno"_s, m_tsalesName}, std::pair{u"salesno"_s, m_salesName}})
        box->setText(engine::big5::rtrim(
            runtime::getfldname(*session(), text(field).trimmed(), u"sales"_s, u"salesno"_s, u"salesname"_s)
                .toString()));
}

void SveventWindow::stateChanged(int state)
{
    // "....." works from New or Edit until Save or Undo.
    m_query->setEnabled(framework::acceptsInput(state));
}

bool SveventWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (documents::takeTodayOnEntry(*this, m_date, watched, event))
        setField(u"tradedate"_s, runtime::env()._xtoday);
    // Fills the time only when it is blank, so a time already typed or stored stays. The event
    // goes on to the base in every case, as nothing here consumes it.
    if (watched == m_time->text1() && event->type() == QEvent::FocusIn && framework::acceptsInput(pcondflag()) &&
        text(u"tradetime"_s).trimmed().isEmpty())
        setField(u"tradetime"_s, runtime::env().now().time().toString(u"HH:mm:ss"_s));
    return MasterForm::eventFilter(watched, event);
}

void SveventWindow::startNew()
{
    // The base may leave the window in another state than adding. In that case the record on show
    // must not be touched, so the defaults below are skipped.
    toolbar()->baseNew();
    if (pcondflag() != framework::CondAdding)
        return;
    setField(u"tradedate"_s, runtime::env()._xtoday);
    // Only the continuous style shows a number at once. The date is already set by then, so the
    // preview finds a filled record.
    if (m_style.style == runtime::NumberStyle::Continuous)
        previewNumber();
    setField(u"tradetime"_s, runtime::env().now().time().toString(u"HH:mm:ss"_s));
    m_query->setEnabled(true);
    // The defaults went into the fields, and this brings them to the boxes. In the typed style the
    // cursor then goes to the number, the first thing to be entered.
    framework::refreshForm(this);
    if (!automatic())
        codeBox()->text1()->setFocus(Qt::OtherFocusReason);
}

void SveventWindow::previewNumber()
{
    numbering().preview(*this);
}

bool SveventWindow::leaveDate()
{
    return numbering().leaveDate(*this);
}

void SveventWindow::saveMessage()
{
    // The numbering has to agree first: when it refuses, nothing is saved and the window stays as
    // it was.
    if (!numbering().take(*this))
        return;
    // The customer query is shut off while saving. Afterwards the state decides: a save that
    // leaves the window adding or editing opens it again, a finished one does not.
    m_query->setEnabled(false);
    save(u"S留言單號無法為空白,故不可存檔"_s, {});
    m_query->setEnabled(framework::acceptsInput(pcondflag()));
}

void SveventWindow::customerQuery()
{
    queryCustomer(*this, m_customer);
}

void SveventWindow::pickDate()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // An empty date is filled with the working date first, so the picker, which is given the
    // field, has a date to start from.
    if (!field(u"tradedate"_s).toDate().isValid())
        setField(u"tradedate"_s, runtime::env()._xtoday);
    documents::pickDocumentDate(*this, u"svevent"_s, u"tradedate"_s);
    framework::refreshForm(this);
}

void SveventWindow::search()
{
    // Ten blanks, the length of a message number, wipe the last choice before the dialog opens, so
    // an old number cannot be taken for a new one.
    session()->setVariable(u"cTradeno"_s, QString(10, u' '));
    session()->setVariable(u"cTradeno"_s, framework::callDialog(u"svevsfmt"_s, {}, this).value_or(QString()));
    // No choice, or a number no longer on file: the first message.
    showSearchResult(u"cTradeno"_s);
}

void SveventWindow::browse()
{
    engine::DataSession *s = session();
    const engine::TableDef *def = s->database().table(u"SVEVENT"_s);
    if (!def)
        return;
    // The browse list runs over a cursor opened for it. The returns up to here leave nothing to
    // tidy up, but from this point the cursor has to be closed on the way out.
    const QString snapshot = masters::openBrowseCursor(*s, {*def, u"s"_s, {}});
    if (snapshot.isEmpty())
        return;
    s->setVariable(u"cTfileBrs"_s, snapshot);
    // The dialog can take the cursor's name from the variable or the first argument; the second is
    // the number on show. The choice is kept in a local, so the cursor can be closed before the
    // result is shown.
    const std::optional<QString> chosen = framework::callDialog(u"looksvevbrs"_s, {snapshot, codeBox()->value()}, this);
    masters::closeBrowseCursor(*s, snapshot);
    s->setVariable(u"cTradeno"_s, chosen.value_or(QString()));
    showSearchResult(u"cTradeno"_s);
}

void SveventWindow::print()
{
    // Has to be set before the call, because psvevent prefers this variable to the argument and
    // would otherwise print a number left there earlier.
    session()->setVariable(u"lcTradeno"_s, codeBox()->value());
    framework::callDialog(u"psvevent"_s, {codeBox()->value()}, this);
}

void registerSveventWindows()
{
    framework::registerWindow(u"svevent"_s, [] { return new SveventWindow(); });
}

} // namespace crm
