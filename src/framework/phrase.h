#pragma once

#include "framework/stdforms.h"

namespace framework {

class cmdmenu2;
class fhelp;
class getkey;
class scmdbtn;
class showgrid;
class xbrowse;

// The phrase book's maintenance window `phrase` ("片語資料建立"): every stock text of PHRASE listed by text in
// the grid `xbrowse1` over `phrase_v` (table buffering, in the shared default session), edited as a whole with
// the list toolbar `cmdmenu1` (Edit, Save, Undo, Close). A row whose code is blank gets its row number as a
// five-digit code when the cursor enters its code column; a row whose text is blank is removed at save.
class phrase : public stdforms
{
    Q_OBJECT
public:
    phrase();
    xbrowse *xbrowse1() const { return m_grid; }
    cmdmenu2 *cmdmenu1() const { return m_toolbar; }
    fhelp *fhelp1() const { return m_help; }

protected:
    void load() override;
    // The list's buffer goes with the window (the shared session outlives it).
    void unload() override;

private:
    // Gives the current row its row number as code when it has none.
    void fillCode(int row);

    xbrowse *m_grid;
    cmdmenu2 *m_toolbar;
    fhelp *m_help;
};

// The phrase picker `seekphra` ("片語選擇視窗"), opened modally with (start text, top, left[, state]) by the
// phrase-enabled input boxes and the voucher memo column: lists `phrase_sv` in the opener's session and hands
// back the chosen phrase text (40 characters, trailing blanks included) or "NOSHOW". When settings string 8
// position 42 is "!" it also offers a search by code ("片語代號") or by text ("片語內容").
class seekphra : public stdforms
{
    Q_OBJECT
public:
    seekphra();
    showgrid *showgrid1() const { return m_list; }
    getkey *codeBox() const { return m_code; }
    getkey *textBox() const { return m_text; }
    scmdbtn *searchButton() const { return m_search; }
    bool searchPanelShown() const { return m_searchPanel; }

    // "查詢": by code, else by the text contained, else only a refresh; the focus goes to the list.
    void search();

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    showgrid *m_list;
    getkey *m_code;
    getkey *m_text;
    scmdbtn *m_search;
    bool m_searchPanel = false;
};

// Registers the framework's windows of the phrase book ("phrase", "seekphra") under their names; the start-up
// calls it with the window services.
void registerFrameworkWindows();

} // namespace framework
