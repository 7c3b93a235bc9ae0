/*
 * Builds a settings form of numbered pages whose controls are bound to fixed places in the
 * settings strings, each place named by a key character and a position. The constructor lays out
 * the pages, loads the bound values and then fills the two password boxes from files of their own.
 * save() goes the other way: passwords first, then the collected string values, then the settings
 * file. queryBalance() stands apart from that path and goes by the provider in the settings
 * strings, not by the choice showing on the page. Init() can open the form at a page given by
 * number, so page order matters.
 */
#include "settings/advmark.h"

#include "engine/big5.h"
#include "framework/inputboxes.h"
#include "platform/smsgateway.h"
#include "platform/smtpaccount.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace settings {

namespace {

// The place of a choice in its list is what the settings strings keep (queryBalance() tests the
// first ISP as "0"), so this list and the next are not interchangeable: swapping them would
// reverse saved answers.
const QStringList kNoYes{u"否"_s, u"是"_s};
const QStringList kYesNo{u"是"_s, u"否"_s};
const QStringList kFourTypes{u"流水號"_s, u"自定"_s, u"年月日"_s, u"年月"_s};
const QStringList kTwoTypes{u"流水號"_s, u"自行輸入"_s};

// Returned by reference so that setBalanceTimeout() can assign to it; one value serves every form
// in the process.
int &balanceTimeout()
{
    static int ms = 10000;
    return ms;
}

// A password that an older settings file still keeps in the fifth string (twenty "0" is a fresh string).
QString plainPasswordInStrings()
{
    // Covers positions 73 to 92. Once save() has blanked them, trimming leaves an empty text, so
    // the old password is not picked up again.
    const QString stored = runtime::getNmark(u'5', 73, 20).trimmed();
    return stored == QString(20, u'0') ? QString() : stored;
}

} // namespace

void advmark::setBalanceTimeout(int ms)
{
    balanceTimeout() = ms;
}

advmark::advmark(QWidget *parent) : SettingsForm(u"advmark"_s, u"進階系統參數設定"_s, parent)
{
    setPxytype(3);
    buildPages();
    m_textget = new framework::textget(this);
    m_textget->setObjectName(u"Textget1"_s);
    m_textget->hide(); // the balance page's text, kept for site programs
    loadAll();
    m_storedPassword = platform::readSmsPassword();
    // m_storedPassword stays empty when the text comes from the settings string. The box then
    // differs from it, and the next save() moves the password into its own file before blanking
    // the string.
    m_password->setText(m_storedPassword.isEmpty() ? plainPasswordInStrings() : m_storedPassword);
    m_storedSmtpPassword = platform::readSmtpPassword();
    m_smtpPassword->setText(m_storedSmtpPassword);
}

// Each addPage() takes the next page number, counted from 1, which callers pass to Init(). A new
// page in the middle would shift the numbers of those after it.
void advmark::buildPages()
{
    // 1: carry-forward
    {
        PageBuilder p = addPage(u"結轉精靈"_s);
        p.option(u"[02]資料結轉精靈"_s, {u"顯示"_s, u"不顯示"_s}, u'4', 2);
    }
    // 2: caller ID
    {
        PageBuilder p = addPage(u"來電精靈"_s);
        p.option(u"[01]來電精靈"_s, {u"不使用"_s, u"啟動(留言版)"_s, u"啟動(顯示版)"_s, u"啟動(撥號版)"_s}, u'5', 1);
        // The width reserves positions 2 to 41 (2 + 40 - 1); the next option starts at 42.
        // Widening a field here would run into its neighbour.
        p.text(u"[02]伺服器位置"_s, u'5', 2, 40);
        p.note(u"(伺服器位置設定如:Z:\\ZODIZ\\DATA\\,最長40碼)"_s);
        p.option(u"[03]分機號碼設定方式"_s, {u"依參數"_s, u"依帳號"_s}, u'5', 42);
        p.text(u"[04]參數分機號碼"_s, u'5', 43, 5);
        p.note(u"(最長5碼)"_s);
        p.spinner(u"[05]顯示版外線電話支數"_s, u'5', 146, 1, 4, true);
        p.note(u"(1-4支)"_s);
        p.option(u"[06]自動接聽電話"_s, kNoYes, u'5', 48);
        p.text(u"[07]顯示版來電視窗保留"_s, u'5', 147, 2);
        p.note(u"秒(最長2碼)"_s);
        p.numberingHeader();
        p.numberingRow(u"[01]留言單號"_s, kFourTypes, u'5', 49, u'5', 50, u"CRSEQNO"_s, u"sveventno"_s);
    }
    // 3: SMS
    {
        PageBuilder p = addPage(u"簡訊精靈"_s);
        p.option(u"[02]簡訊ISP"_s, {u"ISP1"_s, u"ISP2"_s, u"ISP3"_s}, u'5', 52);
        p.text(u"[03]簡訊帳號"_s, u'5', 53, 20);
        p.note(u"最長輸入20碼英數字"_s);
        // No key and position are given, so this box is outside the bound values: the constructor
        // fills it and save() writes it separately.
        m_password = p.plainText(u"簡訊密碼"_s, 20, u"smspassword"_s);
        m_password->setEchoMode(QLineEdit::Password);
        p.note(u"最長輸入20碼英數字"_s);
        p.text(u"簡訊主機位址"_s, u'5', platform::kSmsGatewayAddressPos, platform::kSmsGatewayAddressWidth);
        p.note(u"(例如 sms.example.com.tw)"_s);
        m_balance = new framework::scmdbtn(u"簡訊餘額查詢"_s, p.container());
        m_balance->setObjectName(u"smsquery"_s);
        p.grid()->addWidget(m_balance, p.row(), 1);
        p.nextRow();
        connect(m_balance, &QPushButton::clicked, this, [this] { queryBalance(); });
    }
    // 4: mail
    {
        PageBuilder p = addPage(u"郵件精靈"_s);
        p.option(u"[02]發送郵件出現郵件視窗"_s, kNoYes, u'5', 94);
        // The mail server of the mail sent without the mail client's window (and of every bulk mail run).
        p.text(u"郵件伺服器"_s, u'5', platform::kSmtpHostPos, platform::kSmtpHostWidth);
        p.text(u"連接埠"_s, u'5', platform::kSmtpPortPos, platform::kSmtpPortWidth, -1, u"0123456789 "_s);
        p.option(u"加密方式"_s, {u"STARTTLS"_s, u"SSL/TLS"_s}, u'5', platform::kSmtpTlsPos);
        p.text(u"郵件帳號"_s, u'5', platform::kSmtpAccountPos, platform::kSmtpAccountWidth);
        m_smtpPassword = p.plainText(u"郵件帳號密碼"_s, 50, u"smtppassword"_s);
        m_smtpPassword->setEchoMode(QLineEdit::Password);
        p.text(u"寄件者地址"_s, u'5', platform::kSmtpSenderPos, platform::kSmtpSenderWidth);
    }
    // 5: to-do items
    {
        PageBuilder p = addPage(u"待辦精靈"_s);
        p.numberingHeader();
        p.numberingRow(u"[01]待辦單號"_s, kFourTypes, u'5', 97, u'5', 98, u"CRSEQNO"_s, u"wkmsgno"_s);
    }
    // A page with a title and no controls still holds its number; without it the header fields
    // page would no longer be page 7.
    addPage(u"單位換算"_s);
    // 7: user-defined sales header fields
    {
        PageBuilder p = addPage(u"自訂欄位"_s);
        p.label(u"[02]"_s, 0);
        p.label(u"自定欄位"_s, 1);
        p.label(u"名    稱"_s, 2);
        p.label(u"顯示"_s, 3);
        p.nextRow();
        for (int i = 0; i < 5; ++i) {
            // Each field takes nine characters, the display flag and then eight of name: C1 has
            // its flag at 101 and name at 102 to 109, C5 has 137 and 138 to 145. A sixth would
            // overlap position 146, used by the caller ID page.
            p.text(u"自定(C%1)"_s.arg(i + 1), u'5', 102 + 9 * i, 8);
            auto *show = new framework::chkbox(QString(), p.container());
            m_binder.bind(show, MarkKind::Check, u'5', 101 + 9 * i);
            // text() has already moved on to the next row, so the check box goes one row back to
            // stand beside its name.
            p.grid()->addWidget(show, p.row() - 1, 2);
        }
        p.label(u"註:欄位名稱8個字元,欄位值20個字元"_s, 0, 4);
    }
    addPage(u"日庫存表"_s);
    addPage(u"匯入精靈"_s);
    addPage(u"歷史精靈"_s);
    // 11: counts
    {
        PageBuilder p = addPage(u"盤點精靈"_s);
        p.numberingHeader();
        p.numberingRow(u"[02]盤點單號"_s, kTwoTypes, u'5', 152, u'5', 153, u"SEQNO"_s, u"chkstockno"_s, u"seqn"_s);
        p.label(u"[03]寄售盤點"_s, 0, 4);
        p.numberingRow(u"寄售盤點"_s, kFourTypes, u'8', 373, u'8', 374, u"CSSEQNO"_s, u"ckseqno"_s);
        p.option(u"[04]單價預設:"_s,
                 {u"客戶折數"_s, u"標準售價"_s, u"最近售價(自動算折數)"_s, u"盤商價"_s, u"客戶折數+盤商價"_s,
                  u"盤商折數"_s, u"貨品折數"_s, u"貨品折數+盤商價"_s, u"客戶庫存檔折數"_s},
                 u'8', 375);
    }
    // 12: count import record layout
    {
        PageBuilder p = addPage(u"盤點匯入"_s);
        p.label(u"[02]匯入檔案格式設定"_s, 0, 4);
        p.label(u"選擇"_s, 1);
        p.label(u"起始位置"_s, 2);
        p.label(u"擷取字元個數"_s, 3);
        p.nextRow();
        struct Row
        {
            QString caption;
            int check, start, length;
        };
        // A row takes seven characters in the order start, length, check: the first has 154 to
        // 156, 157 to 159 and 160, and the second begins at 161.
        const Row rows[] = {
            {u"*貨品代號"_s, 160, 154, 157}, {u"*數　　量"_s, 167, 161, 164}, {u"*庫        別"_s, 174, 168, 171}};
        for (const Row &r : rows) {
            p.check(r.caption, u'5', r.check);
            // Pairs each position with its grid column, start under 2 and length under 3, to match
            // the headings above.
            for (const auto &[pos, column] : {std::pair{r.start, 2}, std::pair{r.length, 3}}) {
                auto *box = new framework::stextbox(p.container());
                framework::limitWidth(box, 3);
                m_binder.bind(box, MarkKind::Text, u'5', pos, 3);
                p.grid()->addWidget(box, p.row() - 1, column);
            }
        }
    }
    addPage(u"客戶匯入"_s);
    // 14: transfers
    {
        PageBuilder p = addPage(u"調撥精靈"_s);
        p.numberingHeader();
        p.numberingRow(u"[01]調撥單號"_s, kTwoTypes, u'5', 179, u'5', 180, u"STSEQNO"_s, u"transeqno"_s);
    }
    addPage(u"票據精靈"_s);
    // 16: sales
    {
        PageBuilder p = addPage(u"銷貨精靈"_s);
        // The first four repeat kFourTypes in the same order; the extra type comes last so that
        // their places stay the same.
        const QStringList fiveTypes{u"流水號"_s, u"自定"_s, u"年月日"_s, u"年月"_s, u"年月日(年3碼)"_s};
        p.numberingHeader();
        p.numberingRow(u"[02]銷貨單號"_s, fiveTypes, u'1', 241, u'1', 284, u"STSEQNO"_s, u"outseqno"_s);
        p.numberingRow(u"[03]銷退單號"_s, fiveTypes, u'1', 263, u'1', 283, u"STSEQNO"_s, u"outbseqno"_s);
        p.numberingRow(u"[04]收款單號"_s, kTwoTypes, u'1', 243, u'1', 285, u"STSEQNO"_s, u"ocashseqno"_s);
        p.numberingRow(u"[05]報價單號"_s, kTwoTypes, u'1', 247, u'1', 280, u"STSEQNO"_s, u"quoseqno"_s);
        p.option(u"[06]銷貨處理單位成本"_s, {u"無"_s, u"有"_s}, u'1', 272);
        p.option(u"[07]銷貨單價小於單位成本是否提示"_s, kYesNo, u'1', 373);
        p.option(u"[08]銷貨單價預設"_s, {u"依貨品檔標準售價"_s, u"依最近銷貨售價"_s, u"依盤商價"_s}, u'1', 271);
        p.option(u"[09]報價單價預設"_s, {u"依貨品檔標準售價"_s, u"依最近報價單價"_s, u"依盤商價"_s}, u'1', 245);
        p.option(u"[10]銷退單價預設"_s, {u"依貨品檔標準售價"_s, u"依最近銷貨售價"_s, u"依盤商價"_s}, u'1', 290);
        // Position 283 belongs to row [03], which leaves this option one character. Its ten
        // choices use up the digits 0 to 9.
        p.option(u"[11]銷貨單列印格式"_s,
                 {u"標準"_s, u"單尾三行"_s, u"單尾八行"_s, u"300型"_s, u"A5(橫式)"_s, u"長寬式"_s, u"換算式"_s,
                  u"中二刀(21x9.33)"_s, u"尺寸式"_s, u"A4"_s},
                 u'1', 282);
        const QString sizeCaptions[] = {u"[12]銷貨單/銷退單格式為尺寸式,貨組碼起始位置"_s, u"終止位置"_s,
                                        u",尺寸碼起始位置"_s, u"終止位置"_s};
        // Four two-character numbers side by side, at 348, 350, 352 and 354, ending at 355.
        for (int i = 0; i < 4; ++i)
            p.text(sizeCaptions[i], u'2', 348 + 2 * i, 2);
        p.note(u"(碼數最大可輸2位數)"_s);
        p.option(u"[13]銷退單列印格式"_s, {u"標準"_s, u"A5(橫式)"_s, u"300型"_s, u"尺寸式"_s}, u'2', 163);
        p.option(u"[14]銷退單對帳月份採"_s, {u"當月"_s, u"依結帳日"_s}, u'2', 161);
        p.option(u"[15]單據明細輸入時,貨品比對的方式"_s, {u"標準"_s, u"依貨品條碼編號"_s}, u'1', 248);
        p.option(u"[16]銷貨時庫存小於安全庫存是否提示"_s, kYesNo, u'1', 372);
        p.option(u"[17]報價、銷貨、銷退客戶資料是否線上新增"_s, kNoYes, u'1', 338);
        p.option(u"[18]庫存不足是否出貨"_s, kYesNo, u'2', 358);
        p.option(u"[19]銷貨明細是否開啟註記欄位"_s, kNoYes, u'8', 41);
        p.text(u"[20]客戶報價列印空白筆數"_s, u'3', 37, 2, 2, u"0123456789"_s);
        p.option(u"[21]異動記錄(銷)"_s, {u"不使用"_s, u"啟動記錄"_s}, u'1', 104);
    }
}

bool advmark::Init(const QVariantList &args)
{
    // The first two arguments go to the rights and the third is a page counted from 1: 12 selects
    // index 11, the count import layout. A number out of range, or a text that toInt() turns into
    // 0, leaves the current page as it is.
    if (args.size() >= 3) {
        initRights(args.mid(0, 2));
        setPuserright(u"1111111111"_s);
        const int page = args.at(2).toInt();
        if (page >= 1 && page <= pages()->count())
            pages()->setCurrentIndex(page - 1);
        return true;
    }
    return stdforms::Init(args);
}

namespace {

// A password box's text into its own file when it changed; false (the message shown) when the file cannot be
// written.
bool keepPassword(const QString &password, QString &stored, bool (*write)(const QString &, QString *))
{
    // An unchanged password does not touch its file. A cleared box counts as a change and writes
    // an empty password.
    if (password == stored)
        return true;
    QString error;
    if (!write(password, &error)) {
        runtime::msgbox(u"W"_s + error);
        return false;
    }
    // Updated only after a successful write, so after a failure the next save() still sees a
    // difference and tries again.
    stored = password;
    return true;
}

} // namespace

void advmark::save()
{
    // The passwords go to their own files first: when one cannot be written nothing else changes.
    if (!keepPassword(m_password->text().trimmed(), m_storedPassword, &platform::writeSmsPassword) ||
        !keepPassword(m_smtpPassword->text(), m_storedSmtpPassword, &platform::writeSmtpPassword))
        return;
    std::vector<MarkWrite> writes = m_binder.collect();
    // The SMS account ends at 72 (53 + 20 - 1), so these twenty blanks cover just the old password
    // field.
    writes.push_back({u'5', 73, 20, QString(20, u' ')}); // no password in the settings strings
    applyMarks(writes);
    // On failure the form stays open, with neither the success message nor release().
    if (!writeSettingsFile())
        return;
    runtime::msgbox(u"S進階參數更新完成,請關閉本系統,重新進入"_s);
    release();
}

void advmark::queryBalance()
{
    // Reads the settings string, not the option on the page, so a provider just chosen counts only
    // after it is saved.
    if (runtime::getNmark(u'5', 52, 1) != u"0"_s)
        return; // only the first provider has a query
    if (platform::gatewayAddress().isEmpty() || !platform::gatewayBase(platform::gatewayAddress())) {
        runtime::msgbox(u"S 請先設定簡訊主機位址"_s);
        return;
    }
    // Shown before the query because the call below returns only with its result, which may take
    // up to the timeout.
    runtime::msgbox(u"C網頁讀取中...."_s);
    const platform::BalanceResult result = platform::queryBalance(balanceTimeout());
    // Cleared before the status is looked at, so the notice goes on failure as well as on success.
    // There may be no message interface, hence the test.
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    if (result.status != platform::BalanceResult::Status::Ok) {
        runtime::msgbox(u"S 查詢簡訊主機失敗,請檢查是否可上網或是稍候再查詢"_s);
        return;
    }
    // Replaces the text of an earlier query even when the new excerpt is empty. The count is shown
    // only if the excerpt contains "AccountPoint"; any other successful answer ends without a
    // message.
    m_textget->setPlainText(result.excerpt);
    if (!result.excerpt.isEmpty() && result.excerpt.contains(u"AccountPoint"_s))
        runtime::msgbox(u"S 目前簡訊剩餘"_s + result.count + u"通"_s);
}

} // namespace settings
