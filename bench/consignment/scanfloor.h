#pragma once

// The floor of the counter documents' data-collector imports (the counter count's `ctmgckin`, the consignment sale's
// `chkupiin`): the same work written by hand on the window's connection with the SQLite C API, so that the import
// through its window is timed against it and its lines compared with the floor's. The fixture's price option is
// "0" (the customer's discount), its cost the standard cost, its exchange rate 1.

#include "scanbyhand.h"
#include "windowbench.h"

#include "documents/scanimport.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/stdforms.h"

#include <QCoreApplication>
#include <QPushButton>

#include <sqlite3.h>

#include <vector>

namespace consignmentbench {

// One line of an import as the window shows it: goods, warehouse and the figures the floor computes, each in units
// of four decimals.
struct ScanLine
{
    QString goodno, stno;
    std::vector<qint64> figures;
    bool operator==(const ScanLine &) const = default;
};

// The lines of a document's line view: goods, warehouse (blank when `stnoField` is empty) and `fields` at four
// decimals; the view's current line stays.
inline std::vector<ScanLine> shownLines(engine::ViewCursor &d, const QStringList &fields, const QString &stnoField)
{
    const int keep = d.position();
    std::vector<ScanLine> out;
    for (bool more = d.first(); more; more = d.next()) {
        ScanLine l{d.text(QStringLiteral("goodno")).trimmed(),
                   stnoField.isEmpty() ? QString() : d.text(stnoField).trimmed(),
                   {}};
        for (const QString &f : fields)
            l.figures.push_back(d.number(f).unitsAt(4));
        out.push_back(std::move(l));
    }
    d.goPosition(keep);
    return out;
}

// n / d rounded half away from zero (d > 0).
inline qint64 roundedQuotient(qint64 n, qint64 d)
{
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

// The look-ups of one import, prepared once and run inside one read transaction (begun here, committed by the
// destructor): the customer's discount, each goods' list price and standard cost and the customer's counter stock
// of it, the first row of each code in file order.
class HandLookups
{
public:
    struct Goods
    {
        qint64 listprice = 0, cost = 0, counter = 0; // units of four decimals; the cost at the price decimals
    };

    HandLookups(const char *who, engine::Database &db, const QByteArray &ctmno, int priceDecimals)
        : m_who(who), m_db(db), m_ctmno(ctmno), m_priceDecimals(priceDecimals)
    {
        sqlite3_exec(m_db.handle(), "BEGIN", nullptr, nullptr, nullptr);
        m_goods = prepare("SELECT listprice, scost FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1");
        m_counter = prepare("SELECT tradeqty FROM CGOODS WHERE ctmno = ? AND goodno = ? ORDER BY recno LIMIT 1");
        sqlite3_stmt *customer = prepare("SELECT discrate FROM CTM WHERE ctmno = ? ORDER BY recno LIMIT 1");
        sqlite3_bind_text(customer, 1, m_ctmno.constData(), int(m_ctmno.size()), SQLITE_STATIC);
        if (sqlite3_step(customer) == SQLITE_ROW)
            m_discount = toFour(sqlite3_column_int64(customer, 0), decimalsOf("CTM", "discrate"));
        sqlite3_finalize(customer);
        m_listScale = decimalsOf("GOODS", "listprice");
        m_costScale = decimalsOf("GOODS", "scost");
        m_counterScale = decimalsOf("CGOODS", "tradeqty");
    }
    ~HandLookups()
    {
        sqlite3_finalize(m_goods);
        sqlite3_finalize(m_counter);
        sqlite3_exec(m_db.handle(), "COMMIT", nullptr, nullptr, nullptr);
    }
    HandLookups(const HandLookups &) = delete;
    HandLookups &operator=(const HandLookups &) = delete;

    // The customer's discount in percent (units of four decimals), 0 when the customer has none.
    qint64 discount() const { return m_discount; }
    Goods goods(const QByteArray &code)
    {
        Goods g;
        sqlite3_bind_text(m_goods, 1, code.constData(), int(code.size()), SQLITE_STATIC);
        if (sqlite3_step(m_goods) == SQLITE_ROW) {
            g.listprice = toFour(sqlite3_column_int64(m_goods, 0), m_listScale);
            g.cost = atPriceDecimals(toFour(sqlite3_column_int64(m_goods, 1), m_costScale));
        }
        sqlite3_reset(m_goods);
        sqlite3_bind_text(m_counter, 1, m_ctmno.constData(), int(m_ctmno.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_counter, 2, code.constData(), int(code.size()), SQLITE_STATIC);
        if (sqlite3_step(m_counter) == SQLITE_ROW)
            g.counter = toFour(sqlite3_column_int64(m_counter, 0), m_counterScale);
        sqlite3_reset(m_counter);
        return g;
    }
    // The list price at `percent` (units of four decimals each), rounded to the price decimals.
    qint64 ofList(qint64 listprice, qint64 percent) const
    {
        // listprice × percent is at eight decimals; / 100 and back to four.
        return atPriceDecimals(roundedQuotient(listprice * percent, 100 * 10'000));
    }

private:
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
            bench::die(m_who, QString::fromUtf8(sqlite3_errmsg(m_db.handle())));
        return st;
    }
    int decimalsOf(const char *table, const char *field) const
    {
        const engine::TableDef *t = m_db.table(QString::fromLatin1(table));
        const engine::FieldDef *f = t ? t->field(QString::fromLatin1(field)) : nullptr;
        if (!f)
            bench::die(m_who, QStringLiteral("no field %1.%2").arg(QLatin1String(table), QLatin1String(field)));
        return f->decimals;
    }
    static qint64 toFour(qint64 units, int scale)
    {
        for (; scale < 4; ++scale)
            units *= 10;
        for (; scale > 4; --scale)
            units = roundedQuotient(units, 10);
        return units;
    }
    // Units of four decimals rounded to the price decimals (and kept at four).
    qint64 atPriceDecimals(qint64 units) const
    {
        qint64 step = 1;
        for (int d = m_priceDecimals; d < 4; ++d)
            step *= 10;
        return roundedQuotient(units, step) * step;
    }

    const char *m_who;
    engine::Database &m_db;
    QByteArray m_ctmno;
    int m_priceDecimals;
    sqlite3_stmt *m_goods = nullptr;
    sqlite3_stmt *m_counter = nullptr;
    qint64 m_discount = 0;
    int m_listScale = 0, m_costScale = 0, m_counterScale = 0;
};

// Gives the fixture's goods G00000 … list prices of 100.00 to 149.99 and standard costs, and customer `ctmno` a
// discount of 85 %, so that the imported lines carry figures to compare; 2 price decimals.
inline void priceTheGoods(const char *who, engine::Database &db, const QString &ctmno)
{
    QString error;
    if (!db.exec(QStringLiteral("UPDATE GOODS SET listprice = (10000 + (recno * 37) % 5000) * 100, "
                                "scost = (6000 + (recno * 53) % 3000) * 100 + recno % 100"),
                 {}, &error) ||
        !db.exec(QStringLiteral("UPDATE CTM SET discrate = 850000 WHERE ctmno = ?"), {ctmno}, &error))
        bench::die(who, error);
}

// The counter window `window` opened with `args`, New pressed and customer C0007 and warehouse W007 put into its
// boxes (the date in `dateBox`); ends the run when it does not start a new document.
inline framework::stdforms *newCounterDocument(const char *who, const QString &window, const QVariantList &args,
                                               const QString &dateBox)
{
    framework::stdforms *w = framework::createWindow(window);
    if (!w || !w->open(args))
        bench::die(who, window + QStringLiteral(" did not open"));
    auto *bar = w->findChild<framework::cmdmenu *>(QStringLiteral("cmdmenu1"));
    if (!bar)
        bench::die(who, window + QStringLiteral(" has no toolbar"));
    bar->button(framework::cmdmenu::New)->click();
    if (w->pcondflag() != framework::CondAdding)
        bench::die(who, window + QStringLiteral(" did not start a new document"));
    bench::typeHeader(w, QStringLiteral("I0000001"), dateBox, QStringLiteral("C0007"), QStringLiteral("W007"));
    return w;
}

// The window's import button `button` clicked on the window painted first, the file's name put into the import
// window's box and "匯入" clicked, as the clerk imports: seconds from the click until it returns (the import window
// opened and painted, the file read, the look-ups, the lines made, the window closed and the caller's grid reloaded).
// Ends the run when the import window is still open afterwards (the file refused).
inline double importedThroughWindow(const char *who, framework::stdforms *w, const QString &button, const QString &path)
{
    auto *b = w->findChild<QPushButton *>(button);
    if (!b)
        bench::die(who, QStringLiteral("no button ") + button);
    // The clerk clicks on a window already shown: its own paint is not the import's.
    bench::paintedAfter(w, [] {});
    const bench::Opening o = bench::timedOpening([&] { b->click(); },
                                                 [&](framework::stdforms *in) {
                                                     auto *form = qobject_cast<documents::ScanImportWindow *>(in);
                                                     if (!form)
                                                         bench::die(who, QStringLiteral("no import window"));
                                                     form->fileBox()->setValue(path);
                                                     form->importButton()->click();
                                                     if (framework::stdforms::openWindows().contains(form))
                                                         bench::die(who, QStringLiteral("the import was refused: ") +
                                                                             bench::QuietAnswers::lastText());
                                                 });
    return o.closed;
}

} // namespace consignmentbench
