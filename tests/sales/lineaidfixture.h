#pragma once

// The line dialogs of the sales and quotation windows over a fresh main database: a small host window whose
// session has the header and line views open on a sale and a quotation, the dialogs registered under their
// names, and a driver that acts in a modal dialog once it shows.

#include "masters/masterfixture.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "runtime/masks.h"
#include "sales/saleswindows.h"
#include "support/toolbox.h"
#include "support/whenopen.h"

#include <QPushButton>
#include <QTimer>

#include <functional>

namespace lineaidtest {

using namespace Qt::StringLiterals;
using mastertest::dec;
using testsupport::mark;
using testsupport::Reach;
using testsupport::retype;

// A sales or quotation window as the dialogs see it: its own session with OUTP_V, OPITEM_V, QUOT_V and QITEM_V
// open, each on its first row.
class LineHost : public framework::stdforms
{
public:
    LineHost() : stdforms(u"linehost"_s) {}

protected:
    void load() override
    {
        usePrivateSession();
        session()->useView(u"OUTP_V"_s, u"outp_v"_s, engine::Buffering::Row);
        session()->useView(u"OPITEM_V"_s, u"opitem_v"_s, engine::Buffering::Table);
        session()->useView(u"QUOT_V"_s, u"quot_v"_s, engine::Buffering::Row);
        session()->useView(u"QITEM_V"_s, u"qitem_v"_s, engine::Buffering::Table);
    }
};

class LineAidTest : public mastertest::MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        sales::registerLineAidWindows();
        add(u"GOODS"_s, {{u"goodno"_s, u"G001"_s},
                         {u"goodname"_s, u"螺絲"_s},
                         {u"scost"_s, dec(u"10.5"_s)},
                         {u"cost"_s, dec(u"12.25"_s)}});
        add(u"OUTP"_s, {{u"tradeno"_s, u"T001"_s}, {u"ctmno"_s, u"C001"_s}, {u"taxrate"_s, dec(u"5.1234"_s)}});
        add(u"OPITEM"_s, {{u"tradeno"_s, u"T001"_s},
                          {u"line_no"_s, dec(u"1"_s)},
                          {u"goodno"_s, u"G001"_s},
                          {u"saleprice2"_s, dec(u"33.333"_s)},
                          {u"tradeqty"_s, dec(u"99"_s)},
                          {u"pqty1"_s, dec(u"2"_s)},
                          {u"pquan1"_s, dec(u"12"_s)},
                          {u"pqty4"_s, dec(u"1"_s)},
                          {u"punit1"_s, u"箱"_s},
                          {u"punit2"_s, u"盒"_s},
                          {u"unit"_s, u"PCS"_s},
                          {u"rem"_s, u"原有備註"_s}});
        add(u"QUOT"_s, {{u"quotno"_s, u"Q001"_s}, {u"ctmno"_s, u"C001"_s}, {u"taxrate"_s, dec(u"5"_s)}});
        add(u"QITEM"_s, {{u"quotno"_s, u"Q001"_s},
                         {u"line_no"_s, dec(u"1"_s)},
                         {u"goodno"_s, u"G001"_s},
                         {u"saleprice2"_s, dec(u"33.333"_s)},
                         {u"tradeqty"_s, dec(u"4"_s)},
                         {u"pqty2"_s, dec(u"2"_s)},
                         {u"pquan2"_s, dec(u"2"_s)},
                         {u"gnote15"_s, u"報價備註"_s}});
        host = new LineHost;
        ASSERT_TRUE(host->open());
    }

    engine::ViewCursor *view(const QString &alias) const { return host->session()->viewCursor(alias); }

    // Opens the dialog `name` from the host by its registered name, runs `drive` in it once it shows and returns
    // what it hands back. A dialog that `drive` leaves open fails the case and is quit, so no case hangs.
    QString call(const QString &name, const QVariantList &args, const std::function<void(framework::stdforms *)> &drive)
    {
        whenDialog(drive);
        const std::optional<QString> reply = framework::callWindow(name, args, host);
        EXPECT_TRUE(reply.has_value()) << name.toStdString() << " is not registered";
        return reply.value_or(u"<none>"_s);
    }
    // Runs `drive` in the modal dialog the next call opens (for the typed calls that open it themselves).
    void whenDialog(const std::function<void(framework::stdforms *)> &drive)
    {
        testsupport::whenShown([this] { return static_cast<QWidget *>(openDialog()); },
                               [drive](QWidget *shown) {
                                   auto *dialog = static_cast<framework::stdforms *>(shown);
                                   QApplication::setActiveWindow(dialog);
                                   if (drive)
                                       drive(dialog);
                                   if (!dialog->isReleased()) {
                                       ADD_FAILURE()
                                           << "the case left " << dialog->formSetName().toStdString() << " open";
                                       dialog->release();
                                   }
                               },
                               QStringLiteral("the dialog"));
    }
    framework::stdforms *openDialog() const
    {
        const QList<framework::stdforms *> open = framework::stdforms::openWindows();
        for (auto it = open.crbegin(); it != open.crend(); ++it)
            if (*it != host && (*it)->isModalWindow() && (*it)->isVisible() && !(*it)->isReleased())
                return *it;
        return nullptr;
    }

    template <typename T = QLineEdit> static T *child(framework::stdforms *w, const QString &name)
    {
        T *c = w->findChild<T *>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    static void press(framework::stdforms *w, const QString &button) { child<QPushButton>(w, button)->click(); }

    QPointer<LineHost> host;
};

} // namespace lineaidtest
