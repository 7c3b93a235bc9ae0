#pragma once

#include "documents/docsearch.h"
#include "documents/documentwindow.h"
#include "posting/postingrun.h"

#include <QList>
#include <QString>

#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace framework {
class fgetkey;
class getkey;
class opkey;
class xbrowse;
} // namespace framework

namespace posting {

// A column of a run's document list: a field of the transfer's document table ("選取" is `tranmark`, shown as a
// check box; an empty field shows the partner's name).
struct RunColumn
{
    QString field, caption;
    int width = 80;
};

// What a run's window shows besides its member: its captions, the pickers and windows it opens, its columns.
struct RunForm
{
    QString caption;                                             // "銷貨資料轉帳管理系統"
    QString dateCaption;                                         // "銷貨日期: 從"
    QString loadCaption;                                         // "讀入銷貨資料"
    QString page;                                                // "銷貨明細"
    QString thirdKind;                                           // "合併客戶"
    QString picker;                                              // the list's number picker: seekoutp
    QString helpTopic;                                           // CH33
    QString print;                                               // poutpacc
    documents::DocKind find = documents::DocKind::SalesTransfer; // the search and browse windows
    QList<RunColumn> columns;
    // The header's totals of the ticked documents, fields of the member's header totals: amountt, taxt, tamountt;
    // a receipt's cashtot, checktot, distot, paytot.
    QStringList totals;
    // The voucher lines' date, line number, account, memo, debit and credit take input (else the memo alone), and
    // the voucher grid's insert, delete and copy buttons work while adding.
    bool editableLines = false;
    bool lineButtons = false;
    bool unbalancedLocks = false; // a Save refused as unbalanced leaves the load and generate buttons disabled
};

// The sales run's form: "銷貨資料轉帳管理系統"; the sales-return run's: "銷貨退回資料轉帳管理系統" (its list
// "銷退單號", "銷退日期", "銷退總額", the return picker seekoutpback, obacsfmt/lookobacbrs, poutbacc, help CH14);
// the receipt run's: "應收沖帳資料轉帳管理系統" (the billing month, the list of cash, cheques, discount and total
// settled, lines corrected by hand, seekcashin, ciacsfmt/lookciacbrs, pcashiacc, help CH35).
const RunForm &salesForm();
const RunForm &returnForm();
const RunForm &receiptForm();
// The purchase side's forms: purchases "進貨資料轉帳管理系統" (inpacc, help CH36), purchase returns
// "進貨退出資料轉帳管理系統" (inpbacc, CH37) and payments "應付沖帳資料轉帳管理系統" (cashoacc, CH38, with the
// billing-month box); only the purchases' voucher grid inserts, deletes and copies lines.
const RunForm &purchaseForm();
const RunForm &purchaseReturnForm();
const RunForm &paymentForm();

// The posting-run window of one member: a transfer at a time — its number (getbno previewed at New, taken at Save),
// date, load range and partner, the document list with its ticks, the template and the kind of voucher forming, the
// voucher lines — on the document kit. New proposes today's dates, kind 1 and the member's template; "讀入…" loads
// the unposted documents, a number typed into the list is taken as a load would take it, "產生傳票" makes the lines
// anew (a memo may be changed by hand); Save draws the numbers and stores the transfer through the framework's
// document save, its hooks checking each ticked document is still unposted, stamping them and writing the vouchers
// in the same transaction (no stock moves). A transfer is never edited; Delete removes its rows only.
class postingrun : public documents::DocumentWindow
{
    Q_OBJECT
public:
    enum LineColumn { ColAccno, ColAccdate, ColLineNo, ColItemno, ColItemName, ColMemo, ColDebit, ColCredit };

    postingrun(const RunMember &member, const RunForm &form);
    ~postingrun() override;

    framework::xbrowse *documentGrid() const { return m_grid; }
    framework::xbrowse *voucherGrid() const { return m_lineGrid; }
    QTabWidget *pages() const { return m_pages; }
    QPushButton *loadButton() const { return m_load; }
    QPushButton *generateButton() const { return m_generate; }
    QPushButton *tickAllButton() const { return m_tickAll; }
    // The list column showing `field` (-1 when none).
    int listColumn(const QString &field) const;

    void newDocument() override;
    bool saveDocument() override;
    void undoDocument() override;
    void deleteDocument() override;

protected:
    void load() override;
    void previewNumber() override;
    void startDocument(engine::ViewCursor &header) override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    void writeOwnBoxes() override;
    void afterUndo() override;

private:
    QString viewOf(const QString &table) const { return table.toLower() + QStringLiteral("_v"); }
    engine::ViewCursor *documentView() const;
    engine::ViewCursor *lineView() const;
    void buildHeader(QVBoxLayout *layout);
    void buildPages(QVBoxLayout *layout);
    void setButtons(bool on);
    void loadDocuments();
    void generateLines();
    void tickAll();
    void listEdited(int row, int column);
    void lineEdited(int row, int column);
    // The voucher grid's insert (0), delete (1) and copy (2) of the line at the cursor, through the run.
    void lineOperation(int operation);
    // The document list and the voucher lines shown from the run (while adding).
    void showDocuments();
    void showRunLines();
    void showLineTotals();
    void showTotals();
    // The clerk's corrections of voucher line `row` taken into the run (the memo; with editable lines also the
    // date, number, account, debit and credit).
    void takeLine(int row);
    void commitEditors();
    QString templateCode() const;
    posting::Kind forming() const;

    const RunMember &m_member;
    const RunForm &m_form;
    std::unique_ptr<PostingRun> m_run;
    framework::getkey *m_from = nullptr, *m_to = nullptr;
    framework::fgetkey *m_partner = nullptr, *m_template = nullptr;
    QLineEdit *m_partnerName = nullptr;
    framework::getkey *m_month = nullptr; // the billing month of a member with one
    QList<QLineEdit *> m_totals;
    QLineEdit *m_debitTotal = nullptr, *m_creditTotal = nullptr;
    framework::opkey *m_kindBox = nullptr;
    QPushButton *m_load = nullptr, *m_generate = nullptr, *m_tickAll = nullptr;
    framework::xbrowse *m_lineGrid = nullptr;
    QTabWidget *m_pages = nullptr;
    bool m_filling = false; // the run's rows going into the views: no cell edit of the clerk's
};

// Registers a run's window under its member's name: one call per run (outpacc: salesMember(), salesForm()).
void registerRunWindow(const RunMember &member, const RunForm &form);

} // namespace posting
