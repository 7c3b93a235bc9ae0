#pragma once

#include "touchkit/host/tshost.h"

namespace framework {
class fgetkey;
class getkey;
class scmdbtn;
class stextbox;
class xbrowse;
} // namespace framework

namespace touchkit {

// The demo touch host `tsorder`: the menu book's three containers (N 9 each unless given), the order lines in
// `xbrowse1` over opitem_v, the boxes the tiles read and write (fgetkey2 the customer, getkey6 the amount, getkey7
// the tax, getkey11 the tax kind, stextbox1 … stextbox10), and New, Save and Undo. The order is the touch database's
// TOUTP and TOPITEM, opened as outp_v (the header, paged by key) and opitem_v (its lines, whole); a save writes the
// header and its lines in one transaction and moves no stock; a failed save keeps every entry. Opening fills the
// menu books and shows the first book's kinds and dishes.
class tsorder : public tshost
{
    Q_OBJECT
    Q_PROPERTY(int _xMobilemark MEMBER xMobilemark)
public:
    explicit tsorder(QWidget *parent = nullptr, int menuTiles = 9, int kindTiles = 9, int dishTiles = 9);

    framework::xbrowse *xbrowse1() const { return m_lines; }
    framework::scmdbtn *newButton() const { return m_new; }
    framework::scmdbtn *saveButton() const { return m_save; }
    framework::scmdbtn *undoButton() const { return m_undo; }

    // New: an order of its own number, today's date, the customer typed in fgetkey2; no lines.
    bool newOrder();
    // Save: the header and its lines in one transaction; false (with the message) when refused.
    bool saveOrder();
    // Undo: the entries since New or the last save given up.
    void undoOrder();

    // 1 on a mobile station: the dish tiles open the mobile choice screens and no quantity keypad.
    int xMobilemark = 0;
    // The quantity keypad `shape7`: the current line's quantity on tqtyadd (mtqtyadd on a mobile station), the
    // totals refreshed.
    framework::scmdbtn *shape7() const { return m_keypad; }
    void quantityKeypad();

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    void showState();
    void showTotals();

    framework::xbrowse *m_lines = nullptr;
    framework::fgetkey *m_customer = nullptr;
    framework::getkey *m_amount = nullptr, *m_tax = nullptr, *m_taxKind = nullptr;
    framework::scmdbtn *m_new = nullptr, *m_save = nullptr, *m_undo = nullptr;
    framework::scmdbtn *m_keypad = nullptr;
};

} // namespace touchkit
