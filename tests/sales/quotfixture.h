#pragma once

// The quotation tests: the main database with goods, customers and stored quotations, the quotation windows
// registered, and helpers to drive the quotation window and to open the sales views in a host session.

#include "masters/mastersfixture.h"
#include "masters/windowfixture.h"

#include "framework/cmdmenu.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "sales/quot.h"
#include "sales/quotrules.h"
#include "sales/saleswindows.h"

#include "support/toolbox.h"
#include "support/whenopen.h"

#include <QTimer>

namespace quottest {

using namespace Qt::StringLiterals;
using doctest::dec;
using testsupport::mark;

inline engine::Decimal D(const char *text)
{
    return engine::Decimal::fromString(QString::fromUtf8(text));
}

class QuotTest : public masterstest::MastersTest
{
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        sales::registerQuotationWindows();
        // Amounts without decimals, tax added, quotation numbers continuous with head letter Q.
        mark(u'1', 252, u"0"_s);
        mark(u'1', 279, u"0"_s);
        mark(u'1', 247, u"0"_s);
        mark(u'1', 280, u"Q"_s);
        mark(u'1', 245, u"0"_s);
        mark(u'1', 113, u"0"_s);
        mark(u'1', 335, u"NTD"_s);
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s},
                       {u"ctmname"_s, u"大華公司"_s},
                       {u"addresss"_s, u"台北市一路1號"_s},
                       {u"addresss2"_s, u"台北市二路2號"_s},
                       {u"paytype"_s, dec(u"2"_s)},
                       {u"payday"_s, dec(u"30"_s)},
                       {u"debtday"_s, dec(u"25"_s)},
                       {u"outside"_s, dec(u"3"_s)},
                       {u"credit"_s, dec(u"1000"_s)}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s}, {u"ctmname"_s, u"小明商行"_s}, {u"outside"_s, dec(u"0"_s)}});
        for (const auto &[no, list, level3] :
             {std::tuple{u"G1"_s, u"10"_s, u"8"_s}, {u"G2"_s, u"20"_s, u"0"_s}, {u"G3"_s, u"30"_s, u"25"_s}})
            add(u"GOODS"_s, {{u"goodno"_s, no},
                             {u"goodname"_s, u"貨品"_s + no},
                             {u"unit"_s, u"個"_s},
                             {u"listprice"_s, dec(list)},
                             {u"listprice3"_s, dec(level3)},
                             {u"scost"_s, dec(u"4"_s)},
                             {u"cost"_s, dec(u"6"_s)},
                             {u"quantity"_s, dec(u"100"_s)}});
        add(u"DGOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"stno"_s, u"W1"_s}, {u"quantity"_s, dec(u"100"_s)}});
    }

    // A stored quotation with its lines (goods, quantity, price).
    void addQuotation(const QString &no, const QString &ctmno, const QDate &date,
                      const QList<std::tuple<QString, QString, QString>> &lines, const QVariantMap &more = {})
    {
        QVariantMap h{{u"quotno"_s, no}, {u"ctmno"_s, ctmno}, {u"datadate"_s, date}};
        for (auto it = more.begin(); it != more.end(); ++it)
            h.insert(it.key(), it.value());
        add(u"QUOT"_s, h);
        int n = 0;
        for (const auto &[goods, qty, price] : lines)
            add(u"QITEM"_s, {{u"quotno"_s, no},
                             {u"ctmno"_s, ctmno},
                             {u"datadate"_s, date},
                             {u"line_no"_s, dec(QString::number(++n))},
                             {u"goodno"_s, goods},
                             {u"tradeqty"_s, dec(qty)},
                             {u"saleprice"_s, dec(price)}});
    }

    // A field of every row of a line view as text (numbers without trailing zeros), joined by blanks.
    static std::string lineColumn(engine::ViewCursor *lines, const QString &field)
    {
        QStringList out;
        for (bool more = lines->first(); more; more = lines->next())
            out << (lines->field(field)->type == engine::FieldType::Numeric ? plain(lines->number(field))
                                                                            : lines->text(field));
        return out.join(u' ').toStdString();
    }

    sales::QuotWindow *openQuot() { return openNamed<sales::QuotWindow>(u"quot"_s, {14, 65}); }
};

} // namespace quottest
