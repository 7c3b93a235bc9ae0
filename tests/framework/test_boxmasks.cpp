// What the entry boxes take as a clerk types: dates only in the date format's digit places and no impossible
// date, numbers only in their mask, no more Big5 bytes than the box holds; and Enter going on to the next control.

#include "engine/catalogue.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "framework/stdforms.h"
#include "runtime/settings.h"
#include "support/keyboard.h"
#include "support/runtimestate.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

engine::FieldDef field(engine::FieldType type, int width, int decimals = 0)
{
    engine::FieldDef f;
    f.name = u"f"_s;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

// A dialog in the editing state with one box of each kind, in this tab order.
class EntryWindow : public framework::stdforms
{
public:
    EntryWindow() : stdforms(u"entrytest"_s)
    {
        setPcondflag(framework::CondEditing);
        auto *layout = new QVBoxLayout(this);
        auto line = [&](const QString &name) {
            auto *box = new framework::getkey(name, this);
            box->setObjectName(name);
            layout->addWidget(box);
            return box->text1();
        };
        code = new framework::fgetkey(this);
        code->setObjectName(u"code"_s);
        code->acceptMissingCodes(true);
        code->text1()->setMaxLength(10); // the box's own limit
        layout->addWidget(code);
        date = line(u"date"_s);
        framework::setDateMask(date);
        amount = line(u"amount"_s);
        framework::fitToField(amount, field(engine::FieldType::Numeric, 10, 4));
        whole = line(u"whole"_s);
        framework::fitToField(whole, field(engine::FieldType::Numeric, 10, 0));
        idno = line(u"idno"_s);
        framework::fitToField(idno, field(engine::FieldType::Char, 8));
        auto *shown = new QLineEdit(this); // shows a value only, as a customer's name beside its code
        shown->setObjectName(u"shown"_s);
        shown->setReadOnly(true);
        layout->addWidget(shown);
        list = new framework::combo(this);
        list->setObjectName(u"list"_s);
        list->setEditable(true);
        layout->addWidget(list);
        counter = new framework::spin(this);
        counter->setObjectName(u"counter"_s);
        layout->addWidget(counter);
        tick = new framework::chkbox(this);
        tick->setObjectName(u"tick"_s);
        layout->addWidget(tick);
        memo = new framework::textget(this);
        memo->setObjectName(u"memo"_s);
        layout->addWidget(memo);
        own = line(u"own"_s);
        framework::InputGate::keepEnter(own);
        ok = new framework::scmdbtn(u"確定"_s, this);
        ok->setObjectName(u"okbtn"_s);
        ok->setDefault(true);
        ok->setVisible(false);
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] { ++oks; });
    }

    framework::fgetkey *code;
    QLineEdit *date, *amount, *whole, *idno, *own;
    framework::combo *list;
    framework::spin *counter;
    framework::chkbox *tick;
    framework::textget *memo;
    framework::scmdbtn *ok;
    int oks = 0;
};

class BoxMasks : public ::testing::Test
{
protected:
    void open(const QString &dateFormat = u"0"_s)
    {
        runtime::Settings::instance().setMark(u'1', 31, 1, dateFormat);
        w = new EntryWindow;
        ASSERT_TRUE(w->open());
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override
    {
        if (w)
            w->release();
        testsupport::settle();
    }
    testsupport::ScopedRuntimeState m_state;
    QPointer<EntryWindow> w;
};

TEST_F(BoxMasks, ADateBoxTakesOnlyDigitsInTheFormatAndRefusesAnImpossibleDate)
{
    struct Case
    {
        const char *format;
        const char16_t *typed;
        const char16_t *shown; // what the box shows after typing
        bool accepted;
    };
    const Case cases[] = {
        {"0", u"0114.02.28", u"0114.02.28", true},
        {"0", u"114.02.30", u"114 .02.30", false},     // a separator moves on to the next part
        {"0", u"2025-02-30", u"2025.02.30", false},    // a Western year is an era year 2025 here
        {"0", u"0115.12.28C002", u"0115.12.28", true}, // nothing past the last place
        {"0", u"0114ab.1x3.01", u"0114.13.01", false}, // letters are refused; month 13
        {"0", u"0114.02", u"0114.02.  ", false},       // a half-typed date is no date
        {"1", u"02/30/2025", u"02/30/2025", false},
        {"1", u"12/28/2025", u"12/28/2025", true},
        {"2", u"2025/02/29", u"2025/02/29", false},
        {"2", u"2024/02/29", u"2024/02/29", true},
        {"3", u"31/04/2025", u"31/04/2025", false},
        {"3", u"28/12/2025", u"28/12/2025", true},
        {"0", u"", u"    .  .  ", true}, // a blank date is let through
    };
    for (const Case &c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(std::string(c.format) + " " + typed.toStdString());
        testsupport::RealMessageBoxes boxes;
        open(QString::fromLatin1(c.format));
        testsupport::retype(w->date, typed);
        EXPECT_EQ(w->date->displayText(), QString::fromUtf16(c.shown));
        testsupport::key(Qt::Key_Return);
        if (c.accepted) {
            EXPECT_TRUE(testsupport::waitForFocus(u"amount"_s)) << "Enter goes on to the next box";
            EXPECT_EQ(boxes.count(), 0);
        } else {
            ASSERT_TRUE(boxes.waitForBoxes(1));
            EXPECT_EQ(boxes.texts().first().trimmed(), u"日期有誤,請檢查!"_s);
            testsupport::settle();
            EXPECT_TRUE(testsupport::waitForFocus(u"date"_s)) << "the focus stays in the date box";
            EXPECT_EQ(w->date->displayText(), QString::fromUtf16(c.shown)) << "the typed date stays to be mended";
            // Tab is refused the same way, once per attempt.
            testsupport::key(Qt::Key_Tab);
            ASSERT_TRUE(boxes.waitForBoxes(2));
            EXPECT_TRUE(testsupport::waitForFocus(u"date"_s));
        }
        w->release();
        testsupport::settle();
    }
}

TEST_F(BoxMasks, NumbersAndTextsStopAtWhatTheBoxHolds)
{
    open();
    struct Case
    {
        const char *box;
        const char16_t *typed;
        const char16_t *kept;
    };
    const Case cases[] = {
        {"amount", u"12abc3.45678", u"123.4567"}, // N(10,4): letters refused, four decimals
        {"amount", u"1.2.3", u"1.23"},            // one point
        {"amount", u"-123456.5", u"-12345.5"},    // five whole digits, a sign in front
        {"whole", u"1a2b3", u"123"},              // N(10,0)
        {"whole", u"abc", u""},
        {"whole", u"4.5", u"45"},                      // no point without decimals
        {"idno", u"1234567890123456789", u"12345678"}, // C(8)
        {"idno", u"統一編號ABC", u"統一編號"},         // a Chinese character takes two bytes
        {"idno", u"AB統一編號", u"AB統一編"},
        {"code", u"客戶代號客戶代號", u"客戶代號客"}, // the box's own limit of 10 counts bytes too
        {"code", u"C0001234567", u"C000123456"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + QString::fromUtf16(c.typed).toStdString());
        QLineEdit *box = QString::fromLatin1(c.box) == u"code"_s
                             ? w->code->text1()
                             : w->findChild<framework::getkey *>(QString::fromLatin1(c.box))->text1();
        testsupport::retype(box, QString::fromUtf16(c.typed));
        EXPECT_EQ(box->text(), QString::fromUtf16(c.kept));
    }
}

TEST_F(BoxMasks, EnterGoesOnLikeTabExceptWhereItHasAMeaningOfItsOwn)
{
    open();
    // Through every one-line control in tab order (not into a box that only shows a value).
    testsupport::click(w->code->text1());
    ASSERT_TRUE(testsupport::waitForFocus(u"code"_s));
    for (const char *next : {"date", "amount", "whole", "idno", "list", "counter", "tick", "memo"}) {
        testsupport::key(Qt::Key_Return);
        EXPECT_TRUE(testsupport::waitForFocus(QString::fromLatin1(next))) << next;
    }
    // A multi-line box breaks the line; a box with an Enter of its own keeps the focus.
    testsupport::type(u"ab"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::type(u"cd"_s);
    EXPECT_EQ(w->memo->toPlainText(), u"ab\ncd"_s);
    EXPECT_TRUE(w->memo->hasFocus());
    testsupport::click(w->own);
    ASSERT_TRUE(testsupport::waitForFocus(u"own"_s));
    testsupport::key(Qt::Key_Return);
    testsupport::settle();
    EXPECT_TRUE(w->own->hasFocus());

    // With a default button (the OK of a search window), Enter in a box presses it and stays.
    w->ok->setVisible(true);
    testsupport::click(w->idno);
    ASSERT_TRUE(testsupport::waitForFocus(u"idno"_s));
    testsupport::key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w->oks, 1);
    EXPECT_TRUE(w->idno->hasFocus());
}

} // namespace
