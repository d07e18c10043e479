// FileText: the texts of the data files (Windows-1252 bytes) as window text
// and back.
#pragma once

#include "data/Cp1252.h"

#include <QString>

#include <string>

inline QString FromFile(const std::string& bytes)
{
    return QString::fromStdString(DataFiles::Cp1252ToUtf8(bytes));
}

inline std::string ToFile(const QString& text)
{
    return DataFiles::Utf8ToCp1252(text.toStdString());
}
