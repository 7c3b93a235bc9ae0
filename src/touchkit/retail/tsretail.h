#pragma once

#include "touchkit/host/tshost.h"
#include "touchkit/retail/hostside.h"

class QLabel;

namespace framework {
class fgetkey;
class getkey;
class scmdbtn;
class xbrowse;
} // namespace framework

namespace touchkit::retail {

// The demo retail host `tsretail` "觸控零售": the goods kinds of GOODS (`kindctn`, buttons) and the goods of the
// kind touched as `thobj` tiles (`goodctn`), the customer box `fgetkey2`, the lines in `xbrowse1` over opitem_v, the
// boxes getkey6 (amount), getkey7 (tax), getkey11 (the tax kind, typed), stextbox1 … 10; `shape48` the open price
// (a price typed there before the touch of an open-price goods becomes its price), `shape9` the quantity and price of
// the current line (its boxes `qtybox` and `pricebox`, Enter on the price writes them), the goods photo
// `gphoto.image3`; New, Save and Undo as the touch order's. The sale is TS's TOUTP and TOPITEM; a save writes the
// header and its lines through framework::saveDocument in one transaction; a failed save keeps every entry.
class tsretail : public tshost, public RetailHooks
{
    Q_OBJECT
    Q_PROPERTY(bool pshowpic MEMBER pshowpic)
    Q_PROPERTY(bool pshowpri MEMBER pshowpri)
    Q_PROPERTY(int nPshowipicx MEMBER nPshowipicx)
public:
    // `tile`: the class of the goods tiles (thobj, thobjs, thobjpr or thobjp).
    explicit tsretail(QWidget *parent = nullptr, int kindTiles = 6, int goodsTiles = 12,
                      const QString &tile = QStringLiteral("thobj"));

    bool pshowpic = false, pshowpri = true;
    int nPshowipicx = 1;

    framework::xbrowse *xbrowse1() const { return m_lines; }
    framework::scmdbtn *newButton() const { return m_new; }
    framework::scmdbtn *saveButton() const { return m_save; }
    framework::scmdbtn *undoButton() const { return m_undo; }
    framework::getkey *qtyBox() const { return m_qty; }
    framework::getkey *priceBox() const { return m_price; }
    QLabel *image3() const { return m_image3; }

    // Shows the goods of a kind on the goods tiles (the first N by code).
    void showKind(const QString &kindno);
    bool newOrder();
    bool saveOrder();
    void undoOrder();

    // The click's hooks.
    void openPrice(SaleLine &line) override;
    void editLine() override;

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    void showState();
    // Writes the quantity and price of shape9 into the current line and shows the totals again.
    void applyEdit();

    framework::xbrowse *m_lines = nullptr;
    framework::fgetkey *m_customer = nullptr;
    framework::getkey *m_openPrice = nullptr, *m_qty = nullptr, *m_price = nullptr;
    framework::scmdbtn *m_new = nullptr, *m_save = nullptr, *m_undo = nullptr;
    QLabel *m_image3 = nullptr;
};

} // namespace touchkit::retail
