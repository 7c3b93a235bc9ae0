// The grid copies each cell from a picture drawn once for its text, size, state and colours: whatever the grid shows
// (long and Chinese texts, the active row's colours, a coloured column, the focused cell, a disabled grid, a palette
// of its own, a value changed since the last paint), it looks as the style paints every cell itself, first and again.
// What one paint finds of the cursor it finds once, and each paint shows what the cursor holds then.
// A window of a grid, its headers and buttons looks through the program's style as through the platform's own. The
// grid's own lines take the pixels the toolkit's lines take, however the grid is scrolled, laid out or repainted.
// Another window's activation repaints the grid only where its look changes.

#include "framework/framestyle.h"
#include "gridfixture.h"
#include "pictures.h"
#include "support/keyboard.h"

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;
using gridtest::LinesWindow;

using picturetest::largestDifference;

class GridPictureTest : public doctest::DocumentTest
{
protected:
    LinesWindow *openLines()
    {
        add(u"OUTP"_s, {{u"tradeno"_s, u"A001"_s}});
        const QStringList remarks = {u"短"_s, u"寄櫃商品備註，長過欄寬的一段文字會被截短顯示"_s, QString(),
                                     u"Mixed 中英 text 123.45"_s, u"短"_s};
        for (int l = 1; l <= remarks.size(); ++l)
            add(u"OPITEM"_s, {{u"tradeno"_s, u"A001"_s},
                              {u"line_no"_s, l},
                              {u"goodno"_s, u"G%1"_s.arg(l)},
                              {u"rem"_s, remarks.at(l - 1)}});
        auto *w = new LinesWindow(db());
        m_windows.push_back(w);
        EXPECT_TRUE(w->open());
        w->resize(420, 260);
        gridtest::activate(w);
        w->session()->viewCursor(u"outp_v"_s)->first();
        w->lines()->requery();
        w->grid->setColumns({{u"line_no"_s, u"項次"_s, true, 40},
                             {u"goodno"_s, u"貨品編號"_s, true, 90},
                             {u"rem"_s, u"備註"_s, true, 150}});
        return w;
    }

    // The grid as painted now, and as the style paints each of its cells without pictures. Both of one state of the
    // grid: on a loaded desktop the window manager's activation, or the grid's own layout after its columns were
    // set, may come between them; then both are taken again, until the grid painted through its pictures before
    // and after the other is the same.
    static std::pair<QImage, QImage> pictures(framework::sgrid *grid)
    {
        QAbstractItemDelegate *own = grid->itemDelegate();
        for (;;) {
            const QImage copied = grid->grab().toImage();
            QStyledItemDelegate styled;
            grid->setItemDelegate(&styled);
            const QImage drawn = grid->grab().toImage();
            grid->setItemDelegate(own);
            if (grid->grab().toImage() == copied)
                return {copied, drawn};
            testsupport::settle();
        }
    }
};

TEST_F(GridPictureTest, EveryCellLooksAsTheStylePaintsIt)
{
    LinesWindow *w = openLines();
    framework::sgrid *grid = w->grid->grid1();
    struct Step
    {
        const char *name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as opened", [] {}},
        {"the active row's colours",
         [&] { w->grid->model()->setRowColors(QColor(128, 255, 255), QColor(255, 255, 255)); }},
        {"the active cell moved", [&] { grid->activateCell(3, 2); }},
        {"focused",
         [&] {
             grid->setFocus(Qt::TabFocusReason);
             EXPECT_TRUE(testsupport::waitFor([&] { return grid->hasFocus(); }));
         }},
        {"a coloured column", [&] { w->grid->model()->setColumnColors(1, QColor(255, 255, 192), std::nullopt); }},
        {"a value changed",
         [&] {
             engine::ViewCursor *lines = w->lines();
             lines->goPosition(1);
             lines->setValue(u"rem"_s, u"改過的備註"_s);
             grid->reloadRows();
         }},
        {"a palette of its own",
         [&] {
             QPalette palette = grid->palette();
             palette.setColor(QPalette::Base, QColor(240, 248, 255));
             palette.setColor(QPalette::Text, QColor(0, 0, 128));
             palette.setColor(QPalette::Highlight, QColor(200, 80, 0));
             grid->setPalette(palette);
         }},
        {"disabled", [&] { grid->setEnabled(false); }},
    };
    QImage before;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Twice: drawn into the pictures the first time where the cell is new, copied from them the second.
        for (int time = 0; time < 2; ++time) {
            const auto [copied, drawn] = pictures(grid);
            EXPECT_EQ(largestDifference(copied, drawn), 0);
            if (time == 0 && !before.isNull() && std::string(step.name) != "focused") {
                EXPECT_GT(largestDifference(drawn, before), 0) << "the step changes what the grid shows";
            }
            before = drawn;
        }
    }
}

// A reload repaints the column header only where it changed: reloaded as it was, the header is not repainted; with a
// caption, a width, a header colour or the columns' order changed, or scrolled sideways, it is; and whatever was
// repainted or not, the window shows what it looks like drawn afresh.
TEST_F(GridPictureTest, AReloadRepaintsTheColumnHeaderOnlyWhereItChanged)
{
    LinesWindow *w = openLines();
    framework::sgrid *grid = w->grid->grid1();
    framework::CursorModel *model = w->grid->model();
    QWidget *header = grid->horizontalHeader()->viewport();
    const QList<framework::CursorModel::Column> columns = model->columns();
    ASSERT_TRUE(picturetest::paintedChange(w, [] {}));
    picturetest::PaintCount paints(w);
    struct Step
    {
        const char *name;
        std::function<void()> change;
        bool repainted;
    };
    const Step steps[] = {
        {"reloaded", [&] { grid->reloadRows(); }, false},
        {"reloaded after a value changed",
         [&] {
             w->lines()->goPosition(0);
             w->lines()->setValue(u"rem"_s, u"改過"_s);
             model->reload();
             grid->reloadRows();
         },
         false},
        {"a caption changed",
         [&] {
             QList<framework::CursorModel::Column> changed = columns;
             changed[1].caption = u"貨號"_s;
             model->setColumns(changed);
         },
         true},
        {"the captions back, reloaded", [&] { model->setColumns(columns); }, true},
        {"reloaded again", [&] { grid->reloadRows(); }, false},
        {"a width changed",
         [&] {
             QList<framework::CursorModel::Column> wider = columns;
             wider[2].width = 600;
             model->setColumns(wider);
         },
         true},
        {"a header colour", [&] { model->setColumnColors(0, std::nullopt, QColor(255, 220, 220)); }, true},
        {"a column moved, reloaded",
         [&] {
             grid->horizontalHeader()->moveSection(0, 2);
             grid->reloadRows();
         },
         true},
        {"scrolled sideways, reloaded",
         [&] {
             QScrollBar *bar = grid->horizontalScrollBar();
             ASSERT_GT(bar->maximum(), 0);
             const int before = grid->horizontalHeader()->offset();
             bar->setValue(bar->value() == 0 ? bar->maximum() : 0);
             EXPECT_NE(grid->horizontalHeader()->offset(), before);
             grid->reloadRows();
         },
         true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        paints.clear();
        EXPECT_TRUE(picturetest::paintedChange(w, step.change, &paints));
        EXPECT_EQ(paints.of(header) > 0, step.repainted);
        EXPECT_TRUE(header->updatesEnabled());
    }
}

// The grid's lines as it draws them and as the toolkit draws them (the grid given the toolkit's solid style), over the
// whole grid and over parts of it (a repaint cuts through cells, or comes in two pieces), in every layout the toolkit
// places its lines by: scrolled either way, a row or a column hidden, a header hidden, right to left, alternating rows.
TEST_F(GridPictureTest, TheGridsLinesAreThoseTheToolkitDraws)
{
    LinesWindow *w = openLines();
    framework::sgrid *grid = w->grid->grid1();
    ASSERT_EQ(grid->gridStyle(), Qt::NoPen);
    const auto render = [&](const QRegion &region, Qt::PenStyle style) {
        grid->setGridStyle(style);
        QImage image(grid->viewport()->size(), QImage::Format_ARGB32);
        image.fill(QColor(255, 0, 255));
        grid->viewport()->render(&image, QPoint(), region, QWidget::DrawChildren);
        grid->setGridStyle(Qt::NoPen);
        return image;
    };
    struct Layout
    {
        const char *name;
        std::function<void()> change;
    };
    const Layout layouts[] = {
        {"as opened", [] {}},
        {"scrolled right and down",
         [&] {
             w->resize(200, 130);
             testsupport::settle();
             grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
             grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
         }},
        {"a row and a column hidden",
         [&] {
             grid->setRowHidden(2, true);
             grid->setColumnHidden(1, true);
         }},
        {"alternating rows", [&] { grid->setAlternatingRowColors(true); }},
        {"the headers hidden",
         [&] {
             grid->horizontalHeader()->hide();
             grid->verticalHeader()->hide();
         }},
        {"right to left", [&] { grid->setLayoutDirection(Qt::RightToLeft); }},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        layout.change();
        testsupport::settle();
        const QRect all = grid->viewport()->rect();
        const QRegion regions[] = {all, QRect(17, 11, 96, 38), QRegion(QRect(3, 30, 60, 20)) + QRect(70, 4, 45, 70)};
        for (const QRegion &region : regions) {
            SCOPED_TRACE(region.boundingRect().width());
            EXPECT_EQ(largestDifference(render(region, Qt::NoPen), render(region, Qt::SolidLine)), 0);
        }
        EXPECT_GT(largestDifference(render(all, Qt::SolidLine), render(all, Qt::DashLine)), 0)
            << "the toolkit draws lines there";
    }
}

// The whole window painted through the program's style (its buttons and header sections copied from pictures) and
// through the platform's style it stands on: the same picture within the frames' rounding, first and from the cache.
TEST_F(GridPictureTest, AWindowLooksThroughTheProgramsStyleAsThroughThePlatformsOwn)
{
    LinesWindow *w = openLines();
    w->grid->model()->setColumnColors(2, std::nullopt, QColor(255, 255, 192));
    w->grid->grid1()->activateCell(2, 1);
    const QString platform = QApplication::style()->name();
    const auto through = [&](bool cached) {
        if (cached)
            QApplication::setStyle(new framework::FrameCacheStyle(QStyleFactory::create(platform)));
        else
            QApplication::setStyle(platform);
        testsupport::settle();
        return w->grab().toImage();
    };
    // Both of one state of the window (a late activation changes its colours): the platform's picture again after.
    for (;;) {
        const QImage own = through(false);
        const QImage first = through(true), again = w->grab().toImage();
        const bool same = through(false) == own;
        if (!same)
            continue;
        EXPECT_LE(largestDifference(first, own), 2);
        EXPECT_LE(largestDifference(again, own), 2);
        break;
    }
    QApplication::setStyle(platform);
}

// One paint of the grid finds the lines' cursor and the columns' fields once, and its display cells see one paint round
// of their own (a display column may keep a look-up for the row's other cells); the next paint finds all of it again.
// At each paint the cells show what the cursor holds then, read outside a paint: after a value changed, the columns
// replaced, and the cursor opened again under its alias over another document's lines.
TEST_F(GridPictureTest, OnePaintFindsTheCursorOnceAndTheNextFindsItAgain)
{
    LinesWindow *w = openLines();
    add(u"OUTP"_s, {{u"tradeno"_s, u"B001"_s}});
    for (int l = 1; l <= 3; ++l)
        add(u"OPITEM"_s, {{u"tradeno"_s, u"B001"_s},
                          {u"line_no"_s, l},
                          {u"goodno"_s, u"B%1"_s.arg(l)},
                          {u"rem"_s, u"乙%1"_s.arg(l)}});
    framework::sgrid *grid = w->grid->grid1();
    framework::CursorModel *model = w->grid->model();
    struct Seen
    {
        quint64 round;
        int row;
        QString text;
    };
    QList<Seen> seen;
    const auto shown = [&seen](const QString &field) {
        framework::CursorModel::Column c{QString(), u"顯示"_s, false, 120};
        c.display = [&seen, field](const framework::CursorModel &m, int row) {
            const QString text = m.value(row, field).toString().trimmed();
            seen.append({m.paintRound(), row, text});
            return text;
        };
        return c;
    };
    // The display column's texts of one paint by row, each row once; checks the paint's one round, new each time.
    quint64 last = 0;
    const auto painted = [&] {
        seen.clear();
        grid->grab();
        QStringList rows;
        for (const Seen &s : std::as_const(seen)) {
            EXPECT_NE(s.round, 0u);
            EXPECT_EQ(s.round, seen.front().round);
            rows << u"%1:%2"_s.arg(s.row).arg(s.text);
        }
        EXPECT_FALSE(seen.isEmpty());
        if (!seen.isEmpty()) {
            EXPECT_NE(seen.front().round, last);
            last = seen.front().round;
        }
        rows.removeDuplicates();
        return rows.join(u' ').toStdString();
    };
    // The same texts read outside a paint: no round.
    const auto unpainted = [&](int column) {
        seen.clear();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows << u"%1:%2"_s.arg(row).arg(model->text(row, column));
        for (const Seen &s : std::as_const(seen))
            EXPECT_EQ(s.round, 0u);
        return rows.join(u' ').toStdString();
    };
    struct Step
    {
        const char *name;
        std::function<void()> change;
        int column; // the display column
        std::string rows;
    };
    const Step steps[] = {
        {"as opened",
         [&] {
             model->setColumns({{u"goodno"_s, u"貨品編號"_s, true, 90}, shown(u"rem"_s)});
         },
         1, "0:短 1:寄櫃商品備註，長過欄寬的一段文字會被截短顯示 2: 3:Mixed 中英 text 123.45 4:短"},
        {"painted again", [] {}, 1,
         "0:短 1:寄櫃商品備註，長過欄寬的一段文字會被截短顯示 2: 3:Mixed 中英 text 123.45 4:短"},
        {"a value changed",
         [&] {
             w->lines()->goPosition(2);
             w->lines()->setValue(u"rem"_s, u"改過"_s);
             grid->reloadRows();
         },
         1, "0:短 1:寄櫃商品備註，長過欄寬的一段文字會被截短顯示 2:改過 3:Mixed 中英 text 123.45 4:短"},
        {"the columns replaced",
         [&] {
             model->setColumns({shown(u"goodno"_s), {u"rem"_s, u"備註"_s, true, 150}});
         },
         0, "0:G1 1:G2 2:G3 3:G4 4:G5"},
        {"the cursor opened again over another document",
         [&] {
             // The lines' old cursor closed, a spare one over the first document opened in its stead (in the
             // memory it freed, mostly), then the lines' new one.
             w->session()->close(u"lines"_s);
             ASSERT_TRUE(w->session()->useView(u"OPITEM_V"_s, u"spare"_s, engine::Buffering::Table));
             w->session()->viewCursor(u"spare"_s)->requery();
             engine::ViewCursor *header = w->session()->viewCursor(u"outp_v"_s);
             header->requery();
             ASSERT_TRUE(header->locate(u"tradeno"_s, u"B001"_s));
             ASSERT_TRUE(w->session()->useView(u"OPITEM_V"_s, u"lines"_s, engine::Buffering::Table));
             w->lines()->requery();
             grid->reloadRows();
         },
         0, "0:B1 1:B2 2:B3"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(painted(), step.rows);
        EXPECT_EQ(unpainted(step.column), step.rows);
    }
}

// Another window activated over the grid's window, and the grid's window activated again: under Fusion (through the
// program's style or not) with a palette whose inactive colours are the active ones, neither repaints the cells or the
// headers; with an inactive selection colour of the grid's own, or under a style not known to draw from the palette
// alone, both do. Either way the window shows (its screen's pixels) what it looks like drawn afresh.
TEST_F(GridPictureTest, AnotherWindowActivatedRepaintsTheGridOnlyWhereItsLookChanges)
{
    LinesWindow *w = openLines();
    framework::sgrid *grid = w->grid->grid1();
    grid->activateCell(2, 1);
    // The focus in a box beside the grid, where each activation leaves it: the grid's own focus repaints its cell.
    auto *box = new QLineEdit(w);
    w->layout()->addWidget(box);
    box->setFocus(Qt::OtherFocusReason);
    QWidget other;
    other.resize(160, 90);
    other.show();
    const QList<QWidget *> views{grid->viewport(), grid->horizontalHeader()->viewport(),
                                 grid->verticalHeader()->viewport()};
    const QString platform = QApplication::style()->name();
    const QPalette palette = grid->palette();
    struct Case
    {
        const char *name;
        std::function<void()> set;
        bool repainted;
    };
    const Case cases[] = {
        {"Fusion", [] { QApplication::setStyle(u"Fusion"_s); }, false},
        {"the program's style over Fusion",
         [] { QApplication::setStyle(new framework::FrameCacheStyle(QStyleFactory::create(u"Fusion"_s))); }, false},
        {"an inactive selection colour of its own",
         [&] {
             QApplication::setStyle(u"Fusion"_s);
             QPalette own = palette;
             own.setColor(QPalette::Inactive, QPalette::Highlight, QColor(160, 160, 160));
             grid->setPalette(own);
         },
         true},
        {"another style",
         [&] {
             grid->setPalette(palette);
             QApplication::setStyle(u"Windows"_s);
         },
         true},
    };
    picturetest::PaintCount paints(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        gridtest::activate(w);
        ASSERT_TRUE(picturetest::paintedChange(w, [] {}));
        ASSERT_EQ(QApplication::focusWidget(), box);
        for (QWidget *active : {static_cast<QWidget *>(&other), static_cast<QWidget *>(w)}) {
            paints.clear();
            EXPECT_TRUE(picturetest::paintedChange(
                w, [&] { gridtest::activate(active); }, &paints));
            for (QWidget *view : views)
                EXPECT_EQ(paints.of(view) > 0, c.repainted) << (active == w ? "activated" : "deactivated");
        }
    }
    QApplication::setStyle(platform);
}

// The column header's size hint, kept across reloads, is at every step what the toolkit's own header gives (measured
// again where the toolkit measures again), and the grid's cells start under it (at the header's fixed height):
// reloaded, a caption of two lines, reloaded again, the captions back, a larger font, a column hidden, the sort mark
// shown (which the toolkit measures only at the next reload), reloaded after them.
TEST_F(GridPictureTest, TheColumnHeadersHeightIsMeasuredAgainWhenItsContentsChange)
{
    LinesWindow *w = openLines();
    framework::sgrid *grid = w->grid->grid1();
    framework::CursorModel *model = w->grid->model();
    QHeaderView *header = grid->horizontalHeader();
    const QList<framework::CursorModel::Column> columns = model->columns();
    struct Step
    {
        const char *name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as opened", [] {}},
        {"reloaded", [&] { grid->reloadRows(); }},
        {"a caption of two lines",
         [&] {
             QList<framework::CursorModel::Column> taller = columns;
             taller[1].caption = u"貨品\n編號"_s;
             model->setColumns(taller);
         }},
        {"reloaded again", [&] { grid->reloadRows(); }},
        {"the captions back", [&] { model->setColumns(columns); }},
        {"a larger font",
         [&] {
             QFont font = header->font();
             font.setPointSizeF(font.pointSizeF() * 2);
             header->setFont(font);
         }},
        {"a column hidden", [&] { grid->setColumnHidden(1, true); }},
        {"the sort mark shown", [&] { header->setSortIndicatorShown(true); }},
        {"reloaded after them", [&] { grid->reloadRows(); }},
    };
    QSize last;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        testsupport::settle();
        const QSize hint = header->sizeHint();
        EXPECT_EQ(hint, header->QHeaderView::sizeHint());
        EXPECT_EQ(grid->viewport()->geometry().top() - grid->contentsRect().top(),
                  std::clamp(hint.height(), header->minimumHeight(), header->maximumHeight()));
        if (std::string(step.name) == "a caption of two lines" || std::string(step.name) == "a larger font") {
            EXPECT_GT(hint.height(), last.height()) << "the step changes the header's height";
        }
        last = hint;
    }
}

} // namespace
