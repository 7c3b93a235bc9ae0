// A transfer's delete without its window: its header, documents and voucher lines go in one transaction; the
// vouchers, the documents' stamps and the counters stay, and another transfer is untouched.

#include "postingfixture.h"

#include "posting/postingrun.h"
#include "posting/transferdelete.h"
#include "support/storedrows.h"

namespace postingtest {
namespace {

class TransferDelete : public PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        testsupport::mark(u'1', 31, u"0"_s);
        m_settings.format = u"0"_s;
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"東元"_s}});
        for (const auto &[line, itemno, dbno1, dbno2] :
             {std::tuple{1, u"1143-000"_s, 3, 0}, {2, u"4111-000"_s, 0, 1}, {3, u"2194-000"_s, 0, 2}})
            testsupport::addRow(db(), u"MODELI"_s,
                                {{u"modelno"_s, u"01"_s},
                                 {u"line_no"_s, dec(line)},
                                 {u"itemno"_s, itemno},
                                 {u"dbno1"_s, dec(dbno1)},
                                 {u"dbno2"_s, dec(dbno2)}});
    }
    // One sale posted by a transfer of its own; the transfer number.
    QString post(const QString &sale, int day)
    {
        add(u"OUTP"_s, {{u"tradeno"_s, sale},
                        {u"ctmno"_s, u"C001"_s},
                        {u"tradedate"_s, QDate(2025, 3, day)},
                        {u"amount"_s, dec(100)},
                        {u"tax"_s, dec(5)},
                        {u"tamount"_s, dec(105)}});
        posting::PostingRun run(db().defaultSession(), posting::salesMember(), m_settings);
        QString err;
        EXPECT_TRUE(run.load(QDate(2025, 3, day), QDate(2025, 3, day), QString(), &err)) << err.toStdString();
        run.tick(0, true);
        EXPECT_TRUE(run.generate(u"01"_s, posting::Kind::PerDocument, QDate(2025, 3, 15), &err));
        const posting::SaveOutcome out = run.save(u"01"_s, posting::Kind::PerDocument, QDate(2025, 3, 15), {});
        EXPECT_TRUE(out.ok) << out.message.toStdString();
        return out.transfer;
    }
    std::string untouched()
    {
        return stored(u"ACC"_s, {u"accno"_s, u"tpricea"_s}) + "|" + stored(u"ACITEM"_s, {u"accno"_s, u"line_no"_s}) +
               "|" + stored(u"OUTP"_s, {u"tradeno"_s, u"accno"_s}) + "|" + stored(u"SEQNO"_s, {u"seqno"_s}) + "|" +
               stored(u"TSEQNO"_s, {u"outpseqno"_s});
    }
    posting::RunSettings m_settings;
};

TEST_F(TransferDelete, RemovesTheTransfersRowsOnlyAndNothingOfAnother)
{
    const QString first = post(u"B0001"_s, 10);
    const QString second = post(u"B0002"_s, 11);
    ASSERT_EQ(first, u"A00001"_s);
    const std::string before = untouched();
    ASSERT_EQ(stored(u"OUTP"_s, {u"tradeno"_s, u"accno"_s}), "B0001:A14030001 B0002:A14030002");

    QString err;
    ASSERT_TRUE(posting::deleteTransfer(db(), posting::salesMember(), first, &err)) << err.toStdString();
    for (const QString &table : {u"OUTPACC"_s, u"OUTPACC1"_s, u"OUTPACC2"_s})
        EXPECT_EQ(count(u"SELECT count(*) FROM %1 WHERE tranno = '%2'"_s.arg(table, first)), 0) << table.toStdString();
    EXPECT_EQ(stored(u"OUTPACC"_s, {u"tranno"_s}), second.toStdString());
    EXPECT_EQ(count(u"SELECT count(*) FROM OUTPACC1"_s), 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM OUTPACC2"_s), 3);
    // The vouchers, the stamps and the counters as they were: the sales stay posted.
    EXPECT_EQ(untouched(), before);

    // A number no transfer has: refused, nothing changed.
    EXPECT_FALSE(posting::deleteTransfer(db(), posting::salesMember(), first, &err));
    EXPECT_EQ(count(u"SELECT count(*) FROM OUTPACC2"_s), 3);
    EXPECT_EQ(untouched(), before);
}

} // namespace
} // namespace postingtest
