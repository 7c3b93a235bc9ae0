#pragma once

#include <QVariant>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace framework {

class bgetkey;
class opkey;
class scmdbtn;
class slabel;
class stextbox;

// The range panels of the report windows: a pair of boxes for the lower (`xbeginno`) and upper (`xendno`) bound,
// prefilled with the smallest and the largest value the data holds, so a report run without touching them
// covers everything. A right click on either label or on the upper box copies the lower bound into the upper.
// The window's run hook reads the two values; the panels hand nothing to the report themselves.
//
// The prefill runs once, when the panel is first shown (after the window set the boxes' properties), or when
// the window calls prefill(). Each box decides by its own `pdispvalue` (0 none, 1 smallest, 2 largest).

// What the two pairs share: the labels and boxes in a row, the copy on a right click and the prefill on first
// show.
class RangePair : public QWidget
{
    Q_OBJECT
public:
    slabel *slabel1() const { return m_label1; }
    slabel *slabel2() const { return m_label2; }
    // Both boxes' prefill, by their own pdispvalue.
    void prefill();
    // The right click's work: the upper bound takes the lower.
    void copyBeginToEnd();
    // A window's own work for a right click on either box, in place of the copy and of the boxes' edit menus (a
    // query window whose code goes into the box clicked); the labels still copy.
    void setBoxRightClick(std::function<void(QLineEdit *box)> work);

protected:
    RangePair(const QString &objectName, const QString &caption, QLineEdit *begin, QLineEdit *end, QWidget *parent);
    virtual void prefillBox(QLineEdit *box) = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    slabel *m_label1;
    QLineEdit *m_begin;
    slabel *m_label2;
    QLineEdit *m_end;
    std::function<void(QLineEdit *box)> m_boxRightClick;
    bool m_prefilled = false;
};

// `pchoice_x`: a period (date boxes, as a rule): "查詢範圍 從" … "至"; the extreme of `pdispkey` over the whole
// table `pdispselect` of each box.
class pchoice_x : public RangePair
{
    Q_OBJECT
public:
    explicit pchoice_x(QWidget *parent = nullptr);
    stextbox *xbeginno() const { return m_begin; }
    stextbox *xendno() const { return m_end; }

protected:
    void prefillBox(QLineEdit *box) override;

private:
    pchoice_x(stextbox *begin, stextbox *end, QWidget *parent);
    stextbox *m_begin;
    stextbox *m_end;
};

// `pchoice_w`: a range of codes (code boxes with look-ups): "查詢代號 從" … "至". With getmark(61,1) "1" the
// exact extreme of `pshowkey` over the whole table `pshowselect`; otherwise the quick prefill: the key of the
// first (smallest) or last (largest) row of the alias `pshowselect` as the window's session holds it, in its
// current order — the extremes only when that order is the key's. An alias the session does not hold open is
// prefilled exactly.
class pchoice_w : public RangePair
{
    Q_OBJECT
public:
    explicit pchoice_w(QWidget *parent = nullptr);
    // A range over one master's codes: the caption, the table and tag the boxes look up in, the key field and
    // the search window both boxes open; the first box shows the smallest code, the last the largest.
    void setCodeRange(const QString &caption, const QString &table, const QString &order, const QString &key,
                      const QString &searchWindow);
    bgetkey *xbeginno() const { return m_begin; }
    bgetkey *xendno() const { return m_end; }

protected:
    void prefillBox(QLineEdit *box) override;

private:
    pchoice_w(bgetkey *begin, bgetkey *end, QWidget *parent);
    bgetkey *m_begin;
    bgetkey *m_end;
};

// `pchoice_p`: the output choice "輸出方式": `devset` 1 printer "印表機", 2 screen "螢光幕" (the default), 3 file
// "檔  案"; `goprnbtn` "確 定" (the window replaces its click and reads devset's value), `prnsetbtn` "設 定"
// (page set-up), `exitbtn` "結 束" (closes the window).
class pchoice_p : public QWidget
{
    Q_OBJECT
public:
    explicit pchoice_p(QWidget *parent = nullptr);
    slabel *label1() const { return m_label; }
    opkey *devset() const { return m_devset; }
    scmdbtn *goprnbtn() const { return m_go; }
    scmdbtn *prnsetbtn() const { return m_setup; }
    scmdbtn *exitbtn() const { return m_exit; }

    // The page set-up of the set-up button (tests and the printer settings replace it); empty: the platform's
    // page set-up dialog on the default printer.
    static void setPageSetup(std::function<void(QWidget *parent)> pageSetup);

private:
    slabel *m_label;
    opkey *m_devset;
    scmdbtn *m_go;
    scmdbtn *m_setup;
    scmdbtn *m_exit;
};

// The smallest (which 1) or largest (2) value of a field over a whole table of the database, as a value of the
// field's type; the field's empty value when the table has no rows; invalid when the table or field is unknown.
QVariant fieldExtreme(const QString &table, const QString &field, int which);

} // namespace framework
