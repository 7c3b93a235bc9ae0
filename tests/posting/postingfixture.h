#pragma once

// Fixture of the posting windows' tests: a data folder with every database built, the posting windows registered
// under their names, a program folder of its own with the shipped voucher and posting layouts, a recording message
// UI.

#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "posting/postingrun.h"
#include "posting/postingwindows.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/printfolders.h"
#include "support/runtimestate.h"
#include "support/storedrows.h"
#include "support/toolbox.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace postingtest {

using namespace Qt::StringLiterals;

inline QVariant dec(int n)
{
    return QVariant::fromValue(engine::Decimal::fromInt(n));
}

// An exact amount written as text, and the same as a field's value.
inline engine::Decimal d(const char *text)
{
    return engine::Decimal::fromString(QString::fromLatin1(text));
}

inline QVariant n(const char *text)
{
    return QVariant::fromValue(d(text));
}

class PostingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::Settings::instance().resetToDefaults();
        runtime::env().setProgramFolder(m_program.path());
        testsupport::usePrintFolders(
            m_program, {u"rpaccfmt"_s, u"rpaccform"_s, u"rpaccfmta5"_s, u"rpmodel"_s, u"rpctmitem"_s, u"rpsupitem"_s});
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &err)) << err.toStdString();
        framework::setCurrentDatabase(&db());
        posting::registerWindows();
    }
    void TearDown() override
    {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db().defaultSession().closeAll();
        framework::setCurrentDatabase(nullptr);
    }

public:
    engine::Database &db() { return m_folder.db(); }
    // A template line: account, debit source, credit source, partner switch, remark.
    void templateLine(const QString &code, int line, const QString &itemno, int dbno1, int dbno2, bool smark = false,
                      const QString &remark = QString())
    {
        testsupport::addRow(db(), u"MODELI"_s,
                            {{u"modelno"_s, code},
                             {u"line_no"_s, dec(line)},
                             {u"itemno"_s, itemno},
                             {u"dbno1"_s, dec(dbno1)},
                             {u"dbno2"_s, dec(dbno2)},
                             {u"smark"_s, smark},
                             {u"remark"_s, remark}});
    }

protected:
    // The posting runs' tests: era dates, voucher numbers "A" + year and month + four digits, two customers, the
    // first with its posting accounts 1143-001 and 1141-001.
    void runSetUp()
    {
        testsupport::mark(u'1', 31, u"0"_s);
        testsupport::mark(u'3', 243, u"0"_s);
        testsupport::mark(u'4', 31, u" "_s);
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"大同公司股份"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s}, {u"ctmname"_s, u"東元"_s}});
        add(u"CTMITEM"_s, {{u"ctmno"_s, u"C001"_s}, {u"itemno1"_s, u"1143-001"_s}, {u"itemno2"_s, u"1141-001"_s}});
    }

    void add(const QString &table, const QVariantMap &row) { testsupport::addRecord(db(), table, row); }
    std::string stored(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }
    qint64 count(const QString &sql) { return db().scalar(sql).toLongLong(); }
    QString text(const QString &sql) { return db().scalar(sql).toString(); }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_program;
    testsupport::TempDataFolder m_folder;
};

// The members' runs without windows: the settings given directly (format "0"), a run loaded over March (of one
// billing month when given) with every document ticked, its lines made from a template.
class RunTest : public PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        runSetUp();
        m_settings.format = u"0"_s;
    }
    posting::PostingRun loaded(const posting::RunMember &member, const QString &month = QString())
    {
        posting::PostingRun run(db().defaultSession(), member, m_settings);
        QString err;
        EXPECT_TRUE(run.load(QDate(2025, 3, 1), QDate(2025, 3, 31), QString(), month, &err)) << err.toStdString();
        for (int i = 0; i < int(run.documents().size()); ++i)
            run.tick(i, true);
        return run;
    }
    std::vector<posting::RunLine> generated(posting::PostingRun &run, const QString &code, posting::Kind kind)
    {
        QString err;
        EXPECT_TRUE(run.generate(code, kind, kDate, &err)) << err.toStdString();
        return run.lines();
    }
    // Debit or credit of each generated line, in order.
    static std::vector<engine::Decimal> amounts(const std::vector<posting::RunLine> &lines)
    {
        std::vector<engine::Decimal> out;
        for (const posting::RunLine &l : lines)
            out.push_back(l.debit.isZero() ? l.credit : l.debit);
        return out;
    }
    qint64 numbersDrawn() { return count(u"SELECT count(*) FROM SEQNO"_s) + count(u"SELECT count(*) FROM TSEQNO"_s); }
    // Each case a template of one line debiting the source `code`: the member's one document gives that amount
    // (nullptr: no line).
    struct SourceCase
    {
        const posting::RunMember &member;
        int code;
        const char *amount;
    };
    void expectSources(const std::vector<SourceCase> &cases)
    {
        int code = 10;
        for (const SourceCase &k : cases) {
            const QString model = QString::number(++code);
            templateLine(model, 1, u"1111-000"_s, k.code, 0);
            posting::PostingRun run = loaded(k.member);
            const auto lines = generated(run, model, posting::Kind::PerDocument);
            SCOPED_TRACE(k.member.name.toStdString() + " code " + std::to_string(k.code));
            if (!k.amount) {
                EXPECT_TRUE(lines.empty());
                continue;
            }
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].debit, d(k.amount));
        }
    }

    const QDate kDate{2025, 3, 15};
    posting::RunSettings m_settings;
};

} // namespace postingtest
