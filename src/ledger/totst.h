#pragma once

#include "framework/stdforms.h"

namespace engine {
class ViewCursor;
}

namespace framework {
class cmdmenu2;
class fhelp;
class xbrowse;
} // namespace framework

namespace ledger {

// The stock value by date `totst` "庫存總值建立處理" (periodic inventory): one row of TOTST per date, edited as a
// list in the grid `xbrowse1` over `totst_v` (table buffering, the shared default session) with the list toolbar
// (Edit, Save, Undo, Close). A date cell left holding a date another row holds is refused with
// "W此日期已建立存貨"; so is a save with two rows of one date. Rows without a date are dropped at save.
class totst : public framework::stdforms
{
    Q_OBJECT
public:
    enum Column { ColDate, ColValue };

    totst();
    framework::xbrowse *xbrowse1() const { return m_grid; }
    framework::cmdmenu2 *cmdmenu1() const { return m_toolbar; }
    framework::fhelp *fhelp1() const { return m_help; }
    void save();

protected:
    void load() override;
    void unload() override;

private:
    engine::ViewCursor *list() const;
    // The row (0-based) of another row holding the date of row `row`; -1 when none does or the date is empty.
    int sameDateRow(int row) const;
    void cellEdited(int row, int column);

    framework::xbrowse *m_grid;
    framework::cmdmenu2 *m_toolbar;
    framework::fhelp *m_help;
};

} // namespace ledger
