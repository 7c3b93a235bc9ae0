#pragma once

#include "documents/periodlistwindow.h"

namespace framework {
class fgetkey;
class stextbox;
} // namespace framework

namespace crm {

// `pdaymsg` "期間留言明細表": the messages of a period "查詢期間 從" … "至" (both included; it opens on the earliest
// and the latest message date), in date order, through rpdaymsg. "客戶名稱" (blank: all) selects by the name the
// message carries, trimmed and equal, whatever customer or supplier code it holds; "客戶代號" only fills that name
// when it is left (a code not on file, or none, blanks it). "轉交人員" (blank: all) is the forwarded-to salesperson,
// equal, with the name shown beside it; "資料型態" 結案 (the default), 未結 or 全部. Every typed value is bound.
// Nothing selected: "S此期間內沒有資料". The work table is erased on every path; the window rests in state 3 and
// changes no stored data.
class pdaymsg : public documents::PeriodListWindow
{
    Q_OBJECT
public:
    pdaymsg();
    framework::fgetkey *customerBox() const { return m_customer; }
    framework::stextbox *nameBox() const { return m_name; }
    framework::fgetkey *salesBox() const { return m_sales; }
    framework::stextbox *salesNameBox() const { return m_salesName; }
    documents::ListInputs inputs() const override;

private:
    framework::fgetkey *m_customer;
    framework::stextbox *m_name;
    framework::fgetkey *m_sales;
    framework::stextbox *m_salesName;
};

// The member of the period message list: what it selects and how (also for the benchmark).
documents::ListMember messageListMember();

// Registers `pdaymsg` and its adjustment window `scr_pdaymsg`.
void registerMessageListWindows();

} // namespace crm
