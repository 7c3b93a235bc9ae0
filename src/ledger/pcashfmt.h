#pragma once

#include "documents/printoutput.h"

namespace framework {
class fgetkey;
class prtseter;
} // namespace framework

namespace ledger {

// The print window `pcashfmt` ("收支帳款列印") of the receipts-and-payments document, opened modal by `cash`'s print
// button in its session, offering its rights: the number from `cTradeno` (else the argument, else the shown
// document's) in a disabled box, and the print bar with its program-adjust button. Every output prints the document
// `cash_v` stands on (`cashPrint`) through `rpcashfmt`; the print table is erased on every path, and an account table
// the output had to open is closed again.
class pcashfmt : public documents::DocumentPrintWindow
{
    Q_OBJECT
public:
    pcashfmt();

    framework::fgetkey *numberBox() const { return m_number; }
    framework::prtseter *printBar() const { return m_bar; }

    // The print bar's run hook.
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::fgetkey *m_number;
    framework::prtseter *m_bar;
};

} // namespace ledger
