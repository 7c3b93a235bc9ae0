/*
 * Asks for a folder and runs the ledger import from it in the current database. The browse button
 * only fills the box; runImport reads the box again, so a typed path works just as well as a
 * chosen one. The outcome decides whether the folder is remembered and the window closes, or
 * whether it stays for another try.
 */
#include "ledger/accin.h"

#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/inputboxes.h"
#include "ledger/ledgerclose.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QDebug>
#include <QGridLayout>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ledger {

accin::accin() : stdforms(u"gkindi"_s)
{
    setCaption(u"會計總帳匯入系統"_s);
    setWindowModality(Qt::ApplicationModal);
    setPcondflag(framework::CondEditing);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QGridLayout;
    m_folder = new framework::getkey(u"匯入檔案路徑"_s, this);
    m_folder->setObjectName(u"Stextbox1"_s);
    m_folder->text1()->setMaxLength(50);
    m_folder->text1()->setMinimumWidth(360);
    m_folder->setValue(runtime::env()._xaccinpath);
    m_browse = new framework::scmdbtn(u"瀏覽"_s, this);
    m_browse->setObjectName(u"Scmdbtn2"_s);
    m_import = new framework::scmdbtn(u"匯入"_s, this);
    m_import->setObjectName(u"Scmdbtn1"_s);
    // The quit button is a picture without caption.
    m_quit = new framework::scmdbtn(QString(), this);
    m_quit->setObjectName(u"Scmdbtn3"_s);
    m_quit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    row->addWidget(m_folder, 0, 0, 1, 3);
    row->addWidget(m_browse, 0, 3);
    row->setColumnStretch(0, 1);
    row->addWidget(m_import, 1, 2);
    row->addWidget(m_quit, 1, 3);
    layout->addLayout(row);
    connect(m_browse, &QPushButton::clicked, this, [this] {
        // The chooser starts at the folder now in the box. A choice "/data/in" is stored as
        // "/data/in/", and one that already ends in a slash is kept as it is.
        const QString chosen = framework::chooseFolder(this, u"請選擇欲匯入之資料檔"_s, m_folder->value().trimmed());
        // A cancelled choice empties the box, so "匯入" then asks for a folder.
        m_folder->setValue(chosen.isEmpty() ? QString() : (chosen.endsWith(u'/') ? chosen : chosen + u'/').trimmed());
    });
    connect(m_import, &QPushButton::clicked, this, &accin::runImport);
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

void accin::runImport()
{
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return;
    const QString folder = m_folder->value().trimmed();
    // An empty folder is passed on too; the answer to it comes back as the message of the result.
    const LedgerImportResult r = importLedger(*db, folder, runtime::env().programFolder());
    if (r.outcome == LedgerImportOutcome::Done) {
        // Remembered only after a finished import, so a mistyped path does not replace the last
        // good one. If the settings cannot be written this is just logged, since the import itself
        // is already done.
        runtime::env()._xaccinpath = folder;
        if (const runtime::SettingsFileResult saved = runtime::env().save(); !saved.ok())
            qWarning().noquote() << "ledger import: the folder was not kept:" << saved.message;
    }
    // Shown before release, while the window is still there.
    runtime::msgbox(r.message);
    if (r.outcome == LedgerImportOutcome::Done)
        release();
}

} // namespace ledger
