#include "maintenance/usermark.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "maintenance/lookusermarkbrs.h"
#include "maintenance/rightstemplates.h"
#include "runtime/login.h"
#include "runtime/msgbox.h"
#include "runtime/passwords.h"
#include "runtime/settings.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

const QString kUsers = u"usermark_v"_s;
const QString kRights = u"useritem_v"_s;
const QString kSalesAlias = u"usermark_sales"_s;
const QString kCodesAlias = u"usermark_codes"_s;
constexpr int kFlags = 10;
constexpr int kPasswordLength = 15;

QString flagField(int n)
{
    return u"ok%1"_s.arg(n);
}

QString noBlanks(QString s)
{
    return s.remove(u' ');
}

} // namespace

usermark::usermark() : stdforms(u"usermark"_s)
{
    setCaption(u"系統權限設定"_s);
    setPtablename(kUsers);
    setPitemtable(kRights);
    setPmainfield(u"logno"_s);
    setPotom(true);
    setPviewdbf(true);

    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QGridLayout;
    m_code = new framework::fgetkey(this);
    m_code->setObjectName(u"fgetkey1"_s);
    m_code->setCaption(u"使用識別碼"_s);
    m_code->setPshowform(u"seekuser"_s);
    m_code->setPshowselect(u"usermark"_s);
    m_code->setPshoworder(QString());
    m_code->setPshowkey(u"logno"_s);
    m_code->setPmainkey(true);
    m_code->setControlSource(kUsers + u".logno"_s);
    m_code->text1()->setMaxLength(20);
    m_name = new framework::getkey(u"名    稱"_s, this);
    m_name->setObjectName(u"logname"_s);
    auto *passwordRow = new QWidget(this);
    auto *pl = new QHBoxLayout(passwordRow);
    pl->setContentsMargins(0, 0, 0, 0);
    auto *passwordLabel = new framework::slabel(passwordRow);
    passwordLabel->setText(u"使用者密碼"_s);
    auto *password = new framework::stextbox(passwordRow);
    password->setObjectName(u"password"_s);
    password->penablephrase = false;
    password->setEchoMode(QLineEdit::Password);
    password->setMaxLength(kPasswordLength);
    m_password = password;
    pl->addWidget(passwordLabel);
    pl->addWidget(password, 1);
    m_address = new framework::getkey(u"地      址"_s, this);
    m_address->setObjectName(u"address"_s);
    m_tel = new framework::getkey(u"連絡電話"_s, this);
    m_tel->setObjectName(u"tel"_s);
    m_dept = new framework::getkey(u"部    門"_s, this);
    m_dept->setObjectName(u"deptno"_s);
    m_extension = new framework::getkey(u"分機號碼"_s, this);
    m_extension->setObjectName(u"telidno"_s);
    m_extension->setVisible(runtime::getNmark(u'5', 1, 1) != u"0"_s);
    m_cost = new framework::chkbox(u"顯示成本"_s, this);
    m_cost->setObjectName(u"costmark"_s);
    m_sales = new framework::chkbox(u"更新業務"_s, this);
    m_sales->setObjectName(u"salesmark"_s);
    auto *remarkLabel = new framework::slabel(this);
    remarkLabel->setText(u"備    註"_s);
    m_remark = new framework::textget(this);
    m_remark->setObjectName(u"rem"_s);
    m_remark->setMaximumHeight(60);
    boxes->addWidget(m_code, 0, 0);
    boxes->addWidget(m_name, 0, 1);
    boxes->addWidget(passwordRow, 1, 0);
    boxes->addWidget(m_dept, 1, 1);
    boxes->addWidget(m_address, 2, 0);
    boxes->addWidget(m_tel, 2, 1);
    boxes->addWidget(m_extension, 3, 0);
    auto *checks = new QHBoxLayout;
    checks->addWidget(m_cost);
    checks->addWidget(m_sales);
    checks->addStretch(1);
    boxes->addLayout(checks, 3, 1);
    boxes->addWidget(remarkLabel, 4, 0, Qt::AlignTop);
    boxes->addWidget(m_remark, 4, 1);
    layout->addLayout(boxes);

    m_grid = new framework::xbrowse(this);
    m_grid->setObjectName(u"xbrowse1"_s);
    m_grid->setPbrowselect(kRights);
    QList<framework::CursorModel::Column> columns{{u"funno"_s, u"代 號"_s, false, 50},
                                                  {u"funname"_s, u"功 能 名 稱"_s, false, 180}};
    const QStringList flagCaptions{u"可用"_s, u"新增"_s, u"查詢"_s, u"修改"_s, u"刪除"_s,
                                   u"列印"_s, u"調整"_s, u"預1"_s,  u"預2"_s,  u"預3"_s};
    for (int i = 0; i < kFlags; ++i)
        columns.append({flagField(i), flagCaptions.at(i), true, 40, true});
    columns.append({u"rem"_s, u"特  別  說  明"_s, false, 180});
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(u"0011111111110"_s);
    // Rights rows come only from the function template.
    for (QWidget *b : {static_cast<QWidget *>(m_grid->scmdbtn1()), static_cast<QWidget *>(m_grid->scmdbtn2()),
                       static_cast<QWidget *>(m_grid->scmdbtn3())})
        setButtonVisible(b, false);
    layout->addWidget(m_grid, 1);

    auto *bottom = new QHBoxLayout;
    m_pointer = new framework::fpointer(this);
    m_pointer->setObjectName(u"fpointer1"_s);
    m_pointer->takeViewsFrom(*this);
    m_pointer->setPmainkey(u"logno"_s);
    m_pointer->setPgridname(1, u"form1.xbrowse1"_s);
    m_toolbar = new framework::cmdmenu(this);
    m_toolbar->setObjectName(u"cmdmenu1"_s);
    for (framework::cmdmenu::Button b : {framework::cmdmenu::Search, framework::cmdmenu::Adjust})
        setButtonVisible(m_toolbar->button(b), false);
    m_help = new framework::fhelp(this);
    bottom->addWidget(m_pointer);
    bottom->addWidget(m_toolbar);
    bottom->addStretch(1);
    bottom->addWidget(m_help);
    layout->addLayout(bottom);

    m_toolbar->setClickHandler(framework::cmdmenu::New, [this] { newUser(); });
    m_toolbar->setClickHandler(framework::cmdmenu::Edit, [this] { editUser(); });
    m_toolbar->setClickHandler(framework::cmdmenu::Save, [this] { saveUser(); });
    m_toolbar->setClickHandler(framework::cmdmenu::Print, [this] { printUser(); });
    m_pointer->setClickHandler(framework::fpointer::Browse, [this] { browseUsers(); });
    connect(m_grid->model(), &framework::CursorModel::cellEdited, this, [this](int row, int column) {
        if (column == ColFirstFlag)
            usableClicked(row);
    });
    resize(820, 600);
}

void usermark::load()
{
    engine::DataSession *s = usePrivateSession();
    if (!s)
        return;
    s->useView(u"USERMARK_V"_s, kUsers, engine::Buffering::Row);
    s->useView(u"USERITEM_V"_s, kRights, engine::Buffering::Table);
    s->useTable(u"SALES"_s, kSalesAlias);
    s->useTable(u"USERMARK"_s, kCodesAlias);
}

bool usermark::event(QEvent *e)
{
    if (e->type() == framework::formRefreshEventType() && session())
        showUser();
    return stdforms::event(e);
}

void usermark::showUser()
{
    engine::ViewCursor *u = session()->viewCursor(kUsers);
    if (!u)
        return;
    const bool row = !u->eof() && !u->bof();
    auto text = [&](const QString &field) { return row ? u->text(field) : QString(); };
    m_name->setValue(text(u"logname"_s));
    m_address->setValue(text(u"address"_s));
    m_tel->setValue(text(u"tel"_s));
    m_dept->setValue(text(u"deptno"_s));
    m_extension->setValue(text(u"telidno"_s));
    m_remark->setPlainText(text(u"rem"_s));
    m_cost->setChecked(row && u->number(u"costmark"_s) == engine::Decimal::fromInt(1));
    // The stored password is never shown: the box is empty whenever a user is shown.
    m_password->clear();
}

void usermark::writeBoxes()
{
    engine::ViewCursor *u = session()->viewCursor(kUsers);
    if (!u || u->eof())
        return;
    u->setValue(u"logno"_s, m_code->value());
    u->setValue(u"logname"_s, m_name->value());
    u->setValue(u"address"_s, m_address->value());
    u->setValue(u"tel"_s, m_tel->value());
    u->setValue(u"deptno"_s, m_dept->value());
    u->setValue(u"telidno"_s, m_extension->value());
    u->setValue(u"rem"_s, m_remark->toPlainText());
    u->setValue(u"costmark"_s, QVariant::fromValue(engine::Decimal::fromInt(m_cost->isChecked() ? 1 : 0)));
}

void usermark::rightsToFirstRow()
{
    if (engine::ViewCursor *r = session()->viewCursor(kRights))
        r->first();
    m_grid->model()->reload();
    m_grid->grid1()->reloadRows();
}

void usermark::fillFromTemplate(const QHash<QString, QList<bool>> &keep)
{
    engine::ViewCursor *r = session()->viewCursor(kRights);
    if (!r)
        return;
    for (qint64 n = r->rowCount(); n > 0 && r->first(); --n)
        r->deleteRow();
    const QList<TemplateRow> rows = rightsTemplate(templateNameForLayout(currentLayoutCode()));
    for (const TemplateRow &t : rows) {
        r->appendRow();
        r->setValue(u"funno"_s, t.funno);
        r->setValue(u"funname"_s, t.funname);
        r->setValue(u"menucol"_s, QVariant::fromValue(engine::Decimal::fromInt(t.menucol)));
        r->setValue(u"menurow"_s, QVariant::fromValue(engine::Decimal::fromInt(t.menurow)));
        r->setValue(u"rem"_s, t.rem);
        const QList<bool> flags = keep.value(engine::big5::rtrim(engine::big5::cut(t.funname, 30)));
        for (int i = 0; i < kFlags; ++i)
            r->setValue(flagField(i), flags.size() == kFlags ? flags.at(i) : true);
    }
}

void usermark::newUser()
{
    m_toolbar->baseNew();
    if (pcondflag() != framework::CondAdding)
        return;
    runtime::msgbox(u"C功能表整理中,請稍待!"_s);
    m_sales->setChecked(false);
    fillFromTemplate({});
    rightsToFirstRow();
    showUser();
}

bool usermark::needsRebuild() const
{
    engine::ViewCursor *r = session()->viewCursor(kRights);
    if (!r)
        return false;
    QHash<QString, QString> names;
    for (bool more = r->first(); more; more = r->next())
        names.insert(r->text(u"funno"_s), r->text(u"funname"_s));
    for (const TemplateRow &t : rightsTemplate(templateNameForLayout(currentLayoutCode()))) {
        const auto it = names.constFind(t.funno);
        if (it == names.cend() || *it != engine::big5::rtrim(engine::big5::cut(t.funname, 30)))
            return true;
    }
    return false;
}

void usermark::editUser()
{
    m_toolbar->baseEdit();
    if (pcondflag() != framework::CondEditing)
        return;
    m_sales->setChecked(false);
    runtime::msgbox(u"C項目檢核中,請稍待!"_s);
    engine::ViewCursor *r = session()->viewCursor(kRights);
    if (r && needsRebuild()) {
        // The flags the user holds now, by function name (the first row of each name), carried into the
        // rebuilt list; the buffer holds the stored rows, as Edit has just begun.
        QHash<QString, QList<bool>> stored;
        for (bool more = r->first(); more; more = r->next()) {
            const QString name = r->text(u"funname"_s);
            if (stored.contains(name))
                continue;
            QList<bool> flags;
            for (int i = 0; i < kFlags; ++i)
                flags.append(r->value(flagField(i)).toBool());
            stored.insert(name, flags);
        }
        fillFromTemplate(stored);
        rightsToFirstRow();
        runtime::msgbox(u"S檢核項目有更新,請再定義權限"_s);
    } else {
        rightsToFirstRow();
        runtime::msgbox(u"C檢核項目完成"_s);
    }
}

void usermark::usableClicked(int row)
{
    engine::ViewCursor *r = session()->viewCursor(kRights);
    if (!r || !r->goPosition(row))
        return;
    const bool usable = r->value(flagField(0)).toBool();
    bool anyOther = false;
    for (int i = 1; i < kFlags; ++i)
        anyOther = anyOther || r->value(flagField(i)).toBool();
    if (!usable) {
        for (int i = 1; i < kFlags; ++i)
            r->setValue(flagField(i), false);
    } else if (!anyOther) {
        for (int i = 1; i < kFlags; ++i)
            r->setValue(flagField(i), true);
    } else {
        return;
    }
    framework::CursorModel *m = m_grid->model();
    Q_EMIT m->dataChanged(m->index(row, ColFirstFlag), m->index(row, ColLastFlag), {Qt::CheckStateRole});
}

void usermark::saveUser()
{
    engine::ViewCursor *u = session()->viewCursor(kUsers);
    engine::ViewCursor *r = session()->viewCursor(kRights);
    if (!u || !r || u->eof())
        return;
    runtime::msgbox(u"C密碼設定檢核中,請稍待!"_s);
    writeBoxes();
    const QString code = m_code->value();
    const QString name = m_name->value();
    const int keep = r->position();
    // A row the grid grew by itself (an empty list entered, Down past the last row) names no function.
    for (qint64 n = r->rowCount(); n > 0; --n) {
        bool blank = false;
        for (bool more = r->first(); more && !blank; more = r->next())
            blank = r->text(u"funno"_s).trimmed().isEmpty();
        if (!blank)
            break;
        r->deleteRow();
    }
    for (bool more = r->first(); more; more = r->next()) {
        QString rights;
        for (int i = 0; i < kFlags; ++i)
            rights += r->value(flagField(i)).toBool() ? u'1' : u'0';
        r->setValue(u"usright"_s, rights);
        r->setValue(u"logno"_s, code);
        // Rights rows carry no password.
        r->setValue(u"logid"_s, QString());
    }
    if (keep >= 0)
        r->goPosition(keep);

    const QString typed = m_password->text().trimmed().left(kPasswordLength);
    if (!typed.isEmpty() || pnewflag()) {
        const std::optional<QString> stored = runtime::pwdstore(typed);
        if (!stored) {
            runtime::msgbox(u"W密碼無法加密儲存,請稍後再試!"_s);
            return;
        }
        u->setValue(u"logid"_s, *stored);
    }
    runtime::msgbox(u"C檢核完成,存檔中!"_s);

    framework::SaveHooks hooks;
    engine::DataSession *s = session();
    hooks.beforeWrites = [s, code](QString *message) {
        // Two codes alike in their first ten characters would be one user to the login.
        engine::TableCursor *users = s->tableCursor(kCodesAlias);
        if (!users) {
            *message = u"W存檔不成功!請重存!"_s;
            return false;
        }
        const QString mine = engine::big5::rtrim(code);
        const QString asLogin = runtime::Login::userCode(code);
        QString clash;
        users->scan([&](const engine::TableCursor &c) {
            const QString other = c.text(u"logno"_s);
            if (other != mine && runtime::Login::sameUser(other, asLogin))
                clash = other;
            return clash.isEmpty();
        });
        if (!clash.isEmpty()) {
            *message = u"W使用識別碼的前10個字與使用者「%1」相同,登入時無法分辨,請修改使用識別碼!"_s.arg(clash);
            return false;
        }
        return true;
    };
    if (m_sales->isChecked()) {
        hooks.afterWrites = [s, code, name](QString *message) {
            engine::TableCursor *t = s->tableCursor(kSalesAlias);
            if (!t) {
                *message = u"W業務資料無法開啟,存檔不成功!"_s;
                return false;
            }
            const QString key = noBlanks(code);
            QList<qint64> found;
            t->scan([&](const engine::TableCursor &c) {
                if (noBlanks(c.text(u"salesno"_s)) == key)
                    found.append(c.recno());
                return true;
            });
            QString error;
            bool ok = true;
            for (qint64 recno : found)
                ok = ok && t->go(recno) && t->setValue(u"salesname"_s, name, &error);
            if (found.isEmpty())
                ok = t->appendBlank(&error) && t->replace({{u"salesno"_s, code}, {u"salesname"_s, name}}, &error);
            if (!ok)
                *message = u"W業務資料無法寫入,存檔不成功!"_s;
            return ok;
        };
    }
    const framework::SaveResult result = framework::saveDocument(m_toolbar->views(), hooks);
    m_toolbar->endSave(result);
    if (result.saved && pcondflag() == framework::CondBrowsing)
        rightsToFirstRow();
}

void usermark::printUser()
{
    session()->setVariable(u"cLogno"_s, m_code->value());
    framework::openWindowNamed(u"pusermark"_s, {}, framework::WindowModality::Modal, this);
}

void usermark::browseUsers()
{
    engine::DataSession *s = session();
    s->setVariable(u"cLogno"_s, QString(20, u' '));
    // Every user by code, in a cursor made for the browse and dropped again when it is done.
    QString error;
    if (!openUserBrowseCursor(*s, &error)) {
        qWarning().noquote() << "user browse: no list of users:" << error;
        return;
    }
    framework::callWindow(u"lookusermarkbrs"_s, {}, this);
    closeUserBrowseCursor(*s);
    const QString chosen = s->variable(u"cLogno"_s).toString();
    if (chosen.trimmed().isEmpty())
        return;
    engine::ViewCursor *u = s->viewCursor(kUsers);
    if (!u)
        return;
    u->requery();
    if (!u->locate(u"logno"_s, engine::big5::rtrim(chosen)))
        u->first();
    if (engine::ViewCursor *r = s->viewCursor(kRights))
        r->requery();
    rightsToFirstRow();
    framework::refreshForm(this);
}

} // namespace maintenance
