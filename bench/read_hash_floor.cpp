// mt102_read_hash: the floor of checking. Reads each file given once, through
// one reused buffer, and runs the control sum's chain over every byte; prints
// the sums so that the work is not left out.
//   mt102_read_hash FILE...
#include "ControlSumChain.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<unsigned char> buffer(1 << 20);
    std::uint32_t all = 0;
    for (int i = 1; i < argc; ++i) {
        const int fd = ::open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::perror(argv[i]);
            return 1;
        }
        std::uint32_t hash = 0;
        for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
            hash = bench::ControlSumChain(hash, buffer.data(), std::size_t(got));
        ::close(fd);
        all ^= hash & 0x0FFFFFFFu;
    }
    std::printf("%u\n", all);
    return 0;
}
