#pragma once

#include "framework/stdforms.h"
#include "masters/plabbrolist.h"

namespace framework {
class combo;
class pchoice_w;
class prtseter;
} // namespace framework

namespace masters {

// "貨品標籤列印": goods labels on A4 sheets, three across, for a range of goods and an optional kind; the
// counts are set in the list `plabbrog`.
class plabelg : public framework::stdforms
{
    Q_OBJECT
public:
    plabelg();
    framework::pchoice_w *range() const { return m_range; }
    framework::combo *kind() const { return m_kind; }
    framework::prtseter *bar() const { return m_bar; }
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    void load() override;

private:
    framework::pchoice_w *m_range;
    framework::combo *m_kind;
    framework::prtseter *m_bar;
};

// "貨品標籤列印" (the list): a typed goods code is looked up and fills the row's empty values.
class plabbrog : public LabelList
{
    Q_OBJECT
public:
    plabbrog();
    // The goods code of `row` (0-based) was entered: false (with "此資料不在檔內") when it is not on file.
    bool codeEntered(int row);

protected:
    bool Init(const QVariantList &args) override;

private:
    bool m_filling = false;
};

} // namespace masters
