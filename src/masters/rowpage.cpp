// The second pages of a master row (RowPage): labelled boxes bound to fields of the opener's current row, and
// the customer window's `ctmm`.

#include "masters/partner.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "masters/masterformparts.h"
#include "runtime/dates.h"
#include "runtime/env.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace masters {

using detail::shownText;
using detail::storedValue;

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
