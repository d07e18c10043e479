#include "RuntimeError.h"

namespace Rechn {

void ThrowInvalidOperation() { throw RuntimeError("Ungültige Gleitkommaoperation"); }

void ThrowZeroDivide() { throw RuntimeError("Gleitkommadivision durch Null"); }

RuntimeError FileNotFoundError() { return RuntimeError("Datei nicht gefunden"); }

RuntimeError InOutError(int code) { return RuntimeError("E/A-Fehler " + std::to_string(code)); }

RuntimeError FloatConversionError(const std::string& text)
{
    return RuntimeError("'" + text + "' ist kein gültiger Gleitkommawert");
}

RuntimeError IntegerConversionError(const std::string& text)
{
    return RuntimeError("'" + text + "' ist kein gültiger Integerwert");
}

} // namespace Rechn
