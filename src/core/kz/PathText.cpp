#include "PathText.h"

#include "Cp1251Text.h"

namespace kz {

std::string PathText(const std::filesystem::path& path)
{
    return Kz1048(path.native());
}

} // namespace kz
