/*
 * Copies the three reader switches from the processing settings by name.
 */
#include "ReaderOptionsOf.h"

namespace cycle {

swift::ReaderOptions ReaderOptionsOf(const data::TProcSettings& s)
{
    return {.kaz1048 = s.KAZ1048, .field70 = s.Field70, .idnCrcOnly = s.IDN_CRC_ONLY};
}

} // namespace cycle
