/*
 * Replays every saved input under the regressions test data folder through the fuzz target named
 * by its subfolder. The test passes as long as no input throws.
 */
#include "FuzzTargets.h"
#include "support/TestFolder.h"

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
    const fs::path regressions = fs::path(MT102_TEST_DATA_DIR) / "regressions";
    int replayed = 0;
    for (const auto& [folder, run] : targets) {
        // A target with no saved inputs has no folder and is skipped, not failed.
        if (!fs::exists(regressions / folder))
            continue;
        for (const auto& entry : fs::directory_iterator(regressions / folder)) {
            SCOPED_TRACE(entry.path().string());
            EXPECT_NO_THROW(run(data::test::ReadBytes(entry.path().string())));
            ++replayed;
        }
    }
    // The count goes into the test report, so a run that replayed nothing shows up.
    RecordProperty("replayed", replayed);
}
