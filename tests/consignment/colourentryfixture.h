#pragma once

// Fixture of the colour-by-size entry's windows: the counter return window's data folder with a goods group A01
// "上衣" of size group SG1 (S, M, L) that already has the item A01-RED-S, a group A02 without a size group, a size
// group SG2 (F), the colours RED, BLU and WHT; matrices of three sizes that make the missing goods, a group bringing
// its colours, the lines kept, "-" between the parts. The site's start-up program of the return window shows its
// colour-by-size button, as a site that uses the entry does.

#include "support/toolbox.h"
#include "upobfixture.h"

#include "consignment/addsizecolor2.h"
#include "consignment/coloradd.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "support/whenopen.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// Readable texts and lists in the failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{' << l.join(u'|').toStdString() << '}';
}

namespace colourtest {

using namespace Qt::StringLiterals;
using consignment::addsizecolor2;
using consignment::coloradd;
using consignment::upob;

class ColourEntryTest : public upobtest::UpobTest
{
protected:
    void SetUp() override
    {
        UpobTest::SetUp();
        testsupport::useProgramFolder(m_program, {"prg", "tmp"});
        QFile program(m_program.filePath(u"prg/Scr_upob.js"_s));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("ooKey.sizecolorbtn.visible = true;\n");
        program.close();

        add(u"GITEM"_s, {{u"gitemno"_s, u"A01"_s}, {u"gname"_s, u"上衣"_s}, {u"sgroupno"_s, u"SG1"_s}});
        add(u"GITEM"_s, {{u"gitemno"_s, u"A02"_s}, {u"gname"_s, u"褲子"_s}});
        add(u"SIZEGROUP"_s,
            {{u"sgroupno"_s, u"SG1"_s}, {u"size1"_s, u"S"_s}, {u"size2"_s, u"M"_s}, {u"size3"_s, u"L"_s}});
        add(u"SIZEGROUP"_s, {{u"sgroupno"_s, u"SG2"_s}, {u"size1"_s, u"F"_s}});
        for (const auto &[code, name] : {std::pair{u"RED"_s, u"紅"_s}, {u"BLU"_s, u"藍"_s}, {u"WHT"_s, u"白"_s}})
            add(u"SCOLOR"_s, {{u"colorno"_s, code}, {u"cspec"_s, name}});
        add(u"GOODS"_s, {{u"goodno"_s, u"A01-RED-S"_s}, {u"goodname"_s, u"上衣-RED-S"_s}, {u"listprice"_s, num("90")}});
        mark(u'8', 115, u"03"_s);
        mark(u'8', 157, u"0"_s);
        mark(u'8', 158, u"2"_s);
        mark(u'8', 159, u"1"_s);
        mark(u'8', 160, u"-"_s);
    }

    // A new return for C001 into W2, its colour-by-size button shown by the site's program.
    upob *startColourReturn()
    {
        upob *w = startReturn(u"C001"_s, u"W2"_s);
        if (!w)
            return nullptr;
        m_button = w->findChild<QPushButton *>(u"sizecolorbtn"_s);
        EXPECT_TRUE(m_button && m_button->isVisibleTo(w)) << "the site's program shows the button";
        return w;
    }

    // Presses the return window's colour-by-size button and runs `inMatrix` in the matrix when it opens; the
    // matrix opens again after an OK, and `again` (cancel when not given) answers that opening.
    void pressColourButton(const std::function<void(addsizecolor2 *)> &inMatrix,
                           std::function<void(addsizecolor2 *)> again = {})
    {
        if (!again)
            again = [](addsizecolor2 *m) { testsupport::click(m->quitButton()); };
        // The first matrix once it opened; the next one shown is the matrix opened again (it may take the
        // first's place in memory once that one is gone).
        auto first = std::make_shared<std::optional<QPointer<addsizecolor2>>>();
        testsupport::Pending opened = testsupport::whenClassShown<addsizecolor2>([=](addsizecolor2 *m) {
            *first = QPointer<addsizecolor2>(m);
            inMatrix(m);
        });
        testsupport::Pending reopened = testsupport::whenShown(
            [first]() -> QWidget * {
                addsizecolor2 *m = testsupport::shownWindow<addsizecolor2>();
                const bool another = first->has_value() && (first->value().isNull() || m != first->value().data());
                return m && another && testsupport::isReady(m) ? m : nullptr;
            },
            [again](QWidget *m) { again(static_cast<addsizecolor2 *>(m)); }, u"the matrix opened again"_s);
        testsupport::click(m_button);
        ASSERT_TRUE(testsupport::waitFor([&] { return opened.ran(); }));
        ASSERT_TRUE(testsupport::waitFor([] { return !testsupport::shownWindow<addsizecolor2>(); }));
        if (!reopened.ran())
            reopened.cancel();
    }

    // Types a code into a key box of the matrix and leaves it by Tab.
    static void typeCode(framework::fgetkey *box, const QString &code)
    {
        testsupport::retype(box->text1(), code);
        testsupport::key(Qt::Key_Tab);
    }
    // Types a quantity into size column `size` (1-based) of row `row`.
    static void typeQuantity(addsizecolor2 *m, int row, int size, const QString &quantity)
    {
        testsupport::clickCell(m->matrix()->grid1(), row, 1 + size);
        testsupport::enter(quantity);
    }
    // The matrix rows as "colour:q1,q2,q3" (the first three sizes).
    static QStringList matrixRows(addsizecolor2 *m)
    {
        framework::CursorModel *model = m->matrix()->model();
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList q;
            for (int n = 1; n <= 3; ++n)
                q << testsupport::plainNumber(model->text(r, 1 + n));
            out << model->value(r, u"colorno"_s).toString().trimmed() + u':' + q.join(u',');
        }
        return out;
    }
    static QStringList shownSizes(addsizecolor2 *m)
    {
        QStringList out;
        framework::CursorModel *model = m->matrix()->model();
        for (int c = 2; c < model->columnCount(); ++c)
            if (!m->matrix()->grid1()->isColumnHidden(c))
                out << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }
    // Double-clicks slot `column` of palette row `row` in the colour picker.
    static void pickColour(coloradd *picker, int row, int column)
    {
        QAbstractItemView *grid = picker->palette();
        auto cell = [&] { return grid->visualRect(grid->model()->index(row, column)); };
        ASSERT_TRUE(testsupport::waitFor([&] { return !cell().isEmpty(); }))
            << "no palette cell " << row << "," << column << " on screen";
        // The press of a double click comes first, as the mouse gives it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell().center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell().center());
    }

    QTemporaryDir m_program;
    QPointer<QPushButton> m_button;
};

} // namespace colourtest
