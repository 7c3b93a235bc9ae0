#include "consignment/chkupiin.h"

#include "consignment/upoiload.h"
#include "consignment/upoirules.h"
#include "documents/qtyboxes.h"
#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/inputboxes.h"
#include "runtime/msgbox.h"
#include "runtime/scanrecords.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace consignment {

chkupiin::chkupiin() : stdforms(u"goodsin"_s)
{
    setCaption(u"盤點資料匯入"_s);
    setPxytype(5);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_file = new framework::getkey(u"匯入檔案名稱"_s, this);
    m_file->setObjectName(u"filename"_s);
    m_file->text1()->setMaxLength(250);
    auto *browseButton = new framework::scmdbtn(u"瀏覽"_s, this);
    browseButton->setObjectName(u"browsebtn"_s);
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
    row->addWidget(m_file, 1);
    row->addWidget(browseButton);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    auto *importButton = new framework::scmdbtn(u"匯入"_s, this);
    importButton->setObjectName(u"importbtn"_s);
    connect(importButton, &QPushButton::clicked, this, [this] { import(); });
    buttons->addStretch(1);
    buttons->addWidget(importButton);
    layout->addLayout(buttons);
    documents::addLeaveButton(this, layout);
    resize(560, 120);
}

bool chkupiin::Init(const QVariantList &)
{
    setPcondflag(framework::CondEditing);
    m_file->setValue(u"C:\\TEMP\\"_s);
    return session() != nullptr;
}

void chkupiin::browse()
{
    m_file->setValue(framework::chooseOpenFile(this, u"請選擇欲匯入之資料檔"_s, QString(), QString()));
}

bool chkupiin::import()
{
    engine::DataSession *s = session();
    engine::ViewCursor *lines = s ? s->viewCursor(kSaleLines.toString()) : nullptr;
    if (!lines)
        return false;
    if (!lines->eof() && !lines->bof() && !lines->text(u"goodno"_s).trimmed().isEmpty() &&
        runtime::msgbox(u"Y此寄櫃單已有資料,是否刪除重新抓入"_s) != runtime::AnswerYes) {
        release();
        return false;
    }
    const QString path = m_file->value().trimmed();
    if (!isScannerFileName(path)) {
        runtime::msgbox(u"S所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"_s);
        return false;
    }
    if (!runtime::getbarchk()) {
        runtime::msgbox(u"S 參數寄櫃匯入檔案格式至少要選擇一個"_s);
        return false;
    }
    // The whole file is read before a line changes, so a file that cannot be read leaves the sale as it was.
    QString error;
    const std::optional<QStringList> records = runtime::readScanRecords(path, &error);
    if (!records) {
        runtime::msgbox(u"S"_s + error);
        return false;
    }
    const engine::Decimal rate =
        engine::Decimal::parse(s->variable(u"lnExrate"_s).toString()).value_or(engine::Decimal());
    replaceSaleLines(*lines, importedSaleLines(s->database(), *records, s->variable(u"lcCtmno"_s).toString(), rate));
    release();
    return true;
}

void registerScannerImport()
{
    framework::registerWindow(u"chkupiin"_s, [] { return new chkupiin; });
}

} // namespace consignment
