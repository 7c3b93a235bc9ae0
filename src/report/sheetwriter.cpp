/*
 * Exports the rows of a cursor to an xlsx worksheet through libxlsxwriter, steered by named
 * variables in a map shared with the caller. eprint runs the export: it reads the column
 * descriptors, has listtitle write the heading, then builds a text for each row, which listdata
 * splits into cells for writeCell. The variable nRow holds the next row, counted from 1, and each
 * writing step moves it on. Hooks named in other variables can replace or extend the steps.
 * Subtotals and totals gather in the columns and are printed by eprint_s and eprint_e.
 */
#include "report/sheetwriter.h"

#include "engine/cursor.h"
#include "report/renderer.h"
#include "report/rowexpr.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHash>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace report {

// Holds the open workbook, its one worksheet and the formats made so far. The formats belong to
// the workbook and must not be used after it is closed.
struct SheetWriter::Sheet
{
    lxw_workbook *book = nullptr;
    lxw_worksheet *ws = nullptr;
    QHash<QString, lxw_format *> formats;
    QList<QByteArray> names; // font names kept alive for the formats

    // A format for one combination of font, wrapping and borders (libxlsxwriter keeps them to the end).
    lxw_format *format(const QString &font, bool bold, bool italic, int size, bool text, bool wrap, int borders,
                       bool centre = false, bool medium = false, int decimals = -1)
    {
        // The key has to contain every argument, or two different looks would share one format.
        // Cells with equal keys do share the object, so changing a returned format changes all of
        // them.
        const QString key = u"%1|%2|%3|%4|%5|%6|%7|%8|%9|"_s.arg(font)
                                .arg(bold)
                                .arg(italic)
                                .arg(size)
                                .arg(text)
                                .arg(wrap)
                                .arg(borders)
                                .arg(centre)
                                .arg(medium) +
                            QString::number(decimals);
        if (lxw_format *f = formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(book);
        if (!font.isEmpty()) {
            names << font.toUtf8();
            format_set_font_name(f, names.last().constData());
        }
        if (bold)
            format_set_bold(f);
        if (italic)
            format_set_italic(f);
        if (size > 0)
            format_set_font_size(f, size);
        if (text)
            format_set_num_format(f, "@");
        // The number of decimals becomes a pattern: 0 gives "0", 2 gives "0.00". The default of -1
        // leaves the number format alone.
        if (decimals >= 0)
            format_set_num_format(f, decimals == 0 ? "0" : ("0." + QByteArray(decimals, '0')).constData());
        if (wrap) {
            format_set_text_wrap(f);
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        }
        if (centre)
            format_set_align(f, LXW_ALIGN_CENTER);
        // `medium` thickens only the top and bottom lines; the sides stay thin.
        const uint8_t thin = LXW_BORDER_THIN, tb = medium ? uint8_t(LXW_BORDER_MEDIUM) : thin;
        if (borders & 1)
            format_set_left(f, thin);
        if (borders & 2)
            format_set_right(f, thin);
        if (borders & 4)
            format_set_top(f, tb);
        if (borders & 8)
            format_set_bottom(f, tb);
        formats.insert(key, f);
        return f;
    }
};

namespace {

QString fontName(int digit, const QString &fallback)
{
    switch (digit) {
    case 1:
        return u"標楷體"_s;
    case 2:
        return u"新細明體"_s;
    case 3:
        return u"GRAMAN"_s;
    default:
        return fallback;
    }
}

// Bits that are combined into the `borders` argument of Sheet::format, which tests the same values
// as plain numbers.
enum Edge { Left = 1, Right = 2, Top = 4, Bottom = 8 };

// The program's own routines that export programs name as hooks, by lower-case name; the writer's own
// totals row needs no program file.
QHash<QString, SheetRoutine> &sheetRoutines()
{
    // The table is created on first use, so a routine can be registered before any writer exists.
    static QHash<QString, SheetRoutine> routines{{u"pctmtott_e"_s, [](SheetWriter &w) { w.pctmtott_e(); }}};
    return routines;
}

SheetRoutine sheetRoutine(const QString &name)
{
    return sheetRoutines().value(name.trimmed().toLower());
}

} // namespace

void registerSheetRoutine(const QString &name, SheetRoutine routine)
{
    // The name is trimmed and lowered exactly as in the lookup. Registering a name again replaces
    // the former routine, the built-in one included.
    sheetRoutines().insert(name.trimmed().toLower(), std::move(routine));
}

// The evaluator gets the same cursor and map, so expressions see variables as soon as they are set
// here. Both pointers are only borrowed and must outlive the writer.
SheetWriter::SheetWriter(engine::Cursor *cursor, QVariantMap *vars, HookRunner hooks)
    : m_cursor(cursor), m_vars(vars), m_hooks(std::move(hooks)), m_eval(std::make_unique<RowEvaluator>(cursor, vars))
{
}

// Closes a workbook that eprint left open when it returned early. After a normal end the pointer
// is null, so the workbook is not closed twice.
SheetWriter::~SheetWriter()
{
    if (m_sheet && m_sheet->book)
        workbook_close(m_sheet->book);
}

QVariant SheetWriter::var(const QString &name) const
{
    for (auto it = m_vars->begin(); it != m_vars->end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

void SheetWriter::setVar(const QString &name, const QVariant &value)
{
    // An existing entry is matched without regard to case and keeps its spelling. Inserting
    // straight away could leave two entries for one variable, of which var() would find only the
    // first.
    for (auto it = m_vars->begin(); it != m_vars->end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    m_vars->insert(name, value);
}

// Gives the value only if it is a text; a number or a missing variable reads as empty, which for a
// hook means that none is set.
QString SheetWriter::textVar(const QString &name) const
{
    const QVariant v = var(name);
    return v.metaType().id() == QMetaType::QString ? v.toString() : QString();
}

// Accepts numbers and numeric texts, so "12" gives 12; a missing or other value gives 0.
int SheetWriter::intVar(const QString &name) const
{
    const auto d = toDecimal(var(name));
    return d ? d->round(0).toString(0).toInt() : 0;
}

// Reads fixed positions, then a caption and an expression. "S,2,  12,12,10,00,Amount,amt" gives
// type S, 2 decimals, width 12, font digit 1, style digit 2, size 10, caption "Amount" and
// expression "amt". Fewer than seven commas are refused.
bool SheetWriter::parseDescriptor(const QString &descriptor, Column *c)
{
    if (descriptor.count(u',') < 7)
        return false;
    // Positions count from 1 here, while QString counts from 0.
    auto at = [&](int from, int len) { return descriptor.mid(from - 1, len); };
    c->type = descriptor.isEmpty() ? QChar() : descriptor.at(0).toUpper();
    c->decimals = at(3, 1).toInt();
    const double width = at(5, 4).trimmed().toDouble();
    c->width = width == 0 ? 8.38 : width;
    c->fontDigit = at(10, 1).toInt();
    c->styleDigit = at(11, 1).toInt();
    c->size = at(13, 2).toInt();
    // The caption runs from position 19 to the seventh comma; the expression is what follows it.
    int commas = 0, seventh = -1;
    // Only the first seven commas separate parts, so the expression may contain commas of its own
    // but the caption may not. In the example above the seventh is at index 24, and 24 - 18 gives
    // the six letters of the caption.
    for (int i = 0; i < descriptor.size(); ++i)
        if (descriptor.at(i) == u',' && ++commas == 7) {
            seventh = i;
            break;
        }
    c->caption = descriptor.mid(18, seventh - 18);
    c->expr = descriptor.mid(seventh + 1);
    return true;
}

// Rebuilds the columns from cFldtype1 up to the number in nFieldn, which also drops any sums
// gathered so far. It must therefore not run between rows. The first malformed descriptor ends it,
// with the reason in m_error.
bool SheetWriter::readColumns(bool notice)
{
    m_columns.clear();
    const int n = intVar(u"nFieldn"_s);
    for (int i = 1; i <= n; ++i) {
        const QString d = var(u"cFldtype%1"_s.arg(i)).toString();
        Column c;
        if (!parseDescriptor(d, &c)) {
            if (notice)
                runtime::msgbox(
                    (runtime::englishCaptions() ? u"WField is set to the malformed!"_s : u"W欄位設定格式錯誤!"_s) + d);
            m_error = u"malformed column descriptor: "_s + d;
            return false;
        }
        m_columns << c;
    }
    return true;
}

// Returns whether the variable names a program, not whether that program succeeded; callers write
// their default part only on false. A registered routine is preferred to the caller's hook runner.
bool SheetWriter::runHook(const QString &name)
{
    const QString program = textVar(name);
    if (program.isEmpty())
        return false;
    // "*" asks for the built-in subtotal or total line. For any other hook it does nothing but
    // still counts as handled, so as a title hook it suppresses the default title.
    if (program == u"*"_s) {
        if (name.compare(u"cSubtotprg"_s, Qt::CaseInsensitive) == 0)
            eprint_s();
        else if (name.compare(u"cEndprg"_s, Qt::CaseInsensitive) == 0)
            eprint_e();
        return true;
    }
    if (const SheetRoutine routine = sheetRoutine(program)) {
        routine(*this);
        return true;
    }
    if (m_hooks && !m_hooks(program) && m_error.isEmpty())
        m_error = u"hook program %1 failed"_s.arg(program);
    return true;
}

// A cell reads as font digit, style digit, comma, two-digit size, comma, value, as in
// "12,10,@Total". The value's first character selects the kind: "$" a number, "@" a text, "!" a
// date. NULL leaves the cell blank, and anything else is evaluated as an expression on the current
// row.
void SheetWriter::writeCell(int col, const QString &cell, int code, int count, bool last)
{
    Q_UNUSED(count);
    const int row = intVar(u"nRow"_s) - 1;
    // The size of the code picks the borders and a negative sign adds wrapping: -2 is border style
    // 2 with wrapped text. -99 means wrapping without borders.
    const int lines = code == -99 ? 0 : std::abs(code);
    const bool wrap = code < 0;
    int borders = 0;
    switch (lines) {
    case 1:
        borders = Left | Right;
        break;
    case 2:
        // Frames the row as a whole: the left line goes only to the first cell and the right line
        // only to the last.
        borders = Top | Bottom | (col == 0 ? Left : 0) | (last ? Right : 0);
        break;
    case 3:
        borders = Left | Right | Top | Bottom;
        break;
    case 4:
        borders = Top | Bottom;
        break;
    case 7:
        borders = Top;
        break;
    case 8:
        borders = Bottom;
        break;
    default:
        break;
    }
    lxw_worksheet *ws = m_sheet->ws;
    // A lone "@" has no font part, so it must be handled before the fixed positions are read.
    if (cell == u"@"_s) {
        worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col),
                              m_sheet->format(QString(), false, false, 0, false, false, borders));
        return;
    }
    const int fd = cell.size() > 0 ? cell.at(0).digitValue() : 0;
    const int sd = cell.size() > 1 ? cell.at(1).digitValue() : 0;
    const int size = cell.mid(3, 2).toInt();
    // Font, style and size apply only if both digits are between 1 and 3; otherwise the cell keeps
    // the workbook's defaults. Style 2 is bold, 3 italic and 1 plain.
    const bool fonts = fd >= 1 && fd <= 3 && sd >= 1 && sd <= 3;
    const QString font = fonts ? fontName(fd, QString()) : QString();
    const bool bold = fonts && sd == 2, italic = fonts && sd == 3;
    const int fsize = fonts ? size : 0;
    const QString value = cell.mid(6);
    auto fmt = [&](bool text, int decimals = -1) {
        return m_sheet->format(font, bold, italic, fsize, text, wrap, borders, false, false, decimals);
    };
    const QByteArray utf8 = value.mid(1).toUtf8();
    if (value == u"NULL"_s) {
        worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), fmt(false));
    } else if (value.startsWith(u'$')) {
        const QString number = value.mid(1).trimmed();
        // The decimals shown follow the text, so trailing zeros survive: "1234.50" has its point
        // at index 4 and length 7, and 7 - 4 - 1 gives 2 decimals.
        const int dot = int(number.indexOf(u'.'));
        worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(col), number.toDouble(),
                               fmt(false, dot < 0 ? 0 : int(number.size()) - dot - 1));
    } else if (value.startsWith(u'@')) {
        worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), utf8.constData(), fmt(true));
    } else if (value.startsWith(u'!')) {
        const QDate d = runtime::ctod(value.mid(1));
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
        lxw_format *f = fmt(false);
        if (d.isValid()) {
            lxw_format *df = m_sheet->format(font + u"|date"_s, bold, italic, fsize, false, wrap, borders);
            format_set_num_format(df, "yyyy/mm/dd");
            f = df;
            worksheet_write_datetime(ws, lxw_row_t(row), lxw_col_t(col), &dt, f);
        } else {
            worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), f);
        }
    } else {
        QString err;
        const QVariant v = m_eval->eval(value, &err);
        if (!err.isEmpty() && m_error.isEmpty())
            m_error = err;
        // A text result stays text even if it looks like a number, so a code such as "007" keeps
        // its zeros. Booleans are written as text as well.
        const auto d = v.metaType().id() == QMetaType::QString ? std::nullopt : toDecimal(v);
        if (d && v.metaType().id() != QMetaType::Bool)
            worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(col), d->toDouble(), fmt(false));
        else if (v.metaType().id() == QMetaType::QDate && v.toDate().isValid()) {
            const QDate dd = v.toDate();
            lxw_datetime dt{dd.year(), dd.month(), dd.day(), 0, 0, 0};
            lxw_format *df = m_sheet->format(font + u"|date"_s, bold, italic, fsize, false, wrap, borders);
            format_set_num_format(df, "yyyy/mm/dd");
            worksheet_write_datetime(ws, lxw_row_t(row), lxw_col_t(col), &dt, df);
        } else {
            worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), formatValue(v, QString()).toUtf8().constData(),
                                   fmt(true));
        }
    }
}

// Writes one row from a text like "#11,10,name#11,10,NULL#" and moves nRow on by one, even when no
// cell was written. Since "#" separates the cells, no cell may contain it.
void SheetWriter::listdata(int count, const QString &rowText, int code)
{
    if (!m_sheet)
        return;
    const QStringList cells = rowText.split(u'#');
    // cells[0] is what stands before the first "#".
    int last = 0;
    // Finds the last cell before writing, because writeCell must know which one closes the frame.
    // The first empty cell ends the row, so the closing "#" adds none.
    for (int i = 1; i <= count && i < cells.size(); ++i) {
        if (cells.at(i).isEmpty())
            break;
        last = i;
    }
    for (int i = 1; i <= last; ++i)
        writeCell(i - 1, cells.at(i), code, count, i == last);
    // A spreadsheet lets long text run into an empty neighbour; the space in the next column keeps
    // it inside the border of the last cell.
    if (code != 0 && code != -99 && last > 0)
        worksheet_write_string(m_sheet->ws, lxw_row_t(intVar(u"nRow"_s) - 1), lxw_col_t(last), " ", nullptr);
    setVar(u"nRow"_s, intVar(u"nRow"_s) + 1);
}

// Writes the title, function line, headings and column captions in that order, each at the current
// nRow. A hook that is set takes the place of its default part and has to move nRow itself for
// what it writes.
bool SheetWriter::listtitle()
{
    if (!m_sheet)
        return false;
    const bool english = runtime::englishCaptions();
    const int mid = std::max(1, intVar(u"nMidcol"_s)) - 1;
    auto line = [&](int col, const QString &text, int size, bool bold, bool centre, bool wrap = false) {
        const int row = intVar(u"nRow"_s) - 1;
        worksheet_write_string(m_sheet->ws, lxw_row_t(row), lxw_col_t(col), text.toUtf8().constData(),
                               m_sheet->format(u"標楷體"_s, bold, false, size, true, wrap, 0, centre));
        // `row` counts from 0 and nRow from 1, so the next row is row + 2: nRow 3 gives row 2 and
        // becomes 4.
        setVar(u"nRow"_s, row + 2);
    };
    if (!runHook(u"cTitleprg"_s)) {
        const runtime::Env &env = runtime::env();
        line(mid, env._xtitle.trimmed(), 18, true, true);
        if (!env._xaddress.trimmed().isEmpty())
            line(mid,
                 env._xaddress.trimmed() + u"     TEL:"_s + env._xtel.trimmed() + u"     FAX:"_s + env._xfax.trimmed(),
                 9, false, true);
        line(0,
             (english ? u"Print date:"_s : u"列印日期:"_s) + runtime::dtoc(env._xtoday) +
                 (english ? u"/Page:"_s : u"/頁次:"_s) + u"1"_s,
             10, false, false);
    }
    if (!runHook(u"cFuncprg"_s))
        line(mid, textVar(u"cFunction"_s), 14, true, true);
    // A positive number prints that many heading lines, zero runs the heading hook, and a negative
    // number does neither.
    const int heads = intVar(u"nHeadline"_s);
    if (heads > 0) {
        for (int i = 1; i <= heads; ++i) {
            const QString h = var(u"cHead%1"_s.arg(i)).toString();
            // A leading "!" is a mark for wrapped text and is not printed.
            line(0, h.startsWith(u'!') ? h.mid(1) : h, 11, false, false, h.startsWith(u'!'));
        }
    } else if (heads == 0) {
        runHook(u"cHeadprg"_s);
    }
    if (intVar(u"nContentline"_s) > 0) {
        // The descriptors are read again because the hooks above may have changed them. The column
        // widths were already set from the first reading.
        if (!readColumns(true))
            return false;
        const int row = intVar(u"nRow"_s) - 1;
        for (int i = 0; i < m_columns.size(); ++i) {
            const Column &c = m_columns.at(i);
            worksheet_write_string(m_sheet->ws, lxw_row_t(row), lxw_col_t(i), c.caption.toUtf8().constData(),
                                   m_sheet->format(fontName(c.fontDigit, u"標楷體"_s), c.styleDigit == 2,
                                                   c.styleDigit == 3, c.size == 0 ? 11 : c.size, true, false,
                                                   Left | Right | Top | Bottom, false, true));
        }
        setVar(u"nRow"_s, row + 2);
    } else {
        runHook(u"cContentprg"_s);
    }
    return true;
}

// Builds the subtotal row: a blank first cell, the label with the group's row count in the second,
// then the group sums under columns of type S or T. It must run before eprint clears those sums.
void SheetWriter::eprint_s()
{
    const bool english = runtime::englishCaptions();
    QString row = u"#@#"_s;
    if (m_columns.size() > 1) {
        const Column &c = m_columns.at(1);
        // The size is padded to two digits because writeCell reads fixed positions; size 9 has to
        // appear as "09".
        row += u"%1%2,%3,@"_s.arg(c.fontDigit).arg(c.styleDigit).arg(c.size, 2, 10, QChar(u'0'));
        row += (english ? u"Subtotal:"_s : u"小計:共"_s) + u"%1"_s.arg(intVar(u"nSubcounter"_s), 4) +
               (english ? u" records"_s : u" 筆"_s) + u"#"_s;
    }
    for (int i = 2; i < m_columns.size(); ++i) {
        const Column &c = m_columns.at(i);
        if (c.type == u'S' || c.type == u'T')
            row += u"11,10,$"_s + u"%1"_s.arg(c.subsum.round(c.decimals).toString(c.decimals), 14) + u"#"_s;
        else
            row += u"11,10,NULL#"_s;
    }
    listdata(int(m_columns.size()), row, intVar(u"nLinetype"_s) == 0 ? 0 : 2);
}

// Works like eprint_s but puts the label in the first column and uses the sums of the whole
// export, which a change of group does not clear.
void SheetWriter::eprint_e()
{
    const bool english = runtime::englishCaptions();
    QString row = u"#"_s;
    if (!m_columns.isEmpty()) {
        const Column &c = m_columns.at(0);
        row += u"%1%2,%3,@"_s.arg(c.fontDigit).arg(c.styleDigit).arg(c.size, 2, 10, QChar(u'0'));
        row += (english ? u"Total:"_s : u"總計:共"_s) + u"%1"_s.arg(intVar(u"nCounter"_s), 4) +
               (english ? u" records"_s : u" 筆"_s) + u"#"_s;
    }
    for (int i = 1; i < m_columns.size(); ++i) {
        const Column &c = m_columns.at(i);
        if (c.type == u'S' || c.type == u'T')
            row += u"11,10,$"_s + u"%1"_s.arg(c.totsum.round(c.decimals).toString(c.decimals), 14) + u"#"_s;
        else
            row += u"11,10,NULL#"_s;
    }
    listdata(int(m_columns.size()), row, 2);
}

void SheetWriter::pctmtott_e()
{
    runtime::msgbox(runtime::englishCaptions() ? u"C MS.Excel data conversion, processing [ Total ] please wait...."_s
                                               : u"C 試算表資料轉檔中,處理 [ 合計 ] 請稍待..........."_s);
    const int n = intVar(u"nFieldn"_s);
    const QVariantList totals = var(u"nFuntot"_s).toList();
    QString row = u"#"_s;
    for (int i = 1; i <= n; ++i) {
        const Column c = m_columns.value(i - 1);
        // The first column carries the label, so entry 0 of nFuntot is not used; column 2 takes
        // entry 1. Missing entries give empty texts, and the totals are written as text exactly as
        // supplied.
        const QString text = i == 1 ? u"合計："_s : totals.value(i - 1).toString().trimmed();
        row += u"%1%2,%3,@%4#"_s.arg(c.fontDigit).arg(c.styleDigit).arg(c.size, 2, 10, QChar(u'0')).arg(text);
    }
    // Border code 3 boxes every cell on all four sides.
    listdata(n, row, 3);
}

// Runs the whole export. On failure it returns false with the reason; errors from cells and hooks
// do not stop the loop and are reported only after the workbook is closed, so a file can exist
// even then.
bool SheetWriter::eprint(const QString &file, QString *error)
{
    auto fail = [&](const QString &m) {
        if (error)
            *error = m;
        return false;
    };
    setVar(u"nRow"_s, 1);
    setVar(u"cExitmark"_s, QString());
    if (!m_cursor)
        return fail(u"no cursor"_s);
    if (!readColumns(true))
        return fail(m_error);
    // This many leading columns are left blank on repeated rows of a group. Where a group ends is
    // decided by the first column alone.
    const int groupColumns = textVar(u"cSubmark"_s).toInt();
    const bool grouping = groupColumns >= 1;
    runtime::msgbox(runtime::englishCaptions() ? u"C MS.Excel please wait for data conversion...."_s
                                               : u"C MS.Excel資料轉檔中,請稍待..........."_s);
    m_sheet = std::make_unique<Sheet>();
    const QByteArray path = file.toUtf8();
    m_sheet->book = workbook_new(path.constData());
    if (!m_sheet->book)
        return fail(u"cannot write "_s + file);
    m_sheet->ws = workbook_add_worksheet(m_sheet->book, nullptr);
    for (int i = 0; i < m_columns.size(); ++i)
        worksheet_set_column(m_sheet->ws, lxw_col_t(i), lxw_col_t(i),
                             m_columns.at(i).type == u'X' ? 0.01 : m_columns.at(i).width, nullptr);
    setVar(u"nCounter"_s, 0);
    setVar(u"nSubcounter"_s, 0);
    // The key of the first row is taken before the loop, so the first comparison after next() has
    // something to compare with.
    QString groupKey = m_columns.isEmpty() ? QString() : formatValue(m_eval->eval(m_columns.at(0).expr), QString());
    bool firstOfGroup = true;
    if (!listtitle())
        return fail(m_error);
    // Read after the heading is written, so a heading hook can still set the end condition. It is
    // tested before a row is counted or printed.
    QString endStatus = textVar(u"cEndstatus"_s);
    bool more = !m_cursor->eof();
    while (more) {
        if (!endStatus.isEmpty() && m_eval->eval(endStatus).toBool())
            break;
        setVar(u"nCounter"_s, intVar(u"nCounter"_s) + 1);
        setVar(u"nSubcounter"_s, intVar(u"nSubcounter"_s) + 1);
        QString row = u"#"_s;
        for (int i = 0; i < m_columns.size(); ++i) {
            const Column &c = m_columns.at(i);
            row += u"%1%2,%3,"_s.arg(c.fontDigit).arg(c.styleDigit).arg(c.size, 2, 10, QChar(u'0'));
            // With two group columns, the first row of a group prints both values and the
            // following rows have NULL in columns 1 and 2.
            row += (grouping && i + 1 <= groupColumns && !firstOfGroup) ? u"NULL"_s : c.expr;
            row += u"#"_s;
        }
        // The hook receives the finished row text in cSavedata and may change it there; whatever
        // it leaves is printed.
        if (!textVar(u"cPlistprg"_s).isEmpty()) {
            setVar(u"cSavedata"_s, row);
            runHook(u"cPlistprg"_s);
            row = var(u"cSavedata"_s).toString();
        }
        listdata(int(m_columns.size()), row, intVar(u"nLinetype"_s));
        runHook(u"cListprg"_s);
        // The sums must be taken before the cursor moves, because the expressions read its current
        // row. A value that is not numeric adds zero.
        for (Column &c : m_columns)
            if (c.type == u'S' || c.type == u'T') {
                // Each row is rounded to the column's decimals before it is added.
                const auto d = toDecimal(m_eval->eval(c.expr));
                const engine::Decimal v = d ? d->round(c.decimals) : engine::Decimal();
                c.subsum += v;
                c.totsum += v;
            }
        more = m_cursor->next();
        if (grouping) {
            const QString key =
                more && !m_columns.isEmpty() ? formatValue(m_eval->eval(m_columns.at(0).expr), QString()) : QString();
            // The end of the data closes the last group, whatever its key. The subtotal hook runs
            // before the sums and the counter are reset, but the cursor already stands on the next
            // group's first row.
            if (!more || key != groupKey) {
                runHook(u"cSubtotprg"_s);
                groupKey = key;
                firstOfGroup = true;
                for (Column &c : m_columns)
                    c.subsum = engine::Decimal();
                setVar(u"nSubcounter"_s, 0);
            } else {
                firstOfGroup = false;
            }
        }
        // A hook ends the export after the current row by setting this to "1"; the total hook
        // still runs.
        if (var(u"cExitmark"_s).toString() == u"1"_s)
            break;
    }
    runHook(u"cEndprg"_s);
    // Empties these settings so that the next export with the same map does not inherit them.
    // Names that are not in the map are not added.
    for (const QString &n :
         {u"cTitleprg"_s, u"cFuncprg"_s, u"cHeadprg"_s, u"cContentprg"_s, u"cSubtotprg"_s, u"cSubmark"_s, u"cEndprg"_s})
        if (var(n).isValid())
            setVar(n, QString());
    setVar(u"cExitmark"_s, QString());
    // Closing writes the file and frees the workbook even when it fails, so the pointer is cleared
    // before the result is examined; otherwise the destructor would close it again.
    const lxw_error rc = workbook_close(m_sheet->book);
    m_sheet->book = nullptr;
    if (rc != LXW_NO_ERROR)
        return fail(u"cannot write %1: %2"_s.arg(file, QString::fromUtf8(lxw_strerror(rc))));
    if (!m_error.isEmpty())
        return fail(m_error);
    return true;
}

} // namespace report
