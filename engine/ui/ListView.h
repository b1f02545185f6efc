#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class ScrollView;

// A list of any length shown through a few reusable cells: it sizes the scroll view's content
// for all rows but only keeps cells for the rows in view (plus one), moving and rebinding them
// as the list scrolls. So 20 000 rows cost what 20 do. It sits on the scroll view's object;
// the scroll direction decides the list's. The content is anchored at the top (or left).
class ListView : public Component {
  public:
    // Builds one cell under the content; the list places it and sets its size along the list.
    std::function<GameObject&(GameObject& content)> createCell;
    // Fills a cell for a row; called only when a cell moves to another row or on Refresh.
    std::function<void(GameObject& cell, size_t row)> bindCell;
    float itemExtent = 40.0f;
    float spacing = 4.0f;
    float padding = 4.0f;

    void SetItemCount(size_t count);
    size_t itemCount() const { return count_; }
    // Binds every cell again (the rows' data changed).
    void Refresh();
    // Scrolls so that the row sits at the top (alignment 0), middle (0.5) or bottom (1).
    void ScrollToRow(size_t row, float alignment = 0.0f);

    // Rows [first, first + count) have cells now.
    size_t firstVisibleRow() const { return first_; }
    size_t cellCount() const { return cells_.size(); }
    GameObject* CellForRow(size_t row) const;
    long RowOfCell(const GameObject& cell) const;

    // Sizes the content and places the cells for the viewport (the layout calls it).
    void Arrange();

    const char* TypeName() const override { return "ListView"; }
    void Dump(nlohmann::json& out) const override;

  private:
    ScrollView* scroll() const;
    bool verticalList() const;
    float ContentLength() const;
    struct Cell {
        GameObject* object;
        long row;
    };
    std::vector<Cell> cells_;
    size_t count_ = 0;
    size_t first_ = 0;
    bool rebindAll_ = false;
};

}  // namespace engine::ui
