// The function templates come from the menus: one row per bar with a rights cell, as the login reads the
// cells, and the editor fills a new user's list from the template of the layout in the settings.

#include "userfixture.h"

#include "navigation/menus.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;
using framework::cmdmenu;

namespace usertest {
namespace {

// Every bar of a menu with a cell the login can fill, as "pp-bb prompt".
void barsWithCells(const QList<navigation::BarDef> &bars, QSet<QString> *out)
{
    for (const navigation::BarDef &b : bars) {
        const bool function = b.kind != navigation::BarKind::Help && b.kind != navigation::BarKind::Exit &&
                              b.kind != navigation::BarKind::Inert;
        if (function && b.pad >= 1 && b.pad <= 60 && b.bar >= 1 && b.bar <= 200)
            out->insert(u"%1-%2"_s.arg(b.pad, 2, 10, QChar(u'0')).arg(b.bar, 2, 10, QChar(u'0')));
        barsWithCells(b.children, out);
    }
}

TEST(RightsTemplates, EachTemplateListsEveryFunctionOfItsMenuOnceByItsCell)
{
    struct Case
    {
        QString layout, templateName, menu, passwordCell;
    };
    const QList<Case> cases{{u"001"_s, u"menuitem"_s, u"mmenu"_s, u"15-03"_s},
                            {u"010"_s, u"menuitem1"_s, u"mmenu1"_s, u"10-03"_s},
                            {u"100"_s, u"menuitem2"_s, u"mmenu2"_s, QString()}};
    const QRegularExpression cell(u"^\\d\\d-\\d\\d$"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.templateName.toStdString());
        EXPECT_EQ(maintenance::templateNameForLayout(c.layout), c.templateName);
        const QList<TemplateRow> rows = maintenance::menuTemplate(c.templateName);
        ASSERT_FALSE(rows.isEmpty());
        QSet<QString> cells;
        for (const TemplateRow &r : rows) {
            EXPECT_TRUE(cell.match(r.funno).hasMatch()) << r.funno.toStdString();
            EXPECT_FALSE(r.funname.trimmed().isEmpty()) << r.funno.toStdString();
            EXPECT_EQ(r.funno.left(2).toInt(), r.menucol);
            cells.insert(r.funno);
        }
        EXPECT_EQ(cells.size(), rows.size()) << "a cell listed twice";
        QSet<QString> expected;
        const navigation::MenuDef *menu = navigation::menuDef(c.menu);
        ASSERT_TRUE(menu);
        for (const navigation::PadDef &p : menu->pads)
            barsWithCells(p.bars, &expected);
        EXPECT_EQ(cells, expected);
        if (!c.passwordCell.isEmpty()) {
            const auto it =
                std::find_if(rows.begin(), rows.end(), [&](const TemplateRow &r) { return r.funno == c.passwordCell; });
            ASSERT_NE(it, rows.end());
            EXPECT_EQ(it->funname, u"系統密碼設定"_s);
        }
    }
    EXPECT_TRUE(maintenance::templateNameForLayout(u"011"_s).isEmpty());
    EXPECT_TRUE(maintenance::menuTemplate(u"menuitem9"_s).isEmpty());
}

// The editor with the templates the menus give (no test template).
class MenuTemplateEditorTest : public UserEditorTest
{
protected:
    void SetUp() override
    {
        UserEditorTest::SetUp();
        maintenance::setTemplateSource({});
    }
};

TEST_F(MenuTemplateEditorTest, NewFillsTheListFromTheLayoutsTemplate)
{
    struct Case
    {
        QString layout; // positions 253, 262, 374
        QString templateName;
    };
    const QList<Case> cases{
        {u"001"_s, u"menuitem"_s}, {u"010"_s, u"menuitem1"_s}, {u"100"_s, u"menuitem2"_s}, {u"011"_s, QString()}};
    maintenance::usermark *w = openEditor();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout.toStdString());
        runtime::Settings::instance().setMark(u'1', 253, 1, c.layout.mid(0, 1));
        runtime::Settings::instance().setMark(u'1', 262, 1, c.layout.mid(1, 1));
        runtime::Settings::instance().setMark(u'1', 374, 1, c.layout.mid(2, 1));
        press(w->toolbar(), cmdmenu::New);
        const QList<TemplateRow> rows = maintenance::menuTemplate(c.templateName);
        const QStringList shown = gridRows(w);
        ASSERT_EQ(shown.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(shown.at(i), rows.at(i).funno + u' ' + rows.at(i).funname + u" 1111111111"_s);
        press(w->toolbar(), cmdmenu::Undo);
    }
}

} // namespace
} // namespace usertest
