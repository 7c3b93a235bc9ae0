#include "report/renderer.h"

#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "report/rowexpr.h"
#include "runtime/dates.h"
#include "runtime/env.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJSEngine>
#include <QLocale>
#include <QRegularExpression>

#include <zint.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace report {

namespace {

bool isDecimal(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<engine::Decimal>();
}

QString withThousands(const QString &digits)
{
    QString intPart = digits;
    QString rest;
    const int dot = int(digits.indexOf(u'.'));
    if (dot >= 0) {
        intPart = digits.left(dot);
        rest = digits.mid(dot);
    }
    QString sign;
    if (intPart.startsWith(u'-')) {
        sign = u"-"_s;
        intPart.remove(0, 1);
    }
    for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
        intPart.insert(i, u',');
    return sign + intPart + rest;
}

} // namespace

QString formatValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType().id() == QMetaType::QDate) {
        const QDate d = value.toDate();
        if (!d.isValid())
            return QString();
        return format.isEmpty() || format == u"date"_s ? runtime::dtoc(d) : d.toString(format);
    }
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? u"Y"_s : u"N"_s;
    const bool numeric = isDecimal(value) || value.metaType().id() == QMetaType::Double ||
                         value.metaType().id() == QMetaType::Int || value.metaType().id() == QMetaType::LongLong;
    if (numeric && !format.isEmpty() && (format.contains(u'0') || format.contains(u'#'))) {
        const auto d = toDecimal(value);
        if (!d)
            return value.toString();
        const int dot = int(format.indexOf(u'.'));
        const int decimals = dot < 0 ? 0 : int(format.size()) - dot - 1;
        // Rounded to the format's decimals when the value holds them; a value too large for that many decimals
        // (or a format with more than the engine keeps) prints whole rather than as a wrapped-around number.
        const int kept = std::min(decimals, engine::Decimal::MaxScale);
        const std::optional<engine::Decimal> rounded = d->rescaled(kept);
        QString text = rounded ? rounded->toString(kept) : d->toString();
        if (rounded && decimals > kept)
            text += QString(decimals - kept, u'0');
        return format.contains(u',') ? withThousands(text) : text;
    }
    if (isDecimal(value))
        return value.value<engine::Decimal>().toString();
    if (value.metaType().id() == QMetaType::Double) {
        const auto d = toDecimal(value);
        return d ? d->toString() : value.toString();
    }
    QString s = value.toString();
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

QImage barcodeImage(const QString &symbology, const QString &data, QString *error)
{
    static const QHash<QString, int> kinds{{u"code128"_s, BARCODE_CODE128}, {u"code39"_s, BARCODE_CODE39},
                                           {u"ean13"_s, BARCODE_EANX},      {u"ean"_s, BARCODE_EANX},
                                           {u"qr"_s, BARCODE_QRCODE},       {u"qrcode"_s, BARCODE_QRCODE}};
    if (!kinds.contains(symbology)) {
        if (error)
            *error = u"unknown barcode symbology \"%1\""_s.arg(symbology);
        return {};
    }
    if (data.isEmpty())
        return {};
    zint_symbol *sym = ZBarcode_Create();
    sym->symbology = kinds.value(symbology);
    sym->input_mode = UNICODE_MODE;
    sym->scale = 2;
    const QByteArray utf8 = data.toUtf8();
    const int rc =
        ZBarcode_Encode_and_Buffer(sym, reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()), 0);
    QImage img;
    if (rc < ZINT_ERROR && sym->bitmap) {
        img = QImage(sym->bitmap_width, sym->bitmap_height, QImage::Format_RGB888);
        for (int y = 0; y < sym->bitmap_height; ++y)
            memcpy(img.scanLine(y), sym->bitmap + size_t(y) * size_t(sym->bitmap_width) * 3,
                   size_t(sym->bitmap_width) * 3);
    } else if (error) {
        *error = QString::fromLatin1(sym->errtxt);
    }
    ZBarcode_Delete(sym);
    return img;
}

namespace {

// The values of one row of the print cursor and of its related rows, kept so that a group footer still
// reads the row that ended its group.
struct RowValues
{
    QList<QVariant> fields;
    QList<QList<QVariant>> related; // one list per relation (empty: no related row)
};

class Run
{
public:
    Run(const Layout &layout, const RunInput &input) : m_layout(layout), m_in(input) {}

    std::optional<Document> exec(QString *error);

private:
    struct Expr
    {
        enum Kind { Empty, Field, Related, Named, Js };
        Kind kind = Empty;
        int index = -1; // field index / relation index
        int field = -1; // Related: field of the related cursor
        QString name;   // Named: variable or value name
        QJSValue fn;
        QString text;
        int line = 0;
    };
    struct VarState
    {
        engine::Decimal sum;
        qint64 count = 0;
    };
    struct RelationState
    {
        engine::Cursor *cursor = nullptr;
        engine::TableCursor *table = nullptr;
        int field = -1; // compared field when there is no tag
        Expr key;
    };

    bool prepare(QString *error);
    Expr compile(const QString &text, int line);
    QVariant eval(const Expr &e, const RowValues &row);
    bool truth(const Expr &e, const RowValues &row);
    QVariant namedValue(const QString &name) const;
    void pushRowToJs(const RowValues &row);
    RowValues readRow();

    void startPage(const RowValues &row);
    void endPage(const RowValues &row);
    bool fits(double height) const;
    // Places a band; starts a new page first when it does not fit (unless `noBreak`).
    void place(const Band *band, const RowValues &row, bool detail = false);
    void drawBand(const Band &band, const QList<Expr> &exprs, const QList<Expr> &whens, double x, double y,
                  const RowValues &row);
    void resetVariables(Variable::Reset scope, const QString &group);

    const Layout &m_layout;
    const RunInput &m_in;
    QJSEngine m_js;
    Document m_doc;
    QString m_error;
    // Compiled expressions of each band (by band index): object values and print-when.
    QHash<const Band *, QList<Expr>> m_values, m_whens;
    QHash<const Band *, Expr> m_bandWhen;
    QList<Expr> m_groupExprs, m_varExprs;
    QList<VarState> m_vars;
    QList<VarState> m_rowShare; // what the current row added to each variable
    QList<RelationState> m_relations;
    QHash<QString, int> m_varIndex; // lower-case name
    QHash<QString, QImage> m_pictures;
    QStringList m_fieldNames; // lower case

    double m_y = 0, m_bottom = 0, m_left = 0, m_colWidth = 0;
    int m_col = 0;
    double m_detailHeight = 0;
    bool m_pageOpen = false;
    const Band *m_pageFooter = nullptr;
};

QVariant Run::namedValue(const QString &name) const
{
    const QString n = name.toLower();
    if (n == u"_pageno"_s)
        return qint64(m_doc.pages.size());
    if (n == u"_today"_s)
        return runtime::dtoc(runtime::env()._xtoday);
    if (m_varIndex.contains(n)) {
        const int i = m_varIndex.value(n);
        const Variable &v = m_layout.variables.at(i);
        const VarState &s = m_vars.at(i);
        switch (v.kind) {
        case Variable::Sum:
            return QVariant::fromValue(s.sum);
        case Variable::Count:
            return s.count;
        case Variable::Average: {
            if (s.count == 0)
                return QVariant::fromValue(engine::Decimal());
            const auto avg = s.sum.divided(engine::Decimal::fromInt(s.count), std::min(8, s.sum.scale() + 4));
            return avg ? QVariant::fromValue(*avg) : QVariant();
        }
        }
    }
    for (auto it = m_in.values.begin(); it != m_in.values.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    // Layouts print the page total; a caller that counted nothing gives 0.
    if (n == u"ntotpage"_s)
        return 0;
    return QVariant();
}

Run::Expr Run::compile(const QString &text, int line)
{
    Expr e;
    e.text = text.trimmed();
    e.line = line;
    if (e.text.isEmpty())
        return e;
    static const QRegularExpression plain(u"^([A-Za-z_][A-Za-z0-9_]*)(?:\\.([A-Za-z_][A-Za-z0-9_]*))?$"_s);
    const auto m = plain.match(e.text);
    if (m.hasMatch()) {
        const QString a = m.captured(1).toLower(), b = m.captured(2).toLower();
        if (b.isEmpty()) {
            if (m_varIndex.contains(a) || a == u"_pageno"_s || a == u"_today"_s || namedValue(a).isValid()) {
                e.kind = Expr::Named;
                e.name = a;
                return e;
            }
            const int f = int(m_fieldNames.indexOf(a));
            if (f >= 0) {
                e.kind = Expr::Field;
                e.index = f;
                return e;
            }
        } else {
            if (m_in.cursor && a == m_in.cursor->alias().toLower() && m_fieldNames.contains(b)) {
                e.kind = Expr::Field;
                e.index = int(m_fieldNames.indexOf(b));
                return e;
            }
            for (int r = 0; r < m_layout.relations.size(); ++r)
                if (m_layout.relations.at(r).name.toLower() == a && m_relations.at(r).cursor) {
                    const int f = m_relations.at(r).cursor->fieldIndex(b);
                    if (f >= 0) {
                        e.kind = Expr::Related;
                        e.index = r;
                        e.field = f;
                        return e;
                    }
                }
        }
    }
    e.kind = Expr::Js;
    e.fn = m_js.evaluate(u"(function(){ return ("_s + e.text + u"\n); })"_s);
    return e;
}

void Run::pushRowToJs(const RowValues &row)
{
    QJSValue g = m_js.globalObject();
    for (int i = 0; i < m_fieldNames.size() && i < row.fields.size(); ++i)
        g.setProperty(m_fieldNames.at(i), toJsValue(m_js, row.fields.at(i)));
    for (int r = 0; r < m_layout.relations.size(); ++r) {
        QJSValue obj = m_js.newObject();
        const engine::Cursor *c = m_relations.at(r).cursor;
        if (c)
            for (size_t f = 0; f < c->fields().size(); ++f)
                obj.setProperty(c->fields()[f].name,
                                toJsValue(m_js, r < row.related.size() && int(f) < row.related.at(r).size()
                                                    ? row.related.at(r).at(int(f))
                                                    : QVariant()));
        g.setProperty(m_layout.relations.at(r).name, obj);
    }
    g.setProperty(u"nTotpage"_s, toJsValue(m_js, namedValue(u"nTotpage"_s)));
    for (auto it = m_in.values.begin(); it != m_in.values.end(); ++it)
        g.setProperty(it.key(), toJsValue(m_js, it.value()));
    for (int i = 0; i < m_layout.variables.size(); ++i)
        g.setProperty(m_layout.variables.at(i).name, toJsValue(m_js, namedValue(m_layout.variables.at(i).name)));
    g.setProperty(u"_pageno"_s, double(m_doc.pages.size()));
    g.setProperty(u"_today"_s, runtime::dtoc(runtime::env()._xtoday));
}

QVariant Run::eval(const Expr &e, const RowValues &row)
{
    switch (e.kind) {
    case Expr::Empty:
        return QVariant();
    case Expr::Field:
        return e.index < row.fields.size() ? row.fields.at(e.index) : QVariant();
    case Expr::Related:
        return e.index < row.related.size() && e.field < row.related.at(e.index).size()
                   ? row.related.at(e.index).at(e.field)
                   : QVariant();
    case Expr::Named:
        return namedValue(e.name);
    case Expr::Js:
        break;
    }
    // Variables change between two evaluations on one row, so the globals are brought up to date each time.
    pushRowToJs(row);
    const QJSValue v = e.fn.isCallable() ? e.fn.call() : e.fn;
    if (v.isError()) {
        if (m_error.isEmpty())
            m_error = u"%1:%2: %3 in expression \"%4\""_s.arg(m_layout.name + u".json"_s)
                          .arg(e.line)
                          .arg(v.toString(), e.text);
        return QVariant();
    }
    if (v.isBool())
        return v.toBool();
    if (v.isNumber())
        return v.toNumber();
    if (v.isNull() || v.isUndefined())
        return QVariant();
    return v.toString();
}

bool Run::truth(const Expr &e, const RowValues &row)
{
    if (e.kind == Expr::Empty)
        return true;
    const QVariant v = eval(e, row);
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    if (const auto d = toDecimal(v); d && v.metaType().id() != QMetaType::QString)
        return !d->isZero();
    return v.isValid() && !v.toString().isEmpty();
}

RowValues Run::readRow()
{
    RowValues row;
    engine::Cursor *c = m_in.cursor;
    for (int i = 0; i < m_fieldNames.size(); ++i)
        row.fields << c->value(i);
    for (int r = 0; r < m_relations.size(); ++r) {
        RelationState &rs = m_relations[r];
        QList<QVariant> vals;
        if (rs.cursor) {
            RowValues keyRow = row;
            const QVariant key = eval(rs.key, keyRow);
            bool found = false;
            if (rs.table && !m_layout.relations.at(r).tag.isEmpty())
                found = rs.table->seek({key});
            else if (auto *view = dynamic_cast<engine::ViewCursor *>(rs.cursor))
                found = view->locate(rs.cursor->fields()[size_t(rs.field)].name, key);
            else if (rs.table) {
                const QString want = formatValue(key, QString());
                found = false;
                for (bool ok = rs.table->first(); ok; ok = rs.table->next())
                    if (formatValue(rs.table->value(rs.field), QString()) == want) {
                        found = true;
                        break;
                    }
            }
            if (found)
                for (size_t f = 0; f < rs.cursor->fields().size(); ++f)
                    vals << rs.cursor->value(int(f));
        }
        row.related << vals;
    }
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
        m_relations << rs;
    }
    for (int r = 0; r < m_relations.size(); ++r)
        m_relations[r].key = compile(m_layout.relations.at(r).key, 0);
    for (const Group &g : m_layout.groups)
        m_groupExprs << compile(g.expr, 0);
    for (const Variable &v : m_layout.variables)
        m_varExprs << compile(v.expr, 0);
    for (const Band &b : m_layout.bands) {
        QList<Expr> values, whens;
        for (const LayoutObject &o : b.objects) {
            values << compile(o.kind == LayoutObject::Picture && o.expr.isEmpty() ? QString() : o.expr, o.line);
            whens << compile(o.printWhen, o.line);
        }
        m_values.insert(&b, values);
        m_whens.insert(&b, whens);
        m_bandWhen.insert(&b, compile(b.printWhen, b.line));
    }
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
    m_doc.pages << Page{};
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
    if (m_pageFooter && truth(m_bandWhen.value(m_pageFooter), row)) {
        const QSizeF size = m_layout.pageSize();
        drawBand(*m_pageFooter, m_values.value(m_pageFooter), m_whens.value(m_pageFooter), m_left,
                 size.height() - m_layout.page.margins.bottom() - m_pageFooter->height, row);
    }
    m_pageOpen = false;
}

void Run::place(const Band *band, const RowValues &row, bool detail)
{
    if (!band || !truth(m_bandWhen.value(band), row))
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
    drawBand(*band, m_values.value(band), m_whens.value(band), x, m_y, row);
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

void Run::drawBand(const Band &band, const QList<Expr> &exprs, const QList<Expr> &whens, double x, double y,
                   const RowValues &row)
{
    Page &page = m_doc.pages.last();
    for (int i = 0; i < band.objects.size(); ++i) {
        const LayoutObject &o = band.objects.at(i);
        if (!truth(whens.at(i), row))
            continue;
        PageItem it;
        it.rect = o.rect.translated(x, y);
        it.color = o.color;
        it.pen = o.pen;
        switch (o.kind) {
        case LayoutObject::Text:
        case LayoutObject::Field:
            it.kind = PageItem::Text;
            it.text = o.kind == LayoutObject::Text ? o.text : formatValue(eval(exprs.at(i), row), o.format);
            it.font = o.font;
            it.align = o.align;
            it.wrap = o.wrap;
            if (it.text.isEmpty())
                continue;
            break;
        case LayoutObject::Line:
            it.kind = PageItem::Line;
            break;
        case LayoutObject::Box:
            it.kind = PageItem::Box;
            it.fill = o.fill;
            break;
        case LayoutObject::Picture: {
            it.kind = PageItem::Image;
            const QString file = o.expr.isEmpty() ? o.text : formatValue(eval(exprs.at(i), row), QString());
            // Pictures come from the layout folder only: a name, and what it resolves to once links are
            // followed, must stay inside it.
            if (file.isEmpty() || file.contains(u"..") || QDir::isAbsolutePath(file))
                continue;
            if (!m_pictures.contains(file)) {
                const QString folder = QFileInfo(m_layout.folder).canonicalFilePath();
                const QString path = QFileInfo(QDir(m_layout.folder).filePath(file)).canonicalFilePath();
                const bool inside = !folder.isEmpty() && path.startsWith(folder + u'/');
                m_pictures.insert(file, inside ? QImage(path) : QImage());
            }
            it.image = m_pictures.value(file);
            if (it.image.isNull())
                continue;
            break;
        }
        case LayoutObject::Barcode: {
            it.kind = PageItem::Image;
            QString err;
            it.image = barcodeImage(o.symbology, formatValue(eval(exprs.at(i), row), QString()), &err);
            if (!err.isEmpty() && m_error.isEmpty())
                m_error = u"%1.json:%2: %3"_s.arg(m_layout.name).arg(o.line).arg(err);
            if (it.image.isNull())
                continue;
            break;
        }
        }
        page.items << it;
    }
}

std::optional<Document> Run::exec(QString *error)
{
    if (!prepare(error))
        return std::nullopt;
    m_doc.pageSize = m_layout.pageSize();
    m_doc.printerSettings = m_layout.page.printerSettings;
    m_pageFooter = m_layout.band(Band::PageFooter);
    m_left = m_layout.page.margins.left();
    const int columns = std::max(1, m_layout.page.columns);
    const double printable = m_doc.pageSize.width() - m_layout.page.margins.left() - m_layout.page.margins.right();
    m_colWidth = m_layout.page.columnWidth > 0 ? m_layout.page.columnWidth
                                               : (printable - (columns - 1) * m_layout.page.columnSpacing) / columns;

    engine::Cursor *c = m_in.cursor;
    const Band *detail = m_layout.band(Band::Detail);
    const int groups = int(m_layout.groups.size());
    QList<QString> keys(groups);
    RowValues previous;
    bool first = true;
    bool more = c->first();
    RowValues row = more ? readRow() : RowValues{};
    startPage(row);
    while (more && m_error.isEmpty()) {
        // The outermost group whose value changed: its footers (and those inside it) close the old groups.
        int changed = first ? 0 : groups;
        QList<QString> now(groups);
        for (int g = 0; g < groups; ++g)
            now[g] = formatValue(eval(m_groupExprs.at(g), row), QString());
        if (!first)
            for (int g = 0; g < groups; ++g)
                if (now.at(g) != keys.at(g)) {
                    changed = g;
                    break;
                }
        if (!first)
            for (int g = groups - 1; g >= changed; --g)
                place(m_layout.band(Band::GroupFooter, m_layout.groups.at(g).name), previous);
        for (int g = changed; g < groups; ++g) {
            resetVariables(Variable::PerGroup, m_layout.groups.at(g).name);
            if (!first && m_layout.groups.at(g).newPage && g == changed) {
                endPage(previous);
                startPage(row);
            }
            place(m_layout.band(Band::GroupHeader, m_layout.groups.at(g).name), row);
        }
        keys = now;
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
        place(detail, row, true);
        previous = row;
        first = false;
        more = c->next();
        if (more)
            row = readRow();
    }
    if (!first)
        for (int g = groups - 1; g >= 0; --g)
            place(m_layout.band(Band::GroupFooter, m_layout.groups.at(g).name), previous);
    place(m_layout.band(Band::Summary), previous);
    endPage(previous);
    if (!m_error.isEmpty()) {
        if (error)
            *error = m_error;
        return std::nullopt;
    }
    return std::move(m_doc);
}

} // namespace

std::optional<Document> renderReport(const Layout &layout, const RunInput &input, QString *error)
{
    Run run(layout, input);
    return run.exec(error);
}

} // namespace report
