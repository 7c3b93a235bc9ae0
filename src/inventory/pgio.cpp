/*
 * Prints the movements of one goods in a period, for one warehouse or with the warehouse left
 * blank, and registers the stock report windows by name. load() presets today and lists the
 * warehouses, showName() fills the read-only name while the user works, and select() looks the
 * goods up again for the printout, so the report does not depend on what the name box shows.
 */
#include "inventory/stockreportwindow.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "inventory/stockreports.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

pgio::pgio() : StockReportWindow(u"pgio"_s, u"貨品進出狀況列印"_s)
{
    framework::KeyBoxSettings s;
    s.pshowform = u"seekgood"_s;
    s.pshowselect = u"goods"_s;
    s.pshoworder = u"goodn"_s;
    s.pshowkey = u"goodno"_s;
    m_goodno = framework::labelledKeyBox(this, u"fgetkey1"_s, u"貨品代號"_s, s);
    m_goodno->text1()->setMaxLength(20);
    box()->addWidget(m_goodno);
    m_period = new framework::pchoice_x(this);
    m_period->setObjectName(u"pchoice_x1"_s);
    m_period->slabel1()->setText(u"查詢期間 從"_s);
    // 0 in both boxes leaves the period to load(), which writes today's date into each.
    m_period->xbeginno()->pdispvalue = 0;
    m_period->xendno()->pdispvalue = 0;
    box()->addWidget(m_period);
    m_goodname = new framework::stextbox(this);
    m_goodname->setObjectName(u"stextbox1"_s);
    m_goodname->setReadOnly(true);
    m_goodname->setFocusPolicy(Qt::NoFocus);
    addRow(u"貨品名稱"_s, m_goodname);
    m_stno = new framework::combo(this);
    m_stno->setObjectName(u"combo1"_s);
    m_stno->setEditable(true);
    addRow(u"庫        別"_s, m_stno);
    addPrintBar({u"rpgio"_s});
    // Leaving the goods box with a code on file shows its name.
    connect(m_goodno->text1(), &QLineEdit::editingFinished, this, &pgio::showName);
}

void pgio::load()
{
    StockReportWindow::load();
    const QString today = runtime::dtoc(runtime::env()._xtoday);
    m_period->xbeginno()->setText(today);
    m_period->xendno()->setText(today);
    // The warehouses in code order, code and name; the value is the code.
    m_stno->addItem(QString());
    // Each entry shows code and name but carries the trimmed code as its data, which select()
    // reads back. If STOCK cannot be opened, the list holds just the blank entry.
    if (engine::TableCursor *c = session()->useTable(u"STOCK"_s, u"stock"_s))
        for (bool more = c->first(); more && !c->eof(); more = c->next())
            m_stno->addItem(c->text(u"stno"_s).trimmed() + u"  "_s + c->text(u"stname"_s).trimmed(),
                            c->text(u"stno"_s).trimmed());
    // The blank entry has no data, so an untouched box gives select() an empty warehouse code.
    m_stno->setCurrentIndex(0);
}

void pgio::showName()
{
    // The signal can arrive with a blank box or before there is a session; neither case has
    // anything to look up.
    const QString code = m_goodno->value().trimmed();
    if (code.isEmpty() || !session())
        return;
    engine::TableCursor *goods = session()->tableCursor(u"goods"_s);
    if (goods && goods->seek({code}))
        m_goodname->setText(goods->text(u"goodname"_s).trimmed());
}

std::optional<documents::PrintRows> pgio::select(QVariantMap &values, QString &layout)
{
    layout = u"rpgio"_s;
    // The padded code goes to the query and the printout. Padding turns an empty box into blanks,
    // so the check below trims first, and a blank code ends the run with nullopt after the
    // message.
    const QString goodno = engine::big5::pad(m_goodno->value(), 20);
    if (goodno.trimmed().isEmpty()) {
        runtime::msgbox(u"W貨品代號未輸入!"_s);
        return std::nullopt;
    }
    GoodsMovementBounds b;
    b.goodno = goodno;
    b.dateFrom = runtime::ctod(m_period->xbeginno()->text());
    b.dateTo = runtime::ctod(m_period->xendno()->text());
    // A listed warehouse is the entry's code; a typed one is taken as typed.
    const int i = m_stno->findText(m_stno->currentText());
    // findText() compares the whole entry by default. Picking "A1  Main" finds the entry and
    // yields its data "A1"; typing just "A1" finds none, and the typed text itself becomes the
    // code.
    b.stno = i >= 0 ? m_stno->itemData(i).toString() : m_stno->currentText().trimmed();
    QString name;
    // Goods not on file leave the name empty; the report still runs and prints blanks for it.
    if (engine::TableCursor *goods = session()->tableCursor(u"goods"_s); goods && goods->seek({goodno.trimmed()}))
        name = goods->text(u"goodname"_s);
    values[u"lcGoodno"_s] = goodno;
    values[u"lcGoodname"_s] = engine::big5::pad(name, 20);
    values[u"xBeginno"_s] = b.dateFrom;
    values[u"xEndno"_s] = b.dateTo;
    values[u"lcStockno"_s] = b.stno;
    QString error;
    auto rows = goodsMovementRows(session()->database(), b, &error);
    if (!rows)
        showError(error);
    return rows;
}

void registerStockReportWindows()
{
    // The names match those that pdgqty and pgio pass to StockReportWindow. Each factory makes a
    // new window per call.
    framework::registerWindow(u"pdgqty"_s, [] { return new pdgqty; });
    framework::registerWindow(u"pgio"_s, [] { return new pgio; });
    framework::registerWindow(u"pmonthg"_s, [] { return new pmonthg; });
}

} // namespace inventory
