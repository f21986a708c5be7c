#pragma once
// An error that abandons the rest of an event and is shown by the application's
// standard error display. The message is code page 932 bytes.
#include <stdexcept>
#include <string>

class AppError : public std::runtime_error {
public:
    explicit AppError(const std::string& message) : std::runtime_error(message) {}
};
