#pragma once

#include "engine/decimal.h"
#include "touchkit/menubook/tiles.h"

class QLabel;

namespace framework {
class stextbox;
}

namespace touchkit {

// The tiles of the flat ordering screen take no stored colours or fonts: every caption has the host's default font,
// and in English mode (0/97 "!") "Arial". Each has the picture `Image1` the placer may choose, shown when `pimgmk`.

// `tmenubtn`: a menu book of the flat screen (a TSMENU row whose showmk is 1); touch area `Shape1`.
class tmenubtn : public MenuBookTile
{
    Q_OBJECT
    Q_PROPERTY(bool pimgmk MEMBER pimgmk)
public:
    explicit tmenubtn(QWidget *parent = nullptr);
    void refresh();
    QLabel *image1() const { return m_image; }
    bool pimgmk = false;

private:
    QLabel *m_image;
};

// `tamenubtn`: a taste with its extra price `gprice` ("+" and the price, nothing for 0) and the selection mark
// `selimg`; drawn sunken while its taste is on the current order line. A touch on the caption only shows it pressed
// until the refresh raises an unselected taste again.
class tamenubtn : public MenuBookTile
{
    Q_OBJECT
    Q_PROPERTY(QString ptasteno MEMBER ptasteno)
    Q_PROPERTY(QString pshowname MEMBER pshowname)
    Q_PROPERTY(bool pselect MEMBER pselect)
    Q_PROPERTY(bool pselmk MEMBER pselmk)
    Q_PROPERTY(bool pimgmk MEMBER pimgmk)
public:
    explicit tamenubtn(QWidget *parent = nullptr);
    void refresh();
    framework::stextbox *gprice() const { return m_gprice; }
    QLabel *selimg() const { return m_selimg; }

    QString ptasteno, pshowname;
    engine::Decimal paddprice;
    bool pselect = false, pselmk = false, pimgmk = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_image, *m_selimg;
    framework::stextbox *m_gprice;
};

// `tgmenubtn`: a dish of the flat screen (a TSMENUI row) with its note line `gnote` and price `gprice` ("NT$" and the
// price, "$" alone when 0/95 is "!", nothing for 0); touch area `Shape3`.
class tgmenubtn : public MenuBookTile
{
    Q_OBJECT
    Q_PROPERTY(int ptsgno MEMBER ptsgno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
    Q_PROPERTY(bool pimgmk MEMBER pimgmk)
public:
    explicit tgmenubtn(QWidget *parent = nullptr);
    void refresh();
    framework::stextbox *gnote() const { return m_gnote; }
    framework::stextbox *gprice() const { return m_gprice; }

    int ptsgno = 0;
    QString pgoodname;
    engine::Decimal pprice;
    bool pimgmk = false;

protected:
    void applyForeColour(qint64 colour) override;

private:
    QLabel *m_image;
    framework::stextbox *m_gnote, *m_gprice;
};

// The flat screen's page-turn controls: `pointbtnt` pages the books (ppmode 1) or the dishes (2); `tapointbtn` pages
// the tastes whatever its ppmode. In English mode the captions are "PgUp" and "PgDn" in bold Arial, set as they are
// made and again at every refresh.
class pointbtnt : public pointbtn
{
    Q_OBJECT
public:
    explicit pointbtnt(QWidget *parent = nullptr);
    void refresh();
};
class tapointbtn : public pointbtnt
{
    Q_OBJECT
public:
    explicit tapointbtn(QWidget *parent = nullptr);
};

// The price text of a flat dish tile.
QString flatDishPriceText(const engine::Decimal &price);

} // namespace touchkit
