// The cheque details of receipts and payments (cashckin, cashckot) over the current row of the document's header
// view, opened from a document window's session and driven by keys.
#include "findfixture.h"

#include "documents/chequedetails.h"
#include "framework/boxmasks.h"
#include "framework/inputgate.h"
#include "runtime/dates.h"
#include "support/keyboard.h"

#include <QCheckBox>

namespace {

using namespace Qt::StringLiterals;
using documents::ChequeDetailsDialog;

class ChequeDetails : public findtest::FindTest
{
protected:
    void SetUp() override
    {
        FindTest::SetUp();
        documents::registerChequeDialog(documents::receiptChequeDialog());
        documents::registerChequeDialog(documents::paymentChequeDialog());
        add(u"CASHIN"_s, {{u"cashino"_s, u"R1"_s}, {u"checkno"_s, u"K0"_s}, {u"cashday"_s, findtest::dec("3")}});
        m_header = session().useView(u"CASHIN_V"_s);
        ASSERT_TRUE(m_header && m_header->rowCount() == 1);
    }
    // Opens the dialog of `name` from the window in `state`; `user` acts on it once it shows and closes it.
    void open(const QString &name, int state, const std::function<void(ChequeDetailsDialog *)> &user)
    {
        opener->setPcondflag(state);
        bool acted = false;
        testsupport::whenModalShows([&](QWidget *w) {
            auto *d = qobject_cast<ChequeDetailsDialog *>(w);
            ASSERT_TRUE(d);
            acted = true;
            user(d);
            if (!d->isReleased())
                testsupport::click(d->okButton());
        });
        framework::callWindow(name, {state}, opener);
        EXPECT_TRUE(acted);
    }
    static QString shown(ChequeDetailsDialog *d, const char *field)
    {
        return d->box(QString::fromLatin1(field))->value().trimmed();
    }
    static QString date(int month, int day) { return runtime::dtoc(QDate(2025, month, day)); }
    QString row() const
    {
        return u"%1|%2|%3|%4|%5"_s.arg(
            m_header->text(u"checkno"_s).trimmed(), runtime::dtoc(m_header->date(u"cashdate"_s)),
            m_header->number(u"cashday"_s).toString(0), runtime::dtoc(m_header->date(u"pcashdate"_s)),
            runtime::dtoc(m_header->date(u"paydate"_s)));
    }
    engine::ViewCursor *m_header = nullptr;
};

// While the receipt is browsed every box refuses input, keys change nothing and the empty date received stays
// empty; the boxes show the stored cheque.
TEST_F(ChequeDetails, BrowsingChangesNothing)
{
    const QString before = row();
    open(u"cashckin"_s, 2, [&](ChequeDetailsDialog *d) {
        EXPECT_EQ(d->caption(), u"應收票據輸入視窗"_s);
        EXPECT_EQ(shown(d, "checkno"), u"K0"_s);
        EXPECT_EQ(shown(d, "cashday"), u"3"_s);
        for (const char *f : {"checkno", "cashdate", "checkpay", "paybank", "paydate", "cashday"})
            EXPECT_FALSE(framework::InputGate::takesEntry(d->box(QString::fromLatin1(f))->text1())) << f;
        EXPECT_FALSE(framework::InputGate::takesEntry(d->outplaceBox()));
        if (testsupport::focused()) {
            testsupport::type(u"99"_s);
            testsupport::key(Qt::Key_Tab);
        }
        EXPECT_TRUE(framework::isBlankDate(d->box(u"paydate"_s)->value()));
    });
    EXPECT_EQ(row(), before);
    EXPECT_FALSE(m_header->date(u"paydate"_s).isValid());
}

// Adding a payment: the date issued is the working date at the opening, the due date becomes the working date when
// its box is entered and then takes what is typed; 1 March and 10 days give 11 March, kept after the due date is
// changed to 5 March until the days box is left again (15 March). Undo of the document drops the details.
TEST_F(ChequeDetails, ExpectedDateOnlyWhenTheDaysBoxIsLeft)
{
    m_header->appendRow();
    engine::ViewCursor *payment = session().useView(u"CASHOUT_V"_s);
    ASSERT_TRUE(payment);
    payment->appendRow();
    const QString today = runtime::dtoc(runtime::env()._xtoday);
    open(u"cashckot"_s, 1, [&](ChequeDetailsDialog *d) {
        EXPECT_EQ(d->caption(), u"應付票據輸入視窗"_s);
        EXPECT_EQ(d->box(u"paydate"_s)->caption(), u"付票日期"_s);
        EXPECT_EQ(shown(d, "paydate"), today);
        testsupport::retype(d->box(u"checkno"_s)->text1(), u"K1"_s);
        testsupport::key(Qt::Key_Tab);
        EXPECT_EQ(shown(d, "cashdate"), today); // entered empty
        testsupport::retype(d->box(u"cashdate"_s)->text1(), date(3, 1));
        testsupport::key(Qt::Key_Tab);
        testsupport::type(u"900"_s);
        for (int i = 0; i < 4; ++i) // bank, date issued, out of town, to the days
            testsupport::key(Qt::Key_Tab);
        ASSERT_EQ(testsupport::focused(), d->box(u"cashday"_s)->text1());
        testsupport::type(u"10"_s);
        testsupport::key(Qt::Key_Tab);
        EXPECT_EQ(shown(d, "pcashdate"), date(3, 11));
        testsupport::retype(d->box(u"cashdate"_s)->text1(), date(3, 5));
        for (int i = 0; i < 5; ++i)
            testsupport::key(Qt::Key_Tab);
        ASSERT_EQ(testsupport::focused(), d->box(u"cashday"_s)->text1());
        EXPECT_EQ(shown(d, "pcashdate"), date(3, 11));
        testsupport::key(Qt::Key_Tab);
        EXPECT_EQ(shown(d, "pcashdate"), date(3, 15));
    });
    EXPECT_EQ(payment->text(u"checkno"_s).trimmed(), u"K1"_s);
    EXPECT_EQ(payment->date(u"cashdate"_s), QDate(2025, 3, 5));
    EXPECT_EQ(payment->date(u"pcashdate"_s), QDate(2025, 3, 15));
    EXPECT_EQ(payment->number(u"checkpay"_s), engine::Decimal::fromInt(900));
    EXPECT_EQ(payment->date(u"paydate"_s), runtime::env()._xtoday);

    // Undo of the document (its views reverted) drops every detail the dialog wrote.
    payment->tableRevert(true);
    EXPECT_EQ(payment->rowCount(), 0);
}

// Editing a stored receipt: what the dialog writes stays in the window's row until its save; Undo (the header view
// reverted) gives back the stored cheque.
TEST_F(ChequeDetails, UndoDropsTheDetails)
{
    open(u"cashckin"_s, 3, [&](ChequeDetailsDialog *d) {
        testsupport::retype(d->box(u"checkno"_s)->text1(), u"K2"_s);
        for (int i = 0; i < 5; ++i) // due date, amount, bank, date received, out of town
            testsupport::key(Qt::Key_Tab);
        ASSERT_EQ(testsupport::focused(), d->outplaceBox());
        testsupport::key(Qt::Key_Space);
    });
    EXPECT_EQ(m_header->text(u"checkno"_s).trimmed(), u"K2"_s);
    EXPECT_TRUE(m_header->value(u"outplace"_s).toBool());
    EXPECT_EQ(db().scalar(u"SELECT checkno FROM CASHIN"_s).toString(), u"K0"_s);
    m_header->tableRevert(true);
    EXPECT_EQ(m_header->text(u"checkno"_s).trimmed(), u"K0"_s);
    EXPECT_FALSE(m_header->value(u"outplace"_s).toBool());
    EXPECT_FALSE(m_header->date(u"paydate"_s).isValid());
}

} // namespace
