/*
 * Sells a processing goods as a main line followed by one attached line for each process the user
 * picks. The process rows are copied into a temporary table, the picker marks them there, and the
 * marked rows are read back into plain values before the table is erased. Only then is the sale
 * touched: the main line's bpkno ties the attached lines to it, and the whole sale is renumbered
 * at the end.
 */
#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/tables.h"
#include "touchkit/retail/touchstate.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

// The process road of a processing goods: the goods' processes in a temporary process table the picker marks, then a
// main line and one attached line per chosen process in one order group, the lines renumbered.
namespace touchkit::retail::detail {

namespace {

// The process table lives for one touch: erased when the road ends, however it ends.
class ProcessTable
{
public:
    explicit ProcessTable(engine::DataSession &session) : m_session(session) {}
    ~ProcessTable()
    {
        // An empty name means make() was never reached, so there is nothing to erase.
        if (!m_file.isEmpty())
            runtime::erasetemp(m_session, m_file);
    }
    engine::TableCursor *make(const std::vector<ProcessRow> &rows, QString *error)
    {
        // The name is stored before the table is created, so the destructor also cleans up when
        // creation or an append fails.
        m_file = runtime::tempfile(u'F');
        m_alias = runtime::env()._xalias;
        // The append below gives its values by position, so a column added or moved here needs the
        // same change there.
        engine::TableCursor *c = runtime::createdbf(m_session, m_file,
                                                    {u"pkno I"_s, u"goodno C(20)"_s, u"mkno C(10)"_s, u"mkspec C(60)"_s,
                                                     u"mkname C(60)"_s, u"chomk N(1)"_s, u"saleprice N(14,4)"_s,
                                                     u"mkspec2 C(250)"_s, u"pklist2 C(250)"_s, u"pklist3 C(250)"_s},
                                                    error);
        if (!c)
            return nullptr;
        for (const ProcessRow &r : rows)
            // mkspec starts empty: the picker writes the text each kept process shows.
            if (!c->append({r.pkno, r.goodno, r.mkno, QString(), r.mkname, 0, QVariant::fromValue(Decimal()), QString(),
                            QString(), QString()},
                           error))
                return nullptr;
        c->first();
        return c;
    }
    QString file() const { return m_file; }
    QString alias() const { return m_alias; }

private:
    engine::DataSession &m_session;
    QString m_file, m_alias;
};

struct Chosen
{
    qint64 pkno = 0;
    QString mkname, mkspec;
};

} // namespace

// Returns false on a failed query, a table that can't be made or a cancelled pick. All of these
// come before the first appendLine, so the sale is then unchanged.
bool processRoad(Touch &t)
{
    QString error;
    const auto rows = t.data().processRows(t.goodsCode, &error);
    if (!rows) {
        queryFailed(error);
        return false;
    }
    // Kept outside the block below because the table is gone once that block ends.
    std::vector<Chosen> chosen;
    ProcessPick pick;
    {
        ProcessTable table(t.side.session());
        engine::TableCursor *c = table.make(*rows, &error);
        if (!c) {
            runtime::msgbox(u"W"_s + error);
            return false;
        }
        pick.cTfileprbitem = table.file();
        pick.cTaliasprbitem = table.alias();
        t.side.pickProcesses(t.profile.kPicker.on() ? u"prbom1"_s : u"prbom1k"_s, pick);
        if (pick.lnCancelmk == 0)
            return false;
        engine::TableCursor *back = t.side.session().tableCursor(table.alias());
        if (!back)
            return false;
        const int chomk = back->fieldIndex(u"chomk"_s), pkno = back->fieldIndex(u"pkno"_s),
                  mkname = back->fieldIndex(u"mkname"_s), mkspec = back->fieldIndex(u"mkspec"_s);
        // An empty or unreadable chomk counts as 0, so the row is not chosen.
        for (bool more = back->first(); more && !back->eof(); more = back->next())
            if (engine::toDecimal(back->value(chomk)).value_or(Decimal()) == Decimal::fromInt(1))
                chosen.push_back({back->value(pkno).toLongLong(), back->value(mkname).toString().trimmed(),
                                  back->value(mkspec).toString().trimmed()});
    }
    // Each number is followed by a comma, the last one too: processes 3 and 7 give "3,7,". With
    // none chosen the text stays empty and the main line is still added.
    QString pklist;
    for (const Chosen &c : chosen)
        pklist += QString::number(c.pkno) + u","_s;

    SaleLine main;
    main.lineNo = t.largestLine + Decimal::fromInt(1);
    main.goodno = t.goodsCode;
    main.goodname2 = t.goods->goodname;
    main.tradeqty = pick.lnPrtradeqty;
    main.saleprice = pick.lnPramount;
    main.saleprice2 = pick.lnPramount;
    main.cost = t.cost;
    main.stax = t.goods->stax;
    main.pklist1 = pklist;
    main.pklist2 = pick.lcPklist2;
    main.pklist3 = pick.lcPklist3;
    main.noGroup = false;
    t.line = appendLine(t, std::move(main));
    const SaleLine &head = t.sale.lines[size_t(t.line)];
    // The group and number are copied out now because later appends may move the lines in memory
    // and leave head dangling.
    const qint64 group = head.bpkno;
    Decimal number = head.lineNo;
    for (const Chosen &c : chosen) {
        SaleLine l;
        number += Decimal::fromInt(1);
        l.lineNo = number;
        l.goodname2 = u"-"_s + c.mkname;
        l.tradeqty = pick.lnPrtradeqty;
        l.rem = c.mkspec;
        l.pklist1 = pklist;
        l.okind = u"附"_s;
        l.bpkno = group;
        l.noGroup = false;
        appendLine(t, std::move(l));
    }
    // Every line numbered again in the order the lines stand.
    int n = 0;
    for (SaleLine &l : t.sale.lines) {
        if (l.removed)
            continue;
        const Decimal renumbered = Decimal::fromInt(++n);
        // Only a line whose number really moves is marked changed.
        if (l.lineNo != renumbered) {
            l.lineNo = renumbered;
            l.changed = true;
        }
    }
    return true;
}

} // namespace touchkit::retail::detail
