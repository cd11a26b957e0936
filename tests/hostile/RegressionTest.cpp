#include "../data/TestFolder.h"
#include "FuzzTargets.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// Every input a fuzzer found a fault with, replayed through the same code.
TEST(FuzzRegressions, FoundInputsPass)
{
    const std::pair<const char*, std::function<void(std::string_view)>> targets[] = {
        {"reader", fuzz::ReadPaymentFile},
        {"fieldtable", fuzz::LoadFieldTableFile},
        {"ini", fuzz::RoundTripConfigIni},
        {"dbf", fuzz::OpenRegsTable},
    };
    const char* testData = std::getenv("MT102_TEST_DATA");
    ASSERT_NE(testData, nullptr) << "run by ctest, which names the test data folder";
    const fs::path regressions = fs::path(testData) / "regressions";
    int replayed = 0;
    for (const auto& [folder, run] : targets) {
        if (!fs::exists(regressions / folder))
            continue;
        for (const auto& entry : fs::directory_iterator(regressions / folder)) {
            SCOPED_TRACE(entry.path().string());
            EXPECT_NO_THROW(run(data::test::ReadBytes(entry.path().string())));
            ++replayed;
        }
    }
    RecordProperty("replayed", replayed);
}
