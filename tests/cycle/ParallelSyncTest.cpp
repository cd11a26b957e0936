#include "cycle/ParallelSync.h"

#include "support/TestFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

// Each file's flush is answered in its place, a descriptor that is no file
// with its own error, call after call with the same helpers.
TEST(ParallelSync, AnswersEachFileInItsPlaceCallAfterCall)
{
    data::test::TestFolder folder;
    std::vector<data::FileDescriptor> files;
    for (int n = 0; n < 6; ++n) {
        files.emplace_back(
            ::open((folder / std::to_string(n)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        ASSERT_EQ(::write(files.back().Get(), "x", 1), 1);
    }
    cycle::ParallelSync sync;
    for (const std::size_t count : {6u, 1u, 3u, 0u, 6u}) {
        std::vector<int> fds;
        for (std::size_t i = 0; i < count; ++i)
            fds.push_back(files[i].Get());
        if (count > 1)
            fds[1] = -1;
        sync.Start(fds);
        const std::vector<data::Errno> synced = sync.Wait();
        EXPECT_TRUE(sync.Done());
        ASSERT_EQ(synced.size(), count);
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(synced[i], i == 1 ? EBADF : 0) << count << " files, file " << i;
    }
}
