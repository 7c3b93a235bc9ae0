// The purchase return window's save and delete through the document kit with the return's rules, and the
// loading of a purchase.

#include "purchasing/inpback.h"

#include "documents/documentlines.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "purchasing/inpbackrules.h"
#include "purchasing/supplierdocument.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

// The alias of the supplier's purchases while `lookinp1` shows them.
const QString kPurchaseList = u"inplist"_s;

} // namespace

// Nothing is prepared or numbered here: both steps are stored as functions for the save to run
// later. They hold their own copy of `views`, because the reference may be gone by then, and
// `prepare` also holds this window, which must outlive the save.
void inpback::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    w.prepare = [this, views] {
        // The return is prepared first, as its refusal is an argument of the fit check, so the
        // check sees the fields as they will be stored.
        return documents::preparedFieldsFit(
            *this, preparePurchaseReturn(views, purchasePreparation(*header(), m_amountDecimals)).refused);
    };
    w.setNumber = [views](const QString &number) { documents::setDocumentNumber(views, u"tradeno"_s, number); };
}

QString inpback::deleteRefusal(const QString &number) const
{
    // A return that a payment offset or posting stamped stays: the payment lines and the voucher name it.
    return purchaseReturnDeleteRefusal(session()->database(), number);
}

documents::DocumentKindRules inpback::kindRules(const framework::DocumentViews &views) const
{
    Q_UNUSED(views)
    return purchaseReturnRules();
}

// --- loading a purchase -----------------------------------------------------------------------------------

QString inpback::choosePurchase(const QString &supno)
{
    engine::Database &db = session()->database();
    // An empty answer stands for no purchases, a failed list and a cancelled choice alike; the
    // caller stops on it without needing the cause.
    const std::vector<SupplierPurchase> found = supplierPurchases(db, supno);
    if (found.empty()) {
        runtime::msgbox(u"S 進貨單資料中,並無此廠商資料"_s);
        return {};
    }
    // The list `lookinp1` shows: one row per purchase, the fields of the purchase header and the supplier's name.
    const engine::TableDef *inp = db.table(u"INP"_s);
    // The list borrows its field definitions from INP and SUP, so its columns have the same types
    // and widths as the values copied into them.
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
    // Creating the table and opening it under the alias are tested together: when either fails the
    // table is dropped, so no temporary table is left behind.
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
    // Appending leaves the cursor on the last purchase; the dialog should start on the first.
    list->first();
    // The dialog gets only the alias, so the list has to stay open until it returns. A dialog
    // closed without a result gives an empty string.
    const QString chosen = framework::callDialog(u"lookinp1"_s, {kPurchaseList}, this).value_or(QString());
    // The alias is closed before its table is dropped, so no open cursor refers to a table that is
    // gone.
    session()->close(kPurchaseList);
    db.dropTempTable(def.name);
    return chosen.trimmed();
}

bool inpback::loadPurchaseLines()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return false;
    // Text still standing in the boxes goes to the header row first; otherwise the supplier read
    // next could be the one from before the user's last typing.
    writeBoxes();
    const QString supno = h->text(u"supno"_s).trimmed();
    QString number;
    PurchaseRoad road = PurchaseRoad::SupplierList;
    if (!supno.isEmpty()) {
        // With a supplier in the header only the list counts, and a number typed in the purchase
        // box is passed over. The road tells loadPurchase which of the two ways the number came.
        number = choosePurchase(supno);
    } else {
        number = m_purchase->value().trimmed();
        road = PurchaseRoad::TypedNumber;
    }
    if (number.isEmpty())
        return false;
    // The question about deleting the present lines is handed over as a function, so loadPurchase
    // decides whether and when to ask it.
    const PurchaseLoad loaded = loadPurchase(
        m_toolbar->views(), number, road,
        [] { return runtime::msgbox(u"Y 目前退貨明細中有資料,是否刪除"_s) == runtime::AnswerYes; },
        {m_priceDecimals, m_amountDecimals}, runtime::env()._xtoday);
    if (!loaded.message.isEmpty())
        runtime::msgbox(loaded.message);
    // Runs after a refused load as well, so the boxes match the header row in either case; the
    // move to the first line below is for a successful load only.
    showHeader();
    if (loaded.loaded && m_grid->model()) {
        m_grid->model()->setCurrentRow(0);
        m_grid->grid1()->setFocus(Qt::OtherFocusReason);
    }
    return loaded.loaded;
}

} // namespace purchasing
