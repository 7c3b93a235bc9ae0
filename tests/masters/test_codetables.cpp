// The code-table windows driven as a user does: opened by name, edited in the grid, saved, checked in the
// tables; the refusals of a save (repeated codes, a failing write) and the row buttons' line numbers.

#include "mastersfixture.h"

#include "framework/cmdmenu2.h"
#include "framework/fhelp.h"
#include "framework/sgrid.h"
#include "masters/codetable.h"
#include "support/keyboard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTimer>

using namespace Qt::StringLiterals;
using framework::cmdmenu2;
using masters::codetable;
using masterstest::typeCell;

namespace {

class CodeTableTest : public masterstest::MastersTest
{
protected:
    codetable *open(const QString &name) { return openNamed<codetable>(name); }
    static engine::ViewCursor *view(codetable *w) { return w->session()->viewCursor(w->member().alias); }
    static QString header(codetable *w, int column)
    {
        return w->xbrowse1()->grid1()->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
};

// The members whose two columns are typed as code and name.
struct TwoColumnCase
{
    const char *name;
    const char *table;
    const char *caption;
    const char *first;  // field of column 1
    const char *second; // field of column 2
    const char *topic;
    const char *row1[2];
    const char *row2[2];
    const char *stored; // after the first save, "first:second" per row
};

const TwoColumnCase kTwoColumn[] = {
    {"gkind",
     "GKIND",
     "產品類別建立系統",
     "line_no",
     "kindno",
     "CH06",
     {"01", "五金"},
     {"02", "文具"},
     "01:五金 02:文具"},
    {"stock", "STOCK", "庫別資料建立", "stno", "stname", "CH08", {"A1", "總倉"}, {"B2", "門市倉"}, "A1:總倉 B2:門市倉"},
    {"sales",
     "SALES",
     "業務員資料建立",
     "salesno",
     "salesname",
     "CH07",
     {"S01", "王大明"},
     {"S02", "李小華"},
     "S01:王大明 S02:李小華"},
    {"gunit", "GUNIT", "產品單位建立系統", "line_no", "unit", "", {"1", "箱"}, {"2", "個"}, "1:箱 2:個"},
};

class TwoColumnTest : public CodeTableTest, public ::testing::WithParamInterface<TwoColumnCase>
{
};

TEST_P(TwoColumnTest, TypesSavesDropsBlankRowsAndDeletesAClearedCode)
{
    const TwoColumnCase &c = GetParam();
    const QString table = QString::fromUtf8(c.table);
    const QStringList fields{QString::fromUtf8(c.first), QString::fromUtf8(c.second)};
    codetable *w = open(QString::fromUtf8(c.name));
    ASSERT_TRUE(w);
    cmdmenu2 *bar = w->cmdmenu1();
    EXPECT_EQ(w->caption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(w->fhelp1()->ptopic, QString::fromUtf8(c.topic));
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    for (cmdmenu2::Button b : {cmdmenu2::Save, cmdmenu2::Undo, cmdmenu2::Close, cmdmenu2::Edit})
        EXPECT_TRUE(bar->button(b)->isVisibleTo(w));
    for (cmdmenu2::Button b : {cmdmenu2::Print, cmdmenu2::Search, cmdmenu2::Adjust})
        EXPECT_FALSE(bar->button(b)->isVisibleTo(w));
    EXPECT_EQ(w->windowModality() == Qt::ApplicationModal, std::string(c.name) == "sales");

    bar->button(cmdmenu2::Edit)->click();
    framework::sgrid *g = w->xbrowse1()->grid1();
    ASSERT_EQ(view(w)->rowCount(), 1); // the empty table's first row
    typeCell(g, 0, 0, QString::fromUtf8(c.row1[0]));
    typeCell(g, 0, 1, QString::fromUtf8(c.row1[1])); // Enter on the last column goes down into a new row
    typeCell(g, 1, 0, QString::fromUtf8(c.row2[0]));
    typeCell(g, 1, 1, QString::fromUtf8(c.row2[1]));
    EXPECT_EQ(view(w)->rowCount(), 3); // a third row left blank
    bar->button(cmdmenu2::Save)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S存檔完畢!"_s});
    EXPECT_EQ(stored(table, fields), c.stored);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_FALSE(bar->button(cmdmenu2::Save)->isEnabled());

    // The code of the first row cleared: the save asks once and removes the row from the table.
    ui.reset();
    bar->button(cmdmenu2::Edit)->click();
    const QString key = std::string(c.name) == "gkind" || std::string(c.name) == "gunit" ? fields.at(1) : fields.at(0);
    const int keyColumn = key == fields.at(0) ? 0 : 1;
    typeCell(g, 0, keyColumn, QString());
    ui.answer({runtime::AnswerYes});
    bar->button(cmdmenu2::Save)->click();
    ASSERT_EQ(ui.texts().size(), 2);
    EXPECT_EQ(ui.texts().at(1), u"S存檔完畢!"_s);
    EXPECT_EQ(stored(table, fields).find(c.row1[1]), std::string::npos);
    EXPECT_NE(stored(table, fields).find(c.row2[1]), std::string::npos);
    EXPECT_EQ(view(w)->rowCount(), 1);

    bar->button(cmdmenu2::Close)->click();
    EXPECT_FALSE(w->isOpen());
}

INSTANTIATE_TEST_SUITE_P(Members, TwoColumnTest, ::testing::ValuesIn(kTwoColumn),
                         [](const auto &info) { return std::string(info.param.name); });

// Repeated codes: refused naming the code, nothing written, the entries kept and the list still in editing.
struct RepeatCase
{
    const char *name;
    const char *table;
    int keyColumn;
    int otherColumn;
    const char *code;
};

const RepeatCase kRepeats[] = {
    {"gkind", "GKIND", 1, 0, "五金"}, {"stock", "STOCK", 0, 1, "A1"}, {"curtype", "CURRENCY", 0, 2, "USD"},
    {"sales", "SALES", 0, 1, "S01"},  {"gunit", "GUNIT", 1, 0, "箱"},
};

class RepeatTest : public CodeTableTest, public ::testing::WithParamInterface<RepeatCase>
{
};

TEST_P(RepeatTest, ARepeatedCodeIsRefusedNamingItAndNothingIsWritten)
{
    const RepeatCase &c = GetParam();
    codetable *w = open(QString::fromUtf8(c.name));
    ASSERT_TRUE(w);
    cmdmenu2 *bar = w->cmdmenu1();
    framework::sgrid *g = w->xbrowse1()->grid1();
    bar->button(cmdmenu2::Edit)->click();
    // Two rows with the same code, the second with trailing blanks (blanks do not make codes differ).
    for (int row = 0; row < 2; ++row) {
        g->activateCell(row, 0);
        if (row == 1)
            QTest::keyClick(g, Qt::Key_Down);
        typeCell(g, row, c.keyColumn, QString::fromUtf8(c.code) + (row == 1 ? u"  "_s : QString()));
        typeCell(g, row, c.otherColumn, row == 0 ? u"1"_s : u"2"_s);
    }
    const qint64 rows = view(w)->rowCount();
    ASSERT_GE(rows, 2);
    bar->button(cmdmenu2::Save)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"W代號重複,無法存檔:"_s + QString::fromUtf8(c.code)});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1"_s.arg(QString::fromUtf8(c.table))), 0);
    EXPECT_EQ(view(w)->rowCount(), rows);
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_TRUE(bar->button(cmdmenu2::Save)->isEnabled());

    // The second code changed: the save goes through.
    ui.reset();
    typeCell(g, 1, c.keyColumn, u"X9"_s);
    bar->button(cmdmenu2::Save)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S存檔完畢!"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1"_s.arg(QString::fromUtf8(c.table))), 2);
}

INSTANTIATE_TEST_SUITE_P(Members, RepeatTest, ::testing::ValuesIn(kRepeats),
                         [](const auto &info) { return std::string(info.param.name); });

// Edit, a click on the first cell of the empty list and the code typed at once, as a clerk does: the code is kept
// whole.
TEST_F(CodeTableTest, TheFirstCodeTypedAtOnceAfterAClickIsKeptWhole)
{
    codetable *w = open(u"stock"_s);
    ASSERT_TRUE(w);
    ASSERT_TRUE(testsupport::activate(w));
    testsupport::alt('E');
    framework::sgrid *g = w->xbrowse1()->grid1();
    testsupport::clickCell(g, 0, 0);
    testsupport::type(u"A1"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(g->model()->index(0, 0).data().toString().trimmed(), u"A1"_s);
}

TEST_F(CodeTableTest, ConversionsKeyedByLineMayRepeatTheirUnits)
{
    add(u"GUNIT"_s, {{u"line_no"_s, 1}, {u"unit"_s, u"箱"_s}});
    add(u"GUNIT"_s, {{u"line_no"_s, 2}, {u"unit"_s, u"個"_s}});
    codetable *w = open(u"unitchg"_s);
    ASSERT_TRUE(w);
    cmdmenu2 *bar = w->cmdmenu1();
    framework::sgrid *g = w->xbrowse1()->grid1();
    EXPECT_EQ(w->caption(), u"產品單位換算建立系統"_s);
    const QStringList headers{u"項次"_s, u"銷貨值"_s, u"銷貨單位"_s, u"*"_s, u"庫存值"_s, u"庫存單位"_s};
    for (int i = 0; i < headers.size(); ++i)
        EXPECT_EQ(header(w, i), headers.at(i));
    bar->button(cmdmenu2::Edit)->click();
    engine::ViewCursor *v = view(w);
    ASSERT_EQ(v->rowCount(), 1);
    g->activateCell(0, 0);
    EXPECT_EQ(v->number(u"line_no"_s), engine::Decimal::fromInt(1)); // a zero line number takes its position
    EXPECT_EQ(g->model()->data(g->model()->index(0, 3), Qt::DisplayRole).toString(), u"="_s);
    EXPECT_FALSE(g->model()->flags(g->model()->index(0, 3)) & Qt::ItemIsEditable);

    // The unit columns offer the unit names in a drop-down list.
    g->activateCell(0, 2);
    g->edit(g->currentIndex());
    auto *combo = g->findChild<QComboBox *>();
    ASSERT_TRUE(combo);
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    EXPECT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered.contains(u"箱"_s) && offered.contains(u"個"_s));
    combo->setCurrentText(u"箱"_s);
    QTest::keyClick(combo, Qt::Key_Return);

    typeCell(g, 0, 1, u"1"_s);
    typeCell(g, 0, 2, u"箱"_s);
    typeCell(g, 0, 4, u"12"_s);
    typeCell(g, 0, 5, u"個"_s); // Enter on the last column: a new row
    g->activateCell(1, 0);
    EXPECT_EQ(v->number(u"line_no"_s), engine::Decimal::fromInt(2));
    typeCell(g, 1, 1, u"1"_s);
    typeCell(g, 1, 2, u"箱"_s);
    typeCell(g, 1, 4, u"24"_s);
    typeCell(g, 1, 5, u"個"_s);
    // A third row with a sales unit but no stock unit is dropped at save.
    typeCell(g, 2, 2, u"箱"_s);
    bar->button(cmdmenu2::Save)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S存檔完畢!"_s});
    EXPECT_EQ(stored(u"UNITCHG"_s, {u"line_no"_s, u"pquan2"_s, u"punit1"_s, u"pquan1"_s, u"unit"_s}),
              "1:1:箱:12:個 2:1:箱:24:個");
}

TEST_F(CodeTableTest, CurrencyFormSetIsSalesAndAChangedRateIsDated)
{
    add(u"CURRENCY"_s, {{u"curtype"_s, u"USD"_s}, {u"exrate"_s, doctest::dec(u"30.5"_s)}, {u"curname"_s, u"美金"_s}});
    codetable *w = open(u"curtype"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->formSetName(), u"sales"_s);
    EXPECT_EQ(w->caption(), u"幣別資料建立"_s);
    EXPECT_EQ(w->fhelp1()->ptopic, u"CH09"_s);
    EXPECT_EQ(header(w, 1), u"匯        率"_s);
    cmdmenu2 *bar = w->cmdmenu1();
    framework::sgrid *g = w->xbrowse1()->grid1();
    bar->button(cmdmenu2::Edit)->click();
    EXPECT_FALSE(g->model()->flags(g->model()->index(0, 3)) & Qt::ItemIsEditable); // the date is read only
    // The rate's mask: five digits before the point, four after; other text is refused by the cell.
    for (const QString &refused : {u"123456"_s, u"1.23456"_s, u"abc"_s})
        typeCell(g, 0, 1, refused);
    ASSERT_TRUE(view(w)->goPosition(0));
    EXPECT_EQ(view(w)->number(u"exrate"_s), engine::Decimal::fromString(u"30.5"_s));
    typeCell(g, 0, 1, u"31.25"_s);
    QTest::keyClick(g, Qt::Key_Down);
    typeCell(g, 1, 0, u"JPY"_s);
    typeCell(g, 1, 1, u"0.21"_s);
    typeCell(g, 1, 2, u"日圓"_s);
    bar->button(cmdmenu2::Save)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S存檔完畢!"_s});
    // The changed rate carries the working date; the currency added here has none.
    EXPECT_EQ(stored(u"CURRENCY"_s, {u"curtype"_s, u"exrate"_s, u"curname"_s, u"datadate"_s}),
              "USD:31.25:美金:2026-03-14 JPY:0.21:日圓:");
}

TEST_F(CodeTableTest, AFailedSaveKeepsEveryEntryForAnotherTry)
{
    add(u"STOCK"_s, {{u"stno"_s, u"A1"_s}, {u"stname"_s, u"總倉"_s}});
    ASSERT_TRUE(db().exec(u"CREATE TEMP TRIGGER refuse_stock BEFORE INSERT ON STOCK WHEN NEW.stno = 'BAD' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    codetable *w = open(u"stock"_s);
    ASSERT_TRUE(w);
    cmdmenu2 *bar = w->cmdmenu1();
    framework::sgrid *g = w->xbrowse1()->grid1();
    bar->button(cmdmenu2::Edit)->click();
    typeCell(g, 0, 1, u"中央倉"_s); // a change to the stored row
    typeCell(g, 1, 0, u"BAD"_s);
    typeCell(g, 1, 1, u"壞倉"_s);
    bar->button(cmdmenu2::Save)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"W存檔不成功!請重存!"_s});
    EXPECT_EQ(stored(u"STOCK"_s, {u"stno"_s, u"stname"_s}), "A1:總倉"); // rolled back: not even the first row
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    engine::ViewCursor *v = view(w);
    ASSERT_GE(v->rowCount(), 2);
    ASSERT_TRUE(v->goPosition(0));
    EXPECT_EQ(v->text(u"stname"_s), u"中央倉"_s);
    ASSERT_TRUE(v->goPosition(1));
    EXPECT_EQ(v->text(u"stno"_s), u"BAD"_s);

    // The entry corrected, the same edits saved.
    ui.reset();
    typeCell(g, 1, 0, u"B2"_s);
    bar->button(cmdmenu2::Save)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S存檔完畢!"_s});
    EXPECT_EQ(stored(u"STOCK"_s, {u"stno"_s, u"stname"_s}), "A1:中央倉 B2:壞倉");
}

TEST_F(CodeTableTest, F3InTheCodeColumnSavesAndF4Undoes)
{
    codetable *w = open(u"stock"_s);
    ASSERT_TRUE(w);
    cmdmenu2 *bar = w->cmdmenu1();
    framework::sgrid *g = w->xbrowse1()->grid1();
    bar->button(cmdmenu2::Edit)->click();
    typeCell(g, 0, 1, u"總倉"_s);
    auto pressInCode = [&](Qt::Key key, const QString &code) {
        g->setFocus(Qt::OtherFocusReason);
        g->activateCell(0, 0);
        g->edit(g->currentIndex());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        editor->insert(code);
        QTest::keyClick(editor, key);
        QCoreApplication::processEvents();
    };
    pressInCode(Qt::Key_F3, u"A1"_s);
    EXPECT_EQ(ui.texts(), QStringList{u"S存檔完畢!"_s});
    EXPECT_EQ(stored(u"STOCK"_s, {u"stno"_s, u"stname"_s}), "A1:總倉");
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);

    bar->button(cmdmenu2::Edit)->click();
    pressInCode(Qt::Key_F4, u"Z9"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(view(w)->rowCount(), 1);
    ASSERT_TRUE(view(w)->goPosition(0));
    EXPECT_EQ(view(w)->text(u"stno"_s), u"A1"_s); // undone
    EXPECT_EQ(stored(u"STOCK"_s, {u"stno"_s, u"stname"_s}), "A1:總倉");
}

TEST_F(CodeTableTest, AltSWithANameStillBeingTypedStoresIt)
{
    struct Case
    {
        const char *member;
        const char *table;
        QStringList fields;
        QStringList typed; // from column 1, one cell after the other by Tab; the last still in its editor
        const char *stored;
    };
    const Case cases[] = {
        {"stock", "STOCK", {u"stno"_s, u"stname"_s}, {u"A1"_s, u"總倉"_s}, "A1:總倉"},
        {"curtype", "CURRENCY", {u"curtype"_s, u"curname"_s}, {u"USD"_s, u"31"_s, u"美金"_s}, "USD:美金"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member);
        SetUp();
        ui.reset();
        codetable *w = open(QString::fromLatin1(c.member));
        ASSERT_TRUE(w);
        framework::sgrid *g = w->xbrowse1()->grid1();
        testsupport::alt('E');
        ASSERT_EQ(w->pcondflag(), framework::CondEditing);
        g->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(testsupport::waitFor([g] { return g->hasFocus(); }));
        g->activateCell(0, 0);
        for (qsizetype i = 0; i < c.typed.size(); ++i) {
            if (i > 0)
                testsupport::key(Qt::Key_Tab);
            ASSERT_EQ(g->activeColumn(), i);
            testsupport::type(c.typed.at(i));
        }
        ASSERT_TRUE(testsupport::cellEditor(g)) << "the last cell is still being typed";
        testsupport::alt('S');
        EXPECT_EQ(ui.texts(), QStringList{u"S存檔完畢!"_s});
        EXPECT_EQ(stored(QString::fromLatin1(c.table), c.fields), c.stored);
        TearDown();
    }
}

TEST_F(CodeTableTest, AnEmptyTableSavedUnchangedStoresNothing)
{
    codetable *w = open(u"gkind"_s);
    ASSERT_TRUE(w);
    w->cmdmenu1()->button(cmdmenu2::Edit)->click();
    EXPECT_EQ(view(w)->rowCount(), 1);
    w->cmdmenu1()->button(cmdmenu2::Save)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S存檔完畢!"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GKIND"_s), 0);
}

// The row buttons on five stored rows: numbered members renumber, the goods kinds keep their typed numbers.
struct RowButtonCase
{
    const char *name;
    const char *mark26;
    bool insert; // insert after row 3, else delete row 2
    const char *lines;
};

const RowButtonCase kRowButtons[] = {
    {"gunit", "0", true, "1 2 3 4 5 6"},     {"gunit", "0", false, "1 2 3 4"},     {"gunit", "1", false, "1 3 4 5"},
    {"unitchg", "0", true, "1 2 3 4 5 6"},   {"unitchg", "0", false, "1 2 3 4"},   {"unitchg", "1", false, "1 3 4 5"},
    {"gkind", "0", true, "01 02 03  04 05"}, {"gkind", "0", false, "01 03 04 05"},
};

class RowButtonTest : public CodeTableTest, public ::testing::WithParamInterface<RowButtonCase>
{
};

TEST_P(RowButtonTest, InsertAfterRowThreeAndDeleteRowTwo)
{
    const RowButtonCase &c = GetParam();
    const QString name = QString::fromUtf8(c.name);
    runtime::Settings::instance().setMark(u'1', 26, 1, QString::fromUtf8(c.mark26));
    for (int i = 1; i <= 5; ++i) {
        if (name == u"gunit"_s)
            add(u"GUNIT"_s, {{u"line_no"_s, i}, {u"unit"_s, u"U%1"_s.arg(i)}});
        else if (name == u"unitchg"_s)
            add(u"UNITCHG"_s, {{u"line_no"_s, i}, {u"punit1"_s, u"P%1"_s.arg(i)}, {u"unit"_s, u"U"_s}});
        else
            add(u"GKIND"_s, {{u"line_no"_s, u"%1"_s.arg(i, 2, 10, QChar(u'0'))}, {u"kindno"_s, u"K%1"_s.arg(i)}});
    }
    codetable *w = open(name);
    ASSERT_TRUE(w);
    w->cmdmenu1()->button(cmdmenu2::Edit)->click();
    engine::ViewCursor *v = view(w);
    ASSERT_TRUE(v->goPosition(c.insert ? 2 : 1));
    framework::xbrowse *grid = w->xbrowse1();
    (c.insert ? grid->scmdbtn1() : grid->scmdbtn2())->click();
    QStringList lines;
    for (bool more = v->first(); more; more = v->next())
        lines << (name == u"gkind"_s ? v->text(u"line_no"_s) : v->number(u"line_no"_s).toString(0));
    EXPECT_EQ(lines.join(u' ').toStdString(), c.lines);
    if (c.insert) {
        // The blank row is the fourth and is current.
        EXPECT_EQ(grid->grid1()->currentIndex().row(), 3);
        ASSERT_TRUE(v->goPosition(3));
        EXPECT_TRUE(v->text(name == u"gunit"_s ? u"unit"_s : name == u"gkind"_s ? u"kindno"_s : u"punit1"_s).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Members, RowButtonTest, ::testing::ValuesIn(kRowButtons), [](const auto &info) {
    return std::string(info.param.name) + (info.param.insert ? "_insert" : "_delete") + "_mark" + info.param.mark26;
});

TEST_F(CodeTableTest, TheCurrencyAndSalespersonWindowsShareAFormSetButOpenApart)
{
    EXPECT_EQ(framework::openWindowNamed(u"curtype"_s, {5, 5}), framework::WindowOpening::Opened);
    auto *currencies = qobject_cast<codetable *>(framework::stdforms::openWindow(u"sales"_s));
    ASSERT_TRUE(currencies);
    m_windows.push_back(currencies);
    EXPECT_EQ(currencies->caption(), u"幣別資料建立"_s);
    // The salesperson window is modal: the menu call returns once it is closed.
    QString seen;
    QTimer::singleShot(0, [&] {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            if (w != currencies && w->formSetName() == u"sales"_s) {
                seen = w->caption();
                qobject_cast<codetable *>(w)->cmdmenu1()->button(cmdmenu2::Close)->click();
            }
    });
    EXPECT_EQ(framework::openWindowNamed(u"sales"_s, {5, 6}), framework::WindowOpening::Opened);
    EXPECT_EQ(seen, u"業務員資料建立"_s);
    EXPECT_EQ(framework::openWindowNamed(u"curtype"_s, {5, 5}), framework::WindowOpening::Raised);
}

TEST_F(CodeTableTest, WithLoginOnAUserWithoutTheEditRightOnlyLooks)
{
    runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s);
    runtime::env().setUr(5, 7, u"1110111111"_s);
    codetable *w = openNamed<codetable>(u"stock"_s, {5, 7});
    ASSERT_TRUE(w);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->cmdmenu1()->button(cmdmenu2::Edit)->isVisibleTo(w));
    EXPECT_FALSE(w->cmdmenu1()->button(cmdmenu2::Edit)->isEnabled());
    EXPECT_TRUE(w->cmdmenu1()->button(cmdmenu2::Close)->isVisibleTo(w));
}

} // namespace
