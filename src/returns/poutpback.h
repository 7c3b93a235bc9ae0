#pragma once

#include "documents/printoutput.h"

namespace framework {
class chkbox;
class fgetkey;
class prtseter;
} // namespace framework

namespace returns {

// The sales return print `poutpback` "銷退單列印選擇": the current return of the opener's `outpback_v` with the
// lines of its `obitem_v` (the size form: the return's saved lines), on the layout get2mark(163,1) chooses
// (returnprint.h). The number box shows the opener's `cTradeno` and takes nothing; "不印單價" prints the prices
// and totals as 0 (the size form keeps its prices). It works in the opener's session, offers the opener's rights,
// and builds a fresh print table for every output request, erased afterwards.
class poutpback : public documents::DocumentPrintWindow
{
    Q_OBJECT
public:
    explicit poutpback(QWidget *parent = nullptr);

    framework::fgetkey *numberBox() const { return m_number; }
    framework::chkbox *noPriceBox() const { return m_noPrice; }
    framework::prtseter *printBar() const { return m_bar; }

    // The print bar's run hook.
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::fgetkey *m_number;
    framework::chkbox *m_noPrice;
    framework::prtseter *m_bar;
};

void registerPrintWindow();

} // namespace returns
