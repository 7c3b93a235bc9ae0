#include "maintenance/pbackup.h"

#include "engine/database.h"
#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/inputboxes.h"
#include "runtime/env.h"

#include <QDir>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

FolderChooser &folderChooser()
{
    static FolderChooser chooser;
    return chooser;
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

void setFolderChooser(FolderChooser chooser)
{
    folderChooser() = std::move(chooser);
}

pbackup::pbackup(CopyDirection direction, QWidget *parent)
    : stdforms(direction == CopyDirection::Backup ? u"pbackup"_s : u"preduce"_s, parent), m_direction(direction)
{
    const bool backup = direction == CopyDirection::Backup;
    setCaption(backup ? u"資料庫備份"_s : u"資料庫還原"_s);
    setPcondflag(framework::CondEditing);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new framework::slabel(u"注意"_s, this));
    layout->addWidget(new framework::slabel(u"1.執行本功能,系統必需於專用狀況下"_s, this));
    layout->addWidget(new framework::slabel(u"2.請確認無其他使用者，以免造成資料的流失"_s, this));
    auto *grid = new QGridLayout;
    m_source = new framework::getkey(backup ? u"資料庫來源"_s : u"資料存放目錄"_s, this);
    m_source->setObjectName(u"Stextbox1"_s);
    m_target = new framework::getkey(backup ? u"資料存放目錄"_s : u"資料還原目錄"_s, this);
    m_target->setObjectName(u"Stextbox2"_s);
    m_browseSource = new framework::scmdbtn(u"瀏覽"_s, this);
    m_browseSource->setObjectName(u"Scmdbtn2"_s);
    m_browseTarget = new framework::scmdbtn(u"瀏覽"_s, this);
    m_browseTarget->setObjectName(u"Scmdbtn3"_s);
    grid->addWidget(m_source, 0, 0);
    grid->addWidget(m_browseSource, 0, 1);
    grid->addWidget(m_target, 1, 0);
    grid->addWidget(m_browseTarget, 1, 1);
    layout->addLayout(grid);
    // The data folder and the program folder's `bak`, when the boxes open blank.
    engine::Database *db = framework::currentDatabase();
    const QString data = withSlash(db ? db->dataFolder() : QDir(runtime::env().programFolder()).filePath(u"data"_s));
    const QString bak = withSlash(QDir(runtime::env().programFolder()).filePath(u"bak"_s));
    m_source->setValue(backup ? data : bak);
    m_target->setValue(backup ? bak : data);
    std::tie(m_ok, m_close) = framework::addConfirmQuitRow(this, layout, u"Scmdbtn1"_s, u"Scmdbtn4"_s);
    connect(m_browseSource, &QPushButton::clicked, this, [this] { browse(m_source); });
    connect(m_browseTarget, &QPushButton::clicked, this, [this] { browse(m_target); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        runFolderCopy(m_direction, m_source->value(), m_target->value(), runtime::env().programFolder());
    });
    connect(m_close, &QPushButton::clicked, this, [this] { release(); });
}

void pbackup::browse(framework::getkey *box)
{
    const QString title = u"請選擇一磁碟目錄"_s;
    const QString start = runtime::env().programFolder();
    const QString chosen =
        folderChooser() ? folderChooser()(this, title, start) : framework::chooseFolder(this, title, start);
    // A cancelled dialog leaves the box empty, so OK then asks for a folder.
    box->setValue(chosen.isEmpty() ? QString() : withSlash(chosen));
}

} // namespace maintenance
