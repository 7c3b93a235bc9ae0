/*
 * Builds the tile grids of a touch host, checks them before the form opens, and appends order
 * lines to the open order. Tiles are found again through the object names given at construction,
 * so those names are the link between a container and whatever fills it. The query object and the
 * text display are made on first use, while the numeric display is opened in Init and closed in
 * unload. appendLine does its checks first, then writes the row, and moves the header's counters
 * last.
 */
#include "touchkit/host/tshost.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "engine/value.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "touchkit/display/displayport.h"
#include "touchkit/tables/touchdata.h"

#include <QGridLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

TileContainer::TileContainer(const QString &name, const QString &prefix, int tiles, const TileFactory &tileFactory,
                             const TileFactory &pointFactory, int columns, QWidget *parent)
    : QFrame(parent), m_prefix(prefix), m_tiles(tiles)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(4);
    // At least one column, because the grid places below divide by it. With 3 columns, tile 5
    // lands in row 1, column 1, counted from 0.
    const int across = qMax(1, columns);
    for (int i = 1; i <= tiles; ++i) {
        QWidget *t = tileFactory(this);
        t->setObjectName(prefix + QString::number(i));
        grid->addWidget(t, (i - 1) / across, (i - 1) % across);
    }
    if (pointFactory) {
        QWidget *p = pointFactory(this);
        p->setObjectName(u"point1"_s);
        // The row count is rounded up so the page control sits under the last tile: 10 tiles in 3
        // columns fill rows 0 to 3, and point1 takes row 4 across the full width.
        grid->addWidget(p, (tiles + across - 1) / across, 0, 1, across);
    }
}

QWidget *TileContainer::tile(int n) const
{
    const QString name = m_prefix + QString::number(n);
    // Only direct children are searched, so a widget nested inside a tile can't be taken for a
    // tile even if it has the same name.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

QWidget *TileContainer::point1() const
{
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->objectName().compare(u"point1"_s, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

tshost::tshost(const QString &formSetName, QWidget *parent) : stdforms(formSetName, parent) {}

tshost::~tshost() = default;

TouchData &tshost::data()
{
    if (!m_data)
        m_data = std::make_unique<TouchData>(session()->database());
    // Set on every call, not just at creation, so a change of psqlquery takes effect at the next
    // data() call on the same object.
    m_data->setServerRoad(psqlquery);
    return *m_data;
}

bool serverRoadSetting()
{
    return runtime::getmark(88, 1) == u"1"_s;
}

TileContainer *findContainer(const QWidget &form, const QString &name)
{
    for (TileContainer *c : form.findChildren<TileContainer *>())
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

TileContainer *tshost::container(const QString &name) const
{
    return findContainer(*this, name);
}

TileContainer *tshost::addContainer(const QString &name, const QString &prefix, int tiles,
                                    const TileContainer::TileFactory &tileFactory,
                                    const TileContainer::TileFactory &pointFactory, int columns)
{
    return new TileContainer(name, prefix, tiles, tileFactory, pointFactory, columns, this);
}

bool containersCanPage(const QWidget &form)
{
    for (TileContainer *c : form.findChildren<TileContainer *>()) {
        if (c->tileCount() < 2) {
            runtime::msgbox(u"W觸控區 %1 的按鈕少於 2 個,無法分頁,請修改畫面"_s.arg(c->objectName()));
            return false;
        }
    }
    return true;
}

bool tshost::Init(const QVariantList &args)
{
    // The container check comes first, so a form that can't page is refused before the base class
    // opens anything. The display port is touched only once both have succeeded.
    if (!containersCanPage(*this) || !stdforms::Init(args))
        return false;
    if (qvmscom2Port > 0) {
        m_qvmscom2 = newDisplayPort();
        m_qvmscom2->setCommPort(qvmscom2Port);
        m_qvmscom2->setHandshaking(0);
        m_qvmscom2->setPortOpen(true);
    }
    return true;
}

void tshost::unload()
{
    if (m_qvmscom2)
        m_qvmscom2->setPortOpen(false);
    stdforms::unload();
}

CustomerDisplayPort &tshost::qvmscom()
{
    if (!m_qvmscom)
        m_qvmscom = newDisplayPort();
    return *m_qvmscom;
}

void forEachRow(engine::ViewCursor &view, const std::function<void(int position)> &visit)
{
    // The walk moves the view's own pointer, so the position is kept here and restored at the end.
    // A negative position is not restored. The visitor must leave the pointer where it finds it,
    // because next() goes on from there.
    const int at = view.position();
    int position = 0;
    for (bool on = view.first(); on && !view.eof(); on = view.next())
        visit(position++);
    if (at >= 0)
        view.goPosition(at);
}

bool tshost::linesFit(qint64 count, qint64 highest)
{
    // Both limits count: an order of 5 lines whose highest number is 999 is full too, as the next
    // line would be numbered 1000.
    if (count <= kMaxLines && highest <= kMaxLines)
        return true;
    runtime::msgbox(u"W點菜明細已達 %1 筆,無法再加入"_s.arg(kMaxLines));
    return false;
}

bool tshost::appendLine(const OrderLine &line)
{
    engine::ViewCursor *header = session()->viewCursor(u"outp_v"_s);
    engine::ViewCursor *lines = session()->viewCursor(u"opitem_v"_s);
    if (!header || !lines || header->eof()) {
        runtime::msgbox(u"W尚未開立點菜單,請先按新增"_s);
        return false;
    }
    const qint64 count = lines->rowCount();
    // One above the greatest line number, so a number is never shared even after a line was taken out between;
    // a line that brings its own number keeps it.
    engine::Decimal number = engine::Decimal::fromInt(line.lineNo);
    if (line.lineNo <= 0) {
        engine::Decimal lastNumber;
        const int numberField = lines->fieldIndex(u"line_no"_s);
        forEachRow(*lines, [&](int) {
            lastNumber = std::max(lastNumber, engine::toDecimal(lines->value(numberField)).value_or(lastNumber));
        });
        number = lastNumber + engine::Decimal::fromInt(1);
    }
    if (!linesFit(count + 1, number.unitsAt(0)))
        return false;
    const auto headerValue = [&](const char *field) {
        return header->value(header->fieldIndex(QString::fromLatin1(field)));
    };
    const qint64 key = headerValue("imaxno").toLongLong() + 1;
    // Three cases: no group writes 0, a given group is joined, and otherwise a new one opens. With
    // bmaxno 3 and bpkno 0 the line gets group 4; a later line passed bpkno 4 joins it.
    const qint64 group = line.noGroup ? 0 : (line.bpkno > 0 ? line.bpkno : headerValue("bmaxno").toLongLong() + 1);
    const std::pair<const char *, QVariant> values[] = {
        {"tradeno", headerValue("tradeno")},
        {"tradedate", headerValue("tradedate")},
        {"ctmno", headerValue("ctmno")},
        {"line_no", QVariant::fromValue(number)},
        {"goodno", line.goodno},
        {"goodname2", line.goodname2},
        {"tradeqty", QVariant::fromValue(line.tradeqty)},
        {"saleprice", QVariant::fromValue(line.saleprice)},
        {"saleprice2", QVariant::fromValue(line.saleprice2.value_or(line.saleprice))},
        {"cost", QVariant::fromValue(line.cost)},
        {"rem", line.rem},
        {"okind", line.okind},
        {"tsmno", TouchData::padBook(line.tsmno)},
        {"tskno", QVariant::fromValue(engine::Decimal::fromInt(line.tskno))},
        {"tsgno", QVariant::fromValue(engine::Decimal::fromInt(line.tsgno))},
        {"pkno", QVariant::fromValue(engine::Decimal::fromInt(key))},
        {"bpkno", QVariant::fromValue(engine::Decimal::fromInt(group))},
        {"tradeqty2", QVariant::fromValue(line.tradeqty2)},
        {"smemo", line.smemo},
        {"sizerem", line.sizerem},
        {"omemo", line.omemo},
        {"orem", line.orem},
        {"oaddpri", QVariant::fromValue(line.oaddpri)},
        {"pmemo", line.pmemo},
        {"pgrem", line.pgrem},
        {"paddpri", QVariant::fromValue(line.paddpri)},
        {"notdis", line.notdis},
        {"nosmark", line.nosmark},
        {"gnote15", line.gnote15},
    };
    lines->appendRow();
    // Writes one field of the row just appended. On the first refusal it deletes that row and
    // names the field, so no half-filled line stays in the order; the callers return at once,
    // since the row is gone.
    const auto put = [&](const QString &field, const QVariant &value) {
        QString error;
        if (lines->setValue(lines->fieldIndex(field), value, &error))
            return true;
        lines->deleteRow();
        runtime::msgbox(u"W欄位 %1 的值不合:%2"_s.arg(field, error));
        return false;
    };
    for (const auto &[field, value] : values)
        if (!put(QString::fromLatin1(field), value))
            return false;
    // Written after the fixed fields, so an entry naming one of those replaces its value.
    for (const auto &[field, value] : line.more)
        if (!put(field, value))
            return false;
    QString error;
    // The counters move only when every field has been accepted, so a refused line uses up neither
    // a key nor a group number. bmaxno changes only if this line opened a new group, which is the
    // same condition as in the choice of the group above.
    header->setValue(header->fieldIndex(u"imaxno"_s), key, &error);
    if (line.bpkno <= 0 && !line.noGroup)
        header->setValue(header->fieldIndex(u"bmaxno"_s), group, &error);
    return true;
}

} // namespace touchkit
