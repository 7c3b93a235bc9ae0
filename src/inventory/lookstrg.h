#pragma once

#include "framework/stdforms.h"

namespace framework {
class showgrid;
}

namespace inventory {

// The goods-with-stock list `lookstrg` ("貨品資料瀏覽視窗") over the caller's table of the from-warehouse's stock
// rows (gatherWarehouseGoods, whose alias is the argument): goods code, name, unit and stock. A pick puts the goods
// code (20 characters) into the caller's `cGoodtemp` and hands it back; quit leaves 20 blanks in both.
class lookstrg : public framework::stdforms
{
    Q_OBJECT
public:
    lookstrg();
    framework::showgrid *showgrid1() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    void handBack(const QString &code);
    framework::showgrid *m_list;
};

} // namespace inventory
