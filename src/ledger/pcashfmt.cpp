/*
 * Prints one receipts-and-payments document from the session it shares with its opener. On
 * opening, Init settles which number the box shows; a run then reads the header and line cursors
 * of that session, not the box, and hands rows and values to the inherited output.
 */
#include "ledger/pcashfmt.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/keyboxes.h"
#include "framework/reportwindows.h"
#include "ledger/cashprint.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ledger {

namespace {

// The cursor names must match the aliases in the opener's session, where run and Init look them
// up.
const QString kHeader = u"cash_v"_s, kLines = u"cashi_v"_s, kAccounts = u"costi"_s;

} // namespace

pcashfmt::pcashfmt() : DocumentPrintWindow(u"pcashfmt"_s)
{
    setCaption(u"收支帳款列印"_s);
    setPxytype(5); // centred
    auto *layout = new QVBoxLayout(this);
    m_number = addShownNumber(layout, u"收支單號"_s, kHeader, u"cashn"_s, u"tradeno"_s, 10);
    m_bar =
        addPrintBar(layout, {QString::fromUtf16(kCashPrintLayout)},
                    [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
}

bool pcashfmt::Init(const QVariantList &args)
{
    takeOpenerRights();
    engine::DataSession *s = session();
    if (!s)
        return false;
    // The sources are tried in order, and a value of blanks counts as missing: a blank cTradeno
    // gives way to the first argument, and a blank argument to the header's current row. With no
    // header, or one at its end, the number stays blank and the window still opens.
    QString number = s->variable(u"cTradeno"_s).toString();
    if (number.trimmed().isEmpty())
        number = args.value(0).toString();
    if (engine::Cursor *header = s->cursor(kHeader); number.trimmed().isEmpty() && header && !header->eof())
        number = header->text(u"tradeno"_s);
    m_number->setValue(number.left(10));
    return true;
}

void pcashfmt::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    forgetLast();
    if (!s)
        return;
    CashPrint p = cashPrint(s->database(), s->cursor(kHeader), s->cursor(kLines));
    // The layout names each line's account through COSTI; a table the output had to open is closed again.
    const bool accountsOpen = s->cursor(kAccounts) != nullptr;
    // Rows and values are moved out here, so p must not be read after this call.
    output(std::move(p.rows), std::move(p.values), QString::fromUtf16(kCashPrintLayout), mode, first, last,
           exportProgram);
    // The state noted before the output decides: an account cursor that was already open stays
    // open for the session's other users.
    if (!accountsOpen && s->cursor(kAccounts))
        s->close(kAccounts);
}

} // namespace ledger
