/*
 * Lets the user add accounts to the chart one after another. Init() fills the class list from the
 * session's `kind` table, ok() gathers the entries into an AccountRow for addAccount(), and
 * clearEntries() resets the form for the next account. The `kind` cursor is the opener's when the
 * table was already open, and unload() closes it only if Init() opened it.
 */
#include "ledger/additems.h"

#include "database/rules/ledger.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "ledger/accountboxes.h"
#include "ledger/chart.h"
#include "runtime/lookups.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace ledger {

additems::additems() : stdforms(u"additems"_s)
{
    prepareDialog(*this, u"新增會計科目視窗"_s);
    auto *layout = new QVBoxLayout(this);
    m_code = new framework::fgetkey(this);
    m_code->setObjectName(u"fgetkey1"_s);
    m_code->setCaption(u"科目代號"_s);
    bindAccountBox(*m_code, m_code->text1(), true); // a code not yet in the chart is what is typed here
    layout->addWidget(m_code);
    m_name = new framework::getkey(u"科目名稱"_s, this);
    m_name->setObjectName(u"getkey1"_s);
    m_name->text1()->setMaxLength(40);
    layout->addWidget(m_name);
    m_sign = new framework::getkey(u"+/-"_s, this);
    m_sign->setObjectName(u"getkey2"_s);
    m_sign->text1()->setMaxLength(2);
    layout->addWidget(m_sign);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(new framework::slabel(u"類別代號"_s, this));
    m_kind = new framework::combo(this);
    m_kind->setObjectName(u"combo1"_s);
    kindRow->addWidget(m_kind, 1);
    m_kindName = new framework::stextbox(this);
    m_kindName->setObjectName(u"stextbox1"_s);
    m_kindName->setReadOnly(true);
    m_kindName->setFocusPolicy(Qt::NoFocus);
    kindRow->addWidget(m_kindName, 1);
    layout->addLayout(kindRow);
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"okbtn"_s, u"quitbtn"_s);
    connect(m_ok, &QPushButton::clicked, this, &additems::ok);
    connect(m_quit, &QPushButton::clicked, this, [this] {
        clearEntries();
        release();
    });
    connect(m_kind, &QComboBox::currentIndexChanged, this, &additems::showKindName);
}

bool additems::Init(const QVariantList &)
{
    setPcondflag(framework::CondEditing);
    if (!session())
        return false;
    // The classes of the opener's `kind` (its class table in code order), each shown with its name.
    engine::TableCursor *kind = session()->tableCursor(u"kind"_s);
    if (!kind) {
        kind = session()->useTable(u"KIND"_s, u"kind"_s);
        m_ownKind = kind != nullptr;
    }
    m_kind->clear();
    // The blank first entry stands for no class chosen, and clearEntries() relies on finding it at
    // index 0. Adding it to the emptied box changes the current index and so runs showKindName(),
    // which looks names up in `kind`; the table therefore has to be open before the box is filled.
    m_kind->addItem(QString(), QString());
    if (kind) {
        kind->setOrder(u"kindn"_s);
        // The visible text joins code and name, while the code alone is stored as the entry's data
        // for chosenKind() to read.
        for (bool more = kind->first(); more; more = kind->next())
            m_kind->addItem(kind->text(u"kindno"_s) + u"  "_s + kind->text(u"kindname"_s), kind->text(u"kindno"_s));
    }
    clearEntries();
    return true;
}

void additems::unload()
{
    if (m_ownKind && session())
        session()->close(u"kind"_s);
}

QString additems::chosenKind() const
{
    // While the box has no current entry, as during clear(), the data is an invalid variant and
    // the result an empty string, the same as for the blank entry.
    return m_kind->currentData().toString();
}

void additems::showKindName()
{
    if (session())
        m_kindName->setText(
            runtime::getname2(*session(), chosenKind(), u"kind"_s, u"kindno"_s, u"kindname"_s).toString().trimmed());
}

void additems::clearEntries()
{
    // A cleared code is a run of spaces at full code width, not an empty string.
    m_code->setValue(QString(database::rules::kAccountCodeWidth, u' '));
    m_name->setValue(QString());
    m_sign->setValue(QString());
    m_kind->setCurrentIndex(0);
    // When the index was already 0 no change signal comes, so the class name is cleared directly.
    m_kindName->clear();
    m_code->text1()->setFocus(Qt::OtherFocusReason);
}

void additems::ok()
{
    AccountRow row;
    row.itemno = m_code->value();
    row.itemname = m_name->value();
    row.sign = m_sign->value();
    row.kindno = chosenKind();
    if (addAccount(session()->database(), row) != AddAccount::Added)
        return; // the entries stay for correction
    if (runtime::msgbox(u"Y存檔完成,是否繼續新增?"_s) == runtime::AnswerYes)
        clearEntries();
    else
        release();
}

} // namespace ledger
