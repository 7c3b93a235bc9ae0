/*
 * Supplies the settlement print with the receipt's texts and builds the adjustment windows that go
 * with the return and receipt screens. registerReceiptPrintWindows() ties the two together: it
 * hands receiptPrint() to the kit, then turns each entry of adjustMembers() into a window factory.
 * A window is built only when its factory runs, and the return layout is looked up later still.
 */
#include "returns/pcashin.h"

#include "documents/adjustwindows.h"
#include "documents/settlementprintwindow.h"
#include "returns/cashin.h"
#include "returns/returnprint.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace returns {

const documents::SettlementPrintTexts &receiptPrint()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    // `side` keeps only an address, so the object receiptSide() refers to has to live as long.
    static const documents::SettlementPrintTexts texts{
        .side = &receiptSide(),
        .window = u"pcashin"_s,
        .caption = u"應收沖帳資料列印"_s,
        .layout = u"rpcashin"_s,
        .documentsTitle = u"銷貨資料"_s,
        .partnerVariable = u"cCtmno"_s,
        .partnerNameVariable = u"cCtmname"_s,
        .wholeAmounts = true,
        .numberMustExist = true,
    };
    return texts;
}

QList<documents::AdjustMember> adjustMembers()
{
    const QString screen = u"欄位名稱調整(Screen)"_s;
    using documents::AdjustMember;
    using I = documents::AdjustItem;
    QList<AdjustMember> out;
    // The return print format is read when OK is pressed, so the layout opened is the one the print uses now.
    out << AdjustMember{u"scr_outpback"_s,
                        u"銷退單管理調整劃面"_s,
                        {I::Report, I::Screen},
                        {u"銷退單格式調整(Report)"_s, screen},
                        1,
                        QString(),
                        [](int) {
                            // The same fallback as poutpback::run: an empty setting counts as "0"
                            // and gives rpoutbackfmt, while "3" gives rpoutbackfmts.
                            const QString mark = runtime::get2mark(163, 1);
                            return returnPrintLayout(mark.isEmpty() ? QChar(u'0') : mark.at(0));
                        },
                        {}};
    out << AdjustMember{u"scr_poutpback"_s,
                        u"調整劃面"_s,
                        {I::Export, I::Screen},
                        {u"匯出程式調整(Export)"_s, screen},
                        2,
                        u"poutpback"_s,
                        {},
                        {}};
    out << AdjustMember{
        u"scr_cashin"_s, u"應收沖帳管理調整劃面"_s, {I::Screen, I::Screen}, {screen, screen}, 1, QString(), {}, {}};
    out << documents::printAdjustMember(u"pcashin"_s, u"rpcashin"_s);
    return out;
}

void registerReceiptPrintWindows()
{
    documents::registerSettlementPrint(receiptPrint());
    // The factory captures `m` by value because the list is a temporary that is gone after the
    // loop.
    for (const documents::AdjustMember &m : adjustMembers())
        framework::registerWindow(m.name, [m] { return new documents::AdjustWindow(m); });
}

} // namespace returns
