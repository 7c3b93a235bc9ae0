#pragma once

#include "documents/docsearch.h"
#include "documents/stockdocument.h"
#include "documents/windowsave.h"
#include "framework/stdforms.h"
#include "runtime/numbering.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <tuple>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace engine {
class DataSession;
class ViewCursor;
} // namespace engine
namespace framework {
class cmdmenu;
class combo;
class fgetkey;
class fpointer;
class getkey;
class opkey;
class textget;
class xbrowse;
} // namespace framework

namespace documents {

// The window of one document at a time — a header row over a grid of its lines — as every document window of the
// system runs it: the form's settings, the header boxes bound to the header's fields (text boxes, code lists, the
// tax kind, memo boxes), the line grid `xbrowse1` (its Enter walk is the grid's own), the navigation bar, the
// toolbar and its verbs (New, Edit, Save, Undo, Delete, Print, Search, Browse), the number preview, the move to a
// document found, the kit's save sequence and the delete with its refusal, question and activity-log rows.
// A subsystem's window is a thin member: it builds its own number and date boxes and its layout, adds its own
// boxes, buttons and line rules, and overrides the hooks below where its kind differs.
class DocumentWindow : public framework::stdforms
{
    Q_OBJECT
public:
    // What a window kind is told apart by.
    struct Kind
    {
        QString header, lines; // the view aliases
        // The number and date fields of the header (prepono, datadate for requisitions) and the number's width.
        QString keyField = QStringLiteral("tradeno"), dateField = QStringLiteral("tradedate");
        int numberWidth = 10;
        runtime::DocumentKind numberKind = runtime::DocumentKind::Sales; // the numbering
        DocKind findKind = DocKind::Sales;                               // the search and browse windows
        QString numberVariable = QStringLiteral("cTradeno"); // blanked at opening; the number the prints read
        QString print;                                       // the print window (pinput, ptran …)
        bool printReadsVariable = true;                      // the print is handed the number in numberVariable too
        QString helpTopic;                                   // CH17 …; empty: the help button's own
        bool ownDelete = true; // the delete button runs deleteDocument (else the toolbar's own)
        bool logged = false;   // New, Edit, Undo, Save and Delete write their activity-log rows
        // The delete's START row is written before the kind's refusal (the sale: a refused delete was still asked
        // for), else only once the refusal let it through.
        bool deleteStartBeforeRefusal = false;
        // The delete's message when the unit fails without a reason of its own.
        QString deleteFailure = QStringLiteral("S存檔不成功,請重存!");
        // The save's refusals of a blank number and of an empty date under date numbering (empty: not refused).
        QString blankNumber, emptyDate;
        // Where the header's partner must be on file (SUP/supno for a supplier); empty: the kit's default.
        QString partnerTable, partnerKey;
        // The save unit's options of a new or a stored document; null: the unit's defaults.
        DocumentSaveOptions (*saveOptions)(bool isNew) = nullptr;
    };

    framework::fgetkey *numberBox() const { return m_number; }
    framework::getkey *dateBox() const { return m_date; }
    framework::xbrowse *lineGrid() const { return m_grid; }
    framework::cmdmenu *toolbar() const { return m_toolbar; }
    framework::fpointer *pointer() const { return m_pointer; }
    const runtime::StyleChoice &numbering() const { return m_numbering; }
    // The header and line views of the window's session; null before it opens them.
    engine::ViewCursor *header() const;
    engine::ViewCursor *lines() const;

    // --- the toolbar's verbs ------------------------------------------------------------------------------------
    // New: the framework's New, the kind's defaults (startDocument), the number previewed under continuous numbers,
    // under date numbering the number box closed and the focus in the date box; the entry aids on. A member adds
    // its own steps around them (a refusal of the edit, the focus after New).
    virtual void newDocument();
    virtual void editDocument();
    // The kit's save sequence (saveDocumentWindow) with the kind's rules and the member's steps (fillSave); a kind
    // that moves no stock saves its own way instead.
    virtual bool saveDocument();
    virtual void undoDocument();
    // The kind's refusal shown (a settled or posted document stays), else "Y確定刪除本筆資料" and the kit's delete;
    // the window back to browsing with its lines read again. A logged kind's last row is COMMIT, REVERT, or ABORT
    // when the kind's rules refused it.
    virtual void deleteDocument();
    virtual void printDocument();
    virtual void searchDocument();
    virtual void browseDocumentList();

protected:
    DocumentWindow(const QString &setName, const QString &caption, Kind kind);

    // Opened with (pad, bar): the rights of that cell, the first document shown.
    bool Init(const QVariantList &args) override;
    bool event(QEvent *e) override;
    // An empty date takes the working date when the clerk enters it (the date box must be watched by the window).
    bool eventFilter(QObject *watched, QEvent *e) override;

    // --- building the window --------------------------------------------------------------------------------------
    // A drop-down box `field` listing "code name" of `table` (filled at opening), writing the code into the header.
    framework::combo *codeList(const QString &field, const QString &table, const QString &code, const QString &name);
    // A text box bound to `field` of the header (written when left); a number shown at `decimals` (-1: as text).
    framework::getkey *textBox(const QString &caption, const QString &field, bool phrase, int decimals = -1);
    // A memo box `field` of the header, written as it is typed, read-only while the document is not entered.
    framework::textget *memoBox(const QString &field);
    // The tax kind "taxmark" (外加, 內含, 免稅): a kind chosen while entered is written, then taxKindChosen runs.
    framework::opkey *taxKindBox();
    // A mouse aid off the Enter walk.
    QPushButton *aidButton(const QString &name, const QString &caption, const QString &tip,
                           const std::function<void()> &action);
    QWidget *labelled(const QString &caption, QWidget *w);
    // The line grid "xbrowse1" over the line view; the member sets its columns.
    framework::xbrowse *makeLineGrid();
    // The line grid's mouse and function-key aids every document window gives it: F2 and a double-click in the
    // goods-code column `goodsColumn` run `searchGoods` for the row, F5 in the line-number column `lineNoColumn`
    // puts the focus in the billing month box, a double-click in the price column `priceColumn` runs `pickPrice`.
    void setLineGridAids(int goodsColumn, int lineNoColumn, int priceColumn, std::function<void(int row)> searchGoods,
                         std::function<void(int row)> pickPrice);
    // The navigation bar, the toolbar (its buttons running the verbs) and the help button in one row under `layout`;
    // with `secondRow`, those widgets and the help button in a second row under the first.
    void addBottomBar(QVBoxLayout *layout, const QList<QWidget *> &secondRow = {});

    // --- opening ----------------------------------------------------------------------------------------------------
    // The private session with the kind's views (`openViews`) and `tables` (table, alias, order; no order when
    // empty), the numbering read, the number variable blanked, the code lists filled; null when there is none.
    engine::DataSession *openDocumentSession(const std::function<void(engine::DataSession &)> &openViews,
                                             std::initializer_list<std::tuple<QString, QString, QString>> tables);
    // The number box, the text boxes and `extra` take the width and mask of their header fields.
    void fitBoxes(const QList<QPair<QLineEdit *, QString>> &extra);

    // --- the member's hooks ---------------------------------------------------------------------------------------
    // The header of a new document after the framework's New.
    virtual void startDocument(engine::ViewCursor &header) { Q_UNUSED(header) }
    // The member's own boxes shown, written.
    virtual void showOwnBoxes(engine::ViewCursor &header, bool row)
    {
        Q_UNUSED(header)
        Q_UNUSED(row)
    }
    virtual void writeOwnBoxes() {}
    // The aids that work only while the document is entered.
    virtual void setEntryAids(bool on) { Q_UNUSED(on) }
    // What Undo shows afterwards.
    virtual void afterUndo() { showHeader(); }
    // A tax kind chosen while the document is entered (the kind's header tax rule).
    virtual void taxKindChosen() {}
    // The box of the header's partner (the supplier, the customer): a save refusing the partner goes back to it.
    virtual QWidget *partnerBox() const { return nullptr; }
    // The kind's refusal of a delete (empty: it may) and its stock rules.
    virtual QString deleteRefusal(const QString &number) const
    {
        Q_UNUSED(number)
        return {};
    }
    virtual DocumentKindRules kindRules(const framework::DocumentViews &views) const;
    // The member's steps of the save (prepare, setNumber, its own texts) on the base's filling of `w`.
    virtual void fillSave(DocumentWindowSave &w, const framework::DocumentViews &views)
    {
        Q_UNUSED(w)
        Q_UNUSED(views)
    }
    // The number a new document would get, into the header and the closed number box.
    virtual void previewNumber();

    // --- the header's shared handlers ------------------------------------------------------------------------------
    // The date box left: the date written; under date numbering while adding, an empty date asks `emptyDate` (OK
    // keeps the focus: false; Cancel goes on with no number, the save refusing the empty date) and a date previews
    // the number.
    bool dateLeftNumbering(const QString &emptyDate);
    // The currency list left while the document is entered: its code, and its table rate while the header's is 0.
    void currencyLeft(framework::combo *list);
    // The address pad ("..." beside the address box) while the document is entered: what it returns goes after the
    // address typed, into `field`; the caret is left at the end of the box.
    void addressFromPad(framework::getkey *address, const QString &field);

    // --- showing and writing the header ---------------------------------------------------------------------------
    void showHeader();
    void writeBox(const QString &field, const QString &text);
    void writeBoxes();
    // The header read again at `number` (its first row when the number is gone), its lines read again.
    bool goTo(const QString &number);
    // The lines read again (every line view of the form: a placement's accessory lines too), the first current, the
    // form shown again.
    void showLines();
    // The aliases of the form's line views, in their order.
    QStringList lineViews() const;
    // Every line grid of the window shown again from its view.
    void reloadGrids();
    // The activity-log row of `button` for the number shown, with `note` (the reason of a refusal, a save's
    // numbering "A#0").
    void log(const QString &button, const QString &mark = QString(), const QString &note = QString());
    // The line view while the document is entered, moved to `row` when that is not negative; null otherwise.
    engine::ViewCursor *enteredLines(int row = -1) const;
    // The header view on a row while the document is entered; null otherwise.
    engine::ViewCursor *enteredHeader() const;
    // The kit's save sequence as every kind starts it: the form, its views, the typed number, the kind's texts,
    // numbering and options, the boxes written, the number shown, the focus after a refusal, New after a saved new
    // document.
    DocumentWindowSave windowSave();

    Kind m_kind;
    runtime::StyleChoice m_numbering;
    bool m_showing = false;
    bool m_starting = false; // the framework's New is under way: a line cell it enters is not the clerk's
    framework::fgetkey *m_number = nullptr;
    framework::getkey *m_date = nullptr;
    framework::opkey *m_taxmark = nullptr;
    framework::xbrowse *m_grid = nullptr;
    framework::cmdmenu *m_toolbar = nullptr;
    framework::fpointer *m_pointer = nullptr;

private:
    // The header's boxes (and the member's own) shown from the header view, the line grids left as they are.
    void showHeaderBoxes();

    struct CodeList
    {
        framework::combo *box;
        QString field, table, code, name;
    };
    struct TextBox
    {
        framework::getkey *box;
        QString field;
        int decimals;
    };
    QList<CodeList> m_codeLists;
    QList<TextBox> m_textBoxes;
    QList<QPair<framework::textget *, QString>> m_memos;
};

} // namespace documents
