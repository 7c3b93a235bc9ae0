#pragma once

// The document kit's finding windows (search, query, list, browse) of any kind of document over a fresh main
// database: the master search windows registered, a fixed working day, an opener with a private session, and the
// steps a user takes in them: typing into a box, answering the list that opens on top of a window, a query filled
// and OK pressed, a browse opened as a document window's browse button opens it.

#include "masters/searchfixture.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "engine/decimal.h"
#include "framework/inputboxes.h"
#include "runtime/tables.h"

#include <QDateTime>
#include <QLineEdit>

namespace findtest {

using namespace Qt::StringLiterals;

inline QVariant dec(const char *text)
{
    return QVariant::fromValue(engine::Decimal::fromString(QString::fromLatin1(text)));
}

class FindTest : public searchtest::SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        runtime::env().setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30)); });
        runtime::env()._xtoday = QDate(2026, 3, 14);
    }
    void TearDown() override
    {
        SearchTest::TearDown();
        runtime::env().setClock({});
    }

    // The window opened after `w` (a list, a search window), or null when none is open on top of it.
    static framework::stdforms *above(framework::stdforms *w)
    {
        const QList<framework::stdforms *> open = framework::stdforms::openWindows();
        framework::stdforms *last = open.isEmpty() ? nullptr : open.last();
        return last == w ? nullptr : last;
    }
    // Runs `user` on the window that opens on top of `w` once it shows (a list opened by OK); records its
    // caption and rows (column 1) and quits it when `user` is empty.
    void answerNext(framework::stdforms *w, QStringList *rows, const std::function<void(framework::stdforms *)> &user,
                    QString *caption = nullptr)
    {
        QPointer<framework::stdforms> keep = w;
        QTimer::singleShot(0, w, [=, this] {
            if (!keep || keep->isReleased())
                return;
            framework::stdforms *l = above(keep);
            if (!l || !listOf(l))
                return;
            if (caption)
                *caption = l->caption();
            if (rows)
                *rows = shownCodes(listOf(l));
            if (user)
                user(l);
            else
                listOf(l)->command2()->click();
        });
    }
    // Types into a box of the active window as the user does, the old text selected and replaced.
    static void enter(QLineEdit *box, const QString &text)
    {
        QWidget *window = box->window();
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            QApplication::setActiveWindow(window);
        }
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }

    // What the query window `window` hands back, opened as a document window's search button opens it, after
    // `user` filled its boxes and pressed OK; the list, when one opens, records its rows into `listed` and is quit
    // (or answered by `list`).
    std::optional<QString> query(const QString &window, const std::function<void(documents::docquery *)> &user,
                                 QStringList *listed = nullptr,
                                 const std::function<void(framework::stdforms *)> &list = {})
    {
        return call(window, {QString(10, u' ')}, [&](framework::stdforms *w) {
            auto *q = static_cast<documents::docquery *>(w);
            user(q);
            if (!q->isReleased()) {
                if (listed)
                    listed->clear();
                answerNext(q, listed, list);
                q->okButton()->click();
            }
        });
    }

    // The ledger's voucher headers as the ledger database keeps them (accno, accdate, indate, memo), empty.
    void createLedger()
    {
        engine::TableDef acc;
        acc.name = u"ACC"_s;
        acc.fields = {{u"accno"_s, engine::FieldType::Char, 10, 0},
                      {u"accdate"_s, engine::FieldType::Date, 0, 0},
                      {u"indate"_s, engine::FieldType::Date, 0, 0},
                      {u"memo"_s, engine::FieldType::Char, 50, 0}};
        QString error;
        ASSERT_TRUE(db().createTable(u"GA"_s, acc, &error)) << error.toStdString();
    }

    // The ledger with two vouchers: V001 posted on 2026-02-01 under `transferMemo`, V002 on 2026-01-09 "月結".
    void ledger(const QString &transferMemo)
    {
        createLedger();
        add(u"ACC"_s, {{u"accno"_s, u"V001"_s},
                       {u"accdate"_s, QDate(2026, 2, 1)},
                       {u"indate"_s, QDate(2026, 2, 3)},
                       {u"memo"_s, transferMemo}});
        add(u"ACC"_s, {{u"accno"_s, u"V002"_s},
                       {u"accdate"_s, QDate(2026, 1, 9)},
                       {u"indate"_s, QDate(2026, 1, 10)},
                       {u"memo"_s, u"月結"_s}});
    }

    // The browse of a kind as the document window's browse button opens it: `user` acts on the grid.
    std::optional<QString> browse(documents::DocKind kind, const std::function<void(documents::docbrowse *)> &user)
    {
        const QString table = documents::makeDocumentBrowseCursor(session(), kind);
        EXPECT_FALSE(table.isEmpty());
        const std::optional<QString> got =
            call(documents::docSpec(kind).browseWindow, {table, QString(10, u' ')},
                 [&](framework::stdforms *w) { user(static_cast<documents::docbrowse *>(w)); });
        runtime::erasetemp(session(), table);
        return got;
    }
    // The number of the browse's current row, "(past the last)" when none is current.
    static QString current(documents::docbrowse *b)
    {
        const int row = b->showgrid1()->grid1()->activeRow();
        return row < 0 ? u"(past the last)"_s : b->showgrid1()->model()->text(row, 0);
    }
    // A quick find of the text, the box left as Tab, Enter or a click elsewhere leaves it.
    static void find(documents::docbrowse *b, const QString &text)
    {
        enter(b->findBox()->text1(), text);
        Q_EMIT b->findBox()->text1()->editingFinished();
    }
    // A quick find in the kind's browse grid as the user makes it: the sort entry chosen, the list moved off its first
    // row, the text typed and the box left. The row made current ("(past the last)" when none is) and what choosing
    // it with OK hands back.
    std::pair<QString, std::optional<QString>> quickFound(documents::DocKind kind, const QString &sort,
                                                          const QString &text)
    {
        QString at;
        const std::optional<QString> got = browse(kind, [&](documents::docbrowse *b) {
            b->sortByText(sort);
            QTest::keyClick(b->showgrid1()->grid1(), Qt::Key_Down);
            find(b, text);
            at = current(b);
            b->showgrid1()->command1()->click();
        });
        return {at, got};
    }
    // The captions of a list's columns.
    static QStringList headers(framework::showgrid *list)
    {
        QStringList out;
        const framework::CursorModel *m = list->model();
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }
    // A column of a list as shown, trimmed.
    static QStringList columnOf(framework::showgrid *list, int c)
    {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->text(r, c).trimmed();
        return out;
    }
    static QStringList column(documents::docbrowse *b, int c)
    {
        QStringList out;
        for (int r = 0; r < b->showgrid1()->model()->rowCount(); ++r)
            out << b->showgrid1()->model()->text(r, c);
        return out;
    }
};

} // namespace findtest
