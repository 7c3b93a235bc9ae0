#pragma once

// Fixture of the purchase return window's tests: the purchasing windows' data (a supplier, goods, one of which has
// another's code as its barcode, two warehouses) with returns numbered by month under head letter R in era
// years, 15 May 2024 as today, and the supplier's purchase P1 of three lines (one priced 0) on file; 3/35 "00"
// (20 blank lines after a loaded purchase). The window is opened from the main menu and driven by keys.

#include "purchasingwindowfixture.h"

#include "framework/basiccontrols.h"
#include "framework/showgrid.h"
#include "purchasing/inpback.h"
#include "support/whenopen.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace inpbacktest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using purchasing::inpback;
using purchasingwindow::shown;
using testsupport::enter;

class InpbackTest : public purchasingwindow::PurchasingWindowTest
{
protected:
    void SetUp() override
    {
        PurchasingWindowTest::SetUp();
        mark(u'1', 264, u"3"_s); // returns numbered by month: head letter, yymm, four-digit serial
        mark(u'1', 288, u"R"_s);
        mark(u'1', 31, u"0"_s);  // era years
        mark(u'1', 291, u"0"_s); // a return line priced 0 takes the goods' cost
        mark(u'3', 35, u"00"_s); // 20 blank lines after a loaded purchase
        // The program folder with the return's shipped layouts, and the temporary folder the print copies into.
        m_previousProgramFolder = runtime::env().programFolder();
        for (const char *d : {"rpt", "tmp"})
            QDir().mkpath(m_program.filePath(QString::fromLatin1(d)));
        for (const QString &f : QDir(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt")).entryList({u"rpibpfmt*.json"_s}))
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + f, m_program.filePath(u"rpt/"_s + f));
        runtime::env().setProgramFolder(m_program.path());
        runtime::env()._xtemppath = m_program.filePath(u"tmp"_s) + u'/';
        runtime::env().setClock([] { return QDateTime(kToday, QTime(9, 0)); });
        runtime::env()._xtoday = kToday;
        exec(u"UPDATE SUP SET addresss = '台中市退貨路2號'"_s);
        add(u"INP"_s, {{u"tradeno"_s, u"P1"_s},
                       {u"tradedate"_s, QDate(2024, 5, 2)},
                       {u"supno"_s, u"S1"_s},
                       {u"stno"_s, u"W1"_s},
                       {u"curtype"_s, u"NTD"_s},
                       {u"exrate"_s, num("1")},
                       {u"addresss"_s, u"台北進貨倉"_s},
                       {u"taxrate"_s, num("5")},
                       {u"tamount"_s, num("275")}});
        struct Bought
        {
            const char *goods, *qty, *price;
        };
        int n = 0;
        for (const Bought &b : {Bought{"G1", "2", "60"}, Bought{"B7", "3", "0"}, Bought{"G3", "4", "30"}})
            add(u"IPITEM"_s, {{u"tradeno"_s, u"P1"_s},
                              {u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n))},
                              {u"supno"_s, u"S1"_s},
                              {u"tradedate"_s, QDate(2024, 5, 2)},
                              {u"goodno"_s, QString::fromLatin1(b.goods)},
                              {u"tradeqty"_s, num(b.qty)},
                              {u"saleprice"_s, num(b.price)}});
    }

    void TearDown() override
    {
        PurchasingWindowTest::TearDown();
        runtime::env().setProgramFolder(m_previousProgramFolder);
    }

    inpback *openReturn() { return openWindow<inpback>(u"進貨退出管理系統"_s); }
    // The grid's lines as "line_no:goods:qty:price" (blank lines as "n::0:0").
    static QStringList gridLines(inpback *w)
    {
        QStringList out;
        framework::CursorModel *m = w->lineGrid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << shown(m->value(r, u"line_no"_s)) + u':' + m->value(r, u"goodno"_s).toString().trimmed() + u':' +
                       shown(m->value(r, u"tradeqty"_s)) + u':' + shown(m->value(r, u"saleprice"_s));
        return out;
    }
    // "代入進貨單資料" clicked as the mouse does (a typed purchase, or a refusal, opens no list).
    static void clickLoad(inpback *w) { testsupport::click(w->findChild<QPushButton *>(u"loadinp"_s)); }
    // The load with a supplier: the list `lookinp1` answered by Enter in the number of row `pick`, or by its quit
    // button when `pick` is -1.
    static void loadFromList(inpback *w, int pick)
    {
        testsupport::Pending list = testsupport::whenOpen(u"lookinp1"_s, [pick](framework::stdforms *l) {
            auto *shown = l->findChild<framework::showgrid *>();
            if (pick < 0) {
                testsupport::click(shown->command2());
                return;
            }
            testsupport::clickCell(shown->grid1(), pick, 0);
            testsupport::key(Qt::Key_Return);
        });
        clickLoad(w);
        EXPECT_TRUE(list.ran());
    }

    static inline const QDate kToday = QDate(2024, 5, 15);
    QTemporaryDir m_program;
    QString m_previousProgramFolder;
};

} // namespace inpbacktest
