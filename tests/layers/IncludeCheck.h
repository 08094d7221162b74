// Reads the layer table the build writes and every include of the game's sources: which file sits in
// no layer, and which include points at a layer its file may not use.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace layers_test {

struct Layer {
    std::string name;
    std::vector<std::string> folders;  // "src/ui"
    std::vector<std::string> except;   // "src/ui/popups"
    std::set<std::string> uses;        // every layer it may include, those below them too
};

// The build's table: one line a layer, "name|folders|except|may use", lists separated by commas.
std::vector<Layer> ReadLayers(const std::filesystem::path& _file);

// The layer of a file under the root ("src/ui/UIButton.h"), or none.
const Layer* LayerOf(const std::vector<Layer>& _layers, const std::string& _relative);

struct UpwardInclude {
    std::string file;  // "src/data/DataMgr.h"
    int line = 0;
    std::string header;  // "src/ui/OBJ.h"
    std::string from, to;
};

struct Findings {
    std::vector<std::string> outside;  // game sources in no layer
    std::vector<UpwardInclude> upward;
};

// Every .h and .cpp under _root/src; a quoted include names a file under _root/src or beside the
// file itself. Includes of files outside src (system, generated) are not the layers' business.
Findings CheckIncludes(const std::filesystem::path& _root, const std::vector<Layer>& _layers);

}  // namespace layers_test
