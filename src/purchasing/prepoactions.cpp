// The requisition window's save through the framework's document save: no stock moves, the number checked again
// under the save's write lock.

#include "purchasing/prepo.h"

#include "documents/windowsave.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/framebox.h"
#include "framework/keyboxes.h"
#include "purchasing/preporules.h"
#include "purchasing/supplierdocument.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;

namespace purchasing {

bool prepo::saveDocument()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof())
        return false;
    writeBoxes();
    const bool adding = pcondflag() == framework::CondAdding;
    const bool continuous = adding && m_numbering.style == runtime::NumberStyle::Continuous;
    if (!continuous && m_number->value().trimmed().isEmpty()) {
        runtime::msgbox(m_kind.blankNumber);
        return false;
    }
    const framework::DocumentViews views = m_toolbar->views();
    // A figure that does not fit its field refuses the save before any number is taken.
    if (!documents::preparedFieldsFit(*this, prepareRequisition(views, m_amountDecimals).refused))
        return false;
    if (continuous) {
        // The preview is not reserved: the number is taken now, before the transaction, and a failed save leaves
        // a gap.
        const runtime::NumberResult n = runtime::documentNumber(*session(), runtime::DocumentKind::Requisition,
                                                                m_numbering, runtime::NumberMode::Take, QDate());
        if (!n.ok() || n.number.isEmpty())
            return false;
        h->setValue(u"prepono"_s, n.number);
        m_number->setValue(n.number);
    } else if (adding) {
        h->setValue(u"prepono"_s, engine::big5::key(m_number->value(), 10));
    }
    // The lines take the number now given to the header (the figures are those just checked).
    if (!documents::preparedFieldsFit(*this, prepareRequisition(views, m_amountDecimals).refused))
        return false;
    const framework::SaveResult result = framework::saveDocument(views, requisitionSaveHooks(views, adding));
    m_toolbar->endSave(result);
    if (result.saved && pcondflag() == framework::CondBrowsing) {
        m_number->text1()->setEnabled(true);
        setEntryAids(false);
    }
    if (engine::ViewCursor *d = lines())
        d->first();
    framework::refreshForm(this);
    return result.saved;
}

} // namespace purchasing
