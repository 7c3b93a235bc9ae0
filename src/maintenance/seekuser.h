#pragma once

#include "framework/stdforms.h"

namespace framework {
class showgrid;
}

namespace maintenance {

// The user search window `seekuser` ("業務選擇視窗"), opened modally by the user code box with (start key,
// top, left): lists USERMARK_SV (code and name of the users from the start key on, by code) in the opener's
// session and hands back the chosen code, or "NOSHOW".
class seekuser : public framework::stdforms
{
    Q_OBJECT
public:
    seekuser();
    framework::showgrid *showgrid1() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::showgrid *m_list;
};

} // namespace maintenance
