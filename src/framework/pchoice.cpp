#include "framework/pchoice.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/stdforms.h"
#include "runtime/dates.h"
#include "runtime/settings.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

std::function<void(QWidget *)> &pageSetupHook()
{
    static std::function<void(QWidget *)> hook;
    return hook;
}

bool isRightClick(QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
}

// A value as a box shows it.
QString boxText(const QVariant &v)
{
    if (v.userType() == QMetaType::QDate)
        return runtime::dtoc(v.toDate());
    if (const std::optional<engine::Decimal> d = engine::toDecimal(v); d && v.userType() != QMetaType::QString)
        return d->toString();
    return v.toString();
}

} // namespace

QVariant fieldExtreme(const QString &tableName, const QString &fieldName, int which)
{
    engine::Database *db = currentDatabase();
    if (!db || (which != 1 && which != 2))
        return {};
    // Both names come from the window's settings: only a catalogued table and one of its fields are queried.
    const engine::TableDef *table = db->table(tableName.trimmed());
    const engine::FieldDef *field = table ? table->field(fieldName.trimmed()) : nullptr;
    if (!field) {
        qWarning().noquote() << "range panel: no field" << fieldName << "in" << tableName;
        return {};
    }
    const QString sql =
        u"SELECT %1(\"%2\") FROM \"%3\""_s.arg(which == 1 ? u"MIN"_s : u"MAX"_s, field->name, table->name);
    const QVariant stored = db->scalar(sql);
    if (!stored.isValid() || stored.isNull())
        return engine::emptyValue(*field);
    switch (field->type) {
    case engine::FieldType::Date:
        return QDate::fromString(stored.toString(), Qt::ISODate);
    case engine::FieldType::Numeric:
        return QVariant::fromValue(engine::Decimal(stored.toLongLong(), field->decimals));
    default:
        return stored.toString();
    }
}

// --- the pairs ------------------------------------------------------------------------------------------------

RangePair::RangePair(const QString &objectName, const QString &caption, QLineEdit *begin, QLineEdit *end,
                     QWidget *parent)
    : QWidget(parent), m_begin(begin), m_end(end)
{
    setObjectName(objectName);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label1 = new slabel(caption, this);
    m_label1->setObjectName(u"Slabel1"_s);
    m_label2 = new slabel(u"至"_s, this);
    m_label2->setObjectName(u"Slabel2"_s);
    begin->setParent(this);
    begin->setObjectName(u"xbeginno"_s);
    end->setParent(this);
    end->setObjectName(u"xendno"_s);
    layout->addWidget(m_label1);
    layout->addWidget(begin);
    layout->addWidget(m_label2);
    layout->addWidget(end);
    for (QWidget *w : {static_cast<QWidget *>(m_label1), static_cast<QWidget *>(m_label2), static_cast<QWidget *>(end)})
        w->installEventFilter(this);
}

void RangePair::copyBeginToEnd()
{
    m_end->setText(m_begin->text());
}

void RangePair::setBoxRightClick(std::function<void(QLineEdit *box)> work)
{
    if (!m_boxRightClick)
        m_begin->installEventFilter(this);
    m_boxRightClick = std::move(work);
}

bool RangePair::eventFilter(QObject *watched, QEvent *event)
{
    if (m_boxRightClick && (watched == m_begin || watched == m_end)) {
        if (isRightClick(event)) {
            m_boxRightClick(static_cast<QLineEdit *>(watched));
            return true;
        }
        return event->type() == QEvent::ContextMenu || QWidget::eventFilter(watched, event);
    }
    if (isRightClick(event)) {
        copyBeginToEnd();
        return true;
    }
    // The upper box's own menu gives way to the copy.
    if (watched == m_end && event->type() == QEvent::ContextMenu)
        return true;
    return QWidget::eventFilter(watched, event);
}

void RangePair::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_prefilled)
        prefill();
}

void RangePair::prefill()
{
    m_prefilled = true;
    prefillBox(m_begin);
    prefillBox(m_end);
}

pchoice_x::pchoice_x(QWidget *parent) : pchoice_x(new stextbox, new stextbox, parent) {}

pchoice_x::pchoice_x(stextbox *begin, stextbox *end, QWidget *parent)
    : RangePair(u"pchoice_x1"_s, u"查詢範圍 從"_s, begin, end, parent), m_begin(begin), m_end(end)
{
}

void pchoice_x::prefillBox(QLineEdit *line)
{
    auto *box = static_cast<stextbox *>(line);
    if (box->pdispvalue != 1 && box->pdispvalue != 2)
        return; // the value the window set stays
    const QVariant v = fieldExtreme(box->pdispselect, box->pdispkey, box->pdispvalue);
    if (v.isValid())
        box->setText(boxText(v));
}

pchoice_w::pchoice_w(QWidget *parent) : pchoice_w(new bgetkey, new bgetkey, parent) {}

void pchoice_w::setCodeRange(const QString &caption, const QString &table, const QString &order, const QString &key,
                             const QString &searchWindow)
{
    slabel1()->setText(caption);
    for (bgetkey *box : {m_begin, m_end}) {
        box->setPshowselect(table);
        box->setPshoworder(order);
        box->setPshowkey(key);
        box->setPshowform(searchWindow);
    }
    m_begin->setPdispvalue(1);
    m_end->setPdispvalue(2);
}

pchoice_w::pchoice_w(bgetkey *begin, bgetkey *end, QWidget *parent)
    : RangePair(u"pchoice_w1"_s, u"查詢代號 從"_s, begin, end, parent), m_begin(begin), m_end(end)
{
}

void pchoice_w::prefillBox(QLineEdit *line)
{
    auto *box = static_cast<bgetkey *>(line);
    const int which = box->pdispvalue();
    if (which != 1 && which != 2)
        return;
    stdforms *f = formSetOf(this);
    engine::Cursor *open = f && f->session() ? f->session()->cursor(box->pshowselect().trimmed()) : nullptr;
    if (runtime::getmark(61, 1) == u"1"_s || !open) {
        const QVariant v = fieldExtreme(box->pshowselect(), box->pshowkey(), which);
        box->setText(v.isValid() ? boxText(v).trimmed() : QString());
        if (box->text().isEmpty())
            box->setText(u" "_s); // an empty table: one blank
        return;
    }
    // The quick prefill: one row of the open alias in its current order; the pointer is put back.
    auto *view = dynamic_cast<engine::ViewCursor *>(open);
    auto *table = dynamic_cast<engine::TableCursor *>(open);
    const int keepPos = view ? view->position() : -1;
    const qint64 keepRecno = table && !table->eof() ? table->recno() : 0;
    const bool any = which == 1 ? open->first() : open->last();
    box->setText(any ? open->text(box->pshowkey()) : u" "_s);
    if (view && keepPos >= 0)
        view->goPosition(keepPos);
    else if (table && keepRecno > 0)
        table->go(keepRecno);
}

// --- pchoice_p --------------------------------------------------------------------------------------------

pchoice_p::pchoice_p(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"pchoice_p1"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new slabel(u"輸出方式"_s, this);
    m_label->setObjectName(u"Label1"_s);
    m_devset = new opkey(this);
    m_devset->setObjectName(u"devset"_s);
    m_devset->setButtons({u"印表機"_s, u"螢光幕"_s, u"檔  案"_s});
    m_devset->setValue(2);
    m_go = new scmdbtn(u"確 定"_s, this);
    m_go->setObjectName(u"goprnbtn"_s);
    m_setup = new scmdbtn(u"設 定"_s, this);
    m_setup->setObjectName(u"prnsetbtn"_s);
    m_exit = new scmdbtn(u"結 束"_s, this);
    m_exit->setObjectName(u"exitbtn"_s);
    for (QWidget *w : {static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_devset), static_cast<QWidget *>(m_go),
                       static_cast<QWidget *>(m_setup), static_cast<QWidget *>(m_exit)})
        layout->addWidget(w);
    connect(m_setup, &QPushButton::clicked, this, [this] {
        if (pageSetupHook()) {
            pageSetupHook()(this);
            return;
        }
        QPrinter printer;
        QPageSetupDialog dialog(&printer, window());
        dialog.exec();
    });
    connect(m_exit, &QPushButton::clicked, this, [this] {
        if (stdforms *f = formSetOf(this))
            f->release();
        else
            window()->close();
    });
}

void pchoice_p::setPageSetup(std::function<void(QWidget *)> pageSetup)
{
    pageSetupHook() = std::move(pageSetup);
}

} // namespace framework
