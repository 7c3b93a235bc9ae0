#pragma once

#include "documents/periodlistwindow.h"

namespace framework {
class fgetkey;
class getkey;
class stextbox;
} // namespace framework

namespace crm {

// The to-do report's selection: the items entered in the period (both ends included), of the handler (equal;
// blank: every one) and whose subject contains the text (as typed; blank: any), by entry date and then number,
// into a work table erased on every path; "S無資料" when none.
documents::ListMember toDoReportMember();

// `pdwkmsg` "期間待辦明細列印": the period "待辦期間 從" … "至" (both the working date when it opens), the handler
// "處理人員" (blank or on file, its name shown in "/" when the box is left) and the subject "待辦主旨", over the
// print bar with the layout `rpdwkmsg`.
class pdwkmsg : public documents::PeriodListWindow
{
    Q_OBJECT
public:
    pdwkmsg();
    framework::fgetkey *handler() const { return m_handler; }
    framework::stextbox *handlerName() const { return m_name; }
    framework::getkey *subject() const { return m_subject; }
    documents::ListInputs inputs() const override;

protected:
    void load() override;

private:
    void showName();
    framework::fgetkey *m_handler;
    framework::stextbox *m_name;
    framework::getkey *m_subject;
};

// Registers `pdwkmsg` and `scr_pdwkmsg`.
void registerToDoReport();

} // namespace crm
