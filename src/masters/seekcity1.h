#pragma once

#include "framework/stdforms.h"

#include <QString>

namespace engine {
class DataSession;
}
namespace framework {
class showgrid;
}

namespace masters {

// Lists the rows of one level of the address tree (children of `fatherno`, six blanks for the cities) into
// the session's `ADDR_SV` list, in `serno` order; returns the number of rows.
int fillAddressList(engine::DataSession &session, const QString &fatherno);

// `seekcity1`: the level picker over the caller's `ADDR_SV` list; returns name (16), serno (6) and areano (5)
// at their full widths, or "NOSHOW".
class CityPicker : public framework::stdforms
{
    Q_OBJECT
public:
    explicit CityPicker(QWidget *parent = nullptr);
    framework::showgrid *list() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::showgrid *m_list = nullptr;
};

} // namespace masters
