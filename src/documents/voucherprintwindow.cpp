#include "documents/voucherprintwindow.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/keyboxes.h"
#include "framework/reportwindows.h"
#include "runtime/settings.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace documents {

VoucherPrintWindow::VoucherPrintWindow(VoucherPrintKind kind, QWidget *parent)
    : DocumentPrintWindow(voucherPrintSpec(kind).window, parent), m_kind(kind)
{
    const VoucherPrintSpec &spec = voucherPrintSpec(kind);
    setCaption(spec.caption);
    setPxytype(5); // centred
    auto *layout = new QVBoxLayout(this);
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(u"傳票編號"_s);
    m_number->setPshowform(QString());
    m_number->setPshowselect(spec.headerAlias);
    m_number->setPshowkey(u"accno"_s);
    m_number->text1()->setMaxLength(10);
    // It only shows the number: the voucher printed is always the one the voucher window shows.
    m_number->setEnabled(false);
    layout->addWidget(m_number);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts(spec.layouts);
    if (!spec.adjustShown) {
        m_bar->button(u"prgsetbtn"_s)->setEnabled(false);
        m_bar->button(u"prgsetbtn"_s)->hide();
    }
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

bool VoucherPrintWindow::Init(const QVariantList &args)
{
    // Export, printer set-up and adjust follow the user's rights in the voucher window, as every document's print
    // does.
    takeOpenerRights();
    engine::DataSession *s = session();
    if (!s)
        return false;
    const VoucherPrintSpec &spec = voucherPrintSpec(m_kind);
    QString number = args.value(0).toString();
    const QString variable = m_kind == VoucherPrintKind::Transfer  ? u"cAccno"_s
                             : m_kind == VoucherPrintKind::History ? u"lcAccno"_s
                                                                   : QString();
    if (number.trimmed().isEmpty() && !variable.isEmpty())
        number = s->variable(variable).toString();
    if (engine::Cursor *header = s->cursor(spec.headerAlias);
        number.trimmed().isEmpty() && header && !header->eof() && !header->bof())
        number = header->text(u"accno"_s);
    m_number->setValue(number.left(10));
    return true;
}

void VoucherPrintWindow::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    forgetLast();
    if (!s)
        return;
    const VoucherPrintSpec &spec = voucherPrintSpec(m_kind);
    VoucherPrint p = voucherPrint(s->database(), m_kind, s->cursor(spec.headerAlias), s->cursor(spec.linesAlias),
                                  runtime::getNmark(u'3', 244, 1));
    // The layouts name each line's account through the opener's chart; one the output had to open is closed again.
    const bool chartOpen = s->cursor(u"items"_s) != nullptr;
    output(std::move(p.rows), std::move(p.values), p.layout, mode, first, last, exportProgram);
    if (!chartOpen && s->cursor(u"items"_s))
        s->close(u"items"_s);
}

void registerVoucherPrintWindows()
{
    for (VoucherPrintKind kind : allVoucherPrintKinds())
        framework::registerWindow(voucherPrintSpec(kind).window, [kind] { return new VoucherPrintWindow(kind); });
}

} // namespace documents
