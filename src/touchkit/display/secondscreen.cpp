#include "touchkit/display/secondscreen.h"

#include "database/rules/tax.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/inputboxes.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "touchkit/display/displayport.h"
#include "touchkit/host/tshost.h"
#include "touchkit/tables/touchdata.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace touchkit {

namespace {

// Amounts and quantities are kept as exact decimal text with the four decimals of N(14,4).
constexpr int kStoredDecimals = 4;

const char *const kSchema = R"(
CREATE TABLE IF NOT EXISTS scr2_data (
    datadate TEXT NOT NULL DEFAULT '', scr_line1 TEXT NOT NULL DEFAULT '', scr_line2 TEXT NOT NULL DEFAULT '',
    scr_line3 TEXT NOT NULL DEFAULT '', itemcount INTEGER NOT NULL DEFAULT 0, tamount TEXT NOT NULL DEFAULT '0',
    cashpay TEXT NOT NULL DEFAULT '0', retcash TEXT NOT NULL DEFAULT '0', autoexit INTEGER NOT NULL DEFAULT -1);
INSERT INTO scr2_data (autoexit) SELECT -1 WHERE NOT EXISTS (SELECT 1 FROM scr2_data);
CREATE TABLE IF NOT EXISTS scr2_datai (
    goodname2 TEXT NOT NULL DEFAULT '', okind TEXT NOT NULL DEFAULT '', gnote2 TEXT NOT NULL DEFAULT '',
    rem TEXT NOT NULL DEFAULT '', tradeqty TEXT NOT NULL DEFAULT '0', saleprice TEXT NOT NULL DEFAULT '0',
    prtmark INTEGER NOT NULL DEFAULT 0, pkno INTEGER NOT NULL DEFAULT 0, bpkno INTEGER NOT NULL DEFAULT 0);
)";

QString stored(const Decimal &v)
{
    return v.toString(kStoredDecimals);
}

// One short use of the exchange file: opened, one transaction (written) or one read, closed.
class ExchangeFile
{
public:
    ExchangeFile(const QString &path, bool write)
    {
        if (!write && !QFileInfo::exists(path)) {
            m_missing = true;
            return;
        }
        const QByteArray file = QFile::encodeName(path);
        const int flags = write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(file.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            m_error = message();
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            return;
        }
        sqlite3_busy_timeout(m_db, 5000);
        if (write && !(run("BEGIN IMMEDIATE") && run(kSchema)))
            close();
    }
    ~ExchangeFile()
    {
        if (m_db) {
            if (m_open)
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(m_db);
        }
    }
    bool ok() const { return m_db != nullptr; }
    // A file that is not there reads as a screen with nothing on it.
    bool missing() const { return m_missing; }
    QString error() const { return m_error; }

    bool run(const char *sql)
    {
        char *msg = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
            m_error = QString::fromUtf8(msg ? msg : "SQLite");
            sqlite3_free(msg);
            return false;
        }
        if (qstrcmp(sql, "BEGIN IMMEDIATE") == 0)
            m_open = true;
        return true;
    }
    // One statement with bound values (text, whole numbers); `row` is called for each row it gives.
    bool exec(const char *sql, const QVariantList &params, const std::function<void(sqlite3_stmt *)> &row = {})
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK) {
            m_error = message();
            return false;
        }
        for (int i = 0; i < params.size(); ++i) {
            const QVariant &p = params[i];
            if (p.typeId() == QMetaType::LongLong || p.typeId() == QMetaType::Int)
                sqlite3_bind_int64(st, i + 1, p.toLongLong());
            else {
                const QByteArray t = p.toString().toUtf8();
                sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (row)
                row(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            m_error = message();
            return false;
        }
        return true;
    }
    bool commit()
    {
        if (!run("COMMIT"))
            return false;
        m_open = false;
        return true;
    }

private:
    QString message() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : u"SQLite"_s; }
    void close()
    {
        if (m_open)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_open = false;
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }

    sqlite3 *m_db = nullptr;
    bool m_open = false, m_missing = false;
    QString m_error;
};

QString columnText(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
}
Decimal columnDecimal(sqlite3_stmt *st, int i)
{
    return Decimal::fromString(columnText(st, i));
}

bool failed(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Runs `work` in one write transaction of the file and commits it; false (the file unchanged) on any failure.
bool writeFile(const QString &path, QString *error, const std::function<bool(ExchangeFile &)> &work)
{
    ExchangeFile f(path, true);
    if (!f.ok() || !work(f) || !f.commit())
        return failed(error, f.error());
    return true;
}

QVariantList lineValues(const ScreenLine &l)
{
    return {l.goodname2, l.okind, l.gnote2, l.rem, stored(l.tradeqty), stored(l.saleprice), qint64(l.prtmark)};
}

const char *const kInsertLine = "INSERT INTO scr2_datai (goodname2, okind, gnote2, rem, tradeqty, saleprice, prtmark, "
                                "pkno, bpkno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

QString setting(QChar key, int position, int length)
{
    return runtime::getNmark(key, position, length);
}

} // namespace

ScreenLine screenLineOf(const engine::ViewCursor &lines)
{
    const auto value = [&](const char *field) { return lines.value(lines.fieldIndex(QString::fromLatin1(field))); };
    const auto number = [&](const char *field) { return engine::toDecimal(value(field)).value_or(Decimal()); };
    return {value("goodname2").toString(),     value("okind").toString(), value("gnote2").toString(),
            value("rem").toString(),           number("tradeqty"),        number("saleprice"),
            int(number("prtmark").unitsAt(0)), number("pkno").unitsAt(0), number("bpkno").unitsAt(0)};
}

QString secondScreenFolder(const QString &dataFolder)
{
    const QString configured = runtime::env()._xscr2path.trimmed();
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::cleanPath(dataFolder);
}

QString secondScreenFile(const QString &dataFolder)
{
    return secondScreenFolder(dataFolder) + u"/scr2.db"_s;
}

SecondScreen::SecondScreen(const QString &filePath, bool listsLines) : m_path(filePath), m_listsLines(listsLines) {}

SecondScreen SecondScreen::forDishOrder(const QString &dataFolder)
{
    return SecondScreen(secondScreenFile(dataFolder), dishOrderListsLines());
}

bool SecondScreen::dishOrderUsesScreen()
{
    return setting(u'3', 91, 1) == u"2";
}

bool SecondScreen::dishOrderListsLines()
{
    return dishOrderUsesScreen() && setting(u'8', 390, 1) == u"1";
}

bool SecondScreen::addLine(const ScreenLine &line, QString *error)
{
    return addLines({line}, error);
}

bool SecondScreen::addLines(const std::vector<ScreenLine> &lines, QString *error)
{
    if (!m_listsLines || lines.empty())
        return true;
    return writeFile(m_path, error, [&](ExchangeFile &f) {
        for (const ScreenLine &l : lines)
            if (!f.exec(kInsertLine, lineValues(l) << l.pkno << l.bpkno))
                return false;
        return true;
    });
}

bool SecondScreen::refreshLine(const ScreenLine &line, QString *error)
{
    if (!m_listsLines)
        return true;
    return writeFile(m_path, error, [&](ExchangeFile &f) {
        return f.exec("UPDATE scr2_datai SET goodname2 = ?, okind = ?, gnote2 = ?, rem = ?, tradeqty = ?, "
                      "saleprice = ?, prtmark = ? WHERE rowid = (SELECT min(rowid) FROM scr2_datai WHERE pkno = ?)",
                      lineValues(line) << line.pkno);
    });
}

bool SecondScreen::removeLine(qint64 pkno, QString *error)
{
    if (!m_listsLines)
        return true;
    return writeFile(m_path, error,
                     [&](ExchangeFile &f) { return f.exec("DELETE FROM scr2_datai WHERE pkno = ?", {pkno}); });
}

std::optional<std::vector<ScreenLine>> SecondScreen::lines(QString *error) const
{
    std::vector<ScreenLine> out;
    ExchangeFile f(m_path, false);
    if (f.missing())
        return out;
    const bool ok =
        f.ok() && f.exec("SELECT goodname2, okind, gnote2, rem, tradeqty, saleprice, prtmark, pkno, bpkno "
                         "FROM scr2_datai ORDER BY rowid",
                         {}, [&](sqlite3_stmt *st) {
                             out.push_back({columnText(st, 0), columnText(st, 1), columnText(st, 2), columnText(st, 3),
                                            columnDecimal(st, 4), columnDecimal(st, 5), sqlite3_column_int(st, 6),
                                            sqlite3_column_int64(st, 7), sqlite3_column_int64(st, 8)});
                         });
    if (!ok) {
        failed(error, f.error());
        return std::nullopt;
    }
    return out;
}

bool SecondScreen::writeSummary(const ScreenSummary &s, QString *error)
{
    return writeFile(m_path, error, [&](ExchangeFile &f) {
        return f.exec(
            "UPDATE scr2_data SET scr_line1 = ?, scr_line2 = ?, scr_line3 = ?, itemcount = ?, tamount = ?, "
            "cashpay = ?, retcash = ?",
            {s.line1, s.line2, s.line3, qint64(s.itemcount), stored(s.tamount), stored(s.cashpay), stored(s.retcash)});
    });
}

std::optional<ScreenSummary> SecondScreen::summary(QString *error) const
{
    ExchangeFile f(m_path, false);
    if (f.missing())
        return ScreenSummary{};
    std::optional<ScreenSummary> out;
    const bool ok =
        f.ok() && f.exec("SELECT scr_line1, scr_line2, scr_line3, itemcount, tamount, cashpay, retcash "
                         "FROM scr2_data ORDER BY rowid LIMIT 1",
                         {}, [&](sqlite3_stmt *st) {
                             out = ScreenSummary{columnText(st, 0),         columnText(st, 1),    columnText(st, 2),
                                                 sqlite3_column_int(st, 3), columnDecimal(st, 4), columnDecimal(st, 5),
                                                 columnDecimal(st, 6)};
                         });
    if (!ok) {
        failed(error, f.error());
        return std::nullopt;
    }
    return out.value_or(ScreenSummary{});
}

std::optional<bool> SecondScreen::claimStart(QString *error)
{
    bool start = false;
    const bool ok = writeFile(m_path, error, [&](ExchangeFile &f) {
        int first = 0;
        if (!f.exec("SELECT autoexit FROM scr2_data ORDER BY rowid LIMIT 1", {},
                    [&](sqlite3_stmt *st) { first = sqlite3_column_int(st, 0); }))
            return false;
        start = first < 0;
        return !start || f.exec("UPDATE scr2_data SET autoexit = 1, scr_line1 = '', scr_line2 = '', scr_line3 = '', "
                                "itemcount = 0, tamount = '0', cashpay = '0', retcash = '0'",
                                {});
    });
    if (!ok)
        return std::nullopt;
    return start;
}

std::optional<int> SecondScreen::autoexit(QString *error) const
{
    ExchangeFile f(m_path, false);
    if (f.missing()) {
        failed(error, u"scr2_data"_s);
        return std::nullopt;
    }
    std::optional<int> out;
    if (!f.ok() || !f.exec("SELECT autoexit FROM scr2_data ORDER BY rowid LIMIT 1", {},
                           [&](sqlite3_stmt *st) { out = sqlite3_column_int(st, 0); })) {
        failed(error, f.error());
        return std::nullopt;
    }
    return out;
}

ScreenSummary summaryOf(const ShownLine &line, int lineCount, const Decimal &amount, const Decimal &tax,
                        int quantityDecimals, int priceDecimals, int amountDecimals)
{
    ScreenSummary s;
    s.line1 = line.goodname2.trimmed() + line.rem.trimmed();
    s.line2 = line.tradeqty.toString(quantityDecimals) + u" X "_s + line.saleprice.toString(priceDecimals) + u"="_s +
              database::rules::lineAmount(line.tradeqty, line.saleprice, amountDecimals).toString(amountDecimals);
    s.itemcount = lineCount;
    s.tamount = (tax + amount).round(amountDecimals);
    return s;
}

int dishOrderPoleWidth()
{
    const int w = setting(u'8', 397, 2).trimmed().toInt();
    return w > 0 ? w : 30;
}

std::optional<pole::Layout> dishOrderPoleLayout()
{
    const QString kind = setting(u'7', 367, 1);
    if (setting(u'8', 396, 1) == u"0") {
        if (kind == u"0")
            return pole::Layout::C1;
        if (kind == u"1")
            return pole::Layout::C4;
        if (kind == u"2")
            return pole::Layout::C5;
        return std::nullopt;
    }
    if (kind == u"1")
        return pole::Layout::E2;
    if (kind == u"2")
        return pole::Layout::E4;
    return pole::Layout::E1;
}

void showOrder(CustomerDisplayPort &qvmscom, int port, SecondScreen &screen, const ShownLine &line, int lineCount,
               const Decimal &amount, const Decimal &tax)
{
    const int qd = runtime::quantityDecimals(), pd = runtime::priceDecimals(), ad = runtime::amountDecimals();
    const QString use = setting(u'3', 91, 1);
    const bool poleWorks = testDisplayPort(qvmscom, port);
    if (use == u"1" && poleWorks) {
        const std::optional<pole::Layout> layout = dishOrderPoleLayout();
        if (!layout)
            return;
        pole::Values v;
        v.name = line.goodname2;
        v.quantity = line.tradeqty;
        v.amount = database::rules::lineAmount(line.tradeqty, line.saleprice, ad);
        v.total = tax + amount;
        v.width = dishOrderPoleWidth();
        v.quantityDecimals = qd;
        v.amountDecimals = ad;
        writeLayout(qvmscom, port, *layout, v);
    } else if (use == u"2") {
        screen.writeSummary(summaryOf(line, lineCount, amount, tax, qd, pd, ad));
    }
}

void showOrder(tshost &host)
{
    ShownLine line;
    engine::DataSession *session = host.session();
    if (engine::ViewCursor *lines = session ? session->viewCursor(u"opitem_v"_s) : nullptr;
        lines && !lines->eof() && !lines->bof()) {
        const auto value = [&](const char *field) {
            return lines->value(lines->fieldIndex(QString::fromLatin1(field)));
        };
        line.goodname2 = value("goodname2").toString();
        line.rem = value("rem").toString();
        line.tradeqty = engine::toDecimal(value("tradeqty")).value_or(Decimal());
        line.saleprice = engine::toDecimal(value("saleprice")).value_or(Decimal());
    }
    // The name in its field's full width, as the display takes it.
    const engine::Database &db = host.data().database();
    if (const engine::TableDef *t = db.table(u"TOPITEM"_s))
        if (const engine::FieldDef *f = t->field(u"goodname2"_s))
            line.goodname2 = engine::big5::pad(engine::big5::cut(line.goodname2, f->width), f->width);
    const auto figure = [&](const char *box) {
        auto *b = host.findChild<framework::getkey *>(QString::fromLatin1(box));
        return b ? Decimal::parse(b->value()).value_or(Decimal()) : Decimal();
    };
    auto *count = host.findChild<framework::stextbox *>(u"stextbox8"_s);
    SecondScreen screen = SecondScreen::forDishOrder(db.dataFolder());
    showOrder(host.qvmscom(), host.pdispport, screen, line, count ? count->text().trimmed().toInt() : 0,
              figure("getkey6"), figure("getkey7"));
}

} // namespace touchkit
