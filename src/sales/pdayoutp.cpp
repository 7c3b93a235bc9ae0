#include "sales/pdayoutp.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/partnerrun.h"
#include "framework/pchoice.h"
#include "framework/reportprinter.h"
#include "framework/reportwindows.h"
#include "runtime/dates.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "sales/batchreads.h"
#include "sales/poutput.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sales {

pdayoutp::pdayoutp() : stdforms(u"pdayoutp"_s)
{
    setCaption(u"銷貨整批列印處理"_s);
    auto *layout = new QVBoxLayout(this);

    m_period = new framework::pchoice_x(this);
    m_period->setObjectName(u"pchoice_x1"_s);
    m_period->slabel1()->setText(u"銷貨期間 從"_s);
    for (framework::stextbox *box : {m_period->xbeginno(), m_period->xendno()}) {
        box->pdispselect = u"outp"_s;
        box->pdispkey = u"tradedate"_s;
    }
    m_period->xbeginno()->pdispvalue = 0;
    m_period->xendno()->pdispvalue = 2;
    layout->addWidget(m_period);

    m_numbers = new framework::pchoice_w(this);
    m_numbers->setObjectName(u"pchoice_w1"_s);
    m_numbers->setCodeRange(u"銷貨單號 從"_s, u"outp"_s, u"outpn"_s, u"tradeno"_s, u"seekoutp"_s);
    layout->addWidget(m_numbers);

    m_customers = new framework::pchoice_w(this);
    m_customers->setObjectName(u"pchoice_w2"_s);
    m_customers->setCodeRange(u"客戶代號 從"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, u"seekctm"_s);
    layout->addWidget(m_customers);
    for (framework::pchoice_w *range : {m_numbers, m_customers}) {
        range->xbeginno()->setPdispvalue(0);
        for (framework::bgetkey *box : {range->xbeginno(), range->xendno()})
            box->setMaxLength(10);
    }
    for (framework::bgetkey *box : {m_customers->xbeginno(), m_customers->xendno()}) {
        box->setToolTip(u"按滑鼠二下可瀏覽資料,按滑鼠右鍵可查詢客戶資料"_s);
        box->installEventFilter(this); // after the panel's own filter, so it answers the right click first
    }

    auto *stockRow = new QHBoxLayout;
    stockRow->addWidget(new framework::slabel(u"庫      別"_s, this));
    m_warehouse = new framework::combo(this);
    m_warehouse->setObjectName(u"combo1"_s);
    m_warehouse->setEditable(true);
    stockRow->addWidget(m_warehouse, 1);
    layout->addLayout(stockRow);

    m_noPrice = addNoPriceRow(this, layout);
    layout->addWidget(new framework::slabel(u"按F4中斷列印"_s, this));

    m_bar = addSalesPrintBar(this, layout, [this](int mode, int first, int last, const QString &program) {
        run(mode, first, last, program);
    });
}

void pdayoutp::load()
{
    usePrivateSession();
    engine::DataSession *s = session();
    useTablesInOrder({{u"GOODS"_s, u"goodn"_s},
                      {u"OPITEM"_s, u"opitemn"_s},
                      {u"CTM"_s, u"ctmn"_s},
                      {u"OUTP"_s, u"outpn"_s},
                      {u"STOCK"_s, u"stockn"_s},
                      {u"SALES"_s, u"salesn"_s},
                      {u"SIG"_s, u"sign"_s},
                      {u"CURRENCY"_s, u"curtypen"_s}});
    runtime::refreshPublicDecimals();
    // The warehouses in two columns: code and name.
    QList<std::pair<QString, QString>> warehouses;
    if (engine::TableCursor *stock = s->tableCursor(u"stock"_s))
        for (bool more = stock->first(); more && !stock->eof(); more = stock->next())
            warehouses.append({stock->text(u"stno"_s), stock->text(u"stname"_s)});
    m_warehouse->setCodeNameRows(warehouses);
    setPcondflag(framework::CondEditing);
}

bool pdayoutp::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    return true;
}

bool pdayoutp::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<framework::bgetkey *>(watched);
    if (box && (box == m_customers->xbeginno() || box == m_customers->xendno())) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            pickCustomer(box);
            return true;
        }
        if (event->type() == QEvent::ContextMenu)
            return true;
    }
    return stdforms::eventFilter(watched, event);
}

void pdayoutp::pickCustomer(framework::bgetkey *box)
{
    const QString blank(10, u' ');
    session()->setVariable(u"cCtmno"_s, blank);
    const std::optional<QString> chosen = framework::callWindow(u"ctmsfmt"_s, {blank}, this);
    QString code = session()->variable(u"cCtmno"_s).toString();
    if (chosen && *chosen != u"NOSHOW"_s && !chosen->trimmed().isEmpty())
        code = *chosen;
    if (!code.trimmed().isEmpty())
        box->setText(code.trimmed());
    box->setFocus();
}

BatchBounds pdayoutp::bounds() const
{
    BatchBounds b;
    b.dateFrom = runtime::ctod(m_period->xbeginno()->text());
    b.dateTo = runtime::ctod(m_period->xendno()->text());
    b.tradeFrom = m_numbers->xbeginno()->text();
    b.tradeTo = m_numbers->xendno()->text();
    b.ctmFrom = m_customers->xbeginno()->text();
    b.ctmTo = m_customers->xendno()->text();
    b.stno = m_warehouse->currentText().trimmed();
    return b;
}

void pdayoutp::run(int mode, int first, int last, const QString &exportProgram)
{
    m_lastRun.clear();
    engine::DataSession *s = session();
    if (!s)
        return;
    const PrintSettings settings = PrintSettings::fromSettings(m_xpageLine);
    const bool noPrices = m_noPrice->isChecked();
    QString error;
    const std::shared_ptr<const BatchHeaders> headers = selectBatchHeaders(s->database(), bounds(), &error);
    if (!headers) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    const QString layout = printLayout(PrintKind::Batch, settings);
    // F4 stops the run before the next document; the one being output completes. Every document printed goes
    // into one printer job, sent when the run ends (at F4 too); one print table holds each document's lines in turn.
    framework::PartnerRun partners(this);
    framework::ReportBatch batch;
    // The goods of every line read by set with the lines, instead of a look-up per line in each document's layout run.
    BatchReads reads(s->database(), headers, settings, noPrices);
    if (const QString missing = reads.goods()->error(); !missing.isEmpty()) {
        runtime::msgbox(u"W"_s + missing);
        return;
    }
    batch.setRelatedRows(u"goods"_s, reads.goods());
    // The lines and their goods read with only the fields the layout the batch runs can read, where nothing else
    // reads them.
    const report::Layout *read = batch.readLayout(layout);
    reads.readLineFields(batchLineFields(read, mode, m_keepRows));
    reads.readGoodsFields(batchGoodsFields(read, mode));
    BatchPrintTable table(*s);
    // The documents walked in the order they were chosen in, a run of them read at a time.
    for (bool more = reads.first(); more; more = reads.next()) {
        // A goods row the document before asked for and could not be read ends the run here, named below.
        if (!reads.error().isEmpty())
            break;
        if (!partners.next())
            break;
        const documents::StoredPrintRows rows = reads.stored();
        BatchDocument doc{reads.tradeno(), layout, {}, reads.variables()};
        const QString alias = table.fill(rows, &error);
        if (alias.isEmpty()) {
            runtime::msgbox(u"W"_s + error);
            break;
        }
        documents::outputPrintTable(this, alias, doc.values, layout, mode, first, last, exportProgram, &batch);
        if (m_keepRows)
            doc.rows = rows.values();
        m_lastRun.push_back(std::move(doc));
        // A printer that refused the job has been named once; the rest of the run would print nothing.
        if (batch.failed() || !partners.goOn())
            break;
    }
    if (!reads.error().isEmpty())
        runtime::msgbox(u"W"_s + reads.error());
    batch.finish();
}

} // namespace sales
