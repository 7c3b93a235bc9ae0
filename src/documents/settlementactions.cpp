// The settlement window's actions: the partner's open items loaded, the total spread over them, the save's
// checks and the lines it keeps.

#include "database/rules/openitems.h"
#include "database/rules/settlement.h"
#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "documents/settlementwindow.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "runtime/msgbox.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace documents {

// Replaces both line views with the partner's open documents and returns. The header's partner,
// monthsec and curtype select them, so the boxes are written before those fields are read. Returns
// false with the lines untouched when a view is missing, the user declines or the query fails.
bool SettlementWindow::loadOpenItems()
{
    engine::ViewCursor *h = enteredHeader();
    engine::ViewCursor *d = lines();
    engine::ViewCursor *o = session() ? session()->viewCursor(m_side.offsetAlias) : nullptr;
    if (!h || !d || !o)
        return false;
    writeBoxes();
    // An empty view, or a first row without a tradeno, has nothing worth asking about and goes
    // straight on.
    if (d->first() && !d->text(u"tradeno"_s).isEmpty() &&
        runtime::msgbox(u"Y此沖帳單已有資料,是否刪除重新抓入"_s) != runtime::AnswerYes)
        return false;
    QString error;
    const std::optional<rules::OpenItems> items =
        rules::loadOpenItems(session()->database(), m_side.side, h->text(m_side.partnerField), h->text(u"monthsec"_s),
                             h->text(u"curtype"_s), &error);
    if (!items)
        return false;
    // The old rows go only now that the new list is in hand; dropping them earlier would leave the
    // user with nothing after a failed query.
    dropLines(*d, [](engine::ViewCursor &) { return true; });
    dropLines(*o, [](engine::ViewCursor &) { return true; });
    // Numbers only: what each has open is read from the document itself, as stored.
    for (const rules::OpenDocument &doc : items->documents) {
        d->appendRow();
        d->setValue(u"tradeno"_s, doc.tradeno);
    }
    for (const rules::OpenDocument &doc : items->returns) {
        o->appendRow();
        o->setValue(u"tradeno"_s, doc.tradeno);
    }
    d->first();
    o->first();
    showHeader();
    // The list of amount boxes must not be empty here, as its first element is taken unchecked.
    m_amounts.first()->text1()->setFocus(Qt::OtherFocusReason);
    return true;
}

// Works only while a document is being added. It collects the open amount of every row, has the
// rules divide totpay and dispay over them, and writes the shares back as tdis and tpay.
bool SettlementWindow::spreadTotal()
{
    engine::ViewCursor *h = enteredHeader();
    engine::ViewCursor *d = lines();
    if (!h || !d || pcondflag() != framework::CondAdding)
        return false;
    writeBoxes();
    std::vector<Decimal> open;
    // Each row adds one entry, even one without a tradeno, so that entry i of `open` and of the
    // result stands for row i. Skipping a row here would shift the later shares onto the wrong
    // documents.
    for (bool more = d->first(); more; more = d->next()) {
        const QString tradeno = d->text(u"tradeno"_s);
        open.push_back(
            rules::openAmount(rules::detail::number(documentValue(m_side.documentTable, tradeno, u"tamount"_s)),
                              rules::detail::number(documentValue(m_side.documentTable, tradeno, u"moneypay"_s)),
                              rules::detail::number(documentValue(m_side.documentTable, tradeno, u"discount"_s))));
    }
    // The hand-out reaches the rows up to the one that used the total up: the rows below keep what they held.
    const std::vector<rules::Allocation> given =
        rules::handOutSettlement(h->number(u"totpay"_s), h->number(u"dispay"_s), open);
    // The result may be shorter than the view: with two shares for five rows, positions 0 and 1
    // are written and 2 to 4 are not touched.
    for (size_t i = 0; i < given.size(); ++i) {
        d->goPosition(int(i));
        d->setValue(u"tdis"_s, QVariant::fromValue(given[i].tdis));
        d->setValue(u"tpay"_s, QVariant::fromValue(given[i].tpay));
    }
    d->first();
    reloadGrids();
    return true;
}

// The checks run in order: total against lines, partner against documents, then the cheque. Rows
// are dropped only after all have passed, so a refused save leaves the user's lines complete for
// correction. The session must exist, as it is used untested.
bool SettlementWindow::prepareSave()
{
    engine::ViewCursor *h = header();
    engine::ViewCursor *d = lines();
    engine::ViewCursor *o = session()->viewCursor(m_side.offsetAlias);
    if (!h || !d || !o)
        return false;
    std::vector<Decimal> paid;
    std::vector<rules::SettlementLine> settled;
    for (bool more = d->first(); more; more = d->next()) {
        paid.push_back(d->number(u"tpay"_s));
        settled.push_back({d->text(u"tradeno"_s), d->number(u"tpay"_s), d->number(u"tdis"_s)});
    }
    d->first();
    // A difference is only a warning: answering Yes carries on with the save.
    if (!rules::linesMatchTotal(paid, h->number(u"totpay"_s), m_amountDecimals) &&
        runtime::msgbox(u"Y 沖帳總計不等於實際沖帳總額,是否繼續存檔"_s) != runtime::AnswerYes)
        return false;
    QString error;
    const std::optional<QString> mismatch =
        rules::partnerMismatch(session()->database(), m_side.side, h->text(m_side.partnerField), settled, &error);
    // The result has three cases: nullopt means the check itself failed, an empty text means it
    // passed, and any other text is the refusal to show. The cheque check below follows the same
    // pattern.
    if (!mismatch)
        return false;
    if (!mismatch->isEmpty()) {
        runtime::msgbox(*mismatch);
        m_partner->text1()->setFocus();
        return false;
    }
    // A receipt's cheque that another stored receipt holds in the register stays with that receipt.
    const std::optional<QString> cheque =
        rules::chequeRefusal(session()->database(), m_side.side, chequeHeader(), &error);
    if (!cheque)
        return false;
    if (!cheque->isEmpty()) {
        runtime::msgbox(*cheque);
        return false;
    }
    // A line that settles nothing and a return left unticked are not part of the document.
    dropLines(*d, [](engine::ViewCursor &l) { return l.text(u"tradeno"_s).isEmpty() || l.number(u"tpay"_s).isZero(); });
    // For the document lines above, tpay alone decides, so a row with a tdis but a zero tpay is
    // dropped as well.
    dropLines(*o,
              [](engine::ViewCursor &l) { return l.text(u"tradeno"_s).isEmpty() || !l.value(u"cashmark"_s).toBool(); });
    return true;
}

// The prepare callback holds this window's pointer, so the window must outlive the save, while
// `views` is copied into the number callback.
void SettlementWindow::fillSave(DocumentWindowSave &w, const framework::DocumentViews &views)
{
    w.lines.clear(); // the lines name documents, not goods
    w.prepare = [this] { return prepareSave(); };
    w.setNumber = [views](const QString &number) { setDocumentNumber(views, u"cashino"_s, number); };
}

} // namespace documents
