#pragma once

#include "framework/stdforms.h"
#include "touchkit/retail/click.h"

#include <QList>

class QCheckBox;

namespace framework {
class scmdbtn;
class stextbox;
} // namespace framework

namespace touchkit::retail {

// `prbom1` (`prbom1k`: the same with keys sized for a finger): the process picker of a processing goods, opened
// modally with the process table's alias, the quantity and the unit price. Each row of the table is a check box
// `chomk`n (the process name) with its specification box `mkspec`n; `text1` the quantity and `text2` the unit price.
// "確定(&O)" writes chomk and mkspec into the rows and replies the quantity and price; "取消(&C)", Esc and the close
// box reply nothing: the touch adds nothing.
class prbom1 : public framework::stdforms
{
    Q_OBJECT
public:
    explicit prbom1(bool fingerKeys = false, QWidget *parent = nullptr);
    QCheckBox *chomk(int n) const;
    framework::stextbox *mkspec(int n) const;
    framework::stextbox *text1() const { return m_qty; }
    framework::stextbox *text2() const { return m_price; }
    bool confirm();
    void cancel();

protected:
    bool Init(const QVariantList &args) override;

private:
    QString m_alias;
    QWidget *m_rows;
    int m_count = 0;
    framework::stextbox *m_qty, *m_price;
};

// `peopleadd`: the people count, opened modally with (0, 0, 0); `text1` the count, "確定(&O)" replies it,
// "取消(&C)" and Esc reply 0.
class peopleadd : public framework::stdforms
{
    Q_OBJECT
public:
    explicit peopleadd(QWidget *parent = nullptr);
    framework::stextbox *text1() const { return m_count; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::stextbox *m_count;
};

// Opens the picker `form` through framework::callDialog on `pick`'s values with `opener` (whose session holds the
// process table); its answers come back in `pick` (lnCancelmk 1 when confirmed).
void callProcessPicker(const QString &form, ProcessPick &pick, framework::stdforms &opener);
// Opens peopleadd; the count it leaves (0 when cancelled).
int callPeopleCount(framework::stdforms &opener);

} // namespace touchkit::retail
