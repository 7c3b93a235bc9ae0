#pragma once

#include "documents/documentwindow.h"

#include <functional>
#include <initializer_list>

class QVBoxLayout;

namespace engine {
class DataSession;
class ViewCursor;
} // namespace engine
namespace framework {
class combo;
class scmdbtn;
class textget;
} // namespace framework

namespace inventory {

// What the stock document windows of this subsystem add to the document-window base — the transfer window `tran`
// and the stock count window `chkstock`: a header row (number, date, warehouse, salesperson, remark) over a grid of
// lines, saved and deleted by the document kit with the kind's stock rules. The layer holds the warehouse and
// salesperson lists and the remark box, the grid's bulk button and button row, the session with its views and
// masters and the kind's part of the save; a window builds its own number and date boxes, grid columns and buttons,
// and adds its own fills, search, browse and print.
class StockDocumentWindow : public documents::DocumentWindow
{
    Q_OBJECT
public:
    framework::textget *remarkBox() const { return m_remark; }
    framework::scmdbtn *bulkFillButton() const { return m_bulkFill; }

    // The document kind with the stock rules a window is told apart by.
    struct Kind : documents::DocumentWindow::Kind
    {
        QString remarkField; // the header's remark field (the remark box is named after it)
        framework::DocumentViews (*views)(engine::DataSession &) = nullptr;
        documents::DocumentKindRules (*rules)(const framework::DocumentViews &) = nullptr;
        // The lines readied for the save once the header passed its checks.
        void (*prepare)(const framework::DocumentViews &) = nullptr;
        QString noDate; // the refusal of a document without a date, whatever the numbering
    };

protected:
    StockDocumentWindow(const QString &setName, const QString &caption, Kind kind);

    // The warehouse box "stno", the salesperson box "salesno" (each writes its code into the header field of its
    // name) and the remark box; the window lays them out.
    void makeHeaderEntries();
    // The bulk fill button "..." on the grid, running `fill`.
    void makeBulkFillButton(const std::function<void()> &fill);
    // The grid's own buttons in one row under it.
    void addGridButtons(std::initializer_list<framework::scmdbtn *> buttons);

    // The private session with the kind's views, the masters the lines look up, the numbering and the warehouse and
    // salesperson lists; null when the session cannot be had.
    engine::DataSession *openSession();

    documents::DocumentKindRules kindRules(const framework::DocumentViews &views) const override;
    // A document without a date refused before any number is taken, the kind's preparation, its number.
    void fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views) override;

    const Kind m_stockKind;
    framework::combo *m_stno = nullptr;
    framework::combo *m_salesno = nullptr;
    framework::textget *m_remark = nullptr;
    framework::scmdbtn *m_bulkFill = nullptr;
};

} // namespace inventory
