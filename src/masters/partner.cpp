#include "masters/partner.h"

#include "masters/browsegrids.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cmdmenu.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "masters/getaddr.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

QString quoted(const QString &name)
{
    return u"\""_s + name + u"\""_s;
}

// The value a box shows for a field of the row.
QString shownText(const QVariant &v, const engine::FieldDef *def)
{
    if (!def)
        return v.toString();
    switch (def->type) {
    case engine::FieldType::Numeric:
        return v.value<engine::Decimal>().toString(def->decimals);
    case engine::FieldType::Date:
        return runtime::dtoc(v.toDate());
    case engine::FieldType::Char:
        return engine::big5::rtrim(v.toString());
    default:
        return v.toString();
    }
}

QVariant storedValue(const QString &text, const engine::FieldDef *def)
{
    if (!def)
        return text;
    switch (def->type) {
    case engine::FieldType::Numeric:
        return QVariant::fromValue(engine::Decimal::fromString(text.trimmed().isEmpty() ? u"0"_s : text.trimmed()));
    case engine::FieldType::Integer:
        return text.trimmed().toLongLong();
    case engine::FieldType::Date:
        return runtime::ctod(text);
    default:
        return text;
    }
}

} // namespace

// --- MasterForm ---------------------------------------------------------------------------------------------

MasterForm::MasterForm(const QString &formSetName, MasterTable table, QWidget *parent)
    : stdforms(formSetName, parent), m_table(std::move(table))
{
    setPtablename(m_table.alias);
    setPmainfield(m_table.keyField);
    setPotom(false);
    setPviewdbf(false);
    connect(this, &stdforms::pcondflagChanged, this, [this](int s) { stateChanged(s); });
}

engine::ViewCursor *MasterForm::row() const
{
    return session() ? session()->viewCursor(m_table.alias) : nullptr;
}

QString MasterForm::typedCode() const
{
    return m_code ? m_code->value().trimmed() : QString();
}

void MasterForm::load()
{
    usePrivateSession();
    QString error;
    if (!session()->useBufferedTable(m_table.table, m_table.alias, engine::Buffering::Row, m_table.tag, &error))
        qWarning().noquote() << "master window: cannot open" << m_table.table << error;
    openTables();
    fitBoxesToFields();
    if (engine::ViewCursor *v = row())
        v->first();
}

void MasterForm::fitBoxesToFields()
{
    engine::ViewCursor *v = row();
    if (!v)
        return;
    // Each box takes what its field holds: text up to the field's width, numbers and dates in their masks (a
    // number shown in the settings' decimals takes that many, as getimk builds its mask).
    for (const Binding &b : std::as_const(m_bindings)) {
        auto *line = qobject_cast<QLineEdit *>(b.box);
        const engine::FieldDef *def = line ? v->field(b.field) : nullptr;
        if (!def)
            continue;
        engine::FieldDef shown = *def;
        if (const auto d = m_decimals.constFind(b.field.toLower());
            d != m_decimals.constEnd() && def->type == engine::FieldType::Numeric)
            shown.decimals = *d;
        framework::fitToField(line, shown);
    }
    if (const engine::FieldDef *key = m_code ? v->field(m_table.keyField) : nullptr)
        framework::fitToField(m_code->text1(), *key);
}

bool MasterForm::event(QEvent *e)
{
    if (e->type() == framework::formRefreshEventType() && session() && row()) {
        showRow();
        afterShow();
    }
    return stdforms::event(e);
}

framework::fgetkey *MasterForm::makeCodeBox(const QString &caption, const QString &searchWindow)
{
    m_code = new framework::fgetkey(this);
    m_code->setObjectName(u"fgetkey1"_s);
    m_code->setCaption(caption);
    m_code->setPshowform(searchWindow);
    m_code->setPshowselect(m_table.table);
    m_code->setPshoworder(m_table.tag);
    m_code->setPshowkey(m_table.keyField);
    m_code->setPmainkey(true);
    m_code->setControlSource(m_table.alias + u"."_s + m_table.keyField);
    // The code is checked against the stored rows, not the window's own buffer: the buffer's new row holds
    // the typed code already.
    m_code->core()->replaceValid = [this] { return leaveCode(); };
    return m_code;
}

bool MasterForm::leaveCode()
{
    framework::KeyBoxCore *core = m_code->core();
    // A code taken from the search window passes without a look-up, except that a new code must not be on
    // file however it was entered.
    core->takeSearchMarker();
    if (pcondflag() == framework::CondAdding && !typedCode().isEmpty() && codeOnFile(m_code->value(), true)) {
        runtime::msgbox(u"W此編號已存在檔內"_s);
        return false;
    }
    core->writeSource();
    return true;
}

framework::getkey *MasterForm::addLine(QGridLayout *grid, int rowNo, const QString &caption, const QString &f, int col,
                                       int span)
{
    auto *box = new framework::getkey(caption, this);
    box->setObjectName(u"get"_s + f);
    bindLine(box->text1(), f);
    grid->addWidget(box, rowNo, col, 1, span);
    return box;
}

framework::combo *MasterForm::addCombo(const QString &f)
{
    auto *box = new framework::combo(this);
    box->setObjectName(f);
    box->setEditable(true);
    bindCombo(box, f);
    return box;
}

void MasterForm::makeBars(QGridLayout *grid, int rowNo, const QString &helpTopic)
{
    m_pointer = new framework::fpointer(this);
    m_pointer->setObjectName(u"fpointer1"_s);
    m_pointer->takeViewsFrom(*this);
    m_pointer->setPmainkey(m_table.keyField);
    m_toolbar = new framework::cmdmenu(this);
    m_toolbar->setObjectName(u"cmdmenu1"_s);
    // The bars side by side and the help panel on a row of its own under them, so nothing lies over a
    // toolbar button and the window still fits a 1,366-pixel screen.
    const int columns = grid->columnCount();
    auto *bars = new QHBoxLayout;
    bars->addWidget(m_pointer);
    bars->addWidget(m_toolbar);
    bars->addStretch();
    grid->addLayout(bars, rowNo, 0, 1, columns);
    if (helpTopic.isEmpty())
        return;
    auto *help = new framework::fhelp(this);
    help->setObjectName(u"fhelp1"_s);
    help->ptopic = helpTopic;
    grid->addWidget(help, rowNo + 1, 0, 1, columns, Qt::AlignRight);
}

bool MasterForm::codeOnFile(const QString &code, bool exceptCurrent) const
{
    if (!session())
        return false;
    engine::Database &db = session()->database();
    const engine::TableDef *def = db.table(m_table.table);
    const engine::FieldDef *key = def ? def->field(m_table.keyField) : nullptr;
    if (!key)
        return false;
    QVariant v;
    if (!engine::normalize(code, *key, &v, nullptr))
        return false;
    QString sql = u"SELECT 1 FROM %1 WHERE %2 = ?"_s.arg(quoted(def->name), quoted(key->name));
    QVariantList params{engine::storedForm(v, *key)};
    const qint64 own = exceptCurrent && row() ? row()->recno() : 0;
    if (own > 0) {
        sql += u" AND recno <> ?"_s;
        params << own;
    }
    return db.scalar(sql + u" LIMIT 1"_s, params).isValid();
}

bool MasterForm::moveToCode(const QString &code)
{
    engine::ViewCursor *v = row();
    if (!v)
        return false;
    const bool found =
        !code.trimmed().isEmpty() && v->locate(m_table.keyField, engine::big5::rtrim(code.left(m_table.keyWidth)));
    if (!found)
        v->first();
    framework::refreshForm(this);
    return found;
}

void MasterForm::showSearchResult(const QString &variable)
{
    const QString code = session() ? session()->variable(variable).toString() : QString();
    moveToCode(code);
}

bool MasterForm::copyFrom(const QString &code, const QStringList &fields)
{
    engine::ViewCursor *v = row();
    if (!v || !session())
        return false;
    engine::DataSession probe(session()->database());
    engine::TableCursor *t = probe.useTable(m_table.table, u"copysource"_s);
    if (!t || !t->setOrder(m_table.tag) || !t->seek({code.left(m_table.keyWidth)}))
        return false;
    for (const QString &f : fields)
        v->setValue(f, t->value(f));
    framework::refreshForm(this);
    return true;
}

QVariant MasterForm::field(const QString &name) const
{
    engine::ViewCursor *v = row();
    return v && !v->eof() ? v->value(name) : QVariant();
}

QString MasterForm::text(const QString &name) const
{
    engine::ViewCursor *v = row();
    return v && !v->eof() ? v->value(name).toString() : QString();
}

bool MasterForm::setField(const QString &name, const QVariant &value)
{
    engine::ViewCursor *v = row();
    if (!v || v->eof())
        return false;
    const bool ok = v->setValue(name, value);
    for (const Binding &b : std::as_const(m_bindings))
        if (b.field.compare(name, Qt::CaseInsensitive) == 0)
            readBox(b);
    return ok;
}

void MasterForm::bindLine(QLineEdit *box, const QString &f)
{
    m_bindings.push_back({box, f});
    connect(box, &QLineEdit::textEdited, this, [this, box, f] { writeBox({box, f}); });
}

void MasterForm::bindText(QPlainTextEdit *box, const QString &f)
{
    m_bindings.push_back({box, f});
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, f] { writeBox({box, f}); });
}

void MasterForm::bindSpin(QSpinBox *box, const QString &f)
{
    m_bindings.push_back({box, f});
    connect(box, &QSpinBox::valueChanged, this, [this, box, f] { writeBox({box, f}); });
}

void MasterForm::bindOption(framework::opkey *box, const QString &f)
{
    m_bindings.push_back({box, f});
    connect(box, &framework::opkey::valueChanged, this, [this, box, f] { writeBox({box, f}); });
}

void MasterForm::bindCheck(framework::chkbox *box, const QString &f)
{
    m_bindings.push_back({box, f});
    connect(box, &QCheckBox::toggled, this, [this, box, f] { writeBox({box, f}); });
}

void MasterForm::bindCombo(framework::combo *box, const QString &f)
{
    m_bindings.push_back({box, f});
    connect(box, &framework::combo::valueChanged, this, [this, box, f] { writeBox({box, f}); });
}

QWidget *MasterForm::boxOf(const QString &f) const
{
    for (const Binding &b : m_bindings)
        if (b.field.compare(f, Qt::CaseInsensitive) == 0)
            return b.box;
    return nullptr;
}

void MasterForm::writeBox(const Binding &b)
{
    engine::ViewCursor *v = row();
    if (m_showing || !b.box || !v || v->eof() || !framework::acceptsInput(pcondflag()))
        return;
    const engine::FieldDef *def = v->field(b.field);
    QVariant value;
    if (auto *line = qobject_cast<QLineEdit *>(b.box))
        value = storedValue(line->text(), def);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(b.box))
        value = edit->toPlainText();
    else if (auto *sp = qobject_cast<QSpinBox *>(b.box))
        value = storedValue(QString::number(sp->value()), def);
    else if (auto *op = qobject_cast<framework::opkey *>(b.box))
        value = storedValue(QString::number(op->value()), def);
    else if (auto *ch = qobject_cast<QCheckBox *>(b.box))
        value = storedValue(ch->isChecked() ? u"1"_s : u"0"_s, def);
    else if (auto *co = qobject_cast<framework::combo *>(b.box))
        value = co->value();
    QString error;
    if (!v->setValue(b.field, value, &error))
        qInfo().noquote() << "master window: field not taken" << b.field << error;
}

void MasterForm::readBox(const Binding &b)
{
    engine::ViewCursor *v = row();
    if (!b.box || !v)
        return;
    const QVariant value = v->eof() ? QVariant() : v->value(b.field);
    const engine::FieldDef *def = v->field(b.field);
    m_showing = true;
    if (auto *line = qobject_cast<QLineEdit *>(b.box)) {
        QString shown = v->eof() ? QString() : shownText(value, def);
        if (const auto d = m_decimals.constFind(b.field.toLower());
            d != m_decimals.constEnd() && !v->eof() && def && def->type == engine::FieldType::Numeric)
            shown = value.value<engine::Decimal>().toString(*d);
        line->setText(shown);
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(b.box))
        edit->setPlainText(value.toString());
    else if (auto *sp = qobject_cast<QSpinBox *>(b.box))
        sp->setValue(int(value.value<engine::Decimal>().toString(0).toInt()));
    else if (auto *op = qobject_cast<framework::opkey *>(b.box))
        op->setValue(value.value<engine::Decimal>().toString(0).toInt());
    else if (auto *ch = qobject_cast<QCheckBox *>(b.box))
        ch->setChecked(def && def->type == engine::FieldType::Numeric ? !value.value<engine::Decimal>().isZero()
                                                                      : value.toLongLong() != 0);
    else if (auto *co = qobject_cast<framework::combo *>(b.box))
        co->setValue(engine::big5::rtrim(value.toString()));
    m_showing = false;
}

void MasterForm::showRow()
{
    for (const Binding &b : std::as_const(m_bindings))
        readBox(b);
}

void MasterForm::save(const QString &blankMessage, const std::function<void()> &beforeSave)
{
    if (typedCode().isEmpty()) {
        runtime::msgbox(blankMessage);
        return;
    }
    if (beforeSave)
        beforeSave();
    framework::SaveHooks hooks;
    // The code box checks the code when it is left, against what was stored then; another workstation may
    // have saved the same new code since. Checked again under the save's own write lock.
    hooks.beforeWrites = [this](QString *message) {
        if (pnewflag() && codeOnFile(text(m_table.keyField), true)) {
            *message = u"W此編號已存在檔內"_s;
            return false;
        }
        return true;
    };
    hooks.writes = {u"ST"_s};
    m_toolbar->endSave(framework::saveDocument(m_toolbar->views(), hooks));
}

// --- the two partner kinds ----------------------------------------------------------------------------------

const PartnerKind &customerKind()
{
    static const PartnerKind k = [] {
        PartnerKind p;
        p.formSetName = u"ctm"_s;
        p.caption = u"客戶基本資料管理系統"_s;
        p.partnerKind = u"客戶"_s;
        p.table = {u"CTM"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, 10};
        p.codeCaption = u"客戶代號"_s;
        p.nameField = u"ctmname"_s;
        p.nameCaption = u"客戶名稱"_s;
        p.seekForm = u"seekctm"_s;
        p.searchForm = u"ctmsfmt"_s;
        p.browseForm = u"lookctmbrs"_s;
        p.printForm = u"pctm"_s;
        p.copyForm = u"ctmcopy"_s;
        p.codeVariable = u"cCtmno"_s;
        p.blankSaveMessage = u"S 客戶代號無法為空白,故不可存檔"_s;
        p.blankCopyMessage = u"S 客戶代號無法為空白"_s;
        p.copyCaption = u"覆製"_s;
        p.addressFields = {u"addressr"_s, u"addressc"_s, u"addresss"_s, u"addresss2"_s, u"addresss3"_s};
        p.addressCaptions = {u"發票地址"_s, u"公司地址"_s, u"送貨地址 1"_s, u"2"_s, u"3"_s};
        p.addressTooltip = u"F4全部覆製,F5覆製發票地址,F6公司地址,F7送貨1,F8送貨2,F9送貨3"_s;
        p.copyFields = {u"ctmname"_s,   u"addressr"_s,  u"addressc"_s, u"addresss"_s, u"addresss2"_s, u"addresss3"_s,
                        u"email"_s,     u"tel1"_s,      u"tel2"_s,     u"fax1"_s,     u"fax2"_s,      u"paytype"_s,
                        u"payday"_s,    u"debtday"_s,   u"rem"_s,      u"idno"_s,     u"shortname"_s, u"outside"_s,
                        u"president"_s, u"attention"_s, u"mobtel"_s,   u"taccount"_s, u"credit"_s,    u"areano"_s,
                        u"placeno"_s,   u"countryno"_s, u"discrate"_s};
        p.helpTopic = u"CH03"_s;
        p.userSwitch = 296;
        p.userCaption = {256, 264, 272, 280, 288};
        p.customer = true;
        return p;
    }();
    return k;
}

const PartnerKind &supplierKind()
{
    static const PartnerKind k = [] {
        PartnerKind p;
        p.formSetName = u"sup"_s;
        p.caption = u"廠商基本資料管理系統"_s;
        p.partnerKind = u"廠商"_s;
        p.table = {u"SUP"_s, u"sup"_s, u"supn"_s, u"supno"_s, 10};
        p.codeCaption = u"廠商代號"_s;
        p.nameField = u"supname"_s;
        p.nameCaption = u"廠商名稱"_s;
        p.seekForm = u"seeksup"_s;
        p.searchForm = u"supssfmt"_s;
        p.browseForm = u"looksupbrs"_s;
        p.printForm = u"psup"_s;
        p.copyForm = u"supcopy"_s;
        p.codeVariable = u"cSupno"_s;
        p.blankSaveMessage = u"S 廠商代號無法為空白,故不可存檔"_s;
        p.blankCopyMessage = u"S 廠商代號無法為空白"_s;
        p.copyCaption = u"複製"_s;
        p.addressFields = {u"addressr"_s, u"addressc"_s, u"addresss"_s};
        p.addressCaptions = {u"發票地址"_s, u"公司地址"_s, u"工廠地址"_s};
        p.addressTooltip = u"F4覆製全部,F5發票地址,F6公司地止,F7工廠地址"_s;
        p.copyFields = {u"supname"_s, u"addressr"_s, u"addressc"_s,  u"addresss"_s,  u"email"_s,     u"tel1"_s,
                        u"tel2"_s,    u"fax1"_s,     u"fax2"_s,      u"paytype"_s,   u"payday"_s,    u"debtday"_s,
                        u"rem"_s,     u"idno"_s,     u"shortname"_s, u"president"_s, u"attention"_s, u"mobtel"_s,
                        u"credit"_s,  u"curtype"_s,  u"countryno"_s};
        p.helpTopic = u"CH04"_s;
        p.userSwitch = 341;
        p.userCaption = {301, 309, 317, 325, 333};
        p.customer = false;
        return p;
    }();
    return k;
}

QString userFieldCaption(const PartnerKind &kind, int n)
{
    const QString caption = runtime::get2mark(kind.userCaption.at(n), 8);
    return caption.trimmed().isEmpty() ? u"自定(C%1)"_s.arg(n + 1) : caption;
}

bool userFieldShown(const PartnerKind &kind, int n)
{
    return runtime::get2mark(kind.userSwitch + n, 1) == u"1"_s;
}

// --- PartnerWindow ------------------------------------------------------------------------------------------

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

// --- pieces shared with the quick customer dialog -----------------------------------------------------------

bool applyAddressKey(MasterForm &form, const QStringList &fields, int index, int fkey)
{
    if (!framework::acceptsInput(form.pcondflag()) || index < 0 || index >= fields.size())
        return false;
    const QString own = form.text(fields.at(index));
    if (fkey == 4) {
        // Invoice, company and the first delivery (or factory) address, where blank.
        for (int i = 0; i < 3 && i < fields.size(); ++i)
            if (form.text(fields.at(i)).trimmed().isEmpty())
                form.setField(fields.at(i), own);
        return true;
    }
    const int source = fkey - 5;
    if (source < 0 || source >= fields.size())
        return false;
    form.setField(fields.at(index), form.text(fields.at(source)));
    return true;
}

void applyAddressPad(MasterForm &form, const QStringList &fields, QLineEdit *box, int index)
{
    if (!box || index < 0 || index >= fields.size() || !framework::acceptsInput(form.pcondflag()))
        return;
    const QString result = framework::callWindow(u"getaddr"_s, {}, &form).value_or(QString());
    const QString f = fields.at(index);
    if (index == 1) {
        const QString postal = postalCodeOf(result);
        if (form.text(u"areano"_s).trimmed().isEmpty() && !postal.isEmpty())
            form.setField(u"areano"_s, postal);
    }
    form.setField(f, form.text(f).trimmed() + result);
    box->setFocus();
    box->end(false);
}

void fillShortName(MasterForm &form, const QString &nameField)
{
    if (!framework::acceptsInput(form.pcondflag()))
        return;
    if (form.text(u"shortname"_s).trimmed().isEmpty()) {
        // Eight bytes of the name in the stored code page: a Chinese name gives four characters.
        form.setField(u"shortname"_s, engine::big5::cut(form.text(nameField), 8));
    }
}

void fillSalesList(engine::DataSession *session, framework::combo *box)
{
    engine::TableCursor *sales = session ? session->useTable(u"SALES"_s, u"sales"_s) : nullptr;
    if (!sales || !box)
        return;
    sales->setOrder(u"salesn"_s);
    for (bool more = sales->first(); more; more = sales->next())
        box->addItem(sales->text(u"salesno"_s), sales->text(u"salesname"_s));
    box->setCurrentIndex(-1);
}

QString salesNameOf(engine::DataSession *session, const QString &code)
{
    engine::TableCursor *sales = session ? session->tableCursor(u"sales"_s) : nullptr;
    if (!sales || code.trimmed().isEmpty() || !sales->setOrder(u"salesn"_s) || !sales->seek({code}))
        return QString();
    return sales->text(u"salesname"_s);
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

QString PartnerWindow::dialList() const
{
    QString list;
    for (const QString &f : {u"tel1"_s, u"tel2"_s, u"mobtel"_s}) {
        const QString t = text(f).trimmed();
        if (!t.isEmpty())
            list += t + u","_s;
    }
    return list + text(u"tellist"_s).trimmed();
}

QStringList PartnerWindow::dialPieces(const QString &list)
{
    QStringList pieces = list.split(u',');
    pieces.removeLast(); // what follows the last comma is not a number of the list
    return pieces;
}

void PartnerWindow::dial()
{
    if (runtime::getNmark(u'5', 1, 1) != u"3"_s) {
        runtime::msgbox(u"S 撥號功能只在經由電話主機撥號的來電顯示模式下使用"_s);
        return;
    }
    const QString list = dialList();
    if (list.trimmed().isEmpty()) {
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
    for (const QString &piece : dialPieces(list)) {
        t->appendBlank();
        t->replace({{u"tel"_s, piece}});
    }
    t->first();
    framework::callWindow(u"callout"_s, {}, this);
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
    framework::callWindow(u"addmsg"_s, {m_pmsgtno}, this);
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
    framework::callWindow(u"addmail"_s, {}, this);
    reselect();
}

void PartnerWindow::sms()
{
    if (pcondflag() != framework::CondBrowsing && pcondflag() != framework::CondDeleting)
        return;
    framework::callWindow(u"addmsg2"_s, {text(u"mobtel"_s)}, this);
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

// --- second pages -------------------------------------------------------------------------------------------

RowPage::RowPage(const QString &formSetName, const QString &caption, const QString &alias,
                 const QList<QPair<QString, QString>> &fields, const QString &closeCaption, QWidget *parent)
    : stdforms(formSetName, parent), m_alias(alias)
{
    setCaption(caption);
    setWindowModality(Qt::ApplicationModal);
    auto *grid = new QGridLayout(this);
    int r = 0;
    for (const auto &[boxCaption, f] : fields) {
        auto *box = new framework::getkey(boxCaption, this);
        box->setObjectName(u"get"_s + f);
        box->penablephrase = true;
        grid->addWidget(box, r++, 0);
        m_boxes.push_back({box->text1(), f});
    }
    auto *ok = new framework::scmdbtn(this);
    ok->setObjectName(u"okbtn"_s);
    ok->setText(closeCaption);
    grid->addWidget(ok, r, 0);
    connect(ok, &QPushButton::clicked, this, [this] { release(); });
}

QLineEdit *RowPage::box(const QString &f) const
{
    for (const auto &[b, name] : m_boxes)
        if (name == f)
            return b;
    return nullptr;
}

void RowPage::fillDateOnFocus(const QString &f)
{
    m_dateField = f;
    if (QLineEdit *b = box(f))
        b->installEventFilter(this);
}

bool RowPage::Init(const QVariantList &args)
{
    setPcondflag(args.isEmpty() ? framework::CondBrowsing : args.at(0).toInt());
    engine::ViewCursor *v = session() ? session()->viewCursor(m_alias) : nullptr;
    for (const auto &[box, f] : std::as_const(m_boxes)) {
        const engine::FieldDef *def = v ? v->field(f) : nullptr;
        if (def)
            framework::fitToField(box, *def);
        box->setText(v && !v->eof() ? shownText(v->value(f), def) : QString());
        QLineEdit *b = box;
        const QString fieldName = f;
        connect(b, &QLineEdit::textEdited, this, [this, b, fieldName, def] {
            engine::ViewCursor *c = session() ? session()->viewCursor(m_alias) : nullptr;
            if (c && !c->eof() && framework::acceptsInput(pcondflag()))
                c->setValue(fieldName, storedValue(b->text(), def));
        });
    }
    return true;
}

bool RowPage::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *date = box(m_dateField);
    if (event->type() == QEvent::FocusIn && watched == date && framework::acceptsInput(pcondflag())) {
        engine::ViewCursor *c = session() ? session()->viewCursor(m_alias) : nullptr;
        if (c && !c->eof() && c->value(m_dateField).toDate().isNull()) {
            c->setValue(m_dateField, runtime::env()._xtoday);
            date->setText(runtime::dtoc(runtime::env()._xtoday));
        }
    }
    return stdforms::eventFilter(watched, event);
}

RowPage *makeCustomerMore()
{
    return new RowPage(u"ctmm"_s, u"客戶基本資料"_s, u"ctm"_s,
                       {{u"英文名稱"_s, u"ectmname"_s},
                        {u"英文簡稱"_s, u"abbrname"_s},
                        {u"英文地址1"_s, u"addr1"_s},
                        {u"2"_s, u"addr2"_s},
                        {u"3"_s, u"addr3"_s},
                        {u"4"_s, u"addr4"_s},
                        {u"公司網址"_s, u"website"_s}},
                       u"確  定"_s);
}

} // namespace masters
