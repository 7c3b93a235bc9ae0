/*
 * Totals consignment sales per salesperson for a printed report and supplies the form that asks
 * for the bounds. The constructor builds the range boxes, load() fills in the starting to-date,
 * and select() turns the boxes into a SalesTotalBounds, sets the report's variables and hands the
 * bounds on to salesTotalRows(). That function needs just a database and the bounds, so it works
 * without the form. It leaves filtering and the first ordering to SQL and does the grouping itself
 * in memory.
 */
#include "consignment/psalesupoi.h"

#include "consignment/consignmentreports.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "runtime/dates.h"
#include "runtime/env.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace consignment {

// One query brings the sales largest first, a single pass folds them into a row per salesperson,
// and a last sort puts those rows in code order. The bounds include both ends.
documents::PrintRows salesTotalRows(engine::Database &db, const SalesTotalBounds &b)
{
    documents::PrintRows t;
    const engine::TableDef *upoi = db.table(u"UPOI"_s);
    const engine::TableDef *sales = db.table(u"SALES"_s);
    const engine::TableDef *ctm = db.table(u"CTM"_s);
    // If one of the three tables is unknown, the default-constructed result goes back before a
    // field is looked up.
    if (!upoi || !sales || !ctm)
        return t;
    // The printed row is UPOI's row with two names appended. The SELECT list below must keep the
    // same order, because values are picked out of a row by their position in this definition.
    t.def = *upoi;
    t.def.name.clear();
    t.def.fields.push_back(*sales->field(u"salesname"_s));
    t.def.fields.push_back(*ctm->field(u"ctmname"_s));
    QStringList cols;
    for (const engine::FieldDef &f : upoi->fields)
        cols << u"h.\""_s + f.name + u'"';
    // The pass below relies on the descending amount: the first row met for a salesperson is the
    // largest sale. Equal amounts are decided by the lower recno, so the same data gives the same
    // row. The test on a blank salesno is needed because a blank from-bound would otherwise let
    // such sales in.
    const QString sql =
        u"SELECT %1, s.salesname, c.ctmname FROM %2 h %3 %4 WHERE h.tradedate BETWEEN ? AND ? "
        "AND h.ctmno BETWEEN ? AND ? AND h.salesno BETWEEN ? AND ? AND h.salesno <> '' "
        "ORDER BY h.tamount DESC, h.recno"_s.arg(cols.join(u','), tableRef(db, u"UPOI"_s),
                                                 firstOf(db, u"s"_s, u"SALES"_s, u"salesno"_s, u"h.salesno"_s),
                                                 firstOf(db, u"c"_s, u"CTM"_s, u"ctmno"_s, u"h.ctmno"_s));
    // ISO text has the same order as the dates it stands for; an invalid date becomes a null
    // string.
    const auto date = [](const QDate &d) { return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString(); };
    const std::vector<QVariantList> largestFirst =
        queryRows(db, t.def, sql,
                  {date(b.dateFrom), date(b.dateTo), engine::big5::rtrim(b.ctmFrom), engine::big5::rtrim(b.ctmTo),
                   engine::big5::rtrim(b.salesFrom), engine::big5::rtrim(b.salesTo)})
            .rows;
    // The salesperson's first row (its largest sale) carries the total of all of them.
    const int salesno = t.column(u"salesno"_s), amount = t.column(u"tamount"_s);
    // Maps the encoded salesperson code to an index into t.rows. An index stays right when
    // push_back() reallocates the rows, which a pointer or reference would not.
    std::map<QByteArray, size_t> bySales;
    for (const QVariantList &row : largestFirst) {
        const QByteArray key = engine::big5::encode(row.at(salesno).toString());
        const auto it = bySales.find(key);
        // With sales of 500 for A, 300 for B and 200 for A, the first two open rows 0 and 1 and
        // the third adds to row 0, leaving A with 700 and B with 300.
        if (it == bySales.end()) {
            bySales.emplace(key, t.rows.size());
            t.rows.push_back(row);
        } else {
            QVariant &sum = t.rows[it->second][amount];
            sum = QVariant::fromValue(detail::number(sum) + detail::number(row.at(amount)));
        }
    }
    // Rows stand in order of each salesperson's largest sale until here. Sorting uses the same
    // encoding as the grouping key; afterwards the indexes in bySales no longer match.
    std::stable_sort(t.rows.begin(), t.rows.end(), [salesno](const QVariantList &x, const QVariantList &y) {
        return engine::big5::encode(x.at(salesno).toString()) < engine::big5::encode(y.at(salesno).toString());
    });
    return t;
}

psalesupoi::psalesupoi() : ConsignmentReport(u"psalesupoi"_s, u"業務寄售銷貨統計表"_s)
{
    // The cast is unchecked, so the base constructor must already have installed a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    m_period = new framework::pchoice_x(this);
    m_period->setObjectName(u"pchoice_x1"_s);
    m_period->slabel1()->setText(u"寄銷日期 從"_s);
    m_period->xbeginno()->pdispvalue = 0;
    m_period->xendno()->pdispvalue = 0;
    layout->addWidget(m_period);
    m_customers = new framework::pchoice_w(this);
    m_customers->setObjectName(u"pchoice_w1"_s);
    m_customers->setCodeRange(u"客戶代號 從"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, u"seekctm"_s);
    m_customers->xbeginno()->setPdispvalue(0);
    // This class declares no eventFilter() of its own, so events of both customer boxes go to the
    // inherited one.
    for (framework::bgetkey *box : {m_customers->xbeginno(), m_customers->xendno()}) {
        box->setToolTip(u"按滑鼠二下可瀏覽資料,按滑鼠右鍵可查詢客戶資料"_s);
        box->installEventFilter(this);
    }
    layout->addWidget(m_customers);
    m_sales = new framework::pchoice_w(this);
    m_sales->setObjectName(u"pchoice_w2"_s);
    m_sales->setCodeRange(u"業務代號 從"_s, u"sales"_s, u"salesn"_s, u"salesno"_s, u"seeksales"_s);
    m_sales->xbeginno()->setPdispvalue(0);
    layout->addWidget(m_sales);
    auto *row = new QHBoxLayout;
    row->addWidget(new framework::slabel(u"統計方式"_s, this));
    m_title = new framework::opkey(this);
    m_title->setObjectName(u"opkey1"_s);
    m_title->setButtons({u"依業務"_s, u"依客戶"_s});
    // Values count from 1 in button order; select() tests for 2, the second button.
    m_title->setValue(1);
    row->addWidget(m_title, 1);
    layout->addLayout(row);
    addPrintBar({u"rpsaltot"_s}, false);
}

// The base load comes first, as the lines after it work on the session. The sales table gets the
// same order name that the constructor gave the salesperson range, and is passed over when it
// cannot be opened.
void psalesupoi::load()
{
    ConsignmentReport::load();
    if (engine::TableCursor *c = session()->useTable(u"SALES"_s, u"sales"_s))
        c->setOrder(u"salesn"_s);
    m_period->xendno()->setText(runtime::dtoc(runtime::env()._xtoday));
}

// Variables and layout are filled in before the date test, so the caller has them even when no
// rows come back.
documents::PrintRows psalesupoi::select(QVariantMap &values, QString &layout)
{
    SalesTotalBounds b;
    b.dateFrom = runtime::ctod(m_period->xbeginno()->text());
    b.dateTo = runtime::ctod(m_period->xendno()->text());
    b.ctmFrom = m_customers->xbeginno()->text();
    b.ctmTo = m_customers->xendno()->text();
    b.salesFrom = m_sales->xbeginno()->text();
    b.salesTo = m_sales->xendno()->text();
    // Only this title follows the choice; the rows and the layout are the same for both buttons.
    values[u"cTitle"_s] = m_title->value() == 2 ? u"客戶"_s : u"業務"_s;
    values[u"ldBdate"_s] = b.dateFrom;
    values[u"ldEdate"_s] = b.dateTo;
    values[u"lcBctmno"_s] = b.ctmFrom;
    values[u"lcEctmno"_s] = b.ctmTo;
    values[u"lcBsalesno"_s] = b.salesFrom;
    values[u"lcEsalesno"_s] = b.salesTo;
    layout = u"rpsaltot"_s;
    // An emptied to-date selects nothing.
    if (!b.dateTo.isValid())
        return {};
    return salesTotalRows(session()->database(), b);
}

QString psalesupoi::emptyMessage() const
{
    return u"S無資料"_s;
}

} // namespace consignment
