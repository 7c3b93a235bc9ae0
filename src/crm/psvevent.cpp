/*
 * Prints one message, chosen by its number. Init() puts the number into the box, and the print bar
 * then calls run() for an output, which reads the rows of that number from the database and hands
 * them to the base's output(). The opener therefore has to supply the number before Init() runs.
 */
#include "crm/psvevent.h"

#include "documents/adjustwindows.h"
#include "engine/session.h"
#include "framework/keyboxes.h"
#include "framework/reportwindows.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

constexpr const char16_t *kLayout = u"rpsvevent";

} // namespace

psvevent::psvevent() : DocumentPrintWindow(u"psvevent"_s)
{
    setCaption(u"留言記錄列印"_s);
    setPxytype(5); // centred
    auto *layout = new QVBoxLayout(this);
    m_number = addShownNumber(layout, u"留言單號"_s, u"svevent"_s, u"traden"_s, u"tradeno"_s, 10);
    m_bar =
        addPrintBar(layout, {QString::fromUtf16(kLayout)},
                    [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
}

bool psvevent::Init(const QVariantList &args)
{
    takeOpenerRights();
    engine::DataSession *s = session();
    if (!s)
        return false;
    // The session variable wins over the argument unless it holds only blanks. With an empty
    // argument list value(0) is an invalid variant, so the number becomes an empty string.
    QString number = s->variable(u"lcTradeno"_s).toString();
    if (number.trimmed().isEmpty())
        number = args.value(0).toString();
    m_number->setValue(number.left(10));
    return true;
}

void psvevent::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    forgetLast();
    if (!s)
        return;
    // The stored message, not what the log's buffer holds; old data may carry a number twice, and both print.
    documents::PrintRows rows = documents::storedLines(s->database(), u"SVEVENT"_s, u"tradeno"_s, m_number->value());
    output(std::move(rows), {{u"lcTradeno"_s, m_number->value()}}, QString::fromUtf16(kLayout), mode, first, last,
           exportProgram);
}

void registerMessagePrintWindows()
{
    framework::registerWindow(u"psvevent"_s, [] { return new psvevent; });
    // Captured by value below, because the factory runs long after this local is gone.
    const documents::AdjustMember adjust = documents::printAdjustMember(u"psvevent"_s, QString::fromUtf16(kLayout));
    framework::registerWindow(adjust.name, [adjust] { return new documents::AdjustWindow(adjust); });
}

} // namespace crm
