#include "Catalogue.h"

#include "board/Log.h"
#include "board/TextFile.h"

#include <fstream>
#include <unordered_map>

namespace wirl {

namespace {
std::int32_t readLevelId(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    std::int32_t id = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const KeyValue kv = splitLine(line);
        if (!isDigits(kv.key)) continue;
        const auto key = parseInteger(kv.key);
        if (!key) continue;
        if (*key == 999) break;
        if (*key == 8) {
            if (auto v = parseInt32(kv.value)) id = *v;
        }
    }
    return id;
}
} // namespace

std::optional<std::vector<CatalogueEntry>> readCatalogue(const std::filesystem::path& folder,
                                                         const std::string& playlistName,
                                                         const std::string& playlistExtension,
                                                         const std::string& levelExtension) {
    const auto lines = readLines(folder / (playlistName + playlistExtension));
    if (!lines) return std::nullopt;
    std::vector<CatalogueEntry> entries;
    entries.reserve(lines->size());
    for (const std::string& name : *lines) {
        CatalogueEntry e;
        e.name = name;
        e.position = static_cast<std::uint32_t>(entries.size());
        e.levelId = readLevelId(folder / (name + levelExtension));
        entries.push_back(std::move(e));
    }
    return entries;
}

void warnDuplicateIds(const std::vector<CatalogueEntry>& entries) {
    // Group by id first so a long playlist is not compared pair by pair.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> byId;
    for (std::size_t i = 0; i < entries.size(); ++i) byId[entries[i].levelId].push_back(i);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& same = byId[entries[i].levelId];
        if (same.size() < 2) continue;
        for (std::size_t j : same) {
            if (j == i) continue;
            logLine("WARNING: Two levels share same ID!");
            logLine(entries[i].name + " and " + entries[j].name + " |||| ID: " + std::to_string(entries[i].levelId));
        }
    }
}

} // namespace wirl
