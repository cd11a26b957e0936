/*
 * Turns any exception into a user text: ours unchanged, a failed allocation as a fixed message,
 * anything else with its what() after a fixed preamble.
 */
#include "Error.h"

#include <new>

namespace kz {

UserText TextOf(const std::exception& error)
{
    if (const auto* ours = dynamic_cast<const Error*>(&error))
        return ours->Text();
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return UserText("Недостаточно памяти");
    return UserText("Непредвиденная ошибка: " + std::string(error.what()));
}

} // namespace kz
