/*
 * Builds the two kinds of quantity dialog and the call with which a line window opens them.
 * askLineQuantity encodes the line's figures as text and waits in callWindow. The dialog's Init
 * decodes that text into its boxes, checkedReply reads the boxes back, and finish hands over the
 * encoded result, which askLineQuantity decodes. Both compute and confirm go through checkedReply,
 * so the total on display and the total handed back follow the same checks and the same sum. Init
 * has to run before them, because it reads the decimals they round with.
 */
#include "documents/qtycalculator.h"

#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace documents {

namespace {

const QString kGetoqtyw = u"getoqtyw"_s;

// The boxes of the three-unit calculator in the order of the formula, with the names their refusals give.
struct ThreeUnitBox
{
    QString field;
    QString caption;
    // The kind selects the widget the constructor builds and, in checkedReply, the width test:
    // Count goes to the quantity test, Content to the content test, and the other two are skipped
    // there.
    enum Kind { Count, Content, UnitText, Total } kind;
};
const QList<ThreeUnitBox> &threeUnitBoxes()
{
    // List order is screen order from left to right, and also the order in which checkedReply
    // tests widths. Init and checkedReply look the boxes up by these names and use the result
    // without a null test, so a renamed field must be renamed there too.
    static const QList<ThreeUnitBox> boxes{
        {u"pqty1"_s, u"大包裝數量"_s, ThreeUnitBox::Count},     {u"punit1"_s, u"大包裝單位"_s, ThreeUnitBox::UnitText},
        {u"pquan1"_s, u"大包裝含量"_s, ThreeUnitBox::Content},  {u"pqty2"_s, u"中包裝數量"_s, ThreeUnitBox::Count},
        {u"punit2"_s, u"中包裝單位"_s, ThreeUnitBox::UnitText}, {u"pquan2"_s, u"中包裝含量"_s, ThreeUnitBox::Content},
        {u"pqty4"_s, u"散裝數量"_s, ThreeUnitBox::Count},       {u"unit"_s, u"單位"_s, ThreeUnitBox::UnitText},
        {u"tradeqty"_s, u"合計數量"_s, ThreeUnitBox::Total},
    };
    return boxes;
}

QLabel *sign(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The request a calculator opens with: the line window's variable when it holds one, else the argument.
QString requestText(framework::stdforms *dialog, const QString &variable, const QVariantList &args)
{
    QString text;
    if (!variable.isEmpty() && dialog->session())
        text = dialog->session()->variable(variable).toString();
    // An empty variable counts as no request, which is why askLineQuantity can switch it off by
    // storing an empty string.
    return text.isEmpty() ? args.value(0).toString() : text;
}

// A value that does not fit the line field it goes to is refused, naming its box.
bool checkFits(bool fits, QWidget *box, const QString &caption)
{
    // The refusal runs only when the value does not fit, and its result then becomes the result of
    // the check.
    return fits || refuseTooWide(box, caption);
}

void finish(framework::stdforms *dialog, const QString &reply)
{
    // The reply is stored before release(), so it is already in place when the dialog is let go.
    dialog->setPkeyvalue(reply);
    dialog->release();
}

} // namespace

// --- the family ----------------------------------------------------------------------------------------------

QList<QtyCalculatorKind> threeUnitCalculators()
{
    return {
        {u"getoqty"_s, u"出貨數量計算"_s, u"cQgoodno"_s},   {u"getqtqty"_s, u"報價數量計算"_s, u"cQtgoodno"_s},
        {u"getobqty"_s, u"退貨數量計算"_s, u"cObgoodno"_s}, {u"getpoqty"_s, u"採購數量計算"_s, u"cPOgoodno"_s},
        {u"getiqty"_s, u"進貨數量計算"_s, u"cIgoodno"_s},   {u"getibqty"_s, u"退貨數量計算"_s, u"cIbgoodno"_s},
    };
}

std::optional<QtyCalculatorKind> threeUnitCalculator(const QString &name)
{
    // The list is a temporary that lives only as long as the loop, so the match is returned as a
    // copy. Case is ignored: "GETOQTY" finds getoqty.
    for (const QtyCalculatorKind &k : threeUnitCalculators())
        if (k.name.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return std::nullopt;
}

void registerQtyCalculator(const QtyCalculatorKind &kind)
{
    // The factory keeps its own copy of the kind, because it runs after this function has
    // returned. It makes a new dialog at every call.
    framework::registerWindow(kind.name, [kind] { return new QtyCalculator(kind); });
}

// --- QtyCalculator -------------------------------------------------------------------------------------------

QtyCalculator::QtyCalculator(QtyCalculatorKind kind) : stdforms(kind.name), m_kind(std::move(kind))
{
    // The base class took kind.name before the parameter was moved from, so from here on only
    // m_kind may be read.
    prepareLineDialog(this, m_kind.caption);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    const QString qtyMask = runtime::getimk(13, runtime::quantityDecimals());
    // The signs are placed around the boxes as the loop goes, giving pqty1 punit1 ｘ pquan1 ＋ pqty2
    // punit2 ｘ pquan2 ＋ pqty4 unit ＝ tradeqty.
    for (const ThreeUnitBox &b : threeUnitBoxes()) {
        framework::stextbox *box = nullptr;
        switch (b.kind) {
        case ThreeUnitBox::Count:
            box = numberBox(this, b.field, qtyMask, b.caption);
            break;
        case ThreeUnitBox::Content:
            row->addWidget(sign(u"ｘ"_s, this));
            // Contents have a fixed mask of 5 digits, point and 4 decimals, 10 characters like
            // their place in the request. The quantity decimals do not apply to them.
            box = numberBox(this, b.field, u"99999.9999"_s, b.caption);
            break;
        case ThreeUnitBox::UnitText:
            box = new framework::stextbox(this);
            box->setObjectName(b.field);
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
            box->setMaximumWidth(50);
            break;
        case ThreeUnitBox::Total:
            row->addWidget(sign(u"＝"_s, this));
            box = numberBox(this, b.field, qtyMask, b.caption);
            box->setReadOnly(true);
            box->setEnabled(false);
            break;
        }
        row->addWidget(box);
        m_boxes.append(box);
        // The plus sign belongs to the right of the content, so it can only be added after the box
        // itself.
        if (b.kind == ThreeUnitBox::Content)
            row->addWidget(sign(u"＋"_s, this));
    }
    // The goods code travels with the request; the user does not see it.
    auto *goodno = new framework::stextbox(this);
    goodno->setObjectName(u"goodno"_s);
    goodno->setEnabled(false);
    goodno->hide();
    // Listed with the others so that box() finds it, but never added to the row.
    m_boxes.append(goodno);
    layout->addLayout(row);
    m_buttons = addDialogButtons(
        this, layout, [this] { confirm(); }, [this] { quit(); }, [this] { compute(); });
}

framework::stextbox *QtyCalculator::box(const QString &field) const
{
    // An unknown name gives nullptr. Names are compared without regard to case.
    for (framework::stextbox *b : m_boxes)
        if (b->objectName().compare(field, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

bool QtyCalculator::Init(const QVariantList &args)
{
    const QtyRequest r = decodeQtyRequest(requestText(this, m_kind.requestVariable, args));
    // Kept for the life of the dialog, so that compute rounds and shows with the same decimals as
    // the figures loaded here.
    m_qtyDecimals = runtime::quantityDecimals();
    showNumber(box(u"pqty1"_s), r.makeUp.pqty1, m_qtyDecimals);
    showNumber(box(u"pqty2"_s), r.makeUp.pqty2, m_qtyDecimals);
    showNumber(box(u"pqty4"_s), r.makeUp.pqty4, m_qtyDecimals);
    showNumber(box(u"tradeqty"_s), r.tradeqty, m_qtyDecimals);
    // Contents are shown as decoded, since m_qtyDecimals describes only the counts and the total.
    box(u"pquan1"_s)->setText(r.makeUp.pquan1.toString());
    box(u"pquan2"_s)->setText(r.makeUp.pquan2.toString());
    box(u"punit1"_s)->setText(r.punit1);
    box(u"punit2"_s)->setText(r.punit2);
    box(u"unit"_s)->setText(r.unit);
    box(u"goodno"_s)->setText(r.goodno);

    setPcondflag(r.state);
    // The state decides what can be edited. The quit button is left alone, so a dialog opened just
    // for viewing can still be closed.
    const bool input = framework::acceptsInput(r.state);
    m_buttons.confirm->setEnabled(input);
    m_buttons.compute->setEnabled(input);
    for (const QString &f : {u"pqty1"_s, u"pquan1"_s, u"pqty2"_s, u"pquan2"_s, u"pqty4"_s})
        box(f)->setEnabled(input);
    return true;
}

std::optional<QtyReply> QtyCalculator::checkedReply()
{
    QtyReply r;
    // The values are positional and must follow the member order of QtyMakeUp: three counts, then
    // two contents.
    r.makeUp = QtyMakeUp{boxNumber(box(u"pqty1"_s)), boxNumber(box(u"pqty2"_s)), boxNumber(box(u"pqty4"_s)),
                         boxNumber(box(u"pquan1"_s)), boxNumber(box(u"pquan2"_s))};
    // Widths are tested from left to right and the first misfit ends the check, so one box is
    // refused at a time.
    for (const ThreeUnitBox &b : threeUnitBoxes()) {
        if (b.kind == ThreeUnitBox::Count &&
            !checkFits(fitsQuantityField(boxNumber(box(b.field))), box(b.field), b.caption))
            return std::nullopt;
        if (b.kind == ThreeUnitBox::Content &&
            !checkFits(fitsContentField(boxNumber(box(b.field))), box(b.field), b.caption))
            return std::nullopt;
    }
    // For example 3 packages of 12, 2 of 6 and 5 loose give 36 + 12 + 5 = 53. A sum outside the
    // number range comes back as nullopt and is refused like one that is too wide; testing total
    // first keeps the dereference valid.
    const std::optional<engine::Decimal> total = threeUnitTotal(r.makeUp, m_qtyDecimals);
    if (!checkFits(total && fitsQuantityField(*total), box(u"tradeqty"_s), u"合計數量"_s))
        return std::nullopt;
    r.tradeqty = *total;
    return r;
}

void QtyCalculator::compute()
{
    // Only the total box changes and the dialog stays open. After a refusal the former total
    // remains on display.
    if (const std::optional<QtyReply> r = checkedReply())
        showNumber(box(u"tradeqty"_s), r->tradeqty, m_qtyDecimals);
}

void QtyCalculator::confirm()
{
    // confirm() is public, so the state is tested here as well as through the disabled button.
    if (!framework::acceptsInput(pcondflag()))
        return;
    // The total is worked out afresh from the boxes, so pressing compute first is not required. If
    // a figure cannot be encoded, the dialog stays open without a reply.
    if (const std::optional<QtyReply> r = checkedReply())
        if (const std::optional<QString> reply = encodeQtyReply(*r, threeUnitReplyDecimals()))
            finish(this, *reply);
}

void QtyCalculator::quit()
{
    finish(this, qtyQuitReply(false));
}

// --- getoqtyw ------------------------------------------------------------------------------------------------

namespace {

// The five factors: where the caption and the decimals stand in settings string 3, the width of the line
// field's place in the request and which make-up field the factor travels in.
struct Factor
{
    // In settings string 3 a factor takes five positions, four of caption and then one digit of
    // decimals: the first has its caption at 2 to 5 and its decimals at 6, the next starts at 7.
    int captionPos;
    int decimalsPos;
    // Besides sizing the input mask, the width selects the test in checkedReply: 10 means a
    // content field, 13 a quantity field.
    int width;
    // A pointer to member lets one loop read and write the right make-up field for each factor.
    engine::Decimal QtyMakeUp::*field;
};
const std::array<Factor, 5> kFactors{{
    {2, 6, 10, &QtyMakeUp::pquan1},
    {7, 11, 10, &QtyMakeUp::pquan2},
    {12, 16, 13, &QtyMakeUp::pqty1},
    {17, 21, 13, &QtyMakeUp::pqty2},
    {22, 26, 13, &QtyMakeUp::pqty4},
}};

int factorDecimals(const QtyDecimals &d, int i)
{
    // QtyDecimals names its members after line fields, so they are put in the order of kFactors
    // here. Index 2, for example, is pqty1. The two orders must change together.
    const std::array<int, 5> byFactor{d.pquan1, d.pquan2, d.pqty1, d.pqty2, d.pqty4};
    return byFactor.at(size_t(i));
}

} // namespace

getoqtyw::getoqtyw() : stdforms(kGetoqtyw)
{
    prepareLineDialog(this, u"出貨數量計算"_s);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        const Factor &f = kFactors.at(size_t(i));
        const QString caption = runtime::getNmark(u'3', f.captionPos, 4);
        // Factors stand in even grid columns and signs in the odd ones between: i = 2 puts its
        // sign in column 3 and its box in column 4. The last factor ends in column 8, which leaves
        // 9 and 10 for the equals sign and the product.
        if (i > 0) {
            m_times.at(size_t(i)) = sign(u"ｘ"_s, this);
            grid->addWidget(m_times.at(size_t(i)), 1, i * 2 - 1);
        }
        auto *name = new QLineEdit(caption.trimmed(), this);
        name->setObjectName(u"caption%1"_s.arg(i + 1));
        name->setReadOnly(true);
        name->setFocusPolicy(Qt::NoFocus);
        m_captions.at(size_t(i)) = name;
        const QString mask = runtime::getimk(f.width, runtime::getNmark(u'3', f.decimalsPos, 1));
        m_factors.at(size_t(i)) = numberBox(this, u"factor%1"_s.arg(i + 1), mask, caption.trimmed());
        grid->addWidget(name, 0, i * 2);
        grid->addWidget(m_factors.at(size_t(i)), 1, i * 2);
    }
    grid->addWidget(sign(u"＝"_s, this), 1, 9);
    m_product = numberBox(this, u"product"_s, runtime::getimk(13, runtime::quantityDecimals()), u"合計數量"_s);
    m_product->setReadOnly(true);
    m_product->setEnabled(false);
    grid->addWidget(m_product, 1, 10);
    layout->addLayout(grid);
    m_buttons = addDialogButtons(
        this, layout, [this] { confirm(); }, [this] { quit(); }, [this] { compute(); });
}

bool getoqtyw::Init(const QVariantList &args)
{
    // This dialog reads its request from the argument alone and does not look at a session
    // variable.
    const QtyRequest r = decodeQtyRequest(args.value(0).toString());
    // Must be set before the loop, which needs the decimals to show the unused factors.
    m_decimals = multiplicationDecimals();
    setPcondflag(r.state);
    const bool input = framework::acceptsInput(r.state);
    for (int i = 0; i < 5; ++i) {
        const Factor &f = kFactors.at(size_t(i));
        framework::stextbox *box = m_factors.at(size_t(i));
        box->setEnabled(input);
        if (m_captions.at(size_t(i))->text().isEmpty()) {
            // A factor the site does not use counts as 1, whatever the line held.
            box->hide();
            m_captions.at(size_t(i))->hide();
            if (m_times.at(size_t(i)))
                m_times.at(size_t(i))->hide();
            // With a real 1 in the hidden box, checkedReply needs no special case. The 1 also
            // travels back in the reply for that make-up field.
            showNumber(box, engine::Decimal::fromInt(1), factorDecimals(m_decimals, i));
        } else {
            box->setText((r.makeUp.*f.field).toString());
        }
    }
    m_buttons.confirm->setEnabled(input);
    m_buttons.compute->setEnabled(input);
    return true;
}

std::optional<QtyReply> getoqtyw::checkedReply()
{
    QtyReply r;
    for (int i = 0; i < 5; ++i) {
        const Factor &f = kFactors.at(size_t(i));
        // Rounding comes before both the width test and the product, so the product is made from
        // the very figures the reply carries. With 2 decimals, 2.347 is multiplied and returned as
        // 2.35.
        const engine::Decimal v = boxNumber(m_factors.at(size_t(i))).round(factorDecimals(m_decimals, i));
        const bool fits = f.width == 10 ? fitsContentField(v) : fitsQuantityField(v);
        if (!checkFits(fits, m_factors.at(size_t(i)), m_captions.at(size_t(i))->text()))
            return std::nullopt;
        r.makeUp.*f.field = v;
    }
    const std::optional<engine::Decimal> product = factorProduct(r.makeUp, m_decimals.tradeqty);
    if (!checkFits(product && fitsQuantityField(*product), m_product, u"合計數量"_s))
        return std::nullopt;
    r.tradeqty = *product;
    return r;
}

void getoqtyw::compute()
{
    if (const std::optional<QtyReply> r = checkedReply())
        showNumber(m_product, r->tradeqty, m_decimals.tradeqty);
}

void getoqtyw::confirm()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // The same m_decimals that rounded the factors also write them, so encoding does not change a
    // factor again.
    if (const std::optional<QtyReply> r = checkedReply())
        if (const std::optional<QString> reply = encodeQtyReply(*r, m_decimals))
            finish(this, *reply);
}

void getoqtyw::quit()
{
    // The flag selects the two-character quit text, which decodes as "no reply" because it does
    // not start with "Y".
    finish(this, qtyQuitReply(true));
}

// --- the line window's side ----------------------------------------------------------------------------------

QString multiplicationCalculatorName()
{
    return kGetoqtyw;
}

std::optional<QtyReply> askLineQuantity(const QString &name, const QtyRequest &request, framework::stdforms *opener)
{
    // The name alone decides the style here; the caller has already consulted the settings.
    const bool multiplication = name.compare(kGetoqtyw, Qt::CaseInsensitive) == 0;
    const QString text =
        encodeQtyRequest(request, multiplication ? multiplicationDecimals() : threeUnitRequestDecimals());
    // Without an opener or a session the request still arrives, as the argument of callWindow.
    engine::DataSession *session = opener ? opener->session() : nullptr;
    // Empty for getoqtyw, so the multiplication style sets and clears no variable.
    const std::optional<QtyCalculatorKind> kind = threeUnitCalculator(name);
    // The request variable lives while the line window waits for the calculator.
    if (kind && session)
        session->setVariable(kind->requestVariable, text);
    const std::optional<QString> reply = framework::callWindow(name, {text}, opener);
    // Cleared after a quit too. A leftover text would win over the argument the next time the
    // calculator opens.
    if (kind && session)
        session->setVariable(kind->requestVariable, QString());
    // A window that returned nothing and a quit text look the same to the caller: both give
    // nullopt.
    return reply ? decodeQtyReply(*reply) : std::nullopt;
}

} // namespace documents
