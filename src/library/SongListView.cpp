/*
 * Shows the song titles in reused cells, in one of two ways. With a ListView, that list asks for
 * cells, scrolls and tells which row a cell shows; without one, a fixed set of cells stands for
 * the rows from firstRow_ on. New titles or a new current title bind the cells again, and a press
 * goes from cell to row to title and leaves as an event. cellBuilder and either list or content
 * must be set before Initialize.
 */
#include "src/library/SongListView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/library/NameCollation.h"

namespace auralume {

void SongListView::Initialize() {
    if (!cellBuilder) return;
    if (list) {
        // A callback already in place means this ran before; the press listeners must not be added
        // twice.
        if (list->createCell) return;
        list->createCell = [this](engine::GameObject& parent) -> engine::GameObject& {
            SongCell cell = cellBuilder(parent, cells_.size());
            engine::GameObject* root = cell.root;
            // The listener keeps the cell's root and not a row: the list reuses cells for other
            // rows, so the row is looked up at the press.
            if (cell.main) cell.main->AddListener([this, root] { PressCell(*root, true); });
            if (cell.secondary)
                cell.secondary->AddListener([this, root] { PressCell(*root, false); });
            cells_.push_back(cell);
            return *root;
        };
        list->bindCell = [this](engine::GameObject& root, size_t row) {
            if (const SongCell* cell = CellOf(root)) BindCell(*cell, row);
        };
        list->SetItemCount(titles_.size());
        return;
    }
    if (!cells_.empty() || !content) return;
    for (size_t slot = 0; slot < visibleCellCount; ++slot) {
        SongCell cell = cellBuilder(*content, slot);
        // The slot is fixed but firstRow_ is read at the press: slot 2 with firstRow_ 10 means row
        // 12.
        if (cell.main) cell.main->AddListener([this, slot] { PressMain(firstRow_ + slot); });
        if (cell.secondary)
            cell.secondary->AddListener([this, slot] { PressSecondary(firstRow_ + slot); });
        cells_.push_back(cell);
    }
    BindCells();
}

// The result points into cells_, so it is valid only until another cell is added.
const SongCell* SongListView::CellOf(const engine::GameObject& root) const {
    for (const SongCell& c : cells_)
        if (c.root == &root) return &c;
    return nullptr;
}

void SongListView::PressCell(const engine::GameObject& root, bool main) {
    const long row = list ? list->RowOfCell(root) : -1;
    // A negative row means the cell shows none, and the press is dropped.
    if (row < 0) return;
    if (main)
        PressMain(static_cast<size_t>(row));
    else
        PressSecondary(static_cast<size_t>(row));
}

void SongListView::UpdateData(const std::vector<std::string>& titles) {
    titles_ = titles;
    // The selection is kept by row, not by title: after a removal it may mark the song that moved
    // up. Only a row past the end clears it.
    if (selectedRow_ >= static_cast<long>(titles_.size())) selectedRow_ = -1;
    if (list) {
        list->SetItemCount(titles_.size());
        return;
    }
    // A shorter list may end above the old position: with 5 cells and 12 titles, a first row of 20
    // becomes 7.
    firstRow_ = std::min(firstRow_, MaxFirstRow());
    BindCells();
}

void SongListView::UpdateSongName(const std::string& title) {
    currentTitle_ = title;
    BindCells();
}

size_t SongListView::MaxFirstRow() const {
    // The sizes are unsigned, so a list shorter than the cells must give 0 here, not a wrapped
    // huge number.
    return titles_.size() > cells_.size() ? titles_.size() - cells_.size() : 0;
}

void SongListView::ScrollToRow(size_t row) {
    if (list) {
        list->ScrollToRow(row);
        return;
    }
    firstRow_ = std::min(row, MaxFirstRow());
    BindCells();
}

float SongListView::normalizedPosition() const {
    if (list) {
        const auto* scroll = list->gameObject().GetComponent<engine::ui::ScrollView>();
        return scroll ? scroll->verticalNormalizedPosition() : 1.0f;
    }
    const size_t max = MaxFirstRow();
    // 1 is the top and 0 the bottom: when the first row can be at most 4, row 1 gives 0.75.
    return max == 0 ? 1.0f : 1.0f - static_cast<float>(firstRow_) / static_cast<float>(max);
}

void SongListView::SetNormalizedPosition(float position) {
    const float p = std::clamp(position, 0.0f, 1.0f);
    if (list) {
        if (auto* scroll = list->gameObject().GetComponent<engine::ui::ScrollView>())
            scroll->SetVerticalNormalizedPosition(p);
        return;
    }
    // Adding 0.5 rounds to the nearest row: position 0.75 with a last first row of 10 gives 2.5,
    // so row 3.
    ScrollToRow(static_cast<size_t>((1.0f - p) * static_cast<float>(MaxFirstRow()) + 0.5f));
}

void SongListView::PressMain(size_t row) {
    if (row >= titles_.size()) return;
    // A copy, as the handler may replace titles_ while it still uses the title.
    const std::string title = titles_[row];
    OnSongClicked.Raise(title);
    selectedRow_ = static_cast<long>(row);
    BindCells();
}

void SongListView::PressSecondary(size_t row) {
    if (row >= titles_.size()) return;
    const std::string title = titles_[row];
    OnRemoveClicked.Raise(title);
    selectedRow_ = static_cast<long>(row);
    BindCells();
}

engine::Color SongListView::RowColor(size_t row) const {
    // Compared by title, so the highlight stays with its song when the rows shift.
    return row < titles_.size() && titles_[row] == currentTitle_ ? kCurrentColor : kOtherColor;
}

void SongListView::BindCells() {
    if (list) {
        list->Refresh();
        return;
    }
    for (size_t slot = 0; slot < cells_.size(); ++slot) {
        const SongCell& cell = cells_[slot];
        const size_t row = firstRow_ + slot;
        const bool used = row < titles_.size();
        // Cells beyond the last title are hidden, or they would go on showing an old one.
        if (cell.root) cell.root->SetActive(used);
        if (used) BindCell(cell, row);
    }
}

void SongListView::BindCell(const SongCell& cell, size_t row) {
    if (row >= titles_.size()) return;
    // Only the rows in view are made readable; the titles keep their bytes.
    if (cell.title) cell.title->text = ValidUtf8(titles_[row]);
    if (cell.image) cell.image->color = RowColor(row);
}

void SongListView::Dump(nlohmann::json& out) const {
    out["rowCount"] = titles_.size();
    out["firstRow"] = list ? list->firstVisibleRow() : firstRow_;
    out["currentTitle"] = currentTitle_;
    out["selectedRow"] = selectedRow_;
    out["normalizedPosition"] = normalizedPosition();
}

}  // namespace auralume
