#include "maintenance/pusermark.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "framework/programeditor.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "maintenance/core/userprint.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/tables.h"
#include "script/scripthost.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

const QString kUsers = u"USERMARK_V"_s;
const QString kRights = u"USERITEM_V"_s;
const QString kLayout = u"rpumark"_s;

} // namespace

// --- pusermark -------------------------------------------------------------------------------------------

pusermark::pusermark(QWidget *parent) : stdforms(u"pusermark"_s, parent)
{
    setCaption(u"使用者密碼列印視窗"_s);
    setWindowModality(Qt::ApplicationModal);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    m_code = new framework::getkey(u"使用識別碼"_s, this);
    m_code->setObjectName(u"Getkey1"_s);
    m_code->text1()->setMaxLength(20);
    m_code->setEnabled(false);
    layout->addWidget(m_code);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts({kLayout});
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

void pusermark::load()
{
    // From the editor: its session, with the user and the rights rows it shows.
    if (stdforms *o = opener(); o && o->session() && o->session()->viewCursor(kUsers))
        return;
    m_ownViews = true;
    usePrivateSession();
}

bool pusermark::Init(const QVariantList &args)
{
    setPcondflag(framework::CondEditing);
    // Opened without pad and bar: every button of the print bar is there.
    initRights({});
    engine::DataSession *s = session();
    if (!s)
        return false;
    QString code = s->variable(u"cLogno"_s).toString();
    if (m_ownViews) {
        if (code.isEmpty())
            if (stdforms *o = opener(); o && o->session())
                code = o->session()->variable(u"cLogno"_s).toString();
        if (code.isEmpty())
            code = args.value(0).toString();
        s->setVariable(u"cLogno"_s, code);
        engine::ViewCursor *users = s->useView(kUsers, kUsers, engine::Buffering::Row);
        // A code that names no user prints nobody (never the first user in its place).
        if (users && !users->locate(u"logno"_s, code.trimmed()))
            s->close(kUsers);
        s->useView(kRights, kRights, engine::Buffering::Row);
    }
    m_code->setValue(code);
    return true;
}

void pusermark::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    if (!s)
        return;
    framework::ReportCall call;
    call.form = this;
    call.session = s;
    if (engine::Cursor *users = s->cursor(kUsers))
        call.values = userPrintVariables(*users);
    else
        for (const UserPrintValue &v : userPrintValues())
            call.values.insert(v.name, QString());
    const QString file = runtime::tempfile(u'F');
    QString error;
    engine::TableCursor *rows = copyUserRights(*s, s->viewCursor(kRights), file, &error);
    if (!rows) {
        runtime::msgbox(u"W無法建立列印暫存檔:"_s + error);
        return;
    }
    call.alias = rows->alias();
    call.setValue(u"nTotpage"_s, -1);
    rows->first();
    framework::xReport2(call, mode, kLayout, first, last, exportProgram);
    runtime::erasetemp(*s, file);
}

// --- scr_pusermark ---------------------------------------------------------------------------------------

scr_pusermark::scr_pusermark(QWidget *parent) : stdforms(u"scr_pusermark"_s, parent)
{
    setCaption(u"調整處理視窗"_s);
    setWindowModality(Qt::ApplicationModal);
    setPsetbackcolor(0);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(u"調  整  項  目"_s, this);
    frame->setObjectName(u"Optiongroup1"_s);
    auto *fl = new QVBoxLayout(frame);
    auto *group = new QButtonGroup(frame);
    const QStringList captions{u"報表格式調整(Report)"_s, u"欄位名稱調整(Screen)"_s, u"匯出程式調整(Export)"_s};
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions.at(i), frame);
        b->setObjectName(u"Option%1"_s.arg(i + 1));
        group->addButton(b, i + 1);
        fl->addWidget(b);
        m_options << b;
    }
    m_options.first()->setChecked(true);
    layout->addWidget(frame);
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"surebtn"_s, u"quitbtn"_s);
    connect(m_ok, &QPushButton::clicked, this, &scr_pusermark::confirm);
    connect(m_quit, &QPushButton::clicked, this, &scr_pusermark::release);
}

QRadioButton *scr_pusermark::option(int n) const
{
    return n >= 1 && n <= m_options.size() ? m_options.at(n - 1) : nullptr;
}

bool scr_pusermark::Init(const QVariantList &args)
{
    // The print window's name, which names its export program.
    setPfuture2(args.value(0).toString().trimmed());
    setPcondflag(framework::CondEditing);
    return true;
}

void scr_pusermark::confirm()
{
    const QString folder = framework::programFolder();
    if (m_options.at(0)->isChecked()) {
        framework::adjustLayout(kLayout);
        return;
    }
    if (m_options.at(1)->isChecked()) {
        const QString name = pscrprg().trimmed().isEmpty() ? formSetName() : pscrprg().trimmed();
        const QString file = script::ScriptHost::findProgram(folder, name);
        if (file.isEmpty()) {
            runtime::msgbox(u"S欄位名稱調整檔("_s + QDir(folder).filePath(name + u".js"_s) + u"),不存在"_s);
            return;
        }
        framework::editProgram(file);
        return;
    }
    const QString name = u"ex_"_s + (pfuture2().isEmpty() ? u"pusermark"_s : pfuture2());
    const QString file = script::ScriptHost::findProgram(folder, name);
    if (file.isEmpty()) {
        runtime::msgbox(u"S匯出檔("_s + QDir(folder).filePath(name + u".js"_s) + u"),不存在"_s);
        return;
    }
    framework::editProgram(file);
    runtime::msgbox(u"S請按確定鈕開始編譯程式!"_s);
    const QString shown = u"prg/"_s + QFileInfo(file).fileName();
    if (const auto fault = framework::compileProgram(file, shown))
        runtime::msgbox(u"W匯出程式"_s + shown + u"有誤,請修正: "_s + fault->text());
}

void registerUserPrintWindows()
{
    framework::registerWindow(u"pusermark"_s, [] { return new pusermark; });
    framework::registerWindow(u"scr_pusermark"_s, [] { return new scr_pusermark; });
}

} // namespace maintenance
