/*
 * Asks for a file and has a derived window put its records into the line view of the session that
 * opened it. import() drives the work: it looks the view up by alias, lets canImport() refuse,
 * settles between replacing and merging, and calls importFile(), which the derived kind supplies.
 * readRecords(), customer() and exchangeRate() are helpers for that override. The window closes
 * itself after a successful import, and stays open after a failed one so that another file can be
 * tried.
 */
#include "documents/scanimport.h"

#include "documents/qtyboxes.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/inputboxes.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/scanrecords.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace documents {

// The alias is copied into a string of the window's own, because a view would dangle once the
// caller's text is gone. The line view itself is looked up only when import() runs.
ScanImportWindow::ScanImportWindow(QStringView linesAlias, const QString &question, Answers answers,
                                   const ScanImportLook &look)
    : stdforms(look.setName), m_linesAlias(linesAlias.toString()), m_question(question), m_answers(answers)
{
    setCaption(u"盤點資料匯入"_s);
    setPxytype(look.pxytype);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_file = new framework::getkey(u"匯入檔案名稱"_s, this);
    m_file->setObjectName(look.fileBoxName);
    m_file->text1()->setMaxLength(look.fileLength);
    m_browse = new framework::scmdbtn(u"瀏覽"_s, this);
    m_browse->setObjectName(u"browsebtn"_s);
    connect(m_browse, &QPushButton::clicked, this, [this] { browse(); });
    row->addWidget(m_file, 1);
    row->addWidget(m_browse);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    m_import = new framework::scmdbtn(u"匯入"_s, this);
    m_import->setObjectName(u"importbtn"_s);
    connect(m_import, &QPushButton::clicked, this, [this] { import(); });
    buttons->addStretch(1);
    buttons->addWidget(m_import);
    layout->addLayout(buttons);
    if (look.quitBesideImport) {
        m_leave = new framework::scmdbtn(u"離開"_s, this);
        connect(m_leave, &QPushButton::clicked, this, &stdforms::release);
        buttons->addWidget(m_leave);
    } else {
        m_leave = addLeaveButton(this, layout);
    }
    m_leave->setObjectName(look.quitName);
    resize(560, 120);
}

bool ScanImportWindow::Init(const QVariantList &)
{
    setPcondflag(framework::CondEditing);
    // The file box starts at the temporary folder, where the collector's files are put.
    m_file->setValue(runtime::env()._xtemppath);
    return session() != nullptr;
}

void ScanImportWindow::browse()
{
    m_file->setValue(framework::chooseOpenFile(this, u"請選擇欲匯入之資料檔"_s, QString(), QString()));
}

// Needs a session: Init() refuses to open the window without one, and the pointer is not tested
// again here or in exchangeRate().
QString ScanImportWindow::customer() const
{
    return session()->variable(u"lcCtmno"_s).toString();
}

engine::Decimal ScanImportWindow::exchangeRate() const
{
    // A variable that does not convert to a number gives a zero rate.
    return engine::toDecimal(session()->variable(u"lnExrate"_s)).value_or(engine::Decimal());
}

// The name is tested first, then the record layout, and the file is read last, so a wrong name
// never reaches the reader. `noLayout` is shown exactly as the caller wrote it.
std::optional<runtime::ScanRecords> ScanImportWindow::readRecords(const QString &path, const QString &noLayout)
{
    if (!runtime::isScannerFileName(path)) {
        runtime::msgbox(u"S所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"_s);
        return std::nullopt;
    }
    if (!runtime::getbarchk()) {
        runtime::msgbox(noLayout);
        return std::nullopt;
    }
    QString error;
    std::optional<runtime::ScanRecords> records = runtime::readScanRecords(path, &error);
    if (!records)
        runtime::msgbox(u"S"_s + error);
    return records;
}

bool ScanImportWindow::import()
{
    engine::DataSession *s = session();
    engine::ViewCursor *lines = s ? s->viewCursor(m_linesAlias) : nullptr;
    if (!lines || !canImport())
        return false;
    Mode mode = Mode::Replace;
    // Only the current line is looked at: an empty view, or a current line with blank goodno, is
    // replaced without a question.
    if (!lines->eof() && !lines->bof() && !lines->text(u"goodno"_s).trimmed().isEmpty()) {
        const int answer = runtime::msgbox(m_question);
        if (answer == runtime::AnswerNo && m_answers != Answers::ReplaceOrClose) {
            mode = Mode::Merge;
        } else if (answer != runtime::AnswerYes) {
            // For No under ReplaceOrClose the merge branch above is skipped, so control lands here
            // and the window closes; under ReplaceOrMerge only an answer other than Yes or No gets
            // here, and the window stays.
            if (m_answers != Answers::ReplaceOrMerge)
                release();
            return false;
        }
    }
    if (!importFile(*lines, m_file->value().trimmed(), mode))
        return false;
    release();
    return true;
}

} // namespace documents
