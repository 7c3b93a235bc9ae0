/*
 * Edits the cheque fields of one header row in place, with no separate copy to confirm or discard.
 * Each box is paired with a field name in m_boxes, and its changes pass through write to row(),
 * which yields nothing while the boxes are being filled or input is closed. Init settles the state
 * and the view, puts in a default date, sets the masks and only then calls show, so the boxes
 * display that default. The expected date takes its own path through writeExpected.
 */
#include "documents/chequedetails.h"

#include "database/rules/settlement.h"
#include "documents/headerboxes.h"
#include "documents/qtyboxes.h"
#include "documents/windowparts.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace documents {

// The local static is built on the first call and lives until the program ends, so the returned
// reference may be kept.
const ChequeDialogKind &receiptChequeDialog()
{
    static const ChequeDialogKind kind{u"cashckin"_s, u"應收票據輸入視窗"_s, u"CASHIN_V"_s, u"收票日期"_s};
    return kind;
}

const ChequeDialogKind &paymentChequeDialog()
{
    static const ChequeDialogKind kind{u"cashckot"_s, u"應付票據輸入視窗"_s, u"CASHOUT_V"_s, u"付票日期"_s};
    return kind;
}

ChequeDetailsDialog::ChequeDetailsDialog(const ChequeDialogKind &kind) : stdforms(kind.name), m_view(kind.view)
{
    prepareLineDialog(this, kind.caption);
    setPxytype(0);
    auto *layout = new QVBoxLayout(this);
    // The field name serves as object name, as lookup key for box() and as target of the write.
    // The handler captures it by value because it runs long after this lambda's arguments are
    // gone.
    auto add = [&](const QString &caption, const QString &field) {
        auto *b = new framework::getkey(caption, this);
        b->setObjectName(field);
        layout->addWidget(b);
        m_boxes.append({b, field});
        // textChanged also fires when code sets the text, not just on typing. That is why show
        // raises m_loading around its filling.
        connect(b->text1(), &QLineEdit::textChanged, this, [this, field](const QString &t) { write(field, t); });
        return b;
    };
    auto date = [&](const QString &caption, const QString &field) {
        framework::getkey *b = add(caption, field);
        // This flag also tells Init and show which boxes hold dates, so a date box added without
        // it would be fitted and filled as plain text.
        b->penablecalendar = true;
        framework::setDateMask(b->text1());
        return b;
    };
    add(u"票據號碼"_s, u"checkno"_s);
    m_cashdate = date(u"兌現日期"_s, u"cashdate"_s);
    // The filter sits on the inner line edit, since that is the widget which receives the focus
    // event.
    m_cashdate->text1()->installEventFilter(this);
    add(u"票面金額"_s, u"checkpay"_s);
    add(u"付款銀行"_s, u"paybank"_s);
    date(kind.paydateCaption, u"paydate"_s);
    m_outplace = new framework::chkbox(u"外        地"_s, this);
    m_outplace->setObjectName(u"outplace"_s);
    layout->addWidget(m_outplace);
    connect(m_outplace, &QCheckBox::toggled, this, [this](bool on) {
        if (engine::ViewCursor *h = row())
            h->setValue(u"outplace"_s, on);
    });
    m_cashday = add(u"預計兌現天數"_s, u"cashday"_s);
    // Confirming the days is what computes the expected date; changing the due date alone leaves it as it was.
    m_cashday->text1()->gate()->setValid([this] {
        writeExpected();
        return true;
    });
    // Kept out of m_boxes, so it has no write handler and is not fitted to a field. show and box()
    // treat it separately for that reason.
    m_pcashdate = new framework::getkey(u"預估兌現日期"_s, this);
    m_pcashdate->setObjectName(u"pcashdate"_s);
    m_pcashdate->text1()->setReadOnly(true);
    m_pcashdate->text1()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_pcashdate);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_ok = new framework::scmdbtn(QString(), this);
    m_ok->setObjectName(u"surebtn"_s);
    m_ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    row->addWidget(m_ok);
    layout->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, &framework::stdforms::release);
}

// Returns null for an unknown field, and also for outplace, which is a check box and not in
// m_boxes.
framework::getkey *ChequeDetailsDialog::box(const QString &field) const
{
    if (field == u"pcashdate"_s)
        return m_pcashdate;
    for (const auto &[b, f] : m_boxes)
        if (f == field)
            return b;
    return nullptr;
}

bool ChequeDetailsDialog::Init(const QVariantList &args)
{
    // A missing argument reads as 0. The state is set first because the default date below and
    // row() both depend on it.
    setPcondflag(args.value(0).toInt());
    if (const QString alias = args.value(1).toString().trimmed(); !alias.isEmpty())
        m_view = alias;
    engine::ViewCursor *h = session() ? session()->viewCursor(m_view) : nullptr;
    // Written straight to the row before show runs, and only into an empty date, so one already
    // entered is kept.
    if (h && !h->eof() && framework::acceptsInput(pcondflag()) && !h->date(u"paydate"_s).isValid())
        h->setValue(u"paydate"_s, runtime::env()._xtoday);
    framework::setNumericMask(box(u"checkpay"_s)->text1(), runtime::publicDecimals().cAmopic);
    QList<QPair<QLineEdit *, QString>> boxes;
    // Date boxes are left out because they already carry a date mask.
    for (const auto &[b, f] : std::as_const(m_boxes))
        if (!b->penablecalendar)
            boxes.append({b->text1(), f});
    if (h)
        fitBoxesToFields(*h, boxes);
    show();
    return true;
}

void ChequeDetailsDialog::show()
{
    engine::ViewCursor *h = session() ? session()->viewCursor(m_view) : nullptr;
    const bool row = h && !h->eof();
    // While this is set, row() returns null and the handlers write nothing. Otherwise just
    // displaying an amount would store it back: 12.345 shown with two decimals would lose its
    // third in the row.
    m_loading = true;
    const int amountDecimals = runtime::publicDecimals().cAmodec.toInt();
    for (const auto &[b, f] : std::as_const(m_boxes)) {
        // Without a current row every box is blanked, so nothing of an earlier row stays visible.
        if (!row)
            b->setValue(QString());
        else if (b->penablecalendar)
            b->setValue(runtime::dtoc(h->date(f)));
        else if (f == u"checkpay"_s)
            b->setValue(h->number(f).round(amountDecimals).toString(amountDecimals));
        else if (f == u"cashday"_s)
            b->setValue(h->number(f).toString(0));
        else
            b->setValue(h->text(f).trimmed());
    }
    m_outplace->setChecked(row && h->value(u"outplace"_s).toBool());
    m_pcashdate->setValue(row ? runtime::dtoc(h->date(u"pcashdate"_s)) : QString());
    m_loading = false;
}

engine::ViewCursor *ChequeDetailsDialog::row() const
{
    if (m_loading || !framework::acceptsInput(pcondflag()))
        return nullptr;
    // The view is looked up at each call instead of being kept, so a view that has been closed or
    // has run past its end gives null here.
    engine::ViewCursor *h = session() ? session()->viewCursor(m_view) : nullptr;
    return h && !h->eof() ? h : nullptr;
}

void ChequeDetailsDialog::write(const QString &field, const QString &text)
{
    if (engine::ViewCursor *h = row())
        writeFieldText(*h, field, text);
}

// Stores the date in the row and then sets the box by hand, because that box has no connection to
// the row.
void ChequeDetailsDialog::writeExpected()
{
    engine::ViewCursor *h = row();
    if (!h)
        return;
    const QDate expected =
        database::rules::estimatedCashingDate(h->date(u"cashdate"_s), int(h->number(u"cashday"_s).unitsAt(0)));
    h->setValue(u"pcashdate"_s, expected);
    m_pcashdate->setValue(runtime::dtoc(expected));
}

bool ChequeDetailsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The event still goes on to the base class afterwards, so normal focus handling is not cut
    // off.
    takeTodayOnEntry(*this, m_cashdate, watched, event);
    return stdforms::eventFilter(watched, event);
}

void registerChequeDialog(const ChequeDialogKind &kind)
{
    // The kind is captured by value, so the registration does not depend on how long the caller's
    // object lives. Each call builds a new dialog.
    framework::registerWindow(kind.name, [kind] { return new ChequeDetailsDialog(kind); });
}

} // namespace documents
