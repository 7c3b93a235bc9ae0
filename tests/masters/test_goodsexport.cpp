// The goods list converted to a spreadsheet as a clerk does it: the goods window, Alt+P for its list print,
// Alt+T for the preview and conversion window, its EXCEL button, a file name and Alt+G; the sheet read back by
// the program's own spreadsheet reader.

#include "mastersfixture.h"

#include "engine/decimal.h"
#include "framework/reportoutput.h"
#include "masters/listwindows.h"
#include "masters/masterform.h"
#include "masters/masterimport.h"
#include "masters/masterwindows.h"
#include "support/keyboard.h"
#include "support/printfolders.h"
#include "support/whenopen.h"

#include <QTemporaryDir>

namespace masterstest {
namespace {

class GoodsExportTest : public MastersTest
{
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        masters::registerMasterWindows();
        masters::registerListWindows();
        framework::registerReportWindows();
        runtime::env().setProgramFolder(m_program.path());
        testsupport::usePrintFolders(m_program, {u"rpgoods"_s});
        // Right-aligned prices of four widths.
        for (const auto &[code, price] :
             {std::pair{"G01", "380"}, std::pair{"G02", "1250"}, std::pair{"G03", "99"}, std::pair{"G04", "12345.5"}})
            add(u"GOODS"_s,
                {{u"goodno"_s, QString::fromLatin1(code)},
                 {u"goodname"_s, u"茶具"_s},
                 {u"listprice"_s, QVariant::fromValue(engine::Decimal::fromString(QString::fromLatin1(price)))}});
    }
    void TearDown() override
    {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MastersTest::TearDown();
    }

    QTemporaryDir m_program;
    testsupport::RealMessageBoxes m_boxes;
};

TEST_F(GoodsExportTest, TheListAsASpreadsheetHasThePricesInTheColumnUnderTheirHeading)
{
    auto *goods = testsupport::openFromMenu<masters::MasterForm>(u"mmenu"_s, u"貨品基本資料管理系統"_s);
    ASSERT_TRUE(goods);
    const QString file = m_program.filePath(u"goods.xlsx"_s);
    testsupport::Pending options = testsupport::whenOpen(u"frmoptions"_s, [&](framework::stdforms *) {
        testsupport::retype(testsupport::focused(), file);
        testsupport::alt('G');
    });
    testsupport::Pending preview = testsupport::whenOpen(u"qvpreview"_s, [&](framework::stdforms *w) {
        testsupport::click(w->findChild<QWidget *>(u"Command5"_s));
        EXPECT_TRUE(options.ran());
        testsupport::click(w->findChild<QWidget *>(u"quitbtn"_s));
    });
    testsupport::Pending print = testsupport::whenOpen(u"pgoods"_s, [&](framework::stdforms *w) {
        testsupport::alt('T');
        EXPECT_TRUE(preview.ran());
        testsupport::click(w->findChild<QWidget *>(u"exitbtn"_s));
    });
    testsupport::alt('P');
    ASSERT_TRUE(testsupport::waitFor([&] { return print.ran(); }));

    std::vector<masters::ImportRecord> rows;
    QString error;
    ASSERT_TRUE(masters::readImportFile(masters::ImportKind::Xls, file, {}, &rows, &error)) << error.toStdString();
    // The heading 售價 over the column of the prices: every price is a number there, and they sum to the
    // list's total.
    int heading = -1, column = -1;
    for (int r = 0; r < int(rows.size()) && column < 0; ++r)
        if (const int c = int(rows.at(size_t(r)).values.indexOf(u"售價"_s)); c >= 0) {
            heading = r;
            column = c;
        }
    ASSERT_GE(column, 0);
    engine::Decimal sum;
    QStringList codes;
    for (size_t r = size_t(heading) + 1; r < rows.size(); ++r) {
        const QStringList &cells = rows.at(r).values;
        if (cells.value(0).startsWith(u'G')) {
            codes << cells.value(0);
            const auto price = engine::Decimal::parse(cells.value(column));
            ASSERT_TRUE(price) << cells.join(u'|').toStdString();
            sum += *price;
        }
    }
    EXPECT_EQ(codes, (QStringList{u"G01"_s, u"G02"_s, u"G03"_s, u"G04"_s}));
    EXPECT_EQ(sum.toString(2), u"14074.50"_s);
}

} // namespace
} // namespace masterstest
