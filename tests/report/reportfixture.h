#pragma once

// A data folder with a print cursor of sales lines (customer, goods, date, amount) for the report tests.

#include "engine/cursor.h"
#include "engine/session.h"
#include "report/layout.h"
#include "report/renderer.h"
#include "runtime/tables.h"
#include "support/datafolder.h"
#include "support/runtimestate.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Readable texts in the failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace rpttest {

using namespace Qt::StringLiterals;

struct SaleLine
{
    QString ctmno, ctmname, goodname, amount;
};

// A member of a written zip file (.xlsx, .odt).
inline QByteArray zipMember(const QString &file, const QString &member)
{
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-p"_s, file, member});
    EXPECT_TRUE(unzip.waitForFinished(10000));
    return unzip.readAllStandardOutput();
}

class ReportFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::env()._xtoday = QDate(2025, 3, 7);
        m_session = std::make_unique<engine::DataSession>(m_data.db(), u"report"_s);
    }
    engine::DataSession &session() { return *m_session; }
    QString dir() const { return m_tmp.path(); }

    // A print cursor holding the lines in order.
    engine::TableCursor *lines(const QList<SaleLine> &rows, const QString &name = u"rptrows"_s)
    {
        engine::TableCursor *c = runtime::createdbf(
            session(), m_tmp.filePath(name),
            {u"ctmno C(6)"_s, u"ctmname C(20)"_s, u"goodname C(30)"_s, u"tradedate D"_s, u"amount N(12,3)"_s});
        EXPECT_NE(c, nullptr);
        for (const SaleLine &r : rows)
            c->append({r.ctmno, r.ctmname, r.goodname, QDate(2025, 3, 1),
                       QVariant::fromValue(engine::Decimal::fromString(r.amount))});
        c->first();
        return c;
    }

    report::Layout layout(const QByteArray &json)
    {
        report::LayoutError e;
        auto l = report::parseLayout(json, dir() + u"/rptest.json"_s, &e);
        EXPECT_TRUE(l.has_value()) << e.text().toStdString();
        return l.value_or(report::Layout{});
    }

    report::Document render(const report::Layout &l, engine::Cursor *c, const QVariantMap &values = {})
    {
        QString error;
        auto doc = report::renderReport(l, {c, &session(), values}, &error);
        EXPECT_TRUE(doc.has_value()) << error.toStdString();
        return doc.value_or(report::Document{});
    }

    // The first sheet of a written .xlsx file as its XML text.
    static QString sheetXml(const QString &file)
    {
        return QString::fromUtf8(zipMember(file, u"xl/worksheets/sheet1.xml"_s));
    }
    static QString sharedStrings(const QString &file)
    {
        return QString::fromUtf8(zipMember(file, u"xl/sharedStrings.xml"_s));
    }

    // Every text of a page, top to bottom.
    static QStringList texts(const report::Page &page)
    {
        QStringList out;
        for (const report::PageItem &it : page.items)
            if (it.kind == report::PageItem::Text)
                out << it.text;
        return out;
    }

private:
    testsupport::ScopedRuntimeState m_state;
    testsupport::TempDataFolder m_data;
    QTemporaryDir m_tmp;
    std::unique_ptr<engine::DataSession> m_session;
};

} // namespace rpttest
