/*
 * Supplies the settings for filling many goods into a requisition or a purchase at once, and the
 * small window that asks for a requisition number. One builder makes both fill tables, which
 * differ in aliases, history source and price mode position. The number window gives its answer
 * through its key value, set before the form is released. The windows are created by name, so
 * registerRequisitionDialogs has to run before the first of them is called.
 */
#include "purchasing/prepodialogs.h"

#include "documents/bulkfill.h"
#include "documents/bulkfilldialog.h"
#include "documents/remark.h"
#include "engine/big5.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "purchasing/preporules.h"
#include "purchasing/purchaserules.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

// The initializer is positional: the bare booleans are matched by place alone, so reordering such
// members in the struct would change their meaning without a compile error. The members assigned
// afterwards by name hold for both suppliers' documents alike.
documents::BulkFillTable supplierBulkFill(const QString &dialog, const QString &header, const QString &lines,
                                          const QString &history, const QString &historyDate, int modePosition)
{
    documents::BulkFillTable t{dialog,
                               header,
                               lines,
                               history,
                               historyDate,
                               u"saleprice"_s,
                               modePosition,
                               true,
                               false,
                               false,
                               documents::BulkTotals::LineAmount};
    t.priceModeKey = u'2';
    t.partnerField = u"supno"_s;
    t.pricing = documents::BulkPricing::Cost;
    return t;
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const documents::BulkFillTable &requisitionBulkFill()
{
    // No price mode: always the cost.
    static const documents::BulkFillTable t = supplierBulkFill(
        u"pogoodadd"_s, kRequisitionHeader.toString(), kRequisitionLines.toString(), u"POITEM"_s, u"datadate"_s, 0);
    return t;
}

// Differs from the requisition's table in reading IPITEM by tradedate, and in passing a mode
// position, 162, where the other passes 0.
const documents::BulkFillTable &purchaseBulkFill()
{
    static const documents::BulkFillTable t = supplierBulkFill(
        u"ipgoodadd"_s, kPurchaseHeader.toString(), kPurchaseLines.toString(), u"IPITEM"_s, u"tradedate"_s, 162);
    return t;
}

// --- choiceprepo ---------------------------------------------------------------------------------------------

choiceprepo::choiceprepo() : stdforms(u"choiceprepo"_s)
{
    setCaption(u"請購單資料選擇視窗"_s);
    setWindowModality(Qt::ApplicationModal);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    // A child of this form, so Qt deletes it with the form and the member pointer owns nothing.
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(u"請購單號"_s);
    m_number->setSettings({u"seekprepo"_s, u"prepo"_s, u"prepon"_s, u"prepono"_s, 5, 20, false, {}});
    layout->addWidget(m_number);
    auto [ok, quit] = framework::addConfirmQuitRow(this, layout, u"cmdok"_s, u"cmdquit"_s);
    connect(ok, &QPushButton::clicked, this, &choiceprepo::ok);
    connect(quit, &QPushButton::clicked, this, &choiceprepo::quit);
}

bool choiceprepo::Init(const QVariantList &)
{
    setPcondflag(framework::CondEditing);
    // Emptied at the start, so a window closed without OK leaves the same answer as quit.
    setPkeyvalue(QString());
    return session() != nullptr;
}

void choiceprepo::ok()
{
    // Comes first: when the check refuses, the window stays open and the key value is untouched.
    if (!checkLeaving())
        return;
    // Cutting before padding gives a length of ten whatever was typed: "A12" gains seven blanks, a
    // longer text loses its tail. An empty box confirmed here gives ten blanks, which is not the
    // empty text of quit.
    setPkeyvalue(engine::big5::pad(engine::big5::cut(m_number->value(), 10), 10));
    release();
}

void choiceprepo::quit()
{
    setPkeyvalue(QString());
    release();
}

void registerRequisitionDialogs()
{
    // These two names have to equal the dialog names in the fill tables above; the kind alone
    // tells the two windows apart.
    framework::registerWindow(u"pogoodadd"_s,
                              [] { return new documents::goodadd(documents::goodadd::Kind::Requisition); });
    framework::registerWindow(u"ipgoodadd"_s,
                              [] { return new documents::goodadd(documents::goodadd::Kind::Purchase); });
    documents::LineRemarkKind remark{u"preitemrem"_s, kRequisitionLines.toString(), u"rem"_s, kRequisitionRemarkWidth,
                                     false};
    remark.caption = u"請購明細備註欄位輸入視窗"_s;
    remark.label = u"備　　註"_s;
    documents::registerLineRemarkDialog(remark);
    framework::registerWindow(u"choiceprepo"_s, [] { return new choiceprepo; });
}

} // namespace purchasing
