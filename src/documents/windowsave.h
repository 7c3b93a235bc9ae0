#pragma once

#include "documents/stockdocument.h"
#include "runtime/numbering.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace framework {
class cmdmenu;
class stdforms;
} // namespace framework

// The save button of a stock-document window (a sale, a placement …), one sequence for all of them: the
// refusals of what the window holds, the line preparation, the stock check, the number, the save unit, and the
// end of the entry. A window describes itself in a DocumentWindowSave and keeps only its own steps in hooks.
namespace documents {

// Whether a numbering style draws the number from the document's date (the number box is left to the save).
bool numbersByDate(runtime::NumberStyle style);

// Where a refusal sends the clerk back to.
enum class SaveFocus { Date, Partner, Lines };

struct DocumentWindowSave
{
    framework::stdforms *form = nullptr;
    framework::cmdmenu *toolbar = nullptr; // its views go to the save unit
    QString header, lines;                 // the aliases of the header view and of the lines checked for goods
                                           // (empty: none, a stock count's codes need not be on file)
    QStringList goodsViews;                // further line views whose goods must be on file (accessory lines)

    // The document's own texts, kind letter first.
    QString blankNumber; // "S 銷貨單號無法為空白,故不可存檔"
    QString emptyDate;   // "W銷貨日期未輸入"; empty: an empty date is not refused
    QString notOnFile = QStringLiteral("S 資料不存在,請重新輸入");
    QString failed = QStringLiteral("S存檔不成功,請重存!");
    QString savedContinue = QStringLiteral("Y存檔完成,是否繼續");

    // The numbering: the kind, the style read when the window opened, the number typed in the window's box.
    runtime::DocumentKind numberKind = runtime::DocumentKind::Sales;
    runtime::StyleChoice numbering;
    QString typedNumber;

    // The kind and the unit's options (isNew; checkStock also runs the check before the number is taken).
    const DocumentKindRules *kind = nullptr;
    DocumentSaveOptions options;
    QString partnerTable = QStringLiteral("CTM"); // where the header's partner must be on file
    QString partnerKey = QStringLiteral("ctmno");
    int partnerWidth = 10;

    // The window's steps, each optional.
    std::function<void()> writeEntries;                    // the boxes not yet written into the header row
    std::function<void(const QString &mark)> log;          // START, REVERT, COMMIT
    std::function<bool()> prepare;                         // the lines and totals readied; false stops the save
    std::function<void(const QString &number)> setNumber;  // the number taken into the header and the lines
    std::function<void(const QString &number)> showNumber; // the number box shows the number saved
    std::function<void()> refresh;                         // the grids and the header boxes shown again
    std::function<void(SaveFocus)> focus;                  // after a refusal
    std::function<void()> saved;                           // right after the commit
    std::function<void()> startNew;                        // the clerk goes on with a new document
    std::function<void()> browsing;                        // the window back in the browsing state
    // The message of a failed unit without shortfalls; unset: `failed` (a kind may name a number stored
    // meanwhile by another workstation, DocumentSaveResult::numberTaken).
    std::function<QString(const DocumentSaveResult &)> failureText;
};

// The refusal of a save whose preparation wrote a value that does not fit its field (`refused`, as
// FieldWrites::refused() gives it): "S<caption>的數值超過欄位寬度,故不可存檔", the caption being the one of the
// form's box of that name, else of a grid column showing the field, else the field's own name. Nothing is shown
// for an empty `refused`. True when nothing was refused, so a `prepare` hook can return it.
bool preparedFieldsFit(framework::stdforms &form, const QString &refused);

// The failure text of the kinds that name a number stored meanwhile by another workstation: "W此編號已存在檔內"
// for DocumentSaveResult::numberTaken, else "S存檔不成功,請重存!" (a DocumentWindowSave::failureText).
QString numberTakenOrFailed(const DocumentSaveResult &result);

// Runs the save of the window's document:
// 1. a blank typed number is refused (unless the date numbering gives it), then an empty date under date
//    numbering when the window refuses it;
// 2. the header's partner and every line's goods must be on file;
// 3. the lines are readied (`prepare`), then the stock check by `stockShortfalls` on the stored and the shown
//    version when the options ask for it (checkStockBeforeSave; the unit takes it over while nothing it read has
//    changed, DocumentSaveOptions::checked, and checks again otherwise);
// 4. only then is the number taken (nothing drawn for a refused save), and an empty one refused;
// 5. saveStockDocument; on failure its shortfalls or `failed` are shown and every entry stays in the buffers;
// 6. a new document asks `savedContinue`: yes starts the next one, no (and an edit) returns to browsing.
// True when the document was saved.
bool saveDocumentWindow(const DocumentWindowSave &w);

} // namespace documents
