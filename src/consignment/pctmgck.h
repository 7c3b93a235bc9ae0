#pragma once

#include "consignment/pcabinet.h"

namespace framework {
class opkey;
} // namespace framework

namespace consignment {

// The counter count prints "客戶盤點列印", opened modal by the count window's print button with the count number, in
// its session: the stored lines of the count with their goods' names and costs as a pre-count sheet "預盤表"
// (`rpctmgck`) or a count sheet "實盤表" (preset, `rpctmgck2`); `pctmgckcor`, the colour-and-size variant, prints its
// "預盤表" as the shortfall matrix by group and colour and size (`rpctmgckcor`). A count without lines gives "S無資料"
// except as a matrix, which prints its layout without rows.
class pctmgck : public ConsignmentPrint
{
    Q_OBJECT
public:
    explicit pctmgck(bool matrix = false);
    framework::opkey *typeChoice() const { return m_type; }

protected:
    bool Init(const QVariantList &args) override;
    bool build(documents::PrintRows &table, QVariantMap &values, QString &layout) override;

private:
    bool m_matrix;
    framework::opkey *m_type;
};

// Registers `pctmgck` and `pctmgckcor`.
void registerCountPrintWindows();

} // namespace consignment
