#pragma once

#include "purchasing/supplierwindow.h"

namespace purchasing {

// The purchase return window "廠商進貨退出資料管理系統": goods sent back to a supplier, one return at a time, the
// header row of `inpback_v` (INPBACK_V, row buffering) above the grid of its lines `ibitem_v` (IBITEM_V, table
// buffering). A return may name the purchase it gives back and take over that purchase's lines; the purchase is
// only read. Its save and delete go through the document kit (documents::saveDocumentWindow,
// deleteStockDocument) with the return's rules (inpbackrules.h), which take the stock out of the warehouse and the
// total in the same transaction as the writes.
//
// Opened with (pad, bar). The session it opens, by alias: inpback_v, ibitem_v, goods, dgoods, stock, sup,
// currency, inp, ipitem.
class inpback : public SupplierDocumentWindow
{
    Q_OBJECT
public:
    // The grid's columns, in order (0-based).
    enum Column { ColLineNo, ColGoodno, ColName, ColUnit, ColQty, ColPrice, ColTotal, ColumnCount };

    inpback();

    // "代入進貨單資料" (adding and editing): the header supplier's purchases listed in `lookinp1`, or, with no
    // supplier, the purchase typed in "進貨單號"; its lines replace the return's.
    bool loadPurchaseLines();

protected:
    void load() override;
    void startDocument(engine::ViewCursor &header) override;
    // A known supplier: an empty address and billing month filled.
    void takeSupplierInto(engine::ViewCursor &header, const QString &supno) override;
    void showSupplierBoxes(engine::ViewCursor &header, bool row) override;
    void writeOwnBoxes() override;
    void setEntryAids(bool on) override;
    // Entering the price cell of a line priced 0 takes the goods' cost in the return's currency.
    bool ownCellEntered(engine::ViewCursor &lines, const engine::ViewCursor &header, int row, int column) override;
    QString deleteRefusal(const QString &number) const override;
    // The return readied (line taxes, the totals) and numbered with its lines.
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;
    documents::DocumentKindRules kindRules(const framework::DocumentViews &views) const override;

    void buildHeader(QGridLayout *grid) override;
    void buildGrid() override;

private:
    // The purchase number the supplier's list hands back, empty when none was chosen (or there are none).
    QString choosePurchase(const QString &supno);

    framework::fgetkey *m_purchase = nullptr;
    QPushButton *m_loadPurchase = nullptr;
    framework::opkey *m_paymark = nullptr;
};

void registerInpbackWindow();

} // namespace purchasing
