#pragma once

// Fixture of the ledger windows' tests: a data folder with every database built (the ledger with its shipped
// classes), the ledger's windows registered under their names, a program folder of its own, a recording message
// UI, and helpers to fill the chart and read it back.

#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/sgrid.h"
#include "framework/stdforms.h"
#include "ledger/ledgerwindows.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/runtimestate.h"
#include "support/toolbox.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace ledgertest {

using namespace Qt::StringLiterals;

inline QVariant dec(const char *text)
{
    return QVariant::fromValue(engine::Decimal::fromString(QString::fromLatin1(text)));
}

// Into cell (row, column) of a grid as a clerk does: the cell made the active one and the text typed over what it
// held, Enter. A key starts the cell's editor; a text that begins with no key of its own (Chinese, as the input
// method commits it, or nothing at all) opens it with F2 and types over what it selects.
inline void typeInto(framework::sgrid *g, int row, int column, const QString &text)
{
    ASSERT_TRUE(testsupport::activate(g->window()));
    g->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(testsupport::waitFor([g] { return g->hasFocus() || testsupport::cellEditor(g); }));
    g->activateCell(row, column);
    const bool keyed = !text.isEmpty() && text.at(0).unicode() > 0x20 && text.at(0).unicode() < 0x7f;
    if (!keyed) {
        testsupport::key(Qt::Key_F2);
        ASSERT_TRUE(testsupport::cellEditor(g)) << "F2 opens the cell's editor at " << row << "," << column;
        testsupport::key(Qt::Key_A, Qt::ControlModifier);
        testsupport::key(Qt::Key_Delete);
    }
    testsupport::type(text);
    ASSERT_TRUE(testsupport::cellEditor(g)) << "no editor at " << row << "," << column;
    testsupport::key(Qt::Key_Return);
}

class LedgerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::Settings::instance().resetToDefaults();
        runtime::env().setProgramFolder(m_program.path());
        runtime::env()._xtemppath = m_program.path() + u"/tmp/"_s;
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &err)) << err.toStdString();
        framework::setCurrentDatabase(&db());
        ledger::registerWindows();
    }
    void TearDown() override
    {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db().defaultSession().closeAll();
        framework::setCurrentDatabase(nullptr);
    }

    engine::Database &db() { return m_folder.db(); }
    void add(const QString &table, const QVariantMap &row) { testsupport::addRecord(db(), table, row); }
    void account(const QString &code, const QString &name, const char *debit = "0", const char *credit = "0",
                 const QString &kind = QString(), const QString &sign = QString())
    {
        add(u"ITEMS"_s, {{u"itemno"_s, code},
                         {u"itemname"_s, name},
                         {u"kindno"_s, kind.isNull() ? code.left(2) : kind},
                         {u"short"_s, sign},
                         {u"remaina"_s, dec(debit)},
                         {u"remainb"_s, dec(credit)}});
    }
    // The chart in code order, each account as "code:name:sign:class:debit:credit" (amounts as stored, two
    // decimals), joined by blanks.
    std::string chart()
    {
        QStringList out;
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(u"ITEMS"_s);
        t->setOrder(u"itemsn"_s);
        for (bool more = t->first(); more; more = t->next())
            out << QStringList{t->text(u"itemno"_s),
                               t->text(u"itemname"_s),
                               t->text(u"short"_s),
                               t->text(u"kindno"_s),
                               t->number(u"remaina"_s).toString(2),
                               t->number(u"remainb"_s).toString(2)}
                       .join(u':');
        return out.join(u' ').toStdString();
    }
    qint64 count(const QString &sql) { return db().scalar(sql).toLongLong(); }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_program;
    testsupport::TempDataFolder m_folder;
};

} // namespace ledgertest
