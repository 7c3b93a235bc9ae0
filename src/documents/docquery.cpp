// The query windows of the documents (docquery): a number, or a date range with a partner and the kind's other
// conditions, and the hand-over to the list of what matched.

#include "documents/docsearchwindows.h"

#include "documents/docsearchcolumns.h"
#include "documents/headerboxes.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/lookups.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace documents {

// Turns what the user enters into one reply string, held in pkeyvalue: a document number, the
// choice made in a list window, or a preset. The constructor picks its layout from the kind's
// DocSpec and may return early, so the date, partner and sales boxes exist only in some windows,
// and shared methods test m_from or m_customer before using them. Leaving the number box runs
// numberLeft(), which fills and locks the other conditions; focusing it again unlocks them. ok()
// prefers a number and otherwise searches by the conditions. A completed OK and cancel() both pass
// through finish(), which publishes the reply before the window closes.
docquery::docquery(DocKind kind) : stdforms(docSpec(kind).queryFormSet), m_kind(kind)
{
    const DocSpec &spec = docSpec(kind);
    const PartnerSpec &partner = partnerSpec(kind);
    setCaption(spec.queryCaption);
    noToolbar(this);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(spec.numberCaption);
    framework::KeyBoxSettings number;
    number.pshowform = spec.seekWindow;
    number.pshowselect = spec.table.toLower();
    number.pshoworder = spec.keyTag;
    number.pshowkey = spec.key;
    number.pshowrow = 3;
    number.pshowcol = 5;
    m_number->setSettings(number);
    m_number->text1()->setMaxLength(spec.keyWidth);
    // This layout returns before the number hooks, the event filter and finishButtons(), and
    // leaves the name, date and partner boxes unmade. ok() therefore has a branch of its own for
    // it, ahead of everything that reads those boxes.
    if (spec.numberOnly) {
        // The number alone: its box's own check refuses a number not on file, OK hands back what it holds.
        setPcondflag(framework::CondEditing);
        layout->addWidget(m_number);
        std::tie(m_ok, m_cancel) = framework::addConfirmQuitRow(this, layout, u"okbtn"_s, u"quitbtn"_s);
        connect(m_ok, &QPushButton::clicked, this, &docquery::ok);
        connect(m_cancel, &QPushButton::clicked, this, &docquery::cancel);
        resize(420, 110);
        return;
    }
    if (spec.numberCheck == NumberCheck::Cleared) {
        // A number not on file is refused by the box's own check, after the partner and the dates it would have
        // filled are emptied.
        m_number->setPexitcond([this](const QString &) {
            // The four boxes are made further down; the lambda reads the members only when it
            // runs. Only the layout with both dates and a partner has all four, so a kind marked
            // Cleared must use that layout, as SalesReturn and Receipt do.
            m_customer->setValue(QString());
            m_name->setText(QString());
            m_from->setText(QString());
            m_to->setText(QString());
            return false;
        });
    } else if (spec.numberCheck != NumberCheck::Refuse) {
        // A number not on file is only pointed out; OK still hands it back.
        m_number->setPexitcond([](const QString &) {
            framework::messageWindow(runtime::libraryText(u"此資料不在檔內"_s, u"Numbers are not file"_s),
                                     runtime::MessageIcon::Stop);
            return true;
        });
    }
    m_number->core()->afterValid = [this] {
        numberLeft();
        return true;
    };
    if (spec.numberCheck == NumberCheck::Stored) {
        // The number must be stored (or blank) before the query goes on.
        m_number->core()->replaceValid = [this] {
            const DocSpec &spec = docSpec(m_kind);
            // Cut to the key's width and stripped of trailing blanks, the same form numberLeft()
            // looks up, so both find the same row. A blank number, or a window without a session,
            // passes without a lookup.
            const QString typed = engine::big5::rtrim(engine::big5::cut(m_number->value(), spec.keyWidth));
            if (!typed.trimmed().isEmpty() && session() &&
                !session()
                     ->database()
                     .scalar(u"SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1"_s.arg(spec.table, spec.key), {typed})
                     .isValid()) {
                runtime::msgbox(u"S此編號不存在檔內"_s);
                return false;
            }
            // A stored number fills the partner and date on this path too, and a blank one unlocks
            // the conditions again.
            numberLeft();
            return true;
        };
    }
    m_number->text1()->installEventFilter(this);
    // m_name serves two layouts: here it shows the template's mname, in the partner layout the
    // partner's name. numberLeft() tells them apart by the same group test.
    if (spec.group == DocGroup::Template) {
        // A template is found by its code alone, its purpose name shown beside it; a blank code lists them all.
        m_name = new framework::stextbox(this);
        m_name->setObjectName(u"text1"_s);
        m_name->setEnabled(false);
        auto *row = new QHBoxLayout;
        row->addWidget(m_number, 1);
        layout->addLayout(row);
        layout->addWidget(labelled(this, u"用途名稱"_s, m_name));
        std::tie(m_ok, m_cancel) = framework::addConfirmQuitRow(this, layout, u"command1"_s, u"command2"_s);
        finishButtons();
        resize(460, 150);
        return;
    }
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    grid->addWidget(m_number, row++, 0, 1, 4);

    auto *range = new framework::slabel(spec.rangeCaption, this);
    m_from = new framework::stextbox(this);
    m_from->setObjectName(u"text1"_s);
    m_to = new framework::stextbox(this);
    m_to->setObjectName(u"text2"_s);
    framework::setDateMask(m_from);
    framework::setDateMask(m_to);
    grid->addWidget(range, row, 0);
    grid->addWidget(new framework::slabel(u"從:"_s, this), row, 1);
    grid->addWidget(m_from, row, 2);
    grid->addWidget(new framework::slabel(u"至:"_s, this), row, 3);
    grid->addWidget(m_to, row++, 4);

    if (spec.group == DocGroup::Ledger || spec.group == DocGroup::ReceiptPayment) {
        // A voucher, or a receipts-and-payments document, is found by its number or its date alone.
        std::tie(m_ok, m_cancel) = framework::addConfirmQuitRow(this, layout, u"command1"_s, u"command2"_s);
        finishButtons();
        resize(520, 150);
        // With m_customer left unmade, numberLeft() skips its lookup of partner and date for these
        // kinds and only locks or unlocks the two date boxes.
        return;
    }

    m_customer = new framework::fgetkey(this);
    m_customer->setObjectName(u"fgetkey2"_s);
    m_customer->setCaption(partner.codeCaption);
    framework::KeyBoxSettings customer;
    customer.pshowform = partner.seekWindow;
    customer.pshowselect = partner.table.toLower();
    customer.pshoworder = partner.tag;
    customer.pshowkey = partner.code;
    customer.pshowrow = 3;
    customer.pshowcol = 20;
    m_customer->setSettings(customer);
    m_customer->core()->keepCase = true;
    m_customer->text1()->setMaxLength(kNumberWidth);
    m_customer->core()->afterValid = [this] {
        showCustomerName();
        return true;
    };
    // textChanged also fires when the text is set by code, so a code brought in by askCustomer()
    // or numberLeft() looks up its name as a typed one does.
    connect(m_customer->text1(), &QLineEdit::textChanged, this, [this] { showCustomerName(); });
    m_customerQuery = new framework::scmdbtn(u"....."_s, this);
    m_customerQuery->setObjectName(u"command3"_s);
    m_customerQuery->setToolTip(spec.customerTip);
    m_customerQuery->setVisible(spec.partnerQuery);
    connect(m_customerQuery, &QPushButton::clicked, this, &docquery::askCustomer);
    grid->addWidget(m_customer, row, 0, 1, 3);
    grid->addWidget(m_customerQuery, row++, 3);

    m_name = new framework::stextbox(this);
    m_name->setObjectName(u"text3"_s);
    m_name->setEnabled(false);
    grid->addWidget(new framework::slabel(partner.nameCaption, this), row, 0);
    grid->addWidget(m_name, row++, 1, 1, 4);

    if (spec.salesConditions) {
        // Each call takes the next grid row through the captured row counter, so the order of the
        // calls is the order on screen.
        auto textBox = [&](const QString &caption, const QString &name, int width, bool phrase) {
            auto *box = new framework::getkey(caption, this);
            box->setObjectName(name);
            box->penablephrase = phrase;
            box->text1()->setMaxLength(width);
            grid->addWidget(box, row++, 0, 1, 5);
            return box;
        };
        m_address = textBox(u"送貨地址"_s, u"getkey1"_s, 50, true);
        connect(m_address->text1(), &QLineEdit::editingFinished, this, &docquery::addressShortcut);
        m_remark = textBox(u"備        註"_s, u"getkey2"_s, 50, true);
        m_invoice = textBox(u"發票號碼"_s, u"getkey3"_s, 10, false);
        // The document user fields: each shown only where the settings switch it on, under its own caption.
        for (int i = 0; i < 5; ++i) {
            // Each user field takes nine places in the settings: one for the switch, then eight
            // for the caption. Field 0 has its switch at 101 and its caption from 102, field 1 has
            // them at 110 and 111, and field 4 at 137 and 138.
            const int at = 101 + 9 * i;
            framework::getkey *box =
                textBox(engine::big5::rtrim(runtime::getNmark(u'5', at + 1, 8)), u"getkey%1"_s.arg(4 + i), 40, true);
            // A switched-off box is hidden but still joins m_userFields, so the list holds five
            // boxes and its index stays the field's number, which ok() relies on.
            box->setVisible(runtime::getNmark(u'5', at, 1) == u"1"_s);
            m_userFields << box;
        }
        auto *buttons = new QHBoxLayout;
        m_ok = new framework::scmdbtn(u"確定"_s, this);
        m_ok->setObjectName(u"command1"_s);
        m_cancel = new framework::scmdbtn(u"取消"_s, this);
        m_cancel->setObjectName(u"command2"_s);
        buttons->addStretch(1);
        buttons->addWidget(m_ok);
        buttons->addWidget(m_cancel);
        layout->addLayout(buttons);
    } else {
        std::tie(m_ok, m_cancel) = framework::addConfirmQuitRow(this, layout, u"command1"_s, u"command2"_s);
    }
    finishButtons();
}

// Call this once m_ok and m_cancel are both made, since neither is tested here. The number-only
// layout connects its buttons itself and must not call it as well, or each click would be handled
// twice.
void docquery::finishButtons()
{
    // Enter in a box searches; cancel never waits for a box's check (a half-typed date).
    m_ok->setDefault(true);
    framework::InputGate::markNeverBlocked(m_cancel);
    connect(m_ok, &QPushButton::clicked, this, &docquery::ok);
    connect(m_cancel, &QPushButton::clicked, this, &docquery::cancel);
}

bool docquery::Init(const QVariantList &args)
{
    // This is the reply that stands unless something replaces it. Without an argument it is blanks
    // of the key's width: 5 for a template, 15 for a stock count.
    setPkeyvalue(args.isEmpty() ? QString(docSpec(m_kind).keyWidth, u' ') : args.at(0).toString());
    setPcondflag(framework::CondEditing);
    // The number-only and template layouts have no date boxes to fill. In either case the result
    // is false when there is no session.
    if (!m_from)
        return session() != nullptr;
    const QString today = runtime::dtoc(runtime::env()._xtoday);
    // Both ends start at today, so an untouched range covers one day; with rangeFromEmpty, as for
    // HistoryVoucher, only the upper end is set.
    m_from->setText(docSpec(m_kind).rangeFromEmpty ? QString() : today);
    m_to->setText(today);
    return session() != nullptr;
}

// Going back to the number box reopens the conditions that an earlier number locked, so the user
// can switch to a search by range. The event is passed on to the base class in either case, so the
// box still gets its focus.
bool docquery::eventFilter(QObject *watched, QEvent *event)
{
    if (m_from && watched == m_number->text1() && event->type() == QEvent::FocusIn)
        setConditionsEnabled(true);
    return stdforms::eventFilter(watched, event);
}

// Each box is tested because the layouts differ. The name box is left out: it is for display and
// stays disabled. The sales conditions stay open too, but ok() does not read them once a number is
// given.
void docquery::setConditionsEnabled(bool enabled)
{
    if (m_customer)
        m_customer->setEnabled(enabled);
    if (m_from)
        m_from->setEnabled(enabled);
    if (m_to)
        m_to->setEnabled(enabled);
}

// A number outranks the other conditions, so they are made to show that document's own partner and
// date and are then locked. A blank number leaves their contents alone and unlocks them.
void docquery::numberLeft()
{
    const QString number = m_number->value();
    if (docSpec(m_kind).group == DocGroup::Template) {
        // The purpose name of the template typed; a blank code leaves it.
        if (!number.trimmed().isEmpty() && session()) {
            const QVariant name = session()->database().scalar(
                u"SELECT mname FROM MODEL WHERE modelno = ? ORDER BY recno LIMIT 1"_s,
                {engine::big5::rtrim(engine::big5::cut(number, docSpec(m_kind).keyWidth))});
            m_name->setText(name.isValid() ? engine::big5::rtrim(name.toString()) : QString());
        }
        return;
    }
    if (!number.trimmed().isEmpty() && session() && m_customer) {
        const DocSpec &spec = docSpec(m_kind);
        const PartnerSpec &partner = partnerSpec(m_kind);
        engine::Database &db = session()->database();
        const QString stored = engine::big5::rtrim(engine::big5::cut(number, spec.keyWidth));
        // The document table names its partner field as the partner table names its code, so
        // partner.code fits both. For Sales this reads ctmno from OUTP by tradeno, for Purchase
        // supno from INP by tradeno. Should a number occur twice, the row with the lowest recno
        // counts.
        const QString customer = db.scalar(u"SELECT %3 FROM %1 WHERE %2 = ? ORDER BY recno LIMIT 1"_s.arg(
                                               spec.table, spec.key, partner.code),
                                           {stored})
                                     .toString();
        const QVariant date = db.scalar(
            u"SELECT %3 FROM %1 WHERE %2 = ? ORDER BY recno LIMIT 1"_s.arg(spec.table, spec.key, spec.dateField),
            {stored});
        // An unknown number or an unreadable date gives a null QDate, and the same value goes into
        // both boxes, so a found document shows a range of its single day.
        const QDate when = date.isValid() ? QDate::fromString(date.toString(), Qt::ISODate) : QDate();
        // A number not on file empties the partner and both dates. A supplier comes as its whole ten-character
        // code, which the query then compares in full.
        m_customer->setValue(isPurchasing(m_kind) && !customer.isEmpty()
                                 ? engine::big5::pad(engine::big5::cut(customer, kNumberWidth), kNumberWidth)
                                 : customer);
        const QString name = customer.isEmpty() ? QString() : partnerName(customer).value_or(QString());
        // Set here as well, because showCustomerName() does nothing for a blank or unknown code
        // and would leave the previous partner's name standing.
        m_name->setText(name);
        m_from->setText(runtime::dtoc(when));
        m_to->setText(runtime::dtoc(when));
    }
    setConditionsEnabled(number.trimmed().isEmpty());
}

// Empty when there is no session or the code is not on file, which lets callers tell an unknown
// partner from a found one. Call it only for kinds that have a partner: kNoPartner holds no table
// or field names to build the statement from.
std::optional<QString> docquery::partnerName(const QString &code) const
{
    if (!session())
        return std::nullopt;
    const PartnerSpec &p = partnerSpec(m_kind);
    const QVariant name = session()->database().scalar(
        u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno LIMIT 1"_s.arg(p.name, p.table, p.code),
        {engine::big5::rtrim(code)});
    return name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
}

// Runs at each change of the text, so a half-typed code that matches nothing is ignored rather
// than reported; the name changes only once a code is found.
void docquery::showCustomerName()
{
    const QString code = m_customer->value().left(kNumberWidth);
    if (code.trimmed().isEmpty())
        return;
    if (const std::optional<QString> name = partnerName(code))
        m_name->setText(*name);
}

// Replaces "#1", "#2" or "#3" with the matching address of the customer entered. CTM can be named
// outright because only the sales layout, whose partner is a customer, has this box. A blank or
// unknown customer empties the box.
void docquery::addressShortcut()
{
    const QString text = m_address->value();
    if (!text.startsWith(u'#') || !session())
        return;
    static const QStringList fields{u"addresss"_s, u"addresss2"_s, u"addresss3"_s};
    // The digit's place in "123" is the index into fields: "#2" gives 1 and so addresss2. A lone
    // "#" and "#4" both give -1. Only the character after "#" counts, so "#2x" works like "#2".
    const int n = text.size() >= 2 ? QStringLiteral("123").indexOf(text.at(1)) : -1;
    if (n < 0)
        return; // any other text after "#" stays as typed
    const QString code = engine::big5::rtrim(m_customer->value().left(kNumberWidth));
    const QVariant address =
        code.trimmed().isEmpty()
            ? QVariant()
            : session()->database().scalar(
                  u"SELECT %1 FROM CTM WHERE ctmno = ? ORDER BY recno LIMIT 1"_s.arg(fields[n]), {code});
    m_address->setValue(address.isValid() ? engine::big5::rtrim(address.toString()) : QString());
}

void docquery::askCustomer()
{
    // isPurchasing() covers the Purchasing group alone. The supplier transfers belong to Posting
    // and would take the customer branch, but they do not set partnerQuery, so their button stays
    // hidden.
    if (isPurchasing(m_kind)) {
        // The supplier query's own quit hands back the blanks it was given and so clears the box; a quit of the
        // supplier list it opened hands back "NOSHOW" and leaves the box as it was.
        if (const std::optional<QString> code = querySupplier(this))
            m_customer->setValue(*code);
    } else {
        // A blank answer keeps the code already in the box, unlike the supplier branch, where
        // blanks are written into it.
        const QString code = queryCustomer(this);
        if (!code.trimmed().isEmpty())
            m_customer->setValue(code);
    }
    m_customer->text1()->setFocus(Qt::OtherFocusReason);
}

void docquery::answer(const QString &reply)
{
    setPkeyvalue(reply);
    finish();
}

// The reply must be final before this runs: it is copied into the session variable named by the
// kind, if there is one, and then the window is released.
void docquery::finish()
{
    const DocSpec &spec = docSpec(m_kind);
    if (session() && !spec.replyVariable.isEmpty())
        session()->setVariable(spec.replyVariable, pkeyvalue());
    release();
}

void docquery::ok()
{
    if (docSpec(m_kind).numberOnly) {
        answer(fittedNumber(m_kind, m_number->value()));
        return;
    }
    // A refusal here, or by the partner box below, keeps the window open with its reply unchanged.
    // The partner box is checked only while enabled, since a number that locked it has already
    // decided the search.
    if (!checkLeaving())
        return;
    // A customer code not on file is refused by its box, also when OK is clicked from another box.
    if (m_customer && m_customer->isEnabled() && !m_customer->value().trimmed().isEmpty() && !m_customer->valid())
        return;
    // The reply is cut or padded to the key's width, so "A1" for a stock count becomes "A1" and 13
    // blanks. A blank number is padded as well, hence the test on the trimmed text.
    const QString number = fittedNumber(m_kind, m_number->value());
    if (!number.trimmed().isEmpty()) {
        answer(number);
        return;
    }
    engine::DataSession *s = session();
    if (!s)
        return;
    DocumentQuery q;
    q.from = runtime::ctod(m_from->text());
    q.to = runtime::ctod(m_to->text());
    if (m_customer)
        q.customer = m_customer->value().left(kNumberWidth);
    const DocSpec &spec = docSpec(m_kind);
    if (spec.salesConditions) {
        q.address = m_address->value();
        q.remark = m_remark->value();
        q.invoice = m_invoice->value();
        // isVisibleTo(this) asks whether the box would show along with this window, so the answer
        // does not depend on the window being on screen. A switched-off user field adds no
        // condition text.
        for (int i = 0; i < 5; ++i)
            q.userFields[size_t(i)] = m_userFields[i]->isVisibleTo(this) ? m_userFields[i]->value() : QString();
    }
    // The result cursor is known by this temporary alias; the list window receives only the alias
    // and looks the cursor up in its session.
    const QString alias = runtime::tempfile(u'C');
    engine::ViewCursor *v = openDocumentQuery(*s, m_kind, q, alias);
    if (v) {
        // A sales query that matches nothing says so; every other kind opens its list, empty or not.
        if (spec.salesConditions && !v->first()) {
            runtime::msgbox(u"W查無此銷貨資料"_s);
            // Replaces the preset, so the opener receives "NOSHOW" instead of the blanks or number
            // this window started with.
            setPkeyvalue(u"NOSHOW"_s);
        } else if (const std::optional<QString> chosen =
                       framework::callWindow(spec.listWindow, {alias, pkeyvalue()}, this)) {
            // The list was given the current reply as its second argument and hands it back when
            // quit, unless the kind sets a listQuitReply. If the call yields nothing, the preset
            // stands.
            setPkeyvalue(*chosen);
        }
        // Only now may the cursor go: the list reads its rows from it for as long as it is open.
        s->close(alias);
    }
    finish();
}

// Gives the kind's cancelReply, not the preset from Init(): "NOSHO" for a template, which just
// fills its five-character key, and blanks for a requisition. The boxes are not checked first.
void docquery::cancel()
{
    answer(docSpec(m_kind).cancelReply);
}

} // namespace documents
