#pragma once

#include "documents/periodlistwindow.h"

#include <QVariantMap>

#include <vector>

namespace framework {
class chkbox;
class combo;
class fgetkey;
class getkey;
class stextbox;
} // namespace framework

// The windows of the sales side's period lists that take inputs besides their ranges or rework their selection:
// `pdayog`, `pdayos`, the picking list `pdayoc2` and the deliveries `pdsender`. The members are in
// salesperiodlists.*.
namespace receivables {

// `pdayog` "貨品銷貨明細列印": the goods remark "貨品備註" and the document user fields 1–5, each box shown only where
// the settings switch the user fields and that field on (5/100 and its switch "1"), under the field's caption.
class pdayog : public documents::PeriodListWindow
{
    Q_OBJECT
public:
    pdayog();
    framework::stextbox *remark() const { return m_remark; }
    framework::getkey *userField(int n) const { return m_userFields.value(n - 1); } // 1 … 5
    documents::ListInputs inputs() const override;

private:
    framework::stextbox *m_remark;
    QList<framework::getkey *> m_userFields;
};

// `pdayos` "業務銷貨明細列印" (form set `PDAYOS`): the salesperson "業務代號" (blank or a code on file, look-up
// `seeksales`) with its name "業務名稱" shown when the focus leaves the box.
class pdayos : public documents::PeriodListWindow
{
    Q_OBJECT
public:
    pdayos();
    framework::fgetkey *salesperson() const { return m_sales; }
    framework::stextbox *salesName() const { return m_name; }
    documents::ListInputs inputs() const override;

private:
    void showName();
    framework::fgetkey *m_sales;
    framework::stextbox *m_name;
};

// `pdayoc2` "每日銷貨檢貨報表列印": the period's lines of the customers, warehouses ("從" blank), salesperson
// ("業務代號", blank every one) and delivery person ("送貨人員", contained; blank every one) as a matrix of goods
// by customer, the customers' codes and names in `lcCn01` … `lcCn15` and `lcN01` … `lcN15`.
class pdayoc2 : public documents::PeriodListWindow
{
    Q_OBJECT
public:
    pdayoc2();
    framework::combo *salesperson() const { return m_sales; }
    framework::getkey *sender() const { return m_sender; }
    documents::ListInputs inputs() const override;
    void run(int mode, int first, int last, const QString &exportProgram) override;

protected:
    void load() override;

private:
    framework::combo *m_sales;
    framework::getkey *m_sender;
};

// `pdsender` "送貨人員送貨明細表列印": one output per delivery person of the selection (the blank one first), each
// a report of its own on one printer job, F4 stopping between two; the detail list of lines (`rpdsender`, with
// the person's nTaxamt and nAmtamt) or, with "總計表" ticked, of sales headers (`rpdsendert`, both 0).
class pdsender : public documents::PeriodListWindow
{
    Q_OBJECT
public:
    struct Output
    {
        QString sender; // trimmed
        documents::PrintRows rows;
        QVariantMap values;
        QString layout;
    };
    pdsender();
    framework::getkey *sender() const { return m_sender; }
    framework::chkbox *totals() const { return m_totals; }
    documents::ListInputs inputs() const override;
    void run(int mode, int first, int last, const QString &exportProgram) override;
    // The outputs of the last run, in order.
    const std::vector<Output> &lastRun() const { return m_lastRun; }

private:
    framework::getkey *m_sender;
    framework::chkbox *m_totals;
    std::vector<Output> m_lastRun;
};

// Every window of the sales side's period lists and its adjustment window under their names.
void registerSalesPeriodListWindows();

} // namespace receivables
