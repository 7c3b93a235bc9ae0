// The purchase return window's toolbar, its navigation list and the loading of a purchase: New with the
// return's defaults, Edit, Undo, the save and delete through the document kit, the query, print and browse
// windows.

#include "purchasing/inpback.h"

#include "documents/docsearch.h"
#include "documents/stockdocument.h"
#include "documents/windowsave.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "purchasing/inpbackrules.h"
#include "purchasing/supplierwindow.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

const QString kHeader = kReturnHeader.toString();
const QString kLines = kReturnLines.toString();
// The alias of the supplier's purchases while `lookinp1` shows them.
const QString kPurchaseList = u"inplist"_s;

} // namespace

void inpback::newReturn()
{
    m_toolbar->baseNew();
    if (pcondflag() != framework::CondAdding)
        return;
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof())
        return;
    startNewPurchaseReturn(*h, m_numbering.style, runtime::env()._xtoday);
    m_number->text1()->setEnabled(true);
    const bool dated = documents::numbersByDate(m_numbering.style);
    if (m_numbering.style == runtime::NumberStyle::Continuous)
        previewNumber();
    else if (dated)
        m_number->text1()->setEnabled(false);
    setEntryAids(true);
    showHeader();
    if (dated)
        m_date->text1()->setFocus();
}

void inpback::editReturn()
{
    m_toolbar->baseEdit();
    if (pcondflag() == framework::CondEditing)
        setEntryAids(true);
}

void inpback::undoReturn()
{
    m_toolbar->baseUndo();
    m_number->text1()->setEnabled(true);
    setEntryAids(false);
    showHeader();
}

bool inpback::saveReturn()
{
    const framework::DocumentViews views = m_toolbar->views();
    documents::DocumentWindowSave w =
        supplierWindowSave(this, m_toolbar, kHeader, kLines, m_number, m_date, m_supplier);
    w.blankNumber = u"S 進貨退回單號無法為空白,故不可存檔"_s;
    w.emptyDate = u"W退貨日期未輸入"_s;
    w.numberKind = runtime::DocumentKind::PurchaseReturn;
    w.numbering = m_numbering;
    w.kind = &purchaseReturnRules();
    w.options = supplierDocumentSaveOptions(pcondflag() == framework::CondAdding);
    w.writeEntries = [this] { writeBoxes(); };
    w.prepare = [this, views] {
        engine::ViewCursor *h = session()->viewCursor(kHeader);
        preparePurchaseReturn(views, purchasePreparation(*h, m_amountDecimals));
        return true;
    };
    w.setNumber = [views](const QString &number) { setDocumentNumber(views, number); };
    w.refresh = [this] { showHeader(); };
    w.startNew = [this] { newReturn(); };
    w.browsing = [this] { setEntryAids(false); };
    return documents::saveDocumentWindow(w);
}

void inpback::deleteReturn()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof() || h->bof())
        return;
    // A return that a payment offset or posting stamped stays: the payment lines and the voucher name it.
    deleteSupplierDocument(*this, m_toolbar, kLines,
                           purchaseReturnDeleteRefusal(session()->database(), h->text(u"tradeno"_s)),
                           purchaseReturnRules());
}

void inpback::searchReturn()
{
    if (const std::optional<QString> chosen = documents::queryDocument(documents::DocKind::PurchaseReturn, this))
        goTo(*chosen);
}

void inpback::printReturn()
{
    session()->setVariable(u"cTradeno"_s, m_number->value());
    framework::callDialog(u"pinpback"_s, {m_number->value()}, this);
}

void inpback::browseReturns()
{
    if (const std::optional<QString> chosen = documents::browseDocuments(documents::DocKind::PurchaseReturn, this))
        goTo(*chosen);
}

// --- loading a purchase -----------------------------------------------------------------------------------

QString inpback::choosePurchase(const QString &supno)
{
    engine::Database &db = session()->database();
    const std::vector<SupplierPurchase> found = supplierPurchases(db, supno);
    if (found.empty()) {
        runtime::msgbox(u"S 進貨單資料中,並無此廠商資料"_s);
        return {};
    }
    // The list `lookinp1` shows: one row per purchase, the fields of the purchase header and the supplier's name.
    const engine::TableDef *inp = db.table(u"INP"_s);
    const engine::TableDef *sup = db.table(u"SUP"_s);
    if (!inp || !sup)
        return {};
    engine::TableDef def;
    def.name = db.uniqueTempName(u"_IL"_s);
    for (const QString &f : {u"tradeno"_s, u"tradedate"_s, u"supno"_s, u"tamount"_s, u"recpno"_s})
        if (const engine::FieldDef *fd = inp->field(f))
            def.fields.push_back(*fd);
    if (const engine::FieldDef *fd = sup->field(u"supname"_s))
        def.fields.push_back(*fd);
    if (!db.createCursorTable(def) || !session()->useTable(def.name, kPurchaseList)) {
        db.dropTempTable(def.name);
        return {};
    }
    engine::TableCursor *list = session()->tableCursor(kPurchaseList);
    for (const SupplierPurchase &p : found) {
        list->appendBlank();
        list->setValue(u"tradeno"_s, p.tradeno);
        list->setValue(u"tradedate"_s, p.tradedate);
        list->setValue(u"supno"_s, p.supno);
        list->setValue(u"supname"_s, p.supname);
        list->setValue(u"tamount"_s, QVariant::fromValue(p.tamount));
        list->setValue(u"recpno"_s, p.recpno);
    }
    list->first();
    const QString chosen = framework::callDialog(u"lookinp1"_s, {kPurchaseList}, this).value_or(QString());
    session()->close(kPurchaseList);
    db.dropTempTable(def.name);
    return chosen.trimmed();
}

bool inpback::loadPurchaseLines()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return false;
    writeBoxes();
    const QString supno = h->text(u"supno"_s).trimmed();
    QString number;
    PurchaseRoad road = PurchaseRoad::SupplierList;
    if (!supno.isEmpty()) {
        number = choosePurchase(supno);
    } else {
        number = m_purchase->value().trimmed();
        road = PurchaseRoad::TypedNumber;
    }
    if (number.isEmpty())
        return false;
    const PurchaseLoad loaded = loadPurchase(
        m_toolbar->views(), number, road,
        [] { return runtime::msgbox(u"Y 目前退貨明細中有資料,是否刪除"_s) == runtime::AnswerYes; },
        {m_priceDecimals, m_amountDecimals}, runtime::env()._xtoday);
    if (!loaded.message.isEmpty())
        runtime::msgbox(loaded.message);
    showHeader();
    if (loaded.loaded && m_grid->model()) {
        m_grid->model()->setCurrentRow(0);
        m_grid->grid1()->setFocus(Qt::OtherFocusReason);
    }
    return loaded.loaded;
}

} // namespace purchasing
