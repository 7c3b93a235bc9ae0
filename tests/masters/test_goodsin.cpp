// The import windows driven as a user does: open by name, fill the map (a wrong name refused at leaving),
// point at a file, run, change the mode and run again.

#include "database/builders.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/inputboxes.h"
#include "masters/goodsin.h"
#include "masters/listwindows.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"
#include "windowfixture.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Both import windows run through the same class; what a test sees comes from the boxes, the
// message texts and the tables. The database keeps what a run stored until the next run, so the
// steps inside a test build on each other.
class ImportWindowTest : public masterstest::WindowTest
{
protected:
    // The name alone decides whether the goods or the customer window comes up.
    masters::goodsin *open(const QString &name) { return WindowTest::open<masters::goodsin>(name, {14, 31}); }
    // Types a name into a slot and leaves it; false when the window kept the focus there.
    bool enterSlot(masters::goodsin *w, int slot, const QString &name)
    {
        // The leaving is asked for by a direct call, so no other widget has to take the focus for
        // the name to be judged.
        framework::stextbox *box = w->nameBox(slot);
        box->setFocus();
        box->setText(name);
        return w->checkLeaving();
    }
    QString writeTxt(const QByteArray &name, const QStringList &lines)
    {
        // WriteOnly empties an existing file, so writing the same name again replaces it; the
        // local QFile closes on return, before the caller lets the window read it.
        QFile f(m_folder.path() + u'/' + QString::fromUtf8(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString &l : lines)
            f.write(engine::big5::encode(l) + "\r\n");
        return f.fileName();
    }
};

TEST_F(ImportWindowTest, GoodsImportFromTheMapToTheMaster)
{
    // Set before the window opens, because the path box starts out with this folder.
    runtime::env()._xtemppath = m_folder.path() + u"/tmp/"_s;
    masters::goodsin *w = open(u"goodsin"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"貨品基本資料匯入"_s);
    EXPECT_EQ(w->nameBox(1)->text(), u"goodno"_s);
    EXPECT_EQ(w->shownType(1) + QString::number(w->shownLength(1)), u"C20"_s);
    EXPECT_EQ(w->pathBox()->text(), m_folder.path() + u"/tmp/"_s); // the temporary folder

    // The starting path names no file of the kind.
    w->importButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"S所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"_s);

    // One letter short of goodname: the whole name has to match, though its case does not, as the
    // next entry shows.
    EXPECT_FALSE(enterSlot(w, 2, u"goodnam"_s));
    EXPECT_EQ(m_ui.texts().last(), u"S貨品基本資料無此欄位，請重新輸入"_s);
    EXPECT_TRUE(w->nameBox(2)->hasFocus());
    EXPECT_TRUE(enterSlot(w, 2, u"GOODNAME"_s));
    EXPECT_EQ(w->shownType(2) + QString::number(w->shownLength(2)), u"C40"_s);
    EXPECT_TRUE(enterSlot(w, 3, u"listprice"_s));
    EXPECT_EQ(w->shownDecimals(3), 4);
    EXPECT_TRUE(enterSlot(w, 4, u"spec"_s));
    // Emptying a filled slot is allowed and takes its type and length away again.
    EXPECT_TRUE(enterSlot(w, 4, u""_s));
    EXPECT_EQ(w->shownType(4), QString());
    EXPECT_EQ(w->shownLength(4), 0);

    // The line follows the slots in order: 20 for the code, 40 for the name, 14 for the price.
    const QString path = writeTxt("goods.txt", {engine::big5::pad(u"G001"_s, 20) + engine::big5::pad(u"螺絲"_s, 40) +
                                                engine::big5::pad(u"12.5"_s, 14)});
    m_chooser.answer = path;
    w->browseButton()->click();
    EXPECT_EQ(m_chooser.caption, u"請選擇欲匯入之資料檔"_s);
    EXPECT_EQ(w->pathBox()->text(), path);
    w->importButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"S更新完成"_s);
    // Prices are stored as whole ten-thousandths: 12.5 becomes 125000.
    EXPECT_EQ(cell(u"SELECT goodname || '/' || listprice FROM goods WHERE goodno = 'G001'"_s), u"螺絲/125000"_s);

    // Another run over a changed file: 忽略 leaves the row, 取代 overwrites it.
    writeTxt("goods.txt", {engine::big5::pad(u"G001"_s, 20) + engine::big5::pad(u"螺帽"_s, 40)});
    // The path box still names the rewritten file. Its line now ends after the name, at 60 of the
    // 74.
    w->modeGroup()->setValue(1);
    w->importButton()->click();
    EXPECT_EQ(cell(u"SELECT goodname FROM goods WHERE goodno = 'G001'"_s), u"螺絲"_s);
    w->modeGroup()->setValue(2);
    w->importButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"S更新完成"_s);
    // The price slot is still named but the line has nothing there, so 取代 clears 125000 to 0.
    EXPECT_EQ(cell(u"SELECT goodname || '/' || listprice FROM goods WHERE goodno = 'G001'"_s), u"螺帽/0"_s);

    m_chooser.answer.clear();
    w->browseButton()->click();
    EXPECT_EQ(w->pathBox()->text(), QString()) << "cancelling the dialog empties the box";
    w->quitButton()->click();
    EXPECT_TRUE(w->isReleased());
}

TEST_F(ImportWindowTest, CustomerImportKeysOnTheCustomerCode)
{
    masters::goodsin *w = open(u"ctmin"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"客戶基本資料匯入"_s);
    EXPECT_EQ(w->nameBox(1)->text() + QString::number(w->shownLength(1)), u"ctmno10"_s);
    // A goods field, valid in the other window, is unknown here.
    EXPECT_FALSE(enterSlot(w, 2, u"goodname"_s));
    EXPECT_EQ(m_ui.texts().last(), u"S客戶基本資料無此欄位，請重新輸入"_s);
    EXPECT_TRUE(enterSlot(w, 2, u"ctmname"_s));
    // Only the code is padded, so that the name starts at 10; the last field may end with the
    // line.
    w->pathBox()->setText(writeTxt("c.txt", {engine::big5::pad(u"C01"_s, 10) + u"大同商行"_s}));
    w->importButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"S更新完成"_s);
    EXPECT_EQ(cell(u"SELECT ctmname FROM ctm WHERE ctmno = 'C01'"_s), u"大同商行"_s);
}

} // namespace
