// The unidentified-caller window `tunknow`.

#include "crm/tunknow.h"

#include "crm/callrecords.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/tables.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace crm {

tunknow::tunknow() : stdforms(u"tunknow"_s)
{
    setCaption(u"未知來電通知視窗"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setPcondflag(framework::CondEditing);
    auto *grid = new QGridLayout(this);
    int r = 0;
    auto *number = new framework::getkey(u"來電號碼"_s, this);
    number->setObjectName(u"getnumber"_s);
    m_number = number->text1();
    m_number->setReadOnly(true);
    m_number->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(number, r++, 0, 1, 2);
    // The order of this list gives box(n) its meaning: 0 is the code, 1 the name, 2 the telephone
    // and 3 the address. The search, the new partner and the message all read the boxes by these
    // indexes, so a new box belongs at the end. The last figure is the most characters the box
    // accepts.
    for (const auto &[caption, name, width] :
         {std::tuple{u"代        號"_s, u"getcode"_s, 10}, std::tuple{u"名　　稱"_s, u"getname"_s, 50},
          std::tuple{u"電        話"_s, u"gettel"_s, 20}, std::tuple{u"公司地址"_s, u"getaddress"_s, 60}}) {
        auto *box = new framework::getkey(caption, this);
        box->setObjectName(name);
        box->text1()->setMaxLength(width);
        m_boxes << box->text1();
        grid->addWidget(box, r++, 0, 1, 2);
    }
    m_entry = MessageEntry::build(this, grid, r);
    auto *buttons = new QGridLayout;
    // Captions with their handlers and the object names below are paired by index, so both lists
    // must keep the same order and length. With four buttons to a row, index 5 lands in the second
    // row, second column, as newsupbtn.
    const std::pair<QString, std::function<void()>> actions[] = {{u"查客戶"_s, [this] { search(true); }},
                                                                 {u"查廠商"_s, [this] { search(false); }},
                                                                 {u"清除"_s, [this] { clear(); }},
                                                                 {u"加入電話群組"_s, [this] { addToGroup(); }},
                                                                 {u"新增客戶"_s, [this] { addPartner(true); }},
                                                                 {u"新增廠商"_s, [this] { addPartner(false); }},
                                                                 {u"留言"_s, [this] { leaveMessage(); }},
                                                                 {u"離開"_s, [this] { leave(); }}};
    const char16_t *names[] = {u"ctmbtn",    u"supbtn",    u"clearbtn", u"groupbtn",
                               u"newctmbtn", u"newsupbtn", u"msgbtn",   u"exitbtn"};
    for (int i = 0; i < 8; ++i) {
        auto *b = new framework::scmdbtn(actions[i].first, this);
        b->setObjectName(QString::fromUtf16(names[i]));
        connect(b, &QPushButton::clicked, this, actions[i].second);
        buttons->addWidget(b, i / 4, i % 4);
    }
    grid->addLayout(buttons, r, 0, 1, 2);
}

// The tables are opened in a session of the window's own, each under its name in lower case, so
// CTM becomes ctm. A table that cannot be opened is passed over without an order.
void tunknow::load()
{
    engine::DataSession *s = usePrivateSession();
    for (const auto &[table, tag] : {std::pair{u"CTM"_s, u"ctmn"_s}, std::pair{u"SUP"_s, u"supn"_s}})
        if (engine::TableCursor *t = s->useTable(table, table.toLower()))
            t->setOrder(tag);
}

bool tunknow::Init(const QVariantList &args)
{
    MessageEntry::openSales(session());
    m_number->setText(args.value(0).toString());
    // Only a text value that is not blank counts as a message number. A missing argument or one of
    // another type leaves m_pmsgtno empty, which later makes openPartner open its window modal.
    const QVariant msgno = args.value(1);
    if (msgno.typeId() == QMetaType::QString && !msgno.toString().trimmed().isEmpty())
        m_pmsgtno = msgno.toString();
    runtime::env()._xtelstatus = u"1"_s;
    m_boxes.first()->setFocus();
    return true;
}

void tunknow::search(bool customers)
{
    // Set before the query runs, so a search that finds nothing or ends without a choice still
    // decides which side addToGroup and leaveMessage work on. It stays 0 until the first search.
    m_pstemp = customers ? 1 : 2;
    engine::DataSession *s = session();
    const PartnerConditions c{box(0)->text(), box(1)->text(), box(2)->text(), box(3)->text()};
    const CallerSide side = customers ? CallerSide::Customer : CallerSide::Supplier;
    const QString alias = runtime::tempfile(u'C');
    bindPartnerSearch(*s, c);
    // With no condition typed no query is run, and the user gets the same message as for an empty
    // result.
    engine::ViewCursor *v = c.any() ? s->useQuery(partnerSearch(*s, side), alias) : nullptr;
    const bool found = v && v->first();
    std::optional<QString> code;
    if (found)
        code = framework::callDialog(customers ? u"lookctm"_s : u"looksup"_s, {alias}, this);
    // The dialog reads the cursor by its alias, so it is closed only after the dialog returns.
    // Closing it ahead of the checks below covers the empty result and the cancelled choice too.
    if (v)
        s->close(alias);
    if (!found) {
        runtime::msgbox(u"S查無資料"_s);
        return;
    }
    // A dismissed dialog, a blank code and NOSHOW all mean that nothing was chosen, and the boxes
    // keep what was typed.
    if (!code || code->trimmed().isEmpty() || *code == u"NOSHOW"_s)
        return;
    // The details are read afresh by the chosen code. If none are found, the other three boxes are
    // emptied, so that an earlier caller's name or address does not stand beside the new code.
    const std::optional<CallerDetails> d = callerDetails(*s, side, *code);
    box(0)->setText(code->trimmed());
    box(1)->setText(d ? d->name : QString());
    box(2)->setText(d ? d->tel : QString());
    box(3)->setText(d ? d->address : QString());
}

// Empties the four caller boxes only; the incoming number, the message entry and the side of the
// last search stay.
void tunknow::clear()
{
    for (QLineEdit *b : std::as_const(m_boxes))
        b->clear();
}

void tunknow::addToGroup()
{
    const QString number = m_number->text().trimmed();
    if (number.isEmpty())
        return;
    const QString code = box(0)->text();
    if (m_pstemp == 1 || m_pstemp == 2) {
        const bool customer = m_pstemp == 1;
        QString error;
        // The result has three states: no value is a failure described in error, false means no
        // partner was found to take the number, and true means it was added.
        const std::optional<bool> added = addToPhoneGroup(
            session()->database(), customer ? CallerSide::Customer : CallerSide::Supplier, code, number, &error);
        if (!added) {
            runtime::msgbox(u"W"_s + error);
            return;
        }
        if (*added) {
            openPartner(customer, code);
            return;
        }
        runtime::msgbox(customer ? u"S 找不到任何客戶可以加入電話群組"_s : u"S 找不到任何廠商可以加入電話群組"_s);
    }
    runtime::msgbox(u"S 未輸入客戶或廠商資料,故無法加入電話群組"_s);
}

void tunknow::addPartner(bool customer)
{
    const QString code = box(0)->text().trimmed();
    if (code.isEmpty()) {
        runtime::msgbox(customer ? u"S 請輸入新客戶的代號"_s : u"S 請輸入新廠商的代號"_s);
        return;
    }
    const QString number = m_number->text().trimmed();
    QString error;
    // The crm:: prefix is needed because the member of the same name hides the free function. The
    // incoming number goes ahead of the typed telephone: with 123 incoming and 456 typed, 123 is
    // passed, and 456 only when the incoming number is blank.
    switch (crm::addPartner(session()->database(), customer ? CallerSide::Customer : CallerSide::Supplier, code,
                            box(1)->text(), number.isEmpty() ? box(2)->text() : number, box(3)->text(), &error)) {
    // An existing code and a failure both return with the window open and the entries kept, so the
    // user can correct them. Only a partner really added goes on to the partner window.
    case NewPartner::Exists:
        runtime::msgbox(customer ? u"S 此客戶已存在,請改點加入電話群組"_s : u"S 此廠商已存在,請改點加入電話群組"_s);
        return;
    case NewPartner::Failed:
        runtime::msgbox(u"W"_s + error);
        return;
    case NewPartner::Added:
        break;
    }
    runtime::msgbox(u"S 新增完成"_s);
    openPartner(customer, code);
}

void tunknow::openPartner(bool customer, const QString &code)
{
    // The code is brought to the full width of 10, the same limit the code box has.
    const QString padded = engine::big5::pad(code.trimmed(), 10);
    const QString msgno = m_pmsgtno;
    const auto modality =
        msgno.trimmed().isEmpty() ? framework::WindowModality::Modal : framework::WindowModality::AsRegistered;
    // Hidden first, so this window does not stay on screen while the partner window is open;
    // release() comes last, once the opening call has returned.
    hide();
    // The partner window takes over `_xTelstatus` and the line flags, and resets them when it closes.
    framework::openWindowNamed(customer ? u"ctm"_s : u"sup"_s, {3, customer ? 1 : 3, padded, msgno}, modality);
    release();
}

void tunknow::leaveMessage()
{
    if (m_entry.refused())
        return;
    // The clock is read once for both date and time, so a message left around midnight cannot
    // combine one day's date with the next day's time.
    const QDateTime now = runtime::env().now();
    const QString number = m_number->text();
    // Two sets of values are prepared because writeMessage receives both together with m_pmsgtno.
    // This one carries the date, the time and the incoming number as telephone; the set after it
    // starts with only the fields common to both cases.
    const std::vector<FieldValue> completion{{u"salesno"_s, m_entry.salesno()}, {u"svokdate"_s, m_entry.reply()},
                                             {u"askmemo"_s, m_entry.text()},    {u"ctmname"_s, box(1)->text()},
                                             {u"tradedate"_s, now.date()},      {u"tradetime"_s, callTime(now)},
                                             {u"address"_s, box(3)->text()},    {u"tel"_s, number}};
    std::vector<FieldValue> fresh{{u"salesno"_s, m_entry.salesno()},
                                  {u"svokdate"_s, m_entry.reply()},
                                  {u"askmemo"_s, m_entry.text()},
                                  {u"ctmname"_s, box(1)->text()}};
    const QString code = box(0)->text().trimmed();
    if (m_pstemp == 1 || m_pstemp == 2) {
        const bool customer = m_pstemp == 1;
        // The partner may be unknown, for instance when the code was changed by hand after the
        // search. The code is then still written, with telephone, fax, attention and email empty.
        const std::optional<CallerDetails> d =
            callerDetails(*session(), customer ? CallerSide::Customer : CallerSide::Supplier, code);
        fresh.insert(fresh.end(), {{customer ? u"ctmno"_s : u"supno"_s, code},
                                   {u"address"_s, customer ? (d ? d->address : QString()) : box(3)->text()},
                                   {u"tel"_s, d ? d->tel : QString()},
                                   {u"fax"_s, d ? d->fax : QString()},
                                   {u"attention"_s, d ? d->attention : QString()},
                                   {u"email"_s, d ? d->email : QString()}});
    } else {
        // Without an earlier search the side is unknown, so a code typed into the box is not
        // written; the incoming number serves as the telephone.
        fresh.insert(fresh.end(), {{u"address"_s, box(3)->text()}, {u"tel"_s, number}});
    }
    const MessageWrite w = writeMessage(*session(), m_pmsgtno, completion, fresh);
    if (w.outcome == MessageWrite::Failed) {
        // Every entry stays for another try.
        runtime::msgbox(u"W"_s + w.error);
        return;
    }
    // An outcome that is neither failed nor written closes the window as well, but without the
    // completion message.
    if (w.written()) {
        runtime::msgbox(u"S 留言完成!"_s);
        m_pmsgtno.clear();
    }
    leave();
}

void tunknow::resetLines()
{
    runtime::env()._xtelstatus = u"0"_s;
    runtime::env()._xcallids.fill(0);
}

// The exit button and a finished message both end here. openPartner does not, because the partner
// window still needs the line state that resetLines would wipe.
void tunknow::leave()
{
    resetLines();
    release();
}

// Must run before the window can be opened by name; the factory makes a new window on each call,
// so no entries carry over from an earlier caller.
void registerUnknownCaller()
{
    framework::registerWindow(u"tunknow"_s, [] { return new tunknow; });
}

} // namespace crm
