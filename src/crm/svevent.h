#pragma once

#include "crm/entryboxes.h"
#include "masters/masterform.h"
#include "runtime/numbering.h"

class QLineEdit;

namespace framework {
class chkbox;
class fgetkey;
class getkey;
class scmdbtn;
} // namespace framework

namespace crm {

// `svevent` "留言記錄管理系統": the message log, one message of SVEVENT at a time in number order, through the
// document toolbar and the navigation bar. New previews the number (continuous style) or leaves it to the date
// box (date and month styles: previewed when the date box is left while adding), sets the date and the time
// (HH:MM:SS); Save takes the number before the save's transaction. Leaving "客戶代號" or "廠商代號" with a code
// writes the caller's details over what the boxes hold; ticking "已結案" fills an empty closing date. A number
// another workstation stored meanwhile is refused inside the save's transaction, the entries kept (no tag keeps
// messages apart). Saves go through the framework's save of the one row (SaveHooks).
class SveventWindow : public masters::MasterForm
{
    Q_OBJECT
public:
    explicit SveventWindow(QWidget *parent = nullptr);

    framework::fgetkey *customerBox() const { return m_customer; }
    framework::fgetkey *supplierBox() const { return m_supplier; }
    framework::chkbox *closedBox() const { return m_closed; }
    framework::scmdbtn *customerQueryButton() const { return m_query; }
    framework::getkey *dateBox() const { return m_date; }
    QLineEdit *salesNameBox(const QString &field) const;
    const runtime::StyleChoice &numberStyle() const { return m_style; }

    // The work of the window's own buttons (also for the tests).
    void customerQuery();
    void pickDate();
    void print();
    // Search: the query window's choice; browse: the browse list's; without one, the first message.
    void search();
    void browse();

protected:
    void openTables() override;
    void afterShow() override;
    void stateChanged(int state) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool automatic() const;
    EntryNumbering numbering() const;
    void startNew();
    void saveMessage();
    bool leaveDate();
    void previewNumber();

    runtime::StyleChoice m_style;
    framework::getkey *m_date = nullptr;
    framework::getkey *m_time = nullptr;
    framework::fgetkey *m_customer = nullptr;
    framework::fgetkey *m_supplier = nullptr;
    framework::fgetkey *m_tsales = nullptr;
    framework::fgetkey *m_sales = nullptr;
    QLineEdit *m_tsalesName = nullptr;
    QLineEdit *m_salesName = nullptr;
    framework::chkbox *m_closed = nullptr;
    framework::scmdbtn *m_query = nullptr;
    bool m_showingClosed = false;
};

// Registers `svevent` and its finders.
void registerSveventWindows();

} // namespace crm
