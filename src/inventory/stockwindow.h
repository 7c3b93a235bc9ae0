#pragma once

#include "documents/stockdocument.h"
#include "documents/windowsave.h"
#include "framework/stdforms.h"
#include "runtime/numbering.h"

#include <functional>
#include <initializer_list>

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
class scmdbtn;
class textget;
class xbrowse;
} // namespace framework

namespace inventory {

// What the stock document windows of this subsystem share — the transfer window `tran` and the stock count window
// `chkstock`: a header row (number, date, warehouse, salesperson, remark) over a grid of lines, saved and deleted
// by the document kit with the kind's stock rules. The base holds the form's settings, the warehouse and
// salesperson lists and the remark box, the line grid with its bulk button and button row, the toolbar and
// navigation bar, the session with its views and masters, showing and writing the header, the new and undo steps,
// the common part of the kit's save and the delete; a window builds its own number and date boxes, grid columns and
// buttons, and adds its own fills, search, browse and print.
class StockDocumentWindow : public framework::stdforms
{
    Q_OBJECT
public:
    framework::fgetkey *numberBox() const { return m_number; }
    framework::getkey *dateBox() const { return m_date; }
    framework::textget *remarkBox() const { return m_remark; }
    framework::xbrowse *lineGrid() const { return m_grid; }
    framework::cmdmenu *toolbar() const { return m_toolbar; }
    framework::fpointer *pointer() const { return m_pointer; }
    framework::scmdbtn *bulkFillButton() const { return m_bulkFill; }

protected:
    // The names and texts a window is told apart by.
    struct Kind
    {
        QString header, lines;          // the view aliases
        QString dateField, remarkField; // the header's date and remark fields (the remark box is named after it)
        int numberWidth;                // the number's width (cTradeno is that many blanks when nothing is chosen)
        runtime::DocumentKind numberKind;
        framework::DocumentViews (*views)(engine::DataSession &);
        documents::DocumentKindRules (*rules)(const framework::DocumentViews &);
        // The lines readied for the save once the header passed its checks.
        void (*prepare)(const framework::DocumentViews &);
        documents::DocumentSaveOptions (*saveOptions)(bool isNew);
        QString blankNumber; // the refusal of a blank typed number
        QString noDate;      // the refusal of a document without a date, whatever the numbering
    };
    // The toolbar's and the navigation bar's buttons.
    struct Actions
    {
        std::function<void()> add, edit, undo, save, remove, search, print, browse;
    };

    StockDocumentWindow(const QString &setName, const QString &caption, Kind kind);

    // The warehouse box "stno", the salesperson box "salesno" (each writes its code into the header field of its
    // name) and the remark box; the window lays them out.
    void makeHeaderEntries();
    // The line grid "xbrowse1" over the line view.
    void makeLineGrid();
    // The bulk fill button "..." on the grid, running `fill`.
    void makeBulkFillButton(const std::function<void()> &fill);
    // The grid's own buttons in one row under it.
    void addGridButtons(std::initializer_list<framework::scmdbtn *> buttons);
    // The navigation bar, the toolbar and the help button (`helpTopic` when not empty) in one row under `layout`.
    void addBottomBar(QVBoxLayout *layout, const QString &helpTopic, const Actions &actions);

    // The private session with the kind's views and rules, the masters the lines look up, the numbering and the
    // warehouse and salesperson lists; null when the session cannot be had.
    engine::DataSession *openSession();
    // Opened with (pad, bar): the rights of that cell, the first document shown.
    bool Init(const QVariantList &args) override;
    bool event(QEvent *e) override;

    // The line view while the document is entered (adding or editing), moved to `row` when that is not negative;
    // null otherwise (also when the row is not there).
    engine::ViewCursor *enteredLines(int row = -1) const;
    // The header view on a row while the document is entered; null otherwise.
    engine::ViewCursor *enteredHeader() const;

    void showHeader();
    void writeBox(const QString &field, const QString &text);
    void writeBoxes();
    void log(const QString &button, const QString &mark = QString());
    void reloadLines();

    // New: the framework's New and, when it is adding, the number box open again, the number previewed under
    // continuous numbers, `beforeShow`, the header shown. Whether it is adding.
    bool startNewDocument(const std::function<void()> &beforeShow);
    // Undo: the framework's Undo, the number box open again, `beforeShow`, the header shown.
    void undoDocument(const std::function<void()> &beforeShow);
    // The kit's save sequence as both windows run it; `startNew` is the window's New after a saved new document.
    documents::DocumentWindowSave saveSteps(std::function<void()> startNew);
    // "Y確定刪除本筆資料" and the kit's delete of the stock document, the window back to browsing. `logged`: the
    // activity log gets START, ABORT on No, and COMMIT or REVERT.
    void deleteDocument(bool logged);

    // The number a new document would get shown in the number box, which is closed (the kit's preview).
    virtual void previewNumber();

    const Kind m_kind;
    runtime::StyleChoice m_numbering;
    documents::DocumentKindRules m_rules;
    bool m_showing = false;
    framework::fgetkey *m_number = nullptr;
    framework::getkey *m_date = nullptr;
    framework::combo *m_stno = nullptr;
    framework::combo *m_salesno = nullptr;
    framework::textget *m_remark = nullptr;
    framework::xbrowse *m_grid = nullptr;
    framework::scmdbtn *m_bulkFill = nullptr;
    framework::cmdmenu *m_toolbar = nullptr;
    framework::fpointer *m_pointer = nullptr;
};

} // namespace inventory
