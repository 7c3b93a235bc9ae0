/*
 * Builds the small windows from which a user picks what to adjust: a print layout, a window's
 * field captions or an export program. One class serves them all, driven by the AdjustMember
 * records adjustMembers() lists; registerAdjustWindows() registers a factory per record under its
 * name. The constructor lays out the choices, Init sets the export target and the preselected
 * buttons, and confirm() acts on the choice made. Init has to run before an export is confirmed,
 * since the target travels through the pfuture2 property.
 */
#include "sales/adjustwindows.h"
#include "sales/printtable.h"

#include "framework/basiccontrols.h"
#include "framework/programeditor.h"
#include "framework/reportoutput.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "sales/saleswindows.h"
#include "script/scripthost.h"

#include <QDir>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sales {

QString salesLayoutBySettings()
{
    // The settings are read anew at each call, so a changed print format counts at the next
    // confirm.
    return printLayout(PrintKind::Single, PrintSettings::fromSettings());
}

QString fiveLineLayoutBySettings()
{
    return printLayout(PrintKind::FiveLine, PrintSettings::fromSettings());
}

// The base is initialised before m_member, so it still sees the name; after the move the body must
// read m_member, not the parameter.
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
    layout->addWidget(m_items);
    // Only a member with layout options gets the second group; Init and confirm() therefore test
    // m_layouts before using it.
    if (!m_member.layoutOptions.isEmpty()) {
        m_layouts = new framework::opkey(this);
        m_layouts->setObjectName(u"Optiongroup2"_s);
        m_layouts->setButtons(m_member.layoutOptions);
        layout->addWidget(m_layouts);
    }
    std::tie(m_confirm, m_close) = framework::addConfirmQuitRow(this, layout, u"Command1"_s, u"Command2"_s);
    connect(m_confirm, &QPushButton::clicked, this, &AdjustWindow::confirm);
    connect(m_close, &QPushButton::clicked, this, &AdjustWindow::release);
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
    // Drops the four characters "scr_": scr_pdayoutp opened without an argument gives "pdayoutp",
    // and adjustExport() then looks for ex_pdayoutp.
    if (target.isEmpty())
        target = m_member.name.mid(4);
    setPfuture2(target);
    m_items->setValue(m_member.initialItem);
    if (m_layouts)
        m_layouts->setValue(1);
    return true;
}

void AdjustWindow::confirm()
{
    const int option = m_items->value();
    // Button values count from 1 and the list from 0: with three items, 3 reads items.at(2), and a
    // value outside 1 to 3 does nothing.
    if (option < 1 || option > m_member.items.size())
        return;
    switch (m_member.items.at(option - 1)) {
    case AdjustItem::Report: {
        // Without a second group the layout function gets 1. A member without a layout function
        // gives an empty name, which opens nothing.
        const QString name = m_member.layout ? m_member.layout(m_layouts ? m_layouts->value() : 1) : QString();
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
    // Looked up first so that adjustProgram is reached only for a program that was found.
    if (script::ScriptHost::findProgram(folder, name).isEmpty()) {
        // The print bar's export button offers to create it; here it is only reported.
        runtime::msgbox(u"S匯出檔("_s + QDir::toNativeSeparators(QDir(folder).filePath(name + u".js"_s)) +
                        u"),不存在"_s);
        return;
    }
    framework::adjustProgram(name); // edits, "S請按確定鈕開始編譯程式!", then the compile
}

QList<AdjustMember> adjustMembers()
{
    const QString report = u"報表格式調整(Report)"_s;
    const QString screen = u"欄位名稱調整(Screen)"_s;
    const QString exportItem = u"匯出程式調整(Export)"_s;
    const auto sales = [](int) { return salesLayoutBySettings(); };
    using I = AdjustItem;
    QList<AdjustMember> out;
    // items and itemCaptions run in parallel: confirm() finds the action by the button's position,
    // so both lists need the same order and length. The number after them is the preselected
    // button, counted from 1.
    out << AdjustMember{u"scr_output"_s,
                        u"銷貨單管理調整劃面"_s,
                        {I::Report, I::Screen},
                        {u"銷貨單格式調整(Report)"_s, screen},
                        1,
                        QString(),
                        sales,
                        {}};
    out << AdjustMember{u"scr_output1"_s,
                        u"銷貨單管理調整劃面"_s,
                        {I::Report, I::Screen},
                        {u"銷貨單格式調整(Report)"_s, screen},
                        1,
                        QString(),
                        [](int) { return fiveLineLayoutBySettings(); },
                        {}};
    out << AdjustMember{u"scr_quot"_s, u"調整視窗"_s, {I::Screen, I::Screen}, {screen, screen}, 1, QString(), {}, {}};
    // The layout function's option is the position in the last list: 1 (一般) opens rpquot, 2 (照片)
    // rpquotf.
    out << AdjustMember{u"scr_pquot"_s,
                        u"調整處理視窗"_s,
                        {I::Report, I::Screen, I::Export},
                        {report, screen, exportItem},
                        1,
                        QString(),
                        [](int option) { return option == 2 ? u"rpquotf"_s : u"rpquot"_s; },
                        {u"一般"_s, u"照片"_s}};
    // The fixed export name makes Init ignore any argument passed, and the 2 preselects the Screen
    // choice although Export stands first.
    out << AdjustMember{
        u"scr_poutput"_s, u"調整劃面"_s, {I::Export, I::Screen}, {exportItem, screen}, 2, u"poutput"_s, {}, {}};
    out << AdjustMember{
        u"scr_poutput1"_s, u"調整劃面"_s, {I::Export, I::Screen}, {exportItem, screen}, 2, u"poutput1"_s, {}, {}};
    out << AdjustMember{u"scr_pdayoutp"_s,
                        u"調整處理視窗"_s,
                        {I::Report, I::Screen, I::Export},
                        {report, screen, exportItem},
                        1,
                        QString(),
                        sales,
                        {}};
    return out;
}

void registerAdjustWindows()
{
    // Each factory captures its own copy of the record, because the list looped over is gone once
    // this function returns.
    for (const AdjustMember &m : adjustMembers())
        framework::registerWindow(m.name, [m] { return new AdjustWindow(m); });
}

} // namespace sales
