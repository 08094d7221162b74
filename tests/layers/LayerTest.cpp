// The layers depend one way: every game source sits in a layer, and includes headers of its own
// layer and of the layers it may use only.
#include <gtest/gtest.h>

#include <fstream>

#include "harness/TempDir.h"
#include "layers/IncludeCheck.h"

namespace fs = std::filesystem;
using namespace layers_test;

namespace {

std::string Describe(const UpwardInclude& _edge) {
    return _edge.file + ":" + std::to_string(_edge.line) + " includes " + _edge.header + " (" + _edge.from +
           " may not use " + _edge.to + ")";
}

TEST(Layers, EveryGameSourceSitsInALayerAndIncludesOnlyDownwards) {
    const auto layers = ReadLayers(CARDHAVEN_LAYERS_FILE);
    ASSERT_GE(layers.size(), 10u) << "the build's layer table looks cut short";
    const Findings findings = CheckIncludes(CARDHAVEN_SOURCE_DIR, layers);
    for (const auto& file : findings.outside) ADD_FAILURE() << file << " is in no layer";
    for (const auto& edge : findings.upward) ADD_FAILURE() << Describe(edge);
}

// The check itself on a planted tree: it finds the one include that points up, beside includes
// within a layer, downwards, relative to the file and of system headers, and the file in no layer.
TEST(Layers, TheCheckFindsAnUpwardIncludeAndAFileInNoLayer) {
    testing_support::TempDir root;
    const auto write = [&](const std::string& _file, const std::string& _text) {
        fs::create_directories((root / _file).parent_path());
        std::ofstream(root / _file) << _text;
    };
    write("layers.txt",
          "engine|src/engine||\n"
          "data|src/data||engine\n"
          "kit|src/ui|src/ui/popups|data,engine\n"
          "popups|src/ui/popups||kit,data,engine\n");
    write("src/engine/Node.h", "#pragma once\n#include <vector>\n");
    write("src/data/Table.h", "#pragma once\n#include \"engine/Node.h\"\n");
    write("src/data/Table.cpp",
          "#include \"data/Table.h\"\n#include \"Table.h\"\n\n  #  include \"ui/Button.h\"\n");
    write("src/ui/Button.h", "#pragma once\n#include \"data/Table.h\"\n#include \"ui/popups/Ok.h\"\n");
    write("src/ui/popups/Ok.h", "#pragma once\n#include \"ui/Button.h\"\n#include \"generated/None.h\"\n");
    write("src/misc/Loose.h", "#pragma once\n");

    const Findings findings = CheckIncludes(root.Path(), ReadLayers(root / "layers.txt"));
    EXPECT_EQ(findings.outside, std::vector<std::string>{"src/misc/Loose.h"});
    ASSERT_EQ(findings.upward.size(), 2u);
    EXPECT_EQ(Describe(findings.upward[0]),
              "src/data/Table.cpp:4 includes src/ui/Button.h (data may not use kit)");
    EXPECT_EQ(Describe(findings.upward[1]),
              "src/ui/Button.h:3 includes src/ui/popups/Ok.h (kit may not use popups)");
}

}  // namespace
