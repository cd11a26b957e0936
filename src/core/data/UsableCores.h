#pragma once

namespace data {

// The cores this process may run on (taskset and cgroups narrow them); at least one.
unsigned UsableCores();

} // namespace data
