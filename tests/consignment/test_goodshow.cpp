// The goods photo viewer opened for a line's goods as the line grids open it: the goods' picture path looked up,
// the picture shown from that file, an empty area for an empty path or a goods not on file, and nothing the user
// types or clicks changes the path.
#include "masters/masterfixture.h"

#include "consignment/consignmentwindows.h"
#include "consignment/goodshow.h"
#include "framework/basiccontrols.h"
#include "framework/getimage.h"
#include "framework/inputboxes.h"
#include "support/keyboard.h"
#include "support/whenopen.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// A line grid's window as the viewer sees it: a form with its own session.
class PhotoHost : public framework::stdforms
{
public:
    PhotoHost() : stdforms(u"photohost"_s) {}

protected:
    void load() override { usePrivateSession(); }
};

class GoodsPhoto : public mastertest::MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        consignment::registerWindows();
        ASSERT_TRUE(m_pictures.isValid());
        m_photo = m_pictures.filePath(u"g1.png"_s);
        QImage red(8, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(m_photo));
        add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"photopath"_s, u"  "_s + m_photo + u"  "_s}});
        add(u"GOODS"_s, {{u"goodno"_s, u"G2"_s}});
        host = new PhotoHost;
        ASSERT_TRUE(host->open());
    }

    QTemporaryDir m_pictures;
    QString m_photo;
    PhotoHost *host = nullptr;
};

TEST_F(GoodsPhoto, ShowsThePictureOfTheGoodsPathAndOnlyShows)
{
    struct Case
    {
        const char *name;
        QString goodno;
        bool picture; // the area shows a picture
    };
    const QList<Case> cases{
        {"a goods with a picture", u"G1"_s, true},
        {"a goods without a path", u"G2"_s, false},
        {"a goods not on file", u"G9"_s, false},
        {"a code wider than a goods code, whose first bytes are G1", u"G1"_s.leftJustified(20) + u"X"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.picture ? m_photo : QString();
        bool shown = false;
        testsupport::Pending wait = testsupport::whenClassShown<consignment::goodshow>([&](consignment::goodshow *w) {
            shown = true;
            EXPECT_EQ(w->windowTitle(), u"貨品照片查詢視窗"_s);
            EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
            framework::getkey *box = w->picture()->getkey1();
            EXPECT_EQ(box->value(), path);
            EXPECT_EQ(!w->picture()->image1()->pixmap().isNull(), c.picture);
            // Typing into the path box and the picture button change nothing while browsing.
            testsupport::click(box->text1());
            testsupport::type(u"X.jpg"_s);
            testsupport::click(w->picture()->scmdbtn1());
            EXPECT_EQ(box->value(), path);
            testsupport::click(w->leaveButton());
            EXPECT_TRUE(w->isReleased());
        });
        consignment::showGoodsPhoto(c.goodno, host);
        EXPECT_TRUE(shown);
    }
}

} // namespace
