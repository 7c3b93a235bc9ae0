#pragma once

// A small document window on the sales views of the main database (OUTP_V with OPITEM_V) for the tests of
// the document toolbar, the navigation bar, the key boxes and the document window as a whole.

#include "database/builders.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/keyboxes.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"
#include "support/toolbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace doctest {

using namespace Qt::StringLiterals;

inline QVariant dec(const QString &text)
{
    return QVariant::fromValue(engine::Decimal::fromString(text));
}

// Which buttons of a bar are enabled, in bar order, as "1"/"0": the nine of the toolbar ("new sea edit del
// close save undo prn show"), the five of the navigation bar (first, previous, next, last, browse).
inline QString enabledMap(const framework::cmdmenu *bar)
{
    QString s;
    for (int i = 0; i < framework::cmdmenu::kButtons; ++i)
        s += bar->button(framework::cmdmenu::Button(i))->isEnabled() ? u'1' : u'0';
    return s;
}
inline QString navMap(const framework::fpointer *bar)
{
    QString s;
    for (int i = 0; i <= framework::fpointer::Browse; ++i)
        s += bar->button(framework::fpointer::Button(i))->isEnabled() ? u'1' : u'0';
    return s;
}

// The document window: main key box fgetkey1 on OUTP_V.tradeno, a remark box shown and written by the
// window itself, navigation bar fpointer1 and toolbar cmdmenu1. `document` false makes it a single-table
// window over OUTP_V (potom false) whose first detail name still names the open OPITEM_V.
class DocWindow : public framework::stdforms
{
public:
    explicit DocWindow(engine::Database &db, bool document = true) : stdforms(u"testdoc"_s), m_db(db)
    {
        setCaption(u"測試單據"_s);
        auto *layout = new QVBoxLayout(this);
        key = new framework::fgetkey(this);
        key->setObjectName(u"fgetkey1"_s);
        key->setCaption(u"銷貨單號"_s);
        key->setPshowform(u"seekoutp"_s);
        key->setPshowselect(u"outp"_s);
        key->setPshoworder(u"outpn"_s);
        key->setPshowkey(u"tradeno"_s);
        key->setPmainkey(true);
        key->setControlSource(u"outp_v.tradeno"_s);
        remark = new QLineEdit(this);
        remark->setObjectName(u"remark"_s);
        pointer = new framework::fpointer(this);
        pointer->setObjectName(u"fpointer1"_s);
        toolbar = new framework::cmdmenu(this);
        toolbar->setObjectName(u"cmdmenu1"_s);
        layout->addWidget(key);
        layout->addWidget(remark);
        layout->addWidget(pointer);
        layout->addWidget(toolbar);

        setPtablename(u"outp_v"_s);
        setPitemtable(u"opitem_v"_s);
        setPmainfield(u"tradeno"_s);
        setPotom(document);
        setPviewdbf(document);
        pointer->takeViewsFrom(*this);
        pointer->setPmainkey(u"tradeno"_s);
    }

    engine::ViewCursor *header() const { return session()->viewCursor(u"outp_v"_s); }
    engine::ViewCursor *lines() const { return session()->viewCursor(u"opitem_v"_s); }
    QString shownNumber() const { return key->value(); }
    QString currentNumber() const { return header()->text(u"tradeno"_s); }
    QStringList lineGoods() const
    {
        QStringList out;
        engine::ViewCursor *v = lines();
        const int keep = v->position();
        for (bool more = v->first(); more; more = v->next())
            out << v->text(u"goodno"_s);
        if (keep >= 0)
            v->goPosition(keep);
        return out;
    }

    framework::fgetkey *key = nullptr;
    QLineEdit *remark = nullptr;
    framework::fpointer *pointer = nullptr;
    framework::cmdmenu *toolbar = nullptr;

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        session()->useView(u"OUTP_V"_s, QString(), engine::Buffering::Row);
        session()->useView(u"OPITEM_V"_s, QString(), engine::Buffering::Table);
    }

    bool event(QEvent *e) override
    {
        // The window shows its remark box from the header's current row when the form is refreshed.
        if (e->type() == framework::formRefreshEventType() && session() && header())
            remark->setText(header()->text(u"remark"_s));
        return stdforms::event(e);
    }

private:
    engine::Database &m_db;
};

// A stand-in search window: records what it was opened with and hands back a fixed answer.
class SearchStandIn : public framework::stdforms
{
public:
    struct Record
    {
        QVariantList args;
        QString openerMarker; // the opener's pfuture2 while the window is open
        int calls = 0;
    };
    SearchStandIn(QString answer, Record *record, std::function<void()> whileOpen = {})
        : stdforms(u"seekoutp"_s), m_answer(std::move(answer)), m_record(record), m_whileOpen(std::move(whileOpen))
    {
    }

protected:
    bool Init(const QVariantList &args) override
    {
        m_record->args = args;
        m_record->calls++;
        m_record->openerMarker = opener() ? opener()->pfuture2() : QString();
        if (m_whileOpen)
            m_whileOpen();
        setPkeyvalue(m_answer);
        release();
        return true;
    }

private:
    QString m_answer;
    Record *m_record;
    std::function<void()> m_whileOpen;
};

// The main database built in a temporary data folder, a recording message UI, the program folder in a
// temporary directory (so the activity log is the test's own) and the settings restored afterwards.
class DocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::Settings::instance().resetToDefaults();
        runtime::env().setProgramFolder(m_program.path());
        QString error;
        ASSERT_TRUE(database::_indexst(db(), {}, &error)) << error.toStdString();
        framework::setCurrentDatabase(&db());
    }
    void TearDown() override
    {
        // Windows go before the database they read: the fixture's own and any a menu or button opened.
        for (const QPointer<framework::stdforms> &w : m_windows)
            if (w)
                w->release();
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        framework::setCurrentDatabase(nullptr);
        framework::unregisterWindow(u"seekoutp"_s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    engine::Database &db() { return m_folder.db(); }

    void add(engine::Database &into, const QString &table, const QVariantMap &values)
    {
        testsupport::addRecord(into, table, values);
    }
    void add(const QString &table, const QVariantMap &values) { add(db(), table, values); }

    // Sales A001 … A00n, each with lines G<n>1 … G<n>m.
    void addSales(int documents, int lines = 2)
    {
        for (int d = 1; d <= documents; ++d) {
            const QString no = u"A%1"_s.arg(d, 3, 10, QChar(u'0'));
            add(u"OUTP"_s, {{u"tradeno"_s, no}, {u"remark"_s, u"單據%1"_s.arg(d)}});
            for (int l = 1; l <= lines; ++l)
                add(u"OPITEM"_s, {{u"tradeno"_s, no}, {u"line_no"_s, l}, {u"goodno"_s, u"G%1%2"_s.arg(d).arg(l)}});
        }
    }

    qint64 count(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params).toLongLong(); }

    // A number without trailing zeros ("12", "31.5").
    static QString plain(const engine::Decimal &d)
    {
        QString s = d.toString();
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
        return s;
    }

    // Opens the window (modeless, top-level on the offscreen platform) and waits until it is shown.
    DocWindow *openWindow(bool document = true, const QVariantList &args = {})
    {
        auto *w = new DocWindow(db(), document);
        m_windows.push_back(w);
        EXPECT_TRUE(w->open(args));
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        return w;
    }

    std::vector<QPointer<framework::stdforms>> m_windows;
    QTemporaryDir m_program;
    testsupport::ScopedRuntimeState m_state;
    testsupport::TempDataFolder m_folder;
    testsupport::ScopedMessageUi ui;
};

} // namespace doctest
