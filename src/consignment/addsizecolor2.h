#pragma once

#include "consignment/colourbysize.h"
#include "framework/stdforms.h"

#include <QString>

#include <array>

namespace engine {
class ViewCursor;
}

namespace framework {
class fgetkey;
class getkey;
class scmdbtn;
class xbrowse;
} // namespace framework

namespace consignment {

// The colour-by-size matrix "尺寸色盤選擇視窗": opened modally by a document window with (the alias of its
// colour-size work table, the price flag: 0 hides the unit price box) in that window's session. One row per
// colour, one column per size: the goods group "貨組代號" brings its size group "尺寸組別" (whose names head the
// size columns and show those it has) and, with getNmark('8',158,1) "2", a row for each colour its goods come in;
// "帶入顏色" adds the colours picked in `coloradd`; "清　除" empties the rows. The rows are edited through a buffer
// and reach the work table at OK, which refuses a blank group ("S請輸入貨組代號"), names every row's sizes (the
// size group's, "尺寸1" … "尺寸20" where it has none) and group and, with getNmark('8',157,1) "0", makes the goods
// the cells with a quantity lack (colourentry.h; "S新增失敗" when that fails, the window closes all the same).
// What it hands back, in the session's variables: nChkmk (1 OK, 0 cancel), lnColorprice (the unit price typed),
// lnCancel (0 OK, 1 cancel).
class addsizecolor2 : public framework::stdforms
{
    Q_OBJECT
public:
    addsizecolor2();

    framework::fgetkey *groupBox() const { return m_group; }
    framework::fgetkey *sizeGroupBox() const { return m_sizeGroup; }
    framework::getkey *priceBox() const { return m_price; }
    framework::xbrowse *matrix() const { return m_grid; }
    framework::scmdbtn *coloursButton() const { return m_colours; }
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *clearButton() const { return m_clear; }
    framework::scmdbtn *quitButton() const { return m_quit; }

    // The group box left or a group picked: the colours of its goods (8/158 "2"), its size group, the first row.
    void groupChosen();
    // The size group box left or a size group picked: its names head the size columns.
    void sizeGroupChosen();
    void bringInColours();
    void clearRows();
    void ok();
    void quit();

protected:
    bool Init(const QVariantList &args) override;
    void unload() override;

private:
    engine::ViewCursor *rows() const;
    void applySizeGroup(const QString &sgroupno);
    void showColumns();
    void reloadRows();

    framework::fgetkey *m_group = nullptr;
    framework::fgetkey *m_sizeGroup = nullptr;
    framework::getkey *m_price = nullptr;
    framework::xbrowse *m_grid = nullptr;
    framework::scmdbtn *m_colours = nullptr, *m_ok = nullptr, *m_clear = nullptr, *m_quit = nullptr;
    QString m_work;  // the work table's alias in the opener's session
    QString m_alias; // the buffer over it
    std::array<QString, kMatrixSizes> m_headers;
    std::array<bool, kMatrixSizes> m_shown{};
};

// Registers `addsizecolor2`, `coloradd` and the search windows of the group boxes, `seekgitem` and
// `seeksizegroup`.
void registerColourEntryWindows();

} // namespace consignment
