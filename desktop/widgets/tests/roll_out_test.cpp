// The collapsible section: one open section per group under one parent, the events of each
// change, the body shown only while open and the picture of each state.

#include "desktop/widgets/RollOut.h"
#include "desktop/widgets/tests/QtTestMain.h"

#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace vimo::widgets {
namespace {

struct RollOutTest : AppInit, ::testing::Test {
    RollOutTest() {
        for (int i = 0; i < 3; ++i) {
            auto* r = new TRollOut(QStringLiteral("Sekcja %1").arg(i), &parent);
            // The third section belongs to no group and stays as it is.
            r->SetGroupIndex(i < 2 ? 1 : 0);
            r->OnExpand = [this, i](TRollOut*) { events += "+" + std::to_string(i); };
            r->OnCollapse = [this, i](TRollOut*) { events += "-" + std::to_string(i); };
            sections[i] = r;
            // Other controls beside the sections are no sections.
            new QLabel(QStringLiteral("Opis"), &parent);
        }
        parent.show();
    }
    QWidget parent;
    TRollOut* sections[3] = {};
    std::string events;
};

TEST_F(RollOutTest, ExpandingASectionClosesTheOthersOfItsGroupOnly) {
    for (TRollOut* r : sections) {
        EXPECT_TRUE(r->Collapsed());
        EXPECT_TRUE(r->Body()->isHidden());
    }
    sections[2]->Header()->click();
    sections[0]->Header()->click();
    sections[1]->Header()->click();
    EXPECT_EQ(events, "+2+0-0+1");
    EXPECT_TRUE(sections[0]->Collapsed());
    EXPECT_FALSE(sections[1]->Collapsed());
    EXPECT_FALSE(sections[1]->Body()->isHidden());
    EXPECT_FALSE(sections[2]->Collapsed());

    // The header's press closes an open section; an explicit expand of an open one does nothing.
    sections[1]->Expand();
    sections[1]->Header()->click();
    EXPECT_EQ(events, "+2+0-0+1-1");
    EXPECT_TRUE(sections[1]->Body()->isHidden());
}

TEST_F(RollOutTest, TheHeaderShowsThePictureOfTheState) {
    QPixmap red(8, 8), green(8, 8);
    red.fill(Qt::red);
    green.fill(Qt::green);
    const std::vector<QIcon> images = {QIcon(red), QIcon(green)};
    TRollOut& r = *sections[0];
    EXPECT_EQ(r.Header()->arrowType(), Qt::RightArrow);
    r.SetImages(&images);
    r.SetImageIndexes(0, 1);
    EXPECT_EQ(r.Header()->arrowType(), Qt::NoArrow);
    EXPECT_EQ(r.Header()->icon().pixmap(8, 8).toImage().pixelColor(2, 2), QColor(Qt::red));
    r.Expand();
    EXPECT_EQ(r.Header()->icon().pixmap(8, 8).toImage().pixelColor(2, 2), QColor(Qt::green));
    // An index the list lacks falls back to the arrow.
    r.SetImageIndexes(0, 5);
    EXPECT_EQ(r.Header()->arrowType(), Qt::DownArrow);
}

} // namespace
} // namespace vimo::widgets
