#pragma once

#include "framework/stdforms.h"

namespace engine {
class DataSession;
class ViewCursor;
} // namespace engine

namespace framework {
class showgrid;
}

namespace documents {

// The goods a supplier can deliver: goods whose own supplier (`GOODS.supno`) is `supplier` or that were bought from
// it (a purchase line `IPITEM` of that supplier), in code order, with goodno, goodname, unit and `lastprice`, the
// price of the supplier's latest purchase line of the goods (by date, then as entered; 0 when never bought). A
// blank supplier lists every goods item, priced by its latest purchase from anybody. Every condition is a bound
// value; the cursor is paged by key. Opened under `alias`; null when it cannot be opened.
engine::ViewCursor *openSupplierGoods(engine::DataSession &session, const QString &supplier, const QString &alias);

// The goods picker `getgoods1` ("廠商貨品瀏覽") of the purchasing windows and the stock count: the opener puts the
// supplier in its session variable `cSelsupno` (blank: every goods item) and reads the pick from `cSelgoodno`, the
// whole stored code, which a quit leaves blank. Modal, in the opener's session; the window hands back the same.
class getgoods1 : public framework::stdforms
{
    Q_OBJECT
public:
    getgoods1();
    framework::showgrid *showgrid1() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;
    void unload() override;

private:
    void answer(const QString &code);

    QString m_alias;
    framework::showgrid *m_list;
};

} // namespace documents
