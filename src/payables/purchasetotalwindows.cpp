#include "payables/purchasetotalwindows.h"

#include "documents/adjustwindows.h"
#include "engine/big5.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/pchoice.h"
#include "payables/purchasetotals.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;

namespace payables {

namespace {

documents::ListRange supplierRange()
{
    return {documents::ListRange::Codes, u"sup"_s, u"廠商代號 從"_s, u"sup"_s, u"supno"_s, u"supn"_s, u"seeksup"_s, 10};
}

documents::ListMember totalsMember(const QString &name, const QString &layout, const QString &empty)
{
    documents::ListMember m;
    m.name = name;
    m.layouts = {layout};
    m.emptyMessage = empty;
    return m;
}

documents::ListWindowSpec goodsTotalsSpec()
{
    documents::ListWindowSpec spec;
    spec.caption = u"期間進貨總計報表"_s;
    spec.tables = {{u"GOODS"_s, u"goodn"_s}, {u"INP"_s, u"inpn"_s}, {u"IPITEM"_s, u"ipitemn"_s}, {u"SUP"_s, u"supn"_s}};
    spec.ranges = {supplierRange(),
                   {documents::ListRange::Codes, u"goods"_s, u"貨品代號 從"_s, u"goods"_s, u"goodno"_s, u"goodn"_s,
                    u"seekgood"_s, 20},
                   {documents::ListRange::Dates, u"date"_s, u"查詢期間 從"_s, u"inp"_s, u"tradedate"_s, {}, {}, 10}};
    spec.modal = true;
    return spec;
}

documents::ListWindowSpec supplierTotalsSpec()
{
    documents::ListWindowSpec spec;
    spec.caption = u"期間進貨總計報表"_s;
    spec.tables = {{u"INP"_s, {}}, {u"INPBACK"_s, {}}, {u"SUP"_s, u"supn"_s}};
    // The dates start at today (set when the window loads), not at the table's dates.
    spec.ranges = {{documents::ListRange::Dates, u"date"_s, u"查詢期間 從"_s, {}, {}, {}, {}, 10}, supplierRange()};
    return spec;
}

documents::ListMember supplierTotalsMember()
{
    documents::ListMember m = totalsMember(u"pinptot"_s, u"rpinptot"_s, u"S 查無資料"_s);
    m.optionNames = {u"查詢期間"_s, u"帳款月份"_s};
    return m;
}

} // namespace

ptdayi::ptdayi() : PeriodListWindow(totalsMember(u"ptdayi"_s, u"rptdayi"_s, u"S無資料"_s), goodsTotalsSpec())
{
    m_withReturns = new framework::chkbox(this);
    m_withReturns->setObjectName(u"Chkbox1"_s);
    m_withReturns->setText(u"含退貨"_s);
    addInput(m_withReturns);
}

void ptdayi::run(int mode, int first, int last, const QString &exportProgram)
{
    const documents::ListInputs in = inputs();
    const auto value = [&](const char *input, int i) { return in.values.value(QString::fromLatin1(input)).value(i); };
    QString error;
    std::optional<documents::PrintRows> rows =
        goodsTotals(*session(),
                    {value("sup", 0).toString(), value("sup", 1).toString(), value("goods", 0).toString(),
                     value("goods", 1).toString(), value("date", 0).toDate(), value("date", 1).toDate(),
                     m_withReturns->isChecked()},
                    &error);
    if (!rows) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    output(std::move(*rows), u"rptdayi"_s, mode, first, last, exportProgram);
}

pinptot::pinptot() : PeriodListWindow(supplierTotalsMember(), supplierTotalsSpec())
{
    m_monthFrom = new framework::getkey(u"對帳月份 從"_s, this);
    m_monthFrom->setObjectName(u"getkey1"_s);
    m_monthTo = new framework::getkey(u"至"_s, this);
    m_monthTo->setObjectName(u"getkey2"_s);
    for (framework::getkey *box : {m_monthFrom, m_monthTo}) {
        box->text1()->setMaxLength(10);
        addInput(box);
    }
    connect(options(), &framework::opkey::valueChanged, this, &pinptot::showChoice);
    showChoice(1);
}

void pinptot::load()
{
    PeriodListWindow::load();
    auto *dates = static_cast<framework::pchoice_x *>(range(0));
    for (framework::stextbox *box : {dates->xbeginno(), dates->xendno()}) {
        box->pdispvalue = 0;
        box->setText(runtime::dtoc(runtime::env()._xtoday));
    }
    const QString month = runtime::getdebtm(31, runtime::env()._xtoday);
    m_monthFrom->setValue(month);
    m_monthTo->setValue(month);
}

void pinptot::showChoice(int option)
{
    range(0)->setVisible(option != 2);
    m_monthFrom->setVisible(option == 2);
    m_monthTo->setVisible(option == 2);
}

void pinptot::run(int mode, int first, int last, const QString &exportProgram)
{
    const documents::ListInputs in = inputs();
    const QVariantList dates = in.values.value(u"date"_s);
    const QVariantList sup = in.values.value(u"sup"_s);
    SupplierTotalsInputs totals;
    totals.byMonth = in.option == 2;
    totals.dateFrom = dates.value(0).toDate();
    totals.dateTo = dates.value(1).toDate();
    totals.monthFrom = engine::big5::pad(m_monthFrom->value(), 10);
    totals.monthTo = engine::big5::pad(m_monthTo->value(), 10);
    totals.supFrom = sup.value(0).toString();
    totals.supTo = sup.value(1).toString();
    QString error;
    std::optional<documents::PrintRows> rows = supplierTotals(*session(), totals, &error);
    if (!rows) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    output(std::move(*rows), u"rpinptot"_s, mode, first, last, exportProgram);
}

void registerPurchaseTotalWindows()
{
    framework::registerWindow(u"ptdayi"_s, [] { return new ptdayi; });
    framework::registerWindow(u"pinptot"_s, [] { return new pinptot; });
    for (const documents::ListMember &m :
         {totalsMember(u"ptdayi"_s, u"rptdayi"_s, u"S無資料"_s), supplierTotalsMember()}) {
        const documents::AdjustMember adjust = documents::listAdjustMember(m);
        framework::registerWindow(adjust.name, [adjust] { return new documents::AdjustWindow(adjust); });
    }
}

} // namespace payables
