#pragma once

#include "framework/stdforms.h"

class QLineEdit;

namespace framework {
class chkbox;
class cmdmenu;
class fgetkey;
class fhelp;
class fpointer;
class getkey;
class textget;
class xbrowse;
} // namespace framework

namespace maintenance {

// The users and rights editor `usermark` ("系統權限設定"): one USERMARK row per user (USERMARK_V, row
// buffering) with its rights rows (USERITEM_V, table buffering, requeried when the user changes), edited in
// the window's own session with the document toolbar and the navigation bar. A new user's rights list is the
// current layout's function template with every flag ticked; Edit rebuilds the list from the template when
// the template names a function the list lacks or names differently. Save stores the typed password only in
// its salted one-way form, writes each row's rights string, and (with "更新業務") makes the user a
// salesperson, all in one transaction.
class usermark : public framework::stdforms
{
    Q_OBJECT
public:
    // Grid columns of the rights list.
    enum RightsColumn { ColFunno, ColFunname, ColFirstFlag, ColLastFlag = ColFirstFlag + 9, ColRem };

    usermark();

    framework::fgetkey *codeBox() const { return m_code; }
    framework::getkey *nameBox() const { return m_name; }
    QLineEdit *passwordBox() const { return m_password; }
    framework::getkey *addressBox() const { return m_address; }
    framework::getkey *telBox() const { return m_tel; }
    framework::getkey *deptBox() const { return m_dept; }
    framework::getkey *extensionBox() const { return m_extension; }
    framework::chkbox *costBox() const { return m_cost; }
    framework::chkbox *salesBox() const { return m_sales; }
    framework::textget *remarkBox() const { return m_remark; }
    framework::xbrowse *rightsGrid() const { return m_grid; }
    framework::cmdmenu *toolbar() const { return m_toolbar; }
    framework::fpointer *pointer() const { return m_pointer; }

    // The buttons' work (the toolbar's and the navigation bar's clicks run these).
    void newUser();
    void editUser();
    void saveUser();
    void browseUsers();
    void printUser();

protected:
    void load() override;
    bool event(QEvent *event) override;

private:
    // The "可用" rule after a click on a row's first flag.
    void usableClicked(int row);
    // Replaces every rights row by the template's; flags from `keep` (funname → flags) or all ticked.
    void fillFromTemplate(const QHash<QString, QList<bool>> &keep);
    // Whether the rights list lacks a template function or names one differently.
    bool needsRebuild() const;
    void showUser();
    void writeBoxes();
    void rightsToFirstRow();

    framework::fgetkey *m_code;
    framework::getkey *m_name;
    QLineEdit *m_password;
    framework::getkey *m_address;
    framework::getkey *m_tel;
    framework::getkey *m_dept;
    framework::getkey *m_extension;
    framework::chkbox *m_cost;
    framework::chkbox *m_sales;
    framework::textget *m_remark;
    framework::xbrowse *m_grid;
    framework::cmdmenu *m_toolbar;
    framework::fpointer *m_pointer;
    framework::fhelp *m_help;
};

} // namespace maintenance
