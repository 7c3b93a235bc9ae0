#pragma once

#include "purchasing/supplierwindow.h"

namespace purchasing {

// The purchase window "廠商進貨資料管理系統": one purchase at a time, the header row of `inp_v` (INP_V, row
// buffering) above the grid of its lines `ipitem_v` (IPITEM_V, table buffering). Its save and delete go through
// the document kit (documents::saveDocumentWindow, deleteStockDocument) with the purchase's rules
// (purchaserules.h), which move total and warehouse stock, the average cost and the last purchase date in the
// same transaction as the writes.
//
// Opened with (pad, bar). The session it opens, by alias: inp_v, ipitem_v, goods, dgoods, stock, sup, currency,
// gkind (goods_uv is opened by the quick creation when needed).
class input : public SupplierDocumentWindow
{
    Q_OBJECT
public:
    // The grid's columns, in order (0-based).
    enum Column { ColLineNo, ColPono, ColGoodno, ColName, ColQty, ColUnit, ColPrice, ColTotal, ColumnCount };

    input();

    // The address pad: `getaddr`'s text appended to the delivery address.

    // --- the grid buttons (inputfill.cpp) -------------------------------------------------------------------
    // The bulk fill `ipgoodadd` (adding and editing).
    void bulkFill();
    // "代請購": a stored requisition's lines copied into the purchase (adding and editing).
    void copyRequisition();

protected:
    void load() override;
    void startDocument(engine::ViewCursor &header) override;
    // A known supplier: the payment terms replaced, an empty address and billing month filled.
    void takeSupplierInto(engine::ViewCursor &header, const QString &supno) override;
    void showSupplierBoxes(engine::ViewCursor &header, bool row) override;
    // Entering the goods cell gives a line priced 0 its default price.
    bool ownCellEntered(engine::ViewCursor &lines, const engine::ViewCursor &header, int row, int column) override;
    QString deleteRefusal(const QString &number) const override;
    // The purchase readied (line taxes, the totals) and numbered with its lines.
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;
    documents::DocumentKindRules kindRules(const framework::DocumentViews &views) const override;

    void buildHeader(QGridLayout *grid) override;
    void buildGrid() override;

private:
    QLineEdit *m_attention = nullptr, *m_tel1 = nullptr, *m_tel2 = nullptr, *m_mobtel = nullptr;
    framework::getkey *m_address = nullptr;
};

void registerInputWindow();

} // namespace purchasing
