#pragma once

#include "engine/decimal.h"
#include "touchkit/display/polebytes.h"

#include <QString>

#include <optional>
#include <vector>

namespace engine {
class ViewCursor;
}

namespace touchkit {

class CustomerDisplayPort;
class tshost;

// The second screen's exchange file: a stand-alone SQLite file `scr2.db` that the second-screen program reads
// while the touch host writes it, with the tables
//   scr2_data  (datadate, scr_line1, scr_line2, scr_line3 C(100), itemcount, tamount, cashpay, retcash N(14,4),
//               autoexit): the summary, one row; autoexit below 0 means the program has to be started;
//   scr2_datai (goodname2, okind, gnote2, rem, tradeqty, saleprice, prtmark, pkno, bpkno): the order's lines.
// The file lies in the folder of the setting `_xscr2path` (an absolute folder), else in the data folder. A missing
// file or table is made when first written, scr2_data with its one row (autoexit -1). Each operation is one short
// transaction and the file is closed after it, so the program reads whole writes only. A write that fails changes
// nothing in the file, shows no message and is reported by its result: the order goes on without the screen.
struct ScreenLine
{
    QString goodname2, okind, gnote2, rem;
    engine::Decimal tradeqty, saleprice;
    int prtmark = 0;
    qint64 pkno = 0, bpkno = 0;
};

// The order line the view of the lines (opitem_v) stands on, as the second screen lists it.
ScreenLine screenLineOf(const engine::ViewCursor &lines);

struct ScreenSummary
{
    QString line1, line2, line3;
    int itemcount = 0;
    engine::Decimal tamount, cashpay, retcash;
};

// The folder of the exchange file: `_xscr2path` when it names an absolute folder, else `dataFolder`.
QString secondScreenFolder(const QString &dataFolder);
QString secondScreenFile(const QString &dataFolder);

class SecondScreen
{
public:
    // `listsLines`: whether the list operations write (the dish order's 3/91 "2" with 8/390 "1"; the retail tile
    // passes its own switches); off, they write nothing and succeed.
    SecondScreen(const QString &filePath, bool listsLines);

    // The exchange file of a data folder, with the dish order's switches.
    static SecondScreen forDishOrder(const QString &dataFolder);
    // The dish order's switches: 3/91 "2" (the second screen) and 8/390 "1" (it lists the order's lines).
    static bool dishOrderUsesScreen();
    static bool dishOrderListsLines();

    QString filePath() const { return m_path; }
    bool listsLines() const { return m_listsLines; }

    // The list operations. A null text counts as empty.
    bool addLine(const ScreenLine &line, QString *error = nullptr);
    // The first row of the line's key (pkno) takes the line's name, kind mark, note, remark, quantity, price and
    // prtmark again; no row of the key: nothing changes (true).
    bool refreshLine(const ScreenLine &line, QString *error = nullptr);
    // The dish order's detail lines, all in one transaction.
    bool addLines(const std::vector<ScreenLine> &lines, QString *error = nullptr);
    // Every row of the key goes: the row of a refused dish goes with its line.
    bool removeLine(qint64 pkno, QString *error = nullptr);
    // The rows of the list, in the order written (the tests and the screen read them so).
    std::optional<std::vector<ScreenLine>> lines(QString *error = nullptr) const;

    // Every row of scr2_data takes the summary (its autoexit kept).
    bool writeSummary(const ScreenSummary &summary, QString *error = nullptr);
    std::optional<ScreenSummary> summary(QString *error = nullptr) const;

    // The second-screen start of a table's ordering: makes the file with its row when missing, then reads the first
    // row's autoexit; below 0, every row takes autoexit 1, empty lines and zero counts and amounts, and the result
    // is true: the caller starts the program. Otherwise false; nullopt (error set) when the file cannot be used.
    std::optional<bool> claimStart(QString *error = nullptr);
    // The first row's autoexit (nullopt with the error when the file cannot be read).
    std::optional<int> autoexit(QString *error = nullptr) const;

private:
    QString m_path;
    bool m_listsLines = false;
};

// The line a dish order shows: its name in its field's full width, its remark, quantity and unit price.
struct ShownLine
{
    QString goodname2, rem;
    engine::Decimal tradeqty, saleprice;
};

// The summary of a line: scr_line1 the name then the remark, both trimmed; scr_line2 quantity " X " unit price "="
// amount, each trimmed with its decimals ("2 X 120=240"); itemcount the order's lines; tamount = tax + amount,
// rounded to the amount decimals.
ScreenSummary summaryOf(const ShownLine &line, int lineCount, const engine::Decimal &amount, const engine::Decimal &tax,
                        int quantityDecimals, int priceDecimals, int amountDecimals);

// The dish order's pole display: W from 8/397 (two characters; blank or 0: 30); the layout by 8/396 ("0" Chinese)
// and 7/367: C1, C4, C5 for "0", "1", "2"; in English E2 for "1", E4 for "2", E1 otherwise; nullopt (nothing sent)
// for Chinese with another 7/367.
int dishOrderPoleWidth();
std::optional<pole::Layout> dishOrderPoleLayout();

// Showing the order at the end of a dish order, for `line` with the order's amount and tax: the port test on
// `qvmscom` (port `port`); with 3/91 "1" and a port that opened, the pole display's layout; otherwise with 3/91 "2"
// the summary into `screen`; otherwise nothing. Nothing on this path shows a message.
void showOrder(CustomerDisplayPort &qvmscom, int port, SecondScreen &screen, const ShownLine &line, int lineCount,
               const engine::Decimal &amount, const engine::Decimal &tax);
// The same on a host: the line opitem_v stands on, the line count of stextbox8, the amount of getkey6 and the tax
// of getkey7 as the totals left them, the host's qvmscom and pdispport, the exchange file of its data folder.
void showOrder(tshost &host);

} // namespace touchkit
