#pragma once

#include "masters/masterform.h"

namespace masters {

// What tells the customer window from its twin, the supplier window.
struct PartnerKind
{
    QString formSetName, caption, partnerKind; // "ctm", "客戶基本資料管理系統", "客戶"
    MasterTable table;
    QString codeCaption, nameField, nameCaption;
    QString seekForm, searchForm, browseForm, printForm, copyForm;
    QString codeVariable; // cCtmno / cSupno
    QString blankSaveMessage, blankCopyMessage, copyCaption;
    QStringList addressFields, addressCaptions;
    QString addressTooltip;
    QStringList copyFields;
    QString helpTopic;
    int userSwitch = 0;     // get2mark position of user field 1's switch (the next four follow)
    QList<int> userCaption; // get2mark positions of the five captions (eight bytes each)
    bool customer = true;
};
const PartnerKind &customerKind();
const PartnerKind &supplierKind();

// User field n (0 … 4) of a partner: its caption (the settings' text, else "自定(Cn)") and whether it is shown.
QString userFieldCaption(const PartnerKind &kind, int n);
bool userFieldShown(const PartnerKind &kind, int n);

// `ctm` and `sup`: the customer and the supplier window, one class driven by PartnerKind.
class PartnerWindow : public MasterForm
{
    Q_OBJECT
public:
    explicit PartnerWindow(const PartnerKind &kind, QWidget *parent = nullptr);

    const PartnerKind &kind() const { return m_kind; }
    QString pmsgtno() const { return m_pmsgtno; }
    QPushButton *button(const QString &objectName) const;
    QLineEdit *addressBox(int index) const { return m_addressBoxes.value(index); }

    // The work of the window's own buttons (also for the tests).
    void addressPad(int index);
    // The address keys of one box (4 … 9 for F4 … F9); false when the key means nothing there.
    bool addressKey(int index, int fkey);
    void copy();
    void dial();
    void message();
    void mail();
    void sms();
    void counterStock();
    void toSales();
    void more();
    void search();
    void browse();
    void calendar();

protected:
    bool Init(const QVariantList &args) override;
    void openTables() override;
    void afterShow() override;
    void stateChanged(int state) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void leaveName();
    void leaveSales();
    void closeWindow();
    void setAddressButtons(bool on);
    void reselect();

    PartnerKind m_kind;
    QString m_pmsgtno;
    QDate m_today; // the working date when the window opened: a new supplier's creation date
    QList<QLineEdit *> m_addressBoxes;
    QList<QPushButton *> m_addressButtons;
    QLineEdit *m_salesName = nullptr;
};

// A second page of a master row: labelled boxes bound to fields of the opener's current row, taking input
// only when the state handed over (its one argument) is adding or editing; its one button closes it. `ctmm`
// for the customer window, `goodsn` for the goods window.
class RowPage : public framework::stdforms
{
    Q_OBJECT
public:
    RowPage(const QString &formSetName, const QString &caption, const QString &alias,
            const QList<QPair<QString, QString>> &fields, const QString &closeCaption, QWidget *parent = nullptr);

    QLineEdit *box(const QString &field) const;
    // Boxes whose field is a date, filled with the working date when they get the focus empty.
    void fillDateOnFocus(const QString &field);

protected:
    bool Init(const QVariantList &args) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_alias;
    QList<QPair<QLineEdit *, QString>> m_boxes;
    QString m_dateField;
};

// Pieces of the customer window that the quick customer dialog shares, working on any master form's row.
// The address keys of box `index` of `fields` (4 … 9 for F4 … F9): F4 copies the box into the first three
// addresses where blank, F5 … F9 replace it by address 1 … 5; false when the key means nothing there.
bool applyAddressKey(MasterForm &form, const QStringList &fields, int index, int fkey);
// The address pad for box `index`: appends the composed address to the box's trimmed text; the company
// address (index 1) also fills a blank postal code with the address's leading number.
void applyAddressPad(MasterForm &form, const QStringList &fields, QLineEdit *box, int index);
// A blank short name becomes the first eight bytes of the name.
void fillShortName(MasterForm &form, const QString &nameField);
// Opens `SALES` (alias "sales") in the session and lists its codes and names in the combo.
void fillSalesList(engine::DataSession *session, framework::combo *box);
// The name of the salesperson with this code; empty when there is none.
QString salesNameOf(engine::DataSession *session, const QString &code);

// `ctmm`: the customer's English name and address and web site.
RowPage *makeCustomerMore();

} // namespace masters
