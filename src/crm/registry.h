#pragma once

#include "crm/boardrules.h"
#include "framework/stdforms.h"

namespace framework {
class combo;
class getkey;
class scmdbtn;
class sgrid;
} // namespace framework

namespace crm {

// The open-item boards: `registry` "電話留言查詢系統" over the open messages and `wkregistry` "待辦事項查詢系統" over
// the open to-do items. Modal, resting in editing so that the filters take input: "今天日期" (shown only),
// "查詢天數", the two texts and the salesperson's drop-down list; "查詢資料" reads the open rows again with them
// (boardrules.h). Every cell of a row takes the row's palette colour (the form-set properties `prgb0` … `prgb9`,
// `prgba`). A click on a row's "結案" cell opens the edit dialog on that row; the board reads its list again when
// the dialog closes. The board writes nothing.
class OpenBoard : public framework::stdforms
{
    Q_OBJECT
public:
    explicit OpenBoard(BoardKind kind);

    BoardKind kind() const { return m_kind; }
    framework::sgrid *grid() const { return m_grid; }
    framework::getkey *todayBox() const { return m_today; }
    framework::getkey *daysBox() const { return m_days; }
    // The text filters in the board's order: telephone and name (messages), subject and kind (to-dos).
    framework::getkey *textBox(int n) const { return m_texts[n]; }
    framework::combo *salesBox() const { return m_sales; }
    framework::scmdbtn *queryButton() const { return m_query; }

    // "查詢資料": the list read again with the filters as they stand.
    void query();
    // A click on the "結案" cell of a row: the dialog on that row, then the list read again.
    void closeRow(int row);
    // The colour a row is drawn in (the palette's property of the row).
    std::optional<QColor> rowColour(int row) const;

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    BoardKind m_kind;
    framework::getkey *m_today;
    framework::getkey *m_days;
    framework::getkey *m_texts[2];
    framework::combo *m_sales;
    framework::scmdbtn *m_query;
    framework::sgrid *m_grid;
};

// Registers `registry`, `wkregistry`, their dialogs `newsvevent`, `newwkmsg` and adjustment windows `scr_registry`,
// `scr_wkregistry`.
void registerBoards();

} // namespace crm
