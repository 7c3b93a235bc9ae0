/*
 * Builds a small modal window from an AdjustMember and opens the report layout, caption program or
 * export program the user picks. The constructor lays out the option groups and check boxes, Init
 * sets their starting choice and works out the export target, and confirm acts on the option
 * chosen at that moment. The target travels from Init to adjustExport through pfuture2, so Init
 * has to run before an export is confirmed.
 */
#include "documents/adjustwindows.h"

#include "framework/basiccontrols.h"
#include "framework/programeditor.h"
#include "framework/reportoutput.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "script/scripthost.h"

#include <QDir>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace documents {

// The base class is initialised before m_member, so member.name is read before the move empties
// it. The body must use m_member, not the parameter.
AdjustWindow::AdjustWindow(AdjustMember member) : stdforms(member.name), m_member(std::move(member))
{
    setCaption(m_member.caption);
    setWindowModality(Qt::ApplicationModal);
    setPsetbackcolor(0); // keeps the plain background, not the window colour
    setPxytype(5);       // centred
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    auto *title = new framework::slabel(u"調  整  項  目"_s, this);
    title->setObjectName(u"Label1"_s);
    layout->addWidget(title);
    m_items = new framework::opkey(this);
    m_items->setObjectName(u"Optiongroup1"_s);
    m_items->setButtons(m_member.itemCaptions);
    // Hidden buttons stay in the group, so the numbers of the others do not shift and still match
    // the positions in m_member.items.
    for (int hidden : std::as_const(m_member.hiddenItems))
        if (QWidget *button = m_items->button(hidden))
            button->hide();
    layout->addWidget(m_items);
    // Without layout options m_layouts stays null; Init and confirm both test it before use.
    if (!m_member.layoutOptions.isEmpty()) {
        m_layouts = new framework::opkey(this);
        m_layouts->setObjectName(u"Optiongroup2"_s);
        m_layouts->setButtons(m_member.layoutOptions);
        layout->addWidget(m_layouts);
    }
    for (qsizetype i = 0; i < m_member.checks.size(); ++i) {
        auto *box = new framework::chkbox(m_member.checks.at(i), this);
        box->setObjectName(u"Check%1"_s.arg(i + 1));
        box->setHidden(m_member.checksHidden);
        layout->addWidget(box);
        m_checks << box;
        // Unticking the others fires their toggled signal with on false, which the handler
        // ignores, so the calls do not cascade. The user can still untick the last box and leave
        // none chosen.
        if (m_member.exclusiveChecks)
            connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
                if (on)
                    for (framework::chkbox *other : std::as_const(m_checks))
                        if (other != box)
                            other->setChecked(false);
            });
    }
    std::tie(m_confirm, m_close) = framework::addConfirmQuitRow(this, layout, u"Command1"_s, u"Command2"_s);
    connect(m_confirm, &QPushButton::clicked, this, &AdjustWindow::confirm);
    connect(m_close, &QPushButton::clicked, this, &AdjustWindow::release);
}

// The initialiser is positional and follows the field order of AdjustMember, so a field inserted
// there before `layout` shifts these values. The layout function ignores its argument because this
// member offers no choice.
AdjustMember printAdjustMember(const QString &printWindow, const QString &layout)
{
    AdjustMember m{u"scr_"_s + printWindow,
                   u"調整處理視窗"_s,
                   {AdjustItem::Report, AdjustItem::Screen, AdjustItem::Export},
                   {u"報表格式調整(Report)"_s, u"欄位名稱調整(Screen)"_s, u"匯出程式調整(Export)"_s},
                   1,
                   QString(),
                   [layout](int) { return layout; },
                   {}};
    return m;
}

bool AdjustWindow::Init(const QVariantList &args)
{
    setPuserright(u"1111111111"_s);
    setPcondflag(framework::CondEditing); // so that the option groups accept a choice
    // The print window's name: fixed for some members, else the argument its print bar passes (the print
    // window's own name when opened without one).
    QString target = m_member.exportOf;
    if (target.isEmpty())
        target = args.value(0).toString().trimmed();
    // Drops the four characters of the "scr_" prefix: "scr_output" gives "output".
    if (target.isEmpty())
        target = m_member.name.mid(4);
    setPfuture2(target);
    m_items->setValue(m_member.initialItem);
    if (m_layouts)
        m_layouts->setValue(m_member.initialLayoutOption);
    for (framework::chkbox *box : std::as_const(m_checks))
        box->setChecked(false);
    return true;
}

void AdjustWindow::confirm()
{
    const int option = m_items->value();
    // Options count from 1 while the list counts from 0, so option 3 reads items.at(2); a value
    // outside the list does nothing.
    if (option < 1 || option > m_member.items.size())
        return;
    switch (m_member.items.at(option - 1)) {
    case AdjustItem::Report: {
        int choice = m_layouts ? m_layouts->value() : 1;
        if (!m_checks.isEmpty()) {
            // When there are check boxes they replace the option group's choice. With the second
            // and third ticked the first one found wins and choice is 2; with none ticked it is 0.
            const auto ticked = std::find_if(m_checks.cbegin(), m_checks.cend(),
                                             [](const framework::chkbox *b) { return b->isChecked(); });
            choice = ticked == m_checks.cend() ? 0 : int(ticked - m_checks.cbegin()) + 1;
        }
        // layoutFrom takes precedence over layout; with neither set the name is empty and no
        // layout opens.
        const QString name = m_member.layoutFrom ? m_member.layoutFrom(*this)
                             : m_member.layout   ? m_member.layout(choice)
                                                 : QString();
        if (!name.isEmpty()) // the conversion format has no layout: nothing to open
            framework::adjustLayout(name);
        break;
    }
    case AdjustItem::Screen:
        framework::adjustFieldCaptions(*this); // the program named after this window; nothing created
        break;
    case AdjustItem::Export:
        adjustExport();
        break;
    }
}

void AdjustWindow::adjustExport()
{
    const QString name = u"ex_"_s + pfuture2();
    const QString folder = framework::programFolder();
    // The program must already exist in the program folder; otherwise the user sees the full path
    // that was looked for and nothing is opened.
    if (script::ScriptHost::findProgram(folder, name).isEmpty()) {
        // The print bar's export button offers to create it; here it is only reported.
        runtime::msgbox(u"S匯出檔("_s + QDir::toNativeSeparators(QDir(folder).filePath(name + u".js"_s)) +
                        u"),不存在"_s);
        return;
    }
    framework::adjustProgram(name); // edits, "S請按確定鈕開始編譯程式!", then the compile
}

} // namespace documents
