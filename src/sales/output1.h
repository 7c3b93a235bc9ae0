#pragma once

#include "sales/output.h"
#include "sales/packagelines.h"

#include <vector>

class QPushButton;

namespace sales {

// The five-line-format sales window "客戶銷貨資料管理系統" of firms that print sales on 21 × 9.33 forms. It is the
// standard sales window (same header, toolbar, navigation, views and save unit) with package-unit lines: the user
// types a package quantity `pqty1` in a sale unit `punit1` at a package price `saleprice2`, and the window
// converts them through UNITCHG into the stock-unit `tradeqty` and `saleprice` that move stock (packagelines.h).
// Its tax is always 5 % in whole units under the invoice kinds "三聯", "二聯", "零稅" (fivelinetax.h); it
// writes no line tax, second tax, header tax rate or cost total, never refuses a sale for want of warehouse
// stock, and logs only the start of a save.
//
// Lines saved by the standard window hold a stock-unit quantity that their own package values do not give;
// they are kept and totalled as stock-unit lines until the user changes one, which then becomes a package line
// in the goods' stock unit.
//
// Opened with (pad, bar); the session adds `gunit` to the standard window's cursors.
class output1 : public output
{
    Q_OBJECT
public:
    // The grid's columns, in order (0-based).
    enum FiveLineColumn {
        FlLineNo,
        FlSalcno,
        FlGoodno,
        FlName,
        FlUnit,
        FlPqty,
        FlPunit,
        FlPackagePrice,
        FlAmount,
        FlCost,
        FiveLineColumnCount
    };

    output1();

    // The line at row `row` (0-based) as package values; whether it is a stock-unit line.
    PackageLine packageLine(int row) const;
    bool isStockUnitRow(int row) const;

    // The sale-unit cell's double click: the conversion list `lookunchg` of the goods' stock unit; a chosen row
    // sets the sale unit and the conversion. False when nothing changed.
    bool chooseConversion(int row);
    // The package-price cell's double click: the customer's earlier prices of the goods (`lookprice`); a pick's
    // unit price becomes the package price through the line's conversion. False when nothing was picked.
    bool pickPackagePrice(int row);
    // The tax box's right click: the rate of `getotax` on the subtotal, whatever the tax kind.
    bool taxByRate();
    // "將單價含稅轉未稅" on package prices at 1.05.
    void removeIncludedTaxFromPrices() override;
    // "代入報價": a quotation's lines into the sale (no quotation address or user fields).
    void copyFromQuotation() override;
    // The document discount of price mode "4": unpriced lines take the goods' price × the rate as package price.
    void documentDiscountAccepted() override;

    // The subtotal of the lines into the amount box (the tax and total follow the tax rule only).
    void recomputeAmount() override;
    void recomputeCost() override {}
    void applyHeaderTax() override;
    bool customerLeft() override;
    bool dateLeft() override;
    void printDocument() override;
    bool acceptGoods(int row) override;
    bool lineAid(int row, int column) override;
    bool hasLineAid(int column) const override;
    // The bulk fill of lines from goods (`opgoodadd`) in package prices; the filled quantities become package
    // lines in the goods' stock unit.
    void bulkFill() override;
    void cellEntered(int row, int column) override;

protected:
    void formInit() override;
    void load() override;
    bool Init(const QVariantList &args) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void lineCellEdited(int row, int column) override;
    QString lineRefusal(int row, int column) override;
    bool prepareLinesForSave() override;
    bool checksShortStock() const override { return false; }
    // The tax rate 0 of a new sale (the tax is always 5 %).
    void startDocument(engine::ViewCursor &header) override;
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;

private:
    void buildFiveLineGrid();
    // The subtotal of the lines as they stand, package lines at their package prices.
    engine::Decimal linesSubtotal() const;
    void adaptHeader();
    // The lines as they stand between two user changes (what an edit is compared with).
    void takeSnapshot();
    // A stock-unit line the user starts to change becomes a package line in the goods' stock unit.
    void becomePackageLine(int row, int column);
    void writeLine(int row, const PackageLine &line);
    void quantityLeft(int row);
    void unitLeft(int row);
    void packagePriceLeft(int row);
    QString stockUnitOf(int row) const;
    // Brings `row`'s conversion up to date and the subtotal with it.
    void convertRow(int row);

    struct Snapshot
    {
        PackageLine line;
        bool stockUnit = false;
    };
    std::vector<Snapshot> m_snapshot;
};

void registerFiveLineOutputWindow();

} // namespace sales
