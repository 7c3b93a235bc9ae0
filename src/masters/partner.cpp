// The partner window (PartnerWindow), the customer and the supplier window: its boxes, keys and buttons (copy,
// dial, message, mail, text message, counter stock, sales, second page, search, browse, calendar).

#include "masters/partner.h"

#include "database/rules/phonegroup.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cmdmenu.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/browsegrids.h"
#include "masters/getaddr.h"
#include "masters/masterformparts.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace masters {

using detail::quoted;

PartnerWindow::PartnerWindow(const PartnerKind &kind, QWidget *parent)
    : MasterForm(kind.formSetName, kind.table, parent), m_kind(kind)
{
    setCaption(kind.caption);
    setPxytype(3);
    build();
}

QPushButton *PartnerWindow::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

void PartnerWindow::build()
{
    auto *grid = new QGridLayout(this);
    int r = 0;
    auto place = [&](QWidget *w, int col, int span = 1) { grid->addWidget(w, r, col, 1, span); };
    auto line = [&](const QString &caption, const QString &field, int col, int span = 1) {
        auto *box = new framework::getkey(caption, this);
        box->setObjectName(u"get"_s + field);
        bindLine(box->text1(), field);
        place(box, col, span);
        return box;
    };
    auto ownButton = [&](const QString &caption, const QString &name, const std::function<void()> &work) {
        auto *b = new framework::scmdbtn(this);
        b->setText(caption);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, work);
        return b;
    };

    place(makeCodeBox(m_kind.codeCaption, m_kind.seekForm), 0, 2);
    auto *name = line(m_kind.nameCaption, m_kind.nameField, 2, 3);
    name->penablephrase = m_kind.customer;
    name->text1()->installEventFilter(this);
    name->text1()->setProperty("leaveName", true);
    ++r;
    line(u"簡        稱"_s, u"shortname"_s, 0);
    line(u"統一編號"_s, u"idno"_s, 1);
    line(u"負  責  人"_s, u"president"_s, 2);
    line(u"聯  絡  人"_s, u"attention"_s, 3);
    ++r;
    for (const QString &f : {u"tel1"_s, u"tel2"_s}) {
        auto *b = line(f == u"tel1"_s ? u"電        話"_s : u"/"_s, f, f == u"tel1"_s ? 0 : 1);
        b->penablephrase = !m_kind.customer;
    }
    line(u"行        動"_s, u"mobtel"_s, 2);
    line(u"E_MAIL"_s, u"email"_s, 3, 2);
    ++r;
    for (const QString &f : {u"fax1"_s, u"fax2"_s}) {
        auto *b = line(f == u"fax1"_s ? u"傳        真"_s : u"/"_s, f, f == u"fax1"_s ? 0 : 1);
        b->penablephrase = !m_kind.customer;
    }
    line(u"郵遞區號"_s, u"areano"_s, 2);
    line(u"國  家  別"_s, u"countryno"_s, 3);
    ++r;
    for (int i = 0; i < m_kind.addressFields.size(); ++i) {
        auto *box = line(m_kind.addressCaptions.at(i), m_kind.addressFields.at(i), 0, 4);
        box->penablephrase = !m_kind.customer;
        box->text1()->setToolTip(m_kind.addressTooltip);
        // Installed after the box's own key map, so these keys are seen first and replace it.
        box->text1()->installEventFilter(this);
        m_addressBoxes << box->text1();
        auto *pad = ownButton(u"..."_s, u"addrbtn%1"_s.arg(i + 1), [this, i] { addressPad(i); });
        pad->setToolTip(u"按此鈕將出現地址輸入法"_s);
        pad->setEnabled(false);
        m_addressButtons << pad;
        place(pad, 4);
        ++r;
    }
    {
        auto *label = new QLabel(u"付款方式"_s, this);
        place(label, 0);
        auto *pay = new framework::opkey(this);
        pay->setObjectName(u"paytype"_s);
        pay->setButtons({u"貨到"_s, u"月結"_s});
        bindOption(pay, u"paytype"_s);
        place(pay, 1);
        auto *days = new framework::spin(this);
        days->setObjectName(u"payday"_s);
        days->setRange(0, 999);
        bindSpin(days, u"payday"_s);
        place(days, 2);
        place(new QLabel(u"天期票"_s, this), 3);
        ++r;
    }
    line(u"結 帳 日"_s, u"debtday"_s, 0);
    line(u"信用額度"_s, u"credit"_s, 1);
    if (m_kind.customer) {
        line(u"使用額度"_s, u"usecredit"_s, 2)->text1()->setReadOnly(true);
        line(u"折       數"_s, u"discrate"_s, 3);
        ++r;
        auto *terms = line(u"付款種類"_s, u"paytrem"_s, 0);
        terms->text1()->setToolTip(u"期票,現金,T/T,其他"_s);
        place(new QLabel(u"(空白表期票)"_s, this), 1);
        line(u"盤商等級"_s, u"outside"_s, 2)->text1()->setInputMask(u"9"_s);
        line(u"帳        號"_s, u"taccount"_s, 3);
        ++r;
        line(u"區  域  別"_s, u"placeno"_s, 0);
        auto *salesLabel = new QLabel(u"業務代號"_s, this);
        place(salesLabel, 1);
        auto *sales = addCombo(u"salesno"_s);
        sales->installEventFilter(this);
        place(sales, 2);
        // The salesperson's name is shown from the salesperson list, not stored in the row.
        auto *salesName = new framework::getkey(u"業務名稱"_s, this);
        salesName->setObjectName(u"getsalesname"_s);
        m_salesName = salesName->text1();
        m_salesName->setReadOnly(true);
        place(salesName, 3);
    } else {
        line(u"幣        別"_s, u"curtype"_s, 2);
        auto *date = line(u"建檔日期"_s, u"datadate"_s, 3);
        Q_UNUSED(date);
        place(ownButton(u"萬年曆"_s, u"calbtn"_s, [this] { calendar(); }), 4);
    }
    ++r;
    {
        auto *rem = new framework::textget(this);
        rem->setObjectName(u"rem"_s);
        rem->penablephrase = true;
        bindText(rem, u"rem"_s);
        place(new QLabel(u"備        註"_s, this), 0);
        place(rem, 1, 4);
        ++r;
    }
    // The user fields: shown and captioned by the settings.
    for (int i = 0; i < 5; ++i) {
        auto *box = line(userFieldCaption(m_kind, i), u"udcname%1"_s.arg(i + 1), i % 4);
        box->setVisible(userFieldShown(m_kind, i));
        if (i == 3)
            ++r;
    }
    ++r;
    auto *buttons = new QHBoxLayout;
    auto *copy =
        ownButton(framework::accessKeyCaption(m_kind.copyCaption, u'Q'), u"copybtn"_s, [this] { this->copy(); });
    copy->setShortcut(QKeySequence(u"Alt+Q"_s));
    buttons->addWidget(copy);
    buttons->addWidget(ownButton(u"傳郵件"_s, u"mailbtn"_s, [this] { mail(); }));
    buttons->addWidget(ownButton(u"傳簡訊"_s, u"smsbtn"_s, [this] { sms(); }));
    buttons->addWidget(ownButton(u"留言"_s, u"msgbtn"_s, [this] { message(); }));
    buttons->addWidget(ownButton(u"撥號"_s, u"dialbtn"_s, [this] { dial(); }));
    if (m_kind.customer) {
        auto *stock = ownButton(u"寄售庫存"_s, u"cgoodsbtn"_s, [this] { counterStock(); });
        stock->setToolTip(u"查詢各貨品寄售庫存"_s);
        buttons->addWidget(stock);
        buttons->addWidget(ownButton(u"銷貨"_s, u"salebtn"_s, [this] { toSales(); }));
        auto *moreButton = ownButton(u"MORE"_s, u"morebtn"_s, [this] { more(); });
        moreButton->setToolTip(u"輸入其他資料欄位"_s);
        buttons->addWidget(moreButton);
    }
    grid->addLayout(buttons, r, 0, 1, 5);
    ++r;
    makeBars(grid, r, m_kind.helpTopic);

    // The toolbar's buttons with the window's additions.
    framework::cmdmenu *bar = toolbar();
    bar->setClickHandler(framework::cmdmenu::New, [this] {
        setAddressButtons(true);
        toolbar()->baseNew();
        if (!m_kind.customer && framework::acceptsInput(pcondflag()))
            setField(u"datadate"_s, m_today);
    });
    bar->setClickHandler(framework::cmdmenu::Edit, [this] {
        setAddressButtons(true);
        toolbar()->baseEdit();
    });
    bar->setClickHandler(framework::cmdmenu::Save, [this] {
        save(m_kind.blankSaveMessage, [this] {
            setAddressButtons(false);
            if (!m_kind.customer)
                runtime::env()._xtelstatus = u"0"_s;
        });
    });
    bar->setClickHandler(framework::cmdmenu::Undo, [this] {
        setAddressButtons(false);
        toolbar()->baseUndo();
    });
    bar->setClickHandler(framework::cmdmenu::Search, [this] { search(); });
    bar->setClickHandler(framework::cmdmenu::Print, [this] {
        framework::openWindowNamed(m_kind.printForm, {}, framework::WindowModality::Modal, this);
    });
    bar->setClickHandler(framework::cmdmenu::Close, [this] { closeWindow(); });
    pointer()->setClickHandler(framework::fpointer::Browse, [this] { browse(); });
}

void PartnerWindow::openTables()
{
    if (m_kind.customer)
        fillSalesList(session(), findChild<framework::combo *>(u"salesno"_s));
}

bool PartnerWindow::Init(const QVariantList &args)
{
    initRights(args);
    m_today = runtime::env()._xtoday;
    const QString code = args.size() >= 3 ? args.at(2).toString() : QString();
    const QString number = args.size() >= 4 ? args.at(3).toString() : QString();
    if (!code.trimmed().isEmpty()) {
        moveToCode(code.trimmed());
        if (!number.trimmed().isEmpty())
            m_pmsgtno = number;
        else
            setWindowModality(Qt::ApplicationModal);
    } else {
        moveToCode(QString());
    }
    runtime::env()._xtelstatus = u"1"_s;
    setAddressButtons(false);
    return true;
}

void PartnerWindow::closeWindow()
{
    runtime::env()._xtelstatus = u"0"_s;
    runtime::env()._xcallids.fill(0);
    toolbar()->baseClose();
}

void PartnerWindow::setAddressButtons(bool on)
{
    for (QPushButton *b : std::as_const(m_addressButtons))
        b->setEnabled(on);
}

void PartnerWindow::stateChanged(int state)
{
    if (!framework::acceptsInput(state))
        setAddressButtons(false);
}

void PartnerWindow::afterShow()
{
    if (m_salesName && session())
        m_salesName->setText(salesNameOf(session(), text(u"salesno"_s)));
}

void PartnerWindow::leaveName()
{
    fillShortName(*this, m_kind.nameField);
}

void PartnerWindow::leaveSales()
{
    auto *box = findChild<framework::combo *>(u"salesno"_s);
    const QString name = box ? salesNameOf(session(), box->currentText()) : QString();
    if (m_salesName && !name.isEmpty())
        m_salesName->setText(name);
}

bool PartnerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched->property("leaveName").toBool())
        leaveName();
    if (event->type() == QEvent::FocusOut && watched->objectName() == u"salesno"_s)
        leaveSales();
    if (event->type() == QEvent::KeyPress) {
        const int index = m_addressBoxes.indexOf(qobject_cast<QLineEdit *>(watched));
        if (index >= 0) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key >= Qt::Key_F3 && key <= Qt::Key_F12) {
                addressKey(index, key - Qt::Key_F1 + 1);
                return true; // in the address boxes the function keys mean only the address keys
            }
        }
    }
    return MasterForm::eventFilter(watched, event);
}

bool PartnerWindow::addressKey(int index, int fkey)
{
    return applyAddressKey(*this, m_kind.addressFields, index, fkey);
}

void PartnerWindow::addressPad(int index)
{
    applyAddressPad(*this, m_kind.addressFields, m_addressBoxes.value(index), index);
}

void PartnerWindow::copy()
{
    // The box in hand is left first, as when the button takes the focus.
    if (!framework::acceptsInput(pcondflag()) || !checkLeaving())
        return;
    if (typedCode().isEmpty()) {
        runtime::msgbox(m_kind.blankCopyMessage);
        return;
    }
    const QString code = framework::callWindow(m_kind.copyForm, {}, this).value_or(QString());
    if (code.trimmed().isEmpty())
        return;
    copyFrom(code, m_kind.copyFields);
}

void PartnerWindow::dial()
{
    if (runtime::getNmark(u'5', 1, 1) != u"3"_s) {
        runtime::msgbox(u"S 撥號功能只在經由電話主機撥號的來電顯示模式下使用"_s);
        return;
    }
    const database::rules::PartnerNumbers numbers{text(u"tel1"_s), text(u"tel2"_s), text(u"mobtel"_s),
                                                  text(u"tellist"_s)};
    if (database::rules::dialText(numbers).trimmed().isEmpty()) {
        runtime::msgbox(u"S 未輸入任何電話可以撥號"_s);
        return;
    }
    const QString file = runtime::tempfile(u'F');
    QString error;
    engine::TableCursor *t = runtime::createdbf(*session(), file, {u"tel C(30)"_s, u"rem C(30)"_s}, &error);
    if (!t) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    for (const QString &piece : database::rules::dialList(numbers)) {
        t->appendBlank();
        t->replace({{u"tel"_s, piece}});
    }
    t->first();
    framework::callDialog(u"callout"_s, {}, this);
    runtime::erasetemp(*session(), file);
    reselect();
}

void PartnerWindow::reselect()
{
    // The windows opened here may select another alias; the window's table is its own cursor, so it
    // only needs to be shown again.
    framework::refreshForm(this);
}

void PartnerWindow::message()
{
    session()->setVariable(u"cTtype"_s, m_kind.partnerKind);
    session()->setVariable(u"cTno"_s, codeBox()->value());
    session()->setVariable(u"cTname"_s, text(m_kind.nameField));
    framework::callDialog(u"addmsg"_s, {m_pmsgtno}, this);
    m_pmsgtno.clear();
    reselect();
}

void PartnerWindow::mail()
{
    if (pcondflag() != framework::CondBrowsing && pcondflag() != framework::CondDeleting)
        return;
    session()->setVariable(u"cTtype"_s, m_kind.partnerKind);
    session()->setVariable(u"cTno"_s, codeBox()->value());
    session()->setVariable(u"cTname"_s, text(m_kind.nameField));
    session()->setVariable(u"cEmail"_s, text(u"email"_s));
    framework::callDialog(u"addmail"_s, {}, this);
    reselect();
}

void PartnerWindow::sms()
{
    if (pcondflag() != framework::CondBrowsing && pcondflag() != framework::CondDeleting)
        return;
    framework::callDialog(u"addmsg2"_s, {text(u"mobtel"_s)}, this);
    reselect();
}

void PartnerWindow::counterStock()
{
    engine::Database &db = session()->database();
    const engine::TableDef *cgoods = db.table(u"CGOODS"_s);
    if (!cgoods) {
        // The consignment database is not part of this data folder yet.
        runtime::msgbox(u"S 寄售資料庫尚未建立,無法查詢寄售庫存"_s);
        return;
    }
    engine::TableDef copyDef = *cgoods;
    copyDef.name = db.uniqueTempName(u"_CG"_s);
    QString error;
    if (!db.createCursorTable(copyDef, &error)) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    QStringList cols;
    for (const engine::FieldDef &f : cgoods->fields)
        cols << quoted(f.name);
    const QString schema = engine::Database::schemaFor(db.databaseOf(u"CGOODS"_s));
    if (!db.exec(u"INSERT INTO temp.%1 (%2) SELECT %2 FROM %3.%4 WHERE ctmno = ? ORDER BY goodno"_s.arg(
                     quoted(copyDef.name), cols.join(u','), schema, quoted(cgoods->name)),
                 {codeBox()->value().left(10)}, &error)) {
        // An unreadable counter stock is not an empty one.
        runtime::msgbox(u"W"_s + error);
    } else if (db.scalar(u"SELECT count(*) FROM temp.%1"_s.arg(quoted(copyDef.name))).toLongLong() == 0) {
        runtime::msgbox(u"S 無寄售庫存"_s);
    } else if (session()->useTable(copyDef.name, copyDef.name)) {
        session()->setVariable(u"cSelectedAlias"_s, copyDef.name);
        framework::callWindow(u"lookcqty"_s, {}, this);
        session()->close(copyDef.name);
    }
    db.dropTempTable(copyDef.name);
    reselect();
}

void PartnerWindow::toSales()
{
    if (framework::acceptsInput(pcondflag())) {
        runtime::msgbox(u"S 查詢狀態下才可轉銷貨"_s);
        return;
    }
    framework::openWindowNamed(u"output"_s, {2, 2, codeBox()->value()}, framework::WindowModality::AsRegistered, this);
}

void PartnerWindow::more()
{
    framework::callWindow(u"ctmm"_s, {pcondflag()}, this);
    framework::refreshForm(this);
}

void PartnerWindow::search()
{
    // The condition window takes the preset code and hands back the chosen one (the preset when none).
    const QString blank(10, u' ');
    const std::optional<QString> chosen = framework::callWindow(m_kind.searchForm, {blank}, this);
    session()->setVariable(m_kind.codeVariable, chosen.value_or(blank));
    showSearchResult(m_kind.codeVariable);
}

void PartnerWindow::browse()
{
    const std::optional<QString> chosen = browseMaster(m_kind.browseForm, this);
    session()->setVariable(m_kind.codeVariable, chosen.value_or(QString(10, u' ')));
    // A browse left by its quit button or its close box chose nothing: the window stays on its row.
    if (chosen && !chosen->trimmed().isEmpty())
        showSearchResult(m_kind.codeVariable);
}

void PartnerWindow::calendar()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    const std::optional<QString> picked =
        framework::callWindow(u"qvcalendar"_s, {runtime::dtoc(field(u"datadate"_s).toDate())}, this);
    if (picked && !picked->trimmed().isEmpty() && *picked != u"NOSHOW"_s)
        setField(u"datadate"_s, runtime::ctod(*picked));
    framework::refreshForm(this);
}

} // namespace masters
