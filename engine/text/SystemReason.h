#pragma once

// The system's reason for an error number, as every message of the program gives it ("No
// space left on device").

#include <string>
#include <system_error>

inline std::string SystemReason(int error)
{
    return std::error_code(error, std::generic_category()).message();
}
