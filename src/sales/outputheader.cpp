// The header of the standard sales window: the number, date and customer boxes, the customer's read-only facts,
// the addresses, the lists, the currency, the tax and the totals, and the user fields the settings switch on.

#include "sales/output.h"

#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/docsearch.h"
#include "documents/headerboxes.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "runtime/settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace sales {

using documents::queryCustomer;

// Creates all the boxes first and places them in the grid afterwards. The handlers write into the
// header cursor, not into a copy, and most of them test acceptsInput() so that browsing changes
// nothing. It has to run before buildExtras(), which searches the finished layout for the tax and
// discount boxes.
void output::buildHeader(QGridLayout *grid)
{
    m_number = documents::documentNumberBox(this, u"銷貨單號"_s, u"seekoutp"_s, u"outp"_s, u"tradeno"_s,
                                            [this](const QString &number) { writeBox(u"tradeno"_s, number); });

    // The lambda calls dateLeft() through `this`, so a derived window's override, such as the one
    // in output1, is used.
    m_date = documents::documentDateBox(
        this, u"銷貨日期"_s, u"tradedate"_s, [this] { return dateLeft(); }, this);

    m_customer = new framework::fgetkey(this);
    m_customer->setObjectName(u"fgetkey2"_s);
    m_customer->setCaption(u"客戶代號"_s);
    m_customer->setPshowrow(4);
    m_customer->setPshowcol(20);
    m_customer->text1()->setMaxLength(10);
    // The box's own check on leaving is replaced by customerLeft(), which is virtual too; the
    // query button below goes through the same method.
    m_customer->core()->replaceValid = [this] { return customerLeft(); };
    m_customerQuery = new QPushButton(u"....."_s, this);
    m_customerQuery->setObjectName(u"ctmquery"_s);
    // A mouse aid beside the customer box: the clerk's Enter and Tab walk the header past it.
    m_customerQuery->setFocusPolicy(Qt::NoFocus);
    m_customerQuery->setEnabled(false);
    connect(m_customerQuery, &QPushButton::clicked, this, [this] {
        if (!framework::acceptsInput(pcondflag()))
            return;
        const QString code = queryCustomer(this);
        // A blank result means nothing was chosen and keeps the customer as it is.
        if (!code.trimmed().isEmpty()) {
            m_customer->setValue(code.trimmed());
            // Called directly, so a number picked from the list is handled like one typed into the
            // box.
            customerLeft();
        }
        m_customer->text1()->setFocus();
    });

    m_ctmname = documents::readOnlyBox(this, u"ctmname"_s);
    m_attention = documents::readOnlyBox(this, u"attention"_s);
    m_tel1 = documents::readOnlyBox(this, u"tel1"_s);
    m_tel2 = documents::readOnlyBox(this, u"tel2"_s);
    m_mobtel = documents::readOnlyBox(this, u"mobtel"_s);
    m_idno = documents::readOnlyBox(this, u"idno"_s);
    m_salesname = documents::readOnlyBox(this, u"salesname"_s);
    // Built hidden and read-only; it shows a figure and takes no input.
    m_unpay = new framework::getkey(u"未收"_s, this);
    m_unpay->setObjectName(u"unpay"_s);
    m_unpay->text1()->setReadOnly(true);
    m_unpay->setVisible(false);

    auto *recpno = textBox(u"發票號碼"_s, u"recpno"_s, false);
    m_address = textBox(u"送貨地址"_s, u"addresss"_s, true);
    connect(m_address->text1(), &QLineEdit::editingFinished, this, [this] { addressLeft(); });
    auto *addressPad = new QPushButton(u"..."_s, this);
    addressPad->setObjectName(u"addrbtn"_s);
    addressPad->setToolTip(u"按此鈕將出現地址輸入法"_s);
    connect(addressPad, &QPushButton::clicked, this, [this] {
        if (!framework::acceptsInput(pcondflag()))
            return;
        const std::optional<QString> text = framework::callDialog(u"getaddr"_s, {}, this);
        // The text from the dialog is added to the end of the address already there. A closed
        // dialog or "NOSHOW" leaves the address as it was.
        if (text && *text != u"NOSHOW"_s)
            m_address->setValue(m_address->value().trimmed() + *text);
        // Setting a box's text from code does not emit editingFinished, so the new address has to
        // be written to the header here.
        writeBox(u"addresss"_s, m_address->value());
        m_address->text1()->setFocus();
        // Moves the caret to the end without selecting, so the next key adds to the address
        // instead of replacing it.
        m_address->text1()->end(false);
    });
    auto *remark = textBox(u"備        註"_s, u"remark"_s, true);
    auto *sendtype = textBox(u"送貨方式"_s, u"sendtype"_s, true);
    auto *monthsec = textBox(u"帳款月份"_s, u"monthsec"_s, false);
    auto *sender = textBox(u"送貨人員"_s, u"sender"_s, true);
    auto *payment = textBox(u"付款方式"_s, u"payment"_s, true);
    payment->text1()->setMaxLength(30);

    m_salesno = codeList(u"salesno"_s, u"SALES"_s, u"salesno"_s, u"salesname"_s);
    // The list's value may carry more than the code, so only the part before the first blank is
    // looked up: "A01 name" searches for "A01". A number that is not found clears the name, so the
    // name of the previous choice does not remain.
    connect(m_salesno, &framework::combo::valueChanged, this, [this](const QString &v) {
        const auto rows = rules::detail::selectRows(session()->database(), u"SALES"_s, {u"salesname"_s},
                                                    u"WHERE salesno = ? ORDER BY recno LIMIT 1"_s,
                                                    {engine::big5::key(v.section(u' ', 0, 0), 10)}, nullptr);
        m_salesname->setText(rows && !rows->empty() ? rules::detail::trimmed(rows->front().at(0)) : QString());
    });
    auto *stno = codeList(u"stno"_s, u"STOCK"_s, u"stno"_s, u"stname"_s);
    auto *signo = codeList(u"signo"_s, u"SIG"_s, u"signo"_s, QString());
    m_curtype = codeList(u"curtype"_s, u"CURRENCY"_s, u"curtype"_s, u"exrate"_s);
    connect(m_curtype->lineEdit(), &QLineEdit::editingFinished, this, [this] { currencyLeft(); });

    m_exrate = textBox(u"匯率NT$"_s, u"exrate"_s, false, 4);
    m_exrate->text1()->setInputMask(QString());
    // Has to come before the tax row is laid out, since m_taxmark is placed there and is not
    // created anywhere else in this method.
    taxKindBox();
    m_tax = new framework::getkey(u"加  值  稅"_s, this);
    m_tax->setObjectName(u"tax"_s);
    m_tax->text1()->setEnabled(runtime::taxMayBeTyped());
    connect(m_tax->text1(), &QLineEdit::editingFinished, this, [this] {
        if (!framework::acceptsInput(pcondflag()))
            return;
        engine::ViewCursor *h = header();
        if (!h || h->eof())
            return;
        // Thousands commas are removed first, and a text that is no number counts as 0. The tax is
        // kept in whole units: "1,234.4" becomes 1234.
        const Decimal tax = Decimal::parse(QString(m_tax->value()).remove(u',').trimmed()).value_or(Decimal()).round(0);
        h->setValue(u"tax"_s, QVariant::fromValue(tax));
        // The total follows the typed tax at once: a subtotal of 1000 with a tax of 50 gives 1050.
        // The subtotal itself does not change.
        h->setValue(u"tamount"_s, QVariant::fromValue(h->number(u"amount"_s) + tax));
        // Fills the boxes again from the header, so the tax box shows the rounded value instead of
        // the typed text.
        showHeader();
    });
    auto *taxRate = new QPushButton(u"..."_s, this);
    taxRate->setObjectName(u"taxratebtn"_s);
    taxRate->setVisible(rules::taxRatesPerDocument());
    connect(taxRate, &QPushButton::clicked, this, [this] { editDocumentTaxRate(); });
    m_amount = new framework::getkey(u"金額小計"_s, this);
    m_amount->setObjectName(u"amount"_s);
    m_tamount = new framework::getkey(u"銷貨總計"_s, this);
    m_tamount->setObjectName(u"tamount"_s);
    m_costamt = new framework::getkey(u"成本總計"_s, this);
    m_costamt->setObjectName(u"costamt"_s);
    // These three are results of the lines and the tax, so the user can read them but not type
    // into them.
    for (framework::getkey *b : {m_amount, m_tamount, m_costamt})
        b->text1()->setReadOnly(true);
    m_discrate = textBox(u"折        數"_s, u"discrate"_s, false, 4);
    m_discrate->setVisible(runtime::getmark(271, 1) == u"4"_s);
    m_stmark = new framework::chkbox(u"不計庫存"_s, this);
    m_stmark->setObjectName(u"stmark"_s);
    connect(m_stmark, &QCheckBox::toggled, this, [this](bool on) {
        // Qt emits toggled for a change made by code as well as for a click. The m_showing test
        // keeps the filling of the boxes from writing the value back into the header.
        if (!m_showing && framework::acceptsInput(pcondflag()))
            writeBox(u"stmark"_s, on ? u"1"_s : u"0"_s);
    });

    // `r` is the current grid row and goes up by one after each finished row; a new row needs its
    // own ++r, or its boxes land on top of others.
    int r = 0;
    grid->addWidget(m_number, r, 0);
    grid->addWidget(m_date, r, 1);
    grid->addWidget(recpno, r, 2);
    ++r;
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(m_customer, 1);
    customerRow->addWidget(m_customerQuery);
    grid->addLayout(customerRow, r, 0);
    grid->addWidget(labelled(u"客戶名稱"_s, m_ctmname), r, 1);
    grid->addWidget(labelled(u"聯絡人"_s, m_attention), r, 2);
    ++r;
    auto *phones = new QHBoxLayout;
    phones->addWidget(m_tel2);
    phones->addWidget(labelled(u"統一編號"_s, m_idno));
    grid->addWidget(labelled(u"電        話"_s, m_tel1), r, 0);
    grid->addLayout(phones, r, 1);
    auto *mobile = new QHBoxLayout;
    mobile->addWidget(labelled(u"手機"_s, m_mobtel));
    mobile->addWidget(m_unpay);
    grid->addLayout(mobile, r, 2);
    ++r;
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(addressPad);
    grid->addLayout(addressRow, r, 0, 1, 2);
    grid->addWidget(remark, r, 2);
    ++r;
    grid->addWidget(sendtype, r, 0);
    grid->addWidget(monthsec, r, 1);
    grid->addWidget(sender, r, 2);
    ++r;
    grid->addWidget(payment, r, 0);
    auto *salesRow = new QHBoxLayout;
    salesRow->addWidget(labelled(u"業務人員"_s, m_salesno), 1);
    salesRow->addWidget(labelled(u"業務名稱"_s, m_salesname), 1);
    grid->addLayout(salesRow, r, 1);
    grid->addWidget(labelled(u"出貨庫別"_s, stno), r, 2);
    ++r;
    auto *signoRow = labelled(u"單尾"_s, signo);
    // The wrapper around caption and list is hidden, not the list alone, so no caption is left
    // standing without its box.
    signoRow->setVisible(runtime::getmark(282, 1) != u"0"_s);
    grid->addWidget(signoRow, r, 0);
    // A widget and not a bare layout, because a QLayout has no setVisible(); this way currency and
    // rate disappear together.
    auto *currencyRow = new QWidget(this);
    auto *cl = new QHBoxLayout(currencyRow);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(labelled(u"幣        別"_s, m_curtype));
    cl->addWidget(m_exrate);
    currencyRow->setVisible(runtime::getmark(278, 1) == u"1"_s);
    grid->addWidget(currencyRow, r, 1);
    auto *checks = new QHBoxLayout;
    checks->addWidget(m_stmark);
    checks->addWidget(m_discrate);
    grid->addLayout(checks, r, 2);
    ++r;
    auto *taxRow = new QHBoxLayout;
    taxRow->addWidget(m_taxmark);
    taxRow->addWidget(m_tax);
    taxRow->addWidget(taxRate);
    grid->addLayout(taxRow, r, 0);
    grid->addWidget(m_amount, r, 1);
    grid->addWidget(m_tamount, r, 2);
    ++r;
    grid->addWidget(m_costamt, r, 2);

    // The user fields the settings switch on, with their captions.
    for (int i = 0; i < 5; ++i) {
        // Each field takes nine places in the settings: one for the switch and eight for the
        // caption. Field 1 has its switch at 101 and its caption at 102 to 109; field 5 has them
        // at 137 and 138 to 145.
        const int pos = 101 + 9 * i;
        const QString field = u"udfkey%1"_s.arg(i + 1);
        auto *b = textBox(runtime::getNmark(u'5', pos + 1, 8).trimmed(), field, true);
        b->setVisible(runtime::getNmark(u'5', pos, 1) == u"1"_s);
        // Three fields to a row below the cost total. With `r` at 8, fields 1 to 3 go to row 9 and
        // fields 4 and 5 to row 10. A field switched off keeps its cell, so the others do not move
        // up.
        grid->addWidget(b, r + 1 + i / 3, i % 3);
    }
}
} // namespace sales
