// The batch print's layout variables, made from its headers in stored form, against those the sales window's own
// print makes for the same document: every name and every value, under formats '0' and '2', with and without
// 不印單價, over sales whose customer, salesperson or footer is not on file, codes and texts stored with trailing
// blanks, amounts with decimals and an empty date, in an order where each looked-up row and amount comes back after
// another.

#include "printfixture.h"

#include "engine/database.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "sales/pdayoutp.h"
#include "sales/poutput.h"
#include "support/whenopen.h"

#include <QPrinter>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;
using framework::stdforms;
using sales::PrintKind;

class BatchVariablesTest : public printtest::PrintTest
{
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(m_program.filePath(u"out.pdf"_s));
    }

    // A value as the layouts print it: its type and its text (a figure at its own decimals, a date in full).
    static QString shown(const QVariant &v)
    {
        const QString type = v.isValid() ? QString::fromLatin1(v.typeName()) : u"invalid"_s;
        if (v.metaType() == QMetaType::fromType<engine::Decimal>())
            return type + u' ' + v.value<engine::Decimal>().toString();
        if (v.typeId() == QMetaType::QDate)
            return type + u' ' + (v.toDate().isNull() ? u"null"_s : v.toDate().toString(Qt::ISODate));
        return type + u" '"_s + v.toString() + u'\'';
    }

    // The variables the sales window's print (`poutput`) hands to the output for the document `tradeno`.
    QVariantMap ownPrint(printtest::SalesHost *host, const QString &tradeno, bool noPrices)
    {
        host->show(tradeno);
        host->session()->setVariable(u"lcTradeno"_s, tradeno);
        QVariantMap values;
        testsupport::whenOpen(u"poutput"_s, [&](stdforms *w) {
            auto *p = static_cast<sales::poutput *>(w);
            p->noPriceBox()->setChecked(noPrices);
            p->run(1, 0, 0, QString());
            values = p->lastValues();
            p->printBar()->button(u"exitbtn"_s)->click();
        });
        framework::callWindow(u"poutput"_s, {}, host);
        return values;
    }
};

TEST_F(BatchVariablesTest, EachDocumentsVariablesAreThoseTheSalesWindowsOwnPrintMakes)
{
    add(u"SALES"_s, {{u"salesno"_s, u"S02"_s}, {u"salesname"_s, u"張業務"_s}});
    add(u"SIG"_s, {{u"signo"_s, u"02"_s}, {u"line_2"_s, u"第二種頁尾"_s}});
    const auto figure = [](const char *d) { return QVariant::fromValue(doctest::dec(QString::fromLatin1(d))); };
    // The full customer, one not on file, one with its name alone, the full one again (its code stored with
    // trailing blanks), twice in a row, then one not on file again; the salespeople and footers in another rhythm.
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(2),
            {{u"amount"_s, figure("1296.5")},
             {u"tax"_s, figure("64.83")},
             {u"taxmark"_s, 2},
             {u"payment"_s, u"月結"_s},
             {u"udfkey1"_s, u"自訂一"_s}});
    addSale(u"A002"_s, u"C404"_s, QDate(2026, 3, 2), u"W1"_s, lines(1),
            {{u"salesno"_s, u"S99"_s}, {u"signo"_s, u"99"_s}, {u"costamt"_s, figure("12.3456")}});
    addSale(u"A003"_s, u"C002"_s, QDate(2026, 3, 2), u"W2"_s, {},
            {{u"salesno"_s, u""_s}, {u"amount"_s, figure("0")}, {u"tax"_s, figure("0")}, {u"remark"_s, u""_s}});
    addSale(u"A004"_s, u"C001"_s, QDate(2026, 3, 4), u"W1"_s, lines(3),
            {{u"salesno"_s, u"S02"_s}, {u"signo"_s, u"02"_s}, {u"sendtype"_s, u"貨運"_s}, {u"curtype"_s, u"NT"_s}});
    addSale(u"A005"_s, u"C001"_s, QDate(2026, 3, 4), u"W1"_s, lines(1), {{u"tax"_s, figure("70.01")}});
    addSale(u"A006"_s, u"C404"_s, QDate(), u"W2"_s, lines(1), {{u"signo"_s, u""_s}, {u"taxmark"_s, 3}});
    // Codes and texts another program stored with trailing blanks.
    const QString outp = engine::Database::schemaFor(db().databaseOf(u"OUTP"_s)) + u".\"OUTP\""_s;
    QString error;
    for (const QString &sql : {u"UPDATE %1 SET ctmno = 'C001   ' WHERE tradeno = 'A004'"_s,
                               u"UPDATE %1 SET salesno = 'S01  ', remark = '請於月底前付款  ' WHERE tradeno = 'A005'"_s,
                               u"UPDATE %1 SET addresss = '台北市 ' WHERE tradeno IN ('A001', 'A005')"_s}) {
        ASSERT_TRUE(db().exec(sql.arg(outp), {}, &error)) << error.toStdString();
        EXPECT_GE(db().changes(), 1) << sql.toStdString();
    }
    const QStringList numbers{u"A001"_s, u"A002"_s, u"A003"_s, u"A004"_s, u"A005"_s, u"A006"_s};

    auto *host = openHost(u"A001"_s);
    ASSERT_EQ(framework::openWindowNamed(u"pdayoutp"_s, {14, 70}), framework::WindowOpening::Opened);
    auto *batch = qobject_cast<sales::pdayoutp *>(stdforms::openWindow(u"pdayoutp"_s));
    ASSERT_TRUE(batch);
    m_windows.push_back(batch);
    // Every customer, those not on file too (the range opens on those on file).
    batch->customers()->xendno()->setText(QString());
    // What only the standard print fills.
    const QStringList ownOnly{u"cCtmpo"_s, u"cUdfkey1"_s, u"cUdfkey2"_s, u"cUdfkey3"_s, u"cUdfkey4"_s, u"cUdfkey5"_s};
    int compared = 0;
    for (const QChar format : {u'0', u'2'}) {
        setMark(282, QString(format));
        for (const bool noPrices : {false, true}) {
            batch->noPriceBox()->setChecked(noPrices);
            batch->run(1, 0, 0, QString());
            ASSERT_EQ(batch->lastRun().size(), size_t(numbers.size())) << ui.texts().join(u'|').toStdString();
            for (size_t d = 0; d < batch->lastRun().size(); ++d) {
                const sales::BatchDocument &doc = batch->lastRun()[d];
                const QString no = doc.tradeno.trimmed();
                const std::string what =
                    no.toStdString() + " format " + char(format.unicode()) + (noPrices ? " no prices" : "");
                ASSERT_EQ(no, numbers.at(qsizetype(d))) << what;
                if (d == 0) {
                    EXPECT_EQ(doc.values.value(u"cCapprice"_s).toString().isEmpty(), noPrices) << what;
                }
                const QVariantMap own = ownPrint(host, no, noPrices);
                ASSERT_FALSE(own.isEmpty()) << what << " " << ui.texts().join(u'|').toStdString();
                QStringList names = own.keys();
                for (const QString &n : ownOnly)
                    names.removeOne(n);
                EXPECT_EQ(doc.values.keys(), names) << what;
                for (auto it = own.cbegin(); it != own.cend(); ++it) {
                    if (ownOnly.contains(it.key()))
                        continue;
                    EXPECT_EQ(shown(doc.values.value(it.key())), shown(it.value()))
                        << what << " " << it.key().toStdString();
                    EXPECT_EQ(doc.values.value(it.key()), it.value()) << what << " " << it.key().toStdString();
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
    // The fixture holds what the comparison is about: a customer not on file, the footer under format '2' alone,
    // an amount in words with decimals, the blanks of a stored text with trailing blanks.
    const std::vector<sales::BatchDocument> &last = batch->lastRun(); // format '2', 不印單價
    EXPECT_EQ(last[1].values.value(u"cCtmname"_s).toString(), QString());
    EXPECT_EQ(last[3].values.value(u"cLine_2"_s).toString().trimmed(), u"第二種頁尾"_s);
    EXPECT_EQ(last[3].values.value(u"cSalesname"_s).toString().trimmed(), u"張業務"_s);
    EXPECT_EQ(last[4].values.value(u"cSalesname"_s).toString().trimmed(), u"李業務"_s);
    EXPECT_EQ(last[5].values.value(u"dTradedate"_s).toDate(), QDate());
    EXPECT_EQ(last[0].values.value(u"cCapprice"_s).toString(), QString());
    EXPECT_TRUE(ui.texts().filter(QRegularExpression(u"^W"_s)).isEmpty()) << ui.texts().join(u'|').toStdString();
}

} // namespace
