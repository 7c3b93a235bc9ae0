// The counter return window's save and the load of a placement's lines.

#include "consignment/upob.h"

#include "consignment/upobload.h"
#include "consignment/upobrules.h"
#include "documents/windowsave.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace consignment {

namespace {

const QString kHeader = kReturnHeader.toString();
const QString kLines = kReturnLines.toString();

} // namespace

documents::DocumentKindRules upob::kindRules(const framework::DocumentViews &views) const
{
    return counterReturnRules(views);
}

void upob::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    // The base fills the save first, so the two callbacks set below stand over whatever it put in
    // the same fields.
    CounterWindow::fillSave(w, views);
    // Preparing cannot stop the save: with no header row prepareCounterReturn changes nothing, and
    // the callback still answers true. The views are captured by copy, so the callback does not
    // depend on the caller's reference still being alive.
    w.prepare = [this, views] {
        prepareCounterReturn(views, m_amountDecimals);
        return true;
    };
    w.setNumber = [views](const QString &number) { setCounterReturnNumber(views, number); };
}

bool upob::loadPlacement()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!h || h->eof() || !d || !framework::acceptsInput(pcondflag()))
        return false;
    // What was typed in the boxes goes into the header row first, since showHeader at the end
    // fills the boxes from that row again.
    writeBoxes();
    // The first line alone decides whether the question is put.
    const bool hasLines = d->first() && !d->text(u"goodno"_s).trimmed().isEmpty();
    if (hasLines && runtime::msgbox(u"Y此退回單已有資料,是否刪除重新抓入"_s) != runtime::AnswerYes)
        return false;
    QString error;
    // The placement number comes straight from its box. On failure the lines are still as they
    // were, so the return needs no restoring.
    if (!loadPlacementIntoReturn(session()->database(), *h, *d, m_cabino->value(), &error)) {
        runtime::msgbox(u"S"_s + error);
        return false;
    }
    showHeader();
    return true;
}

} // namespace consignment
