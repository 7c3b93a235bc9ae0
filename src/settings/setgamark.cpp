/*
 * Builds the accounting settings window and saves it. The constructor adds four pages in a fixed
 * order, binding their controls to settings positions through m_binder, and then loads the stored
 * values and the folders. Saving collects the bound values, applies them to the settings in memory
 * and writes the file. A refused folder check or a failed write returns early, so the success
 * message and release() are reached only after the file is written.
 */
#include "settings/setgamark.h"

#include "runtime/activitylog.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace settings {

namespace {

// The order fixes the stored digits: 是 is saved as "0" and 否 as "1", the reverse of a check box,
// and a blank position opens as 是. Reordering would change the meaning of settings already stored.
const QStringList kYesNo{u"是"_s, u"否"_s};
const QStringList kAccountDefaults{u"指定科目預設值"_s, u"可修改預設值"_s};

} // namespace

setgamark::setgamark(QWidget *parent) : SettingsForm(u"setmark"_s, u"系統參數設定處理"_s, parent, u"setgamark"_s)
{
    setPxytype(5);
    buildGeneral();
    buildAccounts();
    buildPosting();
    buildPictures();
    // Follows the page calls so that the controls exist when the values are loaded.
    loadAll();
    loadFolders();
    openPictureFolder(m_binder);
}

void setgamark::buildGeneral()
{
    PageBuilder p = addPage(u"會計系統設定(一)"_s);
    p.option(u"[01]日期型態"_s, {u"台灣年"_s, u"月日年"_s, u"年月日"_s, u"日月年"_s}, u'1', 31);
    addColourSample(p, u"[02]背景顏色"_s, u" 背 景  "_s);
    m_temppath = p.plainText(u"[03]暫存目錄"_s, 30, u"temppath"_s);
    p.spinner(u"[04]金額小數位數"_s, u'3', 242, 0, 4);
    p.note(u"位(0..4)"_s);
    p.option(u"[05]盤點種類"_s, {u"永續盤存"_s, u"定期盤存"_s}, u'3', 241);
    p.option(u"[06]傳票號碼"_s, {u"年月+流水號"_s, u"自行輸入"_s, u"年月日+流水號"_s, u"年月日+流水號(年2碼)"_s}, u'3',
             243);
    p.option(u"[07]傳票列印"_s, {u"不套表(10行)"_s, u"套表(10行)LT"_s, u"A5(橫)"_s, u"A4"_s}, u'3', 244);
    p.option(u"[08]試算表增加商品存貨科目"_s, kYesNo, u'3', 247);
    p.option(u"[09]試算表出現結轉前"_s, kYesNo, u'3', 248);
    p.option(u"[10]損益表出現結轉後"_s, kYesNo, u'3', 249);
    p.option(u"[11]科目預設值"_s, kAccountDefaults, u'3', 300);
    p.option(u"[13]傳票列印"_s, {u"劃橫線"_s, u"無橫線"_s}, u'3', 251);
    p.option(u"[14]分類帳"_s, {u"印空帳"_s, u"不印空帳"_s}, u'3', 250);
    p.option(u"[15]財務報表"_s, {u"劃直線"_s, u"不劃直線"_s}, u'3', 299);
    p.option(u"[16]日記帳及分類帳金額為零列印空帳"_s, kYesNo, u'3', 296);
    p.option(u"[17]傳票建立主要摘要"_s, {u"不顯示"_s, u"顯示+預設"_s, u"顯示+不預設"_s}, u'3', 348);
    p.option(u"[18]處理傳票方式"_s,
             {u"科目代號=空白 或 借貸金額=0 時，刪除"_s, u"科目代號=空白 且 借貸金額=0 時，不刪除"_s,
              u"科目代號<>空白 且 借貸金額=0 時，不刪除"_s},
             u'3', 297);
    p.option(u"[19]輸入傳票資料時，借貸金額是否自動計算"_s, {u"自行輸入"_s, u"自動計算"_s}, u'3', 349);
    p.option(u"[20]傳票管理系統複製資料時，游標位置"_s, {u"移至新項次上"_s, u"停留在原項次上"_s}, u'3', 351);
    p.text(u"[21]傳票摘要複製符號"_s, u'3', 350, 1);
    // The login switch and the password mode belong here only in the ledger-only layout; elsewhere the
    // consignment settings own them and this window writes them back as loaded.
    const bool ledgerOnly = runtime::getmark(253, 1) + runtime::getmark(262, 1) + runtime::getmark(374, 1) == u"100"_s;
    for (const auto &[caption, options, key, pos] :
         {std::tuple{u"[22]密碼檢查"_s, QStringList{u"不使用"_s, u"啟動密碼"_s}, u'1', 40},
          std::tuple{u"[23]使用者密碼方式"_s, QStringList{u"單一"_s, u"多組"_s}, u'2', 346}}) {
        framework::opkey *group = p.option(caption, options, QChar(key), pos);
        group->setVisible(ledgerOnly);
        // The caption is a separate label in column 0 and has to be hidden too; option() has
        // already moved on a row, hence row() - 1.
        p.grid()->itemAtPosition(p.row() - 1, 0)->widget()->setVisible(ledgerOnly);
    }
    p.option(u"[24]科目預設值"_s, kAccountDefaults, u'2', 122);
    p.text(u"[25]現金帳起始記號"_s, u'2', 127, 1);
    p.note(u"(空白或為0時不處理)"_s);
    p.option(u"[26]現金傳票是否檢核現金科目金額"_s, kYesNo, u'2', 128);
    m_bkdisk = p.plainText(u"[27]備份磁碟"_s, 30, u"bkdisk"_s);
    p.note(u"[例如 C ]"_s);
    m_bkdir = p.plainText(u"備份目錄"_s, 30, u"bkdir"_s);
    p.note(u"[例如 QV_BACK ]"_s);
    p.text(u"[08]傳票編號年月流水號啟始字母異動符號(!)"_s, u'4', 31, 1);
    p.text(u"[09]傳票編號年月流水號啟始字母"_s, u'4', 32, 1);
}

void setgamark::buildAccounts()
{
    PageBuilder p = addPage(u"會計系統設定(二)"_s);
    p.label(u"科目名稱"_s, 0);
    p.label(u"科目代號"_s, 1);
    p.nextRow();
    struct Row
    {
        QString caption;
        QChar key;
        int pos;
    };
    const Row rows[] = {
        {u"[01]商品存貨"_s, u'3', 309},     {u"[02]本期損益"_s, u'3', 317}, {u"[03]上期損益"_s, u'3', 321},
        {u"[04]出        貨"_s, u'3', 325}, {u"[05]銷貨成本"_s, u'3', 329}, {u"[06]期初存貨"_s, u'3', 333},
        {u"[07]進       貨"_s, u'3', 337},  {u"[08]期末存貨"_s, u'3', 341}, {u"[09]現        金"_s, u'2', 123}};
    for (const Row &r : rows) {
        auto *code = new QWidget(p.container());
        auto *layout = new QHBoxLayout(code);
        layout->setContentsMargins(0, 0, 0, 0);
        // An account code takes four single-character positions in a row: 商品存貨 at 309 uses 309 to
        // 312. The groups can lie end to end, as 317 to 320 is followed by 321, so a fifth box
        // would overwrite the next account.
        for (int i = 0; i < 4; ++i) {
            auto *box = new framework::stextbox(code);
            framework::limitWidth(box, 1);
            box->setMaximumWidth(box->fontMetrics().horizontalAdvance(u"WW"_s) + 8);
            // Bound directly, because PageBuilder::text() would put each box on a row of its own.
            m_binder.bind(box, MarkKind::Text, r.key, r.pos + i, 1);
            layout->addWidget(box);
        }
        layout->addWidget(new framework::slabel(u"－000"_s, code));
        layout->addStretch(1);
        p.grid()->addWidget(new framework::slabel(r.caption, p.container()), p.row(), 0);
        p.grid()->addWidget(code, p.row(), 1);
        p.nextRow();
    }
}

void setgamark::buildPosting()
{
    PageBuilder p = addPage(u"自動分錄系統設定"_s);
    p.option(u"[01]傳票日期"_s, {u"依輸入日"_s, u"依單別日"_s}, u'4', 241);
    p.option(u"[02]匯率轉換"_s, {u"不轉"_s, u"轉換"_s}, u'4', 247);
    p.option(u"[03]進項稅額來源"_s, {u"進貨單"_s, u"依據貨號"_s}, u'4', 366);
    // Ten bytes from 368 end at 377, right before the next item number at 378; a greater width
    // would overlap it.
    p.text(u"進項稅額貨號"_s, u'4', 368, 10);
    p.note(u"(10個字元)"_s);
    p.option(u"[04]銷項稅額來源"_s, {u"銷貨單"_s, u"依據貨號"_s}, u'4', 367);
    p.text(u"銷項稅額貨號"_s, u'4', 378, 10);
    p.note(u"(10個字元)"_s);
}

void setgamark::buildPictures()
{
    PageBuilder p = addPage(u"自訂欄位設定"_s);
    // Runs even when the tab is then removed, so that the values can still be saved. The index 3
    // below counts on this page being built fourth.
    addPictureGroup(p, QString());
    // A branded installation keeps its own pictures: the page is not offered and its values are saved as loaded.
    if (hasMarkerFile(u"odm.ini"_s))
        pages()->removeTab(3);
}

void setgamark::save()
{
    if (!foldersUsable())
        return;
    runtime::insertlog(caption(), QString(), u"g參數設定-START"_s, QString(), QString(), QString(), u"DBF"_s);
    // Taken before the next two calls, so the list holds what the controls show at this point.
    const std::vector<MarkWrite> writes = m_binder.collect();
    takeOverPublicValues();
    normaliseZeroString();
    applyMarks(writes);
    // Applied after the bound values, so these five positions end as "0" whatever the controls
    // wrote.
    applyMarks({{u'1', 58, 1, u"0"_s},
                {u'1', 59, 1, u"0"_s},
                {u'1', 92, 1, u"0"_s},
                {u'3', 246, 1, u"0"_s},
                {u'3', 253, 1, u"0"_s}});
    // A failed write returns before the END entry, so a START without an END in the log marks a
    // save that did not finish.
    if (!writeSettingsFile())
        return;
    runtime::insertlog(caption(), QString(), u"g參數設定-END"_s, QString(), QString(), QString(), u"DBF"_s);
    runtime::msgbox(u"S系統參數更新完成"_s);
    release();
}

} // namespace settings
