/*
 * Sets up pieces that ledger windows share: dialog frames, account-code boxes and ranges, the
 * totals row and the phrase picker. The functions keep no state of their own; they work on the
 * widgets and the cursor passed in, so a window creates its boxes first and then hands them over.
 */
#include "ledger/accountboxes.h"

#include "database/rules/ledger.h"
#include "documents/headerboxes.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/stdforms.h"

#include <QHBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace ledger {

void prepareDialog(framework::stdforms &dialog, const QString &caption)
{
    dialog.setCaption(caption);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setPgetkey(QString());
    dialog.setPpointer(QString());
    dialog.setPcmdmenu(QString());
}

void bindAccountBox(framework::KeyBoxProperties &box, QLineEdit *text, bool anyText)
{
    box.setPshowform(u"seekitem"_s);
    box.setPshowselect(u"items"_s);
    box.setPshoworder(u"itemsn"_s);
    box.setPshowkey(u"itemno"_s);
    box.acceptMissingCodes(anyText);
    text->setMaxLength(database::rules::kAccountCodeWidth);
}

void bindAccountRange(framework::pchoice_w &range)
{
    range.setCodeRange(u"科目代號 從"_s, u"items"_s, u"itemsn"_s, u"itemno"_s, u"seekitem"_s);
    // setCodeRange() is given the table, order, key and picker but no length, so both ends get the
    // code width here.
    for (framework::bgetkey *b : {range.xbeginno(), range.xendno()})
        b->setMaxLength(database::rules::kAccountCodeWidth);
}

void addTotals(QWidget *parent, QHBoxLayout *row, const QString &caption, QLineEdit **a, QLineEdit **b)
{
    row->addWidget(new framework::slabel(caption, parent));
    *a = documents::readOnlyBox(parent, u"tpricea"_s);
    *b = documents::readOnlyBox(parent, u"tpriceb"_s);
    for (QLineEdit *t : {*a, *b}) {
        t->setAlignment(Qt::AlignRight);
        row->addWidget(t);
    }
}

bool appendPhrase(framework::stdforms *opener, engine::ViewCursor &lines, int row, const QString &field)
{
    const std::optional<QString> phrase = framework::callDialog(u"seekphra"_s, {QString(), 5, 20}, opener);
    // A quit picker shows up as no value or as a text starting with NOSHOW; either way the cell
    // stays as it was.
    if (!phrase || phrase->startsWith(u"NOSHOW"_s))
        return false;
    // text() and setValue() work on the current line, so the cursor has to move first.
    lines.goPosition(row);
    lines.setValue(field, lines.text(field) + engine::big5::rtrim(*phrase));
    return true;
}

} // namespace ledger
