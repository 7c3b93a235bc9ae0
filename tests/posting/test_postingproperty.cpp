// The posting run's promises over random transfers of the six members (the sales and the purchase side's): random
// documents (customers, dates and billing months, tax kinds, rates, 0 and 2 amount decimals), random ticks, kinds,
// numbering formats and balancing templates. Every voucher balances as stored, the vouchers post the documents'
// converted totals, every posted document carries its voucher and loads no more, a save failing at any of its writes
// leaves ST, SG and GA as they were, the counters apart, and deleting the transfer afterwards changes SG alone.

#include "postingfixture.h"

#include "database/rules/currency.h"
#include "database/rules/vouchers.h"
#include "posting/postingmembers.h"
#include "posting/purchasemembers.h"
#include "posting/transferdelete.h"
#include "support/storedrows.h"

#include <random>

namespace postingtest {
namespace {

using engine::Decimal;
using posting::Kind;

struct TemplateLine
{
    const char *itemno;
    int debit, credit;
    bool smark;
};
// A template that balances for every document of its member, and how many times its debits make the total.
struct Balanced
{
    std::vector<TemplateLine> lines;
    int totals;
};

class PostingPropertyTest : public PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        testsupport::mark(u'1', 31, u"0"_s);
        testsupport::mark(u'4', 31, u" "_s);
        // The same partners as customers and as suppliers.
        for (const auto &[master, code, name, accounts] : {std::tuple{u"CTM"_s, u"ctmno"_s, u"ctmname"_s, u"CTMITEM"_s},
                                                           {u"SUP"_s, u"supno"_s, u"supname"_s, u"SUPITEM"_s}}) {
            for (const char *c : {"C001", "C002", "C003"})
                add(master, {{code, QString::fromLatin1(c)}, {name, u"大同公司股份"_s + QLatin1StringView(c)}});
            add(accounts, {{code, u"C001"_s}, {u"itemno1"_s, u"1143-001"_s}, {u"itemno2"_s, u"1141-001"_s}});
            add(accounts, {{code, u"C002"_s}, {u"itemno1"_s, u"1141-002"_s}, {u"itemno2"_s, QString()}});
        }
    }

    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    bool coin(int percent = 50) { return pick(1, 100) <= percent; }
    // An amount of the decimals d, 1 to 100,000.
    Decimal amount(int d)
    {
        const Decimal units = Decimal::fromInt(pick(1, d == 0 ? 100000 : 10000000));
        return d == 0 ? units : *units.divided(Decimal::fromInt(100), 2);
    }

    // Random documents of the member, in ST.
    void makeDocuments(const posting::RunMember &m, int count, int d)
    {
        for (int i = 0; i < count; ++i) {
            const QString no = u"D%1"_s.arg(i + 1, 4, 10, QChar(u'0'));
            const QString ctm = u"C00%1"_s.arg(pick(1, 4)); // C004 has neither name nor accounts
            const QDate date(2025, pick(2, 4), pick(1, 28));
            const bool foreign = coin(40);
            const char *rates[] = {"0", "1", "30", "2.5", "31.25"};
            const QVariant rate = QVariant::fromValue(Decimal::fromString(QString::fromLatin1(rates[pick(0, 4)])));
            const QString curtype = foreign ? u"USD"_s : QString();
            if (settles(m)) {
                const char *months[] = {"", "1403", "1404", "202503", "202504"};
                Decimal parts[5];
                Decimal total;
                for (Decimal &p : parts) {
                    p = coin(60) ? amount(d) : Decimal();
                    total += p;
                }
                if (total.isZero())
                    total = parts[0] = amount(d);
                add(m.documentTable, {{u"cashino"_s, no},
                                      {m.partnerField, ctm},
                                      {u"datadate"_s, date},
                                      {u"monthsec"_s, QString::fromLatin1(months[pick(0, 4)])},
                                      {u"cashpay"_s, QVariant::fromValue(parts[0])},
                                      {u"checkpay"_s, QVariant::fromValue(parts[1])},
                                      {u"dispay"_s, QVariant::fromValue(parts[2])},
                                      {u"prepay"_s, QVariant::fromValue(parts[3])},
                                      {u"backpay"_s, QVariant::fromValue(parts[4])},
                                      {u"totpay"_s, QVariant::fromValue(total)},
                                      {u"curtype"_s, curtype},
                                      {u"exrate"_s, rate}});
                continue;
            }
            const int taxmark = pick(1, 3);
            const Decimal total = amount(d);
            const Decimal tax = taxmark == 3 ? Decimal() : (total - *total.divided(Decimal::fromString(u"1.05"_s), d));
            add(m.documentTable, {{u"tradeno"_s, no},
                                  {m.partnerField, ctm},
                                  {u"tradedate"_s, date},
                                  {u"taxmark"_s, dec(taxmark)},
                                  {u"amount"_s, QVariant::fromValue(total - tax)},
                                  {u"tax"_s, QVariant::fromValue(tax.round(0))},
                                  {u"tamount"_s, QVariant::fromValue(total - tax + tax.round(0))},
                                  {u"curtype"_s, curtype},
                                  {u"exrate"_s, rate}});
        }
    }

    // The receipts and the payments: settlements of a billing month.
    static bool settles(const posting::RunMember &m) { return !m.monthField.isEmpty(); }

    Balanced balancedTemplate(const posting::RunMember &m)
    {
        // The advances applied are source 8 of a receipt, 9 of a payment.
        const int advance = &m == &posting::receiptMember() ? 8 : 9;
        const std::vector<Balanced> documents{
            {{{"1143-000", 3, 0, true}, {"4111-000", 0, 1, false}, {"2194-000", 0, 2, false}}, 1},
            {{{"4171-000", 1, 0, false}, {"2194-000", 2, 0, false}, {"1141-000", 0, 3, true}}, 1},
            {{{"1143-000", 3, 3, true}, {"1141-000", 3, 0, true}, {"4111-000", 0, 1, false}, {"2194-000", 0, 2, false}},
             2},
        };
        const std::vector<Balanced> receipts{
            {{{"1111-000", 4, 0, false},
              {"1121-000", 5, 0, false},
              {"4114-000", 6, 0, false},
              {"2131-000", advance, 0, false},
              {"4171-000", 7, 0, false},
              {"1143-000", 0, 3, true}},
             1},
            {{{"1111-000", 4, 0, false}, {"1121-000", 21, 0, false}, {"1141-000", 0, 3, true}}, 1},
            {{{"1143-000", 3, 0, true}, {"1111-000", 0, 4, false}, {"2199-000", 0, 21, false}}, 1},
        };
        const std::vector<Balanced> &from = settles(m) ? receipts : documents;
        const Balanced &t = from[pick(0, int(from.size()) - 1)];
        int line = 0;
        for (const TemplateLine &l : t.lines)
            templateLine(u"01"_s, ++line, QString::fromLatin1(l.itemno), l.debit, l.credit, l.smark);
        return t;
    }

    // A document's total as the vouchers post it.
    Decimal convertedTotal(const posting::RunMember &m, const posting::RunDocument &doc) const
    {
        if (!m_settings.convert)
            return doc.total;
        const auto local = [&](const Decimal &a) {
            return database::rules::toLocal(a, doc.exrate, m_settings.decimals);
        };
        if (settles(m))
            return local(doc.cash) + local(doc.cheques) + local(doc.discount) + local(doc.advance) + local(doc.returns);
        return local(doc.amount) + local(doc.tax);
    }

    // Every row of ST, SG and GA but the voucher and transfer counters (with them when `counters`), and but the rows
    // of the member's transfer `without` when it is not empty.
    QString stored(bool counters = false, const posting::RunMember *m = nullptr, const QString &without = QString())
    {
        QString out;
        for (const QString &name : {u"ST"_s, u"SG"_s, u"GA"_s}) {
            const QString schema = engine::Database::schemaFor(name);
            for (const engine::TableDef &t : db().catalogue(name).tables) {
                if (!counters && (t.name == u"SEQNO"_s || t.name == u"TSEQNO"_s))
                    continue;
                QStringList columns;
                for (const engine::FieldDef &f : t.fields)
                    columns << u"quote(%1)"_s.arg(f.name);
                const bool transfer = m && (t.name == m->header || t.name == m->documents || t.name == m->lines);
                const QString where = transfer && !without.isEmpty() ? u"WHERE tranno <> ?"_s : QString();
                out += t.name + u":"_s +
                       testsupport::queryColumn(db(),
                                                u"SELECT %1 FROM %2.%3 %4 ORDER BY recno"_s.arg(
                                                    columns.join(u"||','||"_s), schema, t.name, where),
                                                where.isEmpty() ? QVariantList() : QVariantList{without})
                           .join(u";"_s) +
                       u"\n"_s;
            }
        }
        return out;
    }

    // Makes every write of the save's transaction after the first `n` fail (0: none).
    void failAfter(int n, const posting::RunMember &m)
    {
        if (!m_triggers) {
            db().exec(u"CREATE TEMP TABLE IF NOT EXISTS writes(n)"_s);
            db().exec(u"CREATE TEMP TABLE IF NOT EXISTS failing(k)"_s);
            db().exec(u"INSERT INTO failing SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM failing)"_s);
            const auto trigger = [&](const QString &table, const char *event) {
                ASSERT_TRUE(db().exec(
                    u"CREATE TEMP TRIGGER IF NOT EXISTS fail_%1_%2 BEFORE %2 ON %3.%1 "
                    u"WHEN (SELECT k FROM failing) > 0 BEGIN INSERT INTO writes VALUES (1); "
                    u"SELECT RAISE(ABORT, 'injected') WHERE (SELECT count(*) FROM writes) >= "
                    u"(SELECT k FROM failing); END"_s.arg(table, QLatin1StringView(event),
                                                          engine::Database::schemaFor(db().databaseOf(table)))))
                    << table.toStdString();
            };
            for (const QString &t : {m.header, m.documents, m.lines, u"ACC"_s, u"ACITEM"_s})
                trigger(t, "INSERT");
            trigger(m.documentTable, "UPDATE");
            m_triggers = true;
        }
        db().exec(u"DELETE FROM writes"_s);
        db().exec(u"UPDATE failing SET k = ?"_s, {n});
    }

    void clear(const posting::RunMember &m)
    {
        for (const QString &t : {m.documentTable, m.header, m.documents, m.lines, u"ACC"_s, u"ACITEM"_s, u"SEQNO"_s,
                                 u"TSEQNO"_s, u"MODELI"_s})
            db().exec(u"DELETE FROM %1.%2"_s.arg(engine::Database::schemaFor(db().databaseOf(t)), t));
    }

    std::mt19937 m_random;
    posting::RunSettings m_settings;
    bool m_triggers = false;
};

TEST_F(PostingPropertyTest, RandomTransfersBalancePostTheirTotalsAndFailWhole)
{
    const QDate transferDate(2025, 3, 20);
    for (const posting::RunMember *m :
         {&posting::salesMember(), &posting::returnMember(), &posting::receiptMember(), &posting::purchaseMember(),
          &posting::purchaseReturnMember(), &posting::paymentMember()}) {
        m_triggers = false;
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(m->name.toStdString() + " seed " + std::to_string(seed));
            m_random.seed(seed);
            clear(*m);
            const char *formats[] = {"0", "2", "3"};
            m_settings = {};
            m_settings.decimals = coin() ? 2 : 0;
            m_settings.twoPart = coin();
            m_settings.kind1TransferDate = coin();
            m_settings.convert = coin();
            m_settings.format = QString::fromLatin1(formats[pick(0, 2)]);
            testsupport::mark(u'3', 243, m_settings.format);
            const Kind kind = Kind(pick(1, 3));
            makeDocuments(*m, pick(1, 7), m_settings.decimals);
            const Balanced model = balancedTemplate(*m);

            posting::PostingRun run(db().defaultSession(), *m, m_settings);
            QString err;
            ASSERT_TRUE(run.load(QDate(2025, 2, 1), QDate(2025, 4, 30), QString(), &err)) << err.toStdString();
            QStringList unticked;
            Decimal expected;
            std::map<QString, QString> partnerOf;
            for (int i = 0; i < int(run.documents().size()); ++i) {
                const posting::RunDocument &doc = run.documents()[i];
                partnerOf[doc.number] = doc.partner;
                if (coin(80)) {
                    run.tick(i, true);
                    expected += convertedTotal(*m, doc) * Decimal::fromInt(model.totals);
                } else {
                    unticked << doc.number;
                }
            }
            ASSERT_TRUE(run.generate(u"01"_s, kind, transferDate, &err)) << err.toStdString();

            // A save failing at its first, second … write leaves everything as it was; the next one saves.
            const QString before = stored();
            const bool failEverywhere = seed <= 3;
            posting::SaveOutcome out;
            int writes = 0;
            for (int n = failEverywhere ? 1 : 0;; ++n) {
                failAfter(n, *m);
                out = run.save(u"01"_s, kind, transferDate, transferDate);
                writes = n - 1;
                if (out.ok || n == 0 || n > 400)
                    break;
                ASSERT_EQ(out.message, u"S存檔不成功,請重存!"_s) << "failing at write " << n;
                ASSERT_EQ(stored(), before) << "failing at write " << n;
            }
            failAfter(0, *m);
            ASSERT_TRUE(out.ok) << out.message.toStdString() << out.detail.toStdString();
            if (failEverywhere) { // the header, a document, its stamp, a line of each table, a voucher at least
                EXPECT_GE(writes, 6);
            }

            // Each voucher balances as stored and its header carries the sums of its lines.
            for (const QString &accno : out.vouchers)
                EXPECT_TRUE(database::rules::checkStoredTransferVoucher(db(), accno, &err)) << err.toStdString();
            EXPECT_EQ(count(u"SELECT count(*) FROM ACC"_s), out.vouchers.size());
            if (kind == Kind::All) {
                EXPECT_LE(out.vouchers.size(), 1);
            }
            // The vouchers post the documents' converted totals.
            EXPECT_EQ(count(u"SELECT coalesce(sum(pricea), 0) FROM ACITEM"_s),
                      (expected * Decimal::fromInt(100)).toString(0).toLongLong()); // hundredths as stored
            // Every posted document carries its voucher: kind 1 its own, kind 3 its partner's, kind 2 the one.
            const QString owner = kind == Kind::PerDocument ? u"tradeno"_s : m->partnerField;
            for (const QString &row : testsupport::queryColumn(
                     db(), u"SELECT %1 || '|' || accno FROM %2 WHERE coalesce(accno, '') <> ''"_s.arg(
                               m->numberField, m->documentTable))) {
                const QString doc = row.section(u'|', 0, 0);
                const QString accno = row.section(u'|', 1);
                EXPECT_FALSE(unticked.contains(doc)) << doc.toStdString();
                EXPECT_TRUE(out.vouchers.contains(accno)) << accno.toStdString();
                if (kind != Kind::All) {
                    const QString sql = u"SELECT count(*) FROM ACITEM WHERE accno = ? AND coalesce(%1, '') <> ?"_s;
                    const QString mine = kind == Kind::PerDocument ? doc : partnerOf[doc];
                    EXPECT_EQ(db().scalar(sql.arg(owner), {accno, mine}).toLongLong(), 0) << doc.toStdString();
                }
            }
            EXPECT_EQ(count(u"SELECT count(*) FROM %1 WHERE coalesce(accno, '') = ''"_s.arg(m->documentTable)),
                      unticked.size());
            // … and loads no more: a load offers exactly the unticked ones.
            posting::PostingRun again(db().defaultSession(), *m, m_settings);
            ASSERT_TRUE(again.load(QDate(2025, 2, 1), QDate(2025, 4, 30), QString(), &err));
            QStringList offered;
            for (const posting::RunDocument &doc : again.documents())
                offered << doc.number;
            offered.sort();
            unticked.sort();
            EXPECT_EQ(offered, unticked);

            // A delete takes the transfer's own rows out of SG and changes nothing else: the vouchers, the stamps
            // and both counters stay, so what was posted loads no more.
            const QString kept = stored(true, m, out.transfer);
            ASSERT_NE(kept, stored(true)) << "the transfer is stored";
            ASSERT_TRUE(posting::deleteTransfer(db(), *m, out.transfer, &err)) << err.toStdString();
            EXPECT_EQ(stored(true), kept);
            ASSERT_TRUE(again.load(QDate(2025, 2, 1), QDate(2025, 4, 30), QString(), &err));
            EXPECT_EQ(int(again.documents().size()), unticked.size());
        }
    }
}

} // namespace
} // namespace postingtest
