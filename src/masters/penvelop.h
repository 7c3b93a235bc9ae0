#pragma once

#include "framework/stdforms.h"
#include "masters/plabbrolist.h"

namespace framework {
class pchoice_w;
class prtseter;
class stextbox;
} // namespace framework

namespace masters {

// "帳款信封列印": one envelope per customer with a sale in the billing month, addressed to "會計部"; the
// envelopes are edited in the list `penvelopc`.
class penvelop : public framework::stdforms
{
    Q_OBJECT
public:
    penvelop();
    framework::stextbox *month() const { return m_month; }
    framework::pchoice_w *range() const { return m_range; }
    framework::prtseter *bar() const { return m_bar; }
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    void load() override;

private:
    framework::stextbox *m_month;
    framework::pchoice_w *m_range;
    framework::prtseter *m_bar;
};

// "信封列印處理": customer code, name, recipient, address; insert appends at the end, no copy.
class penvelopc : public LabelList
{
    Q_OBJECT
public:
    penvelopc();
};

} // namespace masters
