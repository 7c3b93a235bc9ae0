#pragma once

// The sales window with its real line dialogs, searches and prints: the sales window's fixture, the layouts in a
// program folder of the test's own, and drivers that act in a modal dialog once it shows and in a line cell as
// the mouse does.

#include "outputfixture.h"

#include "framework/gridfixture.h"

#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/seekwindows.h"
#include "runtime/masks.h"
#include "support/printfolders.h"
#include "support/whenopen.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace outputaidstest {

using namespace Qt::StringLiterals;
using outputtest::dec;

class OutputAidsTest : public outputtest::OutputTest
{
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        // The customer list of the customer query (the other search windows stay unregistered, as the
        // sales window's own tests have them).
        framework::registerWindow(u"lookctm"_s, [] { return new masters::looklist(u"lookctm"_s); });
        runtime::env().setProgramFolder(m_program.path());
        testsupport::usePrintFolders(m_program, testsupport::shippedLayouts(u"rpout*.json"_s));
        runtime::refreshPublicDecimals();
    }

    void TearDown() override
    {
        OutputTest::TearDown();
        framework::unregisterWindow(u"lookctm"_s);
    }

    // The open modal window of a class (the dialogs keep the framework's form-set name, so they are told by
    // class), shown and not yet released.
    template <typename W> static W *shownDialog()
    {
        const QList<framework::stdforms *> open = framework::stdforms::openWindows();
        for (auto it = open.crbegin(); it != open.crend(); ++it)
            if (auto *w = qobject_cast<W *>(*it); w && w->isVisible() && !w->isReleased())
                return w;
        return nullptr;
    }
    // Runs `action` in the dialog of class W that the user's next action opens; a dialog that `action` leaves
    // open fails the case and is released, so no case hangs.
    template <typename W> static void whenShown(std::function<void(W *)> action)
    {
        testsupport::whenClassShown<W>([action](W *w) {
            w->activateWindow();
            QApplication::setActiveWindow(w);
            QPointer<W> keep = w;
            action(w);
            if (keep && !keep->isReleased()) {
                ADD_FAILURE() << "the case left " << keep->formSetName().toStdString() << " open";
                keep->release();
            }
        });
    }

    // A right click and a double-click on a line cell, as the mouse gives them.
    static void rightClick(sales::output *w, int row, int column)
    {
        framework::sgrid *g = w->lineGrid()->grid1();
        const QRect cell = g->visualRect(g->model()->index(row, column));
        ASSERT_TRUE(cell.isValid()) << "cell " << row << "," << column << " is not shown";
        QContextMenuEvent e(QContextMenuEvent::Mouse, cell.center(), g->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(g->viewport(), &e);
    }
    static void doubleClick(framework::sgrid *g, int row, int column)
    {
        const QRect cell = g->visualRect(g->model()->index(row, column));
        ASSERT_TRUE(cell.isValid()) << "cell " << row << "," << column << " is not shown";
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The lines of the window as "goods:quantity:price:cost" (numbers without trailing zeros), line by line.
    static QStringList lineTexts(sales::output *w)
    {
        QStringList out;
        engine::ViewCursor *d = w->session()->viewCursor(u"opitem_v"_s);
        const int keep = d->position();
        for (bool more = d->first(); more; more = d->next())
            out << u"%1:%2:%3:%4"_s.arg(d->text(u"goodno"_s).trimmed(), plain(d->number(u"tradeqty"_s)),
                                        plain(d->number(u"saleprice"_s)), plain(d->number(u"cost"_s)));
        if (keep >= 0)
            d->goPosition(keep);
        return out;
    }
    static QString plain(const engine::Decimal &d)
    {
        QString s = d.toString();
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
        return s;
    }
    static QString boxValue(sales::output *w, const char *name)
    {
        return w->findChild<framework::getkey *>(QString::fromLatin1(name))->value();
    }

    QTemporaryDir m_program;
};

} // namespace outputaidstest
