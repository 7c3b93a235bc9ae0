#pragma once

#include "documents/printoutput.h"

namespace framework {
class fgetkey;
class prtseter;
} // namespace framework

namespace crm {

// `psvevent` "留言記錄列印": the print of one message, opened modal by the message log's Print in its session and with
// its rights. The number comes from the log's `lcTradeno` (else the argument) into a disabled box; every output
// prints the stored rows of that number, every field of SVEVENT, through rpsvevent (a number no longer on file
// prints the layout over no rows). The print table is erased on every path.
class psvevent : public documents::DocumentPrintWindow
{
    Q_OBJECT
public:
    psvevent();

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

// Registers `psvevent` and its adjustment window `scr_psvevent`.
void registerMessagePrintWindows();

} // namespace crm
