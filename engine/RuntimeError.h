// RuntimeError: the one exception type of the program, and the helpers
// that build its messages.
//
// Notes:
//  1. File errors, failed text-to-number conversions and impossible
//     floating-point operations end the running event handler; the
//     handler's guard shows the message (UTF-8, German) in the
//     application's error box. The wording of each message is fixed: the
//     manual quotes them ("Datei nicht gefunden").
#pragma once

#include <stdexcept>
#include <string>

namespace Rechn {

class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Datei nicht gefunden"
RuntimeError FileNotFoundError();
// "E/A-Fehler <code>" (code: the system's error number, or 106 for a bad number line)
RuntimeError InOutError(int code);
// "'<text>' ist kein gültiger Gleitkommawert" (a NUL in text written as \0)
RuntimeError FloatConversionError(const std::string& text);
// "'<text>' ist kein gültiger Integerwert"
RuntimeError IntegerConversionError(const std::string& text);

// Throw the messages of a failed floating-point operation:
// "Ungültige Gleitkommaoperation" (an arcsine beyond +-1) and
// "Gleitkommadivision durch Null" (a shadow on a flat Sun).
[[noreturn]] void ThrowInvalidOperation();
[[noreturn]] void ThrowZeroDivide();

} // namespace Rechn
