#include "ledger/accountboxes.h"

#include "database/rules/ledger.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/stdforms.h"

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
    for (framework::bgetkey *b : {range.xbeginno(), range.xendno()})
        b->setMaxLength(database::rules::kAccountCodeWidth);
}

} // namespace ledger
