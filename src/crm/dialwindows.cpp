// The dial windows `callout` and `phonecall`: a partner's numbers, each with its dial button, and the dial
// window's keypad and partner search; every dial is one request into the telephone host's tables.

#include "crm/dialwindows.h"

#include "crm/callrecords.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "platform/dialrequest.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace crm {

bool dialThroughHost(const QString &number)
{
    const runtime::Env &e = runtime::env();
    const platform::DialRequestResult r =
        platform::writeDialRequest(runtime::getNmark(u'5', 2, 40), number, e._xtelidno.trimmed(), e.now());
    if (!r.message.isEmpty())
        runtime::msgbox(r.message);
    return r.written;
}

namespace {

// The list of a window that takes input grows as the framework's detail grid does: entered while it is empty it
// gets one blank row, so a number typed into the list can be dialled from its row; Down-arrow on the last row
// appends another.
class DialListGrowth : public QObject
{
public:
    DialListGrowth(framework::sgrid *grid, framework::CursorModel *model) : QObject(grid), m_grid(grid), m_model(model)
    {
        grid->installEventFilter(this);
    }
    bool append()
    {
        engine::TableCursor *t = m_model->session()->tableCursor(m_model->alias());
        if (!t || !t->appendBlank())
            return false;
        m_grid->reloadRows();
        m_grid->activateCell(m_model->rowCount() - 1, 0);
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The focus coming back from the list's own cell editor, or with its window, is no entry into it.
        if (watched == m_grid && event->type() == QEvent::FocusIn && !m_grid->closingEditor()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && m_model->rowCount() == 0)
                append();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    framework::sgrid *m_grid;
    framework::CursorModel *m_model;
};

} // namespace

framework::sgrid *makeDialGrid(framework::stdforms *form, const QString &alias)
{
    auto *grid = new framework::sgrid(form);
    grid->setObjectName(u"grid1"_s);
    auto *model = new framework::CursorModel(form->session(), alias, grid);
    model->setColumns({{u"tel"_s, u"電話"_s, framework::acceptsInput(form->pcondflag()), 240},
                       {QString(), u"撥號"_s, false, 60, false, {}, {}, {}, u"撥號"_s}});
    model->setColumnFixedText(1, u"撥號"_s);
    grid->setCursorModel(model);
    const auto dialRow = [grid, model](int row) {
        engine::Cursor *c = model->cursor();
        if (!c || row < 0)
            return;
        grid->activateCell(row, 1);
        dialThroughHost(c->value(u"tel"_s).toString());
    };
    QObject::connect(grid, &QAbstractItemView::clicked, grid, [dialRow](const QModelIndex &index) {
        if (index.column() == 1)
            dialRow(index.row());
    });
    DialListGrowth *growth = framework::acceptsInput(form->pcondflag()) ? new DialListGrowth(grid, model) : nullptr;
    grid->keyHandler = [grid, model, dialRow, growth](QKeyEvent *key) {
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) &&
            grid->activeColumn() == 1 && !grid->openEditor()) {
            dialRow(grid->activeRow());
            return true;
        }
        if (growth && key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && !grid->openEditor() &&
            grid->activeRow() == model->rowCount() - 1)
            return growth->append();
        return false;
    };
    return grid;
}

// --- callout --------------------------------------------------------------------------------------------------

callout::callout() : stdforms(u"stdforms"_s)
{
    setCaption(u"電話撥號群組視窗"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setWindowModality(Qt::ApplicationModal);
    resize(360, 300);
}

bool callout::Init(const QVariantList &)
{
    const QString alias = runtime::env()._xalias;
    if (!session() || !session()->cursor(alias))
        return false;
    auto *layout = new QVBoxLayout(this);
    m_list = makeDialGrid(this, alias);
    layout->addWidget(m_list, 1);
    auto *close = new framework::scmdbtn(u"×"_s, this);
    close->setObjectName(u"closebtn"_s);
    close->setToolTip(u"離開"_s);
    connect(close, &QPushButton::clicked, this, [this] { release(); });
    layout->addWidget(close, 0, Qt::AlignRight);
    m_list->reloadRows();
    return true;
}

// --- phonecall ------------------------------------------------------------------------------------------------

phonecall::phonecall() : stdforms(u"stdforms"_s)
{
    setCaption(u"電話撥號視窗"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setPcondflag(framework::CondEditing);
    setWindowModality(Qt::ApplicationModal);
}

QLineEdit *phonecall::numberBox() const
{
    return m_number ? m_number->text1() : nullptr;
}

QLineEdit *phonecall::conditionBox(int n) const
{
    framework::getkey *box = m_conditions.value(n);
    return box ? box->text1() : nullptr;
}

bool phonecall::Init(const QVariantList &)
{
    if (!session())
        return false;
    // The work table before the controls that show it.
    const QString file = runtime::tempfile(u'F');
    QString error;
    if (!runtime::createdbf(*session(), file, {u"tel C(30)"_s, u"rem C(30)"_s}, &error)) {
        runtime::msgbox(u"W"_s + error);
        return false;
    }
    setPfuture1(runtime::env()._xalias);
    setPfuture2(file);

    auto *grid = new QGridLayout(this);
    const auto button = [this](const QString &caption, const QString &name, const std::function<void()> &work) {
        auto *b = new framework::scmdbtn(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, work);
        return b;
    };
    m_number = new framework::getkey(u"撥出號碼"_s, this);
    m_number->setObjectName(u"getnumber"_s);
    grid->addWidget(m_number, 0, 0, 1, 2);
    grid->addWidget(button(u"撥號"_s, u"dialbtn"_s, [this] { dial(); }), 0, 2);
    int r = 1;
    for (const auto &[caption, name] : {std::pair{u"代        號"_s, u"getcode"_s},
                                        {u"名　　稱"_s, u"getname"_s},
                                        {u"電        話"_s, u"gettel"_s},
                                        {u"公司地址"_s, u"getaddress"_s}}) {
        auto *box = new framework::getkey(caption, this);
        box->setObjectName(name);
        m_conditions << box;
        grid->addWidget(box, r++, 0, 1, 2);
    }
    m_conditions[0]->text1()->setMaxLength(10);
    auto *pad = new QGridLayout;
    const QString keys = u"123456789*0#"_s;
    for (int i = 0; i < keys.size(); ++i) {
        const QChar k = keys.at(i);
        auto *b = button(QString(k),
                         u"key%1"_s.arg(k == u'*'   ? u"star"_s
                                        : k == u'#' ? u"hash"_s
                                                    : QString(k)),
                         [this, k] { keypad(k); });
        b->setFocusPolicy(Qt::NoFocus);
        pad->addWidget(b, i / 3, i % 3);
    }
    grid->addLayout(pad, 1, 2, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button(u"查客戶"_s, u"ctmbtn"_s, [this] { search(true); }));
    buttons->addWidget(button(u"查廠商"_s, u"supbtn"_s, [this] { search(false); }));
    buttons->addWidget(button(u"清除"_s, u"clearbtn"_s, [this] { clear(); }));
    buttons->addWidget(button(u"離開"_s, u"exitbtn"_s, [this] { leave(); }));
    grid->addLayout(buttons, r++, 0, 1, 3);
    m_list = makeDialGrid(this, pfuture1());
    grid->addWidget(m_list, r, 0, 1, 3);
    m_list->reloadRows();
    m_number->text1()->setFocus();
    return true;
}

void phonecall::keypad(QChar key)
{
    QLineEdit *box = numberBox();
    box->setText(box->text().trimmed() + key);
    box->setFocus();
    box->setCursorPosition(int(box->text().size()));
}

void phonecall::dial()
{
    const QString number = numberBox()->text().trimmed();
    if (number.isEmpty())
        return;
    dialThroughHost(number);
}

void phonecall::search(bool customers)
{
    const PartnerConditions c{conditionBox(0)->text(), conditionBox(1)->text(), conditionBox(2)->text(),
                              conditionBox(3)->text()};
    engine::DataSession *s = session();
    const CallerSide side = customers ? CallerSide::Customer : CallerSide::Supplier;
    const QString alias = runtime::tempfile(u'C');
    bindPartnerSearch(*s, c);
    engine::ViewCursor *v = c.any() ? s->useQuery(partnerSearch(*s, side), alias) : nullptr;
    if (!v || !v->first()) {
        if (v)
            s->close(alias);
        runtime::msgbox(u"S查無資料"_s);
        return;
    }
    const std::optional<QString> code = framework::callDialog(customers ? u"lookctm"_s : u"looksup"_s, {alias}, this);
    s->close(alias);
    if (!code || code->trimmed().isEmpty() || *code == u"NOSHOW"_s)
        return;
    const QString field = customers ? u"ctmno"_s : u"supno"_s;
    const QVariant mobile = s->database().scalar(
        u"SELECT mobtel FROM %1 WHERE %2 = ? ORDER BY recno LIMIT 1"_s.arg(customers ? u"CTM"_s : u"SUP"_s, field),
        {code->trimmed()});
    numberBox()->setText(mobile.toString().trimmed());
    const QStringList numbers = partnerDialList(s->database(), side, *code);
    if (!numbers.isEmpty())
        fillList(numbers);
}

void phonecall::fillList(const QStringList &numbers)
{
    engine::TableCursor *t = session()->tableCursor(pfuture1());
    if (!t)
        return;
    while (t->first())
        if (!t->deleteRow())
            break;
    for (const QString &n : numbers) {
        t->appendBlank();
        t->replace({{u"tel"_s, n}});
    }
    t->first();
    m_list->reloadRows();
}

void phonecall::clear()
{
    for (int i = 0; i < 4; ++i)
        conditionBox(i)->clear();
    fillList({});
    numberBox()->clear();
}

void phonecall::leave()
{
    runtime::env()._xtelstatus = u"0"_s;
    release();
}

void phonecall::unload()
{
    // Whatever closes the window, its work table goes with it.
    if (session() && !pfuture2().isEmpty())
        runtime::erasetemp(*session(), pfuture2());
    setPfuture2(QString());
}

void registerDialWindows()
{
    framework::registerWindow(u"callout"_s, [] { return new callout; });
    framework::registerWindow(u"phonecall"_s, [] { return new phonecall; });
}

} // namespace crm
