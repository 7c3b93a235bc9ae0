#pragma once

#include "engine/decimal.h"
#include "touchkit/menubook/appearance.h"

#include <QAbstractButton>
#include <QFrame>

#include <initializer_list>

class QBoxLayout;

namespace framework {
class scmdbtn;
class slabel;
class stextbox;
} // namespace framework

namespace touchkit {

struct TileFill;

// A tile's touch area (`Shape1`, `Shape3`): a borderless surface over the tile. A press of the finger or the
// mouse touches it; so do Space and Enter while it has the focus, so the tiles are walked by keys as well.
class TouchArea : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TouchArea(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// What the menu, kind and dish tiles share: the caption label `gname` (word-wrapped), the touch area, the look of
// the appearance rule and the sunken show of a touch on the caption.
class MenuBookTile : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString ptsmenuno MEMBER ptsmenuno)
public:
    framework::slabel *gname() const { return m_gname; }
    TouchArea *touchArea() const { return m_touch; }
    // The look last given (reset or fill).
    const TileLook &look() const { return m_look; }
    void applyLook(const TileLook &look);

    QString ptsmenuno;

Q_SIGNALS:
    void touched();

protected:
    MenuBookTile(const QString &touchName, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The tile's own controls whose disabled fore colour follows the caption colour.
    virtual void applyForeColour(qint64 colour) { Q_UNUSED(colour); }

private:
    framework::slabel *m_gname;
    TouchArea *m_touch;
    TileLook m_look;
};

// `mmenubtn`: a menu book's tile; a touch makes its book the current one.
class mmenubtn : public MenuBookTile
{
    Q_OBJECT
public:
    explicit mmenubtn(QWidget *parent = nullptr);
    void reset(const TileLook &look);
    void fill(const TileFill &fill);
};

// `kmenubtn`: a kind's tile; a touch makes its kind the current one.
class kmenubtn : public MenuBookTile
{
    Q_OBJECT
    Q_PROPERTY(int ptskno MEMBER ptskno)
public:
    explicit kmenubtn(QWidget *parent = nullptr);
    void reset(const TileLook &look);
    void fill(const TileFill &fill);
    int ptskno = 0;
};

// `gmenubtn`: a dish's tile with its note line `gnote` and price text `gprice` (disabled boxes in the caption's
// colour); its touch area is `Shape3`.
class gmenubtn : public MenuBookTile
{
    Q_OBJECT
    Q_PROPERTY(int ptskno MEMBER ptskno)
    Q_PROPERTY(int ptsgno MEMBER ptsgno)
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
    Q_PROPERTY(QString ppath MEMBER ppath)
    Q_PROPERTY(bool pshowname MEMBER pshowname)
    Q_PROPERTY(bool pshowpic MEMBER pshowpic)
    Q_PROPERTY(bool pshowpri MEMBER pshowpri)
public:
    explicit gmenubtn(QWidget *parent = nullptr);
    void reset(const TileLook &look);
    void fill(const TileFill &fill);
    // Refresh: the price text from pprice.
    void refresh();
    framework::stextbox *gnote() const { return m_gnote; }
    framework::stextbox *gprice() const { return m_gprice; }

    int ptskno = 0, ptsgno = 0;
    QString pgoodno, pgoodname, ppath;
    engine::Decimal pprice;
    bool pshowname = false, pshowpic = false, pshowpri = false;

protected:
    void applyForeColour(qint64 colour) override;

private:
    framework::stextbox *m_gnote;
    framework::stextbox *m_gprice;
};

// A box of a tile that only shows (a note or a price): disabled, frameless, centred, added to `column`.
framework::stextbox *addShowBox(QWidget *tile, const QString &name, QBoxLayout *column);
// Such boxes' text in the caption's colour.
void colourShowBoxes(std::initializer_list<framework::stextbox *> boxes, qint64 colour);

// The price text of a dish tile: empty for 0, else the currency ("NT", or the three characters at 0/92 trimmed when
// 0/95 is "!"), "$" and the price with the unit-price decimals.
QString dishPriceText(const engine::Decimal &price);
// A price written with the unit-price decimals cPridec, trimmed.
QString priceFigure(const engine::Decimal &price);

// `pointbtn`: the page-turn control of a container, its back (`backbtn` "上頁") and next (`nextbtn` "下頁")
// buttons; `ppmode` names the level it turns (1 menu books, 2 kinds, 3 dishes).
class pointbtn : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int ppmode MEMBER ppmode)
public:
    explicit pointbtn(QWidget *parent = nullptr);
    framework::scmdbtn *backbtn() const { return m_back; }
    framework::scmdbtn *nextbtn() const { return m_next; }
    int ppmode = 0;

Q_SIGNALS:
    void turned(bool forward);

private:
    framework::scmdbtn *m_back;
    framework::scmdbtn *m_next;
};

} // namespace touchkit
