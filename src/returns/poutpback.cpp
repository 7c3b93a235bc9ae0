/*
 * Shows the print choices for the return open in the opener's session and sends it to the report
 * output. The constructor lays out the controls and hooks the print bar to run(), and Init() fills
 * the number box from the session. Each run() reads the cursors, the format setting and the price
 * box afresh, then passes rows, variables and layout to output(). No print data is kept in the
 * window between runs.
 */
#include "returns/poutpback.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/reportwindows.h"
#include "returns/returnprint.h"
#include "runtime/settings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace returns {

poutpback::poutpback(QWidget *parent) : DocumentPrintWindow(u"poutpback"_s, parent)
{
    setCaption(u"銷退單列印選擇"_s);
    auto *layout = new QVBoxLayout(this);
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(u"退貨單號"_s);
    // It only shows the number: the return printed is always the return window's current one.
    m_number->setEnabled(false);
    layout->addWidget(m_number);
    auto *row = new QHBoxLayout;
    m_noPrice = new framework::chkbox(u"不印單價"_s, this);
    m_noPrice->setObjectName(u"chkbox1"_s);
    row->addWidget(m_noPrice);
    row->addWidget(new framework::slabel(u"單價及總價皆印0,標準報表格式可自行調整"_s, this));
    row->addStretch(1);
    layout->addLayout(row);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts(returnPrintLayouts());
    // The hook captures `this`; the bar is a child of this window, so the window owns the object
    // that calls it.
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

bool poutpback::Init(const QVariantList &)
{
    takeOpenerRights();
    // Without a session the box stays empty; a longer number is cut to 10 characters. run() does
    // not read this box, so the cut never affects what is printed.
    m_number->setValue(session() ? session()->variable(u"cTradeno"_s).toString().left(10) : QString());
    return true;
}

void poutpback::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    engine::Cursor *header = s ? s->cursor(u"outpback_v"_s) : nullptr;
    engine::Cursor *lines = s ? s->cursor(u"obitem_v"_s) : nullptr;
    // A missing view or a header with no current row ends the request quietly, before any table is
    // built.
    if (!header || !lines || header->eof())
        return;
    const QString mark = runtime::get2mark(163, 1);
    // One format value picks both the rows and the layout below, so a size-form table cannot meet
    // a line-form layout.
    const QChar format = mark.isEmpty() ? QChar(u'0') : mark.at(0);
    const bool noPrices = m_noPrice->isChecked();
    engine::Database &db = s->database();
    output(returnPrintRows(db, *header, *lines, format, documents::SizeGrouping::fromSettings(), noPrices),
           returnPrintValues(db, *header, noPrices), returnPrintLayout(format), mode, first, last, exportProgram);
}

void registerPrintWindow()
{
    framework::registerWindow(u"poutpback"_s, [] { return new poutpback; });
}

} // namespace returns
