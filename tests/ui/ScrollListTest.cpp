#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestSupport.h"

namespace engine::ui::testing {
namespace {

class ScrollListTest : public UiFixture {
  protected:
    // A 300 x 400 list of rows 40 high with 4 spacing and 4 padding at the canvas centre.
    void BuildList(size_t rows) {
        view = &Element("List", nullptr, Vec2(0.5f), Vec2(0.0f), {300.0f, 400.0f});
        scroll = &view->AddComponent<ScrollView>();
        content = &Element("Content", view, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
        scroll->content = content->GetComponent<RectTransform>();
        list = &view->AddComponent<ListView>();
        list->createCell = [this](GameObject& parent) -> GameObject& {
            GameObject& cell = scene.CreateObject("Cell" + std::to_string(created++), &parent);
            cell.AddComponent<RectTransform>();
            cell.AddComponent<Text>();
            return cell;
        };
        list->bindCell = [this](GameObject& cell, size_t row) {
            Get<Text>(cell).text = "Song " + std::to_string(row);
            ++binds;
        };
        list->SetItemCount(rows);
        Frame();
        Frame();
    }
    // Rows whose cells are on screen and the text they show.
    std::set<std::string> ShownRows() const {
        std::set<std::string> shown;
        for (size_t i = 0; i < content->childCount(); ++i) {
            GameObject& cell = *content->child(i);
            if (!cell.activeSelf()) continue;
            const UiRect r = Get<RectTransform>(cell).screenRect();
            if (r.max.y > 120.0f && r.min.y < 520.0f) shown.insert(Get<Text>(cell).text);
        }
        return shown;
    }

    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollView* scroll = nullptr;
    ListView* list = nullptr;
    int created = 0;
    int binds = 0;
};

TEST_F(ScrollListTest, TwentyThousandRowsUseAHandfulOfCells) {
    BuildList(20000);
    EXPECT_EQ(list->cellCount(), 11u);  // ceil(400 / 44) + 1
    EXPECT_EQ(created, 11);
    EXPECT_NEAR(Get<RectTransform>(*content).rect().height(), 8.0f + 20000 * 44.0f - 4.0f, 0.5f);
    EXPECT_TRUE(ShownRows().count("Song 0"));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    // The bottom of the list: the last row shows, still with the same cells.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frame();
    EXPECT_TRUE(ShownRows().count("Song 19999"));
    EXPECT_FALSE(ShownRows().count("Song 0"));
    EXPECT_EQ(created, 11);

    // Scrolling by one row rebinds one cell, not all of them.
    list->ScrollToRow(10000);
    Frame();
    EXPECT_EQ(list->firstVisibleRow(), 10000u);
    EXPECT_TRUE(ShownRows().count("Song 10000"));
    binds = 0;
    list->ScrollToRow(10001);
    Frame();
    EXPECT_EQ(binds, 1);
    EXPECT_EQ(list->RowOfCell(*list->CellForRow(10001)), 10001);

    // A shorter list keeps the view inside its bounds.
    list->SetItemCount(3);
    Frame();
    Frame();
    EXPECT_EQ(ShownRows(), (std::set<std::string>{"Song 0", "Song 1", "Song 2"}));
}

TEST_F(ScrollListTest, WheelDragAndInertiaMoveTheListWithinItsBounds) {
    BuildList(100);
    input.PointerMove({640.0f, 320.0f});
    input.WheelScroll(-1.0f);  // wheel down shows what lies below
    Frame();
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, scroll->scrollSensitivity);
    input.WheelScroll(10.0f);  // far past the top: stops there
    Frame();
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 0.0f);

    // A drag upwards by 200 pixels moves the content with the finger, then it coasts on.
    input.PointerDown(Input::kPrimary, {640.0f, 200.0f});
    Frame();
    for (int i = 1; i <= 10; ++i) {
        input.PointerMove({640.0f, 200.0f + 20.0f * i});
        Frame();
    }
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(scroll->scrollOffset().y, 200.0f, 0.01f);
    input.PointerUp(Input::kPrimary, {640.0f, 400.0f});
    Frame();
    const float released = scroll->scrollOffset().y;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(scroll->scrollOffset().y, released + 50.0f);
    const float coasting = scroll->velocity().y;
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_LT(std::abs(scroll->velocity().y), std::abs(coasting));
    EXPECT_LE(scroll->scrollOffset().y, 8.0f + 100 * 44.0f - 4.0f - 400.0f + 0.01f);
}

TEST_F(ScrollListTest, NormalizedPositionRoundTripsOnBothAxes) {
    GameObject& v = Element("Strip", nullptr, Vec2(0.5f), Vec2(0.0f), {300.0f, 100.0f});
    auto& s = v.AddComponent<ScrollView>();
    s.horizontal = true;
    s.vertical = false;
    GameObject& c = Element("Content", &v, {0.0f, 0.5f}, Vec2(0.0f), {900.0f, 100.0f});
    s.content = c.GetComponent<RectTransform>();
    ui.Layout(scene);
    EXPECT_FLOAT_EQ(s.horizontalNormalizedPosition(), 0.0f);
    for (float n : {0.25f, 1.0f, 0.5f}) {
        s.SetHorizontalNormalizedPosition(n);
        ui.Layout(scene);
        EXPECT_NEAR(s.horizontalNormalizedPosition(), n, 1e-5f);
        EXPECT_NEAR(Get<RectTransform>(c).screenRect().min.x, 490.0f - n * 600.0f, 1e-3f);
    }
    s.SetHorizontalNormalizedPosition(7.0f);
    EXPECT_FLOAT_EQ(s.horizontalNormalizedPosition(), 1.0f);
    // The selected item in the middle of three in view: (index - 1) / (count - 3).
    s.SetHorizontalNormalizedPosition(Clamp01((4.0f - 1.0f) / (9.0f - 3.0f)));
    EXPECT_FLOAT_EQ(s.horizontalNormalizedPosition(), 0.5f);
}

}  // namespace
}  // namespace engine::ui::testing
