#pragma once

// The search, query and browse windows of sales and quotations: the main database in a temporary data folder,
// the master and document search windows registered, and a host window whose private session has the
// document views open as a sales or quotation window has them, from which the windows are opened by name.

#include "masters/searchfixture.h"

#include "engine/decimal.h"
#include "sales/saleswindows.h"

#include <QDateTime>
#include <QLineEdit>

namespace docsearchtest {

using namespace Qt::StringLiterals;

inline QVariant dec(const char *text)
{
    return QVariant::fromValue(engine::Decimal::fromString(QString::fromLatin1(text)));
}

class DocSearchTest : public searchtest::SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        sales::registerDocumentSearchWindows();
        runtime::env().setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30)); });
        runtime::env()._xtoday = QDate(2026, 3, 14);
        // The views a document window keeps open while its dialogs run.
        for (const char16_t *view : {u"OUTP_V", u"OPITEM_V", u"QUOT_V", u"QITEM_V"})
            ASSERT_TRUE(session().useView(QString::fromUtf16(view)));
        ASSERT_TRUE(session().useTable(u"CTM"_s, u"ctm"_s));
    }
    void TearDown() override
    {
        SearchTest::TearDown();
        runtime::env().setClock({});
    }

    void customer(const QString &code, const QString &name, const QVariantMap &more = {})
    {
        QVariantMap v = more;
        v.insert(u"ctmno"_s, code);
        v.insert(u"ctmname"_s, name);
        add(u"CTM"_s, v);
    }
    void sale(const QString &number, const QDate &date, const QString &ctmno, const QVariantMap &more = {})
    {
        document(u"OUTP"_s, {{u"tradeno"_s, number}, {u"tradedate"_s, date}, {u"ctmno"_s, ctmno}}, more);
    }
    void quotation(const QString &number, const QDate &date, const QString &ctmno, const QVariantMap &more = {})
    {
        document(u"QUOT"_s, {{u"quotno"_s, number}, {u"datadate"_s, date}, {u"ctmno"_s, ctmno}}, more);
    }
    void document(const QString &table, QVariantMap values, const QVariantMap &more)
    {
        values.insert(more);
        add(table, values);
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
};

} // namespace docsearchtest
