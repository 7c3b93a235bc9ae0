/*
 * Percent dialogs come in two kinds, told apart by whether their headerView is empty. Without one,
 * the dialog closes with a text reply that askRate turns back into a rate. With one, the dialog
 * edits the taxrate field of that view's cursor directly, and editTaxRate reads the field again
 * once the window call returns. Registration must come first, since it also records the view that
 * editTaxRate looks up.
 */
#include "documents/taxrate.h"

#include "documents/qtycodec.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/inputboxes.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace documents {

namespace {

// The width of 99999.99, the box's picture: five digits, the point and two decimals.
// readPercentReply takes a reply of exactly 1 + 8 characters, so both directions depend on this
// number.
constexpr int kPercentWidth = 8;
constexpr int kPercentDecimals = 2;

// The header views that the registered dialogs of the editing kind edit, by lower-case window name.
QHash<QString, QString> &editedHeaders()
{
    static QHash<QString, QString> views;
    return views;
}

} // namespace

std::optional<QString> percentReply(const engine::Decimal &rate)
{
    const std::optional<QString> n = fixedNumber(rate, kPercentWidth, kPercentDecimals);
    return n ? std::optional<QString>(u"Y"_s + *n) : std::nullopt;
}

std::optional<engine::Decimal> readPercentReply(const QString &reply)
{
    // The single blank that quit leaves fails here, which keeps a dismissed dialog distinct from a
    // confirmed rate of 0.
    if (!reply.startsWith(u'Y') || reply.size() != 1 + kPercentWidth)
        return std::nullopt;
    return readFixedNumber(reply.mid(1));
}

PercentDialog::PercentDialog(PercentDialogKind kind) : stdforms(kind.formSetName), m_kind(std::move(kind))
{
    prepareLineDialog(this, m_kind.caption);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(m_kind.boxCaption, this));
    m_rate = numberBox(this, m_kind.boxName, u"99999.99"_s, m_kind.boxCaption);
    row->addWidget(m_rate);
    row->addWidget(new QLabel(u"％"_s, this));
    layout->addLayout(row);
    m_buttons = addDialogButtons(
        this, layout, [this] { confirm(); }, [this] { quit(); });
    // textEdited fires for the user's edits and not for setText, so m_typed marks a rate somebody
    // entered.
    connect(m_rate, &QLineEdit::textEdited, this, [this] { m_typed = true; });
}

bool PercentDialog::Init(const QVariantList &)
{
    setPcondflag(framework::CondEditing);
    engine::Decimal rate = m_kind.start;
    if (!m_kind.headerView.isEmpty()) {
        engine::Cursor *header = session() ? session()->cursor(m_kind.headerView) : nullptr;
        // The header's current rate replaces the kind's start value, which counts only for the
        // reply kind.
        rate = header ? header->number(u"taxrate"_s) : engine::Decimal();
    }
    showNumber(m_rate, rate, kPercentDecimals);
    m_typed = false;
    return true;
}

bool PercentDialog::writeRate()
{
    engine::Cursor *header = session() ? session()->cursor(m_kind.headerView) : nullptr;
    // Having nothing to write counts as success, so confirm can still close the dialog on an
    // untouched box or a header at its end.
    if (!m_typed || !header || header->eof())
        return true;
    const engine::Decimal rate = boxNumber(m_rate);
    const engine::FieldDef *field = header->field(u"taxrate"_s);
    if ((field && !rate.fits(field->width, field->decimals)) ||
        !header->setValue(u"taxrate"_s, QVariant::fromValue(rate)))
        return refuseTooWide(m_rate, m_kind.boxCaption);
    m_typed = false;
    return true;
}

void PercentDialog::confirm()
{
    if (!m_kind.headerView.isEmpty()) {
        // A refused rate keeps the dialog open, also when quit led here.
        if (writeRate())
            release();
        return;
    }
    const std::optional<QString> reply = percentReply(boxNumber(m_rate));
    if (!reply) {
        refuseTooWide(m_rate, m_kind.boxCaption);
        return;
    }
    setPkeyvalue(*reply);
    release();
}

void PercentDialog::quit()
{
    if (!m_kind.headerView.isEmpty()) {
        confirm(); // the typed rate stays in the header whichever button closes the dialog
        return;
    }
    setPkeyvalue(u" "_s);
    release();
}

void registerPercentDialog(const PercentDialogKind &kind)
{
    // Keyed in lower case because editTaxRate lowers the name before its lookup.
    if (!kind.headerView.isEmpty())
        editedHeaders().insert(kind.name.toLower(), kind.headerView);
    framework::registerWindow(kind.name, [kind] { return new PercentDialog(kind); });
}

std::optional<engine::Decimal> askRate(const QString &name, framework::stdforms *opener)
{
    const std::optional<QString> reply = framework::callWindow(name, {}, opener);
    return reply ? readPercentReply(*reply) : std::nullopt;
}

engine::Decimal editTaxRate(const QString &name, framework::stdforms *opener)
{
    framework::callWindow(name, {}, opener);
    const QString view = editedHeaders().value(name.toLower());
    // The cursor comes from the opener's session; with no recorded view, opener, session or
    // cursor, the caller gets a default Decimal.
    if (!view.isEmpty() && opener && opener->session())
        if (engine::Cursor *header = opener->session()->cursor(view))
            return header->number(u"taxrate"_s);
    return engine::Decimal();
}

} // namespace documents
