// Every text a rule of the forms raises is the catalogue's own: rules name catalogue messages by
// number, and the few texts given outside the catalogue are listed here byte for byte. The test
// reads the sources of engine/forms, so a catalogue text copied into a rule, a listed text changed
// by one letter, or a new text raised without being listed fails it.

#include "engine/core/MessageCatalog.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {
namespace {

// Texts the rules raise that the catalogue does not hold: a notice of the joint child relief,
// the four beginnings of the employment-costs cap notice (the limit and a full stop follow) and
// the built notice of a two-digit annex count; the previous year's notice on the art. 27g
// relief for income from territories excluded for part of 2015; the PIT-36L notice on a value
// typed into 48, which names where the advances go.
const char* const kTextsOutsideCatalogue[] = {
    "W poz. %s tekst jest zbyt długi. Maksymalna długość tekstu to 2 zn.",
    "W ramach wspólnej kwoty ulgi w kwocie %f zł os. fizycznej przypisano %f zł. Ponieważ drugi z "
    "małżonków oblicza ulgę samodzielnie należy pilnować aby nie odliczył on większej kwoty niż "
    "kwota pozostała do odliczenia z części wspólnej na to dziecko.",
    "Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z wielu "
    "stosunków pracy z dojazdem w wysokości ",
    "Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z jednego "
    "stosunku pracy z dojazdem w wysokości ",
    "Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z wielu "
    "stosunków pracy w wysokości ",
    "Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z jednego "
    "stosunku pracy w wysokości ",
    "UWAGA: dla dochodów uzyskanych w \"%s\" w okresie od 01.01.2015 r. do 18.05.2015 r. nie "
    "można zastosować odliczenia ulgi, o której mowa w art. 27g ustawy. Program obliczył ulgę z "
    "założeniem, że dochody na tym terytorium zostały uzyskane w całości poza tym okresem. Jeśli "
    "założenie to nie jest prawdziwe, to oblicz ulgę samodzielnie.",
    "Do poz. %s zostanie przeniesiona suma należnych zaliczek z poz. %s i %s. Należne zaliczki z "
    "pozarolniczej działalności gospodarczej wpisz w poz. %s (a miesiąc po miesiącu w części M), "
    "z działów specjalnych produkcji rolnej w poz. %s.",
};

// One string literal of a source, adjacent literals joined as the compiler joins them.
struct Literal {
    std::string File;
    int Line = 0;
    std::string Text;      // as the program sees it (escapes resolved), UTF-8
    std::string Preceding; // the source just before the literal, blanks at its end dropped
};

std::string ReadFile(const std::filesystem::path& APath) {
    std::ifstream in(APath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

char Unescape(char AChar) {
    switch (AChar) {
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return AChar;
    }
}

bool IsDigit(char AChar) {
    return AChar >= '0' && AChar <= '9';
}

// Reads one "..." literal starting at the quote APos; answers the position after its closing
// quote.
size_t ReadQuoted(const std::string& ASource, size_t APos, std::string& AText) {
    size_t i = APos + 1;
    while (i < ASource.size() && ASource[i] != '"') {
        if (ASource[i] == '\\' && i + 1 < ASource.size()) {
            AText += Unescape(ASource[i + 1]);
            i += 2;
            continue;
        }
        AText += ASource[i++];
    }
    return i + 1;
}

size_t SkipBlanksAndComments(const std::string& ASource, size_t APos) {
    size_t i = APos;
    for (;;) {
        while (i < ASource.size() && std::isspace(static_cast<unsigned char>(ASource[i])))
            ++i;
        if (ASource.compare(i, 2, "//") == 0) {
            i = ASource.find('\n', i);
            if (i == std::string::npos)
                return ASource.size();
            continue;
        }
        if (ASource.compare(i, 2, "/*") == 0) {
            i = ASource.find("*/", i);
            if (i == std::string::npos)
                return ASource.size();
            i += 2;
            continue;
        }
        return i;
    }
}

// The quote of a literal at APos with its encoding prefix (u, u8, U, L) or none.
size_t LiteralQuote(const std::string& ASource, size_t APos) {
    for (const char* prefix : {"u8\"", "u\"", "U\"", "L\"", "\""})
        if (ASource.compare(APos, std::char_traits<char>::length(prefix), prefix) == 0)
            return APos + std::char_traits<char>::length(prefix) - 1;
    return std::string::npos;
}

std::vector<Literal> Literals(const std::string& AFile, const std::string& ASource) {
    std::vector<Literal> result;
    size_t i = 0;
    while (i < ASource.size()) {
        const char c = ASource[i];
        if (ASource.compare(i, 2, "//") == 0 || ASource.compare(i, 2, "/*") == 0) {
            i = SkipBlanksAndComments(ASource, i);
            continue;
        }
        // A character literal, but not a digit separator.
        if (c == '\'' && (i == 0 || !IsDigit(ASource[i - 1]))) {
            ++i;
            while (i < ASource.size() && ASource[i] != '\'')
                i += ASource[i] == '\\' ? 2 : 1;
            ++i;
            continue;
        }
        if (c != '"') {
            ++i;
            continue;
        }
        Literal literal;
        literal.File = AFile;
        literal.Line = 1 + static_cast<int>(std::count(ASource.begin(), ASource.begin() + i, '\n'));
        size_t start = i;
        while (start > 0 && std::isalnum(static_cast<unsigned char>(ASource[start - 1])))
            --start;
        size_t end = start;
        while (end > 0 && std::isspace(static_cast<unsigned char>(ASource[end - 1])))
            --end;
        literal.Preceding = ASource.substr(end >= 80 ? end - 80 : 0, end >= 80 ? 80 : end);
        size_t next = ReadQuoted(ASource, i, literal.Text);
        for (;;) {
            const size_t after = SkipBlanksAndComments(ASource, next);
            const size_t quote = LiteralQuote(ASource, after);
            if (quote == std::string::npos)
                break;
            next = ReadQuoted(ASource, quote, literal.Text);
        }
        result.push_back(std::move(literal));
        i = next;
    }
    return result;
}

// Every literal of the rule sources of the forms (their tests excluded).
const std::vector<Literal>& FormLiterals() {
    static const std::vector<Literal> kLiterals = [] {
        std::vector<Literal> all;
        const std::filesystem::path root =
            std::filesystem::path(VIMO_RESOURCES_DIR) / ".." / "engine" / "forms";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::filesystem::path& path = entry.path();
            const std::filesystem::path relative = path.lexically_relative(root);
            if (!entry.is_regular_file() ||
                (path.extension() != ".cpp" && path.extension() != ".h") ||
                std::find(relative.begin(), relative.end(), "tests") != relative.end())
                continue;
            std::vector<Literal> found = Literals(relative.generic_string(), ReadFile(path));
            all.insert(all.end(), found.begin(), found.end());
        }
        return all;
    }();
    return kLiterals;
}

// Every text of both catalogues (UTF-8), with where it stands.
std::map<std::string, std::string> CatalogueTexts() {
    std::map<std::string, std::string> texts;
    for (int n = 1; n <= kKomunikatyObliczenCount; ++n)
        texts.emplace(utf16ToUtf8(KomunikatObliczen(n).Def),
                      "uKomunikatyObliczen " + std::to_string(n));
    for (int n = 1; n <= kKomunikatyCoreCount; ++n) {
        texts.emplace(utf16ToUtf8(KomunikatCore(n).Def), "UKomunikatyCore " + std::to_string(n));
        if (!KomunikatCore(n).Tul.empty())
            texts.emplace(utf16ToUtf8(KomunikatCore(n).Tul),
                          "UKomunikatyCore " + std::to_string(n));
    }
    return texts;
}

bool IsWordChar(char AChar) {
    return std::isalnum(static_cast<unsigned char>(AChar)) || AChar == '_';
}

// Takes the blanks off the end of AText.
void TrimEnd(std::string_view& AText) {
    while (!AText.empty() && std::isspace(static_cast<unsigned char>(AText.back())))
        AText.remove_suffix(1);
}

// Takes AChar (after blanks) off the end of AText; false when it does not end with it.
bool TakeEnd(std::string_view& AText, char AChar) {
    TrimEnd(AText);
    if (AText.empty() || AText.back() != AChar)
        return false;
    AText.remove_suffix(1);
    return true;
}

// Takes the word (after blanks) off the end of AText.
std::string_view TakeWord(std::string_view& AText) {
    TrimEnd(AText);
    size_t begin = AText.size();
    while (begin > 0 && IsWordChar(AText[begin - 1]))
        --begin;
    const std::string_view word = AText.substr(begin);
    AText.remove_suffix(word.size());
    return word;
}

// The literal is what a rule raises: the text of a message record or of a message made on the
// spot (Msg(, Komunikat(, TUserMsg{, AddInfo(), or of an error with a weight (AddErr(errX,
// MakeError(errX, AddErrText(errX, TError(errX,).
bool RaisedAsMessage(const Literal& ALiteral) {
    std::string_view before = ALiteral.Preceding;
    if (TakeEnd(before, '{'))
        return TakeWord(before) == "TUserMsg";
    if (TakeEnd(before, '(')) {
        const std::string_view word = TakeWord(before);
        return word == "Msg" || word == "Komunikat" || word == "AddInfo";
    }
    if (!TakeEnd(before, ',') || !TakeWord(before).starts_with("err") || !TakeEnd(before, '('))
        return false;
    const std::string_view call = TakeWord(before);
    return call == "AddErr" || call == "MakeError" || call == "AddErrText" || call == "TError";
}

std::string Where(const Literal& ALiteral) {
    return ALiteral.File + ":" + std::to_string(ALiteral.Line);
}

TEST(RaisedMessages, SourcesAreRead) {
    // The walk must see the rules, or every other check passes for nothing.
    ASSERT_GT(FormLiterals().size(), 1000u);
    const auto raised =
        std::count_if(FormLiterals().begin(), FormLiterals().end(), RaisedAsMessage);
    EXPECT_GT(raised, 0);
}

TEST(RaisedMessages, NoCatalogueTextIsWrittenInline) {
    const std::map<std::string, std::string> catalogue = CatalogueTexts();
    for (const Literal& literal : FormLiterals()) {
        const auto found = catalogue.find(literal.Text);
        EXPECT_TRUE(found == catalogue.end())
            << Where(literal) << " copies message " << found->second
            << " of the catalogue; raise it by its number instead";
    }
}

TEST(RaisedMessages, EveryTextRaisedInlineIsListedOutsideTheCatalogue) {
    const std::set<std::string> listed(std::begin(kTextsOutsideCatalogue),
                                       std::end(kTextsOutsideCatalogue));
    for (const Literal& literal : FormLiterals()) {
        if (!RaisedAsMessage(literal))
            continue;
        EXPECT_TRUE(listed.count(literal.Text))
            << Where(literal) << " raises a text that is neither in the catalogue nor listed: \""
            << literal.Text << "\"";
    }
}

TEST(RaisedMessages, ListedTextsStandInTheRulesAndNotInTheCatalogue) {
    const std::map<std::string, std::string> catalogue = CatalogueTexts();
    std::set<std::string> inSources;
    for (const Literal& literal : FormLiterals())
        inSources.insert(literal.Text);
    for (const char* text : kTextsOutsideCatalogue) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(inSources.count(text)) << "no rule writes this text (changed or gone?)";
        EXPECT_FALSE(catalogue.count(text)) << "the catalogue holds it: raise it by number";
    }
}

// The numbers the families give their catalogue messages all name a message.
TEST(RaisedMessages, NamedCatalogueNumbersExist) {
    constexpr std::string_view kConstant = "inline constexpr int ";
    int named = 0;
    const std::filesystem::path root =
        std::filesystem::path(VIMO_RESOURCES_DIR) / ".." / "engine" / "forms";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.ends_with("Messages.h"))
            continue;
        const std::string source = ReadFile(entry.path());
        for (size_t at = source.find("namespace komunikat {"); at != std::string::npos;
             at = source.find("namespace komunikat {", at + 1)) {
            const size_t end = source.find("} // namespace komunikat", at);
            for (size_t c = source.find(kConstant, at); c < end;
                 c = source.find(kConstant, c + 1)) {
                const size_t eq = source.find(" = ", c);
                const std::string constant =
                    source.substr(c + kConstant.size(), eq - c - kConstant.size());
                const int number = std::stoi(source.substr(eq + 3));
                ++named;
                EXPECT_TRUE(number >= 1 && number <= kKomunikatyObliczenCount)
                    << name << ": " << constant << " = " << number;
            }
        }
    }
    EXPECT_GT(named, 100);
}

// The general catalogue's messages are named once, in the core's list of numbers: a rule raises
// one through that list's name (or passes on the number its helper was given), and no family
// names general-catalogue numbers of its own.
TEST(RaisedMessages, GeneralCatalogueMessagesAreNamedInTheCoreList) {
    const std::regex call(R"((?:UserMsgCore|KomunikatOgolny)\(([^)]*)\))");
    const std::regex allowed(R"((?:vimo::)?komunikat_ogolny::\w+|(?:int )?A[A-Z]\w*)");
    int calls = 0;
    const std::filesystem::path root =
        std::filesystem::path(VIMO_RESOURCES_DIR) / ".." / "engine" / "forms";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::filesystem::path& path = entry.path();
        const std::filesystem::path relative = path.lexically_relative(root);
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h") ||
            std::find(relative.begin(), relative.end(), "tests") != relative.end())
            continue;
        const std::string source = ReadFile(path);
        EXPECT_EQ(source.find("namespace komunikat_ogolny"), std::string::npos) << relative;
        EXPECT_EQ(source.find("namespace komunikatCore"), std::string::npos) << relative;
        for (auto it = std::sregex_iterator(source.begin(), source.end(), call);
             it != std::sregex_iterator(); ++it) {
            ++calls;
            EXPECT_TRUE(std::regex_match((*it)[1].str(), allowed))
                << relative.generic_string() << ": " << it->str();
        }
    }
    EXPECT_GT(calls, 0);
}

} // namespace
} // namespace vimo
