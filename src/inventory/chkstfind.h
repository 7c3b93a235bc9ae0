#pragma once

#include "framework/stdforms.h"

namespace framework {
class combo;
class fgetkey;
class getkey;
class scmdbtn;
class showgrid;
} // namespace framework

// The windows that find a stored stock count for the count window and its print, in their opener's session; none
// changes stored data.
namespace inventory {

// `seekchkst` ("貨品盤點查詢視窗"): the counts of SGOODS_SV from the start value on in number order, with number,
// date and warehouse; a pick hands back the number (15 characters), quit "NOSHOW".
class seekchkst : public framework::stdforms
{
    Q_OBJECT
public:
    seekchkst();
    framework::showgrid *showgrid1() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;
    void unload() override;

private:
    QString m_alias;
    framework::showgrid *m_list;
};

// `chkstsfmt` ("貨品盤點查詢"): one number box with `seekchkst` that refuses a number not on file; OK puts the number
// into the opener's `cTradeno` (15 characters), quit "NOSHOW".
class chkstsfmt : public framework::stdforms
{
    Q_OBJECT
public:
    chkstsfmt();
    framework::fgetkey *numberBox() const { return m_number; }
    void ok();
    void quit();

private:
    framework::fgetkey *m_number;
};

// `lookchsbrs` ("盤點資料瀏覽"): every stored count with its warehouse's name (blank when the code is not on file),
// ordered by number or warehouse ("排序欄位"), with a quick seek ("速        查"); a pick puts the number into the
// opener's `cTradeno`, quit leaves it. Opened with the browse cursor its opener made (makeCountBrowseCursor).
class lookchsbrs : public framework::stdforms
{
    Q_OBJECT
public:
    lookchsbrs();
    framework::showgrid *showgrid1() const { return m_list; }
    framework::combo *sortChoice() const { return m_sort; }
    framework::getkey *quickSeekBox() const { return m_find; }
    void sortBy(int choice);

protected:
    bool Init(const QVariantList &args) override;

private:
    QString m_table;
    int m_choice = 0;
    framework::showgrid *m_list;
    framework::combo *m_sort;
    framework::getkey *m_find;
};

// The browse cursor of `lookchsbrs`: every SGOODS row with `stname` from STOCK, under a new unique name (empty on
// failure); the opener closes it with masters::closeBrowseCursor.
QString makeCountBrowseCursor(engine::DataSession &session);

void registerCountFindingWindows();

} // namespace inventory
