#pragma once

#include "engine/decimal.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/tables/touchdata.h"

namespace framework {
class chkbox;
class stextbox;
} // namespace framework

namespace touchkit {

// What the seasoning-set and combo-group tiles share: the caption `gname`, the touch area `Shape1` and the code of
// the set or group the tile opens. A touch on the caption only shows the tile sunken.
class ChoiceSetTile : public MenuBookTile
{
    Q_OBJECT
    Q_PROPERTY(QString ptsgsno MEMBER ptsgsno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(int ptskno MEMBER ptskno)
    Q_PROPERTY(int ptsgno MEMBER ptsgno)
public:
    // Hidden and cleared; with `look` also the look of a reset.
    void reset(const TileLook *look);
    // Shown with the set's code and caption.
    void fill(const ChoiceSetRow &set);

    QString ptsgsno, pgoodname, pgoodno;
    int ptskno = 0, ptsgno = 0;
    engine::Decimal pprice;

protected:
    explicit ChoiceSetTile(QWidget *parent);
};

// `gmenubtno`: a seasoning set's tile on the size-and-seasoning screen.
class gmenubtno : public ChoiceSetTile
{
    Q_OBJECT
    Q_PROPERTY(QString ppath MEMBER ppath)
public:
    explicit gmenubtno(QWidget *parent = nullptr) : ChoiceSetTile(parent) {}
    QString ppath;
};

// `gmenubtnp`: a combo group's tile on the combo screen.
class gmenubtnp : public ChoiceSetTile
{
    Q_OBJECT
    Q_PROPERTY(int ptsgpno MEMBER ptsgpno)
public:
    explicit gmenubtnp(QWidget *parent = nullptr) : ChoiceSetTile(parent) {}
    int ptsgpno = 0;
};

// `gmenubtns`: the one tile of a size (pmode 0), a seasoning item (1) or a combo item (2): the check box `Chkbox1`
// that only shows the choice, the caption, the quantity note `gnote` and the price `gprice` (disabled boxes), and
// the touch area `Shape3` over them.
class gmenubtns : public MenuBookTile
{
    Q_OBJECT
    Q_PROPERTY(int pmode MEMBER pmode)
    Q_PROPERTY(qint64 ppkno MEMBER ppkno)
    Q_PROPERTY(bool pselect MEMBER pselect)
    Q_PROPERTY(int pqty MEMBER pqty)
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
public:
    explicit gmenubtns(QWidget *parent = nullptr);
    // Hidden and cleared (key, price, choice and quantity) with the reset's look.
    void reset(const TileLook &look);
    // Shows the price, the quantity note and the check mark from the properties.
    void refresh();

    framework::chkbox *chkbox1() const { return m_check; }
    framework::stextbox *gnote() const { return m_gnote; }
    framework::stextbox *gprice() const { return m_gprice; }

    int pmode = 0;
    qint64 ppkno = 0;
    engine::Decimal pprice;
    bool pselect = false;
    int pqty = 0;
    QString pgoodno, pgoodname;

protected:
    void applyForeColour(qint64 colour) override;

private:
    framework::chkbox *m_check;
    framework::stextbox *m_gnote = nullptr;
    framework::stextbox *m_gprice = nullptr;
};

// The price an item tile shows: empty for 0; a size as the dish tiles show a price ("NT$85"), an item "+" and the
// price with the unit-price decimals.
QString choicePriceText(int pmode, const engine::Decimal &price);
// The quantity note: "X" and the quantity with the quantity decimals, empty for 0.
QString quantityNote(int quantity);

// The page-turn controls of the choice screens' rows: `pointbtns` (border 1) on the size-and-seasoning screen,
// `pointbtnp` (border 0) on the combo screen; ppmode 2 pages the set or group row, 3 the item row, any other value
// only redraws.
class pointbtns : public pointbtn
{
    Q_OBJECT
public:
    explicit pointbtns(QWidget *parent = nullptr);
};
class pointbtnp : public pointbtn
{
    Q_OBJECT
public:
    explicit pointbtnp(QWidget *parent = nullptr);
};

} // namespace touchkit
