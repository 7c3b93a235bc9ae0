/*
 * Carries an order through its life on two cursors of the host's session, the header outp_v and
 * the lines opitem_v. useOrderViews has to run first, since the other methods look the cursors up
 * by these names. From then on pcondflag steers: a new order sets it to adding, a save is accepted
 * only while adding or editing, and a successful save or an undo returns it to browsing.
 */
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/savedelete.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "touchkit/host/tshost.h"
#include "touchkit/tables/touchdata.h"

using namespace Qt::StringLiterals;

// The order of a demo touch host: its two views, New, Save and Undo.
namespace touchkit {

void tshost::useOrderViews()
{
    engine::DataSession *s = usePrivateSession();
    QString error;
    if (!s->useView(u"TOUTP_V"_s, u"outp_v"_s, engine::Buffering::Row, true, &error) ||
        !s->useView(u"TOPITEM_V"_s, u"opitem_v"_s, engine::Buffering::Table, true, &error))
        runtime::msgbox(u"W"_s + error);
}

bool tshost::showLatestOrder()
{
    QString error;
    engine::ViewCursor *header = session()->viewCursor(u"outp_v"_s);
    engine::ViewCursor *lines = session()->viewCursor(u"opitem_v"_s);
    // The comma expression fixes the order: the header is read, its pointer goes to the last row,
    // and only then are the lines requeried. A failed header read skips both later steps.
    if (header && lines && (!header->requery(&error) || (header->last(), !lines->requery(&error)))) {
        runtime::msgbox(u"W"_s + error);
        return false;
    }
    setPcondflag(framework::CondBrowsing);
    return true;
}

bool tshost::orderNew(const QString &customer)
{
    engine::ViewCursor *header = session()->viewCursor(u"outp_v"_s);
    engine::ViewCursor *lines = session()->viewCursor(u"opitem_v"_s);
    if (!header || !lines)
        return false;
    QString error;
    // The number is fetched before the row is appended, so a failure here leaves both views and
    // the flags as they were.
    const std::optional<QString> number = data().nextOrderNumber(&error);
    if (!number) {
        runtime::msgbox(u"W"_s + error);
        return false;
    }
    header->appendRow();
    header->setValue(header->fieldIndex(u"tradeno"_s), *number, &error);
    header->setValue(header->fieldIndex(u"tradedate"_s), runtime::env()._xtoday, &error);
    header->setValue(header->fieldIndex(u"ctmno"_s), customer.trimmed(), &error);
    lines->requery(&error);
    setPnewflag(true);
    setPcondflag(framework::CondAdding);
    return true;
}

bool tshost::orderSave(const QString &customer, const framework::SaveHooks &hooks)
{
    if (pcondflag() != framework::CondAdding && pcondflag() != framework::CondEditing)
        return false;
    if (engine::ViewCursor *header = session()->viewCursor(u"outp_v"_s); header && !header->eof()) {
        QString error;
        header->setValue(header->fieldIndex(u"ctmno"_s), customer.trimmed(), &error);
    }
    // A refused save returns before the flags change, so the order stays in adding or editing and
    // can be saved again.
    const framework::SaveResult result = framework::saveDocument(framework::DocumentViews::of(*this), hooks);
    if (!result.saved) {
        runtime::msgbox(framework::saveFailureText(result));
        return false;
    }
    setPnewflag(false);
    setPcondflag(framework::CondBrowsing);
    return true;
}

void tshost::orderUndo()
{
    setPcondflag(framework::CondUndoing);
    framework::DocumentViews::of(*this).revert();
    QString error;
    if (engine::ViewCursor *lines = session()->viewCursor(u"opitem_v"_s))
        lines->requery(&error);
    setPnewflag(false);
    setPcondflag(framework::CondBrowsing);
}

} // namespace touchkit
