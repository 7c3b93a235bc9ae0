#pragma once

#include "documents/printoutput.h"
#include "documents/settlementprint.h"

namespace framework {
class fgetkey;
class prtseter;
} // namespace framework

namespace documents {

// The print of one receipt or payment (`pcashin` "應收沖帳資料列印", `pcashout` "應付沖帳資料列印"): modal, in the
// session of the settlement window that opened it, whose rights it offers. Its number box "沖帳序號" starts with
// the number the window passed and takes another (picked through the side's search window; the receipt's refuses
// a number not on file); every output request prints the number the box holds, on the side's layout.
class SettlementPrintWindow : public DocumentPrintWindow
{
    Q_OBJECT
public:
    explicit SettlementPrintWindow(SettlementPrintTexts texts, QWidget *parent = nullptr);

    framework::fgetkey *numberBox() const { return m_number; }
    framework::prtseter *printBar() const { return m_bar; }

    // The print bar's run hook: "S無資料" when the settlement has neither lines nor offsets (nothing goes out).
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    bool Init(const QVariantList &args) override;

private:
    SettlementPrintTexts m_texts;
    framework::fgetkey *m_number;
    framework::prtseter *m_bar;
};

// Registers the side's print under its name.
void registerSettlementPrint(const SettlementPrintTexts &texts);

} // namespace documents
