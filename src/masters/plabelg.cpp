#include "masters/plabelg.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "framework/xbrowse.h"
#include "masters/labelwindows.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"
#include "runtime/wording.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masters {

namespace {
const QStringList kFields = {u"goodno C(20)"_s,   u"goodname C(40)"_s, u"kindno C(10)"_s,
                             u"cost N(14,4)"_s,   u"nw N(8,3)"_s,      u"gwunit C(4)"_s,
                             u"udcname1 C(40)"_s, u"udcname2 C(40)"_s, u"udcname3 C(40)"_s};
const QStringList kCopied = {u"goodname"_s, u"nw"_s, u"gwunit"_s, u"udcname1"_s, u"udcname2"_s, u"udcname3"_s};
bool blankOrZero(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<engine::Decimal>())
        return v.value<engine::Decimal>().isZero();
    const QString text = v.toString().trimmed();
    const std::optional<engine::Decimal> number = engine::Decimal::parse(text);
    return text.isEmpty() || (number && number->isZero());
}
} // namespace

plabelg::plabelg() : stdforms(u"plabelg"_s)
{
    setCaption(u"貨品標籤列印"_s);
    auto *layout = new QVBoxLayout(this);
    m_range = new framework::pchoice_w(this);
    m_range->setObjectName(u"pchoice_w1"_s);
    m_range->setCodeRange(u"貨品代號 從"_s, u"goods"_s, u"goodn"_s, u"goodno"_s, u"seekgood"_s);
    layout->addWidget(m_range);
    auto *row = new QHBoxLayout;
    row->addWidget(new framework::slabel(u"類　　別"_s, this));
    m_kind = new framework::combo(this);
    m_kind->setObjectName(u"combo1"_s);
    row->addWidget(m_kind);
    layout->addLayout(row);
    layout->addWidget(new framework::slabel(u"標籤格式：A4 3排(67 x 48 mm)"_s, this));
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->button(u"trsbtn"_s)->hide();
    m_bar->button(u"exportbtn"_s)->hide();
    m_bar->setLayouts({u"lplabelg"_s});
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

void plabelg::load()
{
    usePrivateSession();
    if (engine::TableCursor *goods = session()->useTable(u"GOODS"_s, u"goods"_s))
        goods->setOrder(u"goodn"_s);
    if (engine::TableCursor *kinds = session()->useTable(u"GKIND"_s, u"gkind"_s)) {
        m_kind->addItem(QString());
        for (bool ok = kinds->first(); ok && !kinds->eof(); ok = kinds->next())
            m_kind->addItem(kinds->text(u"kindno"_s));
    }
    setPcondflag(framework::CondEditing);
}

void plabelg::run(int mode, int, int, const QString &)
{
    engine::DataSession *s = session();
    const QString begin = engine::big5::pad(m_range->xbeginno()->text(), 20);
    const QString end = engine::big5::pad(m_range->xendno()->text(), 20);
    const QString kind = m_kind->currentText().trimmed();
    const QString work = createWorkTable(*s, kFields);
    if (work.isEmpty())
        return;
    const QString labels = createWorkTable(*s, kFields);
    auto cleanup = qScopeGuard([&] {
        runtime::erasetemp(*s, work);
        if (!labels.isEmpty())
            runtime::erasetemp(*s, labels);
    });
    if (labels.isEmpty())
        return;
    engine::TableCursor goods(s->database(), *s->database().table(u"GOODS"_s), u"_goods"_s);
    goods.setOrder(u"goodn"_s);
    engine::TableCursor *t = s->tableCursor(runtime::tableNameOf(work));
    for (bool ok = goods.softSeek({begin.trimmed()}) || !goods.eof(); ok && !goods.eof(); ok = goods.next()) {
        // The whole 20-character code counts, not only its first characters.
        const QString code = engine::big5::pad(goods.text(u"goodno"_s), 20);
        if (engine::big5::compare(code, end) > 0)
            break;
        if (engine::big5::compare(code, begin) < 0 || (!kind.isEmpty() && goods.text(u"kindno"_s) != kind))
            continue;
        QVariantList values{goods.value(u"goodno"_s), goods.value(u"goodname"_s), goods.value(u"kindno"_s),
                            QVariant::fromValue(engine::Decimal::fromInt(1))};
        for (const QString &f : kCopied.mid(1))
            values << goods.value(f);
        t->append(values);
    }
    const std::optional<QList<QVariantMap>> listed = editInList(this, runtime::tableNameOf(work), u"plabbrog"_s);
    if (!listed)
        return;
    const QString alias = runtime::tableNameOf(labels);
    engine::TableCursor *lt = s->tableCursor(alias);
    for (const QVariantMap &r : *listed) {
        if (r.value(u"goodno"_s).toString().trimmed().isEmpty())
            continue;
        const qint64 n = r.value(u"cost"_s).value<engine::Decimal>().unitsAt(0);
        QVariantList values{r.value(u"goodno"_s), r.value(u"goodname"_s), QString(),
                            QVariant::fromValue(engine::Decimal())};
        for (const QString &f : kCopied.mid(1))
            values << r.value(f);
        for (qint64 i = 0; i < n; ++i)
            lt->append(values);
    }
    lt->first();
    framework::ReportCall call{this, s, alias, {{u"nTotpage"_s, -3}}};
    printLabelLayout(call, mode, u"lplabelg"_s);
}

plabbrog::plabbrog()
    : LabelList(u"plabbrog"_s, u"貨品標籤列印"_s,
                {{u"goodno"_s, u"貨品代號"_s},
                 {u"goodname"_s, u"貨品名稱"_s},
                 {u"cost"_s, u"張數"_s},
                 {u"nw"_s, u"淨重"_s},
                 {u"gwunit"_s, u"單位"_s},
                 {u"udcname1"_s, runtime::get2mark(180, 8).trimmed()},
                 {u"udcname2"_s, runtime::get2mark(188, 8).trimmed()},
                 {u"udcname3"_s, runtime::get2mark(196, 8).trimmed()}})
{
    layout()->addWidget(
        new framework::slabel(u"註：單位後的欄位，依序為貨品自定欄位（一）、自定欄位（二）、自定欄位（三）"_s, this));
}

bool plabbrog::Init(const QVariantList &args)
{
    if (!LabelList::Init(args))
        return false;
    connect(browse()->model(), &framework::CursorModel::cellEdited, this, [this](int row, int column) {
        if (!m_filling && column == 0)
            codeEntered(row);
    });
    return true;
}

bool plabbrog::codeEntered(int row)
{
    framework::CursorModel *m = browse()->model();
    const QString code = m->data(m->index(row, 0), Qt::EditRole).toString().trimmed();
    if (code.isEmpty())
        return true;
    engine::TableCursor goods(session()->database(), *session()->database().table(u"GOODS"_s), u"_goods"_s);
    goods.setOrder(u"goodn"_s);
    if (!goods.seek({code})) {
        runtime::msgbox(u"W"_s + runtime::libraryText(u"此資料不在檔內"_s, u"Numbers are not file"_s));
        return false;
    }
    m_filling = true;
    auto done = qScopeGuard([this] { m_filling = false; });
    // Each value still empty or zero takes the goods record's; a count of 0 becomes 1.
    const int columns[] = {1, 3, 4, 5, 6, 7};
    for (int i = 0; i < 6; ++i) {
        const QModelIndex cell = m->index(row, columns[i]);
        if (blankOrZero(m->data(cell, Qt::EditRole)))
            m->setData(cell, i == 1 ? goods.number(kCopied[1]).toString() : goods.text(kCopied[size_t(i)]),
                       Qt::EditRole);
    }
    const QModelIndex count = m->index(row, 2);
    if (blankOrZero(m->data(count, Qt::EditRole)))
        m->setData(count, QVariant(u"1"_s), Qt::EditRole);
    return true;
}

} // namespace masters
