/*
 * Prints the transfer on which the opener's header cursor stands. Init() sets the rights and the
 * number shown, and run() reads the cursor afresh, builds rows and heading values from the
 * database and hands them to output().
 */
#include "inventory/ptran.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/keyboxes.h"
#include "framework/reportwindows.h"
#include "inventory/transferprint.h"
#include "inventory/transferrules.h"
#include "runtime/msgbox.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

ptran::ptran() : DocumentPrintWindow(u"ptran"_s)
{
    setCaption(u"貨品調撥列印"_s);
    auto *layout = new QVBoxLayout(this);
    m_number = addShownNumber(layout, u"調撥單號"_s, u"tran"_s, u"trann"_s, u"tradeno"_s);
    m_bar = addPrintBar(layout, {u"rptran"_s}, [this](int mode, int first, int last, const QString &program) {
        run(mode, first, last, program);
    });
}

bool ptran::Init(const QVariantList &args)
{
    // Every output is open to whoever reached the window; program adjust follows the transfer function's
    // adjust flag, as the transfer window's own adjust button does.
    QString rights(10, u'1');
    // Index 6 is the seventh character, hence the length check before at(6) is read.
    if (const stdforms *from = opener(); from && from->puserright().size() >= 7)
        rights[6] = from->puserright().at(6);
    setPuserright(rights);
    QString number = args.value(0).toString();
    // A number passed by the opener wins; otherwise the current header supplies it.
    if (number.isEmpty() && session())
        if (engine::Cursor *header = session()->cursor(kTransferHeader.toString()))
            number = header->text(u"tradeno"_s);
    m_number->setValue(number);
    return session() != nullptr;
}

void ptran::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    engine::Cursor *header = s ? s->cursor(kTransferHeader.toString()) : nullptr;
    // Forgetting comes before the early returns, so a run that prints nothing leaves no earlier
    // table behind.
    forgetLast();
    if (!header || header->eof() || header->bof())
        return;
    // The number comes from the header cursor, not from the box, which is display only.
    const documents::PrintRows rows = transferPrintRows(s->database(), header->text(u"tradeno"_s), m_xpageLine);
    if (rows.rows.empty()) {
        runtime::msgbox(u"S無資料"_s);
        return;
    }
    output(rows, transferPrintValues(s->database(), *header), u"rptran"_s, mode, first, last, exportProgram);
}

} // namespace inventory
