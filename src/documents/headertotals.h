#pragma once

#include "documents/periodlistwindow.h"
#include "documents/printtable.h"

#include <QDate>
#include <QString>

#include <optional>

namespace engine {
class DataSession;
} // namespace engine

namespace framework {
class getkey;
} // namespace framework

// The period totals of documents and returns per partner, of both sides: one row per supplier of the purchase and
// purchase-return headers, or per customer of the sales and sales-return headers, over a period of dates or of
// billing months. Widget-free but for the window at the end.
namespace documents {

// Which headers a side totals and how its result fields are named.
struct HeaderTotalsSpec
{
    QString partner;      // "supno" / "ctmno"
    QString nameTable;    // "SUP" / "CTM"
    QString nameField;    // "supname" / "ctmname"
    QString documents;    // "INP" / "OUTP"
    QString returns;      // "INPBACK" / "OUTBACK"
    QString prefix;       // "inp": inpamt, inptax
    QString returnPrefix; // "inpb": inpbamt, inpbtax
    QString net;          // "intax": the documents' tax less the returns'
    // Each header at its rate (0 counting as 1) rounded to the amount decimals; else as stored.
    bool localValues = true;
};

struct HeaderTotalsInputs
{
    bool byMonth = false; // "帳款月份": billing months instead of dates
    QDate dateFrom, dateTo;
    QString monthFrom, monthTo;
    QString partnerFrom, partnerTo;
};

// partner, name (cut to 20; empty when the partner is not on file: work-table fields hold no nulls), the
// documents' amount and tax, the returns' amount and tax, the net tax, and tradedate and monthsec (cut to 6) of
// the partner's first document (its document when it has one, else its return), by partner code.
std::optional<PrintRows> headerTotals(engine::DataSession &session, const HeaderTotalsSpec &spec,
                                      const HeaderTotalsInputs &in, QString *error);

// The totals window of a side: "查詢方式" "查詢期間" (both date boxes at today) or "帳款月份" ("對帳月份 從" … "至",
// both at today's billing month; the other boxes hidden), and the partner range; the member's message when
// nothing is selected.
class HeaderTotalsWindow : public PeriodListWindow
{
    Q_OBJECT
public:
    HeaderTotalsWindow(ListMember member, ListWindowSpec windowSpec, HeaderTotalsSpec totals);
    framework::getkey *monthFrom() const { return m_monthFrom; }
    framework::getkey *monthTo() const { return m_monthTo; }
    void run(int mode, int first, int last, const QString &exportProgram) override;

protected:
    void load() override;

private:
    void showChoice(int option);
    HeaderTotalsSpec m_totals;
    framework::getkey *m_monthFrom;
    framework::getkey *m_monthTo;
};

// The member and window of a side's totals: the date range first, then `partners`; layout `layout`.
std::pair<ListMember, ListWindowSpec> headerTotalsWindow(const QString &name, const QString &caption,
                                                         const QString &layout, const QString &emptyMessage,
                                                         const ListRange &partners,
                                                         std::vector<std::pair<QString, QString>> tables);

} // namespace documents
