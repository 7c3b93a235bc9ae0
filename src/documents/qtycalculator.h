#pragma once

#include "documents/qtyboxes.h"
#include "documents/qtycodec.h"
#include "framework/stdforms.h"

#include <QList>

#include <array>
#include <optional>

class QLineEdit;

namespace framework {
class stextbox;
}

namespace documents {

// One calculator of the three-unit family: its window name (also its form-set name), its caption and the
// variable of the line window's session through which the request comes.
struct QtyCalculatorKind
{
    QString name;
    QString caption;
    QString requestVariable;
};

// The three-unit calculators of the document windows: sales `getoqty` ("出貨數量計算", `cQgoodno`), quotation
// `getqtqty` ("報價數量計算", `cQtgoodno`), sales return `getobqty`, requisition `getpoqty`, purchase `getiqty`,
// purchase return `getibqty`. Each window registers its own (registerQtyCalculator).
QList<QtyCalculatorKind> threeUnitCalculators();
// The kind of that name among them; nullopt for another name.
std::optional<QtyCalculatorKind> threeUnitCalculator(const QString &name);
void registerQtyCalculator(const QtyCalculatorKind &kind);

// The three-unit quantity calculator: big packages × content + middle packages × content + loose quantity.
// Opened modally by a line window with the 105-character request (from the window's request variable, else
// its argument); hands back the 73-character reply on confirm, one blank on quit. The request is loaded once,
// when the dialog opens, so what the user typed survives a visit to another window. The state digit of the
// request is the dialog's state: outside adding and editing only quit works.
class QtyCalculator : public framework::stdforms
{
    Q_OBJECT
public:
    explicit QtyCalculator(QtyCalculatorKind kind);

    const QtyCalculatorKind &kind() const { return m_kind; }
    // Counts (`pqty1`, `pqty2`, `pqty4`), contents (`pquan1`, `pquan2`), the read-only unit texts, the total.
    framework::stextbox *box(const QString &field) const;
    const DialogButtons &buttons() const { return m_buttons; }

    void compute();
    void confirm();
    void quit();

protected:
    bool Init(const QVariantList &args) override;

private:
    // The make-up in the boxes and its total, or nullopt after refusing a value too wide for its field.
    std::optional<QtyReply> checkedReply();

    QtyCalculatorKind m_kind;
    QList<framework::stextbox *> m_boxes;
    DialogButtons m_buttons;
    int m_qtyDecimals = 0;
};

// The multiplication-style calculator `getoqtyw` ("出貨數量計算") of the sales windows: the quantity is the product
// of up to five factors whose captions and decimals are settings (string 3); a factor with a blank caption is
// hidden and counts as 1. The request is its argument; the reply carries each factor with its decimals and the
// product with the quantity decimals; quit hands back a blank and "N".
class getoqtyw : public framework::stdforms
{
    Q_OBJECT
public:
    getoqtyw();

    // Factor boxes 1 … 5 (`factor1` …), their caption boxes, the product box.
    framework::stextbox *factorBox(int factor) const { return m_factors.at(size_t(factor - 1)); }
    QLineEdit *captionBox(int factor) const { return m_captions.at(size_t(factor - 1)); }
    framework::stextbox *productBox() const { return m_product; }
    const DialogButtons &buttons() const { return m_buttons; }

    void compute();
    void confirm();
    void quit();

protected:
    bool Init(const QVariantList &args) override;

private:
    std::optional<QtyReply> checkedReply();

    std::array<framework::stextbox *, 5> m_factors{};
    std::array<QLineEdit *, 5> m_captions{};
    std::array<QWidget *, 5> m_times{}; // the "ｘ" before factors 2 … 5 (none before factor 1)
    framework::stextbox *m_product = nullptr;
    DialogButtons m_buttons;
    QtyDecimals m_decimals;
};

// --- the line window's side ----------------------------------------------------------------------------------

// The window name of the multiplication-style calculator (`getoqtyw`), which a window opens in place of its
// three-unit calculator when the settings choose the multiplication style (multiplicationStyle()).
QString multiplicationCalculatorName();
// Opens the calculator registered as `name` for a line, in the opener's session: writes the request with the
// decimals of the calculator's style into the calculator's request variable, passes it as the argument too,
// and reads the reply. nullopt when the user quits (or no calculator of that name exists).
std::optional<QtyReply> askLineQuantity(const QString &name, const QtyRequest &request, framework::stdforms *opener);

} // namespace documents
