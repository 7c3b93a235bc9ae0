/*
 * Shows two modal dialogs, the process picker and the people count, and turns their text replies
 * into values for the touch. callProcessPicker and callPeopleCount open them through
 * framework::callDialog; a dialog leaves its answer in its key value and then releases itself. The
 * picker also writes its marks into the process table, which it finds by alias in the session, so
 * that table must stay open until the caller has read it back.
 */
#include "touchkit/retail/processpicker.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/msgbox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace touchkit::retail {

namespace {

framework::stextbox *box(QWidget *parent, const QString &name, QLayout *layout)
{
    auto *b = new framework::stextbox(parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

// Closes on "確定(&O)" and "取消(&C)"; Esc cancels.
void addButtons(framework::stdforms *form, QBoxLayout *column, const std::function<void()> &ok,
                const std::function<void()> &cancel, int height)
{
    auto *buttons = new QHBoxLayout;
    auto *okButton = new framework::scmdbtn(u"確定(&O)"_s, form);
    okButton->setObjectName(u"okbtn"_s);
    okButton->setMinimumHeight(height);
    auto *cancelButton = new framework::scmdbtn(u"取消(&C)"_s, form);
    cancelButton->setObjectName(u"exitbtn"_s);
    cancelButton->setMinimumHeight(height);
    QObject::connect(okButton, &QPushButton::clicked, form, ok);
    QObject::connect(cancelButton, &QPushButton::clicked, form, cancel);
    // The form is parent of the shortcut and context of the connections, so none of them outlives
    // it.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), form), &QShortcut::activated, form, cancel);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    column->addLayout(buttons);
}

} // namespace

prbom1::prbom1(bool fingerKeys, QWidget *parent) : stdforms(fingerKeys ? u"prbom1k"_s : u"prbom1"_s, parent)
{
    setWindowModality(Qt::ApplicationModal);
    setCaption(u"加工方式"_s);
    auto *column = new QVBoxLayout(this);
    m_rows = new QWidget(this);
    // Giving m_rows as parent installs the grid as its layout, which Init casts back to
    // QGridLayout when it adds the rows.
    new QGridLayout(m_rows);
    column->addWidget(m_rows);
    auto *figures = new QHBoxLayout;
    m_qty = box(this, u"text1"_s, figures);
    m_qty->setPlaceholderText(u"數量"_s);
    m_price = box(this, u"text2"_s, figures);
    m_price->setPlaceholderText(u"單價"_s);
    column->addLayout(figures);
    addButtons(
        this, column, [this] { confirm(); }, [this] { cancel(); }, fingerKeys ? 56 : 0);
    connect(m_price, &QLineEdit::returnPressed, this, [this] { confirm(); });
}

QCheckBox *prbom1::chomk(int n) const
{
    // Boxes are found by object name, counted from 1; a number without a row gives null.
    return m_rows->findChild<QCheckBox *>(u"chomk%1"_s.arg(n));
}

framework::stextbox *prbom1::mkspec(int n) const
{
    return m_rows->findChild<framework::stextbox *>(u"mkspec%1"_s.arg(n));
}

bool prbom1::Init(const QVariantList &args)
{
    if (!stdforms::Init({}))
        return false;
    // Expected order: alias, quantity, unit price. Arguments left out read as empty values.
    const auto arg = [&](int i) { return i < args.size() ? args.at(i) : QVariant(); };
    m_alias = arg(0).toString();
    // The reply starts empty, so a dialog closed without confirming answers like a cancelled one.
    setPkeyvalue({});
    setPcondflag(framework::CondEditing);
    m_qty->setText(arg(1).toString());
    m_price->setText(arg(2).toString());
    engine::TableCursor *c = session() ? session()->tableCursor(m_alias) : nullptr;
    if (!c)
        return false;
    auto *grid = static_cast<QGridLayout *>(m_rows->layout());
    const int name = c->fieldIndex(u"mkname"_s);
    for (bool more = c->first(); more && !c->eof(); more = c->next()) {
        // Names count from 1 and grid rows from 0, so the first table row becomes chomk1 and
        // mkspec1 in grid row 0.
        ++m_count;
        auto *check = new QCheckBox(c->value(name).toString().trimmed(), m_rows);
        check->setObjectName(u"chomk%1"_s.arg(m_count));
        grid->addWidget(check, m_count - 1, 0);
        auto *spec = new framework::stextbox(m_rows);
        spec->setObjectName(u"mkspec%1"_s.arg(m_count));
        grid->addWidget(spec, m_count - 1, 1);
    }
    // A table without rows has no chomk1, and the quantity box takes the focus.
    if (QCheckBox *first = chomk(1))
        first->setFocus();
    else
        m_qty->setFocus();
    return true;
}

bool prbom1::confirm()
{
    const auto qty = Decimal::parse(m_qty->text()), price = Decimal::parse(m_price->text());
    // The quantity must be above 0, but the price only has to be a number, so 0 is accepted. On
    // bad input the dialog stays open and the table is not touched.
    if (!qty || !price || !(*qty > Decimal())) {
        runtime::msgbox(u"S數量須大於 0,單價須為數字"_s);
        m_qty->setFocus();
        return false;
    }
    engine::TableCursor *c = session() ? session()->tableCursor(m_alias) : nullptr;
    if (!c)
        return false;
    int n = 0;
    QString error;
    // Row n is paired with box n purely by walking order, so the table must hold the same rows in
    // the same order as when Init built the boxes; an extra row would find no box.
    for (bool more = c->first(); more && !c->eof(); more = c->next()) {
        ++n;
        c->replace({{u"chomk"_s, chomk(n)->isChecked() ? 1 : 0}, {u"mkspec"_s, mkspec(n)->text()}}, &error);
    }
    // Quantity 2 at price 35 is replied as "2|35", which callProcessPicker splits at the bar. The
    // reply is set before release() ends the dialog.
    setPkeyvalue(qty->toString() + u"|"_s + price->toString());
    release();
    return true;
}

void prbom1::cancel()
{
    setPkeyvalue({});
    release();
}

peopleadd::peopleadd(QWidget *parent) : stdforms(u"peopleadd"_s, parent)
{
    setWindowModality(Qt::ApplicationModal);
    setCaption(u"輸入人數"_s);
    auto *column = new QVBoxLayout(this);
    m_count = box(this, u"text1"_s, column);
    addButtons(
        this, column,
        [this] {
            // Blank or non-numeric text converts to 0, the same answer as cancelling.
            setPkeyvalue(QString::number(m_count->text().trimmed().toInt()));
            release();
        },
        [this] {
            setPkeyvalue(u"0"_s);
            release();
        },
        0);
}

bool peopleadd::Init(const QVariantList &)
{
    if (!stdforms::Init({}))
        return false;
    setPkeyvalue(u"0"_s);
    setPcondflag(framework::CondEditing);
    m_count->setFocus();
    return true;
}

void callProcessPicker(const QString &form, ProcessPick &pick, framework::stdforms &opener)
{
    // Set first, so every early way out reads as cancelled; it becomes 1 only after both figures
    // have been taken over.
    pick.lnCancelmk = 0;
    const std::optional<QString> reply = framework::callDialog(
        form, {pick.cTaliasprbitem, pick.lnTradeqty.toString(), pick.lnSaleprice.toString()}, &opener);
    const QStringList parts = reply ? reply->split(u'|') : QStringList();
    // No reply gives no parts and an empty reply gives one, so both end here with the quantity and
    // price in pick unchanged.
    if (parts.size() < 2)
        return;
    pick.lnPrtradeqty = Decimal::fromString(parts[0]);
    pick.lnPramount = Decimal::fromString(parts[1]);
    pick.lnCancelmk = 1;
}

int callPeopleCount(framework::stdforms &opener)
{
    const std::optional<QString> reply = framework::callDialog(u"peopleadd"_s, {0, 0, 0}, &opener);
    return reply ? reply->toInt() : 0;
}

} // namespace touchkit::retail
