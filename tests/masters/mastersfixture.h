#pragma once

// The master windows' tests: the main database in a temporary data folder with this layer's windows
// registered, a recording message UI and helpers to open windows by their registered names.

#include "framework/gridfixture.h"

#include "masters/codetablewindows.h"

#include <QComboBox>

namespace masterstest {

using namespace Qt::StringLiterals;

class MastersTest : public doctest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        masters::registerCodeTableWindows();
        runtime::env().setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30)); });
        runtime::env()._xtoday = QDate(2026, 3, 14);
    }
    void TearDown() override
    {
        DocumentTest::TearDown();
        runtime::env().setClock({});
    }

    // Opens a window by the name the menus use, as the menus do (pad and bar), and makes it the active one.
    template <typename W> W *openNamed(const QString &name, const QVariantList &args = {5, 4})
    {
        auto *w = qobject_cast<W *>(framework::createWindow(name));
        EXPECT_TRUE(w) << name.toStdString();
        if (!w)
            return nullptr;
        m_windows.push_back(w);
        EXPECT_TRUE(w->open(args));
        gridtest::activate(w);
        return w;
    }

    // The rows of a table in file order, each as its fields' texts joined by ":", rows joined by blanks.
    std::string stored(const QString &table, const QStringList &fields)
    {
        QStringList out;
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(table);
        for (bool more = t->first(); more; more = t->next()) {
            QStringList row;
            for (const QString &f : fields) {
                const engine::FieldDef *def = t->field(f);
                row << (def && def->type == engine::FieldType::Numeric ? plain(t->number(f)) : t->text(f));
            }
            out << row.join(u':');
        }
        return out.join(u' ').toStdString();
    }
};

// Types into a grid cell as a user does; a cell with a drop-down list is typed into the list's text.
inline void typeCell(framework::sgrid *grid, int row, int column, const QString &text)
{
    grid->setFocus(Qt::OtherFocusReason);
    grid->activateCell(row, column);
    grid->edit(grid->currentIndex());
    QWidget *focus = QApplication::focusWidget();
    QLineEdit *editor = qobject_cast<QLineEdit *>(focus);
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        editor = combo->lineEdit();
    ASSERT_TRUE(editor) << "no cell editor at " << row << "," << column;
    editor->selectAll();
    editor->insert(text);
    QTest::keyClick(focus, Qt::Key_Return);
}

} // namespace masterstest
