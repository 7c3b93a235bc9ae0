#pragma once

#include "touchkit/floor/floorcommands.h"

#include <QAbstractButton>
#include <QFrame>

class QLabel;

namespace framework {
class slabel;
class stextbox;
} // namespace framework

namespace touchkit {

// A table's body `tableform`: its fill the state's colour, its corners rounded by the table's shape.
class TableBody : public QFrame
{
    Q_OBJECT
public:
    explicit TableBody(QWidget *parent = nullptr);
    void setShape(const QColor &fill, int curve);
    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    int m_curve = -1;
};

// A table tile's touch surface `execbtn`: borderless over the tile, its border the tile's mark. A finger, the
// mouse, or Space/Enter while it has the focus touch it.
class TableSurface : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TableSurface(QWidget *parent = nullptr);
    TileMark mark() const { return m_mark; }
    void setMark(TileMark mark);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TileMark m_mark = TileMark::None;
};

// What the two table tiles share: the body `tableform` (its fill the state, its curvature the table's shape, its
// width a full time bar), the number `tbname`, the boxes `tbintime`, `tbinpno`, `tbnowcond` (display only), the time
// bar `timebar` and the touch surface `execbtn`, and the properties the commands read and write.
class TableTile : public QFrame, public TableTileView
{
    Q_OBJECT
    Q_PROPERTY(int ppkno READ ppkno)
    Q_PROPERTY(int prunmode READ prunmode WRITE setPrunmode)
    Q_PROPERTY(QString pnowtableno READ pnowtableno)
    Q_PROPERTY(QString pnowcond READ pnowcond)
public:
    int ppkno() const { return m_state.ppkno; }
    int prunmode() const { return m_state.prunmode; }
    void setPrunmode(int mode) { m_state.prunmode = mode; }
    QString pnowtableno() const { return m_state.pnowtableno; }
    QString pnowcond() const { return m_state.pnowcond; }

    TableSurface *execbtn() const { return m_exec; }
    TableBody *tableform() const { return m_body; }
    QFrame *timebar() const { return m_bar; }
    framework::slabel *tbname() const { return m_name; }
    framework::stextbox *tbintime() const { return m_intime; }
    framework::stextbox *tbinpno() const { return m_inpno; }
    framework::stextbox *tbnowcond() const { return m_nowcond; }
    qint64 fillColour() const { return m_fill; }

    // Placed by the host from a row: key, number, planned time, bind, caption, geometry, shape and font.
    void place(const TableRow &row, qint64 freeColour);

    TileState &tileState() override { return m_state; }
    QString shownState() const override;
    void setMark(TileMark mark) override;
    void showFace(const TableFace &face) override;
    int bodyWidth() const override;
    void showBar(int width) override;
    void showLights(bool, bool) override {}
    void showPrintLight(bool) override {}
    void draw(const TileDrawing &drawing) override;

Q_SIGNALS:
    void touched();

protected:
    explicit TableTile(QWidget *parent);
    void setFill(qint64 colour);
    void setCaptionFont(const QString &tbfont);
    void layOut();
    void resizeEvent(QResizeEvent *event) override;

    TileState m_state;
    TableBody *m_body;
    framework::slabel *m_name;
    framework::stextbox *m_intime, *m_inpno, *m_nowcond;
    QFrame *m_bar;
    TableSurface *m_exec;
    qint64 m_fill = 0;
    int m_curve = 0;
    bool m_compact = false;
};

// `tablebtn`: the restaurant table tile, with the warning lights `notelight` and `notelight2`, the print light
// `prnlight` and the lock box `tbnowlock` beside the shared parts.
class tablebtn : public TableTile
{
    Q_OBJECT
public:
    explicit tablebtn(QWidget *parent = nullptr);
    QLabel *notelight() const { return m_light1; }
    QLabel *notelight2() const { return m_light2; }
    QLabel *prnlight() const { return m_print; }
    framework::stextbox *tbnowlock() const { return m_lock; }

    void showFace(const TableFace &face) override;
    void showLights(bool light1, bool light2) override;
    void showPrintLight(bool shown) override;

private:
    QLabel *m_light1, *m_light2, *m_print;
    framework::stextbox *m_lock;
};

// `qvtablebtn`: the smaller tile of a floor held as area rows: the hidden images `Image2` and `Image1`, no lights,
// no print light, no lock box.
class qvtablebtn : public TableTile
{
    Q_OBJECT
public:
    explicit qvtablebtn(QWidget *parent = nullptr);
};

// A colour number (red + 256 × green + 65536 × blue) as a colour.
QColor colourOf(qint64 number);

} // namespace touchkit
