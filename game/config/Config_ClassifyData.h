#pragma once

#include <vector>

#include "game/config/Config_Texture.h"

// One category of the catalogue index: its pictures in picture-table order.
class Config_ClassifyData {
public:
    explicit Config_ClassifyData(int classifyId) : id(classifyId) {}

    void AddTexture(const Config_Texture& texture) { texture_list.push_back(texture); }
    const std::vector<Config_Texture>& GetTexture() const { return texture_list; }

    int id;
    std::vector<Config_Texture> texture_list;
};
