/*
 * Counts the CPUs in the process affinity mask, falling back to hardware_concurrency; both give at
 * least one.
 */
#include "UsableCores.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace data {

unsigned UsableCores()
{
    cpu_set_t cores;
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace data
