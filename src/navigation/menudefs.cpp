// The bars of every menu: prompts, windows and cells as the users' rights rows name them.

#include "navigation/menus.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace navigation {

namespace {

const QString kSettings = u"advmark"_s;

// Builds one pad: bars are numbered by their cell; `separate` draws a line between every two bars, join()
// takes it away inside a group that stands together.
class Pad
{
public:
    Pad(int cellPad, const char16_t *prompt, bool separate = true) : m_cellPad(cellPad), m_separate(separate)
    {
        m_def.prompt = QString::fromUtf16(prompt);
        m_target = &m_def.bars;
    }

    // A window with (pad, n), tested by that window and its cell.
    Pad &w(int n, const char16_t *prompt, const char16_t *window)
    {
        BarDef b = bar(BarKind::Window, n, prompt);
        b.window = QString::fromUtf16(window);
        b.testWindow = b.window;
        return add(b);
    }
    // The settings window on a page (0: its first page, rights by the cell).
    Pad &adv(int n, const char16_t *prompt, int page)
    {
        BarDef b = bar(BarKind::Window, n, prompt);
        b.window = kSettings;
        b.testWindow = kSettings;
        b.page = page;
        return add(b);
    }
    Pad &sales(int n, const char16_t *prompt = u"銷貨資料管理系統")
    {
        BarDef b = bar(BarKind::Sales, n, prompt);
        b.window = u"output"_s;
        return add(b);
    }
    Pad &password(int n, const char16_t *prompt = u"系統密碼設定")
    {
        BarDef b = bar(BarKind::Password, n, prompt);
        b.window = u"setpass"_s;
        return add(b);
    }
    // A sub-menu bar with its cell (0: none), tested by `testWindow`; the bars up to end() go into it.
    Pad &sub(int n, const char16_t *prompt, const QString &testWindow = kSettings)
    {
        BarDef b = bar(BarKind::SubMenu, n, prompt);
        b.testWindow = testWindow;
        b.testCell = n > 0;
        add(b);
        m_target = &m_def.bars.last().children;
        return *this;
    }
    Pad &end()
    {
        m_target = &m_def.bars;
        return *this;
    }
    Pad &help(bool separate = true)
    {
        BarDef b = bar(BarKind::Help, 0, u"系統操作說明");
        return add(b, separate);
    }
    // The about window with the given numbers; `tested`: disabled while open or while the cell denies it.
    Pad &about(int pad, int n, bool tested, bool separate = true)
    {
        BarDef b = bar(BarKind::Window, 0, u"軟體版本說明");
        b.window = u"versview"_s;
        b.pad = pad;
        b.bar = n;
        b.testCell = tested;
        b.testWindow = tested ? b.window : QString();
        return add(b, separate);
    }
    Pad &exit() { return add(bar(BarKind::Exit, 0, u"結束系統作業")); }
    Pad &inert(const char16_t *prompt) { return add(bar(BarKind::Inert, 0, prompt)); }
    // A bar without any test (a window opened with the numbers given, or none).
    Pad &untested(const char16_t *prompt, const char16_t *window, int pad, int n, int page = 0)
    {
        BarDef b = bar(BarKind::Window, 0, prompt);
        b.window = QString::fromUtf16(window);
        b.pad = pad;
        b.bar = n;
        b.page = page;
        return add(b);
    }
    // Bars first+1 … last stand together with the bar before them (no separator lines inside the group).
    Pad &join(int first, int last)
    {
        joinIn(m_def.bars, first, last);
        return *this;
    }

    PadDef def() const { return m_def; }

private:
    BarDef bar(BarKind kind, int n, const char16_t *prompt) const
    {
        BarDef b;
        b.kind = kind;
        b.prompt = QString::fromUtf16(prompt);
        if (n > 0) {
            b.pad = m_cellPad;
            b.bar = n;
            b.testCell = true;
        }
        return b;
    }
    Pad &add(BarDef b, bool separate = true)
    {
        b.separatorBefore = separate && m_separate && !m_target->isEmpty();
        m_target->append(b);
        return *this;
    }
    static void joinIn(QList<BarDef> &bars, int first, int last)
    {
        for (BarDef &b : bars) {
            if (b.bar > first && b.bar <= last)
                b.separatorBefore = false;
            joinIn(b.children, first, last);
        }
    }

    int m_cellPad;
    bool m_separate;
    PadDef m_def;
    QList<BarDef> *m_target;
};

// The sixteen module sub-menus as the full layout has them; the consignment layout numbers some of them
// differently and the ledger-only layout has fewer.
MenuDef buildMmenu()
{
    MenuDef m;
    m.name = u"mmenu"_s;
    m.pads << Pad(1, u"進貨")
                  .w(1, u"廠商請購管理系統", u"prepo")
                  .w(2, u"進貨資料管理系統", u"input")
                  .w(3, u"進貨退出管理系統", u"inpback")
                  .w(4, u"期間請購明細報表", u"pdayprepo")
                  .w(5, u"期間進貨明細報表", u"pdayia")
                  .w(6, u"期間貨品進貨明細", u"pdayig")
                  .w(7, u"期間進退明細報表", u"pdayib")
                  .def();
    m.pads << Pad(2, u"寄售")
                  .w(1, u"寄售上櫃處理系統", u"cabinet")
                  .w(2, u"寄櫃退貨處理系統", u"upob")
                  .w(3, u"寄售銷貨處理系統", u"upoi")
                  .w(4, u"客戶寄售庫存報表", u"pctmqty")
                  .w(5, u"寄售貨進出狀況表", u"pgctmio")
                  .w(6, u"寄售上櫃明細報表", u"pdaycb")
                  .w(7, u"寄櫃退貨明細報表", u"pdayub")
                  .w(8, u"寄售銷貨明細報表", u"pdayupoi")
                  .def();
    m.pads << Pad(3, u"應付")
                  .w(1, u"應付對帳單明細表", u"psupde")
                  .w(2, u"應付對帳單總計表", u"psupde3")
                  .w(3, u"應付帳款統計分析", u"ptsupde")
                  .w(4, u"應付沖帳管理系統", u"cashout")
                  .w(5, u"期間付款沖帳明細", u"pdaysis")
                  .def();
    m.pads << Pad(4, u"庫存")
                  .w(1, u"貨品庫存資料明細報表", u"pgqty")
                  .w(2, u"貨品分倉庫存明細報表", u"pdgqty")
                  .w(3, u"貨品庫存總值明細報表", u"pdgtot")
                  .w(4, u"貨品安全庫存明細報表", u"pgsaftqty")
                  .w(5, u"貨品進出狀況明細報表", u"pgio")
                  .w(6, u"貨品存貨進銷存明細表", u"pmonthg")
                  .def();
    m.pads << Pad(5, u"基本")
                  .w(1, u"客戶基本資料管理系統", u"ctm")
                  .w(2, u"廠商基本資料管理系統", u"sup")
                  .w(3, u"貨品基本資料管理系統", u"goods")
                  .w(4, u"貨品類別資料建立系統", u"gkind")
                  .w(5, u"幣別基本資料建立系統", u"curtype")
                  .w(6, u"業務基本資料建立系統", u"sales")
                  .w(7, u"庫別基本資料建立系統", u"stock")
                  .def();
    m.pads << Pad(6, u"條碼")
                  .w(1, u"貨品條碼列印處理系統", u"plabelg2")
                  .w(2, u"客戶郵寄標籤列印處理", u"plabelc")
                  .w(3, u"貨品標籤列印處理系統", u"plabelg")
                  .def();
    m.pads << Pad(7, u"業績").w(1, u"寄售業績統計表", u"psalesupoi").def();
    m.pads << Pad(8, u"統計").w(1, u"貨品進貨總計報表", u"ptdayi").w(2, u"廠商進貨總計報表", u"pinptot").def();
    m.pads << Pad(9, u"分錄")
                  .w(1, u"客戶科目設定", u"ctmitem")
                  .w(2, u"廠商科目設定", u"supitem")
                  .w(3, u"傳票分錄設定", u"model")
                  .w(4, u"銷貨轉帳處理", u"outpacc")
                  .w(5, u"銷退轉帳處理", u"outbacc")
                  .w(6, u"收款沖帳轉帳", u"cashiacc")
                  .w(7, u"進貨轉帳處理", u"inpacc")
                  .w(8, u"進退轉帳處理", u"inpbacc")
                  .w(9, u"付款沖帳轉帳", u"cashoacc")
                  .def();
    m.pads << Pad(10, u"傳票")
                  .w(1, u"轉帳傳票管理系統", u"acc")
                  .w(2, u"現金傳票管理系統", u"cashacc")
                  .w(3, u"傳票連續列印處理", u"ppriacc")
                  .def();
    m.pads << Pad(11, u"財報")
                  .w(1, u"日    記    帳", u"pacc")
                  .w(2, u"現    金    帳", u"pcashlist")
                  .w(3, u"分    類    帳", u"pditem")
                  .w(4, u"連續分類帳", u"pditem1")
                  .w(5, u"試    算    表", u"ptrial")
                  .w(6, u"損    益    表", u"pincome")
                  .w(7, u"資產負債表[報告式]", u"passeta")
                  .w(8, u"資產負債表[帳戶式]", u"passetb")
                  .def();
    m.pads << Pad(12, u"科目").w(1, u"會計科目管理系統", u"items").w(2, u"貨品庫存總值建立", u"totst").def();
    m.pads << Pad(13, u"結轉").w(1, u"期末結轉開帳處理", u"trans").def();
    m.pads << Pad(14, u"選購")
                  .adv(1, u"精靈參數設定", 0)
                  .sub(2, u"結轉精靈模組")
                  .adv(3, u"結轉精靈參數設定", 1)
                  .w(4, u"進銷存貨結轉作業", u"clstran")
                  .end()
                  .sub(5, u"來電精靈模組")
                  .adv(6, u"來電精靈設定處理", 2)
                  .w(7, u"留言記錄管理系統", u"svevent")
                  .w(8, u"期間留言記錄明細", u"pdaymsg")
                  .end()
                  .sub(9, u"郵件精靈模組")
                  .adv(10, u"郵件精靈參數設定", 4)
                  .w(11, u"客戶整批郵件發送", u"mailctm")
                  .w(12, u"廠商整批郵件發送", u"mailsup")
                  .end()
                  .sub(13, u"簡訊精靈模組")
                  .adv(14, u"簡訊精靈參數設定", 3)
                  .w(15, u"客戶整批簡訊發送", u"smsgctm")
                  .w(16, u"廠商整批簡訊發送", u"smsgsup")
                  .end()
                  .sub(17, u"待辦精靈模組")
                  .adv(18, u"待辦精靈參數設定", 5)
                  .w(19, u"待辦事項建立系統", u"wkmsg")
                  .w(20, u"期間待辦事項明細", u"pdwkmsg")
                  .end()
                  .sub(21, u"單位換算精靈")
                  .adv(22, u"單位換算精靈參數設定", 6)
                  .w(23, u"貨品單位資料建立系統", u"gunit")
                  .w(24, u"貨品單位換算建立系統", u"unitchg")
                  .end()
                  .sub(25, u"自訂欄位精靈")
                  .adv(26, u"自訂欄位精靈參數設定", 7)
                  .end()
                  .sub(27, u"日庫存表精靈")
                  .adv(28, u"日庫存表精靈參數設定", 8)
                  .end()
                  .sub(29, u"貨品匯入精靈")
                  .adv(30, u"貨品精靈參數設定", 9)
                  .w(31, u"貨品匯入處理作業", u"goodsin")
                  .end()
                  .sub(32, u"歷史傳票精靈")
                  .adv(33, u"傳票精靈參數設定", 10)
                  .w(34, u"歷史傳票查詢處理", u"hacc")
                  .w(35, u"歷史日   記 帳列印", u"pacch")
                  .w(36, u"歷史分  類  帳列印", u"pditemh")
                  .w(37, u"歷史傳票摘要查詢", u"pdmemo")
                  .w(38, u"歷史傳票刪除處理", u"accdel")
                  .end()
                  .sub(39, u"盤點精靈模組")
                  .adv(40, u"盤點精靈參數設定", 11)
                  .w(41, u"貨品盤點管理系統", u"chkstock")
                  .w(42, u"寄售盤點管理系統", u"ctmgck")
                  .end()
                  .sub(43, u"盤點匯入精靈")
                  .adv(44, u"盤點匯入參數設定", 12)
                  .end()
                  .sub(45, u"客戶匯入精靈")
                  .adv(46, u"客戶匯入參數設定", 13)
                  .w(47, u"客戶匯入處理作業", u"ctmin")
                  .end()
                  .sub(48, u"調撥精靈模組")
                  .adv(49, u"調撥精靈參數設定", 14)
                  .w(50, u"貨品調撥管理系統", u"tran")
                  .w(51, u"期間調撥明細報表", u"pdstno")
                  .end()
                  .sub(52, u"票據精靈模組")
                  .adv(53, u"票據精靈參數設定", 15)
                  .w(54, u"銀行基本資料建立", u"account")
                  .w(55, u"應收票據處理系統", u"checkin")
                  .w(56, u"應收票據兌現處理", u"ckcashin")
                  .w(57, u"期間應收票據查詢", u"pckin")
                  .w(58, u"應收票齡分析總表", u"pckage")
                  .w(59, u"應付票據處理系統", u"checkout")
                  .w(60, u"應付票據兌現處理", u"ckcashou")
                  .w(61, u"期間應付票據查詢", u"pckout")
                  .w(62, u"應付票據簽收列印", u"pchksign")
                  .end()
                  .sub(63, u"銷貨精靈模組")
                  .adv(64, u"銷貨精靈參數設定", 16)
                  .w(65, u"客戶報價管理系統", u"quot")
                  .sales(66)
                  .w(67, u"銷退資料管理系統", u"outpback")
                  .w(68, u"應收沖帳管理系統", u"cashin")
                  .w(69, u"單尾說明資料建立", u"sig")
                  .w(70, u"銷貨整批列印處理", u"pdayoutp")
                  .w(71, u"每日銷貨檢貨報表", u"pdayoc2")
                  .w(72, u"期間客戶報價明細", u"pdayqc")
                  .w(73, u"期間客戶銷貨明細", u"pdayoc")
                  .w(74, u"期間貨品銷貨明細", u"pdayog")
                  .w(75, u"送貨人員送貨明細", u"pdsender")
                  .w(76, u"期間客戶銷退明細", u"pdayob")
                  .w(77, u"應收對帳單明細表", u"pctmde")
                  .w(78, u"應收對帳單總計表", u"pctmde3")
                  .w(79, u"應收對帳標籤列印", u"penvelop")
                  .w(80, u"應收帳款統計分析", u"ptctmde1")
                  .w(81, u"期間應收帳款明細", u"ptctmde2")
                  .w(82, u"客戶應收對帳總表", u"ptctmde")
                  .w(83, u"期間收款沖帳明細", u"pdayci")
                  .w(84, u"銷貨毛利統計明細", u"pctmtotc")
                  .w(85, u"貨品銷貨毛利分析", u"pprofit")
                  .w(86, u"業務銷貨明細報表", u"pdayos")
                  .w(87, u"業務銷售利潤統計", u"psaltot1")
                  .w(88, u"貨品銷貨總計報表", u"pdcgpro")
                  .w(89, u"客戶最近銷售報表", u"pdayoc3")
                  .w(90, u"期間銷貨總計報表", u"poutptot")
                  .end()
                  .join(55, 58)
                  .join(59, 62)
                  .join(65, 69)
                  .join(70, 76)
                  .join(77, 83)
                  .join(84, 85)
                  .join(86, 87)
                  .join(88, 90)
                  .def();
    m.pads << Pad(15, u"維護")
                  .w(1, u"系統資料索引", u"autondx")
                  .w(2, u"片語資料建立", u"phrase")
                  .w(3, u"系統密碼設定", u"usermark")
                  .w(4, u"寄售參數設定", u"setstmark")
                  .w(5, u"會計參數設定", u"setgamark")
                  .w(6, u"公司抬頭設定", u"settitle")
                  .w(7, u"庫存檢核處理", u"chkqty")
                  .w(8, u"單據單號調整", u"chgtradeno")
                  .w(9, u"全省地址維護", u"addredit")
                  .w(10, u"資料備份處理", u"pbackup")
                  .w(11, u"資料還原處理", u"preduce")
                  .w(13, u"帳款資料檢核", u"chkall")
                  .help()
                  .about(0, 0, false, false)
                  .exit()
                  .join(7, 8)
                  .join(10, 11)
                  .def();
    return m;
}

// A pad of another menu under another pad number: its bars keep their windows, pages and separator lines;
// `renumber` gives each cell's new running number (0 drops the bar and its sub-menu).
PadDef copyPad(const PadDef &from, int pad, const char16_t *prompt, const std::function<int(int)> &renumber)
{
    std::function<QList<BarDef>(const QList<BarDef> &)> convert = [&](const QList<BarDef> &bars) {
        QList<BarDef> out;
        for (BarDef b : bars) {
            if (b.testCell) {
                b.pad = pad;
                b.bar = renumber(b.bar);
                if (b.bar == 0)
                    continue;
            }
            // The to-do module's settings open the settings window on its first page in these layouts.
            if (b.window == kSettings && b.page == 5)
                b.page = 0;
            b.children = convert(b.children);
            out << b;
        }
        return out;
    };
    PadDef p;
    p.prompt = QString::fromUtf16(prompt);
    p.bars = convert(from.bars);
    return p;
}

// The consignment layout's module pad: the full layout's without the history-voucher module (32-38); from
// the stock-count module on the running numbers close up (minus 7, from the gross-margin bars minus 6, where
// number 77 stays free).
PadDef consignmentModules(const PadDef &full)
{
    return copyPad(full, 9, u"選購精靈",
                   [](int n) { return n >= 32 && n <= 38 ? 0 : (n >= 84 ? n - 6 : (n >= 39 ? n - 7 : n)); });
}

// The ledger-only layout's module pad: seven of the full layout's modules, in its own order, numbered on
// from 2 (a module bar before its bars).
PadDef ledgerModules(const PadDef &full)
{
    const std::pair<int, int> modules[] = {{5, 8}, {13, 16}, {9, 12}, {17, 20}, {32, 38}, {45, 47}, {52, 62}};
    QHash<int, int> numbers{{1, 1}};
    int next = 2;
    for (const auto &[first, last] : modules)
        for (int n = first; n <= last; ++n)
            numbers.insert(n, next++);
    PadDef p = copyPad(full, 5, u"選購精靈", [&](int n) { return numbers.value(n); });
    // In the order of the list above, not the full menu's.
    std::sort(p.bars.begin(), p.bars.end(), [](const BarDef &a, const BarDef &b) { return a.bar < b.bar; });
    return p;
}

MenuDef buildMmenu1(const MenuDef &full)
{
    MenuDef m;
    m.name = u"mmenu1"_s;
    // Pads 1, 2, 3, 5, 6, 7 and 8 are those of the full layout under longer prompts.
    const std::pair<int, const char16_t *> same[] = {{0, u"進貨管理"}, {1, u"寄售管理"}, {2, u"應付帳款"}};
    for (const auto &[i, prompt] : same) {
        PadDef p = full.pads.at(i);
        p.prompt = QString::fromUtf16(prompt);
        m.pads << p;
    }
    // The stock reports share the cells of the first six master-data bars.
    m.pads << Pad(5, u"庫存管理")
                  .w(1, u"貨品庫存資料明細報表", u"pgqty")
                  .w(2, u"貨品分倉庫存明細報表", u"pdgqty")
                  .w(3, u"貨品庫存總值明細報表", u"pdgtot")
                  .w(4, u"貨品安全庫存明細報表", u"pgsaftqty")
                  .w(5, u"貨品進出狀況明細報表", u"pgio")
                  .w(6, u"貨品存貨進銷存明細表", u"pmonthg")
                  .def();
    const std::pair<int, const char16_t *> more[] = {
        {4, u"基本資料"}, {5, u"標籤條碼"}, {6, u"業績管理"}, {7, u"統計分析"}};
    for (const auto &[i, prompt] : more) {
        PadDef p = full.pads.at(i);
        p.prompt = QString::fromUtf16(prompt);
        m.pads << p;
    }
    m.pads << consignmentModules(full.pads.at(13));
    m.pads << Pad(10, u"系統維護")
                  .w(1, u"系統資料索引", u"autondx")
                  .w(2, u"片語資料建立", u"phrase")
                  .password(3)
                  .w(4, u"寄售參數設定", u"setstmark")
                  .w(5, u"公司抬頭設定", u"settitle")
                  .w(6, u"庫存檢核處理", u"chkqty")
                  .w(7, u"單據單號調整", u"chgtradeno")
                  .w(8, u"全省地址維護", u"addredit")
                  .w(9, u"資料備份處理", u"pbackup")
                  .w(10, u"資料還原處理", u"preduce")
                  .w(12, u"帳款資料檢核", u"chkall")
                  .help()
                  .about(12, 13, false, false)
                  .exit()
                  .join(6, 7)
                  .join(9, 10)
                  .def();
    return m;
}

MenuDef buildMmenu2(const MenuDef &full)
{
    MenuDef m;
    m.name = u"mmenu2"_s;
    m.pads << copyPad(full.pads.at(9), 1, u"傳票管理", [](int n) { return n; });
    m.pads << copyPad(full.pads.at(10), 2, u"財務報表", [](int n) { return n; });
    m.pads << Pad(3, u"基本資料")
                  .w(1, u"會計科目管理系統", u"items")
                  .w(2, u"貨品庫存總值建立", u"totst")
                  .w(3, u"客戶資料管理系統", u"ctm")
                  .w(4, u"廠商資料管理系統", u"sup")
                  .def();
    m.pads << Pad(4, u"年度結轉").w(1, u"期末結轉開帳處理", u"trans").def();
    m.pads << ledgerModules(full.pads.at(13));
    m.pads << Pad(6, u"系統維護")
                  .w(1, u"系統資料索引", u"autondx")
                  .w(2, u"片語資料建立", u"phrase")
                  .password(3)
                  .w(4, u"會計參數設定", u"setgamark")
                  .w(5, u"公司抬頭設定", u"settitle")
                  .w(6, u"資料備份處理", u"pbackup")
                  .w(7, u"資料還原處理", u"preduce")
                  .help()
                  .about(6, 10, true, false)
                  .exit()
                  .join(6, 7)
                  .def();
    return m;
}

MenuDef buildMmenux(const MenuDef &full)
{
    MenuDef m;
    m.name = u"mmenux"_s;
    m.pads << Pad(1, u"銷貨管理", false)
                  .w(1, u"客戶報價管理系統", u"quot")
                  .sales(2)
                  .w(3, u"銷退資料管理系統", u"outpback")
                  .w(4, u"應收對帳單明細表", u"pctmde")
                  .w(5, u"應收對帳單總計表", u"pctmde3")
                  .w(6, u"應收對帳標籤列印", u"penvelop")
                  .w(7, u"應收帳款統計分析", u"ptctmde1")
                  .w(8, u"應收沖帳管理系統", u"cashin")
                  .w(9, u"期間客戶報價明細", u"pdayqc")
                  .w(10, u"期間客戶銷貨明細", u"pdayoc")
                  .w(11, u"期間貨品銷貨明細", u"pdayog")
                  .w(12, u"期間客戶銷退明細", u"pdayob")
                  .w(13, u"期間收款沖帳明細", u"pdayci")
                  .w(14, u"銷貨毛利統計明細", u"pctmtotc")
                  .w(15, u"貨品銷貨毛利分析", u"pprofit")
                  .w(16, u"期間銷貨總計報表", u"pdcgpro")
                  .w(17, u"業務銷貨明細報表", u"pdayos")
                  .w(18, u"業務銷售利潤統計", u"psaltot1")
                  .w(19, u"送貨人員送貨明細", u"pdsender")
                  .w(20, u"期間應收帳款明細", u"ptctmde2")
                  .w(21, u"客戶應收對帳總表", u"ptctmde")
                  .w(22, u"每日銷貨檢貨報表", u"pdayoc2")
                  .w(23, u"客戶最近銷售報表", u"pdayoc3")
                  .w(24, u"銷貨整批列印處理", u"pdayoutp")
                  .w(25, u"期間銷貨總計報表", u"poutptot")
                  .def();
    m.pads << Pad(2, u"進貨管理", false)
                  .w(1, u"廠商請購管理系統", u"prepo")
                  .w(2, u"進貨資料管理系統", u"input")
                  .w(3, u"進貨退出管理系統", u"inpback")
                  .w(4, u"應付對帳單明細表", u"psupde")
                  .w(5, u"應付對帳單總計表", u"psupde3")
                  .w(6, u"應付帳款統計分析", u"ptsupde")
                  .w(7, u"應付沖帳管理系統", u"cashout")
                  .w(8, u"期間請購明細報表", u"pdayprepo")
                  .w(9, u"期間進貨明細報表", u"pdayia")
                  .w(10, u"期間貨品進貨明細", u"pdayig")
                  .w(11, u"期間進退明細報表", u"pdayib")
                  .w(12, u"期間付款沖帳明細", u"pdaysis")
                  .w(13, u"貨品進貨總計報表", u"ptdayi")
                  .w(14, u"廠商進貨總計報表", u"pinptot")
                  .def();
    m.pads << Pad(3, u"基本資料", false)
                  .w(1, u"客戶基本資料管理系統", u"ctm")
                  .w(2, u"貨品基本資料管理系統", u"goods")
                  .w(3, u"廠商基本資料管理系統", u"sup")
                  .w(4, u"貨品類別資料建立系統", u"gkind")
                  .w(5, u"庫別基本資料建立系統", u"stock")
                  .w(6, u"幣別基本資料建立系統", u"curtype")
                  .w(7, u"客戶郵寄標籤列印處理", u"plabelc")
                  .w(8, u"貨品標籤列印處理系統", u"plabelg")
                  .w(9, u"單尾說明資料建立系統", u"sig")
                  .w(10, u"貨品單位資料建立系統", u"gunit")
                  .w(11, u"貨品單位換算建立系統", u"unitchg")
                  .w(12, u"業務基本資料建立系統", u"sales")
                  .w(13, u"貨品庫存資料明細報表", u"pgqty")
                  .w(14, u"貨品分倉庫存明細報表", u"pdgqty")
                  .w(15, u"貨品進出狀況明細報表", u"pgio")
                  .w(16, u"貨品存貨進銷存明細表", u"pmonthg")
                  .w(17, u"貨品庫存總值明細報表", u"pdgtot")
                  .w(18, u"貨品安全庫存明細報表", u"pgsaftqty")
                  .w(19, u"貨品條碼列印處理系統", u"plabelg2")
                  .def();
    m.pads << Pad(4, u"傳票管理", false)
                  .w(1, u"會計科目管理系統", u"items")
                  .w(2, u"貨品庫存總值建立", u"totst")
                  .w(3, u"傳票資料管理系統", u"acc")
                  .w(4, u"傳票連續列印處理", u"ppriacc")
                  .w(5, u"日    記    帳", u"pacc")
                  .w(6, u"分    類    帳", u"pditem")
                  .w(7, u"試    算    表", u"ptrial")
                  .w(8, u"損    益    表", u"pincome")
                  .w(9, u"資產負債表[報告式]", u"passeta")
                  .w(10, u"資產負債表[帳戶式]", u"passetb")
                  .w(11, u"期末結轉開帳處理", u"trans")
                  .w(12, u"連續分類帳", u"pditem1")
                  .w(13, u"現金傳票管理系統", u"cashacc")
                  .w(14, u"現    金    帳", u"pcashlist")
                  .def();
    m.pads << copyPad(full.pads.at(8), 5, u"自動分錄", [](int n) { return n; });
    for (BarDef &b : m.pads.last().bars)
        b.separatorBefore = false; // this menu draws no lines between its bars
    // The closing module's two bars carry no test of their own; its sub-menu bar does.
    m.pads << Pad(6, u"選購精靈", false)
                  .adv(1, u"精靈參數設定", 0)
                  .sub(2, u"結轉精靈模組")
                  .untested(u"結轉精靈參數設定", u"advmark", 6, 2, 1)
                  .untested(u"進銷存貨結轉作業", u"clstran", 0, 0)
                  .end()
                  .sub(0, u"來電精靈模組", QString())
                  .adv(4, u"來電精靈設定處理", 2)
                  .w(5, u"留言記錄管理系統", u"svevent")
                  .w(6, u"期間留言記錄明細", u"pdaymsg")
                  .end()
                  .adv(7, u"簡訊精靈模組", 3)
                  .inert(u"郵件精靈模組")
                  .inert(u"待辦精靈模組")
                  .inert(u"單位換算精靈")
                  .def();
    m.pads << Pad(7, u"系統維護", false)
                  .w(1, u"系統資料索引", u"autondx")
                  .w(2, u"片語資料建立", u"phrase")
                  .password(3)
                  .w(4, u"會計參數設定", u"setgamark")
                  .w(5, u"進銷參數設定", u"setstmark")
                  .w(6, u"公司抬頭設定", u"settitle")
                  .w(7, u"庫存檢核處理", u"chkqty")
                  .w(8, u"單據單號調整", u"chgtradeno")
                  .w(9, u"全省地址維護", u"addredit")
                  .w(10, u"資料備份處理", u"pbackup")
                  .w(11, u"資料還原處理", u"preduce")
                  .w(13, u"帳款資料檢核", u"chkall")
                  .help()
                  .about(7, 13, false)
                  .exit()
                  .def();
    return m;
}

// A pop-up: one pad of bars without separator lines; each bar's cell is given with it.
struct PopupBar
{
    const char16_t *prompt;
    const char16_t *window;
    int pad, bar;
};
MenuDef popup(const char16_t *name, std::initializer_list<PopupBar> bars)
{
    MenuDef m;
    m.name = QString::fromUtf16(name);
    PadDef p;
    for (const PopupBar &pb : bars) {
        BarDef b;
        b.prompt = QString::fromUtf16(pb.prompt);
        b.window = QString::fromUtf16(pb.window);
        b.testWindow = b.window;
        b.pad = pb.pad;
        b.bar = pb.bar;
        b.testCell = true;
        p.bars << b;
    }
    m.pads << p;
    return m;
}

std::map<QString, MenuDef> buildAll()
{
    std::map<QString, MenuDef> all;
    const auto put = [&](MenuDef m) { all.emplace(m.name, std::move(m)); };
    const MenuDef full = buildMmenu();
    put(full);
    put(buildMmenu1(full));
    put(buildMmenu2(full));
    put(buildMmenux(full));
    put(popup(u"sgsubmenu", {{u"銷貨轉帳處理", u"outpacc", 9, 4},
                             {u"銷退轉帳處理", u"outbacc", 9, 5},
                             {u"收款沖帳轉帳", u"cashiacc", 9, 6},
                             {u"進貨轉帳處理", u"inpacc", 9, 7},
                             {u"進退轉帳處理", u"inpbacc", 9, 8},
                             {u"付款沖帳轉帳", u"cashoacc", 9, 9}}));
    put(popup(u"gasubmenu", {{u"轉帳傳票管理系統", u"acc", 10, 1}, {u"現金傳票管理系統", u"cashacc", 10, 2}}));
    put(popup(u"gamenu", {{u"日    記    帳", u"pacc", 11, 1},
                          {u"現    金    帳", u"pcashlist", 11, 2},
                          {u"分    類    帳", u"pditem", 11, 3},
                          {u"試    算    表", u"ptrial", 11, 5},
                          {u"損    益    表", u"pincome", 11, 6},
                          {u"資產負債表[報告式]", u"passeta", 11, 7},
                          {u"資產負債表[帳戶式]", u"passetb", 11, 8}}));
    put(popup(u"ctmdemenu", {{u"應收對帳單明細表", u"pctmde", 1, 4}, {u"應收對帳單總計表", u"pctmde3", 1, 5}}));
    put(popup(u"supdemenu", {{u"應付對帳單明細表", u"psupde", 2, 4}, {u"應付對帳單總計表", u"psupde3", 2, 5}}));
    put(popup(u"gamenu2", {{u"資產負債表[報告式]", u"passeta", 1, 9}, {u"資產負債表[帳戶式]", u"passetb", 1, 10}}));
    return all;
}

const std::map<QString, MenuDef> &menus()
{
    static const std::map<QString, MenuDef> all = buildAll();
    return all;
}

} // namespace

const MenuDef *menuDef(const QString &name)
{
    const auto it = menus().find(name.trimmed().toLower());
    return it == menus().end() ? nullptr : &it->second;
}

QStringList menuNames()
{
    return {u"mmenu"_s,     u"mmenu1"_s, u"mmenu2"_s,    u"mmenux"_s,    u"sgsubmenu"_s,
            u"gasubmenu"_s, u"gamenu"_s, u"ctmdemenu"_s, u"supdemenu"_s, u"gamenu2"_s};
}

} // namespace navigation
