#pragma once

#include "documents/printoutput.h"

namespace framework {
class fgetkey;
class prtseter;
} // namespace framework

namespace inventory {

// The transfer print `ptran` ("貨品調撥列印"), opened modal by the transfer window's print button with the number:
// it prints the stored lines of the transfer window's current transfer (`tran_v`) with the layout `rptran`,
// working in the opener's session. The number box only shows the number. Its site program may set `xpage_line`,
// the lines per page the last page is filled to. The print bar offers every output to whoever reached the window;
// only its program-adjust button follows the opener's rights (the adjust flag of the transfer function).
class ptran : public documents::DocumentPrintWindow
{
    Q_OBJECT
    Q_PROPERTY(int xpage_line READ xpageLine WRITE setXpageLine)
public:
    ptran();

    framework::fgetkey *numberBox() const { return m_number; }
    framework::prtseter *printBar() const { return m_bar; }
    int xpageLine() const { return m_xpageLine; }
    void setXpageLine(int lines) { m_xpageLine = lines; }

    // The print bar's run hook; what it handed to the output is the window's last table (no rows: "S無資料" was
    // shown and nothing went out).
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    bool Init(const QVariantList &args) override;

private:
    int m_xpageLine = 0;
    framework::fgetkey *m_number;
    framework::prtseter *m_bar;
};

} // namespace inventory
