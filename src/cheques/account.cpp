// The bank account window `account` with its query window `accousfmt`, its search window `seekaccount` and the
// adjustment windows of the cheque entry windows.

#include "cheques/account.h"

#include "cheques/accountlist.h"
#include "documents/adjustwindows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cmdmenu.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/browsegrids.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace cheques {

account::account(QWidget *parent)
    : MasterForm(u"account"_s, {u"ACCOUNT"_s, u"account"_s, u"accountn"_s, u"accno"_s, 10}, parent)
{
    setCaption(u"銀行基本資料管理系統"_s);
    auto *grid = new QGridLayout(this);
    int r = 0;
    auto line = [&](const QString &caption, const QString &field, int col, int span = 1) {
        return addLine(grid, r, caption, field, col, span);
    };
    grid->addWidget(makeCodeBox(u"帳戶代號"_s, u"seekaccount"_s), r, 0);
    line(u"帳       號"_s, u"bkaccno"_s, 1);
    ++r;
    line(u"銀行全稱"_s, u"accname"_s, 0);
    line(u"銀行簡稱"_s, u"baabbr"_s, 1);
    ++r;
    line(u"安全餘額"_s, u"safecash"_s, 0);
    line(u"類      別"_s, u"kindno"_s, 1);
    ++r;
    line(u"聯  絡  人"_s, u"contact"_s, 0);
    line(u"電       話"_s, u"tel"_s, 1);
    ++r;
    line(u"科目代號"_s, u"itemno"_s, 0);
    line(u"存款餘額"_s, u"cash"_s, 1);
    const int amountDecimals = runtime::publicDecimals().cAmodec.toInt();
    setShownDecimals(u"safecash"_s, amountDecimals);
    setShownDecimals(u"cash"_s, amountDecimals);
    ++r;
    {
        grid->addWidget(new QLabel(u"備       註"_s, this), r, 0, Qt::AlignLeft | Qt::AlignTop);
        auto *remark = new framework::textget(this);
        remark->setObjectName(u"remark"_s);
        remark->penablephrase = true;
        bindText(remark, u"remark"_s);
        grid->addWidget(remark, r, 0, 1, 2, Qt::AlignRight);
        ++r;
    }
    line(u"銀行地址"_s, u"address"_s, 0, 2);
    ++r;
    {
        auto *currency = new QWidget(this);
        auto *row = new QHBoxLayout(currency);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(u"幣\u3000\u3000別"_s, currency));
        m_currency = addCombo(u"curtype"_s);
        m_currency->setParent(currency);
        m_currency->installEventFilter(this);
        // Validated when a currency is chosen in the list, and again when the box is left.
        connect(m_currency, &QComboBox::activated, this, [this] { takeCurrencyRate(); });
        row->addWidget(m_currency, 1);
        grid->addWidget(currency, r, 0);
    }
    line(u"匯率=NT$"_s, u"exrate"_s, 1);
    ++r;
    makeBars(grid, r, u"CH19"_s);

    framework::cmdmenu *bar = toolbar();
    setButtonVisible(bar->button(framework::cmdmenu::Print), false);
    bar->button(framework::cmdmenu::Print)->setEnabled(false);
    bar->setClickHandler(framework::cmdmenu::Save, [this] { save(u"S 帳戶代號無法為空白,故不可存檔"_s, {}); });
    bar->setClickHandler(framework::cmdmenu::Search, [this] { search(); });
    pointer()->setClickHandler(framework::fpointer::Browse, [this] {
        // The browse list: a snapshot of every account, the chosen code handed back (the first account when
        // none was chosen).
        engine::DataSession *s = session();
        const engine::TableDef *def = s->database().table(u"ACCOUNT"_s);
        if (!def)
            return;
        const QString snapshot = masters::openBrowseCursor(*s, {*def, u"a"_s, {}});
        if (snapshot.isEmpty())
            return;
        const std::optional<QString> chosen =
            framework::callDialog(u"lookaccountbrs"_s, {snapshot, QString(10, u' ')}, this);
        masters::closeBrowseCursor(*s, snapshot);
        moveToCode(chosen.value_or(QString()));
    });
}

void account::openTables()
{
    fillCodeList(*session(), u"CURRENCY"_s, u"curtypen"_s, {u"curtype"_s, u"exrate"_s}, m_currency);
}

bool account::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_currency && event->type() == QEvent::FocusOut)
        takeCurrencyRate();
    return MasterForm::eventFilter(watched, event);
}

void account::takeCurrencyRate()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    const QString code = engine::big5::pad(m_currency->value(), 3).left(3);
    setField(u"curtype"_s, code);
    // A rate already given stays: only a rate of 0 takes the currency's.
    if (!field(u"exrate"_s).value<engine::Decimal>().isZero())
        return;
    const QVariant rate = valueOf(*session(), u"CURRENCY"_s, u"curtypen"_s, code, u"exrate"_s);
    if (rate.isValid())
        setField(u"exrate"_s, rate);
}

void account::search()
{
    const std::optional<QString> chosen = framework::callDialog(u"accousfmt"_s, {QString(10, u' ')}, this);
    if (chosen && !chosen->trimmed().isEmpty() && chosen->trimmed() != u"NOSHOW"_s)
        moveToCode(*chosen);
}

accousfmt::accousfmt() : stdforms(u"accousfmt"_s)
{
    setCaption(u"帳戶主檔查詢視窗"_s);
    setPcondflag(framework::CondEditing);
    auto *layout = new QVBoxLayout(this);
    m_code = framework::labelledKeyBox(this, u"fgetkey1"_s, u"帳戶代號"_s,
                                       {u"seekaccount"_s, u"ACCOUNT"_s, u"accountn"_s, u"accno"_s, 5, 20, false, {}});
    layout->addWidget(m_code);
    auto *buttons = new QHBoxLayout;
    auto *ok = new framework::scmdbtn(u"確定"_s, this);
    ok->setObjectName(u"okbtn"_s);
    auto *quit = new framework::scmdbtn(u"放棄"_s, this);
    quit->setObjectName(u"quitbtn"_s);
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &accousfmt::ok);
    connect(quit, &QPushButton::clicked, this, [this] {
        setPkeyvalue(u"NOSHOW"_s);
        release();
    });
    setPkeyvalue(QString(10, u' '));
}

void accousfmt::ok()
{
    const QString code = engine::big5::pad(m_code->value(), 10).left(10);
    if (!code.trimmed().isEmpty() && nameOf(*session(), u"ACCOUNT"_s, u"accountn"_s, code, u"accno"_s).isEmpty()) {
        runtime::msgbox(u"W資料不在檔內"_s);
        setPkeyvalue(QString(10, u' '));
    } else {
        setPkeyvalue(code);
    }
    release();
}

namespace {

QList<documents::AdjustMember> adjustMembers()
{
    const QString screen = u"欄位名稱調整(Screen)"_s;
    using I = documents::AdjustItem;
    QList<documents::AdjustMember> out;
    for (const QString &name : {u"scr_account"_s, u"scr_checkin"_s, u"scr_checkout"_s})
        out << documents::AdjustMember{name, u"調整視窗"_s, {I::Screen, I::Screen}, {screen, screen}, 1, QString(), {},
                                       {}};
    return out;
}

} // namespace

void registerAccountWindows()
{
    framework::registerWindow(u"account"_s, [] { return new account; });
    framework::registerWindow(u"accousfmt"_s, [] { return new accousfmt; });
    framework::registerWindow(u"seekaccount"_s, [] {
        return new masters::seekmaster(u"seekaccount"_s, u"銀行查詢視窗"_s, u"ACCOUNT_SV"_s,
                                       {masters::listColumn(u"accno"_s, u"銀行代號"_s, 100),
                                        masters::listColumn(u"accname"_s, u"銀   行  名  稱"_s, 220),
                                        masters::listColumn(u"bkaccno"_s, u"帳號"_s, 180)});
    });
    framework::registerWindow(u"lookaccountbrs"_s, [] {
        using masters::listColumn;
        masters::BrowseDesign d{u"lookaccountbrs"_s, u"帳戶資料瀏覽"_s, u"accno"_s, u"速        查"_s, 10, {}, {}};
        d.chooseFromColumn = 0; // a double-click on any column chooses its account
        const std::pair<const char16_t *, const char16_t *> columns[] = {
            {u"accno", u"帳戶代號"},   {u"bkaccno", u"帳\u3000\u3000號"},
            {u"kindno", u"類別"},      {u"accname", u"銀行全稱"},
            {u"baabbr", u"銀行簡稱"},  {u"itemno", u"科目代號"},
            {u"address", u"銀行地址"}, {u"tel", u"電話"}};
        for (const auto &[field, caption] : columns) {
            d.columns << listColumn(QString::fromUtf16(field), QString::fromUtf16(caption), 120);
            // The sort list names each column by its caption without the spacing.
            d.sortChoices.push_back({QString::fromUtf16(caption).remove(QChar(0x3000)), QString::fromUtf16(field)});
        }
        return new masters::lookbrs(d);
    });
    for (const documents::AdjustMember &m : adjustMembers())
        framework::registerWindow(m.name, [m] { return new documents::AdjustWindow(m); });
}

} // namespace cheques
