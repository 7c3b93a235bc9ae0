#pragma once

// The clerk's walks through the inventory document windows: the window fixture with the inventory and search
// windows registered, the activity log on, a fixed clock and working date, a program folder of the test's own with
// the window's report layouts, and helpers to put masters and stock on file and read back the stock, the stored
// lines and the save and delete rows of the activity log.

#include "masters/windowfixture.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "inventory/inventorywindows.h"
#include "inventory/stockwindow.h"
#include "masters/searchwindows.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "support/activitylogrows.h"
#include "support/keyboard.h"
#include "support/toolbox.h"
#include "support/whenopen.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <functional>
#include <initializer_list>

namespace inventorywalk {

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

inline void enter(const QString &text)
{
    testsupport::type(text);
    testsupport::key(Qt::Key_Return);
}

class InventoryWalk : public masterstest::WindowTest
{
protected:
    // The fifth settings string's numbering marks of the window (`numberMark` "0": continuous, and the head
    // letter after it "0"), and the report layouts the window prints with.
    void setUpWalk(int numberMark, std::initializer_list<const char16_t *> layouts)
    {
        WindowTest::SetUp();
        masters::registerSearchWindows();
        inventory::registerWindows();
        mark(u'5', numberMark, u"0"_s);
        mark(u'5', numberMark + 1, u"0"_s);
        mark(u'1', 250, u"0"_s);
        mark(u'1', 104, u"1"_s); // the activity log on
        runtime::env().setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2026, 3, 14);
        // A program folder of the test's own: its activity log and report layouts.
        m_previousProgramFolder = runtime::env().programFolder();
        QDir().mkpath(m_program.filePath(u"rpt"_s));
        for (const char16_t *f : layouts)
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + QString::fromUtf16(f),
                        m_program.filePath(u"rpt/"_s + QString::fromUtf16(f)));
        runtime::env().setProgramFolder(m_program.path());
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        runtime::env().setClock({});
        runtime::env().setProgramFolder(m_previousProgramFolder);
    }
    // Warehouses named 倉<code>.
    void warehouses(std::initializer_list<const char16_t *> codes)
    {
        for (const char16_t *st : codes)
            add(u"STOCK"_s, {{u"stno"_s, QString::fromUtf16(st)}, {u"stname"_s, u"倉"_s + QString::fromUtf16(st)}});
    }
    // A goods named 貨品<code> with its total quantity, and any further fields.
    void goods(const QString &code, const char *quantity, std::vector<detail::FieldValue> more = {})
    {
        more.insert(more.begin(), {{u"goodno"_s, code}, {u"goodname"_s, u"貨品"_s + code}, {u"quantity"_s, num(quantity)}});
        add(u"GOODS"_s, more);
    }
    void stock(const QString &stno, const QString &code, const char *quantity)
    {
        add(u"DGOODS"_s, {{u"stno"_s, stno}, {u"goodno"_s, code}, {u"quantity"_s, num(quantity)}});
    }
    // The stock: GOODS by goods, then DGOODS by warehouse/goods, in code order (zero rows too unless left out).
    std::string stockText(bool nonzeroOnly)
    {
        const QString where = nonzeroOnly ? u" WHERE quantity <> 0"_s : QString();
        QStringList out;
        for (const QString &sql :
             {u"SELECT goodno, quantity FROM GOODS%1 ORDER BY goodno"_s.arg(where),
              u"SELECT stno || '/' || goodno, quantity FROM DGOODS%1 ORDER BY stno, goodno"_s.arg(where)}) {
            engine::Statement st = db().prepare(sql);
            while (st.step())
                out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))) + u':' +
                           engine::Decimal(sqlite3_column_int64(st.get(), 1), 3).toString(0);
        }
        return out.join(u' ').toStdString();
    }
    // The rows of `sql`, each its columns joined by ':', the rows by ' '.
    std::string rowsText(const QString &sql)
    {
        QStringList out;
        engine::Statement st = db().prepare(sql);
        while (st.step()) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(st.get()); ++c)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), c)));
            out << row.join(u':');
        }
        return out.join(u' ').toStdString();
    }
    // The activity log's rows of the save and delete buttons, as "action/mark".
    static QString saveDeleteLog()
    {
        const QStringList acts = testsupport::activityLogColumn("cmdname");
        const QStringList marks = testsupport::activityLogColumn("okmark");
        QStringList rows;
        for (int i = 0; i < acts.size(); ++i)
            if (acts.at(i) == u"存檔"_s || acts.at(i) == u"刪除"_s)
                rows << acts.at(i) + u'/' + marks.value(i);
        return rows.join(u' ');
    }
    static void chooseWarehouse(QComboBox *box, const QString &code)
    {
        testsupport::click(box->lineEdit());
        box->lineEdit()->selectAll();
        testsupport::type(code);
        testsupport::key(Qt::Key_Tab);
    }

    // The clerk's steps that every walk takes alike (run them under ASSERT_NO_FATAL_FAILURE).
    // New under continuous numbers: the first number previewed into the closed number box, the date box entered
    // (it takes the working date), `warehouse` chosen in the header's warehouse box.
    void startNumberedDocument(inventory::StockDocumentWindow *w, QComboBox *warehouseBox, const QString &warehouse)
    {
        testsupport::alt('A');
        ASSERT_EQ(w->pcondflag(), framework::CondAdding);
        EXPECT_EQ(w->numberBox()->value().trimmed(), u"000001"_s);
        EXPECT_FALSE(w->numberBox()->text1()->isEnabled());
        testsupport::click(w->dateBox()->text1());
        EXPECT_EQ(w->dateBox()->value(), runtime::dtoc(QDate(2026, 3, 14)));
        chooseWarehouse(warehouseBox, warehouse);
    }
    // Save of a new document, declining the next one: the window back to browsing.
    void saveDecliningNext()
    {
        boxes.answer({{Qt::Key_Escape}});
        testsupport::alt('S');
        ASSERT_EQ(m_walked->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(boxes.texts().last(), u"存檔完成,是否繼續"_s);
    }
    // The date the box took on entering it cleared again, then Save: one message box.
    void saveWithDateCleared(inventory::StockDocumentWindow *w)
    {
        testsupport::click(w->dateBox()->text1());
        w->dateBox()->text1()->selectAll();
        testsupport::key(Qt::Key_Delete);
        testsupport::key(Qt::Key_Tab);
        testsupport::alt('S');
        ASSERT_TRUE(boxes.waitForBoxes(1));
    }
    // The print button: the print window `printName` shown (`inPrint` before its preview, `afterPreview` after),
    // its preview opened and closed by keys, the print window left; the document window active again.
    void printPreviewed(const QString &printName, const std::function<void(QWidget *)> &inPrint = {},
                        const std::function<void(QWidget *)> &afterPreview = {})
    {
        bool previewed = false;
        testsupport::whenModalShows([&](QWidget *print) {
            testsupport::whenModalShows([&previewed](QWidget *preview) {
                previewed = qobject_cast<framework::stdforms *>(preview) &&
                            static_cast<framework::stdforms *>(preview)->formSetName() == u"rptview"_s;
                testsupport::alt('C');
            });
            EXPECT_EQ(static_cast<framework::stdforms *>(print)->formSetName(), printName);
            if (inPrint)
                inPrint(print);
            testsupport::alt('V');
            if (afterPreview)
                afterPreview(print);
            testsupport::alt('H');
        });
        testsupport::alt('P');
        EXPECT_TRUE(testsupport::waitFor([printName] {
            return !framework::stdforms::openWindow(printName) && !framework::stdforms::openWindow(u"rptview"_s);
        }));
        EXPECT_TRUE(previewed) << boxes.texts().join(u'|').toStdString();
        ASSERT_TRUE(testsupport::activate(m_walked));
    }
    // Delete, answered Yes.
    void deleteConfirmed()
    {
        boxes.answer({{Qt::Key_Y}});
        testsupport::alt('D');
        EXPECT_TRUE(boxes.texts().contains(u"確定刪除本筆資料"_s)) << boxes.texts().join(u'|').toStdString();
    }
    // The window opened from the menu by its caption; the steps above act on it.
    template <typename Window> Window *openWalked(const QString &caption)
    {
        auto *w = testsupport::openFromMenu<Window>(u"mmenu"_s, caption);
        m_walked = w;
        return w;
    }

    framework::stdforms *m_walked = nullptr;
    testsupport::RealMessageBoxes boxes;
    QTemporaryDir m_program;
    QString m_previousProgramFolder;
};

} // namespace inventorywalk
