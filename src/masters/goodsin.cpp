#include "masters/goodsin.h"

#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masters {

goodsin::goodsin(const MasterImportTarget &target, const QString &formSetName, QWidget *parent)
    : stdforms(formSetName, parent), m_target(target)
{
    setCaption(target.table == u"CTM"_s ? u"客戶基本資料匯入"_s : u"貨品基本資料匯入"_s);
    setPcondflag(framework::CondEditing);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);

    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(new framework::slabel(u"標準型態"_s, this));
    m_kind = new framework::opkey(this);
    m_kind->setObjectName(u"Opkey1"_s);
    m_kind->setButtons({u"TXT"_s, u"CSV"_s, u"XLS"_s});
    m_kind->setValue(1);
    kindRow->addWidget(m_kind);
    kindRow->addWidget(new framework::slabel(u"重新更新方式"_s, this));
    m_mode = new framework::opkey(this);
    m_mode->setObjectName(u"Opkey2"_s);
    m_mode->setButtons({u"忽略"_s, u"取代"_s});
    m_mode->setValue(2);
    kindRow->addWidget(m_mode);
    layout->addLayout(kindRow);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(new framework::slabel(u"匯入檔案名稱"_s, this));
    m_path = new framework::stextbox(this);
    m_path->setObjectName(u"Stextbox1"_s);
    pathRow->addWidget(m_path, 1);
    m_browse = new framework::scmdbtn(u"瀏覽"_s, this);
    m_browse->setObjectName(u"Scmdbtn3"_s);
    pathRow->addWidget(m_browse);
    layout->addLayout(pathRow);

    auto *grid = new QGridLayout;
    const QStringList headings{u"項次"_s, u"欄位名稱"_s, u"型別"_s, u"長度"_s, u"小數"_s};
    for (int block = 0; block < 2; ++block)
        for (int h = 0; h < headings.size(); ++h)
            grid->addWidget(new framework::slabel(headings[h], this), 0, block * 5 + h);
    for (int i = 0; i < kImportSlots; ++i) {
        const int row = i % 10 + 1, col = i / 10 * 5;
        grid->addWidget(new framework::slabel(QString::number(i + 1), this), row, col);
        auto *name = new framework::stextbox(this);
        name->setObjectName(u"Name%1"_s.arg(i + 1));
        m_names[size_t(i)] = name;
        grid->addWidget(name, row, col + 1);
        m_types[size_t(i)] = new QLabel(this);
        m_lengths[size_t(i)] = new QLabel(u"0"_s, this);
        m_decimals[size_t(i)] = new QLabel(u"0"_s, this);
        grid->addWidget(m_types[size_t(i)], row, col + 2);
        grid->addWidget(m_lengths[size_t(i)], row, col + 3);
        grid->addWidget(m_decimals[size_t(i)], row, col + 4);
        if (i == 0)
            name->setReadOnly(true);
        else
            name->gate()->setValid([this, i] { return leaveSlot(i + 1); });
    }
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_import = new framework::scmdbtn(u"匯入"_s, this);
    m_import->setObjectName(u"Scmdbtn1"_s);
    m_quit = new framework::scmdbtn(QString(), this);
    m_quit->setObjectName(u"Scmdbtn2"_s);
    m_quit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    buttons->addWidget(m_import);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);

    connect(m_browse, &QPushButton::clicked, this, [this] { browse(); });
    connect(m_import, &QPushButton::clicked, this, [this] { runImportNow(); });
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

// The import replaces the usual opening: no adjustment program, no log row; centred.
void goodsin::formInit() {}

bool goodsin::Init(const QVariantList &args)
{
    initRights(args);
    if (engine::Database *db = framework::currentDatabase()) {
        const ImportSlot key = keySlot(*db, m_target);
        m_names[0]->setText(m_target.keyField);
        showSlot(1, key);
    }
    // The file box starts at the temporary folder, where exports and collector files are put.
    if (m_path->text().isEmpty())
        m_path->setText(runtime::env()._xtemppath);
    return true;
}

QString goodsin::shownType(int slot) const
{
    return m_types[size_t(slot - 1)]->text();
}
int goodsin::shownLength(int slot) const
{
    return m_lengths[size_t(slot - 1)]->text().toInt();
}
int goodsin::shownDecimals(int slot) const
{
    return m_decimals[size_t(slot - 1)]->text().toInt();
}

void goodsin::showSlot(int slot, const ImportSlot &s)
{
    m_types[size_t(slot - 1)]->setText(s.type.isNull() ? QString() : QString(s.type));
    m_lengths[size_t(slot - 1)]->setText(QString::number(s.length));
    m_decimals[size_t(slot - 1)]->setText(QString::number(s.decimals));
}

bool goodsin::leaveSlot(int slot)
{
    const QString name = m_names[size_t(slot - 1)]->text().trimmed();
    if (name.isEmpty()) {
        showSlot(slot, {});
        return true;
    }
    engine::Database *db = framework::currentDatabase();
    const auto s = db ? importSlotFor(*db, m_target, name) : std::nullopt;
    if (!s) {
        runtime::msgbox(m_target.missingFieldText);
        return false;
    }
    showSlot(slot, *s);
    return true;
}

void goodsin::browse()
{
    m_path->setText(framework::chooseOpenFile(this, u"請選擇欲匯入之資料檔"_s, QString(), u"*.*"_s));
}

void goodsin::runImportNow()
{
    if (!checkLeaving())
        return;
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return;
    ImportRun run;
    run.kind = ImportKind(m_kind->value());
    run.path = m_path->text().trimmed();
    run.mode = m_mode->value() == 1 ? ImportMode::Ignore : ImportMode::Replace;
    for (int i = 1; i < kImportSlots; ++i)
        run.names[size_t(i)] = m_names[size_t(i)]->text();
    runtime::msgbox(runImport(*db, m_target, run));
}

ctmin::ctmin(QWidget *parent) : goodsin(customerImportTarget(), u"ctmin"_s, parent) {}

} // namespace masters
