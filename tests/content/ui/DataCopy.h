#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"

namespace ui_test {

/// A copy of the game's data folder in a temporary folder, removed afterwards, whose files a test edits.
class DataCopy {
  public:
    DataCopy() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("voltrun-data-" + std::to_string(seed()));
        std::filesystem::copy(engine::Paths::GameDataDir(), path_, std::filesystem::copy_options::recursive);
    }
    ~DataCopy() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    const std::filesystem::path& path() const { return path_; }

    /// Reads file (relative to the data folder) as JSON, lets edit change it, writes it back.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json doc;
        {
            std::ifstream in(path_ / file);
            in >> doc;
        }
        edit(doc);
        Write(file, doc.dump(2));
    }
    /// Replaces file's text.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream out(path_ / file, std::ios::trunc);
        out << text;
    }

  private:
    std::filesystem::path path_;
};

/// The element named name anywhere in a layout's elements (children included); fails the test when absent.
inline nlohmann::json& Element(nlohmann::json& layout, const std::string& name) {
    std::function<nlohmann::json*(nlohmann::json&)> find = [&](nlohmann::json& list) -> nlohmann::json* {
        for (nlohmann::json& e : list) {
            if (e.value("name", "") == name) return &e;
            if (e.contains("children"))
                if (nlohmann::json* found = find(e["children"])) return found;
        }
        return nullptr;
    };
    nlohmann::json* found = find(layout["elements"]);
    if (!found) {
        ADD_FAILURE() << "no element " << name;
        static nlohmann::json none;
        return none;
    }
    return *found;
}

/// Removes the element named name from a layout's own elements, or from its template templ when one is named.
inline void RemoveElement(nlohmann::json& layout, const std::string& name, const std::string& templ = "") {
    std::function<bool(nlohmann::json&)> remove = [&](nlohmann::json& list) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->value("name", "") == name) {
                list.erase(it);
                return true;
            }
            if (it->contains("children") && remove((*it)["children"])) return true;
        }
        return false;
    };
    nlohmann::json& list = templ.empty() ? layout["elements"] : layout["templates"][templ]["children"];
    EXPECT_TRUE(remove(list)) << "no element " << name << (templ.empty() ? "" : " in template " + templ);
}

} // namespace ui_test
