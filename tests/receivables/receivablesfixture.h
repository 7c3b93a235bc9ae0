#pragma once

// The receivables tests: the main database with customers, sales and their lines, returns and their lines; the
// shipped statement and analysis layouts in a program folder of the test's own; the subsystem's windows registered.

#include "masters/windowfixture.h"

#include "framework/reportoutput.h"
#include "receivables/receivableswindows.h"
#include "receivables/statementrows.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "support/keyboard.h"
#include "support/printfolders.h"
#include "support/toolbox.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

namespace rectest {

using namespace Qt::StringLiterals;
using database::rules::detail::FieldValue;

// A document line: goods, quantity and price, and the package quantity and price.
struct Line
{
    const char *goodno = "G1";
    const char *qty = "1", *price = "0";
    const char *pqty1 = "0", *saleprice2 = "0";
};

// A sale or return header: number, customer, billing month, date, tamount, moneypay; the other fields as given.
struct Doc
{
    QString tradeno, ctmno, monthsec;
    QDate date;
    const char *tamount = "0", *moneypay = "0";
    std::vector<Line> lines = {};
    std::vector<FieldValue> extra = {};
};

class ReceivablesTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(testsupport::useProgramFolder(m_program, {"tmp", "prg", "rpt"}));
        for (const QString &name : testsupport::shippedLayouts(u"*ctmde*.json"_s))
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + name + u".json"_s,
                        m_program.filePath(u"rpt/"_s + name + u".json"_s));
        for (const int pos : {250, 251, 252})
            mark(u'1', pos, u"0"_s);
        mark(u'1', 273, u"1"_s);
        mark(u'1', 282, u"0"_s);
        runtime::env().setClock([] { return QDateTime(QDate(2025, 7, 10), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2025, 7, 10);
        runtime::refreshPublicDecimals();
        receivables::registerWindows();
        add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"goodname"_s, u"螺絲"_s}});
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(m_program.filePath(u"out.pdf"_s));
    }

    void addCustomer(const QString &code, const QString &udcname5 = {})
    {
        add(u"CTM"_s, {{u"ctmno"_s, code}, {u"ctmname"_s, u"客戶"_s + code}, {u"udcname5"_s, udcname5}});
    }
    // A sale (amount = tamount unless given) with its lines.
    void addSale(const Doc &d) { addDocument(u"OUTP"_s, u"OPITEM"_s, d); }
    // A return with its lines; paymark 1 (open) unless given in `extra`.
    void addReturn(const Doc &d)
    {
        Doc r = d;
        if (std::none_of(r.extra.begin(), r.extra.end(), [](const FieldValue &v) { return v.field == u"paymark"_s; }))
            r.extra.push_back({u"paymark"_s, 1});
        addDocument(u"OUTBACK"_s, u"OBITEM"_s, r);
    }

    // Every statement a run of `options` over every customer builds, those with no rows included.
    std::vector<receivables::Statement> statements(receivables::StatementOptions o)
    {
        if (o.ctmTo.isEmpty())
            o.ctmTo = u"ZZZZZZZZZZ"_s;
        QString error;
        auto run = receivables::StatementRun::read(db(), o, &error);
        EXPECT_TRUE(run) << error.toStdString();
        std::vector<receivables::Statement> out;
        for (const QString &c : run ? run->customers() : QStringList{}) {
            auto st = run->statement(c, &error);
            EXPECT_TRUE(st) << error.toStdString();
            if (st)
                out.push_back(*st);
        }
        return out;
    }
    static receivables::StatementOptions monthOf(receivables::StatementKind kind, const QString &month)
    {
        receivables::StatementOptions o = receivables::StatementOptions::fromSettings(kind);
        o.monthsec = month;
        return o;
    }
    // A column of a table as texts, numbers without trailing zeros.
    static QStringList column(const documents::PrintRows &t, const QString &field)
    {
        QStringList out;
        for (size_t i = 0; i < t.rows.size(); ++i)
            out << text(t.at(i, field));
        return out;
    }
    static QString text(const QVariant &v)
    {
        if (v.metaType() == QMetaType::fromType<engine::Decimal>())
            return testsupport::plainNumber(v.value<engine::Decimal>().toString());
        if (v.metaType() == QMetaType::fromType<QDate>())
            return v.toDate().toString(u"yyyy-MM-dd"_s);
        return v.toString().trimmed();
    }

    QTemporaryDir m_program;

private:
    void addDocument(const QString &header, const QString &lineTable, const Doc &d)
    {
        std::vector<FieldValue> h{{u"tradeno"_s, d.tradeno},      {u"ctmno"_s, d.ctmno},
                                  {u"monthsec"_s, d.monthsec},    {u"tradedate"_s, d.date},
                                  {u"tamount"_s, num(d.tamount)}, {u"moneypay"_s, num(d.moneypay)}};
        if (std::none_of(d.extra.begin(), d.extra.end(), [](const FieldValue &v) { return v.field == u"amount"_s; }))
            h.push_back({u"amount"_s, num(d.tamount)});
        h.insert(h.end(), d.extra.begin(), d.extra.end());
        add(header, h);
        // The lines carry the header's rate, as the document windows write them.
        QVariant exrate = num("0");
        for (const FieldValue &v : d.extra)
            if (v.field == u"exrate"_s)
                exrate = v.value;
        int n = 0;
        for (const Line &l : d.lines)
            add(lineTable, {{u"tradeno"_s, d.tradeno},
                            {u"ctmno"_s, d.ctmno},
                            {u"tradedate"_s, d.date},
                            {u"line_no"_s, ++n},
                            {u"goodno"_s, QString::fromLatin1(l.goodno)},
                            {u"tradeqty"_s, num(l.qty)},
                            {u"saleprice"_s, num(l.price)},
                            {u"pqty1"_s, num(l.pqty1)},
                            {u"saleprice2"_s, num(l.saleprice2)},
                            {u"exrate"_s, exrate}});
    }
};

} // namespace rectest
