// The program's style copies each input box's frame from a picture drawn once: every frame it paints (focused or
// not, enabled or not, any size, on any background, at any place, first or again from the cache) is the picture the
// base style paints itself, and a box painted through it looks as one painted by the base style. Push buttons and
// header sections are copied the same way, each for its caption, font, state and colours, and scroll bars for their
// range and the slider's place.

#include "framework/framestyle.h"
#include "pictures.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using picturetest::largestDifference;

constexpr int kRounding = 2;

struct FrameCase
{
    const char *name;
    QStyle::State state;
    QSize size;
    QPoint at;
    QColor background;
    qreal scale = 1; // a painter that scales (a print) draws the frame itself
};

class FrameStyleTest : public ::testing::TestWithParam<FrameCase>
{
protected:
    static QImage painted(QStyle &style, const FrameCase &c)
    {
        QImage image(c.size + QSize(c.at.x() + 8, c.at.y() + 8), QImage::Format_ARGB32_Premultiplied);
        image.fill(c.background);
        QPainter p(&image);
        p.scale(c.scale, c.scale);
        QStyleOptionFrame frame;
        frame.rect = QRect(c.at, c.size);
        frame.state = c.state;
        frame.palette = QApplication::palette();
        frame.lineWidth = 1;
        // Twice over the same place: the second is the copy where the cache gives one.
        style.drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &p);
        style.drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &p);
        return image;
    }
};

TEST_P(FrameStyleTest, AFrameIsThePictureTheBaseStylePaints)
{
    const FrameCase &c = GetParam();
    std::unique_ptr<QStyle> base(QStyleFactory::create(u"Fusion"_s));
    framework::FrameCacheStyle cached(QStyleFactory::create(u"Fusion"_s));
    ASSERT_TRUE(base);
    const QImage expected = painted(*base, c);
    // Drawn once into the cache and copied, then copied again. An antialiased line blended over its background in two
    // steps (into the picture, the picture onto the box) rounds a channel by at most one more than in one step; a
    // focused frame draws two such lines over each other.
    EXPECT_LE(largestDifference(painted(cached, c), expected), kRounding);
    EXPECT_LE(largestDifference(painted(cached, c), expected), kRounding);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameStyleTest,
    ::testing::Values(FrameCase{"Enabled", QStyle::State_Enabled, {120, 24}, {3, 5}, Qt::white},
                      FrameCase{
                          "Focused", QStyle::State_Enabled | QStyle::State_HasFocus, {120, 24}, {0, 0}, Qt::white},
                      FrameCase{"Disabled", QStyle::State_None, {60, 20}, {7, 2}, QColor(0xd4, 0xd0, 0xc8)},
                      FrameCase{"OnColour", QStyle::State_Enabled, {200, 30}, {1, 1}, QColor(0x20, 0x60, 0xa0)},
                      FrameCase{"Wide", QStyle::State_Enabled, {480, 22}, {11, 4}, Qt::white},
                      FrameCase{"Scaled", QStyle::State_Enabled, {90, 22}, {2, 2}, Qt::white, 1.5}),
    [](const auto &info) { return std::string(info.param.name); });

// Boxes of other colours (a box coloured by its window, a window's palette of its own) each get their own frame from
// one style, never the picture of the colours painted before them.
TEST(FrameCacheStyle, AFrameOfOtherColoursIsNotTheOneCachedBefore)
{
    std::unique_ptr<QStyle> base(QStyleFactory::create(u"Fusion"_s));
    framework::FrameCacheStyle cached(QStyleFactory::create(u"Fusion"_s));
    const auto painted = [](QStyle &style, const QPalette &palette) {
        QImage image(QSize(130, 30), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        QStyleOptionFrame frame;
        frame.rect = QRect(4, 3, 120, 24);
        frame.state = QStyle::State_Enabled | QStyle::State_HasFocus;
        frame.palette = palette;
        frame.lineWidth = 1;
        style.drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &p);
        return image;
    };
    QPalette red = QApplication::palette(), green = QApplication::palette();
    red.setColor(QPalette::Window, Qt::red);
    red.setColor(QPalette::Highlight, Qt::darkRed);
    green.setColor(QPalette::Window, Qt::green);
    green.setColor(QPalette::Highlight, Qt::darkGreen);
    for (const QPalette &palette : {QApplication::palette(), red, green, QPalette(red)}) {
        const QImage expected = painted(*base, palette);
        EXPECT_LE(largestDifference(painted(cached, palette), expected), kRounding);
    }
    EXPECT_GT(largestDifference(painted(*base, red), painted(*base, green)), kRounding) << "the colours show";
}

// A whole box painted through the program's style: its frame, its field and its text as the base style paints them.
TEST(FrameCacheStyle, ABoxLooksAsTheBaseStylePaintsIt)
{
    std::unique_ptr<QStyle> base(QStyleFactory::create(u"Fusion"_s));
    framework::FrameCacheStyle cached(QStyleFactory::create(u"Fusion"_s));
    QLineEdit box(u"客戶編號 C001"_s);
    box.resize(160, 26);
    const auto picture = [&](QStyle *style) {
        box.setStyle(style);
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        box.render(&image);
        return image;
    };
    const QImage expected = picture(base.get());
    EXPECT_LE(largestDifference(picture(&cached), expected), kRounding);
    box.setEnabled(false);
    EXPECT_LE(largestDifference(picture(&cached), picture(base.get())), kRounding);
    box.setStyle(nullptr);
}

// A push button or header section as the base style paints it, first and again from the cache, whatever its caption,
// state, colours, font and place: a caption or state of its own never gets the picture of another.
TEST(FrameCacheStyle, ButtonsAndHeaderSectionsLookAsTheBaseStylePaintsThem)
{
    std::unique_ptr<QStyle> base(QStyleFactory::create(u"Fusion"_s));
    framework::FrameCacheStyle cached(QStyleFactory::create(u"Fusion"_s));
    struct Control
    {
        const char *name;
        QStyle::ControlElement element;
        QString text;
        QStyle::State state;
        QSize size;
        QColor background;
        QColor button; // the palette's button colour; invalid: the application's
        bool bold = false;
    };
    const Control controls[] = {
        {"button",
         QStyle::CE_PushButton,
         u"存檔(&S)"_s,
         QStyle::State_Enabled | QStyle::State_Raised,
         {90, 28},
         Qt::white,
         {}},
        {"button, another caption",
         QStyle::CE_PushButton,
         u"刪除(&D)"_s,
         QStyle::State_Enabled | QStyle::State_Raised,
         {90, 28},
         Qt::white,
         {}},
        {"button, off", QStyle::CE_PushButton, u"存檔(&S)"_s, QStyle::State_Raised, {90, 28}, Qt::white, {}},
        {"button, focused",
         QStyle::CE_PushButton,
         u"存檔(&S)"_s,
         QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange,
         {90, 28},
         Qt::white,
         {}},
        {"button, pressed, on a colour",
         QStyle::CE_PushButton,
         u"Quit"_s,
         QStyle::State_Enabled | QStyle::State_Sunken,
         {60, 24},
         QColor(0x20, 0x60, 0xa0),
         {}},
        {"button, a colour of its own",
         QStyle::CE_PushButton,
         u"存檔(&S)"_s,
         QStyle::State_Enabled | QStyle::State_Raised,
         {90, 28},
         Qt::white,
         QColor(255, 220, 160)},
        {"button, bold",
         QStyle::CE_PushButton,
         u"存檔(&S)"_s,
         QStyle::State_Enabled | QStyle::State_Raised,
         {90, 28},
         Qt::white,
         {},
         true},
        {"header",
         QStyle::CE_Header,
         u"貨品編號"_s,
         QStyle::State_Enabled | QStyle::State_Raised,
         {90, 25},
         Qt::white,
         {}},
        {"header, selected",
         QStyle::CE_Header,
         u"貨品編號"_s,
         QStyle::State_Enabled | QStyle::State_On,
         {90, 25},
         Qt::white,
         {},
         true},
        {"header, coloured",
         QStyle::CE_Header,
         u"數量"_s,
         QStyle::State_Enabled | QStyle::State_Raised,
         {50, 25},
         Qt::white,
         QColor(255, 255, 192)},
        {"header, narrow",
         QStyle::CE_Header,
         u"寄櫃商品名稱"_s,
         QStyle::State_Enabled | QStyle::State_Raised,
         {30, 25},
         Qt::white,
         {}},
    };
    const auto painted = [](QStyle &style, const Control &c) {
        QImage image(c.size + QSize(9, 7), QImage::Format_ARGB32_Premultiplied);
        image.fill(c.background);
        QPainter p(&image);
        QFont font = QApplication::font();
        font.setBold(c.bold);
        p.setFont(font);
        QPalette palette = QApplication::palette();
        if (c.button.isValid())
            palette.setColor(QPalette::Button, c.button);
        const QRect rect(QPoint(5, 3), c.size);
        // Twice over the same place: the second is the copy where the cache gives one.
        const auto filled = [&](auto option) {
            option.rect = rect;
            option.state = c.state;
            option.palette = palette;
            option.fontMetrics = QFontMetrics(font);
            option.text = c.text;
            return option;
        };
        QStyleOptionHeaderV2 header = filled(QStyleOptionHeaderV2());
        header.textAlignment = Qt::AlignCenter;
        header.position = QStyleOptionHeader::Middle;
        header.orientation = Qt::Horizontal;
        const QStyleOptionButton button = filled(QStyleOptionButton());
        for (int time = 0; time < 2; ++time)
            style.drawControl(c.element,
                              c.element == QStyle::CE_PushButton ? static_cast<const QStyleOption *>(&button) : &header,
                              &p);
        return image;
    };
    for (const Control &c : controls) {
        SCOPED_TRACE(c.name);
        EXPECT_LE(largestDifference(painted(cached, c), painted(*base, c)), kRounding);
    }
    EXPECT_GT(largestDifference(painted(*base, controls[0]), painted(*base, controls[1])), kRounding)
        << "the captions show";
}

// A scroll bar as the base style paints it, first and again from the cache: each range, slider place, part under the
// mouse or pressed, state and colour its own picture, never the one of another.
TEST(FrameCacheStyle, ScrollBarsLookAsTheBaseStylePaintsThem)
{
    std::unique_ptr<QStyle> base(QStyleFactory::create(u"Fusion"_s));
    framework::FrameCacheStyle cached(QStyleFactory::create(u"Fusion"_s));
    struct Bar
    {
        const char *name;
        Qt::Orientation orientation;
        int maximum, position, pageStep;
        QStyle::State state = QStyle::State_Enabled;
        QStyle::SubControls active = QStyle::SC_None;
        QColor button = {}; // the palette's button colour; invalid: the application's
    };
    const Bar bars[] = {
        {"vertical, at the top", Qt::Vertical, 185, 0, 15},
        {"vertical, further down", Qt::Vertical, 185, 60, 15},
        {"vertical, a longer range", Qt::Vertical, 985, 60, 15},
        {"vertical, a longer page", Qt::Vertical, 185, 60, 40},
        {"vertical, nothing to scroll", Qt::Vertical, 0, 0, 15},
        {"horizontal", Qt::Horizontal, 420, 0, 600},
        {"horizontal, at the end", Qt::Horizontal, 420, 420, 600},
        {"slider pressed", Qt::Vertical, 185, 60, 15, QStyle::State_Enabled | QStyle::State_Sunken,
         QStyle::SC_ScrollBarSlider},
        {"arrow under the mouse", Qt::Vertical, 185, 60, 15, QStyle::State_Enabled | QStyle::State_MouseOver,
         QStyle::SC_ScrollBarAddLine},
        {"off", Qt::Vertical, 185, 60, 15, QStyle::State_None},
        {"a colour of its own", Qt::Vertical, 185, 60, 15, QStyle::State_Enabled, QStyle::SC_None,
         QColor(255, 220, 160)},
    };
    const auto painted = [](QStyle &style, const Bar &b) {
        // The bar fills its widget, as a scroll bar paints itself.
        const QSize size = b.orientation == Qt::Vertical ? QSize(16, 220) : QSize(300, 16);
        QScrollBar widget(b.orientation);
        widget.resize(size);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        QStyleOptionSlider bar;
        bar.rect = widget.rect();
        bar.orientation = b.orientation;
        bar.state = b.state | (b.orientation == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None);
        bar.palette = QApplication::palette();
        if (b.button.isValid())
            bar.palette.setColor(QPalette::Button, b.button);
        bar.minimum = 0;
        bar.maximum = b.maximum;
        bar.sliderPosition = bar.sliderValue = b.position;
        bar.singleStep = 1;
        bar.pageStep = b.pageStep;
        bar.subControls = QStyle::SC_All;
        bar.activeSubControls = b.active;
        // Twice over the same place: the second is the copy where the cache gives one.
        for (int time = 0; time < 2; ++time)
            style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &p, &widget);
        return image;
    };
    for (const Bar &b : bars) {
        SCOPED_TRACE(b.name);
        EXPECT_LE(largestDifference(painted(cached, b), painted(*base, b)), kRounding);
    }
    EXPECT_GT(largestDifference(painted(*base, bars[0]), painted(*base, bars[1])), kRounding)
        << "the slider's place shows";
    EXPECT_GT(largestDifference(painted(*base, bars[1]), painted(*base, bars[2])), kRounding) << "the range shows";
}

} // namespace
