#pragma once

#include "framework/stdforms.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace engine {
class DataSession;
class ViewCursor;
} // namespace engine

namespace framework {
class chkbox;
class cmdmenu;
class combo;
class fgetkey;
class fpointer;
class getkey;
class opkey;
} // namespace framework

namespace masters {

// The master table a master window edits one row at a time: opened through a row buffer in the order of
// the code's tag (not unique: the window keeps codes unique itself).
struct MasterTable
{
    QString table;    // "CTM"
    QString alias;    // "ctm"
    QString tag;      // "ctmn"
    QString keyField; // "ctmno"
    int keyWidth = 10;
};

// The base of the customer, supplier and goods windows: the row buffer, the code box with its own
// leaving check, the toolbar and navigation bar, and boxes bound to fields of the current row (shown on
// every refresh, written into the buffer as the user types, so that every button sees typed changes).
class MasterForm : public framework::stdforms
{
    Q_OBJECT
public:
    MasterForm(const QString &formSetName, MasterTable table, QWidget *parent = nullptr);

    engine::ViewCursor *row() const;
    const MasterTable &masterTable() const { return m_table; }
    framework::cmdmenu *toolbar() const { return m_toolbar; }
    framework::fpointer *pointer() const { return m_pointer; }
    framework::fgetkey *codeBox() const { return m_code; }
    // The code in the code box, trimmed.
    QString typedCode() const;

    // Moves to the row whose code equals `code` (padded to the key's width), or to the first row when there
    // is none; refreshes the window. True when the code was found.
    bool moveToCode(const QString &code);
    // Whether a row other than the current one holds this code, as stored now (every workstation's rows).
    bool codeOnFile(const QString &code, bool exceptCurrent) const;
    // Copies these fields of the stored row with `code` into the current row; false when no row has it.
    bool copyFrom(const QString &code, const QStringList &fields);

    // A field of the current row (the buffer).
    QVariant field(const QString &name) const;
    QString text(const QString &name) const;
    // Writes a field of the current row and shows it again in its box.
    bool setField(const QString &name, const QVariant &value);

    // Boxes bound to fields: shown on refresh, written on the user's change.
    void bindLine(QLineEdit *box, const QString &field);
    void bindText(QPlainTextEdit *box, const QString &field);
    void bindSpin(QSpinBox *box, const QString &field);
    void bindOption(framework::opkey *box, const QString &field);
    void bindCheck(framework::chkbox *box, const QString &field);
    void bindCombo(framework::combo *box, const QString &field);
    QWidget *boxOf(const QString &field) const;
    // Shows a numeric field with this many decimals (the settings' decimals of quantities or prices)
    // instead of the field's own.
    void setShownDecimals(const QString &field, int decimals) { m_decimals[field.toLower()] = decimals; }
    // Reads every bound field of the current row into its box.
    void showRow();

    // Moves the window to the code that a search or browse window left in `variable` (the first row when
    // none matches), keeping the state.
    void showSearchResult(const QString &variable);

protected:
    void load() override;
    bool event(QEvent *e) override;

    // A labelled box bound to `field`, placed in `grid` at (row, col) over `span` columns.
    framework::getkey *addLine(QGridLayout *grid, int row, const QString &caption, const QString &field, int col,
                               int span = 1);
    // An editable drop-down list bound to `field` (named after it), for codes picked from a list or typed.
    framework::combo *addCombo(const QString &field);
    // Builds the code box, the navigation bar and the toolbar into `grid` rows chosen by the window.
    framework::fgetkey *makeCodeBox(const QString &caption, const QString &searchWindow);
    // The navigation bar and the toolbar on row `row` of `grid` across all its columns, and the help panel of
    // `helpTopic` under them (none for an empty topic: the window places its own).
    void makeBars(QGridLayout *grid, int row, const QString &helpTopic = {});

    // Save: the blank-code message, then `beforeSave`, then the buffered row in one transaction in which the
    // code is checked again against every workstation's rows.
    void save(const QString &blankMessage, const std::function<void()> &beforeSave);
    // Fits every bound box and the code box to its field (lengths, number and date masks); load() does it once
    // the table is open, a window with a load of its own calls it when its views are open.
    void fitBoxesToFields();
    // Extra tables of the window's session (opened after the master table).
    virtual void openTables() {}
    // After each refresh (names of related rows).
    virtual void afterShow() {}
    // The state changed (buttons that work only while adding or editing).
    virtual void stateChanged(int) {}

private:
    struct Binding
    {
        QPointer<QWidget> box;
        QString field;
    };
    void writeBox(const Binding &b);
    void readBox(const Binding &b);
    bool leaveCode();

    MasterTable m_table;
    framework::fgetkey *m_code = nullptr;
    framework::fpointer *m_pointer = nullptr;
    framework::cmdmenu *m_toolbar = nullptr;
    QList<Binding> m_bindings;
    QHash<QString, int> m_decimals;
    bool m_showing = false;
};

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
    // The list the dial button hands to the dial-group window, before it is cut at the commas.
    QString dialList() const;
    // The pieces of a dial list (each before a comma, untrimmed).
    static QStringList dialPieces(const QString &list);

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
