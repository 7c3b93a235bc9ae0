#pragma once

// Windows and helpers for the tests of the grid panels, the list toolbar and the phrase book.

#include "documentfixture.h"

#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"

#include <QLineEdit>
#include <QtTest/QTest>

namespace gridtest {

using namespace Qt::StringLiterals;

// A document's lines in a browse grid: header OUTP_V on the document, lines OPITEM_V (table buffering) shown in
// `xbrowse1` with the columns line_no, goodno, rem.
class LinesWindow : public framework::stdforms
{
public:
    explicit LinesWindow(engine::Database &db, const QString &lines = u"OPITEM_V"_s)
        : stdforms(u"testlines"_s), m_db(db), m_lines(lines)
    {
        setCaption(u"測試明細"_s);
        auto *layout = new QVBoxLayout(this);
        grid = new framework::xbrowse(this);
        grid->setPbrowselect(u"lines"_s);
        layout->addWidget(grid);
    }
    engine::ViewCursor *lines() const { return session()->viewCursor(u"lines"_s); }
    // The visible rows as "number:goods" (or the first two fields of a view without line numbers), joined by
    // blanks.
    std::string rows() const
    {
        QStringList out;
        engine::ViewCursor *v = lines();
        const bool numbered = v->fieldIndex(u"line_no"_s) >= 0;
        const int a = numbered ? v->fieldIndex(u"line_no"_s) : 0;
        const int b = numbered ? v->fieldIndex(u"goodno"_s) : 1;
        const int keep = v->position();
        for (bool more = v->first(); more; more = v->next())
            out << (numbered ? v->number(u"line_no"_s).toString(0) : v->value(a).toString().trimmed()) + u":"_s +
                       v->value(b).toString().trimmed();
        if (keep >= 0)
            v->goPosition(keep);
        return out.join(u' ').toStdString();
    }
    framework::xbrowse *grid;

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        session()->useView(u"OUTP_V"_s, QString(), engine::Buffering::Row);
        session()->useView(m_lines, u"lines"_s, engine::Buffering::Table);
    }

private:
    engine::Database &m_db;
    QString m_lines;
};

// Makes a window the active one, so focus moves as with a user.
inline void activate(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

// Types a text into a cell of a grid as a user does: the cell's editor opened, the text typed, Enter.
inline void typeCell(framework::sgrid *grid, int row, int column, const QString &text)
{
    grid->setFocus(Qt::OtherFocusReason);
    grid->activateCell(row, column);
    grid->edit(grid->currentIndex());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no cell editor at " << row << "," << column;
    editor->selectAll();
    editor->insert(text);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace gridtest
