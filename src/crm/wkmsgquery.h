#pragma once

#include "crm/messagequery.h"

#include <QList>

class QLineEdit;

namespace framework {
class scmdbtn;
}

namespace crm {

// `wkmsgsfmt` "待辦事項查詢視窗": the to-do window's query, in its session. Four boxes, one at a time: the number
// (the 20 characters of a to-do number; blank or on file), the entered-by salesperson (equal; blank or on file),
// the subject and the content (40 characters each, contained: the clerk's "%" and "_" stand for any run of
// characters and any one character, letter case counts; bound as a GLOB pattern). A selection is shown in
// `lookwkmsg`; the number chosen or typed goes into the opener's `cTradeno`, quit leaves it empty.
class wkmsgsfmt : public OneBoxQuery
{
    Q_OBJECT
public:
    wkmsgsfmt();
    void ok() override;

protected:
    bool Init(const QVariantList &args) override;
    void quit() override;

private:
    QString select(int n, const QString &typed);
};

// Registers `wkmsgsfmt`, `lookwkmsg`, `lookwkmsgbrs`, `seekwkmsg` and `scr_wkmsg`.
void registerToDoFinders();

} // namespace crm
