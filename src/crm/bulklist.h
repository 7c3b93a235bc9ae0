#pragma once

#include "crm/bulkrun.h"
#include "framework/stdforms.h"

#include <QVariantList>

#include <optional>

class QVBoxLayout;

namespace framework {
class combo;
class getkey;
class pchoice_w;
class scmdbtn;
class textget;
class xbrowse;
} // namespace framework

namespace crm {

// What the four bulk windows differ in: mail or SMS, customers or suppliers.
struct BulkDesign
{
    QString name;    // mailctm, mailsup, smsgctm, smsgsup
    QString caption; // 客戶整批郵件發送 …
    bool mail = true;
    QString master;       // CTM, SUP
    QString tag;          // ctmn, supn
    QString codeField;    // ctmno, supno
    QString nameField;    // ctmname, supname
    QString picker;       // seekctm, seeksup
    QString rangeCaption; // 客戶代號 從
    QString codeHeader, nameHeader, tickHeader;
    bool salesCondition = true; // customers only
    QString addressField() const { return mail ? QStringLiteral("email") : QStringLiteral("mobtel"); }
};
const BulkDesign &bulkDesign(const QString &name);

// The bulk mail windows `mailctm` "客戶整批郵件發送" and `mailsup` "廠商整批郵件發送" and the bulk SMS windows
// `smsgctm` "客戶整批簡訊發送" and `smsgsup` "廠商整批簡訊發送": one list class, modeless, in a private session.
//
// The conditions: the code range (prefilled with the first and the last code; blank to blank selects nothing), the
// salesperson (customers only), the postal code and a text the company address contains (letter case counts); each
// bound, never part of the statement. "查詢資料" replaces the list (the window's work table: every field of the
// master, the tick `sendmark` and the outcome `sendnote`) by the partners found, unticked, or says "W無此期間資料".
// A code typed in column 1 refills its row from the master; the address or number (column 6) may be edited for the
// run, the master keeping its own; "全選/全不選" ticks every row when the first is unticked, else unticks every row.
//
// Sending drops the rows unticked or without code or address/number ("W傳送資料未建立!" when none is left), checks
// what every row shares before the first one (the mail server's account and the subject; the text message's text
// and the gateway choice), then sends one message per row, in order, by BulkRun: each row shows its outcome, a sent
// row is unticked (so Send goes on with the rest), "停止傳送" ends the run after the current row, and one message at
// the end counts the rows sent and failed. "結束作業" (and the close box) erases the work table and closes the
// window; the work table is erased however the window goes.
class BulkListWindow : public framework::stdforms
{
    Q_OBJECT
public:
    explicit BulkListWindow(const BulkDesign &design);
    const BulkDesign &design() const { return m_design; }

    framework::pchoice_w *range() const { return m_range; }
    framework::combo *salesBox() const { return m_sales; }
    framework::getkey *postalBox() const { return m_postal; }
    framework::getkey *addressBox() const { return m_address; }
    framework::scmdbtn *queryButton() const { return m_query; }
    framework::xbrowse *browse() const { return m_browse; }
    framework::scmdbtn *tickAllButton() const { return m_tickAll; }
    framework::getkey *subjectBox() const { return m_subject; } // null in the SMS windows
    framework::textget *textBox() const { return m_text; }
    framework::scmdbtn *sendButton() const { return m_send; }
    framework::scmdbtn *stopButton() const { return m_stop; }
    framework::scmdbtn *exitButton() const { return m_exit; }
    // The work table's file (tempfile('F')); its alias is pfuture1.
    QString workFile() const { return m_workFile; }
    bool running() const { return m_run != nullptr; }

    void query();
    void tickAll();
    void send();
    void stop();
    void exitWork();

    // The listed rows as the list holds them now, every field by name.
    QList<QVariantMap> listedRows() const;

    // How long each SMS waits for the gateway's answer (tests shorten it).
    static void setAnswerWait(int ms);

Q_SIGNALS:
    // After each row of a run (its outcome shown on the row).
    void rowSent(int index, bool sent);

protected:
    void load() override;
    bool Init(const QVariantList &args) override;
    void unload() override;

private:
    void buildConditions(QVBoxLayout *layout);
    void buildList(QVBoxLayout *layout);
    void buildMessage(QVBoxLayout *layout);
    // The list replaced by these rows (every field of the work table, in order).
    void refill(const QList<QVariantList> &rows);
    QList<QVariantList> listedValues() const;
    void codeTyped(int row);
    // Checks before the first row what every row shares; the sender, or none when refused (the message shown).
    std::optional<BulkRun::Sender> sender();
    void setRunning(bool running);
    void showOutcome(int index, const RowOutcome &outcome);

    const BulkDesign &m_design;
    QString m_workFile;
    QString m_work;      // the work table's alias (pfuture1), a buffered view over it
    QString m_workTable; // the work table itself
    framework::pchoice_w *m_range = nullptr;
    framework::combo *m_sales = nullptr;
    framework::getkey *m_postal = nullptr;
    framework::getkey *m_address = nullptr;
    framework::scmdbtn *m_query = nullptr;
    framework::xbrowse *m_browse = nullptr;
    framework::scmdbtn *m_tickAll = nullptr;
    framework::getkey *m_subject = nullptr;
    framework::textget *m_text = nullptr;
    framework::scmdbtn *m_send = nullptr;
    framework::scmdbtn *m_stop = nullptr;
    framework::scmdbtn *m_exit = nullptr;
    BulkRun *m_run = nullptr;
};

void registerBulkWindows();

} // namespace crm
