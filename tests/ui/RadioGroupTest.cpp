/*
 * Tests RadioGroup's selection: how Select clamps or clears a requested index, when
 * SelectionChanged is emitted for calls, clicks and new item lists, its Qt properties, and how its
 * buttons are laid out in the box. CountChanges and Checks give each test the signal count and the
 * buttons' checked states.
 */
#include "support/CaseNames.h"

#include "ui/widgets/RadioGroup.h"

#include <QRadioButton>

#include <gtest/gtest.h>

namespace fermisim {
namespace {

const QStringList ThreeItems{QStringLiteral("ドナーが一つの時"), QStringLiteral("ドナーとアクセプタが一つずつの時"),
                             QStringLiteral("ドナーとアクセプタが二つずつの時")};

int CountChanges(RadioGroup& group, const std::function<void()>& action)
{
    int changes = 0;
    // The connection lives only for the action, so the lambda never outlives the local counter it
    // increments.
    const auto connection = QObject::connect(&group, &RadioGroup::SelectionChanged, [&] { ++changes; });
    action();
    QObject::disconnect(connection);
    return changes;
}

std::vector<bool> Checks(const RadioGroup& group)
{
    std::vector<bool> checks;
    // One entry per item in order: whether that item's button is checked.
    for (int item = 0; item < group.Items().size(); ++item)
        checks.push_back(group.ItemButton(item)->isChecked());
    return checks;
}

struct Selection {
    int from;
    int requested;
    // Expected index after the request, and expected number of SelectionChanged emissions.
    int index;
    int changes;
};

class RadioGroupSelection : public ::testing::TestWithParam<Selection> {};

TEST_P(RadioGroupSelection, SelectionChangedFollowsEveryChange)
{
    const Selection& row = GetParam();
    RadioGroup group;
    group.SetItems(ThreeItems);
    group.Select(row.from);
    ASSERT_EQ(group.SelectedIndex(), row.from);

    EXPECT_EQ(CountChanges(group, [&] { group.Select(row.requested); }), row.changes);
    EXPECT_EQ(group.SelectedIndex(), row.index);
    std::vector<bool> expected(3, false);
    if (row.index >= 0)
        expected[row.index] = true;
    EXPECT_EQ(Checks(group), expected);
}

// Indices past the last item clamp to it (0 to 5 gives 2, one change; 2 to 5 stays 2, none); any
// negative clears to -1, and clearing an empty selection emits nothing.
INSTANTIATE_TEST_SUITE_P(Table, RadioGroupSelection,
                         ::testing::Values(Selection{-1, 0, 0, 1}, Selection{0, 0, 0, 0}, Selection{0, 2, 2, 1},
                                           Selection{0, 5, 2, 1}, Selection{2, 5, 2, 0}, Selection{1, -1, -1, 1},
                                           Selection{1, -9, -1, 1}, Selection{-1, -1, -1, 0},
                                           Selection{-1, -2, -1, 0}, Selection{2, 1, 1, 1}),
    [](const auto& row) { return "From" + test::NumberName(row.param.from) + "To" + test::NumberName(row.param.requested); });

TEST(RadioGroup, UserClicksEmitOnlyForANewItem)
{
    RadioGroup group;
    group.SetItems(ThreeItems);
    group.Select(0);
    EXPECT_EQ(CountChanges(group, [&] { group.ItemButton(1)->click(); }), 1);
    EXPECT_EQ(group.SelectedIndex(), 1);
    // Clicking the already checked item changes nothing and emits nothing.
    EXPECT_EQ(CountChanges(group, [&] { group.ItemButton(1)->click(); }), 0);
    EXPECT_EQ(group.SelectedIndex(), 1);
    EXPECT_EQ(CountChanges(group, [&] { group.Select(-1); }), 1);
    // After Select(-1) no button is checked, and a click selects again with one emission.
    EXPECT_EQ(CountChanges(group, [&] { group.ItemButton(2)->click(); }), 1);
    EXPECT_EQ(group.SelectedIndex(), 2);
}

TEST(RadioGroup, PropertiesSetItemsThenIndex)
{
    RadioGroup group;
    EXPECT_EQ(group.SelectedIndex(), -1);
    group.setProperty("items", ThreeItems);
    // Items are set before the index, so index 1 falls within the list.
    group.setProperty("selectedIndex", 1);
    EXPECT_EQ(group.Items(), ThreeItems);
    EXPECT_EQ(group.property("selectedIndex").toInt(), 1);
}

TEST(RadioGroup, NewItemsKeepTheSelectionAsFarAsTheyReach)
{
    RadioGroup group;
    group.SetItems(ThreeItems);
    group.Select(2);
    const QStringList two{QStringLiteral("a"), QStringLiteral("b")};
    // Two items cannot hold index 2: it clamps to 1, the last, and that counts as one change.
    EXPECT_EQ(CountChanges(group, [&] { group.SetItems(two); }), 1);
    EXPECT_EQ(group.SelectedIndex(), 1);
    EXPECT_EQ(Checks(group), std::vector<bool>({false, true}));
    // Growing the list back keeps index 1 and emits nothing.
    EXPECT_EQ(CountChanges(group, [&] { group.SetItems(ThreeItems); }), 0);
    EXPECT_EQ(group.SelectedIndex(), 1);
    EXPECT_EQ(Checks(group), std::vector<bool>({false, true, false}));
}

// The items share the box below its caption, top to bottom, without overlapping.
TEST(RadioGroup, ItemsStackInsideTheBox)
{
    RadioGroup group;
    group.setTitle(QStringLiteral("ドナーとアクセプタの数"));
    group.SetItems(ThreeItems);
    group.setGeometry(0, 8, 209, 97);
    group.show(); // a hidden widget gets its resize event when it is shown
    int previousBottom = 0;
    for (int item = 0; item < 3; ++item) {
        const QRect place = group.ItemButton(item)->geometry();
        EXPECT_TRUE(group.rect().contains(place)) << "item " << item << " at " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
        EXPECT_GE(place.top(), previousBottom) << "item " << item;
        EXPECT_GT(place.height(), 0);
        // bottom() is inclusive, so the next item may start one pixel below it.
        previousBottom = place.bottom() + 1;
    }
    // The first item starts below half the font's height, so it lies under the caption rather than
    // on it.
    EXPECT_GT(group.ItemButton(0)->geometry().top(), group.fontMetrics().height() / 2);
}

} // namespace
} // namespace fermisim
