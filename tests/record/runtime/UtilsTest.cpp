/*
 * Checks the id counter, the list copy and the angle conversion of Utils. One test draws ids from
 * several threads at once and expects no repeats, with a newly built Caller taking its id from the
 * same counter. The other covers copyArray, which fills the source in place.
 */
#include "record/runtime/Utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "record/Caller.h"

using runtime::utils::Utils;

namespace {

class Owner : public Caller {};

TEST(UtilsTest, ObjectIdsAreUniqueAcrossThreadsAndShareTheCallerCounter)
{
    const std::int64_t first = Utils::getGID();
    Owner owner;
    EXPECT_GT(owner.GID(), first);
    // Sized before the threads start and not resized later, so the references they capture stay
    // valid.
    std::vector<std::vector<std::int64_t>> taken(4);
    std::vector<std::thread> threads;
    for (auto& ids : taken) {
        threads.emplace_back([&ids] {
            for (int i = 0; i < 2000; ++i) ids.push_back(Utils::getGID());
        });
    }
    for (auto& t : threads) t.join();
    std::set<std::int64_t> all;
    for (const auto& ids : taken) all.insert(ids.begin(), ids.end());
    // A set drops duplicates, so one repeated id among 4 x 2000 would leave fewer than 8000.
    EXPECT_EQ(all.size(), 8000u);
}

TEST(UtilsTest, CopyArrayReplacesTheSourceContent)
{
    auto source = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    const std::vector<int> other{7, 8, 9};
    auto result = Utils::copyArray(source, &other);
    EXPECT_EQ(result.get(), source.get());
    EXPECT_EQ(*source, other);
    // Two nulls give an empty list, not a null one.
    EXPECT_TRUE(Utils::copyArray<int>(nullptr, nullptr)->empty());
    EXPECT_FLOAT_EQ(Utils::toAngle(Utils::toRadian(90.0f)), 90.0f);
}

}  // namespace
