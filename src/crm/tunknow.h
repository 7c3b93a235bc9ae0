#pragma once

#include "crm/messageentry.h"
#include "framework/stdforms.h"

class QLineEdit;

namespace crm {

// `tunknow` "未知來電通知視窗": a call whose number matches no customer and no supplier, opened with (number[, message
// number]); modal without a message number, `_xTelstatus` 1 while open. The clerk finds the caller ("查客戶",
// "查廠商": every typed condition at once, the choice filling the boxes; `pstemp` remembers which), adds the number
// to that partner's phone group, creates the caller as a customer or supplier (a code is needed), or leaves a
// message for a salesperson ("留言": the handed-in row completed, its partner codes untouched, else a new numbered
// row by `pstemp`). The first two go on to `ctm` or `sup` on the same message; "留言" and "離開" put `_xTelstatus`
// and the four line flags back to 0.
class tunknow : public framework::stdforms
{
    Q_OBJECT
public:
    tunknow();

    QString pmsgtno() const { return m_pmsgtno; }
    int pstemp() const { return m_pstemp; }
    // The incoming number, and the code, name, telephone and address boxes.
    QLineEdit *numberBox() const { return m_number; }
    QLineEdit *box(int n) const { return m_boxes.value(n); }
    const MessageEntry &entry() const { return m_entry; }

    void search(bool customers);
    void clear();
    void addToGroup();
    void addPartner(bool customer);
    void leaveMessage();
    void leave();

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    void openPartner(bool customer, const QString &code);
    void resetLines();

    QString m_pmsgtno;
    int m_pstemp = 0;
    QLineEdit *m_number = nullptr;
    QList<QLineEdit *> m_boxes;
    MessageEntry m_entry;
};

void registerUnknownCaller();

} // namespace crm
