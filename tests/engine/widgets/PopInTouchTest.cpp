// Touches on widgets inside a panel that pops in from a scale of 0: nothing is hit while the panel is flat,
// and once it has a size the hit lands where the widget is drawn.
#include "engine/actions/Actions.h"
#include "engine/editbox/EditBox.h"
#include "engine/scroll/ScrollView.h"
#include "engine/scroll/TableView.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"

#include "WidgetFixture.h"

#include <functional>
#include <ostream>
#include <vector>

namespace {

using engine::Node;
using engine::Point;
using engine::Size;
using widget_test::touchAt;

/// Every widget below covers this rectangle of its own space.
constexpr Size kArea{40, 30};
// The middle of kArea, 40 / 2 by 30 / 2, so rounding at an edge cannot decide a hit.
constexpr Point kInside{20, 15};

// The smallest useful table: one cell as large as the view, so kInside lies over a cell.
struct OneCell : engine::TableViewDataSource {
    unsigned numberOfCellsInTableView(engine::TableView*) override { return 1; }
    Size cellSizeForTable(engine::TableView*) override { return kArea; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned) override
    {
        // The table may have no cell to reuse, in which case a new one is made.
        engine::TableViewCell* cell = table->dequeueCell();
        return cell ? cell : engine::TableViewCell::create();
    }
};

/// The node whose space kInside is in, and the delegate that takes its touches.
struct Widget {
    Node* node;
    engine::TouchDelegate* delegate;
};

struct PopInCase {
    const char* name;
    // Builds the widget, attaches it to the panel and returns it. The panel is already in the
    // scene at scale 0 when this runs.
    std::function<Widget(Node* panel)> add;
};

// Has static storage, so the address given to TableView::create stays valid after the lambda
// returns.
OneCell oneCell;

const std::vector<PopInCase> kWidgets = {
    {"control_button",
     [](Node* panel) {
         auto* button = engine::ControlButton::create();
         button->setContentSize(kArea);
         // With its corner at the panel's origin, the button covers (0, 0) to (40, 30) in the
         // panel's space too. The unscaledSpot check relies on that.
         button->setAnchorPoint({0, 0});
         panel->addChild(button);
         return Widget{button, button};
     }},
    {"menu",
     [](Node* panel) {
         auto* item = engine::MenuItem::create();
         item->setContentSize(kArea);
         // The item is placed by its centre, so (20, 15) makes it cover (0, 0) to (40, 30) of the
         // menu.
         item->setPosition(kInside);
         auto* menu = engine::Menu::create(item);
         // Puts the menu's origin on the panel's, so both spaces agree.
         menu->setPosition({0, 0});
         panel->addChild(menu);
         return Widget{menu, menu};
     }},
    {"scroll_view",
     [](Node* panel) {
         auto* view = engine::ScrollView::create(kArea);
         panel->addChild(view);
         return Widget{view, view};
     }},
    {"table_view",
     [](Node* panel) {
         auto* table = engine::TableView::create(&oneCell, kArea);
         table->reloadData();
         panel->addChild(table);
         return Widget{table, table};
     }},
    {"edit_box",
     [](Node* panel) {
         auto* box = engine::EditBox::create(kArea, Node::create());
         box->setAnchorPoint({0, 0});
         panel->addChild(box);
         return Widget{box, box};
     }},
};

// GoogleTest finds this overload through the argument's type and prints the row's name instead of
// the raw bytes of the struct.
void PrintTo(const PopInCase& c, std::ostream* out)
{
    *out << c.name;
}

class PopInTouch : public widget_test::WidgetFixture, public ::testing::WithParamInterface<PopInCase> {};

TEST_P(PopInTouch, AFlatPanelTakesNoTouchAndAGrowingOneTakesItWhereTheWidgetIsDrawn)
{
    Node* panel = Node::create();
    panel->setPosition({200, 100});
    panel->setScale(0);
    scene->addChild(panel);
    const Widget widget = GetParam().add(panel);
    panel->runAction(engine::ScaleTo::create(0.3, 1));

    // Where an identity "inverse" of the flat panel would put the widget.
    const Point unscaledSpot = kInside;
    // Reports whether the widget takes a touch at a world point. A claimed touch is cancelled at
    // once, so the next call does not meet a widget still tracking the last one.
    auto claims = [&](Point at) {
        auto touch = touchAt(1, at);
        const bool claimed = widget.delegate->ccTouchBegan(touch.get());
        if (claimed) widget.delegate->ccTouchCancelled(touch.get());
        return claimed;
    };
    EXPECT_FALSE(claims(unscaledSpot)) << "scale 0: the widget is nowhere";
    // At scale 0 each point of the panel maps to its position, (200, 100), so that is the spot
    // tried here.
    EXPECT_FALSE(claims(widget.node->convertToWorldSpace(kInside))) << "nor at the point it shrank to";

    frame();
    // The next checks need a panel caught halfway, neither flat nor finished. At scale s, kInside
    // is drawn at (200 + 20s, 100 + 15s).
    ASSERT_GT(panel->getScale(), 0);
    ASSERT_LT(panel->getScale(), 1);
    EXPECT_TRUE(claims(widget.node->convertToWorldSpace(kInside))) << "hit where it is drawn";
    // The panel grows up and right from (200, 100), so (20, 15) stays outside it at this scale as
    // well.
    EXPECT_FALSE(claims(unscaledSpot));
}

INSTANTIATE_TEST_SUITE_P(Widgets, PopInTouch, ::testing::ValuesIn(kWidgets),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
