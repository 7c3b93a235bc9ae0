#pragma once

#include "framework/stdforms.h"

namespace engine {
class DataSession;
}

namespace framework {
class combo;
class getkey;
class showgrid;
} // namespace framework

namespace maintenance {

// The cursor the user browse works on: every user, in the opener's session, as an in-memory table that
// the browse refills in the order it shows. Made by the editor before the browse, dropped after it.
QString userBrowseAlias();
bool openUserBrowseCursor(engine::DataSession &session, QString *error = nullptr);
void closeUserBrowseCursor(engine::DataSession &session);

// The user browse window `lookusermarkbrs` ("系統權限資料瀏覽"), modal, over the editor's browse cursor: a
// read-only list ordered by code or by name ("排序欄位"), a speed search "速        查" on the sort key, and
// the choice (double-click or Enter on the code, double-click on the name, OK) handed back in the editor's
// session variable cLogno.
class lookusermarkbrs : public framework::stdforms
{
    Q_OBJECT
public:
    lookusermarkbrs();
    framework::showgrid *showgrid1() const { return m_list; }
    framework::combo *sortChoice() const { return m_sort; }
    framework::getkey *quickBox() const { return m_quick; }

    // The sort choice: 1 by code, 2 by name; to the first row, the sort column highlighted.
    void sortBy(int entry);
    // The speed search as the box is left: the first row whose sort key equals the text, else the nearest
    // one after it; the focus to the sort column.
    void quickSearch();

protected:
    bool Init(const QVariantList &args) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose();
    int sortColumn() const { return m_order == 2 ? 1 : 0; }

    framework::showgrid *m_list;
    framework::combo *m_sort;
    framework::getkey *m_quick;
    int m_order = 1;
};

} // namespace maintenance
