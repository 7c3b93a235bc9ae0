#pragma once

// The search, query, list and browse windows of the documents: one window class per design, told apart by the
// kind of document and its DocSpec (docsearch.h); the subsystem of a kind registers them under the kind's window
// names (the sales and quotation windows: sales/searchwindows.cpp; the purchasing ones:
// purchasing/purchasingwindows.cpp; the transfer's and the stock count's: inventory/inventorywindows.cpp).
// Every window is modal and works in its opener's data session. The purchasing kinds' windows (seekprepo …,
// preposfmt …, lookprepo …, lookprepobrs …) name the supplier where the others name the customer; their
// differences are told at each class and in docs/purchasing.md.
//
// | windows                      | class      | opened with            | hands back                                   |
// |------------------------------|------------|------------------------|----------------------------------------------|
// | seekoutp, seekquot           | docseek    | (start, top, left)     | the number (keyWidth), "NOSHOW" on quit      |
// | outpsfmt, quosfmt            | docquery   | (preset, 10 blanks)    | the number, "NOSHOW" no sale, "NOSHOW    "   |
// |                              |            |                        | cancelled, the list's answer                 |
// | lookoutp, lookquot           | doclist    | (alias, preset)        | the number (keyWidth), the preset on quit    |
// | lookoutpbrs, lookquotbrs     | docbrowse  | (browse copy, preset)  | the number (keyWidth), the preset on quit    |

#include "documents/docsearch.h"
#include "framework/cursormodel.h"
#include "framework/stdforms.h"

class QLineEdit;

namespace framework {
class combo;
class fgetkey;
class getkey;
class scmdbtn;
class showgrid;
class stextbox;
} // namespace framework

namespace documents {

// The number search windows `seekoutp` ("客戶銷貨單查詢視窗", over OUTP_SV) and `seekquot` ("客戶報價查詢視窗",
// over QUOT_SV): the headers from the start value on in number order, paged, with the customer's name (blank
// for a customer not on file). A pick hands back the stored number (10 characters), quit "NOSHOW", OK on an
// empty list a blank number. `seekoutp` opens centred, the others at the given top and left; `seekprepo` skips the
// window start-up; `seekctmgchk` (over CTMGCHK_SV) names each count's customer by getname in a CTM cursor of its
// own, closed with the window.
class docseek : public framework::stdforms
{
    Q_OBJECT
public:
    explicit docseek(DocKind kind);
    DocKind kind() const { return m_kind; }
    framework::showgrid *showgrid1() const { return m_list; }
    QString viewAlias() const { return m_alias; }

protected:
    bool Init(const QVariantList &args) override;
    void formInit() override;
    void unload() override;

private:
    DocKind m_kind;
    QString m_alias;
    QString m_customers; // the count's own alias of CTM for its customers' names
    framework::showgrid *m_list;
};

// The query windows `outpsfmt` ("客戶銷貨查詢處理") and `quosfmt` ("客戶報價查詢處理"): a number, or a date range
// with a customer (sales also a delivery address, a remark, an invoice number and the user fields switched on
// in the settings); the matching documents are listed in `lookoutp` / `lookquot` and the chosen number handed
// back (see the table above). A sales number not on file is only warned about; a quotation number not on file
// and a customer not on file are refused by their boxes. The purchasing queries (`preposfmt`, `inpsfmt`,
// `ibpsfmt`) ask for a date range and a supplier (openPurchaseQuery), always list, warn about a number not on
// file, and hand back ten blanks (`preposfmt`) or "NOSHOW" and four blanks on cancel. The stock count's `chkstsfmt`
// ("貨品盤點查詢") is its number box alone (15 characters, a number not on file refused by the box): OK hands back the
// number as typed, quit "NOSHOW", both into the opener's `cTradeno` too. The voucher queries (`accsfmt`,
// `cashaccsfmt`) ask for a number on file or a date range, no partner: entering the number box enables the dates,
// leaving it with a number disables them; the answer goes into the opener's `cAccno` too.
class docquery : public framework::stdforms
{
    Q_OBJECT
public:
    explicit docquery(DocKind kind);
    DocKind kind() const { return m_kind; }
    framework::fgetkey *numberBox() const { return m_number; }
    framework::stextbox *fromBox() const { return m_from; }
    framework::stextbox *toBox() const { return m_to; }
    framework::fgetkey *customerBox() const { return m_customer; }
    framework::stextbox *customerName() const { return m_name; }
    framework::scmdbtn *customerQueryButton() const { return m_customerQuery; }
    // Sales only (null for quotations).
    framework::getkey *addressBox() const { return m_address; }
    framework::getkey *remarkBox() const { return m_remark; }
    framework::getkey *invoiceBox() const { return m_invoice; }
    framework::getkey *userFieldBox(int n) const { return m_userFields.value(n); } // 0 … 4
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *cancelButton() const { return m_cancel; }

    void ok();
    void cancel();
    // The "....." button's work.
    void askCustomer();

protected:
    bool Init(const QVariantList &args) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The reply set and the window released; the kind's reply variable takes the reply too.
    void answer(const QString &reply);
    void finish();
    // OK and cancel wired, OK the default button.
    void finishButtons();
    void numberLeft();
    // The partner's name of a code; nullopt when no partner has it.
    std::optional<QString> partnerName(const QString &code) const;
    void showCustomerName();
    void addressShortcut();
    void setConditionsEnabled(bool enabled);

    DocKind m_kind;
    framework::fgetkey *m_number;
    // Null for a query of the number alone.
    framework::stextbox *m_from = nullptr;
    framework::stextbox *m_to = nullptr;
    framework::fgetkey *m_customer = nullptr;
    framework::stextbox *m_name = nullptr;
    framework::scmdbtn *m_customerQuery = nullptr;
    framework::getkey *m_address = nullptr;
    framework::getkey *m_remark = nullptr;
    framework::getkey *m_invoice = nullptr;
    QList<framework::getkey *> m_userFields;
    framework::scmdbtn *m_ok = nullptr;
    framework::scmdbtn *m_cancel = nullptr;
};

// The lists of a query's result, `lookoutp` ("銷貨單據瀏覽") and `lookquot` ("報價單據瀏覽"): the cursor whose
// alias the query window passes, in its order; a pick hands back the first ten characters of the number,
// quit the preset.
class doclist : public framework::stdforms
{
    Q_OBJECT
public:
    explicit doclist(DocKind kind, const QString &formSetName = QStringLiteral("stdforms"));
    framework::showgrid *showgrid1() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    DocKind m_kind;
    QString m_preset;
    framework::showgrid *m_list;
};

// The browse grids `lookoutpbrs` ("客戶銷貨資料瀏覽") and `lookquotbrs` ("客戶報價資料瀏覽") over the browse
// cursor that makeDocumentBrowseCursor made: every document in one read-only grid, sorted by one of the fields
// of "排序欄位" (dates by their displayed text, empty keys first; the sorted column in light blue and green),
// with a quick find that moves to the first row whose key equals or follows the typed text. A pick hands back
// the number, quit the preset.
class docbrowse : public framework::stdforms
{
    Q_OBJECT
public:
    explicit docbrowse(DocKind kind);
    framework::showgrid *showgrid1() const { return m_list; }
    framework::combo *sortBox() const { return m_sort; }
    framework::getkey *findBox() const { return m_find; }

    // Sorts by the choice (0-based), as choosing it in the sort box does.
    void sortBy(int choice);
    // An entry typed into the sort box: the choice it names, or, naming none, the order kept without a
    // highlighted column and the list on its first row.
    void sortByText(const QString &entry);
    // The quick find of the find box's text, as leaving the box does.
    void quickFind();
    // The column (0-based) of the current sort field; -1 when none is highlighted.
    int sortColumn() const { return m_highlighted; }

protected:
    bool Init(const QVariantList &args) override;
    void unload() override;

private:
    void unmark();
    void showFirst(int column);

    DocKind m_kind;
    QString m_table;
    QString m_preset;
    int m_choice = 0;
    int m_highlighted = 0;
    bool m_byDate = false; // sorted by the document date itself, sought by its displayed text
    QChar m_dateFormat = u'0';
    framework::showgrid *m_list;
    framework::combo *m_sort;
    framework::getkey *m_find;
};

// Registers the four windows of a kind under the kind's names (docSpec).
void registerDocumentSearchWindows(DocKind kind);

} // namespace documents
