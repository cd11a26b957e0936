#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cycle {

// The payer's account from the ":50:" value: the first two "/"-separated
// parts cut off ("/D/KZ12..." gives "KZ12..."), then only what follows the
// last "\", ":" or "/", so that no value can lead out of the target folder.
std::string PayerAccount(std::string_view value50);

// Name under which a processed file is moved: its own name, or with `byAccount`
// the payer's account (Windows-1251) followed by ".txt".
std::filesystem::path TargetName(bool byAccount, const std::filesystem::path& fileName,
                                 std::string_view value50);

} // namespace cycle
