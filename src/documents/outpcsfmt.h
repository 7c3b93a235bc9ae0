#pragma once

#include "framework/stdforms.h"

#include <QList>

class QLineEdit;

namespace framework {
class fgetkey;
class getkey;
class scmdbtn;
} // namespace framework

namespace documents {

// The customer query window `outpcsfmt` ("客戶資料查詢視窗") of the document windows' "....." button: finds a
// customer by code, tax id (8), telephone (20), name (50) or address (60), in that precedence, and hands the
// code back. Opened modally with the caller's preset (ten blanks, as the caller blanks its customer variable);
// the result is the code chosen (10 characters), ten blanks when the customer list was quit, or the preset
// when nothing was searched or found, or the window was quit. A tax id takes the first customer entered
// without a list; telephone, name and address always open `lookctm`, also for one customer or none. Typing
// into one box disables the other four while it holds text; a code put in by the search window does not.
class outpcsfmt : public framework::stdforms
{
    Q_OBJECT
public:
    outpcsfmt();
    framework::fgetkey *codeBox() const { return m_code; }
    // The five boxes' text fields in precedence order (0 the code).
    QLineEdit *boxText(int n) const { return m_texts.value(n); }
    QWidget *box(int n) const { return m_boxes.value(n); }
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *quitButton() const { return m_quit; }

    void ok();

protected:
    bool Init(const QVariantList &args) override;

private:
    void oneBoxAtATime(QLineEdit *edited);

    framework::fgetkey *m_code;
    QList<QWidget *> m_boxes;
    QList<QLineEdit *> m_texts;
    framework::scmdbtn *m_ok;
    framework::scmdbtn *m_quit;
};

} // namespace documents
