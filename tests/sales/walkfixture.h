#pragma once

// The clerk's walks through the sales and quotation windows: the sales fixture's data folder, goods, customers
// and warehouses, every window opened from the main menu as the user opens it, keys typed into whatever has
// the focus and the program's own message boxes answered by keys.

#include "outputfixture.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/sgrid.h"
#include "masters/searchwindows.h"
#include "runtime/dates.h"
#include "sales/quot.h"
#include "support/keyboard.h"
#include "support/storedrows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace walktest {

using namespace Qt::StringLiterals;
using outputtest::dec;

using testsupport::enter;
inline void enterAll(const QStringList &texts)
{
    for (const QString &t : texts)
        enter(t);
}

using testsupport::plainNumber;

class WalkTest : public outputtest::OutputTest
{
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        // The program folder with the shipped report layouts, whatever folder the tests run in.
        m_previousProgramFolder = runtime::env().programFolder();
        QDir().mkpath(m_program.filePath(u"rpt"_s));
        for (const QString &f : QDir(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt")).entryList(QDir::Files))
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + f, m_program.filePath(u"rpt/"_s + f));
        runtime::env().setProgramFolder(m_program.path());
        masters::registerSearchWindows(); // the goods and customer search windows the program has
        addCustomer(u"C001"_s);
        addGoods(u"G1"_s, "100", "50", "0", "60");
        addGoods(u"G2"_s, "200", "30", "25", "150");
        addStock(u"W1"_s, u"G1"_s, "50");
        addStock(u"W1"_s, u"G2"_s, "30");
    }
    void TearDown() override
    {
        OutputTest::TearDown();
        runtime::env().setProgramFolder(m_previousProgramFolder);
    }

    // The rows of a table in file order (testsupport::storedRows).
    std::string stored(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }

    // Finds a document by its number through the toolbar's search window (Alt+R), as the clerk types it there.
    static void findByNumber(const QString &number)
    {
        testsupport::answerSearch(number);
        testsupport::alt('R');
    }
    // Alt+P: the print window `printWindow` opens, its preview (Alt+V) is looked at and closed (Alt+C), the print
    // window is left (Alt+H), and the document window is in front again.
    // A window its keys did not close fails the walk and is closed, so that the walk goes on instead of hanging
    // in the window's own event loop.
    void previewAndClose(QWidget *window, const QString &printWindow)
    {
        auto previewed = std::make_shared<QString>();
        const auto closedByKeys = [](QWidget *shown, const char *what) {
            auto *form = qobject_cast<framework::stdforms *>(shown);
            if (form && !form->isReleased()) {
                ADD_FAILURE() << what << " stayed open after its keys";
                form->release();
            }
        };
        testsupport::whenModalShows([closedByKeys, previewed](QWidget *print) {
            QPointer<QWidget> printGuard(print);
            testsupport::whenModalShows([closedByKeys, previewed](QWidget *preview) {
                QPointer<QWidget> previewGuard(preview);
                if (auto *form = qobject_cast<framework::stdforms *>(preview))
                    *previewed = form->formSetName();
                testsupport::alt('C');
                closedByKeys(previewGuard, "the preview");
            });
            testsupport::alt('V');
            testsupport::alt('H');
            closedByKeys(printGuard, "the print window");
        });
        testsupport::alt('P');
        EXPECT_TRUE(testsupport::waitFor([printWindow] {
            return !framework::stdforms::openWindow(printWindow) && !framework::stdforms::openWindow(u"rptview"_s);
        })) << "the print window and its preview closed";
        EXPECT_EQ(*previewed, u"rptview"_s) << "the preview showed; boxes: " << boxes.texts().join(u'|').toStdString();
        EXPECT_TRUE(testsupport::activate(window));
    }

    testsupport::RealMessageBoxes boxes;
    QTemporaryDir m_program;
    QString m_previousProgramFolder;
};

} // namespace walktest
