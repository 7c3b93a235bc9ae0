#include "masters/penvelop.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "framework/xbrowse.h"
#include "masters/labelwindows.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/tables.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <map>

using namespace Qt::StringLiterals;

namespace masters {

penvelop::penvelop() : stdforms(u"penvelop"_s)
{
    setCaption(u"帳款信封列印"_s);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new framework::slabel(u"帳款月份"_s, this));
    m_month = new framework::stextbox(this);
    m_month->setObjectName(u"text1"_s);
    row->addWidget(m_month);
    layout->addLayout(row);
    m_range = new framework::pchoice_w(this);
    m_range->setObjectName(u"pchoice_w1"_s);
    m_range->setCodeRange(u"客戶代號 從"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, u"seekctm"_s);
    layout->addWidget(m_range);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts({u"rpenvelop"_s});
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

void penvelop::load()
{
    usePrivateSession();
    if (engine::TableCursor *ctm = session()->useTable(u"CTM"_s, u"ctm"_s))
        ctm->setOrder(u"ctmn"_s);
    setPcondflag(framework::CondEditing);
    m_month->setText(runtime::getdebtm(31, runtime::env()._xtoday));
}

void penvelop::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    auto ten = [](const QString &t) { return engine::big5::pad(engine::big5::cut(t, 10), 10); };
    const QString month = ten(m_month->text());
    const QString begin = ten(m_range->xbeginno()->text());
    const QString end = ten(m_range->xendno()->text());
    const QString file = createWorkTable(
        *s, {u"ctmno C(10)"_s, u"ctmname C(50)"_s, u"attention C(20)"_s, u"addressc C(60)"_s, u"areano C(10)"_s});
    if (file.isEmpty())
        return;
    auto cleanup = qScopeGuard([&] { runtime::erasetemp(*s, file); });
    if (month.trimmed().isEmpty())
        return;

    // The customers billed in the month, once each, in code order.
    std::map<QString, bool> billed;
    engine::TableCursor outp(s->database(), *s->database().table(u"OUTP"_s), u"_outp"_s);
    for (bool ok = outp.first(); ok && !outp.eof(); ok = outp.next()) {
        if (outp.text(u"monthsec"_s) != month.trimmed())
            continue;
        const QString code = engine::big5::pad(outp.text(u"ctmno"_s), 10);
        if (engine::big5::compare(code, begin) >= 0 && engine::big5::compare(code, end) <= 0)
            billed[code] = true;
    }
    if (billed.empty())
        return;
    engine::TableCursor ctm(s->database(), *s->database().table(u"CTM"_s), u"_ctm"_s);
    ctm.setOrder(u"ctmn"_s);
    const QString alias = runtime::tableNameOf(file);
    engine::TableCursor *t = s->tableCursor(alias);
    for (const auto &[code, _] : billed) {
        const bool found = ctm.seek({code.trimmed()});
        t->append({code.trimmed(), found ? ctm.text(u"ctmname"_s) : QString(),
                   // The recipient is the accounts department, whoever the contact is.
                   u"會計部"_s, found ? ctm.text(u"addressc"_s) : QString(),
                   found ? ctm.text(u"areano"_s) : QString()});
    }
    const std::optional<QList<QVariantMap>> listed = editInList(this, alias, u"penvelopc"_s);
    if (!listed)
        return;
    for (bool ok = t->first(); ok && !t->eof();)
        t->deleteRow();
    for (const QVariantMap &r : *listed)
        if (!r.value(u"ctmno"_s).toString().trimmed().isEmpty())
            t->append({r.value(u"ctmno"_s), r.value(u"ctmname"_s), r.value(u"attention"_s), r.value(u"addressc"_s),
                       r.value(u"areano"_s)});
    t->first();
    const runtime::Env &env = runtime::env();
    framework::ReportCall call{
        this, s, alias, {{u"nTotpage"_s, -1}, {u"xTitle"_s, env._xtitle}, {u"xAddress"_s, env._xaddress}}};
    printLabelLayout(call, mode, u"rpenvelop"_s, first, last, exportProgram);
}

penvelopc::penvelopc()
    : LabelList(u"penvelopc"_s, u"信封列印處理"_s,
                {{u"ctmno"_s, u"客戶代號"_s},
                 {u"ctmname"_s, u"客戶名稱"_s},
                 {u"attention"_s, u"收件者"_s},
                 {u"addressc"_s, u"地     址"_s}})
{
    framework::xbrowse *b = browse();
    b->scmdbtn3()->hide();
    // Insert appends one blank row at the end.
    disconnect(b->scmdbtn1(), &QPushButton::clicked, nullptr, nullptr);
    connect(b->scmdbtn1(), &QPushButton::clicked, b, [b] { b->appendRow(); });
}

} // namespace masters
