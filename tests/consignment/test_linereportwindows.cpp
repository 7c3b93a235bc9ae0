// The return and consignment sale line reports as the clerk runs them: opened by their menu names, a range typed,
// the print bar's data export answered for the raw data, the exported rows compared.

#include "cabinetfixture.h"

#include "consignment/pctmqty.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "support/toolbox.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

using namespace cabinettest;
using consignment::LineReportWindow;

class LineReportWindows : public CabinetTest
{
protected:
    void SetUp() override
    {
        CabinetTest::SetUp();
        testsupport::useProgramFolder(m_program, {"tmp", "prg", "rpt"});
        framework::setDesktopOpener([this](const QString &f) {
            m_opened << f;
            return true;
        });
        add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"業務一"_s}});
    }
    void TearDown() override
    {
        framework::setDesktopOpener({});
        CabinetTest::TearDown();
    }

    // A document of `header` with lines of `lines` (goods and quantity), dated and of a customer.
    void addDocument(const QString &header, const QString &lines, const QString &number, const QDate &date,
                     const QString &ctmno, std::vector<detail::FieldValue> extra,
                     const QList<std::pair<QString, QString>> &items)
    {
        extra.push_back({u"upno"_s, number});
        extra.push_back({u"tradedate"_s, date});
        extra.push_back({u"ctmno"_s, ctmno});
        extra.push_back({u"salesno"_s, u"S1"_s});
        add(header, extra);
        for (int i = 0; i < items.size(); ++i)
            add(lines, {{u"upno"_s, number},
                        {u"line_no"_s, num(QByteArray::number(i + 1).constData())},
                        {u"goodno"_s, items[i].first},
                        {u"tradeqty"_s, num(items[i].second.toLatin1().constData())},
                        {u"ctmno"_s, ctmno},
                        {u"tradedate"_s, date}});
    }

    // A range panel's two boxes typed from the keyboard.
    static void typeRange(framework::pchoice_w *range, const QString &from, const QString &to)
    {
        testsupport::retype(range->xbeginno(), from);
        testsupport::retype(range->xendno(), to);
        testsupport::key(Qt::Key_Tab);
    }

    // The print bar's data export with no export program of the window's: "export the raw data" answered Yes;
    // the rows of the file handed to the spreadsheet as "number/goods/quantity".
    QStringList exportedRows(LineReportWindow *w)
    {
        const qsizetype before = m_opened.size();
        const int seen = boxes.count();
        boxes.answer({{Qt::Key_Return}});
        QTest::mouseClick(w->printBar()->button(u"exportbtn"_s), Qt::LeftButton);
        if (!testsupport::waitFor([&] { return m_opened.size() > before; })) {
            ADD_FAILURE() << "nothing exported: " << boxes.texts().join(u'|').toStdString();
            return {};
        }
        EXPECT_TRUE(boxes.texts().mid(seen).join(u'|').contains(u"以原始資料匯出EXCEL"_s));
        QFile csv(m_opened.last());
        if (!csv.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no file " << m_opened.last().toStdString();
            return {};
        }
        QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
        const QStringList head = lines.takeFirst().trimmed().split(u',');
        const qsizetype number = head.indexOf(u"upno"_s), goods = head.indexOf(u"goodno"_s),
                        quantity = head.indexOf(u"tradeqty"_s);
        EXPECT_TRUE(number >= 0 && goods >= 0 && quantity >= 0) << head.join(u',').toStdString();
        QStringList out;
        for (const QString &line : lines) {
            const QStringList cells = line.trimmed().split(u',');
            out << cells.value(number).trimmed() + u'/' + cells.value(goods).trimmed() + u'/' +
                       testsupport::plainNumber(cells.value(quantity).trimmed());
        }
        return out;
    }

    QTemporaryDir m_program;
    QStringList m_opened;
};

TEST_F(LineReportWindows, TheReturnLinesOfTheCustomersTypedAreExported)
{
    addDocument(u"UPOB"_s, u"UPITEM"_s, u"R01"_s, QDate(2026, 12, 20), u"C001"_s, {},
                {{u"G1"_s, u"3"_s}, {u"G2"_s, u"2"_s}});
    addDocument(u"UPOB"_s, u"UPITEM"_s, u"R02"_s, QDate(2026, 12, 21), u"C002"_s, {}, {{u"G1"_s, u"1"_s}});
    auto *w = testsupport::openFromMenu<LineReportWindow>(u"mmenu"_s, u"寄櫃退貨明細報表"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"寄售退貨明細表"_s);
    EXPECT_EQ(exportedRows(w), (QStringList{u"R01/G1/3"_s, u"R01/G2/2"_s, u"R02/G1/1"_s})) << "the ranges as opened";
    typeRange(w->customers(), u"C002"_s, u"C002"_s);
    EXPECT_EQ(exportedRows(w), QStringList{u"R02/G1/1"_s});
    typeRange(w->customers(), u"C001"_s, u"C002"_s);
    typeRange(w->goods(), u"G2"_s, u"G2"_s);
    EXPECT_EQ(exportedRows(w), QStringList{u"R01/G2/2"_s});
}

// The sale lines by the settlement option: a sale paid in full is settled, one with a balance open, "全部" both.
TEST_F(LineReportWindows, TheSaleLinesOfEachSettlementOptionAreExported)
{
    addDocument(u"UPOI"_s, u"UPOITEM"_s, u"U01"_s, QDate(2026, 12, 20), u"C001"_s,
                {{u"tamount"_s, num("300")}, {u"moneypay"_s, num("300")}}, {{u"G1"_s, u"2"_s}});
    addDocument(u"UPOI"_s, u"UPOITEM"_s, u"U02"_s, QDate(2026, 12, 21), u"C002"_s,
                {{u"tamount"_s, num("200")}, {u"moneypay"_s, num("50")}}, {{u"G2"_s, u"1"_s}, {u"G1"_s, u"4"_s}});
    auto *w = testsupport::openFromMenu<LineReportWindow>(u"mmenu"_s, u"寄售銷貨明細報表"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"寄售銷貨明細表"_s);
    ASSERT_TRUE(w->settlement());
    struct Case
    {
        int option;
        QStringList rows;
    };
    for (const Case &c : {Case{1, {u"U01/G1/2"_s}}, Case{2, {u"U02/G2/1"_s, u"U02/G1/4"_s}},
                          Case{3, {u"U01/G1/2"_s, u"U02/G2/1"_s, u"U02/G1/4"_s}}}) {
        SCOPED_TRACE(c.option);
        // On the option's mark, where a clerk clicks it.
        QRadioButton *option = w->settlement()->button(c.option);
        testsupport::click(option, QPoint(8, option->height() / 2));
        ASSERT_EQ(w->settlement()->value(), c.option);
        EXPECT_EQ(exportedRows(w), c.rows);
    }
    typeRange(w->goods(), u"G1"_s, u"G1"_s);
    EXPECT_EQ(exportedRows(w), (QStringList{u"U01/G1/2"_s, u"U02/G1/4"_s}));
}

} // namespace
