#include "maintenance/chgtradeno.h"

#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "maintenance/core/counteradjust.h"
#include "runtime/msgbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace maintenance {

chgtradeno::chgtradeno(QWidget *parent) : stdforms(u"chgtradeno"_s, parent)
{
    setCaption(u"單據目前編號調整處理"_s);
    setPcondflag(framework::CondEditing);
    setPxytype(5);
    // The adjustment program of this window has always been the one of the plain form set.
    setPscrprg(u"Scr_stdforms"_s);
    auto *layout = new QVBoxLayout(this);
    m_period = new framework::getkey(u"年月或年月日"_s, this);
    m_period->setObjectName(u"Getkey1"_s);
    m_period->text1()->setMaxLength(8);
    layout->addWidget(m_period);
    auto *formRow = new QHBoxLayout;
    formRow->addWidget(new framework::slabel(u"單號編碼方式"_s, this));
    m_form = new framework::opkey(this);
    m_form->setObjectName(u"Opkey1"_s);
    m_form->setButtons({u"年月"_s, u"年月日"_s});
    m_form->setValue(1);
    formRow->addWidget(m_form);
    m_search = new framework::scmdbtn(u"搜尋資料"_s, this);
    m_search->setObjectName(u"Scmdbtn3"_s);
    formRow->addWidget(m_search);
    layout->addLayout(formRow);
    layout->addWidget(new framework::slabel(u"輸入格式例:年月->1401(四碼) 年月日->01140101(八碼)"_s, this));
    auto *grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new framework::slabel(counterKinds()[size_t(i)].label, this), i, 0);
        auto *box = new framework::stextbox(this);
        box->setObjectName(u"Stextbox%1"_s.arg(i + 1));
        box->setMaxLength(10);
        auto *tick = new framework::chkbox(u"更新"_s, this);
        tick->setObjectName(u"Chkbox%1"_s.arg(i + 1));
        m_numbers[size_t(i)] = box;
        m_updates[size_t(i)] = tick;
        grid->addWidget(box, i, 1);
        grid->addWidget(tick, i, 2);
    }
    layout->addLayout(grid);
    std::tie(m_confirm, m_quit) = framework::addConfirmQuitRow(this, layout, u"Scmdbtn1"_s, u"Scmdbtn2"_s);
    connect(m_search, &QPushButton::clicked, this, [this] { search(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

void chgtradeno::unload()
{
    if (session())
        for (const CounterKind &k : counterKinds())
            session()->close(k.table);
}

void chgtradeno::search()
{
    for (framework::stextbox *box : m_numbers)
        box->clear();
    const QString period = m_period->value().trimmed();
    if (period.isEmpty()) {
        runtime::msgbox(u"S 請輸入年月或年月日"_s);
        return;
    }
    if (!session())
        return;
    const PeriodForm form = m_form->value() == 2 ? PeriodForm::Date : PeriodForm::YearMonth;
    const auto found = findCounters(*session(), period, form);
    for (size_t i = 0; i < found.size(); ++i)
        m_numbers[i]->setText(found[i]);
}

void chgtradeno::confirm()
{
    if (!session())
        return;
    const PeriodForm form = m_form->value() == 2 ? PeriodForm::Date : PeriodForm::YearMonth;
    // Every ticked number is checked before any is written: a refused one leaves all four tables as they were.
    for (size_t i = 0; i < m_numbers.size(); ++i) {
        const QString number = m_numbers[i]->text().trimmed();
        if (!m_updates[i]->isChecked() || number.isEmpty())
            continue;
        if (const auto fault = counterNumberFault(counterKinds()[i].label, number, form)) {
            runtime::msgbox(*fault);
            m_numbers[i]->setFocus();
            return;
        }
    }
    for (size_t i = 0; i < m_numbers.size(); ++i) {
        const QString number = m_numbers[i]->text().trimmed();
        if (!m_updates[i]->isChecked() || number.isEmpty())
            continue;
        writeCounter(*session(), counterKinds()[i].table, number, form,
                     [] { return runtime::msgbox(u"Y 無此日期資料,是否新增"_s) == runtime::AnswerYes; });
    }
    runtime::msgbox(u"S 更新完成"_s);
    release();
}

} // namespace maintenance
