#include "engine/RuntimeError.h"

namespace Rechn {

void ThrowInvalidOperation() { throw RuntimeError("Ungültige Gleitkommaoperation"); }

void ThrowZeroDivide() { throw RuntimeError("Gleitkommadivision durch Null"); }

RuntimeError FileNotFoundError() { return RuntimeError("Datei nicht gefunden"); }

RuntimeError InOutError(int code) { return RuntimeError("E/A-Fehler " + std::to_string(code)); }

namespace {

// A message travels as a C string (what()), which ends at the first NUL: a
// NUL in the quoted text is shown as \0 so that the rest stays visible.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\0')
            quoted += "\\0";
        else
            quoted += c;
    }
    return quoted + "'";
}

} // namespace

RuntimeError FloatConversionError(const std::string& text)
{
    return RuntimeError(Quoted(text) + " ist kein gültiger Gleitkommawert");
}

RuntimeError IntegerConversionError(const std::string& text)
{
    return RuntimeError(Quoted(text) + " ist kein gültiger Integerwert");
}

} // namespace Rechn
