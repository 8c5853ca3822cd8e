// The selection's rectangle as drags, keys and a change of picture leave it.
#include <gtest/gtest.h>

#include "view/selection.h"

namespace {

using R = SelectionRect;

TEST(Selection, ADragSpansBothPixelsInEitherDirectionAndStopsAtThePicturesEdges) {
    struct Case {
        std::int64_t x0, y0, x1, y1;
        R want;
    } cases[] = {
        {2, 3, 5, 7, {2, 3, 4, 5}},         // down and to the right
        {5, 7, 2, 3, {2, 3, 4, 5}},         // up and to the left
        {4, 4, 4, 4, {4, 4, 1, 1}},         // a click is one pixel
        {1, 1, 500, -40, {1, 0, 9, 2}},     // beyond the right and top edges
        {9, 5, -3, 200, {0, 5, 10, 3}},     // beyond the left and bottom edges
    };
    for (const Case& c : cases) {
        Selection s;
        s.Fit(10, 8);
        s.Start(c.x0, c.y0);
        s.Follow(c.x1, c.y1);
        s.End();
        ASSERT_TRUE(s.Rect().has_value());
        EXPECT_EQ(*s.Rect(), c.want) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        s.Follow(0, 0);  // after the button is released the pointer changes nothing
        EXPECT_EQ(*s.Rect(), c.want);
    }
}

TEST(Selection, ADragFromOutsideSelectsFromWhereItEntersAndANewDragDropsTheOld) {
    Selection s;
    s.Fit(10, 8);
    s.SelectAll();
    s.Start(40, 2);
    EXPECT_FALSE(s.Rect().has_value());
    s.Follow(6, 2);
    EXPECT_EQ(*s.Rect(), (R{6, 2, 1, 1}));
    s.Follow(3, 5);
    EXPECT_EQ(*s.Rect(), (R{3, 2, 4, 4}));
}

TEST(Selection, KeysGrowAndShrinkByAPixelWithinThePictureAndAllAndEscape) {
    Selection s;
    s.Fit(6, 4);
    s.Grow(1, 0);
    EXPECT_FALSE(s.Rect().has_value());
    s.Start(4, 2);
    s.End();
    s.Grow(1, 0);
    s.Grow(0, 1);
    EXPECT_EQ(*s.Rect(), (R{4, 2, 2, 2}));
    s.Grow(1, 1);  // already at the right and bottom edges
    EXPECT_EQ(*s.Rect(), (R{4, 2, 2, 2}));
    s.Grow(-1, -1);
    s.Grow(-1, -1);  // never less than one pixel
    EXPECT_EQ(*s.Rect(), (R{4, 2, 1, 1}));
    s.SelectAll();
    EXPECT_EQ(*s.Rect(), (R{0, 0, 6, 4}));
    s.Drop();
    EXPECT_FALSE(s.Rect().has_value());
}

TEST(Selection, AnotherPictureSizeDropsItAndAnEmptyPictureHasNone) {
    Selection s;
    s.Fit(6, 4);
    s.SelectAll();
    s.Fit(6, 4);
    EXPECT_TRUE(s.Rect().has_value());
    s.Fit(4, 6);
    EXPECT_FALSE(s.Rect().has_value());
    s.Fit(0, 0);
    s.SelectAll();
    s.Start(0, 0);
    s.Follow(3, 3);
    EXPECT_FALSE(s.Rect().has_value());
}

}  // namespace
