/*
 * Lets the user choose a settlement number and sends that settlement's print to the output chosen
 * on the print bar. Init puts the opener's number in the box, and the bar's hook calls run, which
 * reads the box afresh at each request. run builds the table rows first and stops with a message
 * when there are none; otherwise it gathers the layout's values and hands both to output.
 */
#include "documents/settlementprintwindow.h"

#include "engine/session.h"
#include "framework/keyboxes.h"
#include "framework/reportwindows.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace documents {

SettlementPrintWindow::SettlementPrintWindow(SettlementPrintTexts texts, QWidget *parent)
    : DocumentPrintWindow(texts.window, parent), m_texts(std::move(texts))
{
    setCaption(m_texts.caption);
    setPxytype(5); // centred
    auto *layout = new QVBoxLayout(this);
    // Taken from m_texts because the parameter has already been moved from; the side pointer must
    // not be null here.
    const SettlementSideTexts &side = *m_texts.side;
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(u"沖帳序號"_s);
    m_number->setPshowform(side.numberSeek);
    m_number->setPshowselect(side.numberAlias);
    m_number->setPshoworder(QString());
    m_number->setPshowkey(u"cashino"_s);
    m_number->setPshowrow(3);
    m_number->setPshowcol(5);
    m_number->text1()->setMaxLength(10);
    if (!m_texts.numberMustExist)
        m_number->acceptMissingCodes(true); // a payment not on file prints nothing: "S無資料"
    layout->addWidget(m_number);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts({m_texts.layout});
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

bool SettlementPrintWindow::Init(const QVariantList &args)
{
    // Export, printer set-up and adjust follow the user's rights in the settlement window, as every document's
    // print does.
    takeOpenerRights();
    m_number->setValue(args.value(0).toString().left(10));
    return session() != nullptr;
}

void SettlementPrintWindow::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    forgetLast();
    if (!s)
        return;
    engine::Database &db = s->database();
    const QString number = m_number->value();
    PrintRows rows = settlementPrintRows(db, m_texts, number, runtime::amountDecimals());
    if (rows.rows.empty()) {
        runtime::msgbox(u"S無資料"_s);
        return;
    }
    QVariantMap values = runtime::decimalsVariables();
    // Inserted second, so a settlement value replaces a decimals variable of the same name.
    values.insert(settlementPrintValues(db, m_texts, number));
    output(std::move(rows), std::move(values), m_texts.layout, mode, first, last, exportProgram);
}

void registerSettlementPrint(const SettlementPrintTexts &texts)
{
    // The texts are captured by value, so the caller's struct may go; the side they point to must
    // outlive the registration.
    framework::registerWindow(texts.window, [texts] { return new SettlementPrintWindow(texts); });
}

} // namespace documents
