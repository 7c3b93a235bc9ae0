#pragma once

#include "framework/stdforms.h"

namespace documents {
struct BulkFillTable;
}
namespace framework {
class fgetkey;
class scmdbtn;
} // namespace framework

namespace purchasing {

// The bulk fills of the requisition window (`pogoodadd`) and of the purchase window (`ipgoodadd`, with the name
// part): the kit's bulk-fill dialog and road, ticked goods priced at their cost in the document's currency (cost
// ÷ the header's rate, 0 counting as 1); the purchase under get2mark(162,1) "1" at the supplier's latest purchase
// price of the goods (a stored 0 included) and at the cost for goods never bought from it. Both drop the
// window's lines without goods or quantity first and add getNmark('3',35,2) blank lines (20 when 0); the
// purchase's lines are numbered 1, 2, 3 … (a requisition's lines have no number).
const documents::BulkFillTable &requisitionBulkFill();
const documents::BulkFillTable &purchaseBulkFill();

// `choiceprepo` ("請購單資料選擇視窗"): names the requisition to copy into a purchase that has no supplier yet. One
// key box "請購單號" over PREPO (`seekprepo`; a number not on file refused with "此資料不在檔內"); OK hands back
// the number cut or padded to ten characters, quit (or closing) an empty text.
class choiceprepo : public framework::stdforms
{
    Q_OBJECT
public:
    choiceprepo();
    framework::fgetkey *numberBox() const { return m_number; }
    void ok();
    void quit();

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::fgetkey *m_number;
};

// Registers pogoodadd, ipgoodadd, the line remark preitemrem ("請購明細備註欄位輸入視窗", 40 characters) and
// choiceprepo.
void registerRequisitionDialogs();

} // namespace purchasing
