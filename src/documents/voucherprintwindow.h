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
// The posting runs' transfer prints (`poutpacc` "銷貨資料轉帳傳票列印", `poutbacc`, `pcashiacc`, `pinpacc`, `pinpbacc`,
// `pcashoacc`) show the opener's cTranno in their box "轉帳單號" and print every voucher of the opener's voucher-line
// view, one output each, in one report batch (the layout read once, one printer job).
class VoucherPrintWindow : public DocumentPrintWindow
{
    Q_OBJECT
public:
    explicit VoucherPrintWindow(VoucherPrintKind kind, QWidget *parent = nullptr);

    framework::fgetkey *numberBox() const { return m_number; }
    framework::prtseter *printBar() const { return m_bar; }

    // The print bar's run hook.
    void run(int mode, int first, int last, const QString &exportProgram);
    // The outputs of a transfer print's last run, one per voucher (each its table, values and layout).
    const QList<VoucherPrint> &lastVouchers() const { return m_vouchers; }

protected:
    bool Init(const QVariantList &args) override;

private:
    // A transfer print: every voucher of the opener's transfer, each its own output, all in one batch.
    void runTransfer(int mode, int first, int last, const QString &exportProgram);

    VoucherPrintKind m_kind;
    QList<VoucherPrint> m_vouchers;
    framework::fgetkey *m_number;
    framework::prtseter *m_bar;
};

// Registers paccfmt, phacc and pcashacc under their names.
void registerVoucherPrintWindows();
// Registers the posting runs' transfer prints poutpacc, poutbacc, pcashiacc, pinpacc, pinpbacc and pcashoacc under
// their names.
void registerTransferPrintWindows();

} // namespace documents
