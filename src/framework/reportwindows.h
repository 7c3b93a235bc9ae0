#pragma once

#include "framework/reportoutput.h"
#include "framework/stdforms.h"
#include "report/document.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QPrinter;
class QPrintPreviewWidget;

namespace framework {

// The print button bar of every report window: print, preview, report to file, printer set-up, data export,
// adjust and exit. Each output button makes exactly one call of the window's run hook with the output mode,
// the page range and, for data export, the export program "ex_" + the form set's name. Name it `prtseter1`
// or `prtseter2` so the window's activation applies the rights flags to its buttons.
class prtseter : public QWidget
{
    Q_OBJECT
public:
    explicit prtseter(QWidget *parent = nullptr);
    // `runbtn.Click(lnPrint, lnBpageno, lnEpageno, lcXr2exp_prg)` of the report window.
    using RunHook = std::function<void(int mode, int first, int last, const QString &exportProgram)>;
    void setRunHook(RunHook hook) { m_hook = std::move(hook); }
    // The layouts the window prints, offered by the standard adjustment window when the window has no
    // adjustment window of its own.
    void setLayouts(const QStringList &layouts) { m_layouts = layouts; }
    QStringList layouts() const { return m_layouts; }
    QPushButton *button(const QString &name) const;
    QLabel *busyPicture() const { return m_runboy; }

    void runOutput(int mode); // left click of an output button
    void printPageRange();    // right click of the print button
    void printerSetup();      // left click of the set-up button
    void printerChoice();     // right click of the set-up button
    void adjust();
    void exitWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void call(int mode, int first, int last, const QString &program);
    stdforms *form() const;
    RunHook m_hook;
    QStringList m_layouts;
    QLabel *m_runboy = nullptr;
};

// Shows the pages of a document one at a time in the toolkit's print preview, with moves to the first, previous,
// next and last page, a search for a text, and the zoom: fitted to the width (as it opens, so a wide report shows
// its last columns without scrolling), larger and smaller.
class PageView : public QWidget
{
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);
    ~PageView() override;
    void setDocument(const report::Document &doc);
    const report::Document &document() const { return m_doc; }
    int currentPage() const { return m_page; } // 1-based; 0 without pages
    void showPage(int page);
    // The next page from the current one (wrapping) that holds the text; 0 when none.
    int find(const QString &text);
    QPrintPreviewWidget *preview() const { return m_preview; }

private:
    void paintPages(QPrinter *printer);
    void showStatus();
    report::Document m_doc;
    int m_page = 0;
    QLabel *m_status = nullptr;
    std::unique_ptr<QPrinter> m_printer; // the preview's own: the report printer's settings stay as they are
    QPrintPreviewWidget *m_preview = nullptr;
};

// The size a preview window opens at: `wanted`, no larger than the main window's client area.
QSize previewSize(const QWidget *window, const QSize &wanted);

// The options of one conversion (`cusoptions`): page scope ("" every page), format code and output file
// ("" after Cancel).
struct ConversionOptions
{
    QString cPagescope;
    QString cTarget;
    QString cOutputFile = QStringLiteral("output");
};
// The file extension of a format code: "XLS" → "xlsx", "DOC" → "odt", the own format → "vrp", others the code.
QString conversionSuffix(const QString &code);

// The conversion dialog `frmoptions`: format (fixed), file name and pages.
class frmoptions : public stdforms
{
    Q_OBJECT
public:
    frmoptions(ConversionOptions *options, const QString &hint);
    QComboBox *formatList() const { return m_combo; }

protected:
    bool Init(const QVariantList &args) override;

private:
    ConversionOptions *m_options;
    QComboBox *m_combo = nullptr;
    QRadioButton *m_all = nullptr, *m_range = nullptr;
    QLineEdit *m_scope = nullptr, *m_file = nullptr;
};

// The preview and export window of output mode 3: the report over the report cursor, printed by pages and
// converted to the formats of its toolbar.
class qvpreview : public stdforms
{
    Q_OBJECT
public:
    explicit qvpreview(const ReportCall &call);
    PageView *view() const { return m_view; }
    QString pReportname() const { return m_layout; }
    QString pWorkalias() const { return m_call.alias; }

    void printPages();
    // Conversion by format code; false when cancelled or failed.
    bool convert(const QString &code);
    bool convertJpeg();
    void openDocument();
    void mail();

protected:
    bool Init(const QVariantList &args) override;

private:
    std::optional<report::Document> render();
    ReportCall m_call;
    QString m_layout;
    PageView *m_view = nullptr;
    QLineEdit *m_find = nullptr;
};

// Opens the preview of output mode 2 (pages, print, close) modally.
void showReportPreview(const report::Document &doc, const QString &layoutName);
// Opens `qvpreview` modally over the call's report cursor.
void openQvpreview(ReportCall &call, const QString &layoutName);
// The page prompt window of getpageno: reads `nTotpage`, `lnBegpageno` and `lnEndpageno` and sets the last two.
void runPagePrompt(ReportCall &call);
// The page-range picker in its host window; returns the page scope ("ALL", a range text, "NOPRT", or "" when
// closed with the close box).
QString pickPageRange(stdforms *opener, const QString &caption);

} // namespace framework
