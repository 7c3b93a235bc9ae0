#pragma once

#include "framework/stdforms.h"

namespace framework {
class pchoice_w;
class scmdbtn;
} // namespace framework

namespace ledger {

// `itemsqry` "請選擇欲查詢之科目代號": the chart window's range of account codes for editing, a from–to panel of
// account boxes (the picker seekitem; a code not in the chart is refused) preset with the lowest and highest
// code, in the opener's session. OK hands back the from code and the to code, each padded or cut to eight
// characters; quit "NOSHOW".
class itemsqry : public framework::stdforms
{
    Q_OBJECT
public:
    itemsqry();
    framework::pchoice_w *range() const { return m_range; }
    framework::scmdbtn *okButton() const { return m_ok; }
    void ok();

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::pchoice_w *m_range;
    framework::scmdbtn *m_ok;
    framework::scmdbtn *m_quit;
};

} // namespace ledger
