#include "settings/setstmark.h"

#include "engine/big5.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QGroupBox>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace settings {

namespace {

const QStringList kNoYes{u"否"_s, u"是"_s};
const QStringList kYesNo{u"是"_s, u"否"_s};
const QStringList kFourTypes{u"流水號"_s, u"自定"_s, u"年月日"_s, u"年月"_s};
const QStringList kTwoTypes{u"流水號"_s, u"自行輸入"_s};
const QStringList kDateFormats{u"台灣年"_s, u"月日年"_s, u"年月日"_s, u"日月年"_s};

// The nine default prices of consignment lines; the consignment windows turn each into a price and a rate.
const QStringList kConsignmentPrices{u"客戶折數"_s, u"標準售價"_s,        u"最近售價(自動算折數)"_s,
                                     u"盤商價"_s,   u"客戶折數+盤商價"_s, u"盤商折數"_s,
                                     u"貨品折數"_s, u"貨品折數+盤商價"_s, u"客戶庫存檔折數"_s};

} // namespace

QString setstmark::defaultPictureFolder()
{
    return u"jpg\\"_s;
}

setstmark::setstmark(QWidget *parent) : SettingsForm(u"setmark"_s, u"系統參數設定處理"_s, parent, u"setstmark"_s)
{
    setPxytype(5);
    buildGeneral();
    buildOperation();
    buildNumbering();
    buildCustomFields();
    buildBarcode();
    loadAll();
    loadFolders();
    openPictureFolder(m_binder);
    showBase16Unit();
}

void setstmark::buildGeneral()
{
    PageBuilder p = addPage(u"一般設定"_s);
    p.option(u"[01]日期型態"_s, kDateFormats, u'1', 31);
    addColourSample(p, u"[02]背景顏色"_s, u" 背   景 "_s);
    m_temppath = p.plainText(u"[03]暫存目錄"_s, 30, u"temppath"_s);
    p.spinner(u"[04]數量小數"_s, u'1', 250, 0, 4);
    p.note(u"位(0..3)"_s);
    p.spinner(u"[05]單價小數"_s, u'1', 251, 0, 4);
    p.note(u"位(0..4)"_s);
    p.spinner(u"[06]總價小數"_s, u'1', 252, 0, 4);
    p.note(u"位(0..4)"_s);
    p.option(u"[07]對帳單已收資料"_s, {u"不顯示    "_s, u"顯示"_s}, u'1', 273);
    p.option(u"[08]郵寄標籤是否列印公司抬頭"_s, kYesNo, u'1', 400);
    p.option(u"[09]貨品檔有無盤商價"_s, {u"無"_s, u"有"_s}, u'1', 274);
    for (int i = 0; i < 5; ++i) {
        p.text(i == 0 ? u"[10]盤商價名稱(1)"_s : u"(%1)"_s.arg(i + 1), u'1', 296 + 2 * i, 2);
        if (i == 0)
            p.note(u"(2個字元)"_s);
    }
    p.option(u"[11]採購/進貨/進退"_s, {u"無幣別"_s, u"有幣別"_s}, u'1', 278);
    p.option(u"[12]密碼檢查"_s, {u"不使用"_s, u"啟動密碼"_s}, u'1', 40);
    p.option(u"[13]使用者密碼方式"_s, {u"單一"_s, u"多組"_s}, u'2', 346);
    p.option(u"[14]統計分析是否含稅金"_s, kNoYes, u'1', 329);
    m_base16 = p.option(u"[15]是否有16進位轉換"_s, kNoYes, u'1', 306);
    m_base16Unit = p.text(u"十六進制單位"_s, u'1', 307, 4);
    m_base16Caption = p.grid()->itemAtPosition(p.row() - 1, 0)->widget();
    connect(m_base16, &framework::opkey::valueChanged, this, [this] { showBase16Unit(); });
    p.option(u"[16]二聯式產生傳票時是否反算稅金"_s, kNoYes, u'2', 347);
    p.text(u"[17]貨品整批代入預留筆數"_s, u'3', 35, 2, 2, u"0123456789"_s);
    p.text(u"[18]期初庫存廠商代號預設"_s, u'8', 1, 10);
    p.text(u"[19]期初帳款預設貨號"_s, u'8', 11, 20);
    p.option(u"[20]報表小計是否show台幣金額"_s, kYesNo, u'2', 356);
    p.option(u"[21]帳款月份採"_s, {u"2位年"_s, u"4位年"_s}, u'2', 359);
    p.option(u"[22]帳款月份年度"_s, {u"依日期型態"_s, u"採民國年"_s}, u'2', 360);
    p.option(u"[23]稅別預設值"_s, {u"外加"_s, u"內含"_s, u"免稅"_s}, u'1', 279);
    p.text(u"台幣別"_s, u'1', 335, 3);
    p.option(u"[24]稅金是否可輸入"_s, kNoYes, u'2', 121);
    m_bkdisk = p.plainText(u"[25]備份磁碟"_s, 30, u"bkdisk"_s);
    p.note(u"[例如 C ]"_s);
    m_bkdir = p.plainText(u"備份目錄"_s, 30, u"bkdir"_s);
    p.note(u"[例如 QV_BACK ]"_s);
    p.text(u"稅率%"_s, u'3', 90, 5, 5, u"0123456789."_s);
    p.text(u"稅率自訂啟動[!]"_s, u'3', 95, 1);
    p.option(u"稅金計算依"_s, {u"單據"_s, u"明細"_s}, u'3', 96);
    p.spinner(u"折數小數"_s, u'2', 400, 0, 4);
    p.note(u"位(0..4)"_s);
    // Two print options kept only for the installations that set them: hidden, written back as loaded.
    for (const auto &[caption, options, pos] :
         {std::tuple{u"[07]進貨單/銷貨單/進退單/銷退單/請購單/報價單"_s, QStringList{u"劃線"_s, u"不劃線"_s, u"套表"_s},
                     256},
          std::tuple{u"[08]報表格線"_s, QStringList{u"劃線"_s, u"不劃線"_s}, 257}}) {
        framework::opkey *hidden = p.option(caption, options, u'1', pos);
        hidden->hide();
        p.grid()->itemAtPosition(p.row() - 1, 0)->widget()->hide();
    }
}

void setstmark::buildOperation()
{
    PageBuilder page = addPage(u"操作設定"_s);
    PageBuilder p = page.group(u"單據單價/成本參數設定"_s);
    p.option(u"[01]單位成本規則"_s, {u"依標準成本"_s, u"依移動加權平均"_s}, u'1', 328);
    p.option(u"[02]單價預設:寄售上櫃"_s, kConsignmentPrices, u'8', 370);
    p.option(u"寄售退貨"_s, kConsignmentPrices, u'8', 371);
    p.option(u"寄售銷貨"_s, kConsignmentPrices, u'8', 372);
    const QStringList purchasePrices{u"依貨品檔平均成本"_s, u"依最近進貨價格"_s};
    p.option(u"[03]進貨單價預設"_s, purchasePrices, u'2', 162);
    p.option(u"[04]進退單價預設"_s, purchasePrices, u'1', 291);
    p.option(u"[05]自動計算移動加權平均修改/刪除是否還原"_s, kNoYes, u'2', 357);
    p.text(u"[06]配貨單公司庫別"_s, u'8', 316, 10, 8);
    p.text(u"退回庫別"_s, u'8', 326, 10, 8);
    p.option(u"[07]寄售上櫃單明細顯示寄銷單及寄銷序"_s, kNoYes, u'8', 336);
    p.option(u"[08]寄售退貨庫存不足是否存檔"_s, kYesNo, u'8', 337);
    p.option(u"[09]寄售銷貨庫存不足是否存檔"_s, kYesNo, u'8', 338);

    PageBuilder r = page.group(u"報表操作參數設定"_s);
    const QStringList formats{u"標準"_s, u"A5(橫式)"_s, u"300型"_s};
    r.option(u"[01]進貨單列印格式"_s, formats, u'2', 164);
    r.option(u"[02]進退單列印格式"_s, formats, u'2', 165);

    PageBuilder g = page.group(u"一般操作參數設定"_s);
    g.option(u"[01]報價、銷貨、請購、進貨貨品資料是否線上新增"_s, kNoYes, u'2', 166);
    g.option(u"[02]銷/進貨數量輔助輸入視窗"_s, {u"三單位式"_s, u"相乘式"_s}, u'3', 1);
    const int maxDecimals[5] = {4, 4, 3, 3, 3};
    for (int i = 0; i < 5; ++i) {
        g.text(i == 0 ? u"[03]相乘式名稱(1)"_s : u"(%1)"_s.arg(i + 1), u'3', 2 + 5 * i, 4);
        g.spinner(QString(), u'3', 6 + 5 * i, 0, maxDecimals[i]);
    }
    g.text(u"[04]片語選擇視窗啟動條件查詢[!]"_s, u'8', 42, 1);
}

void setstmark::buildNumbering()
{
    PageBuilder page = addPage(u"單號設定"_s);
    PageBuilder p = page.group(u"進貨管理"_s);
    p.numberingHeader();
    p.numberingRow(u"[01]請購單號"_s, kTwoTypes, u'1', 377, u'1', 378, u"STSEQNO"_s, u"ppseqno"_s);
    p.numberingRow(u"[02]進貨單號"_s, kFourTypes, u'1', 242, u'1', 287, u"STSEQNO"_s, u"inpseqno"_s);
    p.numberingRow(u"[03]進退單號"_s, kFourTypes, u'1', 264, u'1', 288, u"STSEQNO"_s, u"inpbseqno"_s);
    p.numberingRow(u"[04]付款單號"_s, kTwoTypes, u'1', 244, u'1', 289, u"STSEQNO"_s, u"icashseqno"_s);
    PageBuilder c = page.group(u"寄售管理"_s);
    c.numberingHeader();
    c.numberingRow(u"[01]寄櫃單號"_s, kFourTypes, u'8', 364, u'8', 365, u"CSSEQNO"_s, u"cabseqno"_s);
    c.numberingRow(u"[02]寄櫃退回"_s, kFourTypes, u'8', 366, u'8', 367, u"CSSEQNO"_s, u"upobseqno"_s);
    c.numberingRow(u"[03]寄售銷貨"_s, kFourTypes, u'8', 368, u'8', 369, u"CSSEQNO"_s, u"upoiseqno"_s);
}

void setstmark::buildCustomFields()
{
    PageBuilder page = addPage(u"自定欄位"_s);
    QLabel *heading = page.label(u"自訂基本資料"_s, 0, 4);
    struct Group
    {
        QString title;
        int namePos;
        int checkPos;
    };
    const Group groups[] = {
        {u"貨   品   自   定"_s, 180, 220}, {u"客   戶   自   定"_s, 256, 296}, {u"廠   商   自   定"_s, 301, 341}};
    for (const Group &grp : groups) {
        PageBuilder g = page.group(grp.title);
        g.label(u"自定欄位"_s, 0);
        g.label(u"名    稱"_s, 1);
        g.label(u"顯示"_s, 2);
        g.label(u"(英文8位)"_s, 3);
        g.nextRow();
        for (int i = 0; i < 5; ++i) {
            g.text(u"自定(C%1)"_s.arg(i + 1), u'2', grp.namePos + 8 * i, 8);
            auto *show = new framework::chkbox(QString(), g.container());
            m_binder.bind(show, MarkKind::Check, u'2', grp.checkPos + i);
            g.grid()->addWidget(show, g.row() - 1, 2);
        }
    }
    QLabel *pictureHeading = page.label(u"自訂系統圖面"_s, 0, 4);
    QWidget *pictures = addPictureGroup(page, QString());
    // A branded installation keeps its own pictures: the group is hidden and saved as loaded.
    if (hasMarkerFile(u"odm.ini"_s)) {
        pictureHeading->hide();
        pictures->hide();
    }
    if (hasMarkerFile(u"vipid.key"_s))
        heading->hide();
}

void setstmark::buildBarcode()
{
    PageBuilder p = addPage(u"條碼列印"_s);
    p.option(u"[01]條碼列印採"_s, {u"貨品代號"_s, u"條碼編號"_s}, u'3', 27);
    p.option(u"[02]服務程式採"_s,
             {u"條碼字型"_s, u"LabelView"_s, u"Sato(cx400)"_s, u"Argox(os-214)"_s, u"Godex(ez1000)"_s, u"CSV"_s,
              u"TSC(TTP)"_s, u"Brother QL500"_s},
             u'3', 28);
    p.label(u"(服務程式因原廠提版本(型號)不同,產生不同列印結果,非本公司軟體問題,須洽原廠)"_s, 0, 4);
    p.label(u"[03]條碼內容輸出長度設定"_s, 0, 4);
    p.label(u"欄位"_s, 0);
    p.label(u"長度"_s, 1);
    p.nextRow();
    p.text(u"條碼編號"_s, u'3', 29, 2);
    p.note(u"最長可設25個字元,至少5個字元"_s);
    p.text(u"貨品名稱"_s, u'3', 31, 2);
    p.note(u"最長可設40個字元,至少10個字元"_s);
    p.text(u"單　　價"_s, u'3', 33, 2);
    p.note(u"最長可設14個字元(包含小數位數,小數位數參考單價小數)"_s);
    p.option(u"[02]條碼列印程序檔"_s, {u"系統預設"_s, u"外部修改"_s}, u'3', 39);
    p.text(u"[04]條碼列印機安裝名稱"_s, u'3', 40, 50);
    p.note(u"(適用:Godex/Tsc)"_s);
}

void setstmark::showBase16Unit()
{
    const bool on = m_base16->value() == 2;
    m_base16Unit->setVisible(on);
    if (m_base16Caption)
        m_base16Caption->setVisible(on);
}

void setstmark::save()
{
    // Check first, then apply: a refused save leaves the running program and the settings as they were.
    if (m_base16->value() == 2 && m_base16Unit->text().trimmed().isEmpty() && runtime::getmark(282, 1) == u"7"_s) {
        runtime::msgbox(u"S 為十六進位制，單位不可為空白"_s);
        return;
    }
    if (!foldersUsable())
        return;
    runtime::insertlog(caption(), QString(), u"s參數設定-START"_s, QString(), QString(), QString(), u"DBF"_s);
    takeOverPublicValues();
    std::vector<MarkWrite> writes = m_binder.collect();
    for (MarkWrite &w : writes)
        if (w.key == u'3' && w.pos == 35 && w.value == u"00"_s)
            w.value = u"20"_s; // the readers count 0 lines as 20
    normaliseZeroString();
    applyMarks(writes);
    // Fixed values: older report options this window resets on every save.
    applyMarks({{u'1', 58, 1, u"0"_s},
                {u'1', 59, 1, u"0"_s},
                {u'1', 92, 1, u"0"_s},
                {u'1', 247, 1, u"0"_s},
                {u'1', 261, 1, u" "_s}});
    cutAfter400(u'1');
    cutAfter400(u'2');
    if (!writeSettingsFile())
        return;
    runtime::insertlog(caption(), QString(), u"s參數設定-END"_s, QString(), QString(), QString(), u"DBF"_s);
    runtime::msgbox(u"S系統參數更新完成,請關閉本系統,重新進入"_s);
    release();
}

} // namespace settings
