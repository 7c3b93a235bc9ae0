// The notes receivable and payable windows `checkin` and `checkout`: one cheque of CHECKIN or CHECKOUT at a time on
// the master-window base, the partner and account boxes with the names beside them, the state buttons and the
// expected cashing date.

#include "cheques/checkin.h"

#include "cheques/accountlist.h"
#include "cheques/chequefinders.h"
#include "database/rules/settlement.h"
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
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace cheques {

namespace {

// Takes the constructor's parameter, not m_kind, because the base class is built before the
// members are. Ten is also the length goToNumber cuts a number to before it looks for it.
masters::MasterTable notesTable(const ChequeKind &kind)
{
    return {kind.table, kind.alias, kind.numberTag, u"checkno"_s, 10};
}

} // namespace

// Keeps a reference to `kind`, so the kind must outlive the window. The boxes are laid out top to
// bottom, with `r` as the running grid row.
NotesWindow::NotesWindow(const ChequeKind &kind, QWidget *parent)
    : MasterForm(kind.notesForm, notesTable(kind), parent), m_kind(kind)
{
    setCaption(kind.caption);
    setPxytype(3);
    const bool receivable = kind.side == database::rules::SettlementSide::Receipt;
    auto *grid = new QGridLayout(this);
    int r = 0;
    // `r` is captured by reference here and in the helpers below, so a box lands in the row that
    // is current at the call, and a `++r` moves the later ones down.
    auto line = [&](const QString &caption, const QString &field, int col, int span = 1) {
        return addLine(grid, r, caption, field, col, span);
    };
    auto button = [&](const QString &caption, const QString &name, const std::function<void()> &work) {
        auto *b = new framework::scmdbtn(this);
        b->setText(caption);
        b->setObjectName(name);
        // Beside a box, reached by the mouse: Enter walks the boxes past it.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, work);
        return b;
    };
    // A box for showing a looked-up name: it takes neither typing nor focus and is bound to no
    // field. The caller gets the inner line edit, which afterShow, leavePartner and leaveAccount
    // fill by hand.
    auto display = [&](const QString &caption, const QString &name, int col) {
        auto *box = new framework::getkey(caption, this);
        box->setObjectName(name);
        box->text1()->setReadOnly(true);
        box->text1()->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(box, r, col);
        return box->text1();
    };
    auto dateLine = [&](const QString &caption, const QString &field, int col) {
        framework::getkey *box = line(caption, field, col);
        framework::setDateMask(box->text1());
        return box;
    };

    grid->addWidget(makeCodeBox(kind.numberCaption, kind.seekForm), r, 0);
    m_datadate = dateLine(kind.dateCaption, u"datadate"_s, 1);
    // The field name given here is the one pickDate passes on, so it has to match the name the
    // date line beside it was bound with.
    grid->addWidget(button(u"..."_s, u"cal1"_s, [this] { pickDate(u"datadate"_s); }), r, 2);
    ++r;
    m_cashdate = dateLine(u"兌現日期"_s, u"cashdate"_s, 0);
    grid->addWidget(button(u"..."_s, u"cal2"_s, [this] { pickDate(u"cashdate"_s); }), r, 2);
    line(u"票面金額"_s, u"amount"_s, 1);
    setShownDecimals(u"amount"_s, runtime::publicDecimals().cPridec.toInt());
    ++r;

    m_partner = new framework::fgetkey(this);
    m_partner->setObjectName(kind.partnerField);
    m_partner->setCaption(kind.partnerCaption);
    m_partner->setPshowform(kind.partnerSeekForm);
    m_partner->setPshowselect(kind.partnerTable);
    m_partner->setPshoworder(kind.partnerTag);
    m_partner->setPshowkey(kind.partnerField);
    // This box is made by hand instead of through addLine, so its field is bound here as alias and
    // field name joined by a dot.
    m_partner->setControlSource(kind.alias + u"."_s + kind.partnerField);
    // leavePartner returns true in both cases: it fills in what depends on the code but does not
    // hold the user in the box.
    m_partner->core()->afterValid = [this] { return leavePartner(); };
    grid->addWidget(m_partner, r, 0);
    m_partnerName = display(kind.partnerNameCaption, kind.partnerName, 1);
    auto *query = button(u"..."_s, u"partnerbtn"_s, [this] { partnerQuery(); });
    grid->addWidget(query, r, 2);
    ++r;

    {
        auto *account = new QWidget(this);
        auto *row = new QHBoxLayout(account);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(kind.accountCaption, account));
        // The combo moves into a container with its label, so that the two take one grid cell.
        m_account = addCombo(u"accno"_s);
        m_account->setParent(account);
        // The name beside the box follows when the focus leaves the combo; eventFilter sees that
        // only because of this line.
        m_account->installEventFilter(this);
        row->addWidget(m_account, 1);
        grid->addWidget(account, r, 0);
    }
    m_accountName = display(kind.accountNameCaption, u"accname"_s, 1);
    ++r;
    // No member keeps this box; dateBox finds it through its bound field.
    dateLine(kind.secondDateCaption, kind.secondDate, 0);
    {
        auto *states = new QWidget(this);
        auto *row = new QHBoxLayout(states);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(u"票據狀況"_s, states));
        m_state = new framework::opkey(states);
        m_state->setObjectName(u"outchk"_s);
        m_state->setButtons(kind.stateWords);
        bindOption(m_state, u"outchk"_s);
        row->addWidget(m_state);
        grid->addWidget(states, r, 1);
    }
    ++r;
    // The sides differ in this row: a received cheque names the paying bank, an issued one the
    // payee, which leavePartner fills from the supplier's name.
    if (receivable)
        line(u"付款銀行"_s, u"paybank"_s, 0, 2);
    else
        line(u"支票抬頭"_s, u"chksname"_s, 0, 2);
    ++r;
    line(u"沖帳單號"_s, u"cashino"_s, 0);
    {
        auto *outplace = new framework::chkbox(u"外地"_s, this);
        outplace->setObjectName(u"outplace"_s);
        bindCheck(outplace, u"outplace"_s);
        grid->addWidget(outplace, r, 1);
    }
    ++r;
    m_cashday = line(u"預計兌現天數"_s, u"cashday"_s, 0);
    m_pcashdate = line(u"預估兌現日期"_s, u"pcashdate"_s, 1);
    // The date is worked out by recomputeExpected from the due date and the days, so the box is
    // closed to typing and skipped by the focus.
    m_pcashdate->text1()->setReadOnly(true);
    m_pcashdate->text1()->setFocusPolicy(Qt::NoFocus);
    ++r;
    if (receivable) {
        line(u"銀行帳號"_s, u"bkaccno"_s, 0);
        ++r;
    }
    {
        grid->addWidget(new QLabel(u"備註"_s, this), r, 0, Qt::AlignLeft | Qt::AlignTop);
        auto *remark = new framework::textget(this);
        remark->setObjectName(kind.remarkField);
        remark->penablephrase = true;
        bindText(remark, kind.remarkField);
        // The text starts in the label's own column and spans three, but is aligned right, so the
        // label keeps the left edge of the same row.
        grid->addWidget(remark, r, 0, 1, 3, Qt::AlignRight);
        ++r;
    }
    makeBars(grid, r, u"CH19"_s);

    // Leaving the due date or the days after typing recomputes the expected date; the entry of an empty due date
    // takes the working date.
    for (framework::getkey *box : {m_cashdate, m_cashday})
        box->text1()->gate()->setValid([this, box] {
            // QLineEdit sets the modified mark on typing and clears it on setText, so a value
            // merely shown from the row does not count. Clearing the mark afterwards keeps a
            // second pass through the box, without typing, from computing the date again.
            if (box->text1()->isModified())
                recomputeExpected();
            box->text1()->setModified(false);
            return true;
        });
    // The due date is watched on both sides, the issue date on the payable side alone. eventFilter
    // tests both boxes, but a receivable window gets no events for the second one through this
    // filter.
    m_cashdate->text1()->installEventFilter(this);
    if (!receivable)
        m_datadate->text1()->installEventFilter(this);

    framework::cmdmenu *bar = toolbar();
    bar->setClickHandler(framework::cmdmenu::New, [this] { startNew(); });
    bar->setClickHandler(framework::cmdmenu::Save, [this] { save(m_kind.blankNumberMessage, {}); });
    bar->setClickHandler(framework::cmdmenu::Search, [this] { search(); });
    // A kind without a print form has its button hidden and no handler set, so the toolbar does
    // not lead to print() with an empty form name.
    if (m_kind.printForm.isEmpty())
        setButtonVisible(bar->button(framework::cmdmenu::Print), false);
    else
        bar->setClickHandler(framework::cmdmenu::Print, [this] { print(); });
    pointer()->setClickHandler(framework::fpointer::Browse, [this] { browse(); });
}

framework::getkey *NotesWindow::dateBox(const QString &field) const
{
    if (field == u"cashdate"_s)
        return m_cashdate;
    if (field == u"datadate"_s)
        return m_datadate;
    // For other fields the bound box is the line edit inside a getkey, so its parent is the box
    // wanted. The result is null when the field has no box or its box does not sit in a getkey;
    // callers must check for that.
    return qobject_cast<framework::getkey *>(boxOf(field) ? boxOf(field)->parentWidget() : nullptr);
}

// Needs m_account, so it can run only after the constructor has built the boxes. When the partner
// table does not open, setting its order is skipped and the account list is still filled.
void NotesWindow::openTables()
{
    engine::DataSession *s = session();
    QString error;
    if (engine::TableCursor *partners = s->useTable(m_kind.partnerTable, m_kind.partnerTable.toLower(), &error))
        partners->setOrder(m_kind.partnerTag);
    fillAccountList(*s, m_account);
}

// The two name boxes are bound to no field, so they are looked up again from the codes in the row.
// A blank code gives a blank name, which also clears what the previous cheque left there.
void NotesWindow::afterShow()
{
    const QString partner = text(m_kind.partnerField).trimmed();
    m_partnerName->setText(nameOf(*session(), m_kind.partnerTable, m_kind.partnerTag, partner, m_kind.partnerName));
    m_accountName->setText(accountName(*session(), text(u"accno"_s)));
}

void NotesWindow::startNew()
{
    toolbar()->baseNew();
    // baseNew may end without a new row being added; the defaults below would then overwrite the
    // cheque that is shown.
    if (pcondflag() != framework::CondAdding)
        return;
    setField(u"outchk"_s, QVariant::fromValue(engine::Decimal::fromInt(1)));
    setField(u"cashino"_s, u"0000"_s);
    // setField writes the row, and the refresh brings the defaults into the boxes before the user
    // starts with the number.
    framework::refreshForm(this);
    codeBox()->text1()->setFocus(Qt::OtherFocusReason);
}

bool NotesWindow::leavePartner()
{
    // The partner's name beside the box; on the payable side also the payee, written whenever the box is left.
    const QString code = m_partner->value().trimmed();
    const QString name = nameOf(*session(), m_kind.partnerTable, m_kind.partnerTag, code, m_kind.partnerName);
    m_partnerName->setText(name);
    // The payee is a stored field, so it is written only while the window accepts input; the name
    // box above is mere display and follows in either case. An unknown supplier code gives a blank
    // name and so blanks the payee too.
    if (m_kind.side == database::rules::SettlementSide::Payment && framework::acceptsInput(pcondflag()))
        setField(u"chksname"_s, engine::big5::cut(name, 40));
    return true;
}

// Reads the combo's own value, where afterShow reads the row's field, so the name matches what was
// just typed or chosen.
void NotesWindow::leaveAccount()
{
    m_accountName->setText(accountName(*session(), m_account->value()));
}

void NotesWindow::recomputeExpected()
{
    // While the window only shows cheques, nothing may be written into the row.
    if (!framework::acceptsInput(pcondflag()))
        return;
    // The days are taken as a whole number of units. Both inputs come from the row's fields, not
    // from the text of the boxes.
    const QDate expected = database::rules::estimatedCashingDate(
        field(u"cashdate"_s).toDate(), int(field(u"cashday"_s).value<engine::Decimal>().unitsAt(0)));
    setField(u"pcashdate"_s, expected);
}

// Adds its work and then hands the event to the base class in every case, so the boxes still
// receive their focus events. Filling in the working date writes the one field; the expected date
// is not computed here.
bool NotesWindow::eventFilter(QObject *watched, QEvent *event)
{
    for (framework::getkey *date : {m_cashdate, m_datadate})
        if (documents::takeTodayOnEntry(*this, date, watched, event))
            setField(date == m_cashdate ? u"cashdate"_s : u"datadate"_s, runtime::env()._xtoday);
    if (watched == m_account && event->type() == QEvent::FocusOut)
        leaveAccount();
    return MasterForm::eventFilter(watched, event);
}

// Three outcomes: no answer or "NOSHOW" leaves the current cheque in place, a number goes to that
// cheque, and blanks go to the last one, because goToNumber treats a blank as not found.
void NotesWindow::search()
{
    // The query window hands back a cheque number, blanks when nothing was chosen, or "NOSHOW" when quit.
    session()->setVariable(QString::fromUtf16(kChequeVariable), blankChequeNumber());
    const std::optional<QString> chosen = framework::callDialog(m_kind.queryForm, {blankChequeNumber()}, this);
    if (chosen && chosen->trimmed() != u"NOSHOW"_s)
        goToNumber(*chosen);
}

void NotesWindow::goToNumber(const QString &number)
{
    engine::ViewCursor *v = row();
    if (!v)
        return;
    // The blank test comes first, so a blank number is not searched for and goes straight to the
    // last row. A padded answer such as "A123" with six blanks is cut to ten characters and
    // stripped to "A123" before the search.
    if (number.trimmed().isEmpty() || !v->locate(u"checkno"_s, engine::big5::rtrim(number.left(10))))
        v->last();
    framework::refreshForm(this);
}

void NotesWindow::browse()
{
    engine::DataSession *s = session();
    // The list works on a cursor of its own, so sorting and moving in it leave this window's row
    // alone. An empty name means it could not be made, and no list is opened.
    const QString snapshot = makeChequeBrowseCursor(*s, m_kind);
    if (snapshot.isEmpty())
        return;
    s->setVariable(QString::fromUtf16(kChequeVariable), blankChequeNumber());
    const std::optional<QString> chosen =
        framework::callDialog(m_kind.browseForm, {snapshot, blankChequeNumber()}, this);
    // The cursor belongs to this method and is closed only after the dialog has returned, since
    // the list reads from it. The chosen number is held in a string of its own and outlives it.
    masters::closeBrowseCursor(*s, snapshot);
    // The list closed without a choice leaves the window on its first cheque.
    moveToCode(chosen.value_or(QString()));
}

// Fills the box, the row's field and, through leavePartner, the name and the payee, so that a
// picked partner has the same effect as a typed one. Without a pick the code stays as it was; the
// focus returns to the box either way.
void NotesWindow::partnerQuery()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    const QString code = queryPartner(m_kind, this);
    if (!code.isEmpty()) {
        m_partner->setValue(code);
        setField(m_kind.partnerField, code);
        leavePartner();
    }
    m_partner->text1()->setFocus(Qt::OtherFocusReason);
}

void NotesWindow::pickDate(const QString &field)
{
    // A date picked here is not confirmed: the expected cashing date stays until a box is left after typing.
    if (documents::pickDocumentDate(*this, m_kind.alias, field))
        framework::refreshForm(this);
}

void NotesWindow::print()
{
    // Prints by the number in the code box, which is the form's one argument.
    framework::callDialog(m_kind.printForm, {codeBox()->value()}, this);
}

void registerNotesWindows()
{
    // The factory makes a new window at each call, while the kind is held by reference and shared
    // by all of them.
    framework::registerWindow(u"checkin"_s, [] { return new NotesWindow(receivableKind()); });
    framework::registerWindow(u"checkout"_s, [] { return new NotesWindow(payableKind()); });
}

} // namespace cheques
