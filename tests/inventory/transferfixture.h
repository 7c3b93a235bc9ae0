/*
 * Turns literal rows into typed document lines through the base fixture, so that a test can type
 * and save in one call, or type, change the buffers and save later.
 */
#pragma once

// The transfer on the stored stock document fixture: its views, rules and lines (goods, quantity, to-warehouse).

#include "stockdocfixture.h"

#include "inventory/transferrules.h"

namespace transfertest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using rulestest::dec;

// A line as typed: goods, quantity, to-warehouse.
struct Line
{
    QString goodno;
    // Only the pointer is kept, so the text must outlive the line, as a string literal does.
    const char *quantity;
    QString istno;
};

class TransferDb : public stockdoctest::StockDocumentDb
{
protected:
    TransferDb()
        : StockDocumentDb({u"tran"_s, u"tradedate"_s, inventory::transferViews, inventory::transferRules,
                           inventory::prepareTransfer, inventory::transferSaveOptions})
    {
    }

    // Fills the buffers without saving; `isNew` false types over a stored transfer.
    void type(const QString &tradeno, const QString &stno, const QList<Line> &rows, bool isNew)
    {
        typeLines(tradeno, stno, rows.size(), isNew, [&rows](engine::ViewCursor &d, qsizetype i) {
            d.setValue(u"goodno"_s, rows[i].goodno);
            d.setValue(u"tradeqty"_s, QVariant::fromValue(dec(rows[i].quantity)));
            d.setValue(u"istno"_s, rows[i].istno);
        });
    }
    void saveOk(const QString &tradeno, const QString &stno, const QList<Line> &rows, bool isNew)
    {
        type(tradeno, stno, rows, isNew);
        saveTypedOk(isNew);
    }

    // A missing stock row reads as 0, so this cannot tell it from a row holding 0.
    Decimal at(const QString &stno, const QString &goods) { return warehouseQuantity(stno, goods).value_or(Decimal()); }
};

} // namespace transfertest
