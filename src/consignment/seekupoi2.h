#pragma once

#include "masters/seekwindows.h"

#include <QString>

namespace consignment {

// The 20-character key of an open consignment-sale line as its pickers hand it back: the sale number trimmed and
// padded with blanks to 10, then the line key `pkno` right-aligned in 10. The placement window reads the sale
// number from characters 1–10 and the line key from 11–20.
QString saleLineKey(const QString &upno, qint64 pkno);

// The pickers of open consignment-sale lines (sold and not yet put back in full by placements) "寄售銷貨資料查詢":
// `seekupoi2` over UPOITEM_SV with the customer's code and name, `seekupoi3` over UPOITEM_SV2 with the goods' code
// and name; both from the start number on, with the line key, the quantity sold ("寄銷數") and put back
// ("寄銷已補"). Choosing hands back saleLineKey() of the row (of a blank number and key 0 from an empty list),
// quitting "NOSHOW".
class seekupoi2 : public masters::seekmaster
{
    Q_OBJECT
public:
    explicit seekupoi2(bool byGoods = false);
};

void registerSaleLinePickers();

} // namespace consignment
