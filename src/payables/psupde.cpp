#include "payables/psupde.h"

#include "documents/printoutput.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/partnerrun.h"
#include "framework/pchoice.h"
#include "framework/reportprinter.h"
#include "framework/reportwindows.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace payables {

SupplierReportWindow::SupplierReportWindow(const QString &name, const QString &caption, const QString &layout,
                                           bool stopNotice)
    : stdforms(name)
{
    setCaption(caption);
    auto *box = new QVBoxLayout(this);
    m_suppliers = new framework::pchoice_w(this);
    m_suppliers->setObjectName(u"pchoice_w1"_s);
    m_suppliers->setCodeRange(u"廠商代號 從"_s, u"sup"_s, u"supn"_s, u"supno"_s, u"seeksup"_s);
    for (framework::bgetkey *b : {m_suppliers->xbeginno(), m_suppliers->xendno()})
        b->setMaxLength(10);
    box->addWidget(m_suppliers);
    m_month = new framework::getkey(u"對帳月份"_s, this);
    m_month->setObjectName(u"getkey1"_s);
    m_month->text1()->setMaxLength(10);
    box->addWidget(m_month);
    if (stopNotice) {
        auto *notice = new framework::slabel(u"(F4中斷查詢)"_s, this);
        notice->setObjectName(u"Slabel1"_s);
        box->addWidget(notice);
    }
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts({layout});
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    box->addWidget(m_bar);
}

void SupplierReportWindow::load()
{
    usePrivateSession();
    useTablesInOrder({{u"SUP"_s, u"supn"_s},
                      {u"INP"_s, u"inpn"_s},
                      {u"IPITEM"_s, u"ipitemn"_s},
                      {u"INPBACK"_s, u"inpbn"_s},
                      {u"IBITEM"_s, u"ibitemn"_s},
                      {u"GOODS"_s, u"goodn"_s}});
    runtime::refreshPublicDecimals();
    m_month->setValue(runtime::getdebtm(31, runtime::env()._xtoday));
    setPcondflag(framework::CondEditing);
}

bool SupplierReportWindow::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    return true;
}

StatementInputs SupplierReportWindow::inputs() const
{
    return {engine::big5::pad(m_suppliers->xbeginno()->text(), 10),
            engine::big5::pad(m_suppliers->xendno()->text(), 10), m_month->value()};
}

// --- the statements ----------------------------------------------------------------------------------------

SupplierStatementWindow::SupplierStatementWindow(const QString &name, const QString &caption, const QString &layout,
                                                 StatementKind kind)
    : SupplierReportWindow(name, caption, layout, true), m_kind(kind), m_layout(layout)
{
}

void SupplierStatementWindow::run(int mode, int first, int last, const QString &exportProgram)
{
    m_lastRun.clear();
    engine::DataSession *s = session();
    if (!s)
        return;
    QString error;
    // Every table the statements read is copied once for the whole range; the copies go with `statements`.
    const auto statements = SupplierStatements::read(s->database(), m_kind, inputs(), &error);
    if (!statements) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    if (statements->suppliers().isEmpty()) {
        runtime::msgbox(u"S無此查詢資料"_s);
        return;
    }
    framework::PartnerRun partners(this);
    framework::ReportBatch batch;
    for (const QString &supno : statements->suppliers()) {
        if (!partners.next())
            break;
        std::optional<SupplierStatement> statement = statements->statement(supno, &error);
        if (!statement) {
            runtime::msgbox(u"W"_s + error);
            break;
        }
        const bool output = m_kind == StatementKind::Lines || !statement->rows.rows.empty();
        // F4 is looked for just before a statement goes to the output.
        if (!partners.goOn())
            break;
        if (output) {
            const QString alias = documents::makePrintTable(*s, statement->rows, &error);
            if (alias.isEmpty()) {
                runtime::msgbox(u"W"_s + error);
                break;
            }
            documents::outputPrintTable(this, alias, statement->values, m_layout, mode, first, last, exportProgram,
                                        &batch);
            documents::dropPrintTable(*s, alias);
            m_lastRun.push_back(std::move(*statement));
        }
        if (batch.failed() || !partners.goOn())
            break;
    }
    batch.finish();
}

psupde::psupde() : SupplierStatementWindow(u"psupde"_s, u"廠商應付對帳明細單"_s, u"rpsupde"_s, StatementKind::Lines) {}

psupde3::psupde3()
    : SupplierStatementWindow(u"psupde3"_s, u"廠商對帳單查詢列印"_s, u"rpsupde3"_s, StatementKind::Documents)
{
}

// --- the payables summary ----------------------------------------------------------------------------------

ptsupde::ptsupde() : SupplierReportWindow(u"ptsupde"_s, u"廠商應付對帳總表"_s, u"rptsupde"_s, false) {}

void ptsupde::run(int mode, int first, int last, const QString &exportProgram)
{
    m_lastTable = {};
    engine::DataSession *s = session();
    if (!s)
        return;
    const StatementInputs in = inputs();
    QString error;
    std::optional<documents::PrintRows> rows = payablesSummary(s->database(), in, &error);
    if (!rows) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    QVariantMap values = runtime::decimalsVariables();
    values[u"lcMonthsec"_s] = engine::big5::pad(in.month, 10);
    values[u"xBeginno"_s] = in.from;
    values[u"xEndno"_s] = in.to;
    m_lastTable = *rows;
    // Nothing in the range prints the layout without rows.
    documents::outputPrintTable(this, *rows, values, u"rptsupde"_s, mode, first, last, exportProgram);
}

void registerSupplierReportWindows()
{
    framework::registerWindow(u"psupde"_s, [] { return new psupde; });
    framework::registerWindow(u"psupde3"_s, [] { return new psupde3; });
    framework::registerWindow(u"ptsupde"_s, [] { return new ptsupde; });
}

} // namespace payables
