#pragma once

#include "crm/messageentry.h"
#include "framework/stdforms.h"

class QLineEdit;

namespace framework {
class showgrid;
}

namespace crm {

// `addmsg` "留言記錄視窗": the partner message entry of the customer and supplier windows' "留言", modal, in their
// session, opened with (message number) and reading their `cTtype`, `cTno`, `cTname`. "留言" completes the handed-in
// missed-call row (partner code, name, the partner's details with its main number as `tel`; the call's date and
// time kept) or, without one or when that row is gone, writes a new numbered message; "S 留言完成!" only when a
// row was written. "歷史" lists the partner's messages newest first in `looksvev1`; "傳郵件" and "傳簡訊" open the
// mail and SMS windows for the partner.
class addmsg : public framework::stdforms
{
    Q_OBJECT
public:
    addmsg();

    QString pmsgtno() const { return m_pmsgtno; }
    QLineEdit *kindBox() const { return m_kind; }
    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    const MessageEntry &entry() const { return m_entry; }

    void leaveMessage();
    void history();
    void mail();
    void sms();

protected:
    bool Init(const QVariantList &args) override;

private:
    QString m_pmsgtno;
    QLineEdit *m_kind = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    MessageEntry m_entry;
};

// `looksvev1` "歷史客服記錄瀏覽視窗": the messages of the cursor its caller names in `cSelectedAlias`, by date, time,
// the first 150 characters of the text and of the reply, reply date and forwarded-to code; choosing or closing
// closes it, nothing is handed back.
class looksvev1 : public framework::stdforms
{
    Q_OBJECT
public:
    looksvev1();
    framework::showgrid *showgrid1() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::showgrid *m_list;
};

void registerPartnerMessage();

} // namespace crm
