#pragma once

#include "documents/printoutput.h"

namespace framework {
class fgetkey;
class opkey;
class prtseter;
} // namespace framework

namespace inventory {

// The stock count print `pchkstock` ("貨品盤點列印"), opened modal by the count window's print button in its session:
// the stored lines of one count in one warehouse, as a pre-count sheet "預盤表" or a result sheet "實盤表" (preset),
// in one of five orders, through the layouts rpchkst, rpchkstm, rpchkst1, rpchkst1m (chkstockprint.h). The number
// box starts with the opener's `lcTradeno`, the warehouse box with its `lcStno`. Every output is open to whoever
// reached the window; only program adjust follows the count function's adjust flag.
class pchkstock : public documents::DocumentPrintWindow
{
    Q_OBJECT
public:
    pchkstock();

    framework::fgetkey *numberBox() const { return m_number; }
    framework::fgetkey *warehouseBox() const { return m_stno; }
    framework::opkey *sheetChoice() const { return m_sheet; }
    framework::opkey *orderChoice() const { return m_order; }
    framework::prtseter *printBar() const { return m_bar; }

    // The print bar's run hook.
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::fgetkey *m_number;
    framework::fgetkey *m_stno;
    framework::opkey *m_sheet;
    framework::opkey *m_order;
    framework::prtseter *m_bar;
};

} // namespace inventory
