#pragma once

#include "documents/adjustwindows.h"

#include <QList>

namespace ledger {

// The adjustment windows of the ledger: those of the voucher windows, the chart and their prints (scr_acc,
// scr_items, scr_pitems, scr_cashacc, scr_pcashacc, scr_phacc, scr_hacc) and those of the books and statements
// (scr_ppriacc, scr_pacc, scr_ptrial, scr_pditem, scr_passeta, scr_pincome, scr_passetb, scr_pditem1,
// scr_pcashlist, scr_pacch, scr_pditemh, scr_pdmemo). The layouts of a voucher form follow getNmark('3',244,1),
// those of a pair getNmark('3',253,1) ("0" the first, any other value the second), both read when OK is pressed.
QList<documents::AdjustMember> adjustMembers();

// The layout of a pair by the ledger reports' paper setting.
QString pairLayout(const QString &first);

} // namespace ledger
