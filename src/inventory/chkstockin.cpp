#include "inventory/chkstockin.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/inputboxes.h"
#include "inventory/chkstockimport.h"
#include "inventory/chkstockrules.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

chkstockin::chkstockin() : stdforms(u"chkstockin"_s)
{
    setCaption(u"盤點資料匯入"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_file = new framework::getkey(u"匯入檔案名稱"_s, this);
    m_file->setObjectName(u"getkey1"_s);
    m_file->text1()->setMaxLength(50);
    m_browse = new framework::scmdbtn(u"瀏覽"_s, this);
    m_browse->setObjectName(u"browsebtn"_s);
    row->addWidget(m_file, 1);
    row->addWidget(m_browse);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    m_import = new framework::scmdbtn(u"匯入"_s, this);
    m_import->setObjectName(u"importbtn"_s);
    m_quit = new framework::scmdbtn(u"離開"_s, this);
    m_quit->setObjectName(u"quitbtn"_s);
    buttons->addStretch(1);
    buttons->addWidget(m_import);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    connect(m_browse, &QPushButton::clicked, this, &chkstockin::browse);
    connect(m_import, &QPushButton::clicked, this, &chkstockin::import);
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
    resize(560, 120);
}

bool chkstockin::Init(const QVariantList &)
{
    if (m_file->value().trimmed().isEmpty())
        m_file->setValue(u"C:\\TEMP\\"_s);
    return true;
}

void chkstockin::browse()
{
    m_file->setValue(framework::chooseOpenFile(this, u"請選擇欲匯入之資料檔"_s, QString(), QString()));
}

bool chkstockin::import()
{
    engine::DataSession *s = session();
    engine::ViewCursor *h = s ? s->viewCursor(kCountHeader.toString()) : nullptr;
    engine::ViewCursor *d = s ? s->viewCursor(kCountLines.toString()) : nullptr;
    if (!h || !d || h->eof())
        return false;
    // The mode: replace when the current line names no goods, else the clerk's answer.
    CountImportMode mode = CountImportMode::Replace;
    if (!d->eof() && !d->bof() && !d->text(u"goodno"_s).trimmed().isEmpty()) {
        switch (runtime::msgbox(u"Z此盤點單已有資料,是否刪除重新抓入"_s)) {
        case runtime::AnswerYes:
            break;
        case runtime::AnswerNo:
            mode = CountImportMode::Merge;
            break;
        default:
            release();
            return false;
        }
    }
    if (!importCountFile(s->database(), *h, *d, m_file->value().trimmed(), mode).ok)
        return false;
    release();
    return true;
}

} // namespace inventory
