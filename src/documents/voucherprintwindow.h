#pragma once

#include "documents/printoutput.h"
#include "documents/voucherprint.h"

namespace framework {
class fgetkey;
class prtseter;
} // namespace framework

namespace documents {

// The single-voucher print window (`paccfmt` "傳票列印視窗", `phacc` "歷史傳票列印視窗", `pcashacc`
// "現金傳票列印視窗"): modal, in the session of the voucher window that opened it, whose rights it offers. Its box
// "傳票編號" only shows the number it was opened with (else the opener's cAccno, the history window's lcAccno, or the
// shown voucher's); every output request prints the voucher the opener's header view stands on (voucherprint.h). The
// transfer print has no program-adjust button.
class VoucherPrintWindow : public DocumentPrintWindow
{
    Q_OBJECT
public:
    explicit VoucherPrintWindow(VoucherPrintKind kind, QWidget *parent = nullptr);

    framework::fgetkey *numberBox() const { return m_number; }
    framework::prtseter *printBar() const { return m_bar; }

    // The print bar's run hook.
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    bool Init(const QVariantList &args) override;

private:
    VoucherPrintKind m_kind;
    framework::fgetkey *m_number;
    framework::prtseter *m_bar;
};

// Registers paccfmt, phacc and pcashacc under their names.
void registerVoucherPrintWindows();

} // namespace documents
