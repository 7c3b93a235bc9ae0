/*
 * Asks which stock count to print and in what form, then prints it. Init() takes the count number
 * and warehouse from the caller's session and sets the output rights. The print bar calls run(),
 * which packs the controls into one query, fetches the rows and passes them on to output().
 */
#include "inventory/pchkstock.h"

#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/reportwindows.h"
#include "inventory/chkstockprint.h"
#include "inventory/chkstockrules.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

namespace {

// Builds a code entry box with its lookup: `seek` names the window it opens, while `select`, `tag`
// and `key` describe the table, order and field used there. `width` limits how many characters can
// be typed.
framework::fgetkey *codeBox(QWidget *parent, const QString &name, const QString &caption, const QString &seek,
                            const QString &select, const QString &tag, const QString &key, int width)
{
    auto *box = new framework::fgetkey(parent);
    box->setObjectName(name);
    box->setCaption(caption);
    framework::KeyBoxSettings s;
    s.pshowform = seek;
    s.pshowselect = select;
    s.pshoworder = tag;
    s.pshowkey = key;
    box->setSettings(s);
    box->text1()->setMaxLength(width);
    return box;
}

} // namespace

pchkstock::pchkstock() : DocumentPrintWindow(u"pchkstock"_s)
{
    setCaption(u"貨品盤點列印"_s);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    m_number = codeBox(this, u"fgetkey1"_s, u"盤點單號"_s, u"seekchkst"_s, u"sgoods"_s, u"sgoodsn"_s, u"tradeno"_s,
                       kCountNumberWidth);
    m_stno = codeBox(this, u"fgetkey2"_s, u"庫       別"_s, u"seekstock"_s, u"stock"_s, u"stockn"_s, u"stno"_s, 10);
    m_sheet = new framework::opkey(this);
    m_sheet->setObjectName(u"opkey1"_s);
    m_sheet->setButtons({u"預盤表"_s, u"實盤表"_s});
    // Buttons count from 1, so the window starts on the second sheet and, further down, on the
    // first sort order. run() passes both numbers on unchanged, so the captions must keep their
    // order.
    m_sheet->setValue(2);
    m_order = new framework::opkey(this);
    m_order->setObjectName(u"opkey2"_s);
    m_order->setButtons({u"依建立順序"_s, u"庫別+貨號"_s, u"貨號+庫別"_s, u"廠牌+庫別+貨號"_s, u"廠牌+貨號+庫別"_s});
    m_order->setValue(1);
    grid->addWidget(m_number, 0, 0, 1, 2);
    grid->addWidget(new framework::slabel(u"報表格式"_s, this), 1, 0);
    grid->addWidget(m_sheet, 1, 1);
    grid->addWidget(m_stno, 2, 0, 1, 2);
    grid->addWidget(new framework::slabel(u"排序方式"_s, this), 3, 0);
    grid->addWidget(m_order, 3, 1);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts({u"rpchkst"_s, u"rpchkstm"_s, u"rpchkst1"_s, u"rpchkst1m"_s});
    // Capturing `this` is sound because the bar is a child of this window and does not outlive it.
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

bool pchkstock::Init(const QVariantList &args)
{
    // Every output is open to whoever reached the window; program adjust follows the count function's adjust
    // flag, as the count window's own adjust button does.
    QString rights(10, u'1');
    // Position 6 is the seventh flag: an opener with "1111110111" turns it off here, and the other
    // nine stay on. Without an opener, or with fewer than seven flags, it stays on as well.
    if (const stdforms *from = opener(); from && from->puserright().size() >= 7)
        rights[6] = from->puserright().at(6);
    setPuserright(rights);
    engine::DataSession *s = session();
    if (!s)
        return false;
    // The caller's `lcTradeno` wins over the argument whenever it exists, even if it is blank; the
    // argument counts only when the variable is not defined.
    const QVariant number = s->variable(u"lcTradeno"_s);
    m_number->setValue(number.isValid() ? number.toString() : args.value(0).toString());
    m_stno->setValue(s->variable(u"lcStno"_s).toString());
    return true;
}

void pchkstock::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    if (!s)
        return;
    // Refreshed on each run, before the rows and values are fetched, because the window can stay
    // open between prints.
    runtime::refreshPublicDecimals();
    CountPrintQuery q;
    q.number = m_number->value();
    q.stno = m_stno->value();
    q.sheet = m_sheet->value();
    q.order = m_order->value();
    documents::PrintRows rows = countPrintRows(s->database(), q);
    if (rows.rows.empty()) {
        runtime::msgbox(u"S無資料"_s);
        return;
    }
    // The rows are moved out here, so the test for an empty result has to come first. The same `q`
    // serves rows and values, which keeps the heading in line with the printed lines.
    output(std::move(rows), countPrintValues(s->database(), q), countPrintLayout(q.sheet, q.order), mode, first, last,
           exportProgram);
}

} // namespace inventory
