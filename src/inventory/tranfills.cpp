// The transfer window's fills of its lines: a warehouse's whole stock, the bulk goods picker and barcode mode.
#include "inventory/tran.h"

#include "documents/goodspicker.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "inventory/transferlines.h"
#include "inventory/transferrules.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace inventory {

namespace {

const QString kLines = kTransferLines.toString();

// Reads a number as the user sees it: thousands commas and outer blanks are removed first, so
// "1,250 " gives 1250. A text that is no number, an empty one included, gives a default Decimal
// instead of an error.
Decimal parsed(const QString &text)
{
    return Decimal::parse(QString(text).remove(u',').trimmed()).value_or(Decimal());
}

} // namespace

// Replaces the lines by the stock of the header's from-warehouse; when enteredLines gives no view,
// nothing happens.
void tran::fillFromWarehouseStock()
{
    engine::ViewCursor *d = enteredLines();
    if (!d)
        return;
    const QString stno = fromWarehouseCode();
    // The question comes up for a blank code alone. Any answer but yes ends here with the lines
    // untouched; a yes goes on with the blank code, which fillFromWarehouse looks up like any
    // other.
    if (stno.trimmed().isEmpty() && runtime::msgbox(u"Y代入空白倉資料"_s) != runtime::AnswerYes) {
        runtime::msgbox(u"W請輸入調出庫別"_s);
        return;
    }
    fillFromWarehouse(*session(), *d, stno);
    m_grid->model()->reload();
}

void tran::bulkFill()
{
    engine::ViewCursor *d = enteredLines();
    if (!d)
        return;
    // The picker hands back its ticked goods as a work table, which this method has to erase once
    // the pick is ok.
    const documents::PickerTable pick = documents::runGoodsPicker(this);
    if (!pick.ok())
        return;
    // The rows are copied out of the work table under its alias, so this must come before
    // erasetemp.
    appendPickedGoods(*session(), *d, pick.alias, fromWarehouseCode());
    runtime::erasetemp(*session(), pick.file);
    m_grid->model()->reload();
    framework::refreshForm(this);
}

// --- barcode mode -------------------------------------------------------------------------------------------

void tran::buildBarcode(QLayout *layout)
{
    auto *row = new QHBoxLayout;
    m_scanTo = new framework::combo(this);
    m_scanTo->setObjectName(u"scanstno"_s);
    m_scanTo->setEditable(true);
    m_scanBox = framework::barcodeBox(this);
    // Qt sends editingFinished on Enter and also when the focus leaves the box. The two checks
    // keep a hidden or empty box from scanning, and since a scan empties the box, the focus change
    // that follows it finds no text to scan again.
    connect(m_scanBox->text1(), &QLineEdit::editingFinished, this, [this] {
        if (m_scanning && !m_scanBox->value().trimmed().isEmpty())
            scan();
    });
    m_scanQty = new framework::getkey(u"調撥數量"_s, this);
    m_scanQty->setObjectName(u"scanqty"_s);
    framework::InputGate::keepEnter(m_scanQty->text1());
    // The quantity is taken on Enter alone; leaving the box changes no line.
    connect(m_scanQty->text1(), &QLineEdit::returnPressed, this, [this] { scannedQuantityEntered(); });
    m_scanned = new QLineEdit(this);
    m_scanned->setObjectName(u"scangoods"_s);
    // Holds the goods code of the last scan, not its barcode. changeScannedQuantity and
    // scannedQuantityEntered find their line by this text, so it must not be editable.
    m_scanned->setReadOnly(true);
    m_scanned->setFocusPolicy(Qt::NoFocus);
    m_scanPicture = new QLabel(u"▌▌▌▌"_s, this);
    m_change = new framework::scmdbtn(u"修改(&N)"_s, this);
    m_change->setObjectName(u"scanchange"_s);
    connect(m_change, &QPushButton::clicked, this, [this] { changeScannedQuantity(); });
    m_cancelScan = new framework::scmdbtn(u"取消(&H)"_s, this);
    m_cancelScan->setObjectName(u"scancancel"_s);
    connect(m_cancelScan, &QPushButton::clicked, this, [this] { endBarcodeMode(); });
    m_scanReturn = new QPushButton(this);
    m_scanReturn->setObjectName(u"scanreturn"_s);
    m_scanReturn->setFixedSize(1, 1);
    m_scanReturn->installEventFilter(this);
    row->addWidget(new framework::slabel(u"調入庫別"_s, this));
    row->addWidget(m_scanTo);
    row->addWidget(m_scanBox);
    row->addWidget(m_scanQty);
    row->addWidget(m_scanned);
    row->addWidget(m_scanPicture);
    row->addWidget(m_change);
    row->addWidget(m_cancelScan);
    row->addWidget(m_scanReturn);
    row->addStretch(1);
    // The cast is unchecked, so the caller has to pass a box layout.
    static_cast<QBoxLayout *>(layout)->addLayout(row);
    // The row starts hidden until startBarcodeMode shows it. The stretch at its end is an item
    // without a widget, hence the test.
    for (int i = 0; i < row->count(); ++i)
        if (QWidget *w = row->itemAt(i)->widget())
            w->setVisible(false);
}

void tran::startBarcodeMode()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    m_scanning = true;
    for (QWidget *w : std::initializer_list<QWidget *>{m_scanTo, m_scanBox, m_scanQty, m_scanned, m_scanPicture,
                                                       m_change, m_cancelScan, m_scanReturn})
        w->setVisible(true);
    m_scanQty->setValue(u"0"_s);
    // The quantity box opens only through changeScannedQuantity, so that scanned text cannot land
    // in it.
    m_scanQty->text1()->setEnabled(false);
    m_scanBox->text1()->setEnabled(true);
    m_barcode->setVisible(false);
    // While the mode is on, the lines are changed through the scan boxes and not in the grid;
    // endBarcodeMode opens the grid again.
    m_grid->setEnabled(false);
    m_scanBox->text1()->setFocus(Qt::OtherFocusReason);
}

void tran::endBarcodeMode()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // Cleared before the boxes are hidden: hiding a focused box can make it send editingFinished,
    // and its handler scans only while this flag is set.
    m_scanning = false;
    for (QWidget *w : std::initializer_list<QWidget *>{m_scanTo, m_scanBox, m_scanQty, m_scanned, m_scanPicture,
                                                       m_change, m_cancelScan, m_scanReturn})
        w->setVisible(false);
    // Only the scan text and the quantity are reset here; the to-warehouse and the last scanned
    // goods keep their values.
    m_scanBox->setValue(QString());
    m_scanQty->setValue(u"0"_s);
    m_barcode->setVisible(true);
    m_grid->setEnabled(true);
}

bool tran::scan()
{
    engine::ViewCursor *d = enteredLines();
    if (!d)
        return false;
    // The text may be a barcode or the beginning of a goods code; either way the result is a goods
    // code.
    const std::optional<QString> goods = goodsOfBarcode(session()->database(), m_scanBox->value());
    if (!goods) {
        runtime::msgbox(u"S 無此貨品條碼"_s);
        m_scanBox->setValue(QString());
        m_scanBox->text1()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_scanned->setText(*goods);
    // The to-warehouse code is the part of the combo's text before its first blank: "A01 Main"
    // gives "A01".
    applyScan(*d, *goods, m_scanTo->value().section(u' ', 0, 0));
    m_grid->model()->reload();
    m_scanBox->setValue(QString());
    // Puts the boxes back to waiting for the next scan, with the quantity closed and the focus in
    // the barcode box.
    m_scanQty->setValue(u"0"_s);
    m_scanQty->text1()->setEnabled(false);
    m_scanBox->text1()->setFocus(Qt::OtherFocusReason);
    return true;
}

// Swaps the open box from barcode to quantity and shows the quantity of the last scanned goods'
// line; scannedQuantityEntered swaps them back.
void tran::changeScannedQuantity()
{
    engine::ViewCursor *d = enteredLines();
    if (!d || !m_scanning)
        return;
    m_scanBox->text1()->setEnabled(false);
    m_scanQty->text1()->setEnabled(true);
    // goPosition has to succeed before the quantity is read, because number() reads the current
    // line.
    if (const int at = lineOfGoods(*d, m_scanned->text()); at >= 0 && d->goPosition(at)) {
        // Shown in the quantity decimals of the settings.
        const int decimals = runtime::quantityDecimals();
        m_scanQty->setValue(d->number(u"tradeqty"_s).round(decimals).toString(decimals));
        m_scanQty->text1()->setFocus(Qt::OtherFocusReason);
    }
}

void tran::scannedQuantityEntered()
{
    engine::ViewCursor *d = enteredLines();
    if (!d)
        return;
    const QString goods = m_scanned->text();
    if (!goods.trimmed().isEmpty() &&
        session()->database().scalar(u"SELECT 1 FROM GOODS WHERE goodno = ? LIMIT 1"_s, {goods}).isValid()) {
        // The line is looked up anew by goods code, since the view may stand on another line by
        // now.
        if (const int at = lineOfGoods(*d, goods); at >= 0 && d->goPosition(at)) {
            // The typed quantity replaces the counted one: after three scans the line holds 3, and
            // typing 12 makes it 12, not 15. The line also takes the to-warehouse the combo shows
            // now.
            d->setValue(u"tradeqty"_s, QVariant::fromValue(parsed(m_scanQty->value())));
            d->setValue(u"istno"_s, m_scanTo->value().section(u' ', 0, 0));
        }
        m_scanQty->setValue(u"0"_s);
        m_scanQty->text1()->setEnabled(false);
        m_scanBox->text1()->setEnabled(true);
        m_grid->model()->reload();
    }
    m_scanBox->text1()->setFocus(Qt::OtherFocusReason);
}

} // namespace inventory
