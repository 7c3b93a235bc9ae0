/*
 * Turns a report call, that is an open cursor with its alias and a set of named values, into
 * printed pages, a preview, PDF, text, CSV or a workbook. For paged output a layout is loaded from
 * the rpt folder and rendered over the cursor from its first row, and the document goes on to the
 * printer, the preview or an exporter. The named values carry the page total and the page range
 * between the routines, and installReportProcedures() gives scripts the same routines over the
 * same call. CSV and workbook exports record the files they write, and openExport() opens only
 * recorded ones. Further routines edit and check layouts and programs, run the page set-up, adjust
 * the printer settings stored in layouts and write desktop entries.
 */
#include "framework/reportoutput.h"

#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/programeditor.h"
#include "framework/reportprinter.h"
#include "framework/reportwindows.h"
#include "framework/stdforms.h"
#include "report/exporters.h"
#include "report/renderer.h"
#include "report/rowexpr.h"
#include "report/sheetwriter.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"
#include "script/scripthost.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

QString tr2(const QString &zh, const QString &en)
{
    // The language is asked for at each call, so a message follows the switch as it stands when
    // the message is shown.
    return runtime::englishCaptions() ? en : zh;
}

DesktopOpener &desktopSlot()
{
    // A local static is made at its first use, so an opener can be set at any point of the
    // start-up.
    static DesktopOpener r;
    return r;
}

// The layout or program path as the messages name it: relative to the program folder.
QString shownPath(const QString &path)
{
    return QDir(runtime::env().programFolder()).relativeFilePath(path);
}

} // namespace

engine::Cursor *ReportCall::cursor() const
{
    // Looked up by alias at each call instead of being kept, so a cursor closed or reopened in
    // between leaves no stale pointer in the call. Users of the result have to test it for null.
    return session ? session->cursor(alias) : nullptr;
}

QVariant ReportCall::value(const QString &name) const
{
    // Names match without regard to case: "NTOTPAGE" finds "nTotpage". An unknown name gives an
    // invalid variant, which callers tell apart from a stored 0.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

void ReportCall::setValue(const QString &name, const QVariant &v)
{
    // An existing entry is overwritten under the spelling it already has, so the same name in
    // another case does not make a second entry.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            it.value() = v;
            return;
        }
    values.insert(name, v);
}

// --- desktop and editor -------------------------------------------------------------------------------------

void setDesktopOpener(DesktopOpener opener)
{
    // An empty opener brings back the desktop service as the default.
    desktopSlot() = std::move(opener);
}

bool openWithDesktop(const QString &file)
{
    if (desktopSlot())
        return desktopSlot()(file);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

namespace {

// Layouts and programs are edited in the one program editor of the adjustment windows.
bool editFile(const QString &file)
{
    editProgram(file);
    return true;
}

} // namespace

// The layout is loaded again after the edit only to check it, and the result is dropped. When the
// check fails the file stays on disk as it was edited, so it can be opened and corrected. A
// missing layout is reported and not created, unlike a missing program in adjustProgram().
bool adjustLayout(const QString &layoutName)
{
    QString path = report::findLayout(layoutFolder(), layoutName);
    if (path.isEmpty()) {
        runtime::msgbox(tr2(u"W報表格式檔不存在:"_s, u"WReport layout not found:"_s) + u"rpt/"_s + layoutName +
                        u".json"_s);
        return false;
    }
    if (!editFile(path))
        return false;
    report::LayoutError e;
    if (!report::loadLayout(path, &e)) {
        e.file = shownPath(path);
        runtime::msgbox(tr2(u"W報表格式檔有誤,請修正:"_s, u"WThe report layout has an error, please correct it:"_s) +
                        e.text());
        return false;
    }
    return true;
}

// Edits a program of the prg folder and then compiles it as a check. A name that is not found
// becomes a new, empty program first.
bool adjustProgram(const QString &programName)
{
    QString path = script::ScriptHost::findProgram(programFolder(), programName);
    if (path.isEmpty()) {
        // The name is about to become a file name in the prg folder, so one that could lead out of
        // it is dropped without a message.
        if (programName.contains(u'/') || programName.contains(u'\\') || programName.contains(u".."))
            return false;
        QDir().mkpath(programFolder());
        // "test" becomes prg/test.js, while a name that already ends in ".js", in any case, is
        // taken as it is.
        path =
            QDir(programFolder())
                .filePath(programName.endsWith(u".js"_s, Qt::CaseInsensitive) ? programName : programName + u".js"_s);
        QFile f(path);
        // Opening for writing is enough to create the empty file that the editor then loads.
        if (!f.open(QIODevice::WriteOnly)) {
            runtime::msgbox(tr2(u"W無法建立程式檔:"_s, u"WCannot create the program file:"_s) + shownPath(path));
            return false;
        }
    }
    if (!editFile(path))
        return false;
    // The one compile of the adjustment windows: the script host's syntax check with the file and the line.
    runtime::msgbox(u"S請按確定鈕開始編譯程式!"_s);
    if (const std::optional<script::ScriptError> e = compileProgram(path, shownPath(path))) {
        runtime::msgbox(tr2(u"W程式有誤,請修正:"_s, u"WThe program has an error, please correct it:"_s) + e->text());
        return false;
    }
    return true;
}

// --- layouts ------------------------------------------------------------------------------------------------

QString layoutFolder()
{
    return QDir(runtime::env().programFolder()).filePath(u"rpt"_s);
}
// The prg folder inside the folder that env().programFolder() gives; the two functions share a
// name but not a result.
QString programFolder()
{
    return QDir(runtime::env().programFolder()).filePath(u"prg"_s);
}

// An empty result has already been explained to the user, so callers simply return.
std::optional<report::Layout> openLayout(const QString &name)
{
    const QString path = report::findLayout(layoutFolder(), name);
    if (path.isEmpty()) {
        runtime::msgbox(tr2(u"W報表格式檔不存在:"_s, u"WReport layout not found:"_s) + u"rpt/"_s + name.trimmed() +
                        u".json"_s);
        return std::nullopt;
    }
    report::LayoutError e;
    auto layout = report::loadLayout(path, &e);
    if (!layout) {
        e.file = shownPath(path);
        runtime::msgbox(tr2(u"W報表格式檔有誤,請修正:"_s, u"WThe report layout has an error, please correct it:"_s) +
                        e.text());
    }
    return layout;
}

namespace {

// A run of the layout over the report cursor from its first row; with `countPages` the page total is the run's
// own, counted in the same pass. A failure shows its message.
std::optional<report::Document> render(ReportCall &call, const report::Layout &layout, bool countPages)
{
    engine::Cursor *c = call.cursor();
    if (!c) {
        runtime::msgbox(tr2(u"W報表資料檔未開啟:"_s, u"WThe report data is not open:"_s) + call.alias);
        return std::nullopt;
    }
    QString error;
    report::RunInput input{c, call.session, call.values};
    input.countPages = countPages;
    // A batch brings its own related rows and its own renderer; without one, renderReport() makes
    // the document.
    if (call.batch)
        input.relatedRows = call.batch->relatedRows();
    auto doc =
        call.batch ? call.batch->renderer().render(layout, input, &error) : report::renderReport(layout, input, &error);
    // The cursor goes back to its first row after a failed run too, so whatever reads it next
    // starts at the top.
    c->first();
    if (!doc)
        runtime::msgbox(tr2(u"W報表產生失敗:"_s, u"WThe report failed:"_s) + error);
    return doc;
}

} // namespace

std::optional<report::Document> runLayout(ReportCall &call, const report::Layout &layout)
{
    // The page total is not counted here: a layout that prints `nTotpage` gets what the caller
    // left in it.
    return render(call, layout, false);
}

// --- xReport2 -----------------------------------------------------------------------------------------------

namespace {

// Whether the run counts its pages into `nTotpage`: as the caller's value asks (a value that is not a number
// counts), unless getmark(112,1) says to count whatever it holds.
bool wantsCount(ReportCall &call)
{
    QVariant total = call.value(u"nTotpage"_s);
    // A string is not accepted as a number even when it holds digits: the text "12" is replaced by
    // 0 below and the pages are counted.
    const auto d =
        total.isValid() && total.metaType().id() != QMetaType::QString ? report::toDecimal(total) : std::nullopt;
    if (!d) {
        call.setValue(u"nTotpage"_s, 0);
        total = 0;
    }
    // The mark is read after the value has been put right, so `nTotpage` is a number even when the
    // mark alone decides.
    const QString mark = runtime::getmark(112, 1);
    if (mark == u"1"_s || mark == u"2"_s)
        return true;
    // 0, -1 and -2 ask for a count; any other total, such as 12, is taken as known and kept. The
    // value is rounded first, so 0.4 counts as 0.
    const qint64 n = d ? d->round(0).toString(0).toLongLong() : 0;
    return n == 0 || n == -1 || n == -2;
}

// The report's pages, counted into `nTotpage` when asked: the total comes from the same pass that makes the
// pages (the layout prints it once they are made), and stays with the caller.
std::optional<report::Document> renderCounted(ReportCall &call, const report::Layout &layout, bool count)
{
    if (!count)
        return render(call, layout, false);
    // Cleared first, so a failed run leaves 0 and not the total of an earlier report.
    call.setValue(u"nTotpage"_s, 0);
    auto doc = render(call, layout, true);
    if (doc)
        call.setValue(u"nTotpage"_s, int(doc->pages.size()));
    return doc;
}

bool printPages(ReportCall &call, const report::Document &doc, const report::PageRange &range)
{
    // A batch prints the pages itself and its answer is passed on. Otherwise a failure is told to
    // the user here.
    if (call.batch)
        return call.batch->print(doc, range);
    QString error;
    if (!printDocument(doc, range, &error)) {
        tellPrintFailed(error);
        return false;
    }
    return true;
}

// Runs the named export program when there is one. Without it the user is offered the raw data as
// a file or, after No, a new program copied from the stdrptexport template.
void dataExport(ReportCall &call, const QString &exportProgram)
{
    const QString name = exportProgram.trimmed();
    QString file;
    // The folder of the program itself is searched before prg, so a program found there wins when
    // both hold the name.
    for (const QString &folder : {runtime::env().programFolder(), programFolder()}) {
        file = script::ScriptHost::findProgram(folder, name);
        if (!file.isEmpty())
            break;
    }
    if (!file.isEmpty()) {
        script::ScriptHost host;
        // The procedures refer to this call, so an export program works on the same cursor and
        // named values and can start the report routines itself.
        installReportProcedures(host, call);
        const QString shown = u"prg/"_s + QFileInfo(file).fileName();
        if (!host.runFile(file, shown)) {
            if (host.lastError())
                qWarning("%s", qPrintable(host.lastError()->text()));
            runtime::msgbox(tr2(u"W匯出程式"_s, u"WExport program "_s) + shown +
                            tr2(u"有誤,請修正"_s, u" errors,please modify"_s) +
                            (host.lastError() ? u"\r"_s + host.lastError()->text() : QString()));
        }
        // Raw data is offered only when no program was found; one that was found but failed ends
        // here after its message.
        return;
    }
    const QString fileName = name + u".js"_s;
    const int raw =
        runtime::msgbox(tr2(u"Y匯出格式檔未製作,檔名:"_s, u"YExport format file is not produced,filename:"_s) +
                        fileName + tr2(u"  !以原始資料匯出EXCEL"_s, u"  !Export raw excel data"_s));
    if (raw == runtime::AnswerYes) {
        stdrptexport(call);
        return;
    }
    // Only a plain No leads to the offer of a new program; any other answer ends the export.
    if (raw != runtime::AnswerNo)
        return;
    if (runtime::msgbox(tr2(u"Y自動產生匯出格式檔:"_s, u"YAutomatically generate the export format file:"_s) +
                        fileName) != runtime::AnswerYes)
        return;
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u"..") || name.isEmpty())
        return;
    const QDir prg(programFolder());
    int copied = 0;
    for (const QString &f : prg.entryList(QDir::Files)) {
        const QFileInfo fi(f);
        // Each file with the template's base name is copied and keeps its own extension: for the
        // name "sales", stdrptexport.js becomes sales.js.
        if (fi.completeBaseName().compare(u"stdrptexport"_s, Qt::CaseInsensitive) != 0)
            continue;
        const QString target = prg.filePath(name + (fi.suffix().isEmpty() ? QString() : u"."_s + fi.suffix()));
        // QFile::copy() does not overwrite, so an old target has to go first.
        QFile::remove(target);
        if (QFile::copy(prg.filePath(f), target))
            ++copied;
    }
    // One copied file is enough to count as success.
    if (copied == 0) {
        runtime::msgbox(tr2(u"W匯出範本檔不存在:"_s, u"WThe export template is missing:"_s) + u"prg/stdrptexport.js"_s);
        return;
    }
    runtime::msgbox(tr2(u"S自生匯出格式檔:"_s, u"SAutomatically generate the export format file:"_s) + u"prg/"_s +
                    name + u".*"_s +
                    tr2(u" 已完成,修改格式請至調整功能修改"_s,
                        u" Completed, modify the format to adjust the function to modify"_s));
}

} // namespace

// Mode 1 prints, 2 shows the preview, 3 opens the report window and 6 exports the data; with any
// other mode the call ends without output. `nTotpage` is defined before the mode is looked at, so
// export programs find it as well.
void xReport2(ReportCall &call, int mode, const QString &layoutName, int first, int last, const QString &exportProgram)
{
    if (!call.value(u"nTotpage"_s).isValid())
        call.setValue(u"nTotpage"_s, 0);
    if (mode == 6) {
        dataExport(call, exportProgram);
        return;
    }
    if (mode != 1 && mode != 2 && mode != 3)
        return;
    runtime::msgbox(tr2(u"C報表資料整理中,請稍後!...."_s, u"CReport data compilation, please wait!...."_s));
    auto layout = call.batch ? call.batch->layout(layoutName) : openLayout(layoutName);
    if (!layout)
        return;
    // Starts the report at the top, wherever the caller left the cursor.
    if (engine::Cursor *c = call.cursor())
        c->first();
    // Called once for the three modes, because it also puts an unusable `nTotpage` right.
    const bool count = wantsCount(call);
    switch (mode) {
    case 1:
        // The whole report is rendered and the range picks pages only at printing, so printing
        // pages 3 to 5 of 12 still counts 12 in `nTotpage`.
        if (auto doc = renderCounted(call, *layout, count))
            printPages(call, *doc, report::normalisedRange(first, last));
        break;
    case 2:
        if (auto doc = renderCounted(call, *layout, count))
            showReportPreview(*doc, layoutName);
        break;
    case 3:
        // The window makes its own pages; it is given the count.
        if (!count || renderCounted(call, *layout, true))
            openQvpreview(call, layoutName);
        break;
    default:
        break;
    }
}

// Renders a layout once and writes it as a PDF file, without a page count. The file is neither
// recorded for openExport() nor opened.
bool bz_rpt2pdf(ReportCall &call, const QString &printer, const QString &layoutName, const QString &outputFile)
{
    const QString p = printer.trimmed();
    // The printer is only checked, not used: an empty name or "BZ" in any case passes, and another
    // name is refused before the layout is opened.
    if (!p.isEmpty() && p.compare(u"BZ"_s, Qt::CaseInsensitive) != 0) {
        runtime::msgbox(tr2(u"W不是PDF印表機:"_s, u"WNot a PDF printer:"_s) + p);
        return false;
    }
    auto layout = openLayout(layoutName);
    if (!layout)
        return false;
    auto doc = runLayout(call, *layout);
    if (!doc)
        return false;
    QString error;
    if (!report::exportDocument(*doc, report::Target::Pdf, outputFile, {}, &error)) {
        runtime::msgbox(tr2(u"W轉檔失敗:"_s, u"WConversion failed:"_s) + outputFile + u" "_s + error);
        return false;
    }
    return true;
}

void xReport(ReportCall &call, int mode, const QString &layoutName, int type)
{
    if (mode == 3) {
        // `type` matters only in mode 3. A 0 takes the type from mark 58, and a 0, a blank or a
        // non-digit there ends as 3, the text file. Type 1 makes a workbook through eprint(),
        // which needs no layout, and other types do nothing.
        if (type == 0) {
            type = runtime::getmark(58, 1).toInt();
            if (type == 0)
                type = 3;
        }
        if (type == 1) {
            eprint(call);
            return;
        }
        if (type != 3)
            return;
    }
    if (mode < 1 || mode > 3)
        return;
    auto layout = openLayout(layoutName);
    if (!layout)
        return;
    if (mode == 1) {
        // Without the mark the range keeps its default value and the user is not asked.
        report::PageRange range;
        if (runtime::getmark(78, 1) == u"1"_s) {
            call.setValue(u"lnBegpageno"_s, 1);
            call.setValue(u"lnEndpageno"_s, 1);
            // The question comes before the rendering, so the last page it offers is the total the
            // caller already holds, or 100 when that is not a number.
            getpageno(call);
            range = report::normalisedRange(call.value(u"lnBegpageno"_s).toInt(), call.value(u"lnEndpageno"_s).toInt());
        }
        if (auto doc = runLayout(call, *layout))
            printPages(call, *doc, range);
    } else if (mode == 2) {
        if (auto doc = runLayout(call, *layout))
            showReportPreview(*doc, layoutName);
    } else {
        // tempfile() gives the name without an extension, so the one that fits the format is added
        // here.
        const QString file = runtime::tempfile(u'F') + u".txt"_s;
        runtime::msgbox(tr2(u"C檔案名稱:"_s, u"CFilename:"_s) + file);
        auto doc = runLayout(call, *layout);
        if (!doc)
            return;
        QString error;
        if (!report::exportDocument(*doc, report::Target::Text, file, {}, &error)) {
            runtime::msgbox(tr2(u"W轉檔失敗:"_s, u"WConversion failed:"_s) + file + u" "_s + error);
            return;
        }
        runtime::msgbox(tr2(u"S檔案名稱:"_s, u"SFilename:"_s) + file +
                        tr2(u"  轉檔完成"_s, u"  Conversion to complete"_s));
    }
}

void getpageno(ReportCall &call)
{
    const QVariant total = call.value(u"nTotpage"_s);
    // As in wantsCount(), a string does not pass as a number even when it holds digits.
    const bool numeric = total.isValid() && total.metaType().id() != QMetaType::QString && report::toDecimal(total);
    if (!numeric)
        call.setValue(u"nTotpage"_s, 100);
    // The prompt starts with the full range: a total of 12 offers 1 to 12. The answer is read back
    // from the same two named values.
    call.setValue(u"lnBegpageno"_s, 1);
    call.setValue(u"lnEndpageno"_s, call.value(u"nTotpage"_s).toInt());
    runPagePrompt(call);
    int b = call.value(u"lnBegpageno"_s).toInt(), e = call.value(u"lnEndpageno"_s).toInt();
    // With 9 to 3 typed, the message names 3 to 9 and the pair is stored that way round.
    if (e < b) {
        runtime::MessageRequest box;
        box.kind = u'S';
        box.title = tr2(u"訊息視窗"_s, u"Message window"_s);
        box.text = tr2(u"頁數起迄輸入錯誤,電腦自動調整為從"_s,
                       u"page number input error,computer automatically replace from"_s) +
                   u"%1"_s.arg(e, 5) + tr2(u" 至 "_s, u" to "_s) + u"%1"_s.arg(b, 5);
        box.buttons = {runtime::AnswerOk};
        box.english = runtime::englishCaptions();
        // Without a message interface the pages are still exchanged, only silently.
        if (runtime::MessageUi *ui = runtime::messageUi())
            ui->ask(box);
        std::swap(b, e);
        call.setValue(u"lnBegpageno"_s, b);
        call.setValue(u"lnEndpageno"_s, e);
    }
}

// Writes one line of field names and one line for each row, with CRLF line ends. It walks the
// cursor itself and leaves it on the first row, so a caller's position is lost.
QByteArray cursorCsv(engine::Cursor &cursor)
{
    auto quote = [](const QString &s, bool text) {
        QString v = s;
        // A text a spreadsheet would run as a formula is kept as text by a leading apostrophe.
        const bool formula = text && !v.isEmpty() && QStringView(u"=+-@").contains(v.at(0));
        // Only text fields are treated this way; the number -5 stays -5 and can be summed.
        if (formula)
            v.prepend(u'\'');
        // A cell is quoted when it holds a separator, a quote or a line break, with inner quotes
        // doubled: a"b is written as "a""b". The text =1+2 gets both treatments and becomes
        // "'=1+2".
        if (formula || v.contains(u',') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r'))
            return u'"' + v.replace(u"\""_s, u"\"\""_s) + u'"';
        return v;
    };
    QStringList lines;
    QStringList head;
    for (const engine::FieldDef &f : cursor.fields())
        head << f.name;
    lines << head.join(u',');
    for (bool ok = cursor.first(); ok; ok = cursor.next()) {
        QStringList cells;
        for (size_t i = 0; i < cursor.fields().size(); ++i) {
            const engine::FieldDef &f = cursor.fields()[i];
            const QVariant v = cursor.value(int(i));
            // Only character and memo fields count as text for quote(); numbers and dates keep
            // their leading signs.
            const bool text = f.type == engine::FieldType::Char || f.type == engine::FieldType::Memo;
            QString s;
            // Dates have a fixed form here, and an empty or invalid one gives an empty cell.
            if (f.type == engine::FieldType::Date)
                s = v.toDate().isValid() ? v.toDate().toString(u"yyyy/MM/dd"_s) : QString();
            else
                s = report::formatValue(v, QString());
            cells << quote(s, text);
        }
        lines << cells.join(u',');
    }
    cursor.first();
    // With a byte-order mark the spreadsheet reads the Chinese texts as UTF-8.
    return "\xEF\xBB\xBF" + (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8();
}

namespace {

// The export files the report output wrote in this run (canonical paths): the only files a site program may
// hand to the desktop's default handler, so a program cannot open a shell, a desktop entry or any other file.
QSet<QString> &writtenExports()
{
    static QSet<QString> files;
    return files;
}

void recordExport(const QString &file)
{
    // The canonical path is empty for a file that does not exist, so recording has to wait until
    // the file is written. It also resolves links, so different spellings of one file compare
    // equal.
    writtenExports().insert(QFileInfo(file).canonicalFilePath());
}

} // namespace

bool openExport(const QString &file)
{
    const QString canonical = QFileInfo(file).canonicalFilePath();
    // A file that does not exist has no canonical path and is refused here as well.
    if (canonical.isEmpty() || !writtenExports().contains(canonical)) {
        runtime::msgbox(tr2(u"W只能開啟報表匯出的檔案:"_s, u"WOnly a file the report exported can be opened:"_s) +
                        file);
        return false;
    }
    // The path that was looked up is the one opened, not the text the caller passed.
    return openWithDesktop(canonical);
}

void tellWhereWritten(const QString &file)
{
    runtime::msgbox(tr2(u"C檔案已存於:"_s, u"CThe file was written to:"_s) +
                    QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

// Writes the rows of the cursor as a CSV file without using a layout. Returns the path, or an
// empty string when nothing was written; the path is returned even when no program could open the
// file.
QString stdrptexport(ReportCall &call)
{
    engine::Cursor *c = call.cursor();
    if (!c) {
        runtime::msgbox(tr2(u"W報表資料檔未開啟:"_s, u"WThe report data is not open:"_s) + call.alias);
        return QString();
    }
    const QString file = runtime::tempfile(u'F') + u".csv"_s;
    // QSaveFile writes to a temporary file and puts it in place only at commit(), so a failed
    // write leaves no half-written export.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(cursorCsv(*c)) < 0 || !f.commit()) {
        runtime::msgbox(tr2(u"W匯出檔寫入失敗:"_s, u"WCannot write the export file:"_s) + file);
        return QString();
    }
    recordExport(file);
    tellWhereWritten(file);
    if (!openWithDesktop(file))
        runtime::msgbox(tr2(u"W無法開啟試算表程式:"_s, u"WCannot open the spreadsheet:"_s) + file);
    return file;
}

// Writes the report data as a workbook through SheetWriter and opens it. As with stdrptexport(),
// an empty result means that there is no file.
QString eprint(ReportCall &call)
{
    engine::Cursor *c = call.cursor();
    if (!c) {
        runtime::msgbox(tr2(u"W報表資料檔未開啟:"_s, u"WThe report data is not open:"_s) + call.alias);
        return QString();
    }
    const QString file = runtime::tempfile(u'F') + u".xlsx"_s;
    // Hook programs write their own rows through the writer that runs them.
    report::SheetWriter *running = nullptr;
    // The hook is handed over while the writer is still being built, so it captures the pointer
    // `running` by reference. The pointer is set right after the construction, before eprint()
    // starts the work that calls for hooks.
    report::SheetWriter writer(c, &call.values, [&call, &running](const QString &program) {
        const QString path = script::ScriptHost::findProgram(programFolder(), program);
        if (path.isEmpty())
            return false;
        // Each hook program runs in a host of its own, but over the same report call, so it sees
        // the same cursor and named values.
        script::ScriptHost host;
        installReportProcedures(host, call);
        host.addProcedure(u"listdata"_s, [&running](const QVariantList &a) {
            // The third argument counts as 1 when it is left out; read like the others, a missing
            // one would become 0.
            running->listdata(a.value(0).toInt(), a.value(1).toString(), a.size() > 2 ? a.value(2).toInt() : 1);
            return QVariant();
        });
        host.addProcedure(u"eprint_s"_s, [&running](const QVariantList &) {
            running->eprint_s();
            return QVariant();
        });
        host.addProcedure(u"eprint_e"_s, [&running](const QVariantList &) {
            running->eprint_e();
            return QVariant();
        });
        return host.runFile(path, u"prg/"_s + QFileInfo(path).fileName());
    });
    running = &writer;
    QString error;
    if (!writer.eprint(file, &error)) {
        // An error text that starts with "malformed" gets no message here, so the wording of that
        // prefix is part of the agreement with the writer.
        if (!error.startsWith(u"malformed"_s))
            runtime::msgbox(tr2(u"W試算表轉檔失敗:"_s, u"WThe spreadsheet conversion failed:"_s) + error);
        return QString();
    }
    // Recorded before it is opened, so a program can open the file again later through
    // `excelopen`.
    recordExport(file);
    tellWhereWritten(file);
    if (!openWithDesktop(file))
        runtime::msgbox(tr2(u"W無法開啟試算表程式:"_s, u"WCannot open the spreadsheet:"_s) + file);
    return file;
}

// Gives a script host the session, the named values and the work alias of this call, and the
// report routines as procedures. The lambdas keep a reference to the call and the host a pointer
// to its values, so the call has to live longer than the host.
void installReportProcedures(script::ScriptHost &host, ReportCall &call)
{
    host.setSession(call.session);
    host.setNamedValues(&call.values);
    host.setWorkAlias(call.alias);
    host.addProcedure(u"xReport2"_s, [&call](const QVariantList &a) {
        // Arguments a script leaves out arrive as 0 or as empty texts: a call with only a mode and
        // a layout passes the page range 0 to 0.
        xReport2(call, a.value(0).toInt(), a.value(1).toString(), a.value(2).toInt(), a.value(3).toInt(),
                 a.value(4).toString());
        return QVariant();
    });
    host.addProcedure(u"xReport"_s, [&call](const QVariantList &a) {
        xReport(call, a.value(0).toInt(), a.value(1).toString(), a.value(2).toInt());
        return QVariant();
    });
    host.addProcedure(u"stdrptexport"_s, [&call](const QVariantList &) { return QVariant(stdrptexport(call)); });
    host.addProcedure(u"eprint"_s, [&call](const QVariantList &) { return QVariant(eprint(call)); });
    // Goes through openExport(), so a script opens only files that were exported in this run.
    host.addProcedure(u"excelopen"_s,
                      [](const QVariantList &a) { return QVariant(openExport(a.value(0).toString())); });
}

// Reads a page scope as two numbers: "3-7" gives 3 and 7, "5-" gives 5 and 0, and a part that is
// not a number gives 0. A scope without a hyphen gives 0 and 0, and "NOPRT" gives no result at
// all, which means no printing.
std::optional<std::pair<int, int>> pageScopePages(const QString &scope)
{
    if (scope == u"NOPRT"_s)
        return std::nullopt;
    const int hyphen = int(scope.indexOf(u'-'));
    if (hyphen < 0)
        return std::pair{0, 0};
    return std::pair{scope.left(hyphen).trimmed().toInt(), scope.mid(hyphen + 1).trimmed().toInt()};
}

std::optional<report::PageRange> pageScopeRange(const QString &scope)
{
    const auto pages = pageScopePages(scope);
    if (!pages)
        return std::nullopt;
    // A scope without a hyphen gives the default range; it is tested here because pageScopePages()
    // returns 0 and 0 for "0-0" too.
    if (scope.indexOf(u'-') < 0)
        return report::PageRange{};
    // Open ends are filled in: "-4" becomes 1 to 4, and "5-" becomes page 5 alone.
    const int first = std::max(pages->first, 1);
    const int last = pages->second <= 0 ? first : pages->second;
    return report::normalisedRange(first, last);
}

// --- page set-up ------------------------------------------------------------------------------------------

namespace {

// The paper codes of the page set-up record for the sizes the sites use; 256 a size of its own.
int paperCode(const QPageSize &size)
{
    switch (size.id()) {
    case QPageSize::Letter:
        return 1;
    case QPageSize::Legal:
        return 5;
    case QPageSize::A3:
        return 8;
    case QPageSize::A4:
        return 9;
    case QPageSize::A5:
        return 11;
    case QPageSize::B5:
        return 13;
    default:
        return 256;
    }
}

} // namespace

// Runs the page set-up and then lists the chosen printer and paper as rows of the temporary table
// csResult. False means that the set-up was not completed; when only the table cannot be created
// the result is still true, because the printer itself has been set.
bool setprinter(engine::DataSession &session)
{
    if (!runPageSetup())
        return false;
    QPrinter &p = reportPrinter();
    const bool english = runtime::englishCaptions();
    const QString file = runtime::env()._xtemppath + u"csResult"_s;
    // An earlier result is erased and closed first, since the new table takes the same file and
    // alias.
    runtime::erasetemp(session, file);
    session.close(u"csResult"_s);
    engine::TableCursor *t = runtime::createdbf(session, file, {u"src C(20)"_s, u"name C(40)"_s, u"value C(80)"_s});
    if (!t)
        return true;
    // save() reads this at each call, so it has to be set before the rows of each group are
    // written.
    QString src;
    auto save = [&](const QString &zh, const QString &en, const QVariant &value) {
        const QString label = english ? en : zh;
        QString text;
        if (value.metaType().id() == QMetaType::QString) {
            // Cut to the 80 characters of the value field. Numbers are written as text with two
            // decimals, so landscape appears as 2.00.
            text = value.toString().left(80);
        } else {
            double n = value.toDouble();
            if (label == u"紙張寬(Paper width)"_s || label == u"紙張高(Paper height)"_s || label == u"Paper width"_s ||
                label == u"Paper height"_s)
                n /= 10;
            text = QString::number(n, 'f', 2);
        }
        t->append({src, label, text});
    };
    // The page set-up values are in hundredths of a millimetre, the device record's lengths in tenths.
    const QPageLayout layout = p.pageLayout();
    const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    const QMarginsF minimum = layout.minimumMargins();
    src = u"PAGESETUPDLG"_s;
    save(u"紙張寬(Paper width)"_s, u"Paper width"_s, paper.width() * 100);
    save(u"紙張高(Paper height)"_s, u"Paper height"_s, paper.height() * 100);
    save(u"最小左邊界(MinMargin left)"_s, u"MinMargin left"_s, minimum.left() * 100);
    save(u"最小上邊界(MinMargin top)"_s, u"MinMargin top"_s, minimum.top() * 100);
    save(u"最小右邊界(MinMargin right)"_s, u"MinMargin right"_s, minimum.right() * 100);
    save(u"最小下邊界(MinMargin bottom)"_s, u"MinMargin bottom"_s, minimum.bottom() * 100);
    save(u"左邊界(Margin left)"_s, u"Margin left"_s, margins.left() * 100);
    save(u"上編界(Margin top)"_s, u"Margin top"_s, margins.top() * 100);
    save(u"右編界(Margin right)"_s, u"Margin right"_s, margins.right() * 100);
    save(u"下編界(Margin bottom)"_s, u"Margin bottom"_s, margins.bottom() * 100);
    src = u"DEVMODE"_s;
    // Without a printer name, as when printing to a file, the output file stands for the device.
    const QString device = p.printerName().isEmpty() ? p.outputFileName() : p.printerName();
    save(u"印表機名稱(Device name)"_s, u"Device name"_s, device.left(32));
    save(u"紙張名稱(Form name)"_s, u"Form name"_s, layout.pageSize().name().left(32));
    save(u"驅動程式版本(Driver version)"_s, u"Driver version"_s, 0);
    save(u"DEVMODE structure size"_s, u"DEVMODE structure size"_s, 156);
    save(u"方向性(Orientation)"_s, u"Orientation"_s, layout.orientation() == QPageLayout::Landscape ? 2 : 1);
    save(u"頁號(Paper size)"_s, u"Paper size"_s, paperCode(layout.pageSize()));
    save(u"紙張長(Paper length)"_s, u"Paper length"_s, paper.height() * 10);
    save(u"紙張寬(Paper width)"_s, u"Paper width"_s, paper.width() * 10);
    save(u"度量(Scale)"_s, u"Scale"_s, 100);
    save(u"列印份數(Copies)"_s, u"Copies"_s, std::max(1, p.copyCount()));
    save(u"預設來源(Default source)"_s, u"Default source"_s, 7);
    save(u"列印品質(Print quality)"_s, u"Print quality"_s, p.resolution());
    save(u"Y解析度(Y resolution)"_s, u"Y resolution"_s, p.resolution());
    save(u"媒體(Media type)"_s, u"Media type"_s, 0);
    save(u"Ditherting type"_s, u"Ditherting type"_s, 0);
    src = u"DEVNAMES"_s;
    save(u"驅動程式(Device driver name)"_s, u"Device driver name"_s,
         p.outputFormat() == QPrinter::PdfFormat ? u"PDF"_s : u"CUPS"_s);
    save(u"印表機名稱(Device name)"_s, u"Device name"_s, device);
    save(u"輸出埠(Output port)"_s, u"Output port"_s, p.outputFileName().isEmpty() ? device : p.outputFileName());
    // The empty name is ruled out first: with no default printer in the system both names would be
    // empty and would compare equal.
    save(u"預設印表機(The printer is default)"_s, u"The printer is default"_s,
         !p.printerName().isEmpty() && p.printerName() == QPrinterInfo::defaultPrinterName() ? 1 : 0);
    // Leaves the table on its first row for whoever shows it.
    t->first();
    return true;
}

namespace {

// The "printerSettings" member of a layout's text: where its value (with the quotes) stands, and the value.
struct SettingsSpan
{
    // A start of -1 means that the member was not found. The positions count characters of the
    // text that was searched and are valid only for that text.
    qsizetype start = -1, length = 0;
    QString value;
};

SettingsSpan findPrinterSettings(const QString &text)
{
    // The member is searched in the raw text instead of a parsed document, so a later replacement
    // keeps the order and spacing of the rest of the file. The pattern steps over escaped
    // characters, so an escaped quote inside the value does not end it.
    static const QRegularExpression re(u"\"printerSettings\"\\s*:\\s*(\"(?:[^\"\\\\]|\\\\.)*\")"_s);
    const auto m = re.match(text);
    SettingsSpan span;
    if (!m.hasMatch())
        return span;
    span.start = m.capturedStart(1);
    span.length = m.capturedLength(1);
    // The captured literal is put in brackets because a JSON document needs an array or object at
    // its top; the parser then undoes the escapes.
    const QJsonDocument doc = QJsonDocument::fromJson((u"["_s + m.captured(1) + u"]"_s).toUtf8());
    span.value = doc.array().at(0).toString();
    return span;
}

QString jsonString(const QString &value)
{
    // The reverse of the reading above: the value is written as an array of one element, and the
    // first and last characters, the brackets, are cut off. The quotes stay, since the span covers
    // them too.
    const QByteArray a = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

bool readText(const QString &file, QString *text)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *text = QString::fromUtf8(f.readAll());
    return true;
}

// The span has to come from this same text. The file is replaced only when all of it has been
// written, so a failure leaves the old layout in place.
bool writeSettings(const QString &file, const QString &text, const SettingsSpan &span, const QString &settings)
{
    QString out = text;
    out.replace(span.start, span.length, jsonString(settings));
    QSaveFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(out.toUtf8()) >= 0 && f.commit();
}

} // namespace

QString layoutPrinterSettings(const QString &layoutFile)
{
    QString text;
    // An unreadable file, a missing member and an empty value all give an empty string.
    return readText(layoutFile, &text) ? findPrinterSettings(text).value : QString();
}

// Brings the printer settings stored in a layout into line with the current report printer.
// Nothing to do counts as success; false means that the file could not be read or written.
bool set92pzno(const QString &layoutFile)
{
    // Mark 92 set to "0" turns the adjustment off.
    if (runtime::getmark(92, 1) == u"0"_s)
        return true;
    QString text;
    if (!readText(layoutFile, &text))
        return false;
    const SettingsSpan span = findPrinterSettings(text);
    // Settings are never added to a layout that has none, or whose settings have been emptied.
    if (span.start < 0 || span.value.isEmpty())
        return true;
    const QPrinter &p = reportPrinter();
    const QSizeF mm = p.pageLayout().pageSize().size(QPageSize::Millimeter);
    // Lengths are in tenths of a millimetre: A4 gives PAPERSIZE=9, PAPERWIDTH=2100 and
    // PAPERLENGTH=2970.
    const QList<std::pair<QString, qint64>> keys{{u"PAPERSIZE="_s, paperCode(p.pageLayout().pageSize())},
                                                 {u"PAPERWIDTH="_s, qRound64(mm.width() * 10)},
                                                 {u"PAPERLENGTH="_s, qRound64(mm.height() * 10)},
                                                 {u"DEFAULTSOURCE="_s, 7},
                                                 {u"COPIES="_s, std::max(1, p.copyCount())}};
    QStringList lines;
    for (QString line : span.value.split(u'\n')) {
        line = line.trimmed();
        // Only lines that are already there get a new number; missing keys are not added and other
        // lines keep their text apart from the trimming. The equals sign belongs to the key, so a
        // longer name with the same beginning does not match.
        for (const auto &[key, number] : keys)
            if (line.startsWith(key))
                line = key + QString::number(number);
        lines << line;
    }
    const QString settings = lines.join(u'\n');
    // A value made only of blanks and line breaks leaves the file untouched.
    if (settings.trimmed().isEmpty())
        return true;
    return writeSettings(layoutFile, text, span, settings);
}

// Empties the printer settings of each layout in the rpt folder and returns how many files were
// rewritten.
int resetLayoutPrinterSettings()
{
    const QDir dir(layoutFolder());
    int n = 0, changed = 0;
    for (const QString &f : dir.entryList({u"*.json"_s}, QDir::Files, QDir::Name)) {
        ++n;
        runtime::msgbox(tr2(u"C整理報表中...請稍候!"_s, u"CArranging the reports... please wait!"_s) +
                        u"%1"_s.arg(n, 10));
        QString text;
        // An unreadable layout is passed over and the rest still get their turn; it has already
        // been counted in the progress message.
        if (!readText(dir.filePath(f), &text))
            continue;
        const SettingsSpan span = findPrinterSettings(text);
        // Layouts without settings are not written at all, so a second run right after the first
        // returns 0.
        if (span.start >= 0 && !span.value.isEmpty() && writeSettings(dir.filePath(f), text, span, QString()))
            ++changed;
    }
    runtime::msgbox(tr2(u"S 重置已完成"_s, u"S The reset is complete"_s));
    return changed;
}

// Writes a desktop entry that starts the given program. An existing entry of the same name is
// replaced.
bool genlnk(const QString &linkName, const QString &targetPath, const QString &iconLocation,
            const QString &workingDirectory, const QString &desktopFolder)
{
    const QString name = linkName.trimmed();
    // The name becomes the file name of the entry, so it may not be empty or hold anything that
    // leads to another folder.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u".."))
        return false;
    QString folder = desktopFolder;
    // An empty folder stands for the user's own desktop; another one is created when it is
    // missing.
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // A desktop entry's values are key-file strings: a backslash is written doubled, a line break never.
    auto line = [](QString s) { return s.remove(u'\n').remove(u'\r').replace(u"\\"_s, u"\\\\"_s); };
    // The program of the Exec key is one argument: quoted when it holds a character the launcher reads as
    // syntax (blank, quote, $, `, ;, | …), with ", `, $ and \ escaped inside the quotes, and % doubled so no
    // part of the path is taken for a field code; the key-file escaping comes on top.
    auto execArgument = [&line](QString s) {
        static const QString reserved = u" \t\"'\\><~|&;$*?#()`"_s;
        const bool quote = s.isEmpty() || std::any_of(s.begin(), s.end(), [](QChar c) { return reserved.contains(c); });
        if (quote) {
            QString escaped;
            for (const QChar c : s) {
                // A backslash escaped here is doubled once more by line(): in a\b the single one
                // ends up as four in the file.
                if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                    escaped += u'\\';
                escaped += c;
            }
            s = u'"' + escaped + u'"';
        }
        // The percent sign is doubled with or without quotes: /opt/50% becomes /opt/50%%, while
        // /opt/my app only gains its quotes.
        return line(s.replace(u"%"_s, u"%%"_s));
    };
    QString entry = u"[Desktop Entry]\nType=Application\nName="_s + line(name) + u"\nExec="_s +
                    execArgument(targetPath) + u"\nPath="_s + line(workingDirectory) + u"\nIcon="_s +
                    line(iconLocation) + u"\nComment="_s +
                    (runtime::englishCaptions() ? u"Starts the system"_s : u"啟動本系統"_s) + u"\nTerminal=false\n"_s;
    QSaveFile f(QDir(folder).filePath(name + u".desktop"_s));
    if (!f.open(QIODevice::WriteOnly) || f.write(entry.toUtf8()) < 0 || !f.commit())
        return false;
    // The right to execute is added after commit(), when the file stands under its final name;
    // many desktops start an entry only when it is marked executable.
    QFile::setPermissions(f.fileName(), QFile::permissions(f.fileName()) | QFile::ExeOwner);
    return true;
}

} // namespace framework
