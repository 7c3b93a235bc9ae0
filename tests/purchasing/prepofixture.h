#pragma once

// Fixture of the requisition window's tests: the purchasing windows' fixture (a supplier, goods G1 at cost 50, B7 at
// 7, G3 at 3, no decimals) with continuous requisition numbers under head letter P; the window opened from the main
// menu as the clerk opens it and driven by keys.

#include "purchasingwindowfixture.h"

#include "documents/bulkfilldialog.h"
#include "framework/cmdmenu.h"
#include "framework/pchoice.h"
#include "purchasing/prepo.h"
#include "support/whenopen.h"

#include <QAbstractItemModel>
#include <QPushButton>

namespace inputtest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using purchasing::prepo;
using purchasingwindow::shown;
using testsupport::enter;

class PrepoTest : public purchasingwindow::PurchasingWindowTest
{
protected:
    void SetUp() override
    {
        PurchasingWindowTest::SetUp();
        mark(u'1', 377, u"0"_s); // continuous requisition numbers
        mark(u'1', 378, u"P"_s);
        mark(u'1', 278, u"1"_s); // currencies shown
        mark(u'1', 251, u"2"_s); // price decimals
        mark(u'1', 252, u"2"_s); // amount decimals
        mark(u'3', 35, u"05"_s); // five blank lines after a fill
        mark(u'1', 113, u"0"_s); // asks whether to go on after a save
    }

    prepo *openPrepo() { return openWindow<prepo>(u"廠商請購管理系統"_s); }
    // The grid's lines as "goods:qty:price" with blanks for empty lines.
    static std::string gridLines(prepo *w)
    {
        framework::CursorModel *m = w->lineGrid()->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString goods = m->value(r, u"goodno"_s).toString().trimmed();
            out << (goods.isEmpty()
                        ? QString()
                        : goods + u':' + shown(m->value(r, u"tradeqty"_s)) + u':' + shown(m->value(r, u"saleprice"_s)));
        }
        return out.join(u' ').toStdString();
    }
    // Ticks row `row` of the bulk-fill dialog's list and types its quantity, as the user does.
    static void tickRow(documents::goodadd *d, int row, const QString &qty)
    {
        QAbstractItemModel *m = d->grid()->model();
        ASSERT_TRUE(m->setData(m->index(row, 0), Qt::Checked, Qt::CheckStateRole));
        testsupport::clickCell(d->grid(), row, 4);
        enter(qty);
    }
    static void typeCell(prepo *w, int row, int column, const QString &text)
    {
        testsupport::clickCell(w->lineGrid()->grid1(), row, column);
        enter(text);
    }
    std::string masters()
    {
        return stored(u"GOODS"_s, {u"goodno"_s, u"quantity"_s, u"cost"_s, u"lastin"_s}) + " | " +
               stored(u"DGOODS"_s, {u"stno"_s, u"goodno"_s, u"quantity"_s}) + " | " +
               stored(u"SUP"_s, {u"supno"_s, u"supname"_s, u"payment"_s});
    }
};

} // namespace inputtest
