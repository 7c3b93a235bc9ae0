#pragma once

#include <QString>

#include <functional>

namespace engine {
class DataSession;
}

namespace framework {
class stdforms;
}

namespace sales {

// The copy into the sale being written (the sales window's `outp_v` header and `opitem_v` lines, buffered)
// from a customer quotation or from an earlier sale. Nothing is stored: the sale's own save does that, and
// Undo throws the copy away with the rest.
//
// Road A, the header has a customer: one of that customer's quotations is picked from a list. Road B, no
// customer yet: a quotation or an earlier sale of any customer is named, and the header takes its customer.

// How the copy asks the user. The window's defaults (saleCopyDialogs) open `lookquot1` and `choiceqt`.
struct SaleCopyDialogs
{
    // Road A: the customer's quotations are the current rows of the cursor `listAlias` of the session
    // (quotno, datadate, ctmno, ctmname, tamount, vaidity, addresss, udfkey1 … udfkey5); the chosen number,
    // or an empty or blank text for none.
    std::function<QString(const QString &listAlias)> pickQuotation;
    // Road B: a quotation number or a sales number (never both), or two empty texts.
    std::function<void(QString *quotno, QString *tradeno)> chooseSource;
};
// The dialogs opened by name over the opener's session.
SaleCopyDialogs saleCopyDialogs(framework::stdforms *opener);

enum class SaleCopyResult {
    Copied,        // the lines were replaced
    LinesKept,     // the question about the sale's lines was answered No: nothing changed
    NothingChosen, // no source was chosen
    NoQuotations,  // road A: "S 報價單資料中,並無此客戶的資料"
    NotFound,      // road B: "S 無資料"
    NotEditing,    // the window is neither adding nor editing
};

// The alias of road A's list of the customer's quotations.
inline constexpr char16_t kQuotationList[] = u"quotlist";

// The copy on the sales window's views in `session`; `condflag` is the window's state (only adding and
// editing copy). The messages are shown through msgbox.
//
// A sale whose first line has goods asks "Y 目前銷貨明細中有資料,是否刪除" before anything changes: No leaves
// header and lines as they were.
SaleCopyResult copyIntoSale(engine::DataSession &session, int condflag, const SaleCopyDialogs &dialogs);

} // namespace sales
