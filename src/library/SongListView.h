#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "src/library/SongEvent.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class ListView;
class Text;
}  // namespace ui
}  // namespace engine

namespace auralume {

// One reusable row of the song list: its title, background image, main and remove buttons.
struct SongCell {
    engine::GameObject* root = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Image* image = nullptr;
    engine::ui::Button* main = nullptr;
    engine::ui::Button* secondary = nullptr;
};

// The scrolling list of song titles. Only a window of rows has cells: the cells are reused as
// the list scrolls, so a library of any size costs the same per frame. With a toolkit list the
// list places and scrolls the cells; without one the view keeps a fixed window of its own.
class SongListView : public engine::Component {
  public:
    static constexpr engine::Color kCurrentColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kOtherColor = engine::Color::FromBytes(50, 50, 50, 255);

    // Raised with the row's title.
    SongEvent OnSongClicked;
    SongEvent OnRemoveClicked;

    // Builds one cell under content; supplied by the scene.
    std::function<SongCell(engine::GameObject& content, size_t slot)> cellBuilder;
    engine::GameObject* content = nullptr;
    size_t visibleCellCount = 10;
    engine::ui::ListView* list = nullptr;

    // Builds the cells and binds their buttons.
    void Initialize();
    void UpdateData(const std::vector<std::string>& titles);
    void UpdateSongName(const std::string& title);

    // The first row shown; clamped so that the last window stays full.
    void ScrollToRow(size_t row);
    size_t firstRow() const { return firstRow_; }
    // 1 at the top, 0 at the bottom.
    float normalizedPosition() const;
    void SetNormalizedPosition(float position);

    // A press on a row's buttons, as a user's press on its cell.
    void PressMain(size_t row);
    void PressSecondary(size_t row);

    const std::vector<std::string>& titles() const { return titles_; }
    const std::string& currentTitle() const { return currentTitle_; }
    long selectedRow() const { return selectedRow_; }
    engine::Color RowColor(size_t row) const;
    const std::vector<SongCell>& cells() const { return cells_; }

    const char* TypeName() const override { return "SongListView"; }
    void Dump(nlohmann::json& out) const override;

  private:
    size_t MaxFirstRow() const;
    void BindCells();
    void BindCell(const SongCell& cell, size_t row);
    const SongCell* CellOf(const engine::GameObject& root) const;
    void PressCell(const engine::GameObject& root, bool main);
    std::vector<std::string> titles_;
    std::string currentTitle_;
    std::vector<SongCell> cells_;
    size_t firstRow_ = 0;
    long selectedRow_ = -1;
};

}  // namespace auralume
