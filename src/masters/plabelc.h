#pragma once

#include "framework/stdforms.h"
#include "masters/plabbrolist.h"

namespace framework {
class chkbox;
class opkey;
class pchoice_w;
class pchoice_x;
class prtseter;
class stextbox;
} // namespace framework

namespace masters {

// "客戶郵寄標籤列印": address labels for a range of customers, or for the customers who bought in a sales
// period, in six paper formats; the counts are set in the list `plabbroc`.
class plabelc : public framework::stdforms
{
    Q_OBJECT
public:
    plabelc();
    framework::opkey *format() const { return m_format; }
    framework::pchoice_w *range() const { return m_range; }
    framework::opkey *addressKind() const { return m_address; }
    framework::chkbox *trading() const { return m_trading; }
    framework::pchoice_x *period() const { return m_period; }
    framework::stextbox *addressText() const { return m_text; }
    framework::stextbox *postalFrom() const { return m_postFrom; }
    framework::stextbox *postalTo() const { return m_postTo; }
    framework::opkey *sort() const { return m_sort; }
    framework::prtseter *bar() const { return m_bar; }

    // runbtn.Click: 1 printer, 2 preview.
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    void load() override;

private:
    void tradingToggled(bool on);
    framework::opkey *m_format, *m_address, *m_sort;
    framework::pchoice_w *m_range;
    framework::chkbox *m_trading;
    framework::pchoice_x *m_period;
    framework::stextbox *m_text, *m_postFrom, *m_postTo;
    framework::prtseter *m_bar;
};

// "客戶標籤列印": customer code, name, count, address, contact.
class plabbroc : public LabelList
{
    Q_OBJECT
public:
    plabbroc();
};

} // namespace masters
