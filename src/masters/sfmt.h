#pragma once

#include "framework/stdforms.h"

#include <QList>

class QLineEdit;

namespace framework {
class fgetkey;
class getkey;
class scmdbtn;
} // namespace framework

namespace masters {

// The master search-condition windows `ctmsfmt` ("客戶主檔查詢視窗"), `goodsfmt` ("貨品查詢視窗") and
// `supssfmt` ("廠商資料查詢"): find one customer, goods item or supplier by a condition other than its code and
// hand its code back. Opened modally with the caller's preset code (ten blanks or an empty text); OK takes the
// first box that is not blank in the order of the boxes and searches once: the code as typed, a tax id
// (customers: the first in the order of the tax-id tag; suppliers: the first in table order; never a list), or
// a selection by starts-with / contains over the fields of the box ("%" any run, "_" any one character, letter
// case counts) shown in the look-up list of the master when it has more than one row (suppliers: always).
// The window hands back the chosen code, or the preset when nothing was chosen. In the goods and supplier
// windows one box at a time takes input.
class sfmtwindow : public framework::stdforms
{
    Q_OBJECT
public:
    explicit sfmtwindow(const QString &member);
    QString member() const { return m_member; }
    framework::fgetkey *codeBox() const { return m_code; }
    // The boxes after the code box, in test order (the goods window's supplier box is a code box among them).
    QWidget *box(int n) const { return m_boxes.value(n); }
    QLineEdit *boxText(int n) const;
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *quitButton() const { return m_quit; }

    // OK as the user presses it.
    void ok();

    static QStringList members();

protected:
    bool Init(const QVariantList &args) override;

private:
    // Runs the search of box n (0 the code box); true when it set a result.
    void search(int n, const QString &text);
    QString m_member;
    framework::fgetkey *m_code;
    QList<QWidget *> m_boxes; // every box in test order, the code box first
    framework::scmdbtn *m_ok;
    framework::scmdbtn *m_quit;
};

// The text of a condition window's box (a key box or a labelled box); null for another widget.
QLineEdit *conditionText(QWidget *box);
// One box at a time: typing into `edited` disables the other boxes, emptying it (blanks count as empty) frees
// them all again.
void oneBoxAtATime(const QList<QWidget *> &boxes, QLineEdit *edited);

} // namespace masters
