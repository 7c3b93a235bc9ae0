#pragma once

#include "documents/qtyboxes.h"
#include "engine/decimal.h"
#include "framework/stdforms.h"

#include <optional>

namespace framework {
class stextbox;
}

namespace documents {

// The 9-character answer of the rate dialogs (tax rate, document discount rate): "Y" and the rate right-aligned
// in 8 characters with 2 decimals. nullopt when the rate does not fit them.
std::optional<QString> percentReply(const engine::Decimal &rate);
// The rate of a confirmed answer; nullopt for a quit (not starting with "Y") or a malformed text.
std::optional<engine::Decimal> readPercentReply(const QString &reply);

// What sets one rate dialog apart.
struct PercentDialogKind
{
    QString name;        // the window's name
    QString formSetName; // names its adjustment program
    QString caption;
    QString boxCaption; // the box's label and the name its refusal gives it
    QString boxName;
    engine::Decimal start; // returning kind: the rate the box opens at
    QString headerView;    // editing kind: the header view whose `taxrate` the box edits (empty: returning kind)
};

// A dialog with one rate box (mask 99999.99, "％"), confirm and quit, in state 3; the tax-rate dialogs
// "請輸入稅率" and the document discount rate "請輸入折數".
// - Returning kind (`getotax`, `getqtax` at 5.00, `getdiscrate` "折數" at 100): the box opens at its start value
//   whatever the document holds; confirm hands back percentReply(), quit one blank. The document is not touched.
// - Editing kind (`getotax1` over OUTP_V, `getquottax` over QUOT_V, both with the form-set name `getotax`): the
//   box edits `taxrate` of the header's current row in place; a typed rate is written when either button is
//   pressed, so it stays whichever button closes the dialog. Nothing is handed back.
class PercentDialog : public framework::stdforms
{
    Q_OBJECT
public:
    explicit PercentDialog(PercentDialogKind kind);

    framework::stextbox *rateBox() const { return m_rate; }
    const DialogButtons &buttons() const { return m_buttons; }

    void confirm();
    void quit();

protected:
    bool Init(const QVariantList &args) override;

private:
    // Editing kind: writes a typed rate into the header row; false after refusing one too wide for the field.
    bool writeRate();

    PercentDialogKind m_kind;
    framework::stextbox *m_rate;
    DialogButtons m_buttons;
    bool m_typed = false;
};

void registerPercentDialog(const PercentDialogKind &kind);

// The window's side. Returning kind (`getotax`, `getqtax`, `getdiscrate`): the confirmed rate, nullopt on quit.
std::optional<engine::Decimal> askRate(const QString &name, framework::stdforms *opener);
// Editing kind: opens the dialog over the opener's header view and returns the header's `taxrate` afterwards
// (for the window's tax recomputation).
engine::Decimal editTaxRate(const QString &name, framework::stdforms *opener);

} // namespace documents
