#pragma once

#include <QColor>
#include <QDate>
#include <QFrame>
#include <QVariantList>

namespace framework {
class slabel;
class stextbox;
} // namespace framework

namespace touchkit {

class TouchArea;

// The back colour of a lending tile from its `prgb` text "red,green,blue": three whole numbers of 0 … 255 separated
// by commas (blanks around them allowed); any other text gives white.
QColor lendingColour(const QString &prgb);

// `gobj`: a goods item the firm lends to its members. It shows the goods code and name (`Slabel1`/`Stextbox1`,
// `Slabel2`/`Stextbox2`) and, while the item is lent, the member as "code/name" and the valid-until date
// (`Slabel3`/`Stextbox3`, `Slabel4`/`Stextbox4`); the boxes only show. A touch on `Shape3` opens `borrowadd` for a
// free item or `retboradd` for a lent one and takes the item's new state when the form reports it stored. The host
// fills the properties before the first redraw.
class gobj : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(QString pctmno MEMBER pctmno)
    Q_PROPERTY(QString pctmname MEMBER pctmname)
    Q_PROPERTY(QDate pbedate MEMBER pbedate)
    Q_PROPERTY(QString prgb MEMBER prgb)
    Q_PROPERTY(bool pgstatus MEMBER pgstatus)
    Q_PROPERTY(QString ptradeno MEMBER ptradeno)
    Q_PROPERTY(bool pshow MEMBER pshow)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
public:
    explicit gobj(QWidget *parent = nullptr);

    QString pgoodno, pctmno, pctmname;
    QDate pbedate;
    QString prgb = QStringLiteral("255,255,255");
    // True: the item is free; false: lent out.
    bool pgstatus = false;
    QString ptradeno;
    // Show-only: a transparent back without member and date; nothing at all for a blank goods code.
    bool pshow = false;
    QString pgoodname;

    // Shows the properties.
    void refresh();
    // The touch; false for a blank goods code (nothing opened).
    bool touch();

    framework::stextbox *box(int n) const;
    framework::slabel *caption(int n) const;
    TouchArea *touchArea() const { return m_touch; }
    // Whether the back is drawn (opaque) or the host shows through it.
    bool isOpaque() const { return autoFillBackground(); }

protected:
    // What the goods name becomes after a return: blank here; gobjs reads it again.
    virtual QString nameAfterReturn();
    // Whether the tile reads the server's connection, whatever the host's psqlquery says (gobjs).
    virtual bool onServer() const { return false; }
    void resizeEvent(QResizeEvent *event) override;

private:
    // The lending forms' arguments from this tile.
    QVariantList formArguments(QVariantList arguments) const;
    // Every lending tile of the host form set shows its properties again.
    void redrawHost();

    framework::slabel *m_labels[4];
    framework::stextbox *m_boxes[4];
    TouchArea *m_touch;
};

// `gobjs`: the lending tile on the database server's connection only (`_xconnectionid`, whatever the host's
// psqlquery says): its forms store the lending on the server, the member's name comes from the members `me_meb`, and
// the goods name comes back after a return, read again from the goods. A failed goods read after
// a lending shows the channel message and ends the touch false (the tile lent, its values as they were, nothing
// redrawn); a member or goods name the server does not give is blank. Otherwise as gobj.
class gobjs : public gobj
{
    Q_OBJECT
public:
    explicit gobjs(QWidget *parent = nullptr);

protected:
    QString nameAfterReturn() override;
    bool onServer() const override { return true; }
};

} // namespace touchkit
