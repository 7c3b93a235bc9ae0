#pragma once

#include "crm/boardrules.h"
#include "masters/masterform.h"

class QLineEdit;

namespace framework {
class chkbox;
class fgetkey;
class scmdbtn;
} // namespace framework

namespace crm {

class ToDoBoxes;

// The edit dialog of a board: modal in the board's session, resting in editing whatever its mode, on the stored
// row of the board's current row (read again when it opens: a row deleted since is told and the dialog does not
// open). "存檔" writes the fields the clerk changed, and only the dialog's own, in one transaction: refused with the
// engine's "資料已被其他使用者變更或刪除" when another workstation changed one of them since, told when the row is
// gone meanwhile, every entry kept either way; then "S 處理完成". "取消" (and the close box) writes nothing.
class BoardDialog : public masters::MasterForm
{
    Q_OBJECT
public:
    BoardDialog(BoardKind kind, const QString &formSetName);
    framework::scmdbtn *saveButton() const { return m_save; }
    framework::scmdbtn *cancelButton() const { return m_cancel; }
    void saveRow();
    void cancel();

protected:
    void load() override;
    bool Init(const QVariantList &args) override;
    void unload() override;
    // The save and cancel buttons in a row of `grid` at `row`.
    void addButtons(QGridLayout *grid, int row);
    QString goneMessage() const;

private:
    BoardKind m_kind;
    framework::scmdbtn *m_save = nullptr;
    framework::scmdbtn *m_cancel = nullptr;
};

// `newsvevent` "客服記錄單建立系統": the open-message board's dialog. Number, date and time are not typed (the date
// by the calendar only); the caller's details from a customer or supplier as in the message log; "留言記錄" lists
// the messages whose name begins with the name box's text (blank: every one) or says "S 無此留言記錄".
class newsvevent : public BoardDialog
{
    Q_OBJECT
public:
    newsvevent();
    framework::fgetkey *customerBox() const { return m_customer; }
    framework::fgetkey *supplierBox() const { return m_supplier; }
    framework::chkbox *closedBox() const { return m_closed; }
    void history();
    void customerQuery();

protected:
    void afterShow() override;

private:
    framework::fgetkey *m_customer;
    framework::fgetkey *m_supplier;
    framework::fgetkey *m_sales[2];
    QLineEdit *m_names[2];
    framework::chkbox *m_closed;
};

// `newwkmsg` "待辦事項建立系統": the to-do board's dialog, the to-do window's boxes with the number, the entry date
// and time disabled and calendars beside the other three dates only.
class newwkmsg : public BoardDialog
{
    Q_OBJECT
public:
    newwkmsg();
    ToDoBoxes *boxes() const { return m_boxes; }

protected:
    void afterShow() override;

private:
    ToDoBoxes *m_boxes;
};

void registerBoardDialogs();

} // namespace crm
