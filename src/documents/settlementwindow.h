#pragma once

#include "documents/documentwindow.h"
#include "documents/settlementdocument.h"
#include "engine/decimal.h"

#include <QHash>
#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace framework {
class stdpage;
class xbrowse;
} // namespace framework

namespace documents {

// The settlement window of one side — the receipt window `cashin` of a customer, the payment window `cashout` of
// a supplier — on the document-window base: the header with the partner, the billing month, currency and rate,
// the five amounts and their total, the remark and the cheque button; two pages of lines, the documents settled
// and the returns set off; "代入未沖"/"代入帳款" loading the partner's open items, "自動沖帳" spreading the total
// over them; the save and delete of the kit with the settlement's rules. A side's window is a thin member that
// only names its side.
class SettlementWindow : public DocumentWindow
{
    Q_OBJECT
public:
    // The settled documents' grid columns (page 1) and the returns' (page 2).
    enum DocumentColumn { ColTradeno, ColDate, ColAmount, ColOpen, ColTdis, ColTpay };
    enum ReturnColumn { ColReturnNo, ColReturnDate, ColReturned, ColOrder, ColReturnAmount, ColCashmark };

    const SettlementSideTexts &side() const { return m_side; }
    framework::xbrowse *returnGrid() const { return m_returns; }

    // "代入未沖"/"代入帳款" (adding and editing): the partner's open items in place of both pages' lines, asked
    // first when page 1 already names a document; the focus into the cash box.
    bool loadOpenItems();
    // "自動沖帳" (adding only): the discount and the total handed out over page 1's documents in their order,
    // by what each has open as stored; the rows below the one that used up the total keep what they held.
    bool spreadTotal();
    // Leaving an amount box: the total becomes the sum of the five amounts.
    void amountLeft();

protected:
    explicit SettlementWindow(const SettlementSideTexts &side);

    void load() override;
    void startDocument(engine::ViewCursor &header) override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    void writeOwnBoxes() override;
    void setEntryAids(bool on) override;
    QWidget *partnerBox() const override;
    QString deleteRefusal(const QString &number) const override;
    DocumentKindRules kindRules(const framework::DocumentViews &views) const override;
    void fillSave(DocumentWindowSave &w, const framework::DocumentViews &views) override;
    void newDocument() override;
    void searchDocument() override;
    void browseDocumentList() override;

private:
    void buildHeader(QGridLayout *grid);
    void buildPages(QVBoxLayout *layout);
    bool partnerLeft();
    void queryPartner();
    void pickDate();
    void openChequeDetails();
    // The header's cheque as the cheque step takes it.
    database::rules::ChequeHeader chequeHeader() const;
    // The save's checks and the lines it keeps, before the number is taken.
    bool prepareSave();
    // A document or return number typed into column 1 must be on file: else "S此資料不在檔內" and the cell.
    void numberCellEdited(framework::xbrowse *grid, const QString &table, int row, int column);
    // A field of the settled document or return a grid row names (read once per reload).
    QVariant documentValue(const QString &table, const QString &tradeno, const QString &field) const;
    void goToChosen(const QString &window);

    const SettlementSideTexts &m_side;
    int m_amountDecimals = 0;
    framework::fgetkey *m_partner = nullptr;
    QPushButton *m_partnerQuery = nullptr, *m_load = nullptr, *m_spread = nullptr;
    QLineEdit *m_partnerName = nullptr;
    framework::combo *m_curtype = nullptr;
    framework::getkey *m_exrate = nullptr, *m_totpay = nullptr;
    QList<framework::getkey *> m_amounts;
    framework::stdpage *m_pages = nullptr;
    framework::xbrowse *m_returns = nullptr;
    mutable QHash<QString, QVariantList> m_documentRows; // table + tradeno → the fields the grids show
};

} // namespace documents
