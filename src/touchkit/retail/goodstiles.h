#pragma once

#include "engine/decimal.h"
#include "touchkit/retail/click.h"

#include <QFrame>

class QLabel;

namespace framework {
class slabel;
class stextbox;
} // namespace framework

namespace touchkit {

class TouchArea;

namespace retail {

// The retail goods tiles `thobj`, `thobjs`, `thobjpr`, `thobjp`: one goods each, its picture (`Image1`) or name
// (`Slabel1`), its price (`Stextbox1` over `Shape1`), its name under a picture (`Stextbox2` over `Shape2`) and the
// touch area `Shape3`, whose touch runs the click under the tile's profile on the host the tile stands on.
class GoodsTile : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
    Q_PROPERTY(QString ppath MEMBER ppath)
    Q_PROPERTY(bool pshowpic MEMBER pshowpic)
    Q_PROPERTY(bool pshowpri MEMBER pshowpri)
    Q_PROPERTY(bool pshowname MEMBER pshowname)
public:
    GoodsTile(const Profile &profile, QWidget *parent = nullptr);

    QString pgoodno, pgoodname, ppath;
    engine::Decimal pprice;
    bool pshowpic = false, pshowpri = false, pshowname = false;

    // Draws the tile from its properties and the host's pshowpic and pshowpri.
    void Refresh();
    // The touch: the click on the host; what it did.
    TouchResult touch();

    TouchArea *touchArea() const { return m_shape3; }
    QLabel *image1() const { return m_image; }
    framework::slabel *slabel1() const { return m_label; }
    framework::stextbox *stextbox1() const { return m_price; }
    framework::stextbox *stextbox2() const { return m_name; }
    const Profile &profile() const { return m_profile; }

Q_SIGNALS:
    void touched(const TouchResult &result);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    const Profile &m_profile;
    QLabel *m_image;
    framework::slabel *m_label;
    QFrame *m_shape1, *m_shape2;
    framework::stextbox *m_price, *m_name;
    TouchArea *m_shape3;
};

class thobj : public GoodsTile
{
    Q_OBJECT
public:
    explicit thobj(QWidget *parent = nullptr);
};
// Its statements run on the local tables until the tile is put on the server road.
class thobjs : public GoodsTile
{
    Q_OBJECT
public:
    explicit thobjs(QWidget *parent = nullptr);
};
class thobjpr : public GoodsTile
{
    Q_OBJECT
public:
    explicit thobjpr(QWidget *parent = nullptr);
};
class thobjp : public GoodsTile
{
    Q_OBJECT
public:
    explicit thobjp(QWidget *parent = nullptr);
};

// `thobjmp`: the points goods tile: its name (`Slabel1`), price (`Stextbox2`), touch area (`Shape1`) and points
// (`Stextbox1`); a touch runs the points click.
class thobjmp : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
public:
    explicit thobjmp(QWidget *parent = nullptr);
    QString pgoodno, pgoodname;
    engine::Decimal pprice, ppoint;
    void Refresh();
    TouchResult touch();
    TouchArea *touchArea() const { return m_shape1; }
    framework::stextbox *stextbox1() const { return m_points; }
    framework::stextbox *stextbox2() const { return m_price; }

Q_SIGNALS:
    void touched(const TouchResult &result);

private:
    framework::slabel *m_label;
    framework::stextbox *m_price, *m_points;
    TouchArea *m_shape1;
};

} // namespace retail
} // namespace touchkit
