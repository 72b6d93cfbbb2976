#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/RecyclingListView.h"

// The maker's list: the camera entry, then the player's creations as the store lists them.
// Stored entries that cannot be shown and the stored text past what is read are kept as
// they are and written back with the list (FORMAT.md).
class MakerList : public engine::ListDelegate {
public:
    static constexpr float kCellSize = 512;
    static constexpr const char* kCameraEntry = "camera";

    void SetCell(std::string cell) { m_Cell = std::move(cell); }
    // Reads the stored list; a list the reading mended is stored again at once.
    void InitData();
    void SavePhoto();
    void DeletePhoto(const std::string& fullpath);
    // The file for a new creation: a name no entry has, shown or kept.
    std::filesystem::path NewPath() const;
    void Add(const std::string& fullpath) { _data.push_back(fullpath); }

    int GetNumberOfCells(engine::RecyclingListView& list) override;
    float GetCellSize(engine::RecyclingListView& list, int index) override;
    engine::Node& GetCellView(engine::RecyclingListView& list, int index) override;

private:
    std::string m_Cell;  // the cell template
    std::vector<std::string> _data;
    std::vector<std::string> kept_;  // stored entries that cannot be shown (see FORMAT.md)
    std::string unread_;             // the stored list past what is read, kept as it is
};
