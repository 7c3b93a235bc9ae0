/*
 * Fills the sale being written with the header fields and lines of a stored quotation or an
 * earlier sale, writing only to the session's header and line views. copyIntoSale checks the
 * window state and the views, then picks a road by whether the header has a customer. Each road
 * gets a number from the dialogs it is handed, finds its header row through a second session, asks
 * about the existing lines, and only then writes header values and calls copyLines. That order
 * matters: an early return in either road comes before the first value is written to the sale.
 */
#include "sales/salecopy.h"

#include "sales/quotdialogs.h"
#include "sales/quotrows.h"

#include "database/rules/rounding.h"
#include "database/rules/tax.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace sales {

namespace {

// Built once and shared by both roads, which copy these values name to name, so a field added here
// must exist in QUOT, OUTP and the header view alike.
const QStringList &userFields()
{
    static const QStringList f{u"udfkey1"_s, u"udfkey2"_s, u"udfkey3"_s, u"udfkey4"_s, u"udfkey5"_s};
    return f;
}

// Road A's list: the customer's quotations with the customer's name, oldest quotation date first.
engine::ViewCursor *openQuotationList(engine::DataSession &session, const QString &ctmno)
{
    // The query's ?1 is filled from this variable by name, so it has to be set before the requery.
    session.setVariable(u"cCopyCtmno"_s, engine::big5::rtrim(ctmno));
    engine::ViewDef q;
    q.kind = engine::ViewKind::Search;
    // The name comes from a subquery with LIMIT 1 rather than a join: two CTM records with one
    // number still list each quotation once, and a customer without a record keeps its quotations,
    // with no name.
    q.sql = u"SELECT q.quotno, q.datadate, q.ctmno, "
            u"(SELECT c.ctmname FROM CTM c WHERE c.ctmno = q.ctmno ORDER BY c.recno LIMIT 1) AS ctmname, "
            u"q.tamount, q.vaidity, q.addresss, q.udfkey1, q.udfkey2, q.udfkey3, q.udfkey4, q.udfkey5 "
            u"FROM QUOT q WHERE q.ctmno = ?1 ORDER BY q.datadate, q.recno"_s;
    q.parameters << u"cCopyCtmno"_s;
    q.computedFields.push_back({u"ctmname"_s, engine::FieldType::Char, 50, 0});
    engine::ViewCursor *v = session.useQuery(q, QString::fromUtf16(kQuotationList));
    if (v)
        v->setFetchSize(0);
    if (v)
        v->requery();
    return v;
}

// The sale's lines hold goods on their first line: the user decides whether they go.
bool linesMayGo(engine::ViewCursor &lines)
{
    if (!lines.first() || lines.text(u"goodno"_s).isEmpty())
        return true;
    return runtime::msgbox(u"Y 目前銷貨明細中有資料,是否刪除"_s) == 6;
}

void copyLines(engine::DataSession &session, engine::ViewCursor &header, engine::ViewCursor &lines, bool fromQuotation,
               const QString &number)
{
    engine::Database &db = session.database();
    const StoredRows rows = fromQuotation ? storedLines(db, u"QITEM"_s, u"quotno"_s, number)
                                          : storedLines(db, u"OPITEM"_s, u"tradeno"_s, number);
    replaceLines(lines, rows, [fromQuotation](QVariantMap &row) {
        if (!fromQuotation)
            return;
        // A quotation line's remark is its note, as far as the sale's remark holds it; the quotation's
        // line-only fields have no place in the sale.
        row.insert(u"rem"_s, engine::big5::cut(row.value(u"gnote15"_s).toString(), 60));
        for (const QString &f : {u"salcno"_s, u"tradedate"_s, u"osaleprice"_s, u"gcost"_s, u"smark"_s, u"gmark"_s,
                                 u"shipdate"_s, u"recpno"_s, u"inote1"_s, u"inote2"_s})
            row.remove(f);
    });
    // Each line is rounded before it is added, so amount matches the sum of the rounded lines: at
    // 0 decimals two lines of 1 × 10.4 give 10 + 10 = 20, not 21.
    const int d = database::rules::decimalsFromSettings().amount;
    Decimal amount;
    for (bool more = lines.first(); more; more = lines.next())
        amount += database::rules::lineAmount(lines.number(u"tradeqty"_s), lines.number(u"saleprice"_s), d);
    header.setValue(u"amount"_s, QVariant::fromValue(amount));
    lines.first();
}

SaleCopyResult roadA(engine::DataSession &session, engine::ViewCursor &header, engine::ViewCursor &lines,
                     const SaleCopyDialogs &dialogs)
{
    const QString listAlias = QString::fromUtf16(kQuotationList);
    engine::ViewCursor *list = openQuotationList(session, header.text(u"ctmno"_s));
    if (!list || !list->first()) {
        session.close(listAlias);
        runtime::msgbox(u"S 報價單資料中,並無此客戶的資料"_s);
        return SaleCopyResult::NoQuotations;
    }
    const QString chosen = dialogs.pickQuotation ? dialogs.pickQuotation(listAlias) : QString();
    session.close(listAlias);
    if (chosen.trimmed().isEmpty())
        return SaleCopyResult::NothingChosen;
    // quot comes from this second session, not the window's, so probe has to stay in scope until
    // the last value is read from quot.
    engine::DataSession probe(session.database());
    engine::TableCursor *quot = seekRow(probe, u"QUOT"_s, u"quotn"_s, chosen);
    if (!quot) {
        runtime::msgbox(u"S 無資料"_s);
        return SaleCopyResult::NotFound;
    }
    if (!linesMayGo(lines))
        return SaleCopyResult::LinesKept;
    // Road A takes over the user fields and the address only; customer, currency, rate and payment
    // stay as the header has them.
    for (const QString &f : userFields())
        header.setValue(f, quot->value(f));
    header.setValue(u"addresss"_s, quot->value(u"addresss"_s));
    copyLines(session, header, lines, true, chosen);
    return SaleCopyResult::Copied;
}

SaleCopyResult roadB(engine::DataSession &session, engine::ViewCursor &header, engine::ViewCursor &lines,
                     const SaleCopyDialogs &dialogs)
{
    QString quotno, tradeno;
    if (dialogs.chooseSource)
        dialogs.chooseSource(&quotno, &tradeno);
    // A quotation number wins if both texts are filled; the sales number counts only when the
    // quotation number is blank.
    const bool fromQuotation = !quotno.trimmed().isEmpty();
    if (!fromQuotation && tradeno.trimmed().isEmpty())
        return SaleCopyResult::NothingChosen;
    const QString number = fromQuotation ? quotno : tradeno;
    engine::DataSession probe(session.database());
    engine::TableCursor *src =
        fromQuotation ? seekRow(probe, u"QUOT"_s, u"quotn"_s, number) : seekRow(probe, u"OUTP"_s, u"outpn"_s, number);
    if (!src) {
        runtime::msgbox(u"S 無資料"_s);
        return SaleCopyResult::NotFound;
    }
    if (!linesMayGo(lines))
        return SaleCopyResult::LinesKept;

    header.setValue(u"curtype"_s, src->value(u"curtype"_s));
    header.setValue(u"exrate"_s, src->value(u"exrate"_s));
    header.setValue(u"payment"_s, engine::big5::cut(src->text(u"payment"_s), 30));
    header.setValue(u"ctmno"_s, src->value(u"ctmno"_s));
    for (const QString &f : userFields())
        header.setValue(f, src->value(f));
    header.setValue(u"addresss"_s, src->value(u"addresss"_s));
    // Only an earlier sale supplies these, its tradedate and monthsec included. After a quotation
    // the header keeps its own values, and a blank monthsec is worked out below.
    if (!fromQuotation)
        for (const QString &f : {u"remark"_s, u"recpno"_s, u"sender"_s, u"salesno"_s, u"stno"_s, u"taxmark"_s,
                                 u"sendtype"_s, u"monthsec"_s, u"tradedate"_s})
            header.setValue(f, src->value(f));

    // Looked up through the header, so ctmno must already have been copied from the source. ctm is
    // null for a customer not on file, which skips the address fallback and gives 0 debt days
    // below.
    engine::TableCursor *ctm = seekRow(probe, u"CTM"_s, u"ctmn"_s, header.text(u"ctmno"_s));
    if (ctm && header.text(u"addresss"_s).isEmpty())
        header.setValue(u"addresss"_s, ctm->value(u"addresss"_s));
    if (fromQuotation && engine::big5::cut(header.value(u"monthsec"_s).toString(), 4).trimmed().isEmpty()) {
        const int debtday = ctm ? int(ctm->number(u"debtday"_s).unitsAt(0)) : 0;
        const QDate date = header.date(u"tradedate"_s).isValid() ? header.date(u"tradedate"_s) : runtime::env()._xtoday;
        header.setValue(u"monthsec"_s, runtime::getdebtm(debtday, date));
    }
    copyLines(session, header, lines, fromQuotation, number);
    return SaleCopyResult::Copied;
}

} // namespace

// The returned functions hold opener as a plain pointer, so it must outlive them.
SaleCopyDialogs saleCopyDialogs(framework::stdforms *opener)
{
    SaleCopyDialogs d;
    d.pickQuotation = [opener](const QString &listAlias) {
        return framework::callDialog(u"lookquot1"_s, {listAlias}, opener).value_or(QString());
    };
    d.chooseSource = [opener](QString *quotno, QString *tradeno) {
        engine::DataSession *s = opener ? opener->session() : nullptr;
        if (!s)
            return;
        // The dialog answers through these two variables, not its return value; clearing them
        // first keeps an earlier answer from being read again when the dialog sets nothing.
        s->setVariable(u"lcQuotno"_s, QString());
        s->setVariable(u"lcTradeno"_s, QString());
        framework::callDialog(u"choiceqt"_s, {}, opener);
        *quotno = s->variable(u"lcQuotno"_s).toString();
        *tradeno = s->variable(u"lcTradeno"_s).toString();
    };
    return d;
}

SaleCopyResult copyIntoSale(engine::DataSession &session, int condflag, const SaleCopyDialogs &dialogs)
{
    if (condflag != framework::CondAdding && condflag != framework::CondEditing)
        return SaleCopyResult::NotEditing;
    engine::ViewCursor *header = session.viewCursor(u"outp_v"_s);
    engine::ViewCursor *lines = session.viewCursor(u"opitem_v"_s);
    // A missing view or a header without a row is reported like a cancelled choice, with no
    // message.
    if (!header || header->eof() || !lines)
        return SaleCopyResult::NothingChosen;
    return header->text(u"ctmno"_s).isEmpty() ? roadB(session, *header, *lines, dialogs)
                                              : roadA(session, *header, *lines, dialogs);
}

} // namespace sales
