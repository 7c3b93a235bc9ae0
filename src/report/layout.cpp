/*
 * Finds, reads and checks the JSON description of a report layout. loadLayout reads the file and
 * hands its bytes to parseLayout, which parses them with Qt and then walks the same bytes a second
 * time to learn on which line each value starts. A Reader carries that line table, the first fault
 * and the expression compiler through the whole walk. Reading goes on after a fault, but a layout
 * is returned only when none was recorded. Checks that need the groups run last, because groups
 * come from the bands.
 */
#include "report/layout.h"

#include "report/rowexpr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace report {

QString LayoutError::text() const
{
    // A line of 0 means the fault has no place in the text, as when the file could not be opened;
    // the number is then left out.
    return line > 0 ? u"%1:%2: %3"_s.arg(file).arg(line).arg(message) : u"%1: %2"_s.arg(file, message);
}

const Band *Layout::band(Band::Kind kind, const QString &group) const
{
    // The first match in layout order wins, and an empty `group` matches a band of any group. The
    // pointer leads into `bands`, so it holds only while that list is unchanged.
    for (const Band &b : bands)
        if (b.kind == kind && (group.isEmpty() || b.group.compare(group, Qt::CaseInsensitive) == 0))
            return &b;
    return nullptr;
}

QSizeF Layout::pageSize() const
{
    // The stored size is the upright one, and landscape swaps it even when width and height were
    // given by hand: 100 by 200 becomes 200 by 100.
    return page.landscape ? page.size.transposed() : page.size;
}

QString findLayout(const QString &folder, const QString &name)
{
    const QString n = name.trimmed();
    // A name with a path separator or two dots in a row gives an empty result before the folder is
    // read.
    if (n.isEmpty() || n.contains(u'/') || n.contains(u'\\') || n.contains(u".."))
        return QString();
    const QDir dir(folder);
    const QString wanted = n.endsWith(u".json"_s, Qt::CaseInsensitive) ? n : n + u".json"_s;
    // Comparing against the directory listing, instead of opening the wanted name, makes the case
    // of the name irrelevant on file systems that distinguish it. The path returned carries the
    // file's real spelling.
    for (const QString &f : dir.entryList(QDir::Files | QDir::Readable))
        if (f.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return QString();
}

namespace {

// Lines of the values of a JSON text by their path ("/bands/2/objects/0"), so a fault found after parsing
// names the line where the user wrote it. Only the paths a layout's faults can name are kept (they lie a few
// levels deep), so a text nested deeper costs no more than its length.
QHash<QString, int> valueLines(const QByteArray &text)
{
    // A path has as many parts as there are open levels: `/bands/0/objects/1/font/size` has six
    // and is the deepest that is kept.
    constexpr int kDeepest = 6;
    QHash<QString, int> lines;
    struct Level
    {
        // For an array, `index` is the position of the latest value; it starts at -1 so that the
        // first value becomes 0.
        bool array;
        int index;
        bool named; // its values' paths are kept
        QString path;
    };
    QList<Level> stack;
    QString pendingKey;
    bool expectKey = false;
    int line = 1;
    // Counts the value that starts now and keeps its line; gives whether it is named, and its path.
    auto startValue = [&]() -> std::pair<bool, QString> {
        // The root value has the empty path and no entry of its own; lineOf answers 1 when nothing
        // else is found.
        if (stack.isEmpty())
            return {true, QString()};
        Level &l = stack.last();
        // Counted before the depth test, so positions stay right whether or not the paths are
        // kept.
        if (l.array)
            ++l.index;
        // Once a level is unnamed, everything inside it is unnamed too, and no path text is built
        // there.
        if (!l.named || stack.size() > kDeepest)
            return {false, QString()};
        const QString path = l.path + u'/' + (l.array ? QString::number(l.index) : pendingKey);
        lines.insert(path, line);
        return {true, path};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            QByteArray key;
            for (++i; i < text.size() && text.at(i) != '"'; ++i) {
                // Steps over the escaped character, so an escaped quote does not end the string
                // and throw the rest of the scan out of step.
                if (text.at(i) == '\\' && i + 1 < text.size())
                    ++i;
                if (expectKey)
                    key += text.at(i);
            }
            if (expectKey) {
                pendingKey = QString::fromUtf8(key);
                expectKey = false;
            } else {
                startValue();
            }
        } else if (c == '{' || c == '[') {
            // The value is counted in its parent before its own level is pushed; the other way
            // round it would be counted as its own child.
            const auto [named, path] = startValue();
            stack.append({c == '[', -1, named, path});
            expectKey = c == '{';
        } else if (c == '}' || c == ']') {
            if (!stack.isEmpty())
                stack.removeLast();
        } else if (c == ',') {
            // After a comma, a string is a key in an object but a value in an array. This also
            // corrects the flag left set by an empty object, as in `[{}, "a"]`.
            expectKey = !stack.isEmpty() && !stack.last().array;
        } else if (c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n') {
            startValue();
            // Stops before the delimiter so that the main loop still sees it; a swallowed line end
            // would make every later line number too small.
            while (i + 1 < text.size() && QByteArrayView(",}] \t\r\n").indexOf(text.at(i + 1)) < 0)
                ++i;
        }
    }
    return lines;
}

int lineAtOffset(const QByteArray &text, int offset)
{
    return int(text.left(offset).count('\n')) + 1;
}

struct Reader
{
    QString file;
    QHash<QString, int> lines;
    // Holds the first fault found and is never replaced; its presence is what makes parseLayout
    // refuse the layout.
    std::optional<LayoutError> error;
    // Expressions are compiled to find their faults, never run: a layout runs nothing while it loads.
    QJSEngine js;
    // Built from `js`, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    ExpressionCompiler compiler{js};

    int lineOf(const QString &path) const
    {
        // The nearest enclosing value that was seen.
        QString p = path;
        // Cuts one part off the end at a time. If `/bands/2/objects/0/expr` has no entry because
        // the key is missing, the line of `/bands/2/objects/0` is given. Paths start with a slash,
        // so the last cut leaves an empty text and ends the loop.
        while (!p.isEmpty()) {
            if (lines.contains(p))
                return lines.value(p);
            p.truncate(p.lastIndexOf(u'/'));
        }
        return 1;
    }
    void fail(const QString &path, const QString &message)
    {
        // Later faults are dropped, so the order of the checks in parseLayout decides which one
        // the user sees.
        if (!error)
            error = LayoutError{file, lineOf(path), message};
    }
    void checkExpression(const QString &path, const QString &expr)
    {
        // An empty expression passes here; where one is required, the caller has to test for that
        // itself. After a first fault, compiling is skipped because its result could not be
        // reported.
        if (expr.trimmed().isEmpty() || error)
            return;
        QString fault;
        compiler.compile(expr.trimmed(), &fault);
        if (!fault.isEmpty())
            fail(path, fault);
    }

    FontSpec font(const QJsonValue &v, const FontSpec &base) const
    {
        // Only the keys present replace the base, so `{"bold": true}` keeps the inherited family
        // and size. A missing font object gives the base unchanged.
        FontSpec f = base;
        const QJsonObject o = v.toObject();
        if (o.contains(u"family"_s))
            f.family = o.value(u"family"_s).toString();
        if (o.contains(u"size"_s))
            f.size = o.value(u"size"_s).toDouble(f.size);
        if (o.contains(u"bold"_s))
            f.bold = o.value(u"bold"_s).toBool();
        if (o.contains(u"italic"_s))
            f.italic = o.value(u"italic"_s).toBool();
        return f;
    }

    static int alignment(const QString &a)
    {
        // A missing or unknown word means left and is not reported as a fault; the text is centred
        // vertically in every case.
        int h = Qt::AlignLeft;
        if (a == u"center"_s)
            h = Qt::AlignHCenter;
        else if (a == u"right"_s)
            h = Qt::AlignRight;
        return h | Qt::AlignVCenter;
    }

    LayoutObject object(const QJsonObject &o, const QString &path, const FontSpec &base)
    {
        static const QHash<QString, LayoutObject::Kind> kinds{
            {u"text"_s, LayoutObject::Text},       {u"field"_s, LayoutObject::Field},
            {u"line"_s, LayoutObject::Line},       {u"box"_s, LayoutObject::Box},
            {u"picture"_s, LayoutObject::Picture}, {u"barcode"_s, LayoutObject::Barcode}};
        LayoutObject obj;
        // Set before the type is checked, so that even an object of unknown type carries its line.
        obj.line = lineOf(path);
        const QString type = o.value(u"type"_s).toString();
        if (!kinds.contains(type)) {
            fail(path, u"unknown object type \"%1\""_s.arg(type));
            return obj;
        }
        obj.kind = kinds.value(type);
        obj.rect = QRectF(o.value(u"x"_s).toDouble(), o.value(u"y"_s).toDouble(), o.value(u"width"_s).toDouble(),
                          o.value(u"height"_s).toDouble());
        obj.text = o.value(u"text"_s).toString();
        obj.expr = o.value(u"expr"_s).toString();
        obj.format = o.value(u"format"_s).toString();
        obj.printWhen = o.value(u"printWhen"_s).toString();
        obj.font = font(o.value(u"font"_s), base);
        obj.align = alignment(o.value(u"align"_s).toString());
        obj.wrap = o.value(u"wrap"_s).toBool();
        // The pen width is 0.2 when the key is missing or not a number.
        obj.pen = o.value(u"pen"_s).toDouble(0.2);
        if (o.contains(u"color"_s))
            obj.color = QColor(o.value(u"color"_s).toString());
        if (o.contains(u"fill"_s))
            obj.fill = QColor(o.value(u"fill"_s).toString());
        obj.symbology = o.value(u"symbology"_s).toString(u"code128"_s).toLower();
        // checkExpression lets an empty text pass, so the kinds that cannot do without an
        // expression are tested here.
        if ((obj.kind == LayoutObject::Field || obj.kind == LayoutObject::Barcode) && obj.expr.trimmed().isEmpty())
            fail(path, u"a %1 needs an expression (\"expr\")"_s.arg(type));
        if (obj.kind == LayoutObject::Picture && obj.expr.isEmpty() && obj.text.isEmpty())
            fail(path, u"a picture needs a file (\"text\") or an expression (\"expr\")"_s);
        checkExpression(path + u"/expr"_s, obj.expr);
        checkExpression(path + u"/printWhen"_s, obj.printWhen);
        return obj;
    }
};

} // namespace

std::optional<Layout> parseLayout(const QByteArray &json, const QString &fileName, LayoutError *error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    // Text that is not JSON and JSON whose root is not an object both end here. This is the one
    // fault reported without a Reader, and its line comes from the parser's offset.
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = LayoutError{fileName, lineAtOffset(json, pe.offset),
                                 pe.error != QJsonParseError::NoError ? pe.errorString() : u"not a layout object"_s};
        return std::nullopt;
    }
    Reader r;
    r.file = fileName;
    // Filled before any check runs, since each fault looks up its line here. The scan does no
    // checking of its own and relies on the text having parsed above.
    r.lines = valueLines(json);
    const QJsonObject root = doc.object();
    Layout lay;
    // Name and folder come from the file name alone: `/r/sales.v2.json` gives the name sales.v2
    // and the folder /r.
    lay.name = QFileInfo(fileName).completeBaseName();
    lay.folder = QFileInfo(fileName).absolutePath();

    const QJsonObject page = root.value(u"page"_s).toObject();
    static const QHash<QString, QSizeF> papers{{u"A4"_s, {210, 297}},         {u"A5"_s, {148, 210}},
                                               {u"A3"_s, {297, 420}},         {u"B5"_s, {182, 257}},
                                               {u"LETTER"_s, {215.9, 279.4}}, {u"LEGAL"_s, {215.9, 355.6}}};
    // Upper-cased to match the table, so "a4" and "Letter" are found. A paper name missing from
    // the table is accepted as long as a width is given.
    lay.page.paper = page.value(u"paper"_s).toString(u"A4"_s).toUpper();
    if (papers.contains(lay.page.paper))
        lay.page.size = papers.value(lay.page.paper);
    else if (!page.contains(u"width"_s))
        r.fail(u"/page/paper"_s, u"unknown paper \"%1\" (give width and height)"_s.arg(lay.page.paper));
    // A given width replaces the table's size altogether. With a width but no height, the height
    // is 0 and the next check refuses the page.
    if (page.contains(u"width"_s))
        lay.page.size = QSizeF(page.value(u"width"_s).toDouble(), page.value(u"height"_s).toDouble());
    if (lay.page.size.width() <= 0 || lay.page.size.height() <= 0)
        r.fail(u"/page"_s, u"the page needs a positive width and height"_s);
    const QString orientation = page.value(u"orientation"_s).toString(u"portrait"_s);
    if (orientation != u"portrait"_s && orientation != u"landscape"_s)
        r.fail(u"/page/orientation"_s, u"orientation is \"portrait\" or \"landscape\""_s);
    lay.page.landscape = orientation == u"landscape"_s;
    const QJsonObject m = page.value(u"margins"_s).toObject();
    // Each margin has its own default of 10, so giving only "left" leaves the other three at 10.
    lay.page.margins = QMarginsF(m.value(u"left"_s).toDouble(10), m.value(u"top"_s).toDouble(10),
                                 m.value(u"right"_s).toDouble(10), m.value(u"bottom"_s).toDouble(10));
    lay.page.columns = page.value(u"columns"_s).toInt(1);
    if (lay.page.columns < 1)
        r.fail(u"/page/columns"_s, u"columns must be 1 or more"_s);
    lay.page.columnWidth = page.value(u"columnWidth"_s).toDouble(0);
    lay.page.columnSpacing = page.value(u"columnSpacing"_s).toDouble(0);
    lay.page.printerSettings = page.value(u"printerSettings"_s).toString();
    // Has to be read before the bands, because every object takes this font as its base.
    lay.font = r.font(root.value(u"font"_s), FontSpec{QString(), 10, false, false});

    const QJsonArray relations = root.value(u"relations"_s).toArray();
    for (int i = 0; i < relations.size(); ++i) {
        const QJsonObject o = relations.at(i).toObject();
        const QString path = u"/relations/%1"_s.arg(i);
        Relation rel{o.value(u"name"_s).toString(), o.value(u"table"_s).toString(), o.value(u"tag"_s).toString(),
                     o.value(u"key"_s).toString(), o.value(u"field"_s).toString()};
        if (rel.name.isEmpty() || rel.table.isEmpty() || rel.key.isEmpty())
            r.fail(path, u"a relation needs \"name\", \"table\" and \"key\""_s);
        // Either one is enough; a relation with both is accepted as well.
        if (rel.tag.isEmpty() && rel.field.isEmpty())
            r.fail(path, u"a relation needs a \"tag\" or a \"field\" to compare the key with"_s);
        r.checkExpression(path + u"/key"_s, rel.key);
        lay.relations << rel;
    }

    const QJsonArray variables = root.value(u"variables"_s).toArray();
    for (int i = 0; i < variables.size(); ++i) {
        const QJsonObject o = variables.at(i).toObject();
        const QString path = u"/variables/%1"_s.arg(i);
        Variable v;
        v.name = o.value(u"name"_s).toString();
        const QString kind = o.value(u"kind"_s).toString(u"sum"_s);
        // An unknown kind turns into a sum here, but the next check records a fault, so no such
        // layout is returned.
        v.kind = kind == u"count"_s ? Variable::Count : kind == u"average"_s ? Variable::Average : Variable::Sum;
        if (kind != u"sum"_s && kind != u"count"_s && kind != u"average"_s)
            r.fail(path + u"/kind"_s, u"a variable is a \"sum\", \"count\" or \"average\""_s);
        v.expr = o.value(u"expr"_s).toString();
        const QString reset = o.value(u"reset"_s).toString(u"report"_s);
        // Any word other than page or report is taken as a group name: "Region" gives PerGroup
        // with the group Region. Whether that group exists cannot be tested yet, since the bands
        // are read further down.
        v.reset = reset == u"page"_s     ? Variable::PerPage
                  : reset == u"report"_s ? Variable::PerReport
                                         : Variable::PerGroup;
        if (v.reset == Variable::PerGroup)
            v.group = reset;
        if (v.name.isEmpty())
            r.fail(path, u"a variable needs a \"name\""_s);
        // A count can do without an expression; a sum or an average cannot.
        if (v.kind != Variable::Count && v.expr.isEmpty())
            r.fail(path, u"variable %1 needs an expression (\"expr\")"_s.arg(v.name));
        r.checkExpression(path + u"/expr"_s, v.expr);
        lay.variables << v;
    }

    static const QHash<QString, Band::Kind> bandKinds{{u"title"_s, Band::Title},
                                                      {u"pageHeader"_s, Band::PageHeader},
                                                      {u"columnHeader"_s, Band::ColumnHeader},
                                                      {u"groupHeader"_s, Band::GroupHeader},
                                                      {u"detail"_s, Band::Detail},
                                                      {u"groupFooter"_s, Band::GroupFooter},
                                                      {u"pageFooter"_s, Band::PageFooter},
                                                      {u"summary"_s, Band::Summary}};
    const QJsonArray bands = root.value(u"bands"_s).toArray();
    if (bands.isEmpty())
        r.fail(QString(), u"the layout has no bands"_s);
    for (int i = 0; i < bands.size(); ++i) {
        const QJsonObject o = bands.at(i).toObject();
        const QString path = u"/bands/%1"_s.arg(i);
        Band b;
        b.line = r.lineOf(path);
        const QString type = o.value(u"type"_s).toString();
        if (!bandKinds.contains(type)) {
            r.fail(path, u"unknown band type \"%1\""_s.arg(type));
            // The band is left out of the list, which does no harm because the recorded fault
            // already rules the layout out.
            continue;
        }
        b.kind = bandKinds.value(type);
        b.height = o.value(u"height"_s).toDouble();
        b.printWhen = o.value(u"printWhen"_s).toString();
        r.checkExpression(path + u"/printWhen"_s, b.printWhen);
        if (b.kind == Band::GroupHeader || b.kind == Band::GroupFooter) {
            b.group = o.value(u"group"_s).toString();
            if (b.group.isEmpty())
                r.fail(path, u"a group band needs a \"group\" name"_s);
            // Only headers define groups, so `groups` follows the order of the headers in the
            // file; a footer merely refers to a group by name.
            if (b.kind == Band::GroupHeader) {
                const QString expr = o.value(u"expr"_s).toString();
                if (expr.isEmpty())
                    r.fail(path, u"group header %1 needs an expression (\"expr\")"_s.arg(b.group));
                r.checkExpression(path + u"/expr"_s, expr);
                lay.groups << Group{b.group, expr, o.value(u"newPage"_s).toBool(),
                                    o.value(u"reprintHeader"_s).toBool()};
            }
        }
        const QJsonArray objects = o.value(u"objects"_s).toArray();
        // The path built here must have the same form as the keys of valueLines, such as
        // `/bands/2/objects/0`, or the faults would lose their line.
        for (int j = 0; j < objects.size(); ++j)
            b.objects << r.object(objects.at(j).toObject(), path + u"/objects/%1"_s.arg(j), lay.font);
        lay.bands << b;
    }
    // Runs after all bands are read, so a footer may stand before its header in the file. Names
    // are compared without regard to case, as in Layout::band.
    for (const Band &b : lay.bands)
        if (b.kind == Band::GroupFooter) {
            bool known = false;
            for (const Group &g : lay.groups)
                known = known || g.name.compare(b.group, Qt::CaseInsensitive) == 0;
            if (!known)
                r.fail(QString(), u"group footer %1 has no group header"_s.arg(b.group));
        }
    // The index is needed to build the path of the fault, which points at the variable's own
    // "reset" value.
    for (int i = 0; i < lay.variables.size(); ++i) {
        const Variable &v = lay.variables.at(i);
        if (v.reset != Variable::PerGroup)
            continue;
        bool known = false;
        for (const Group &g : lay.groups)
            known = known || g.name.compare(v.group, Qt::CaseInsensitive) == 0;
        if (!known)
            r.fail(u"/variables/%1/reset"_s.arg(i),
                   u"variable %1 is reset by an unknown group \"%2\""_s.arg(v.name, v.group));
    }
    // The caller gets either a complete layout or none; `error` may be null, and then only the
    // missing result tells of the failure.
    if (r.error) {
        if (error)
            *error = *r.error;
        return std::nullopt;
    }
    return lay;
}

std::optional<Layout> loadLayout(const QString &path, LayoutError *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = LayoutError{path, 0, f.errorString()};
        return std::nullopt;
    }
    return parseLayout(f.readAll(), path, error);
}

} // namespace report
