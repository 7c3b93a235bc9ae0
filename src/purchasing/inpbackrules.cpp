/*
 * Supplies the purchase return with its stock rules, its checks before a save or delete, and the
 * steps that fill its header and lines. startNewPurchaseReturn, takeReturnSupplier and
 * loadPurchase write into the open views; preparePurchaseReturn then numbers, drops and stamps the
 * lines for the save. Stored records are read through selectRows, whose values come back by
 * position, so an index such as r.at(1) follows the field list of its own query.
 */
#include "purchasing/inpbackrules.h"

#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

namespace {

// The line fields a purchase line hands over to a return line: every field of IBITEM that IPITEM has too.
QStringList sharedLineFields(const engine::Database &db)
{
    // The names come out in IBITEM's field order. loadPurchase uses the list both as the columns
    // it selects and as the fields it sets, so value i belongs to name i.
    QStringList out;
    const engine::TableDef *returned = db.table(u"IBITEM"_s);
    const engine::TableDef *bought = db.table(u"IPITEM"_s);
    if (!returned || !bought)
        return out;
    for (const engine::FieldDef &f : returned->fields)
        if (bought->fieldIndex(f.name) >= 0)
            out << f.name;
    return out;
}

} // namespace

framework::DocumentViews purchaseReturnViews(engine::DataSession &session)
{
    return documents::documentViews(session, {u"INPBACK_V"_s, kReturnHeader.toString()},
                                    {{u"IBITEM_V"_s, kReturnLines.toString()}});
}

const documents::DocumentKindRules &purchaseReturnRules()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program ends. Nothing that differs between two returns may be put in here.
    static const documents::DocumentKindRules kind = [] {
        documents::DocumentKindRules k;
        k.headerTable = u"INPBACK"_s;
        k.itemTable = u"IBITEM"_s;
        k.partnerField = u"supno"_s;
        k.stock = {{-1, QString(), rules::StockScope::WarehouseAndTotal}};
        k.deleteRefusal = purchaseReturnDeleteRefusal;
        k.writes = {u"ST"_s};
        return k;
    }();
    return kind;
}

QString purchaseReturnDeleteRefusal(engine::Database &db, const QString &tradeno)
{
    const auto rows = rules::detail::selectRows(db, u"INPBACK"_s, {u"paymark"_s, u"accno"_s},
                                                u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s,
                                                {engine::big5::key(tradeno, 10)}, nullptr);
    if (!rows || rows->empty())
        return {};
    const QVariantList &r = rows->front();
    // Either sign is enough: paymark 2 with a blank accno refuses, and so does paymark 1 with a
    // voucher number in accno.
    if (wholeUnits(r.at(0)) == 2 || !rules::detail::trimmed(r.at(1)).trimmed().isEmpty())
        return u"S 此進退單已沖帳或已轉帳,不可刪除"_s;
    return {};
}

QString purchaseReturnSaveRefusal(const QString &number, const QDate &tradedate, runtime::NumberStyle style,
                                  bool adding)
{
    return supplierDocumentSaveRefusal(number, tradedate, style, adding, u"S 進貨退回單號無法為空白,故不可存檔"_s,
                                       u"W退貨日期未輸入"_s);
}

runtime::NumberResult purchaseReturnNumber(engine::DataSession &session, runtime::NumberMode mode, const QDate &date)
{
    return runtime::documentNumber(session, runtime::DocumentKind::PurchaseReturn, mode, date);
}

void startNewPurchaseReturn(engine::Cursor &header, runtime::NumberStyle style, const QDate &today)
{
    if (header.eof() || header.bof())
        return;
    startNewSupplierDocument(header, style, today);
    header.setValue(u"paymark"_s, QVariant::fromValue(Decimal::fromInt(1)));
}

// Both tests come before the first setValue, which is what leaves the header untouched on false.
// The supplier code itself is not written here.
bool takeReturnSupplier(engine::Database &db, engine::Cursor &header, const QString &supno, const QDate &today)
{
    const auto rows =
        rules::detail::selectRows(db, u"SUP"_s, {u"addresss"_s, u"debtday"_s},
                                  u"WHERE supno = ? ORDER BY recno LIMIT 1"_s, {engine::big5::key(supno, 10)}, nullptr);
    if (!rows || rows->empty() || header.eof() || header.bof())
        return false;
    const QVariantList &s = rows->front();
    if (header.text(u"addresss"_s).trimmed().isEmpty())
        header.setValue(u"addresss"_s, rules::detail::trimmed(s.at(0)));
    fillBillingMonth(header, wholeUnits(s.at(1)), today);
    return true;
}

documents::PreparedDocument preparePurchaseReturn(const framework::DocumentViews &views, const PurchasePreparation &how)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || !d || h->eof() || h->bof())
        return {};
    // A line the clerk filled without numbering it is kept where it stands in the grid, not dropped.
    int place = 0;
    // Counts each grid row, blank ones too: with goods in rows 1 and 3 and row 3 unnumbered, that
    // line gets number 3. This has to run before dropLines, since removing the blank row 2 first
    // would make it 2.
    for (bool more = d->first(); more; more = d->next()) {
        ++place;
        if (keptLine(*d) && d->number(u"line_no"_s).isZero())
            d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(place)));
    }
    documents::dropLines(*d, [](engine::ViewCursor &l) { return !keptLine(l); });
    const QString refused = stampSupplierDocument(views, how, supplierDocumentFigures(*d, how, LineOrder::AsInGrid));
    return {int(d->rowCount()), refused};
}

Decimal defaultReturnPrice(engine::Database &db, const QString &goodno, const QString &supno, const Decimal &exrate,
                           int priceDecimals)
{
    return defaultSupplierPrice(db, runtime::getmark(291, 1), goodno, supno, exrate, priceDecimals);
}

// A price other than 0 returns without a database read. Unlike defaultReturnPrice, the zero case
// passes on neither getmark(291,1) nor the supplier, so the two can give different prices for the
// same goods.
Decimal priceOnEnteringPrice(engine::Database &db, const QString &goodno, const Decimal &exrate,
                             const Decimal &linePrice, int priceDecimals)
{
    if (!linePrice.isZero())
        return linePrice;
    return costInCurrency(db, goodno, exrate, priceDecimals);
}

std::vector<SupplierPurchase> supplierPurchases(engine::Database &db, const QString &supno)
{
    std::vector<SupplierPurchase> out;
    const QString code = engine::big5::key(supno, 10);
    const auto rows =
        rules::detail::selectRows(db, u"INP"_s, {u"tradeno"_s, u"tradedate"_s, u"supno"_s, u"tamount"_s, u"recpno"_s},
                                  u"WHERE supno = ? ORDER BY tradedate, recno"_s, {code}, nullptr);
    if (!rows || rows->empty())
        return out;
    const auto sup = rules::detail::selectRows(db, u"SUP"_s, {u"supname"_s},
                                               u"WHERE supno = ? ORDER BY recno LIMIT 1"_s, {code}, nullptr);
    // The rows were selected by one supplier code, so the name is looked up once and repeated in
    // each entry. A supplier missing from SUP leaves the name empty and keeps the list.
    const QString name = sup && !sup->empty() ? rules::detail::trimmed(sup->front().at(0)) : QString();
    for (const QVariantList &r : *rows)
        out.push_back({rules::detail::trimmed(r.at(0)), r.at(1).toDate(), rules::detail::trimmed(r.at(2)), name,
                       rules::detail::number(r.at(3)), rules::detail::trimmed(r.at(4))});
    return out;
}

// Reads the purchase and its lines, asks about replacing, and then writes. message is set just for
// a missing purchase, so a caller must test loaded and not an empty message. A null replaceLines
// counts as a no when the first line holds goods.
PurchaseLoad loadPurchase(const framework::DocumentViews &views, const QString &tradeno, PurchaseRoad road,
                          const std::function<bool()> &replaceLines, const PurchaseLoadDecimals &decimals,
                          const QDate &today)
{
    PurchaseLoad result;
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || !d || h->eof() || h->bof() || !views.session)
        return result;
    engine::Database &db = views.session->database();
    const QString number = engine::big5::key(tradeno, 10);
    const auto purchase =
        rules::detail::selectRows(db, u"INP"_s, {u"supno"_s, u"curtype"_s, u"exrate"_s, u"addresss"_s, u"taxrate"_s},
                                  u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s, {number}, nullptr);
    if (number.isEmpty() || !purchase || purchase->empty()) {
        result.message = u"S 無資料"_s;
        return result;
    }
    const QStringList fields = sharedLineFields(db);
    const auto bought = rules::detail::selectRows(db, u"IPITEM"_s, fields,
                                                  u"WHERE tradeno = ? ORDER BY line_no, recno"_s, {number}, nullptr);
    if (!bought)
        return result;
    // The clerk decides before anything of the return changes.
    if (d->first() && !d->text(u"goodno"_s).trimmed().isEmpty() && !(replaceLines && replaceLines()))
        return result;

    const QVariantList &p = purchase->front();
    h->setValue(u"otradeno"_s, number);
    // A purchase picked from the supplier's list leaves the header's own currency, rate and
    // address in place. The tax rate below is taken on both roads.
    if (road == PurchaseRoad::TypedNumber) {
        const QString supno = rules::detail::trimmed(p.at(0));
        h->setValue(u"supno"_s, supno);
        h->setValue(u"curtype"_s, p.at(1));
        h->setValue(u"exrate"_s, p.at(2));
        h->setValue(u"addresss"_s, p.at(3));
        const auto sup = rules::detail::selectRows(db, u"SUP"_s, {u"debtday"_s},
                                                   u"WHERE supno = ? ORDER BY recno LIMIT 1"_s, {supno}, nullptr);
        if (sup && !sup->empty())
            fillBillingMonth(*h, wholeUnits(sup->front().at(0)), today);
    }
    h->setValue(u"taxrate"_s, QVariant::fromValue(rules::effectiveTaxRate(rules::detail::number(p.at(4)))));

    // Goes back to the first line after each deletion rather than stepping on, so no line is
    // skipped when the rows move up.
    while (d->first())
        d->deleteRow();
    const QString supno = h->text(u"supno"_s);
    const Decimal exrate = h->number(u"exrate"_s);
    // Both names must be shared by IBITEM and IPITEM: indexOf gives -1 for a missing name, and
    // line.at needs a valid position.
    const qsizetype priceAt = fields.indexOf(u"saleprice"_s), goodsAt = fields.indexOf(u"goodno"_s);
    for (const QVariantList &line : *bought) {
        d->appendRow();
        for (qsizetype i = 0; i < fields.size(); ++i)
            d->setValue(fields.at(i), line.at(i));
        if (road == PurchaseRoad::SupplierList && rules::detail::number(line.at(priceAt)).isZero())
            d->setValue(u"saleprice"_s,
                        QVariant::fromValue(defaultReturnPrice(db, rules::detail::trimmed(line.at(goodsAt)), supno,
                                                               exrate, decimals.price)));
    }
    // Text that is not a number makes toInt return 0, so it ends at 20 just as 0 or a negative
    // setting does.
    int blanks = runtime::getNmark(u'3', 35, 2).trimmed().toInt();
    if (blanks <= 0)
        blanks = 20;
    for (int i = 0; i < blanks; ++i)
        d->appendRow();
    int n = 0;
    for (bool more = d->first(); more; more = d->next())
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
    h->setValue(u"amount"_s, QVariant::fromValue(linesSubtotal(*d, decimals.amount)));
    d->first();
    result.loaded = true;
    return result;
}

} // namespace purchasing
