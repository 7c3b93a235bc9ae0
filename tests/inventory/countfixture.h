#pragma once

// The stock count on the stored stock document fixture: its views, rules and lines (goods, warehouse, book and
// counted quantity).

#include "stockdocfixture.h"

#include "inventory/chkstockrules.h"

namespace counttest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using rulestest::dec;

// A line as typed: goods, warehouse, book and counted quantity.
struct Line
{
    QString goodno;
    QString stno;
    const char *baseqty;
    const char *factqty;
};

class CountDb : public stockdoctest::StockDocumentDb
{
protected:
    CountDb()
        : StockDocumentDb({u"chkstock"_s, u"datadate"_s, inventory::countViews, inventory::countRules,
                           inventory::prepareCount, inventory::countSaveOptions})
    {
    }

    // The difference is left as it stood: the save computes it.
    void type(const QString &tradeno, const QString &stno, const QList<Line> &rows, bool isNew)
    {
        typeLines(tradeno, stno, rows.size(), isNew, [&rows](engine::ViewCursor &d, qsizetype i) {
            d.setValue(u"goodno"_s, rows[i].goodno);
            d.setValue(u"stno"_s, rows[i].stno);
            d.setValue(u"baseqty"_s, QVariant::fromValue(dec(rows[i].baseqty)));
            d.setValue(u"factqty"_s, QVariant::fromValue(dec(rows[i].factqty)));
        });
    }
    void saveOk(const QString &tradeno, const QString &stno, const QList<Line> &rows, bool isNew)
    {
        type(tradeno, stno, rows, isNew);
        saveTypedOk(isNew);
    }

    // A quantity without trailing zeros ("8", "-3", "2.5").
    static QString plain(const Decimal &v)
    {
        QString s = v.toString(4);
        while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
            s.chop(1);
        return s;
    }
    // The lines of the view as "goods/warehouse/book/counted/difference/cost/key", in view order.
    QStringList shownLines()
    {
        QStringList out;
        engine::ViewCursor &d = *lines();
        for (bool more = d.first(); more; more = d.next())
            out << u"%1/%2/%3/%4/%5/%6/%7"_s.arg(d.text(u"goodno"_s), d.text(u"stno"_s), plain(d.number(u"baseqty"_s)),
                                                 plain(d.number(u"factqty"_s)), plain(d.number(u"tradeqty"_s)),
                                                 plain(d.number(u"cost"_s)), plain(d.number(u"pkno"_s)));
        return out;
    }

};

} // namespace counttest
