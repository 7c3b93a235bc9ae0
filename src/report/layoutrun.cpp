#include "report/layoutrun_p.h"

#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "report/exprtext.h"
#include "runtime/dates.h"
#include "runtime/env.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// Every expression text of a layout, each with whether it decides the pages (a relation key, a group, a variable, a
// band's print-when, a picture's or barcode's value or print-when) or only what an object shows.
template <typename Visit> void forEachExpression(const Layout &layout, Visit visit)
{
    for (const Relation &r : layout.relations)
        visit(r.key, true);
    for (const Group &g : layout.groups)
        visit(g.expr, true);
    for (const Variable &v : layout.variables)
        visit(v.expr, true);
    for (const Band &b : layout.bands) {
        visit(b.printWhen, true);
        // A picture is read and a barcode made only when its print-when holds.
        for (const LayoutObject &o : b.objects) {
            const bool shaping = o.kind == LayoutObject::Picture || o.kind == LayoutObject::Barcode;
            visit(o.expr, shaping);
            visit(o.printWhen, shaping);
        }
    }
}

} // namespace

bool pageTotalNeedsACount(const Layout &layout)
{
    QStringList shaping, others;
    forEachExpression(layout, [&](const QString &text, bool decides) { (decides ? shaping : others) << text; });
    ExprNames names;
    for (const QString &text : std::as_const(shaping)) {
        if (namesPageTotal(text))
            return true;
        scanNames(text, names);
    }
    for (const QString &text : std::as_const(others))
        scanNames(text, names);
    return names.dynamic;
}

std::optional<QSet<QString>> globalsNamed(const Layout &layout)
{
    ExprNames names;
    forEachExpression(layout, [&](const QString &text, bool) { scanNames(text, names); });
    if (names.dynamic)
        return std::nullopt;
    return names.globals;
}

std::optional<QSet<QString>> relatedFieldsNamed(const Layout &layout, const QString &table)
{
    ExprNames names;
    forEachExpression(layout, [&](const QString &text, bool) { scanNames(text, names); });
    if (names.dynamic || names.computed)
        return std::nullopt;
    bool related = false;
    for (const Relation &r : layout.relations)
        if (r.table.compare(table, Qt::CaseInsensitive) == 0 && names.globals.contains(r.name)) {
            if (names.bare.contains(r.name))
                return std::nullopt;
            related = true;
        }
    return related ? names.members : QSet<QString>();
}

namespace run {

RowValues Run::readRow()
{
    RowValues row;
    engine::Cursor *c = m_in.cursor;
    row.fields.reserve(m_fieldNames.size());
    for (int i = 0; i < m_fieldNames.size(); ++i)
        row.fields << c->value(i);
    row.serial = ++m_serial;
    if (m_relations.isEmpty())
        return row;
    row.related.reserve(m_relations.size());
    RowValues keyRow = row;
    for (int r = 0; r < m_relations.size(); ++r) {
        RelationState &rs = m_relations[r];
        QList<QVariant> vals;
        if (rs.cursor) {
            const QVariant key = eval(rs.key, keyRow);
            if (rs.given) {
                QString text = key.toString();
                while (text.endsWith(u' '))
                    text.chop(1);
                vals = rs.given->row(text);
            } else if (rs.looked && key == rs.lastKey) {
                vals = rs.lastValues;
            } else {
                bool found = false;
                if (rs.table && !m_layout.relations.at(r).tag.isEmpty())
                    found = rs.table->seek({key});
                else if (auto *view = dynamic_cast<engine::ViewCursor *>(rs.cursor))
                    found = view->locate(rs.cursor->fields()[size_t(rs.field)].name, key);
                else if (rs.table) {
                    const QString want = formatValue(key, QString(), m_dateFormat);
                    for (bool ok = rs.table->first(); ok; ok = rs.table->next())
                        if (formatValue(rs.table->value(rs.field), QString(), m_dateFormat) == want) {
                            found = true;
                            break;
                        }
                }
                if (found)
                    for (size_t f = 0; f < rs.cursor->fields().size(); ++f)
                        vals << rs.cursor->value(int(f));
                rs.looked = true;
                rs.lastKey = key;
                rs.lastValues = vals;
            }
        }
        row.related << vals;
    }
    // The row with its related rows is not the row its keys were read on.
    row.serial = ++m_serial;
    return row;
}

bool Run::prepare(QString *error)
{
    auto fail = [&](const QString &m) {
        if (error)
            *error = m;
        return false;
    };
    if (!m_in.cursor)
        return fail(u"no print cursor"_s);
    m_dateFormat = runtime::dtocFormat();
    m_today = runtime::dtoc(runtime::env()._xtoday, m_dateFormat);
    for (const engine::FieldDef &f : m_in.cursor->fields())
        m_fieldNames << f.name.toLower();
    for (int i = 0; i < m_layout.variables.size(); ++i) {
        m_varIndex.insert(m_layout.variables.at(i).name.toLower(), i);
        m_vars << VarState{};
        m_rowShare << VarState{};
    }
    for (const Relation &rel : m_layout.relations) {
        RelationState rs;
        if (m_in.session) {
            rs.cursor = m_in.session->cursor(rel.table);
            if (!rs.cursor) {
                QString err;
                rs.cursor = m_in.session->useTable(rel.table, rel.table, &err);
                if (!rs.cursor)
                    return fail(u"%1.json: relation %2: %3"_s.arg(m_layout.name, rel.name, err));
            }
            rs.table = dynamic_cast<engine::TableCursor *>(rs.cursor);
            if (rs.table && !rel.tag.isEmpty() && !rs.table->setOrder(rel.tag))
                return fail(u"%1.json: relation %2: the table %3 has no tag %4"_s.arg(m_layout.name, rel.name,
                                                                                      rel.table, rel.tag));
            if (!rel.field.isEmpty()) {
                rs.field = rs.cursor->fieldIndex(rel.field);
                if (rs.field < 0)
                    return fail(u"%1.json: relation %2: the table %3 has no field %4"_s.arg(m_layout.name, rel.name,
                                                                                            rel.table, rel.field));
            }
        }
        if (const auto given = m_in.relatedRows.constFind(rel.table.toLower()); given != m_in.relatedRows.cend())
            rs.given = given.value().get();
        m_relations << rs;
    }
    for (int r = 0; r < m_relations.size(); ++r)
        m_relations[r].key = compile(m_layout.relations.at(r).key, 0);
    for (const Group &g : m_layout.groups)
        m_groupExprs << compile(g.expr, 0);
    for (const Variable &v : m_layout.variables)
        m_varExprs << compile(v.expr, 0);
    m_bands.reserve(size_t(m_layout.bands.size()));
    for (const Band &b : m_layout.bands) {
        BandExprs be;
        for (const LayoutObject &o : b.objects) {
            be.values << compile(o.kind == LayoutObject::Picture && o.expr.isEmpty() ? QString() : o.expr, o.line);
            be.whens << compile(o.printWhen, o.line);
            const bool drawn = o.kind != LayoutObject::Picture && o.kind != LayoutObject::Barcode;
            const bool valueWaits = o.kind == LayoutObject::Field && namesPageTotal(o.expr);
            be.waits << (m_counting && drawn && (valueWaits || namesPageTotal(o.printWhen)));
        }
        be.when = compile(b.printWhen, b.line);
        m_bands.push_back(std::move(be));
    }
    planGlobals();
    return true;
}

bool Run::fits(double height) const
{
    return m_y + height <= m_bottom + 1e-6;
}

void Run::resetVariables(Variable::Reset scope, const QString &group)
{
    for (int i = 0; i < m_layout.variables.size(); ++i) {
        const Variable &v = m_layout.variables.at(i);
        if (v.reset == scope && (scope != Variable::PerGroup || v.group.compare(group, Qt::CaseInsensitive) == 0))
            m_vars[i] = VarState{};
    }
}

void Run::startPage(const RowValues &row)
{
    // A page holds about as many items as the one before it.
    const qsizetype items = m_doc.pages.isEmpty() ? 0 : m_doc.pages.last().items.size();
    m_doc.pages << Page{};
    m_doc.pages.last().items.reserve(items + items / 8);
    m_pageNumber = int(m_doc.pages.size());
    m_pageOpen = true;
    const QSizeF size = m_layout.pageSize();
    m_y = m_layout.page.margins.top();
    m_bottom = size.height() - m_layout.page.margins.bottom() - (m_pageFooter ? m_pageFooter->height : 0);
    m_col = 0;
    resetVariables(Variable::PerPage, QString());
    if (m_doc.pages.size() == 1)
        if (const Band *t = m_layout.band(Band::Title))
            place(t, row);
    if (const Band *h = m_layout.band(Band::PageHeader))
        place(h, row);
    if (const Band *c = m_layout.band(Band::ColumnHeader))
        place(c, row);
}

void Run::endPage(const RowValues &row)
{
    if (!m_pageOpen)
        return;
    if (m_pageFooter && truth(exprsOf(m_pageFooter).when, row)) {
        const QSizeF size = m_layout.pageSize();
        drawBand(*m_pageFooter, exprsOf(m_pageFooter), m_left,
                 size.height() - m_layout.page.margins.bottom() - m_pageFooter->height, row);
    }
    m_pageOpen = false;
}

void Run::place(const Band *band, const RowValues &row, bool detail)
{
    if (!band || !truth(exprsOf(band).when, row))
        return;
    const int columns = std::max(1, m_layout.page.columns);
    if (!detail && m_col > 0) { // a band after label columns starts below them
        m_y += m_detailHeight;
        m_col = 0;
    }
    const bool pageBand =
        band->kind == Band::Title || band->kind == Band::PageHeader || band->kind == Band::ColumnHeader;
    if (!pageBand && m_col == 0 && !fits(band->height)) {
        // A row that goes over to the next page counts on that page's sums, not on this one's.
        auto shiftPageSums = [&](int sign) {
            for (int i = 0; i < m_layout.variables.size(); ++i)
                if (detail && m_layout.variables.at(i).reset == Variable::PerPage) {
                    m_vars[i].sum += sign > 0 ? m_rowShare.at(i).sum : -m_rowShare.at(i).sum;
                    m_vars[i].count += sign * m_rowShare.at(i).count;
                }
        };
        shiftPageSums(-1);
        endPage(row);
        startPage(row);
        shiftPageSums(+1);
        for (int g = 0; g < m_layout.groups.size(); ++g)
            if (m_layout.groups.at(g).reprintHeader && band->kind != Band::GroupHeader)
                if (const Band *gh = m_layout.band(Band::GroupHeader, m_layout.groups.at(g).name))
                    place(gh, row);
    }
    double x = m_left;
    if (detail && columns > 1)
        x += m_col * (m_colWidth + m_layout.page.columnSpacing);
    drawBand(*band, exprsOf(band), x, m_y, row);
    if (detail && columns > 1) {
        m_detailHeight = band->height;
        if (++m_col >= columns) {
            m_col = 0;
            m_y += band->height;
        }
    } else {
        m_y += band->height;
    }
}

void Run::noteFieldColumns(int columns)
{
    const Band *detail = m_layout.band(Band::Detail);
    if (!detail)
        return;
    QList<FieldColumn> &out = m_doc.fieldColumns;
    for (int c = 0; c < columns; ++c) {
        const double x = m_left + c * (m_colWidth + m_layout.page.columnSpacing);
        for (const LayoutObject &o : detail->objects) {
            if (o.kind != LayoutObject::Field)
                continue;
            const FieldColumn span{o.rect.left() + x, o.rect.right() + x};
            if (!out.contains(span))
                out << span;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const FieldColumn &a, const FieldColumn &b) {
        return a.left < b.left || (a.left == b.left && a.right < b.right);
    });
}

namespace {

// A number printed as a figure: the decimals it shows; -1 for a text, a date, or a figure joined into a text
// ("總計:共3 筆").
qint8 figureDecimals(const QVariant &value, const QString &text)
{
    const int type = value.metaType().id();
    if (value.metaType() != QMetaType::fromType<engine::Decimal>() && type != QMetaType::Double &&
        type != QMetaType::Int && type != QMetaType::LongLong)
        return -1;
    const qsizetype dot = text.indexOf(u'.');
    return qint8(dot < 0 ? 0 : std::min<qsizetype>(text.size() - dot - 1, 127));
}

} // namespace

void Run::drawBand(const Band &band, const BandExprs &exprs, double x, double y, const RowValues &row)
{
    const int pageIndex = int(m_doc.pages.size()) - 1;
    Page &page = m_doc.pages.last();
    for (int i = 0; i < band.objects.size(); ++i) {
        const LayoutObject &o = band.objects.at(i);
        const bool waits = exprs.waits.at(i);
        if (!waits && !truth(exprs.whens.at(i), row))
            continue;
        if (o.kind == LayoutObject::Text || o.kind == LayoutObject::Field) {
            // Most of a report's items: made in place once their text is known.
            const QVariant value = o.kind == LayoutObject::Field && !waits ? eval(exprs.values.at(i), row) : QVariant();
            QString text = o.kind == LayoutObject::Text ? o.text
                           : waits                      ? QString()
                                                        : formatValue(value, o.format, m_dateFormat);
            if (text.isEmpty() && !waits)
                continue;
            PageItem &it = page.items.emplaceBack();
            it.figureDecimals = figureDecimals(value, text);
            it.kind = PageItem::Text;
            it.rect = o.rect.translated(x, y);
            it.color = o.color;
            it.pen = o.pen;
            it.text = std::move(text);
            it.font = o.font;
            it.align = o.align;
            it.wrap = o.wrap;
        } else {
            PageItem it;
            it.rect = o.rect.translated(x, y);
            it.color = o.color;
            it.pen = o.pen;
            if (!drawShape(o, exprs.values.at(i), row, it))
                continue;
            page.items << std::move(it);
        }
        if (waits)
            m_waiting.push_back({pageIndex, int(page.items.size()) - 1, &o, &exprs.values.at(i), &exprs.whens.at(i),
                                 row, m_vars, m_pageNumber});
    }
}

bool Run::drawShape(const LayoutObject &o, const Expr &value, const RowValues &row, PageItem &it)
{
    switch (o.kind) {
    case LayoutObject::Text:
    case LayoutObject::Field:
        return false;
    case LayoutObject::Line:
        it.kind = PageItem::Line;
        return true;
    case LayoutObject::Box:
        it.kind = PageItem::Box;
        it.fill = o.fill;
        return true;
    case LayoutObject::Picture: {
        it.kind = PageItem::Image;
        const QString file = o.expr.isEmpty() ? o.text : formatValue(eval(value, row), QString(), m_dateFormat);
        // Pictures come from the layout folder only: a name, and what it resolves to once links are
        // followed, must stay inside it.
        if (file.isEmpty() || file.contains(u"..") || QDir::isAbsolutePath(file))
            return false;
        if (!m_pictures.contains(file)) {
            const QString folder = QFileInfo(m_layout.folder).canonicalFilePath();
            const QString path = QFileInfo(QDir(m_layout.folder).filePath(file)).canonicalFilePath();
            const bool inside = !folder.isEmpty() && path.startsWith(folder + u'/');
            m_pictures.insert(file, inside ? QImage(path) : QImage());
        }
        it.image = m_pictures.value(file);
        return !it.image.isNull();
    }
    case LayoutObject::Barcode: {
        it.kind = PageItem::Image;
        QString err;
        it.image = barcodeImage(o.symbology, formatValue(eval(value, row), QString(), m_dateFormat), &err);
        if (!err.isEmpty() && m_error.isEmpty())
            m_error = u"%1.json:%2: %3"_s.arg(m_layout.name).arg(o.line).arg(err);
        return !it.image.isNull();
    }
    }
    return false;
}

void Run::fillPageTotals()
{
    m_total = int(m_doc.pages.size());
    QList<QList<int>> dropped(m_doc.pages.size());
    for (const Waiting &w : m_waiting) {
        // The object sees what it saw when it was placed, with the total now known.
        m_vars = w.vars;
        m_pageNumber = w.pageNumber;
        PageItem &item = m_doc.pages[w.page].items[w.item];
        if (!truth(*w.when, w.row)) {
            dropped[w.page] << w.item;
            continue;
        }
        if (w.object->kind == LayoutObject::Field) {
            const QVariant value = eval(*w.value, w.row);
            item.text = formatValue(value, w.object->format, m_dateFormat);
            item.figureDecimals = figureDecimals(value, item.text);
        }
        if (item.kind == PageItem::Text && item.text.isEmpty())
            dropped[w.page] << w.item;
    }
    for (int p = 0; p < dropped.size(); ++p)
        for (auto i = dropped.at(p).crbegin(); i != dropped.at(p).crend(); ++i)
            m_doc.pages[p].items.removeAt(*i);
}

void Run::processRow(const RowValues &row)
{
    const int groups = int(m_layout.groups.size());
    // The outermost group whose value changed: its footers (and those inside it) close the old groups.
    int changed = m_first ? 0 : groups;
    QList<QString> now(groups);
    for (int g = 0; g < groups; ++g) {
        const QVariant v = eval(m_groupExprs.at(g), row);
        // A text key that did not change is compared without being copied.
        if (!m_first && changed == groups && v.metaType().id() == QMetaType::QString) {
            const QString text = v.toString();
            qsizetype n = text.size();
            while (n > 0 && text.at(n - 1) == u' ')
                --n;
            if (QStringView(text).left(n) == m_keys.at(g)) {
                now[g] = m_keys.at(g);
                continue;
            }
        }
        now[g] = formatValue(v, QString(), m_dateFormat);
        if (!m_first && changed == groups && now.at(g) != m_keys.at(g))
            changed = g;
    }
    if (!m_first)
        for (int g = groups - 1; g >= changed; --g)
            place(m_layout.band(Band::GroupFooter, m_layout.groups.at(g).name), m_previous);
    for (int g = changed; g < groups; ++g) {
        resetVariables(Variable::PerGroup, m_layout.groups.at(g).name);
        if (!m_first && m_layout.groups.at(g).newPage && g == changed) {
            endPage(m_previous);
            startPage(row);
        }
        place(m_layout.band(Band::GroupHeader, m_layout.groups.at(g).name), row);
    }
    m_keys = now;
    for (int i = 0; i < m_layout.variables.size(); ++i) {
        VarState share;
        if (m_layout.variables.at(i).kind == Variable::Count) {
            share.count = 1;
        } else if (const auto d = toDecimal(eval(m_varExprs.at(i), row))) {
            share.sum = *d;
            share.count = 1;
        }
        m_vars[i].sum += share.sum;
        m_vars[i].count += share.count;
        m_rowShare[i] = share;
    }
    place(m_detail, row, true);
    m_previous = row;
    m_first = false;
}

std::optional<Document> Run::exec(QString *error)
{
    if (!prepare(error))
        return std::nullopt;
    m_doc.pageSize = m_layout.pageSize();
    m_doc.printerSettings = m_layout.page.printerSettings;
    m_pageFooter = m_layout.band(Band::PageFooter);
    m_detail = m_layout.band(Band::Detail);
    m_left = m_layout.page.margins.left();
    const int columns = std::max(1, m_layout.page.columns);
    const double printable = m_doc.pageSize.width() - m_layout.page.margins.left() - m_layout.page.margins.right();
    m_colWidth = m_layout.page.columnWidth > 0 ? m_layout.page.columnWidth
                                               : (printable - (columns - 1) * m_layout.page.columnSpacing) / columns;
    noteFieldColumns(columns);

    // The first page starts with the first row, so its header reads that row.
    auto onRow = [this] {
        const RowValues row = readRow();
        if (m_first)
            startPage(row);
        if (m_error.isEmpty())
            processRow(row);
        return m_error.isEmpty();
    };
    // A table is read in one pass of one statement; other cursors row by row.
    if (auto *table = dynamic_cast<engine::TableCursor *>(m_in.cursor))
        table->scan([&onRow](const engine::TableCursor &) { return onRow(); });
    else
        for (bool more = m_in.cursor->first(); more && onRow(); more = m_in.cursor->next()) {
        }
    if (m_first) {
        startPage(RowValues{});
    } else {
        for (int g = int(m_layout.groups.size()) - 1; g >= 0; --g)
            place(m_layout.band(Band::GroupFooter, m_layout.groups.at(g).name), m_previous);
    }
    place(m_layout.band(Band::Summary), m_previous);
    endPage(m_previous);
    if (m_counting && m_error.isEmpty())
        fillPageTotals();
    if (!m_error.isEmpty()) {
        if (error)
            *error = m_error;
        return std::nullopt;
    }
    return std::move(m_doc);
}

} // namespace run

std::optional<Document> paginate(ExpressionEngine &engine, const Layout &layout, const RunInput &input, bool countPages,
                                 QString *error)
{
    run::Run run(engine, layout, input, countPages);
    return run.exec(error);
}

} // namespace report
