#pragma once

#include "documents/printoutput.h"
#include "purchasing/purchaseprint.h"

#include <QVariantMap>

namespace framework {
class fgetkey;
class prtseter;
} // namespace framework

namespace purchasing {

// The print windows of the purchasing documents: `pprepo` "請購單列印" (a requisition as stored: the number the
// requisition window passes, else its `lcPono`), `pinput` "進貨單列印" and `pinpback` "進退單列印" (the current row
// of the opener's `inp_v` / `inpback_v` with every line of its `ipitem_v` / `ibitem_v` as they stand; the number
// box shows the opener's `cTradeno`). Each works in the opener's session, offers the opener's rights, and builds
// a fresh print table for every output request, erased afterwards.
class pinput : public documents::DocumentPrintWindow
{
    Q_OBJECT
public:
    explicit pinput(PurchasePrintKind kind, QWidget *parent = nullptr);

    framework::fgetkey *numberBox() const { return m_number; }
    framework::prtseter *printBar() const { return m_bar; }

    // The print bar's run hook.
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    bool Init(const QVariantList &args) override;

private:
    PurchasePrintKind m_kind;
    framework::fgetkey *m_number;
    framework::prtseter *m_bar;
};

// Registers `pprepo`, `pinput` and `pinpback`, and the six adjustment windows of the purchasing documents and
// their prints (`scr_prepo`, `scr_input`, `scr_inpback`, `scr_pprepo`, `scr_pinput`, `scr_pinpback`).
void registerPrintWindows();

} // namespace purchasing
