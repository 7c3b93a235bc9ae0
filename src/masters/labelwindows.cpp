#include "masters/labelwindows.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/reportoutput.h"
#include "framework/stdforms.h"
#include "masters/penvelop.h"
#include "masters/plabelc.h"
#include "masters/plabelg.h"
#include "masters/plabelg2.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/tables.h"
#include "script/scripthost.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace masters {

namespace {
QString &handoffFolder()
{
    static QString f;
    return f;
}
ProgramStarter &starter()
{
    static ProgramStarter s;
    return s;
}
} // namespace

QString labelHandoffFolder()
{
    if (!handoffFolder().isEmpty())
        return handoffFolder();
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = u"user"_s;
    return QDir(QDir::tempPath()).filePath(u"veziz-labels-"_s + user);
}

void setLabelHandoffFolder(const QString &folder)
{
    handoffFolder() = folder;
}

void setProgramStarter(ProgramStarter s)
{
    starter() = std::move(s);
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

bool writeWholeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    runtime::msgbox(u"W檔案無法寫入:"_s + QDir::toNativeSeparators(path));
    return false;
}

namespace {
LabelOutput &labelOutput()
{
    static LabelOutput o;
    return o;
}
} // namespace

void setLabelOutput(LabelOutput output)
{
    labelOutput() = std::move(output);
}

void printLabelLayout(framework::ReportCall &call, int mode, const QString &layout, int first, int last,
                      const QString &exportProgram)
{
    if (labelOutput())
        labelOutput()(call, mode, layout, first, last, exportProgram);
    else
        framework::xReport2(call, mode, layout, first, last, exportProgram);
}

std::optional<QList<QVariantMap>> editInList(framework::stdforms *opener, const QString &table,
                                             const QString &listWindow)
{
    engine::DataSession *s = opener->session();
    const QString list = table + u"_v"_s;
    if (!s->useBufferedTable(table, list, engine::Buffering::Table))
        return std::nullopt;
    const std::optional<QString> answer = framework::callWindow(listWindow, {list}, opener);
    engine::ViewCursor *view = s->viewCursor(list);
    std::optional<QList<QVariantMap>> rows;
    if (answer && answer->trimmed() != u"2"_s && view) {
        rows.emplace();
        for (bool ok = view->first(); ok && !view->eof(); ok = view->next()) {
            QVariantMap row;
            for (int i = 0; i < int(view->fields().size()); ++i)
                row.insert(view->fields()[size_t(i)].name.toLower(), view->value(i));
            rows->append(row);
        }
    }
    s->close(list);
    return rows;
}

QString createWorkTable(engine::DataSession &session, const QStringList &fields)
{
    const QString file = runtime::tempfile(u'F');
    return runtime::createdbf(session, file, fields) ? file : QString();
}

// --- the document kinds --------------------------------------------------------------------------------------

bool LayoutLabelDocument::open(const QString &document, QString *message)
{
    m_layout = document;
    m_current.clear();
    m_labels.clear();
    if (!framework::openLayout(document)) {
        if (message)
            *message = QString(); // the layout's fault was shown
        return false;
    }
    return true;
}

void LayoutLabelDocument::print(int copies)
{
    for (int i = 0; i < copies; ++i)
        m_labels.append(m_current);
}

bool LayoutLabelDocument::close(QString *)
{
    if (m_labels.isEmpty())
        return true;
    engine::DataSession *session = m_form->session();
    const QString file = runtime::tempfile(u'F');
    const QString name = runtime::tableNameOf(file);
    engine::TableCursor *t = runtime::createdbf(
        *session, file, {u"gbarcode C(25)"_s, u"gbarcodec C(25)"_s, u"goodname C(40)"_s, u"listprice C(20)"_s});
    if (!t)
        return false;
    for (const QVariantMap &label : std::as_const(m_labels))
        t->append({label.value(u"gbarcode"_s), label.value(u"gbarcodec"_s), label.value(u"goodname"_s),
                   label.value(u"listprice"_s)});
    framework::ReportCall call{m_form, session, name, {{u"nTotpage"_s, -3}}};
    printLabelLayout(call, 1, m_layout);
    runtime::erasetemp(*session, file);
    m_labels.clear();
    return true;
}

// --- the site programs of the label windows ---------------------------------------------------------------

bool runLabelProgram(framework::stdforms *form, const QString &path, QVariantMap &values, const QString &alias,
                     QChar kind, const QString &printer)
{
    // A host of this run only: the printer functions below live no longer than their port.
    script::ScriptHost own;
    script::ScriptHost *host = &own;
    framework::ReportCall call{form, form->session(), alias, values};
    host->setSession(form->session());
    host->setNamedValues(&call.values);
    host->setWorkAlias(alias);
    framework::installReportProcedures(*host, call);

    // The chosen printer kind's library calls under their names, over one port of this run.
    std::unique_ptr<platform::LabelPort> port = platform::newLabelPort();
    std::unique_ptr<platform::FileLabelPort> filePort;
    auto showFailure = [](const QString &message) {
        if (!message.isEmpty())
            runtime::msgbox(message);
    };
    auto s = [](const QVariantList &a, int i) { return a.value(i).toString(); };
    auto n = [](const QVariantList &a, int i) { return a.value(i).toInt(); };
    // openport and closeport of the TSC and Godex libraries.
    auto addPortCalls = [host, showFailure](auto *w) {
        host->addProcedure(u"openport"_s, [w, showFailure](const QVariantList &a) {
            QString m;
            const bool ok = w->openport(a.value(0).toString(), &m);
            showFailure(m);
            return QVariant(ok);
        });
        host->addProcedure(u"closeport"_s, [w, showFailure](const QVariantList &) {
            QString m;
            w->closeport(&m);
            showFailure(m);
            return QVariant();
        });
    };
    std::unique_ptr<platform::TsplWriter> tspl;
    std::unique_ptr<platform::EzplWriter> ezpl;
    std::unique_ptr<platform::PplaWriter> ppla;
    if (kind == u'6') {
        tspl = std::make_unique<platform::TsplWriter>(*port);
        auto *w = tspl.get();
        addPortCalls(w);
        host->addProcedure(u"setup"_s, [w, s](const QVariantList &a) {
            w->setup(s(a, 0), s(a, 1), s(a, 2), s(a, 3), s(a, 4), s(a, 5), s(a, 6));
            return QVariant();
        });
        host->addProcedure(u"clearbuffer"_s, [w](const QVariantList &) {
            w->clearbuffer();
            return QVariant();
        });
        host->addProcedure(u"barcode"_s, [w, s](const QVariantList &a) {
            w->barcode(s(a, 0), s(a, 1), s(a, 2), s(a, 3), s(a, 4), s(a, 5), s(a, 6), s(a, 7), s(a, 8));
            return QVariant();
        });
        host->addProcedure(u"windowsfont"_s, [w, s, n](const QVariantList &a) {
            w->windowsfont(n(a, 0), n(a, 1), n(a, 2), n(a, 3), n(a, 4), n(a, 5), s(a, 6), s(a, 7));
            return QVariant();
        });
        host->addProcedure(u"printlabel"_s, [w, s](const QVariantList &a) {
            w->printlabel(s(a, 0), s(a, 1));
            return QVariant();
        });
    } else if (kind == u'4') {
        ezpl = std::make_unique<platform::EzplWriter>(*port);
        auto *w = ezpl.get();
        addPortCalls(w);
        host->addProcedure(u"beginjob"_s, [w, n](const QVariantList &a) {
            w->beginjob(n(a, 0), n(a, 1), n(a, 2), n(a, 3), n(a, 4), n(a, 5));
            return QVariant();
        });
        host->addProcedure(u"sendcommand"_s, [w, s](const QVariantList &a) {
            w->sendcommand(s(a, 0));
            return QVariant();
        });
        host->addProcedure(u"ecTextOut"_s, [w, s, n](const QVariantList &a) {
            w->ecTextOut(n(a, 0), n(a, 1), n(a, 2), s(a, 3), s(a, 4));
            return QVariant();
        });
        host->addProcedure(u"endjob"_s, [w](const QVariantList &) {
            w->endjob();
            return QVariant();
        });
    } else if (kind == u'3') {
        platform::LabelPort *target = port.get();
        if (printer.trimmed().isEmpty()) {
            filePort = std::make_unique<platform::FileLabelPort>(QDir(labelHandoffFolder()).filePath(u"bacode.prn"_s));
            target = filePort.get();
        }
        ppla = std::make_unique<platform::PplaWriter>(*target, printer.trimmed());
        auto *w = ppla.get();
        host->addProcedure(u"A_CreatePrn"_s, [w, n, s, showFailure](const QVariantList &a) {
            QString m;
            const bool ok = w->A_CreatePrn(n(a, 0), s(a, 1), &m);
            showFailure(m);
            return QVariant(ok);
        });
        host->addProcedure(u"A_Set_Darkness"_s, [w, n](const QVariantList &a) {
            w->A_Set_Darkness(n(a, 0));
            return QVariant();
        });
        host->addProcedure(u"A_Prn_Text_TrueType"_s, [w, n, s](const QVariantList &a) {
            w->A_Prn_Text_TrueType(n(a, 0), n(a, 1), n(a, 2), s(a, 3), n(a, 4), n(a, 5), n(a, 6), n(a, 7), n(a, 8),
                                   s(a, 9), s(a, 10), n(a, 11));
            return QVariant();
        });
        host->addProcedure(u"A_Prn_Text_TrueType_W"_s, [w, n, s](const QVariantList &a) {
            w->A_Prn_Text_TrueType_W(n(a, 0), n(a, 1), n(a, 2), n(a, 3), s(a, 4), n(a, 5), n(a, 6), n(a, 7), n(a, 8),
                                     n(a, 9), s(a, 10), s(a, 11), n(a, 12));
            return QVariant();
        });
        host->addProcedure(u"A_Prn_Barcode"_s, [w, n, s](const QVariantList &a) {
            w->A_Prn_Barcode(n(a, 0), n(a, 1), n(a, 2), short(n(a, 3)), n(a, 4), n(a, 5), n(a, 6), short(n(a, 7)),
                             n(a, 8), s(a, 9));
            return QVariant();
        });
        host->addProcedure(u"A_Print_Out"_s, [w, n](const QVariantList &a) {
            w->A_Print_Out(n(a, 0), n(a, 1), n(a, 2), n(a, 3));
            return QVariant();
        });
        host->addProcedure(u"A_ClosePrn"_s, [w, showFailure](const QVariantList &) {
            QString m;
            w->A_ClosePrn(&m);
            showFailure(m);
            return QVariant();
        });
    }
    const bool ok = host->runFile(path);
    if (!ok && host->lastError())
        runtime::msgbox(u"W"_s + host->lastError()->text());
    values = call.values;
    return ok;
}

// --- the adjustment windows of the label windows ------------------------------------------------------------

namespace {

// "調整處理視窗" of a label window: its layout (or, for the mailing labels, the layout or program of a paper
// format), its opening program and its export program. Init takes the print window's name (`pfuture2`).
class LabelAdjust : public framework::stdforms
{
public:
    LabelAdjust(const QString &name, QStringList formatTargets)
        : stdforms(name), m_name(name), m_targets(std::move(formatTargets))
    {
        setCaption(u"調整處理視窗"_s);
        setWindowModality(Qt::ApplicationModal);
        auto *v = new QVBoxLayout(this);
        v->addWidget(new framework::slabel(u"調  整  項  目"_s, this));
        m_item = new framework::opkey(this);
        m_item->setObjectName(u"opkey1"_s);
        m_item->setButtons({u"報表格式調整(Report)"_s, u"欄位名稱調整(Screen)"_s, u"匯出程式調整(Export)"_s});
        m_item->setValue(1);
        v->addWidget(m_item);
        if (m_targets.size() > 1) {
            m_format = new framework::opkey(this);
            m_format->setObjectName(u"opkey2"_s);
            m_format->setButtons({u"連續標籤紙"_s, u"A4 標籤紙"_s, u"自定標籤"_s, u"制式標籤"_s, u"大宗郵件"_s,
                                  u"標籤機(Brother-QL-570)"_s});
            m_format->setValue(1);
            v->addWidget(m_format);
        }
        auto *row = new QHBoxLayout;
        m_ok = new framework::scmdbtn(u"確定"_s, this);
        m_close = new framework::scmdbtn(u"結束離開"_s, this);
        row->addWidget(m_ok);
        row->addWidget(m_close);
        v->addLayout(row);
        connect(m_ok, &QPushButton::clicked, this, [this] { carryOut(); });
        connect(m_close, &QPushButton::clicked, this, [this] { release(); });
    }

protected:
    bool Init(const QVariantList &args) override
    {
        setPfuture2(args.value(0).toString().trimmed());
        setPcondflag(framework::CondEditing);
        return true;
    }

private:
    void editProgram(const QString &name, const QString &missingLead)
    {
        const QString path = script::ScriptHost::findProgram(framework::programFolder(), name);
        if (path.isEmpty() && !missingLead.isEmpty()) {
            runtime::msgbox(missingLead +
                            QDir::toNativeSeparators(QDir(framework::programFolder()).filePath(name + u".js"_s)) +
                            u"),不存在"_s);
            return;
        }
        framework::adjustProgram(name); // edits, then "S請按確定鈕開始編譯程式!" and the compile
    }
    void carryOut()
    {
        switch (m_item->value()) {
        case 2:
            editProgram(m_name, u"S欄位名稱調整檔("_s);
            break;
        case 3:
            editProgram(u"ex_"_s + pfuture2(), u"S匯出檔("_s);
            break;
        default: {
            const QString target = m_targets.value(m_format ? m_format->value() - 1 : 0);
            if (target.startsWith(u'!'))
                editProgram(target.mid(1), QString());
            else
                framework::adjustLayout(target);
        }
        }
    }
    QString m_name;
    QStringList m_targets; // per paper format: a layout, or "!" + a program
    framework::opkey *m_item;
    framework::opkey *m_format = nullptr;
    framework::scmdbtn *m_ok, *m_close;
};

} // namespace

void registerLabelWindows()
{
    framework::registerWindow(u"scr_plabelc"_s, [] {
        return new LabelAdjust(u"scr_plabelc"_s, {u"lplabelt"_s, u"lplabelc"_s, u"lplabelm"_s, u"lplabelm1"_s,
                                                  u"rppost"_s, u"!plabelcset"_s});
    });
    framework::registerWindow(u"scr_penvelop"_s, [] { return new LabelAdjust(u"scr_penvelop"_s, {u"rpenvelop"_s}); });
    framework::registerWindow(u"scr_plabelg"_s, [] { return new LabelAdjust(u"scr_plabelg"_s, {u"lplabelg"_s}); });
    framework::registerWindow(u"penvelop"_s, [] { return new penvelop(); });
    framework::registerWindow(u"penvelopc"_s, [] { return new penvelopc(); });
    framework::registerWindow(u"plabelc"_s, [] { return new plabelc(); });
    framework::registerWindow(u"plabbroc"_s, [] { return new plabbroc(); });
    framework::registerWindow(u"plabelg"_s, [] { return new plabelg(); });
    framework::registerWindow(u"plabbrog"_s, [] { return new plabbrog(); });
    framework::registerWindow(u"plabelg2"_s, [] { return new plabelg2(); });
    framework::registerWindow(u"plabbrog2"_s, [] { return new plabbrog2(); });
}

} // namespace masters
