#include "RuntimeError.h"

namespace Rechn {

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
