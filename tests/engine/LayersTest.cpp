// The engine knows nothing of the game: no engine file includes the game's headers or the
// gallery's (which links the game for its UI kit page).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

TEST(Layers, TheEngineIncludesNoGameCode) {
    const std::filesystem::path engine = std::filesystem::path(HF_SOURCE_DIR) / "src" / "engine";
    ASSERT_TRUE(std::filesystem::is_directory(engine));
    std::vector<std::string> offenders;
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const auto include = line.find("#include");
            if (include == std::string::npos) continue;
            if (line.find("\"game/", include) != std::string::npos || line.find("\"gallery/", include) != std::string::npos) {
                offenders.push_back(entry.path().lexically_relative(engine).string() + ":" + std::to_string(number));
            }
        }
    }
    EXPECT_GT(files, 50u); // the walk found the engine
    EXPECT_EQ(offenders, std::vector<std::string>{});
}
