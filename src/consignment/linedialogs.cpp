/*
 * Registers the line dialogs of the consignment windows by name and holds the functions that open
 * them and carry their results back. The long remark travels by value: editLongRemark passes the
 * text to editrem, gets it back as the dialog's key value and alone decides whether the cursor is
 * written. The bulk fill is wired by placementBulkFill, whose table carries applyPlacementBulkFill
 * as its callback. That callback reads the ticked rows of a list, prices each through
 * bulkFillPrices, then rewrites the line view and the header totals. Registration has to come
 * first, since the dialogs are opened by name.
 */
#include "consignment/linedialogs.h"

#include "consignment/consignmentkinds.h"
#include "database/rules/rounding.h"
#include "documents/bulkfilldialog.h"
#include "documents/documentlines.h"
#include "documents/qtyboxes.h"
#include "documents/remark.h"
#include "documents/taxrate.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/settings.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace consignment {

namespace {

// "詳細備註": the placement's long remark, edited in a copy and handed back when the dialog closes.
class editrem : public framework::stdforms
{
public:
    editrem() : stdforms(u"editrem"_s)
    {
        documents::prepareLineDialog(this, u"詳細備註"_s);
        auto *layout = new QVBoxLayout(this);
        m_box = new framework::textget(this);
        m_box->setObjectName(u"Textget1"_s);
        m_box->penablephrase = true;
        m_box->pphrasefilter = u"詳細備註"_s;
        layout->addWidget(m_box);
        framework::scmdbtn *leave = documents::addLeaveButton(this, layout);
        // The text goes back before the leave button releases the dialog.
        disconnect(leave, nullptr, this, nullptr);
        connect(leave, &QPushButton::clicked, this, [this] {
            setPkeyvalue(m_box->toPlainText());
            release();
        });
        resize(520, 300);
    }

protected:
    // Takes the state, the text and the document number, in that order, as editLongRemark passes
    // them. The key value starts as the incoming text, so a close that bypasses the leave button's
    // handler still has the unedited text to hand back.
    bool Init(const QVariantList &args) override
    {
        setPcondflag(args.value(0).toInt());
        m_box->setPlainText(args.value(1).toString());
        setCaption(args.value(2).toString().trimmed() + u" 詳細備註說明"_s);
        setPkeyvalue(args.value(1).toString());
        return true;
    }

private:
    framework::textget *m_box;
};

// The name of the table behind an open list, or an empty string when the session has no such
// cursor; applyPlacementBulkFill takes the empty name as its signal to stop.
QString listTable(engine::DataSession &session, const QString &list)
{
    engine::TableCursor *t = session.tableCursor(list);
    return t ? t->tableName() : QString();
}

} // namespace

void registerLineDialogs()
{
    documents::registerLineRemarkDialog({u"cabrem"_s, u"cabitem_v"_s, u"rem"_s, 60, false, u"stdforms"_s});
    documents::registerLineRemarkDialog({u"upobrem"_s, u"upitem_v"_s, u"rem1"_s, 60, false, u"stdforms"_s});
    // The consignment sale's: the note of a line, and the rate dialog over the header's taxrate.
    documents::registerLineRemarkDialog(
        {u"getgname"_s, u"upoitem_v"_s, u"note"_s, 100, false, u"stdforms"_s, u"備註資料輸入視窗"_s, u"備       註"_s});
    documents::registerPercentDialog(
        {u"gettaxupoi"_s, u"getotax"_s, u"請輸入稅率"_s, u"稅率"_s, u"taxrate"_s, {}, u"upoi_v"_s});
    // The counter count's rate dialog over its header's taxrate: a typed rate stays, quit or not.
    documents::registerPercentDialog(
        {u"gettaxgck"_s, u"getobtaxrate"_s, u"請輸入稅率"_s, u"稅率"_s, u"taxrate"_s, {}, u"ctmgchk_v"_s});
    framework::registerWindow(u"editrem"_s, [] { return new editrem; });
    // The name must stay the same as the first entry of placementBulkFill's table.
    framework::registerWindow(u"cagoodadd"_s,
                              [] { return new documents::goodadd(documents::goodadd::Kind::Placement); });
}

bool editCounterLineRemark(const QString &name, int state, const QString &alias, framework::stdforms *opener)
{
    if (!framework::acceptsInput(state))
        return false;
    // The dialog gets the alias, not the text, and its result is not looked at: true means it was
    // opened, not that the remark changed.
    framework::callDialog(name, {state, alias}, opener);
    return true;
}

bool editLongRemark(int state, const QString &alias, const QString &field, const QString &number,
                    framework::stdforms *opener)
{
    // Without an opener, a session, the cursor or a current row there is nothing to show, so the
    // dialog is not opened at all.
    engine::Cursor *h = opener && opener->session() ? opener->session()->cursor(alias) : nullptr;
    if (!h || h->eof())
        return false;
    // The dialog opens in every state, so a document that is merely being viewed can still show
    // its long remark; the state check after it discards the text unless the window adds or edits.
    const std::optional<QString> text = framework::callDialog(u"editrem"_s, {state, h->text(field), number}, opener);
    if (!text || !framework::acceptsInput(state))
        return false;
    h->setValue(field, *text);
    return true;
}

// --- the bulk fill -----------------------------------------------------------------------------------------------

documents::BulkFillTable placementBulkFill(const QString &header, const QString &lines)
{
    documents::BulkFillTable t{u"cagoodadd"_s,
                               header,
                               lines,
                               u"CABITEM"_s,
                               u"datadate"_s,
                               u"saleprice"_s,
                               0,
                               true,
                               false,
                               false,
                               documents::BulkTotals::LineAmount};
    // The callback takes only the line and header aliases from this table; the list it reads is
    // passed to it separately.
    t.apply = &applyPlacementBulkFill;
    return t;
}

// Works out the standard price, the discount and the unit price of one line. A counter row decides
// both price and discount, even when its price is 0; the list price and the customer's discount
// are read only when there is no such row. For example, a price of 120 at a discount of 85 gives
// 120 × 85 / 100 = 102, and at a discount of 0 it stays 120.
CounterLinePrices bulkFillPrices(engine::DataSession &session, const QString &ctmnoText, const QString &goodnoText,
                                 int priceDecimals)
{
    engine::Database &db = session.database();
    // Both codes are cut to 10 and 20 and lose their trailing blanks before they serve as search
    // keys, so a padded field value finds the same row as a bare one.
    const QString ctmno = engine::big5::rtrim(engine::big5::cut(ctmnoText, 10));
    const QString goodno = engine::big5::rtrim(engine::big5::cut(goodnoText, 20));
    // Reads one number stored as a scaled integer: 850000 with 4 decimals is 85.0000. No value
    // gives nullopt, which the callers below turn into 0.
    auto stored = [&](const QString &sql, const QVariantList &params, int decimals) -> std::optional<Decimal> {
        const QVariant v = db.scalar(sql, params);
        if (!v.isValid())
            return std::nullopt;
        return Decimal(v.toLongLong(), decimals);
    };
    CounterLinePrices p;
    // With duplicate rows for the same customer and goods the lowest recno wins, and the two reads
    // below use that recno so that price and discount come from the same row.
    const QVariant counterRow =
        db.scalar(u"SELECT recno FROM CGOODS WHERE ctmno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s, {ctmno, goodno});
    Decimal discount;
    if (counterRow.isValid()) {
        p.saleprice = stored(u"SELECT price FROM CGOODS WHERE recno = ?"_s, {counterRow}, 4).value_or(Decimal());
        discount = stored(u"SELECT discrate FROM CGOODS WHERE recno = ?"_s, {counterRow}, 4).value_or(Decimal());
    } else {
        p.saleprice = stored(u"SELECT listprice FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {goodno}, 4)
                          .value_or(Decimal());
        discount = stored(u"SELECT discrate FROM CTM WHERE ctmno = ? ORDER BY recno LIMIT 1"_s, {ctmno}, 4)
                       .value_or(Decimal());
    }
    // A discount of 0 means none was set, so it counts as 100 %; taken literally it would make the
    // unit price 0.
    p.discrate = discount.isZero() ? Decimal::fromInt(100) : discount;
    p.saleprice2 = (p.saleprice * p.discrate).divided(Decimal::fromInt(100), priceDecimals).value_or(Decimal());
    return p;
}

// Works in a fixed order: read and price the ticked rows, drop the incomplete lines, append,
// renumber, total. With five lines of which two are incomplete, and three rows ticked, it reports
// 2 dropped and 3 appended, and the lines are numbered 1 to 6.
documents::BulkFillResult applyPlacementBulkFill(engine::DataSession &session, const documents::BulkFillTable &table,
                                                 const QString &list)
{
    documents::BulkFillResult r;
    engine::ViewCursor *lines = session.viewCursor(table.lines);
    engine::Cursor *header = session.cursor(table.header);
    const QString source = listTable(session, list);
    // Leaves the lines untouched and returns the result as it was constructed when a cursor or the
    // list's table cannot be found.
    if (!lines || !header || source.isEmpty())
        return r;
    const database::rules::Decimals decimals = database::rules::decimalsFromSettings();
    const QString ctmno = header->text(u"ctmno"_s);

    // The ticked rows, in list order, priced before the lines change.
    struct Ticked
    {
        QString goodno;
        Decimal tradeqty;
        CounterLinePrices prices;
    };
    std::vector<Ticked> ticked;
    engine::FieldDef code{u"goodno"_s, engine::FieldType::Char, 20, 0};
    engine::FieldDef quantity{u"tradeqty"_s, engine::FieldType::Numeric, 13, 3};
    // A table name cannot be bound as a parameter, so it is put into the statement as a quoted
    // identifier.
    engine::Statement st = session.database().prepare(
        u"SELECT goodno, tradeqty FROM \"%1\" WHERE chktype <> 0 ORDER BY recno"_s.arg(source));
    while (st && st.step()) {
        const QString goodno = engine::readColumn(st.get(), 0, code).toString();
        ticked.push_back({goodno, engine::readColumn(st.get(), 1, quantity).value<Decimal>(),
                          bulkFillPrices(session, ctmno, goodno, decimals.price)});
    }

    // A line is kept only with both a goods code and a quantity. The test is applied to the lines
    // already there, before the append, so a ticked row without a quantity still becomes a line.
    auto kept = [](engine::ViewCursor &l) {
        return !l.text(u"goodno"_s).trimmed().isEmpty() && !l.number(u"tradeqty"_s).isZero();
    };
    const int before = int(lines->rowCount());
    documents::dropLines(*lines, [&kept](engine::ViewCursor &l) { return !kept(l); });
    r.dropped = before - int(lines->rowCount());
    // Each ticked row gets its own line; goods that already have a line are not merged with it.
    for (const Ticked &t : ticked) {
        lines->appendRow();
        lines->setValue(u"goodno"_s, t.goodno);
        lines->setValue(u"tradeqty"_s, QVariant::fromValue(t.tradeqty));
        lines->setValue(u"saleprice"_s, QVariant::fromValue(t.prices.saleprice));
        lines->setValue(u"discrate"_s, QVariant::fromValue(t.prices.discrate));
        lines->setValue(u"saleprice2"_s, QVariant::fromValue(t.prices.saleprice2));
        ++r.appended;
    }
    const bool zeroDiscountIsNone = runtime::getNmark(u'3', 90, 1) == u"0"_s;
    int n = 0;
    // Numbering runs over old and new lines together, closing the gaps the dropped ones left. The
    // appended lines already have a discount other than 0 from bulkFillPrices, so the replacement
    // below concerns the lines that were there before.
    for (bool more = lines->first(); more; more = lines->next()) {
        lines->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
        if (zeroDiscountIsNone && lines->number(u"discrate"_s).isZero())
            lines->setValue(u"discrate"_s, QVariant::fromValue(Decimal::fromInt(100)));
    }
    // Totals come last because they are summed from the finished lines; the filter accepts every
    // line. The view is then put back on its first line, since the loops have moved it.
    setHeaderTotals(*header, lineTotals(*lines, decimals.amount, [](engine::ViewCursor &) { return true; }));
    lines->first();
    return r;
}

} // namespace consignment
