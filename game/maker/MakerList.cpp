/*
 * Keeps the camera entry and the shown creations in one vector, which serves the list view's cells
 * and is written back to the store together with the kept and unread entries. InitData has to run
 * before saving or deleting, because both skip the first element and so rely on the camera entry
 * being there.
 */
#include "game/maker/MakerList.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "game/maker/CreationFile.h"
#include "game/maker/CreationList.h"
#include "game/maker/CreationListReader.h"
#include "game/maker/ProduceCell.h"

void MakerList::InitData() {
    CreationListReader::Contents list = CreationListReader::Read();
    _data = {kCameraEntry};
    _data.insert(_data.end(), std::make_move_iterator(list.shown.begin()), std::make_move_iterator(list.shown.end()));
    kept_ = std::move(list.kept);
    unread_ = std::move(list.unread);
    if (list.changed) SavePhoto();
}

void MakerList::SavePhoto() {
    std::vector<std::string> paths(_data.begin() + 1, _data.end());
    paths.insert(paths.end(), kept_.begin(), kept_.end());
    // Format ends each path with a semicolon, so the unread text can follow directly without
    // merging with the last path.
    engine::Prefs::SetString(CreationList::kKey, CreationList::Format(paths) + unread_);
}

void MakerList::DeletePhoto(const std::string& fullpath) {
    // The search starts after the camera entry, so the text "camera" can never match and be
    // deleted.
    const auto entry = std::find(_data.begin() + 1, _data.end(), fullpath);
    // Only a file the list names is ever deleted.
    if (entry == _data.end()) {
        engine::Log::Warning("not a creation, nothing deleted: " + fullpath);
        return;
    }
    _data.erase(entry);
    engine::Files::Delete(fullpath);
    SavePhoto();
}

std::filesystem::path MakerList::NewPath() const {
    std::vector<std::string> taken(_data.begin(), _data.end());
    taken.insert(taken.end(), kept_.begin(), kept_.end());
    return CreationFile::NewPath(taken);
}

int MakerList::GetNumberOfCells(engine::RecyclingListView&) { return static_cast<int>(_data.size()); }

float MakerList::GetCellSize(engine::RecyclingListView&, int) { return kCellSize; }

engine::Node& MakerList::GetCellView(engine::RecyclingListView& list, int index) {
    engine::Node* cell = list.DequeueCell();
    // A recycled cell is reused first; the template is instantiated only when none is free.
    if (!cell) cell = engine::Layouts::Instantiate(m_Cell, &list.contentNode());
    if (!cell) {
        engine::Log::Error("the maker cannot build its cell " + m_Cell);
        // A bare node stands in, since the method must return a reference; without a ProduceCell
        // it simply gets no data.
        cell = &list.contentNode().CreateChild("cell");
    }
    const std::string& entry = _data[static_cast<size_t>(index)];
    cell->SetName(index == 0 ? std::string(kCameraEntry) : CreationFile::CellName(entry));
    if (auto* view = cell->GetComponent<ProduceCell>()) view->SetData(entry);
    return *cell;
}
