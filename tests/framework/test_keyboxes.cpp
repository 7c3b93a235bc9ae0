#include "documentfixture.h"

#include "framework/inputgate.h"
#include "runtime/msgbox.h"
#include "support/waitlimit.h"

#include <QHash>

#include <QtTest/QTest>

using namespace Qt::StringLiterals;
using framework::bgetkey;
using framework::fgetkey;

namespace {

using doctest::DocumentTest;
using doctest::SearchStandIn;

// A window with a customer box (the class defaults), a main-key box on the sales numbers, a bare box over
// the customers and a plain box to move the focus to. Its session holds the customers table and the sales
// line view that the bare box stands in as a grid column.
class KeyWindow : public framework::stdforms
{
public:
    explicit KeyWindow(engine::Database &db) : stdforms(u"testkeys"_s), m_db(db)
    {
        auto *layout = new QVBoxLayout(this);
        customer = new fgetkey(this);
        customer->setObjectName(u"fgetkey2"_s);
        customer->setCaption(u"客戶代號"_s);
        number = new fgetkey(this);
        number->setObjectName(u"fgetkey1"_s);
        number->setSettings({u"seekoutp"_s, u"outp"_s, u"outpn"_s, u"tradeno"_s, 5, 20, true, {}});
        bare = new bgetkey(this);
        bare->setObjectName(u"bgetkey1"_s);
        other = new QLineEdit(this);
        other->setObjectName(u"other"_s);
        for (QWidget *w : std::initializer_list<QWidget *>{customer, number, bare, other})
            layout->addWidget(w);
        setPcondflag(framework::CondEditing);
    }

    fgetkey *customer = nullptr;
    fgetkey *number = nullptr;
    bgetkey *bare = nullptr;
    QLineEdit *other = nullptr;

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        session()->useTable(u"CTM"_s, u"ctm"_s);
        session()->useView(u"OUTP_V"_s, QString(), engine::Buffering::Row);
        session()->useView(u"OPITEM_V"_s, QString(), engine::Buffering::Table);
    }

private:
    engine::Database &m_db;
};

class KeyBoxTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"甲公司"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s}, {u"ctmname"_s, u"乙公司"_s}});
        addSales(2, 3);
        w = new KeyWindow(db());
        m_windows.push_back(w);
        ASSERT_TRUE(w->open());
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
    }

    // Registers the search window stand-in under the boxes' search window names.
    void searchAnswers(const QString &answer, std::function<void()> whileOpen = {})
    {
        for (const QString &name : {u"seekctm"_s, u"seekoutp"_s})
            framework::registerWindow(
                name, [this, answer, whileOpen] { return new SearchStandIn(answer, &search, whileOpen); });
    }
    void TearDown() override
    {
        framework::unregisterWindow(u"seekctm"_s);
        DocumentTest::TearDown();
    }

    KeyWindow *w = nullptr;
    SearchStandIn::Record search;
};

TEST_F(KeyBoxTest, LeavingCheckAcceptsOrRefusesTheCode)
{
    struct Case
    {
        bool mainKey;
        int state;
        QString value;
        bool accepted;
        QString message; // empty: none
    };
    const QString missing = u"此資料不在檔內"_s;
    const QString exists = u"此編號已存在檔內"_s;
    const Case cases[] = {
        {false, 3, u""_s, true, {}},           {false, 3, u"   "_s, true, {}},        // blanks only: no look-up
        {false, 7, u"NOPE"_s, true, {}},                                              // undoing
        {false, 3, u"C001"_s, true, {}},       {false, 3, u"C001      "_s, true, {}}, // trailing blanks do not count
        {false, 3, u"C00"_s, false, missing}, // the beginning of a code is not the code
        {false, 1, u"C009"_s, false, missing}, {true, 1, u"A001"_s, false, exists},
        {true, 1, u"B999"_s, true, {}}, // a new main key
        {true, 3, u"A001"_s, true, {}},        {true, 3, u"B999"_s, false, missing},
    };
    for (const Case &c : cases) {
        ui.reset();
        w->setPcondflag(c.state);
        fgetkey *box = c.mainKey ? w->number : w->customer;
        box->setValue(c.value);
        EXPECT_EQ(box->valid(), c.accepted) << c.value.toStdString() << " state " << c.state;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui.messages().isEmpty()) << c.value.toStdString();
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1) << c.value.toStdString();
        EXPECT_EQ(ui.messages().first().text, c.message);
        EXPECT_EQ(ui.messages().first().icon, runtime::MessageIcon::Stop);
        EXPECT_EQ(ui.messages().first().title, u"訊息視窗"_s);
        EXPECT_EQ(ui.messages().first().buttons, QList<int>{runtime::AnswerOk});
        EXPECT_EQ(box->value(), c.value); // the typed text stays
    }
}

TEST_F(KeyBoxTest, ExitConditionAcceptsMissingCodes)
{
    w->customer->acceptMissingCodes(true);
    w->customer->setValue(u"C999"_s);
    EXPECT_TRUE(w->customer->valid());
    // The empty account mask of the voucher lines: the first four characters blank.
    w->customer->setPexitcond([](const QString &v) { return v.left(4).trimmed().isEmpty(); });
    w->customer->setValue(u"    12"_s);
    EXPECT_TRUE(w->customer->valid());
    w->customer->setValue(u"1234"_s);
    EXPECT_FALSE(w->customer->valid());
    EXPECT_EQ(ui.texts(), QStringList{u"S此資料不在檔內"_s});
}

TEST_F(KeyBoxTest, MainKeyBoxTakesInputOnlyWhileAdding)
{
    const std::tuple<int, bool, bool> cases[] = {
        // state, main-key box accepts, other box accepts
        {1, true, true}, {2, false, false}, {3, false, true}, {4, false, false}, {7, false, false},
    };
    for (const auto &[state, mainAccepts, otherAccepts] : cases) {
        w->setPcondflag(state);
        EXPECT_EQ(w->number->core()->gate()->accepts(), mainAccepts) << state;
        EXPECT_EQ(w->customer->core()->gate()->accepts(), otherAccepts) << state;
        EXPECT_EQ(w->bare->core()->gate()->accepts(), otherAccepts) << state;
        EXPECT_EQ(w->customer->text1()->isReadOnly(), !otherAccepts) << state;
    }
}

TEST_F(KeyBoxTest, CodeFromTheSearchWindowIsTakenWithoutALookUp)
{
    searchAnswers(u"Z-NOT-IN-TABLE"_s);
    w->customer->setValue(u"C0 "_s);
    w->customer->openSearch();
    EXPECT_EQ(search.args, (QVariantList{u"C0 "_s, 5, 20})); // the untrimmed value
    EXPECT_EQ(search.openerMarker, u"WINDOWS"_s);
    EXPECT_EQ(w->customer->value(), u"Z-NOT-IN-TABLE"_s);
    EXPECT_EQ(w->pfuture2(), u"WINDOWS"_s);
    EXPECT_TRUE(w->customer->valid());
    EXPECT_TRUE(w->pfuture2().isEmpty());
    EXPECT_TRUE(ui.texts().isEmpty());
    // The marker is spent: the next check looks the code up.
    EXPECT_FALSE(w->customer->valid());
    EXPECT_EQ(ui.texts(), QStringList{u"S此資料不在檔內"_s});
}

TEST_F(KeyBoxTest, TextLeftAfterNoshowOrTypedOverTheCodeIsChecked)
{
    searchAnswers(u"NOSHOW"_s);
    w->customer->setValue(u"C77"_s);
    w->customer->openSearch();
    EXPECT_EQ(w->customer->value(), u"C77"_s);
    EXPECT_TRUE(w->pfuture2().isEmpty());
    EXPECT_FALSE(w->customer->valid());
    EXPECT_EQ(ui.texts(), QStringList{u"S此資料不在檔內"_s});

    ui.reset();
    searchAnswers(u"C001"_s);
    w->customer->openSearch();
    w->customer->setValue(u"C0019"_s); // typed over the code handed back
    EXPECT_FALSE(w->customer->valid());
    EXPECT_EQ(ui.texts(), QStringList{u"S此資料不在檔內"_s});
    EXPECT_TRUE(w->pfuture2().isEmpty());
}

TEST_F(KeyBoxTest, F2AndDoubleClickOpenTheSearchWindowOnlyWhileTheBoxTakesInput)
{
    searchAnswers(u"C002"_s);
    w->setPcondflag(framework::CondBrowsing);
    QTest::keyClick(w->customer->text1(), Qt::Key_F2);
    QTest::mouseDClick(w->customer->text1(), Qt::LeftButton);
    EXPECT_EQ(search.calls, 0);
    w->setPcondflag(framework::CondEditing);
    QTest::keyClick(w->customer->text1(), Qt::Key_F2);
    EXPECT_EQ(search.calls, 1);
    EXPECT_EQ(w->customer->value(), u"C002"_s);
    QTest::mouseDClick(w->bare, Qt::LeftButton);
    EXPECT_EQ(search.calls, 2);
    EXPECT_EQ(search.args.value(2), 5); // the bare box opens at column 5
    EXPECT_EQ(w->bare->text(), u"C002"_s);
}

TEST_F(KeyBoxTest, BareBoxPutsTheGridBackOnItsRow)
{
    engine::ViewCursor *lines = w->session()->viewCursor(u"opitem_v"_s);
    ASSERT_EQ(lines->rowCount(), 3);
    w->bare->setRestoreCursor(u"opitem_v"_s);
    lines->goPosition(2);
    searchAnswers(u"C001"_s, [lines] { lines->first(); });
    w->bare->openSearch();
    EXPECT_EQ(lines->position(), 2);
    // A row that is gone by then: the first row.
    searchAnswers(u"C001"_s, [lines] {
        lines->goPosition(2);
        lines->deleteRow();
    });
    w->bare->openSearch();
    EXPECT_EQ(lines->position(), 0);
    lines->tableRevert(true);
}

TEST_F(KeyBoxTest, LeadingBlankIsFoundOnlyByTheBareBox)
{
    w->customer->setValue(u" C001"_s);
    EXPECT_FALSE(w->customer->valid()); // the query compares the value as typed
    w->customer->setPquickseek(true);
    EXPECT_FALSE(w->customer->valid()); // the index look-up of the labelled box does not trim
    w->bare->setText(u" C001"_s);
    EXPECT_EQ(w->bare->valid(), 1);
    runtime::Settings::instance().setMark(u'1', 61, 1, u"1"_s); // the bare box queries untrimmed
    EXPECT_EQ(w->bare->valid(), 0);
}

TEST_F(KeyBoxTest, IndexLookUpLeavesTheTableOnTheRowFound)
{
    w->customer->setPquickseek(true);
    QString name;
    w->customer->core()->afterValid = [&] {
        name = w->session()->cursor(u"ctm"_s)->text(u"ctmname"_s);
        return true;
    };
    w->customer->setValue(u"C002"_s);
    EXPECT_TRUE(w->customer->valid());
    EXPECT_EQ(name, u"乙公司"_s);
    EXPECT_EQ(w->pshowfind(), w->session()->cursor(u"ctm"_s)->recno());
    EXPECT_TRUE(w->session()->tableCursor(u"ctm"_s)->order().isEmpty()); // its order is left alone
}

TEST_F(KeyBoxTest, UpperCasingKeepsTheCaret)
{
    runtime::Settings::instance().setMark(u'1', 80, 1, u"1"_s);
    QLineEdit *t = w->customer->text1();
    QTest::keyClicks(t, u"ab"_s);
    EXPECT_EQ(t->text(), u"AB"_s);
    t->setCursorPosition(1);
    QTest::keyClicks(t, u"c"_s);
    EXPECT_EQ(t->text(), u"ACB"_s);
    EXPECT_EQ(t->cursorPosition(), 2);
}

TEST_F(KeyBoxTest, RefusalOnLeavingGivesTheFocusBack)
{
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->customer->text1()->setFocus();
    QTest::keyClicks(w->customer->text1(), u"C404"_s);
    w->other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.texts(), QStringList{u"S此資料不在檔內"_s});
    EXPECT_EQ(QApplication::focusWidget(), w->customer->text1());
    // A toolbar action right after the refusal does not ask a second time.
    EXPECT_FALSE(w->checkLeaving());
    EXPECT_EQ(ui.texts().size(), 1);
}

TEST_F(KeyBoxTest, FunctionKeysWithoutTargetsDoNothing)
{
    w->setPfocus(5, QString());
    w->customer->text1()->setFocus();
    QTest::keyClick(w->customer->text1(), Qt::Key_F5);
    QTest::keyClick(w->customer->text1(), Qt::Key_F3); // no toolbar on this window
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
}

TEST_F(KeyBoxTest, EnglishTextsAndTheTouchScreenEmptying)
{
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    runtime::env()._xtouchmode = u"!"_s;
    fgetkey box(w);
    EXPECT_EQ(box.text1()->toolTip(), u"Browsable data under the mouse two"_s);
    EXPECT_EQ(box.caption(), u"欄位說明"_s);
    box.setValue(u"C404"_s);
    EXPECT_FALSE(box.valid());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, u"Numbers are not file"_s);
    EXPECT_EQ(ui.messages().first().title, u"Message window"_s);
    EXPECT_TRUE(box.value().isEmpty());
}

TEST_F(KeyBoxTest, BoundBoxWritesOnlyWhatTheUserEntered)
{
    engine::ViewCursor *header = w->session()->viewCursor(u"outp_v"_s);
    w->number->setControlSource(u"outp_v.tradeno"_s);
    framework::refreshForm(w);
    EXPECT_EQ(w->number->value(), u"A001"_s);

    w->setPcondflag(framework::CondAdding);
    header->appendRow();
    header->setValue(u"tradeno"_s, u"B100"_s); // a number the window drew
    framework::refreshForm(w);
    EXPECT_EQ(w->number->value(), u"B100"_s);
    EXPECT_TRUE(w->number->valid());
    EXPECT_EQ(header->text(u"tradeno"_s), u"B100"_s);
    QTest::keyClicks(w->number->text1(), u"X"_s);
    EXPECT_TRUE(w->number->valid());
    EXPECT_EQ(header->text(u"tradeno"_s), u"B100X"_s);
    header->tableRevert(false);
}

// Counts the paints that reach each watched widget.
class PaintCount : public QObject
{
public:
    explicit PaintCount(std::initializer_list<QWidget *> widgets)
    {
        for (QWidget *w : widgets) {
            m_counts[w] = 0;
            w->installEventFilter(this);
        }
    }
    int of(QWidget *w) const { return m_counts.value(w); }
    void reset()
    {
        for (auto i = m_counts.begin(); i != m_counts.end(); ++i)
            i.value() = 0;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++m_counts[static_cast<QWidget *>(o)];
        return false;
    }

private:
    QHash<QWidget *, int> m_counts;
};

// A refresh after the pointer moved repaints the box whose value changed, and only what changed: the form is
// not painted whole after each toolbar press.
TEST_F(KeyBoxTest, ARefreshRepaintsTheBoxThatChangedAndNotTheWholeForm)
{
    engine::ViewCursor *header = w->session()->viewCursor(u"outp_v"_s);
    w->number->setControlSource(u"outp_v.tradeno"_s);
    framework::refreshForm(w);
    PaintCount paints({w, w->number->text1(), w->other});
    // Qt paints every dirty part of a window at once: once a pixel asked for now is painted, nothing of the
    // opening is left to paint.
    w->update(QRect(0, 0, 1, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.of(w) > 0; }, testsupport::kEventTimeoutMs));
    paints.reset();

    ASSERT_TRUE(header->next());
    framework::refreshForm(w);
    EXPECT_EQ(w->number->value(), u"A002"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.of(w->number->text1()) > 0; }, testsupport::kEventTimeoutMs));
    EXPECT_EQ(paints.of(w->other), 0);
}

} // namespace
