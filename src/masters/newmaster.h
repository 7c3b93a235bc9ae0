#pragma once

#include "masters/partner.h"

#include <QString>

namespace masters {

// The two quick-creation dialogs, `newctm` and `newgoods`: a document window whose code box found no
// customer or goods item appends a blank row to its own full view of the master (`CTM_UV`, `GOODS_UV`) and
// opens one of them in its own data session. The dialog edits that row, stays in the adding state, and ends
// with one of its two picture buttons: confirm stores the row alone and hands back its code, quit drops
// the row and hands back "NOSHOW". A confirm the database refuses keeps the entries and the dialog open.
class QuickMasterDialog : public MasterForm
{
    Q_OBJECT
public:
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *quitButton() const { return m_quit; }

    // The work of the two buttons (also for the tests).
    void confirm();
    void quit();

protected:
    QuickMasterDialog(const QString &formSetName, const QString &caption, MasterTable table, QString codeVariable,
                      QString blankMessage, QWidget *parent);
    // Works on the opener's session and its view: opens nothing of its own.
    void load() override;
    bool Init(const QVariantList &args) override;
    // The fields that start with the typed code (besides the code).
    virtual QStringList codeCopies() const { return {}; }
    // Builds the two buttons into `grid` at `row`.
    void makeButtons(QGridLayout *grid, int row);

private:
    void finish(const QString &result);

    QString m_codeVariable, m_blankMessage;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_quit = nullptr;
};

// `newctm` "客戶資料線上新增".
class QuickCustomerDialog : public QuickMasterDialog
{
    Q_OBJECT
public:
    explicit QuickCustomerDialog(QWidget *parent = nullptr);

    QLineEdit *addressBox(int index) const { return m_addressBoxes.value(index); }
    QLineEdit *salesNameBox() const { return m_salesName; }
    bool addressKey(int index, int fkey) { return applyAddressKey(*this, addressFields(), index, fkey); }
    void addressPad(int index) { applyAddressPad(*this, addressFields(), m_addressBoxes.value(index), index); }
    static QStringList addressFields();

protected:
    bool Init(const QVariantList &args) override;
    void afterShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QLineEdit *> m_addressBoxes;
    QLineEdit *m_salesName = nullptr;
};

// `newgoods` "貨品資料線上新增".
class QuickGoodsDialog : public QuickMasterDialog
{
    Q_OBJECT
public:
    explicit QuickGoodsDialog(QWidget *parent = nullptr);

protected:
    bool Init(const QVariantList &args) override;
    QStringList codeCopies() const override { return {QStringLiteral("gbarcode")}; }
};

// --- the callers' side ----------------------------------------------------------------------------------

// The code boxes of the document windows that may create what they do not find.
enum class QuickBox {
    DocumentCustomer, // customer of a quotation, sale or sales return: CTM by code; offered by getmark(338)
    DocumentGoods,    // goods line of a quotation, sale, requisition or purchase: barcode mode getmark(248);
                      // offered by get2mark(166)
    CountGoods,       // goods line of a stock count: barcode first while getmark(325) is not "0", else creation
                      // offered by getmark(334)
    ReturnGoods,      // goods line of a purchase return: barcode mode getmark(248); never offered (goods sent back
                      // must be on file)
};

struct QuickResult
{
    enum Outcome {
        Found,   // on file (for goods in barcode mode: `code` is the goods code of the scanned barcode)
        Created, // the user created it: `code` is the new code
        Refused, // the box refuses the text and keeps the focus (the user was told, or declined)
    };
    Outcome outcome = Refused;
    QString code; // padded to the code's width; empty when refused
    bool accepted() const { return outcome != Refused; }
};

// What a document window's code box does when it is left with `typed` (blank text: Found with an empty code,
// nothing asked). It looks the text up in the master (in barcode mode goods first by barcode, then by code);
// when nothing is found it shows "S 資料不存在,請重新輸入" if the settings do not offer creation or the text is
// wider than the code (a code that does not fit is never looked up or created as its first bytes), else asks
// "Y 資料不在檔內,是否新增?" and on yes appends a blank row to the opener's view `CTM_UV` / `GOODS_UV`
// (opened with alias "ctm_uv" / "goods_uv" when the opener has not opened it yet), keeps the padded code in
// the session variable lcCtmno / lcGoodno and opens `newctm` / `newgoods` with it, waiting for its code or
// "NOSHOW". The box puts a Found or Created code into its value and goes on as for a found code (filling
// the document from the master row); on Refused it keeps the typed text and the focus.
QuickResult offerQuickCreation(QuickBox box, const QString &typed, framework::stdforms *opener);
// The dialog alone, without the look-up and the question: appends a blank row to the opener's view `CTM_UV`
// / `GOODS_UV` (opened when the opener has none), keeps `code` in lcCtmno / lcGoodno, opens `newctm` /
// `newgoods` with it and hands back what the dialog hands back: the new code, or "NOSHOW".
QString runQuickCreation(QuickBox box, const QString &code, framework::stdforms *opener);

} // namespace masters
