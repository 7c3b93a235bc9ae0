#pragma once

#include "framework/stdforms.h"

#include <array>

class QPushButton;

namespace framework {
class chkbox;
class getkey;
class opkey;
class stextbox;
} // namespace framework

namespace maintenance {

// The counter adjustment "單據目前編號調整處理": looks up and overwrites the per-period counters of sales, sales
// returns, purchases and purchase returns for one year-month or one date. Modal, in the editing state, in the
// shared default session; every write goes straight into its table. A ticked number that is not a counter
// number of the chosen form (digits only, eight for a year-month, ten for a date) is refused before anything
// is written.
class chgtradeno : public framework::stdforms
{
    Q_OBJECT
public:
    explicit chgtradeno(QWidget *parent = nullptr);

    framework::getkey *periodBox() const { return m_period; }
    framework::opkey *formGroup() const { return m_form; }
    QPushButton *searchButton() const { return m_search; }
    // 0 sales, 1 sales returns, 2 purchases, 3 purchase returns.
    framework::stextbox *numberBox(int i) const { return m_numbers[size_t(i)]; }
    framework::chkbox *updateBox(int i) const { return m_updates[size_t(i)]; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *quitButton() const { return m_quit; }

protected:
    void unload() override;

private:
    void search();
    void confirm();

    framework::getkey *m_period;
    framework::opkey *m_form;
    QPushButton *m_search;
    std::array<framework::stextbox *, 4> m_numbers{};
    std::array<framework::chkbox *, 4> m_updates{};
    QPushButton *m_confirm;
    QPushButton *m_quit;
};

} // namespace maintenance
