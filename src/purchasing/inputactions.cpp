// The purchase window's toolbar and navigation list: New with the purchase's defaults, Edit, Undo, the save and
// delete through the document kit, the query, print and browse windows.

#include "purchasing/input.h"

#include "documents/docsearch.h"
#include "documents/stockdocument.h"
#include "documents/windowsave.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "framework/xbrowse.h"
#include "purchasing/purchaserules.h"
#include "purchasing/supplierwindow.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

const QString kHeader = kPurchaseHeader.toString();
const QString kLines = kPurchaseLines.toString();

} // namespace

void input::newPurchase()
{
    m_toolbar->baseNew();
    if (pcondflag() != framework::CondAdding)
        return;
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof())
        return;
    startNewPurchase(*h, m_numbering.style, runtime::env()._xtoday);
    m_number->text1()->setEnabled(true);
    const bool dated = documents::numbersByDate(m_numbering.style);
    if (m_numbering.style == runtime::NumberStyle::Continuous)
        previewNumber();
    else if (dated)
        m_number->text1()->setEnabled(false);
    m_supplierQuery->setEnabled(true);
    showHeader();
    if (dated)
        m_date->text1()->setFocus();
}

void input::editPurchase()
{
    m_toolbar->baseEdit();
    if (pcondflag() == framework::CondEditing)
        m_supplierQuery->setEnabled(true);
}

void input::undoPurchase()
{
    m_toolbar->baseUndo();
    m_number->text1()->setEnabled(true);
    m_supplierQuery->setEnabled(false);
    showHeader();
}

bool input::savePurchase()
{
    const framework::DocumentViews views = m_toolbar->views();
    const documents::DocumentKindRules kind = purchaseRules(views);
    documents::DocumentWindowSave w =
        supplierWindowSave(this, m_toolbar, kHeader, kLines, m_number, m_date, m_supplier);
    w.blankNumber = u"S 進貨單號無法為空白,故不可存檔"_s;
    w.emptyDate = u"W進貨日期未輸入"_s;
    w.numberKind = runtime::DocumentKind::Purchase;
    w.numbering = m_numbering;
    w.kind = &kind;
    w.options = purchaseSaveOptions(pcondflag() == framework::CondAdding);
    w.writeEntries = [this] { writeBoxes(); };
    w.prepare = [this, views] {
        engine::ViewCursor *h = session()->viewCursor(kHeader);
        preparePurchase(views, purchasePreparation(*h, m_amountDecimals));
        return true;
    };
    w.setNumber = [views](const QString &number) { setPurchaseNumber(views, number); };
    w.refresh = [this] { showHeader(); };
    w.startNew = [this] { newPurchase(); };
    w.browsing = [this] { m_supplierQuery->setEnabled(false); };
    w.failureText = purchaseSaveFailure;
    return documents::saveDocumentWindow(w);
}

void input::deletePurchase()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof() || h->bof())
        return;
    // A purchase that a payment settled or posting stamped stays: its payment lines and voucher name it.
    deleteSupplierDocument(*this, m_toolbar, kLines,
                           purchaseDeleteRefusal(session()->database(), h->text(u"tradeno"_s)),
                           purchaseRules(m_toolbar->views()));
}

void input::searchPurchase()
{
    if (const std::optional<QString> chosen = documents::queryDocument(documents::DocKind::Purchase, this))
        goTo(*chosen);
}

void input::printPurchase()
{
    session()->setVariable(u"cTradeno"_s, numberText());
    framework::callDialog(u"pinput"_s, {numberText()}, this);
}

void input::browsePurchases()
{
    if (const std::optional<QString> chosen = documents::browseDocuments(documents::DocKind::Purchase, this))
        goTo(*chosen);
}

} // namespace purchasing
