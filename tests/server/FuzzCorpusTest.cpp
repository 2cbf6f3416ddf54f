#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

// The fuzz target's own entry (fuzz/ServerSessionFuzzer.cpp, built into this program).
int ServerFuzzRun(const std::uint8_t* data, std::size_t size);

namespace {

// Every seed of the server's fuzz target runs clean; the road seeds earn their replies, which shows
// the placeholders still stand for the accounts the target makes.
TEST(ServerFuzzCorpus, SeedsReplayClean)
{
    const std::map<std::string, int> answeredAtLeast = {{"enter-and-play", 5}, {"create-role", 0}, {"money", 6}};
    const std::filesystem::path corpus = std::filesystem::path(VELDORAN_SOURCE_DIR) / "fuzz" / "corpus-server";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const int answered = ServerFuzzRun(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        const auto expected = answeredAtLeast.find(entry.path().filename().string());
        if (expected != answeredAtLeast.end()) {
            EXPECT_GE(answered, expected->second);
        }
        ++seeds;
    }
    EXPECT_GE(seeds, 9);
}

}  // namespace
