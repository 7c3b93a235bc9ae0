/*
 * Binds one table of the floor to the order that its host window edits. fromArgs unpacks the
 * opening arguments, open places the people box and finds or starts the order, prepare fills the
 * order's header before the save, and hooks supplies the callback that writes the table's row
 * during it. The callback reads the people box made by open and keeps references to this object
 * and the host, so both must live as long as the hooks do.
 */
#include "touchkit/floor/tableorder.h"

#include "database/rules/tablerows.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "runtime/msgbox.h"
#include "touchkit/floor/tableface.h"
#include "touchkit/tables/touchdata.h"
#include "touchkit/totals/ordertotals.h"
#include "touchkit/tsorder.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace touchkit {

std::unique_ptr<TableOrder> TableOrder::fromArgs(const QVariantList &args)
{
    // The leading 5 marks a table's ordering; the second argument is not examined, and any beyond
    // the seventh are ignored.
    if (args.size() < 7 || args.at(0).toInt() != 5)
        return nullptr;
    auto t = std::make_unique<TableOrder>();
    t->tableno = args.at(2).toString().trimmed();
    t->opentime = args.at(3).toString().trimmed();
    t->area = args.at(4).toString().trimmed();
    t->salesperson = args.at(5).toString().trimmed();
    t->addmode = args.at(6).toBool();
    return t;
}

bool TableOrder::open(tsorder &host)
{
    host.setCaption(u"觸控點菜 — 桌號 "_s + tableno);
    m_people = new framework::getkey(u"人數"_s, &host);
    m_people->setObjectName(u"getkey12"_s);
    if (auto *page = qobject_cast<QBoxLayout *>(host.layout()))
        page->addWidget(m_people);
    QString error;
    const auto row = host.data().tableByNumber(area, tableno, &error);
    const auto order = host.data().openOrderOf(tableno, &error);
    // Only a failed read stops here. A read that finds no such table passes, and the people box
    // then starts at 0.
    if (!row || !order) {
        runtime::msgbox(u"W"_s + error);
        return false;
    }
    m_people->text1()->setText(*row ? QString::number((*row)->inpeople) : u"0"_s);
    engine::ViewCursor *header = host.session()->viewCursor(u"outp_v"_s);
    engine::ViewCursor *lines = host.session()->viewCursor(u"opitem_v"_s);
    if (!header || !lines)
        return false;
    // A table without an order starts a new one, and so does one whose order number is not found
    // in outp_v.
    if (!order->isEmpty() && header->locate(u"tradeno"_s, *order)) {
        lines->requery(&error);
        host.setPcondflag(framework::CondEditing);
        host.showOrderState();
    } else if (!host.newOrder()) {
        return false;
    }
    m_people->text1()->setFocus();
    m_people->text1()->selectAll();
    return true;
}

bool TableOrder::prepare(tsorder &host)
{
    engine::ViewCursor *header = host.session()->viewCursor(u"outp_v"_s);
    if (!header || header->eof())
        return false;
    QString error;
    if (!header->setValue(header->fieldIndex(u"deskno"_s), tableno, &error)) {
        runtime::msgbox(u"W欄位 deskno 的值不合:"_s + error);
        return false;
    }
    // The salesperson is optional: without a code, or without the field, the header keeps what it
    // has.
    if (const int f = header->fieldIndex(u"salesno"_s); f >= 0 && !salesperson.isEmpty())
        header->setValue(f, salesperson, &error);
    return true;
}

framework::SaveHooks TableOrder::hooks(tsorder &host)
{
    framework::SaveHooks hooks;
    hooks.writes = {u"TS"_s};
    hooks.afterWrites = [this, &host](QString *message) {
        const auto people = engine::Decimal::parse(m_people ? m_people->text1()->text() : u"0"_s);
        // The entry is checked before the row is touched; returning false with a message refuses
        // the save.
        if (!people || !people->fits(5, 0) || *people < engine::Decimal()) {
            *message = u"W人數須為 0 到 99999 的整數"_s;
            return false;
        }
        TouchData &data = host.data();
        QString error;
        // The table's row read under the save's write lock.
        const auto row = data.tableByNumber(area, tableno, &error);
        if (!row) {
            *message = u"W"_s + error;
            return false;
        }
        // A table that no longer exists does not hold the order back; there is just no row to
        // write.
        if (!*row)
            return true;
        const TableRow &r = **row;
        const engine::Decimal amount = totals::compute(totals::inputOf(host)).amount;
        // Every state except awaiting payment turns into dining, so a paid table that orders again
        // counts as occupied.
        const QString state = r.nowcond == tablestate::Awaiting ? r.nowcond : tablestate::Dining;
        if (!detail::setRow(data.database(), data.table("TSTABLE"), r.recno,
                            {{u"nowcond"_s, state},
                             {u"intime"_s, r.intime.isEmpty() ? opentime : r.intime},
                             {u"inpeople"_s, QVariant::fromValue(people->round(0))},
                             {u"tamount"_s, QVariant::fromValue(amount)}},
                            &error)) {
            *message = u"W"_s + error;
            return false;
        }
        return true;
    };
    return hooks;
}

} // namespace touchkit
