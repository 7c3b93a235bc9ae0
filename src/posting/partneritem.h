#pragma once

#include "framework/stdforms.h"

namespace framework {
class cmdmenu2;
class fhelp;
class xbrowse;
} // namespace framework

namespace posting {

// What one partner-account window edits: customers' (`ctmitem`) or suppliers' (`supitem`) posting accounts.
struct PartnerItemMember
{
    QString name;         // ctmitem, supitem
    QString caption;      // 客戶科目設定, 廠商科目設定
    QString view;         // CTMITEM_V, SUPITEM_V
    QString master;       // CTM, SUP
    QString code;         // ctmno, supno
    QString nameField;    // ctmname, supname
    QString picker;       // seekctm, seeksup
    QStringList captions; // the four columns
    QString print;        // pctmitem, psupitem
    QString topic;        // help topic
};
const PartnerItemMember &customerItems();
const PartnerItemMember &supplierItems();

// The partners' posting accounts "客戶科目設定" / "廠商科目設定": every row of CTMITEM or SUPITEM in one grid (partner
// code, its name, the receivable or payable account, the notes account; column mask "1011") over a table-buffered
// view of the window's own session, edited as a whole with the list toolbar (Edit, Save, Undo, Print, Close; Search
// and Adjust hidden; Edit hidden by the fourth rights flag "0", Print by the sixth). Codes not on file are refused in
// their cells ("此資料不在檔內"); Save drops the rows without a partner and refuses a partner code that stands twice,
// naming it, with nothing written ("W存檔不成功!請重存!" / "S存檔完畢!" as the toolbar says them).
class partneritem : public framework::stdforms
{
    Q_OBJECT
public:
    enum Column { ColPartner, ColName, ColAccount1, ColAccount2 };

    explicit partneritem(const PartnerItemMember &member);
    framework::xbrowse *xbrowse1() const { return m_grid; }
    framework::cmdmenu2 *cmdmenu1() const { return m_toolbar; }

protected:
    bool Init(const QVariantList &args) override;
    void load() override;

private:
    PartnerItemMember m_member;
    framework::xbrowse *m_grid;
    framework::cmdmenu2 *m_toolbar;
    framework::fhelp *m_help;
};

} // namespace posting
