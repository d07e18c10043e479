// The manual quotes the program's own texts (captions, menu items, button
// texts, messages) in German quotation marks „…“. Every such quotation must
// be a text that the program really shows: a string in the sources of the
// main program, the installer or the report texts, with the access-key
// ampersand of menu items removed. A renamed button or a reworded message
// thus fails here until the manual follows.
//
// The strings are taken from the C++ sources (string literals outside
// comments, adjacent literals joined, escapes resolved) and from the
// <string> elements of the .ui files.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>

namespace {

const QString SourceRoot = QStringLiteral(VORLA_SOURCE_DIR);

QString ReadText(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll());
}

// Resolves the escapes of a C++ string literal's body.
std::string Unescape(const std::string& body)
{
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        const char c = body[++i];
        switch (c) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'u': {
            const char32_t code = static_cast<char32_t>(std::stoul(body.substr(i + 1, 4), nullptr, 16));
            out += QString::fromUcs4(&code, 1).toStdString();
            i += 4;
            break;
        }
        default: out += c; break;   // \" \\ \'
        }
    }
    return out;
}

// The string literals of a C++ source, adjacent ones joined.
QStringList CppStrings(const std::string& code)
{
    QStringList strings;
    std::string current;
    bool open = false;   // a literal ended and only blanks followed so far
    auto finish = [&] {
        if (open)
            strings.append(QString::fromStdString(current));
        current.clear();
        open = false;
    };
    std::size_t i = 0;
    while (i < code.size()) {
        const char c = code[i];
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            i = code.find('\n', i);
            if (i == std::string::npos)
                break;
            continue;
        }
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            i = code.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            i += 2;
            continue;
        }
        if (c == '\'') {   // a character literal, also '"'
            std::size_t end = i + 1;
            while (end < code.size() && code[end] != '\'')
                end += code[end] == '\\' ? 2 : 1;
            finish();
            i = end + 1;
            continue;
        }
        if (c == '"') {
            std::size_t end = i + 1;
            while (end < code.size() && code[end] != '"')
                end += code[end] == '\\' ? 2 : 1;
            current += Unescape(code.substr(i + 1, end - i - 1));
            open = true;
            i = end + 1;
            continue;
        }
        if (!(c == ' ' || c == '\n' || c == '\r' || c == '\t'))
            finish();
        ++i;
    }
    finish();
    return strings;
}

QStringList UiStrings(const QString& file)
{
    QStringList strings;
    QXmlStreamReader xml(ReadText(file));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("string"))
            strings.append(xml.readElementText());
    return strings;
}

// Removes access-key marks: "B&eobachtungsort" -> "Beobachtungsort", "&&" -> "&".
QString WithoutAccessKeys(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                out += text[++i];
            continue;
        }
        out += text[i];
    }
    return out;
}

QStringList ProgramStrings()
{
    QStringList strings;
    for (const char* folder : {"ui", "platform", "installer", "app", "engine"}) {
        QDirIterator it(QDir(SourceRoot).filePath(QString::fromLatin1(folder)),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")}, QDir::Files);
        while (it.hasNext()) {
            const QString file = it.next();
            const QStringList found = file.endsWith(QLatin1String(".ui"))
                                          ? UiStrings(file)
                                          : CppStrings(ReadText(file).toStdString());
            for (const QString& text : found)
                strings.append(WithoutAccessKeys(text));
        }
    }
    return strings;
}

bool Shows(const QStringList& programStrings, const QString& quoted)
{
    for (const QString& text : programStrings)
        if (text.contains(quoted))
            return true;
    return false;
}

TEST(ManualTexts, ExtractionOfProgramStrings)
{
    const std::string code = R"(
        // "in a comment"
        /* "in a block comment" */
        auto a = QStringLiteral("B&eobachtungsort ausw\u00e4hlen");
        auto b = "Zum Betrachten der "
                 "Hilfedatei";
        char q = '"'; auto c = "Ok";
        auto d = "Ein \"Zitat\" und \\";
    )";
    const QStringList strings = CppStrings(code);
    const QStringList expected = {QStringLiteral("B&eobachtungsort auswählen"),
                                  QStringLiteral("Zum Betrachten der Hilfedatei"), QStringLiteral("Ok"),
                                  QStringLiteral("Ein \"Zitat\" und \\")};
    EXPECT_EQ(strings, expected);
    EXPECT_EQ(WithoutAccessKeys(QStringLiteral("B&eobachtungsort && mehr")), QStringLiteral("Beobachtungsort & mehr"));
}

TEST(ManualTexts, EveryQuotedTextIsShownByTheProgram)
{
    const QString manual = ReadText(QDir(SourceRoot).filePath(QStringLiteral("docs/manual/handbuch.md")));
    ASSERT_FALSE(manual.isEmpty());
    const QStringList programStrings = ProgramStrings();
    ASSERT_FALSE(programStrings.isEmpty());

    static const QRegularExpression quotation(QStringLiteral("„([^“]*)“"));
    int quotations = 0;
    for (auto match = quotation.globalMatch(manual); match.hasNext();) {
        const QString quoted = match.next().captured(1);
        ++quotations;
        EXPECT_TRUE(Shows(programStrings, quoted)) << "„" << quoted.toStdString() << "“ is no text of the program";
    }
    EXPECT_GT(quotations, 0);
}

} // namespace
