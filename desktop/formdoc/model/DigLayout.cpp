/*
 * Reads a form layout, made of bracketed section heads and key=value lines, into a list of source
 * elements. Bytes, whole text and ready lines all feed one DigReader: a head closes the element
 * being read and may open the next, and the lines below it set that element's properties. Finish
 * closes the last element, runs the passes that need the whole layout and hands the elements out
 * in drawing order. Colours are resolved while lines are read, so colour sections count only for
 * what follows them. TKeysMan turns heads and keys into the numbers the reader switches on.
 */
#include "desktop/formdoc/model/DigLayout.h"

#include "desktop/formdoc/model/DigElementPasses.h"

#include "base/formats/TextLines.h"
#include "base/settings/PathNames.h"
#include "base/text/StringRoutines.h"
#include "desktop/formdoc/model/FormulUtils.h"
#include "desktop/formdoc/model/PictureStore.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "platform/TextTrim.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vimo::formdoc {

namespace {

// Section heads (with brackets) and keys of the layout text.
enum : int32_t {
    // These numbers are repeated as literals in kDigKeys, so both must be changed together. The
    // run from k_OPIS to k_KOREKTY must stay unbroken: startSection tests it as a range to find
    // the sections of the data element.
    k_KOLORY = 1,
    k_KOLORYDEF,
    k_FORMULARZ,
    k_KARTKA,
    k_OBSZAR,
    k_KRESKA,
    k_PROSTOKAT,
    k_NAPIS,
    k_POLE,
    k_PRZELACZNIK,
    k_RYSUNEK,
    k_RYSUNEK_BIN,
    k_OPIS,
    k_PARAM,
    k_ZESTAW,
    k_HELPINDEX,
    k_SCRIPTS,
    k_USERSCRIPTS,
    k_KOREKTY,
    // Element keys start at 30. Line and LineBytes ignore a smaller number in front of a "=",
    // which covers both section heads and the 0 of an unknown word.
    k_P1X = 30,
    k_P1Y,
    k_P2X,
    k_P2Y,
    k_SZER,
    k_WLK,
    k_WYS,
    k_GR,
    k_TYP,
    k_NRPRZEL,
    k_NRKOLORU,
    k_NRKOLWYPEL,
    k_TYPWYPEL,
    k_RODZAJ,
    k_ID,
    k_NRSTR,
    k_NAPISKEY,
    k_CZCIONKA,
    k_CZYPOCHYLY,
    k_CZYOPIS,
    k_WYR,
    k_TYPMARG,
    k_KAT,
    k_STRKOD,
    k_NRODPOLA,
    k_NRDOPOLA,
    k_POLA,
    k_NRP,
    k_NRTX,
    k_WSPMARG,
    k_TYPPOLA,
    k_NSEKCJI,
    k_SYMBOL1,
    k_SYMBOL2,
    k_NRWAR,
    k_TYPWAR,
    k_DOKL,
    k_OBCGR,
    k_ZAOKR,
    k_UKRYTE,
    k_MAXLINII,
    k_MAXZNAKOW,
    k_GRKRATKI,
    k_CZYROWNO,
    k_TYPDAN,
    k_SKLADDATY,
    k_DLROKU,
    k_NRKOLKR,
    k_PODZ,
    k_NAZWA,
    k_DANE,
    k_SYMBOL,
    k_OPISKEY,
    k_OPISK,
    k_TEST,
    k_AKTUALNY,
    k_WEWNRWZORU,
    k_BUILD,
    k_KATALOG = 90,
    k_PODKATALOG,
    k_FORMATDATY,
    k_TLOBIALE,
    k_AUTOR,
    k_OPISK2,
    k_NRAKAPIT,
    k_NRGR,
    k_PUSTEPOLAPRZEKR
};

// Heads carry their brackets, so "[NAPIS]" (8) and "NAPIS" (46) are different words. Words must
// not use the number 0, which the lookup returns for "not found".
const std::vector<TRKeys> kDigKeys = {{u"[KOLORY]", 1},    {u"[KOLORYDEF]", 2},
                                      {u"[FORMULARZ]", 3}, {u"[KARTKA]", 4},
                                      {u"[OBSZAR]", 5},    {u"[KRESKA]", 6},
                                      {u"[PROSTOKAT]", 7}, {u"[NAPIS]", 8},
                                      {u"[POLE]", 9},      {u"[PRZELACZNIK]", 10},
                                      {u"[RYSUNEK]", 11},  {u"[RYSUNEK_BIN]", 12},
                                      {u"[OPIS]", 13},     {u"[PARAM]", 14},
                                      {u"[ZESTAW]", 15},   {u"[HELPINDEX]", 16},
                                      {u"[SCRIPTS]", 17},  {u"[USERSCRIPTS]", 18},
                                      {u"[KOREKTY]", 19},  {u"P1.X", 30},
                                      {u"P1.Y", 31},       {u"P2.X", 32},
                                      {u"P2.Y", 33},       {u"SZER", 34},
                                      {u"WLK", 35},        {u"WYS", 36},
                                      {u"GR", 37},         {u"TYP", 38},
                                      {u"NRPRZEL", 39},    {u"NRKOLORU", 40},
                                      {u"NRKOLWYPEL", 41}, {u"TYPWYPEL", 42},
                                      {u"RODZAJ", 43},     {u"ID", 44},
                                      {u"NRSTR", 45},      {u"NAPIS", 46},
                                      {u"CZCIONKA", 47},   {u"CZYPOCHYLY", 48},
                                      {u"CZYOPIS", 49},    {u"WYR", 50},
                                      {u"TYPMARG", 51},    {u"KAT", 52},
                                      {u"STRKOD", 53},     {u"NRODPOLA", 54},
                                      {u"NRDOPOLA", 55},   {u"POLA", 56},
                                      {u"NRP", 57},        {u"NRTX", 58},
                                      {u"WSPMARG", 59},    {u"TYPPOLA", 60},
                                      {u"NSEKCJI", 61},    {u"SYMBOL1", 62},
                                      {u"SYMBOL2", 63},    {u"NRWAR", 64},
                                      {u"TYPWAR", 65},     {u"DOKL", 66},
                                      {u"OBCGR", 67},      {u"ZAOKR", 68},
                                      {u"UKRYTE", 69},     {u"MAXLINII", 70},
                                      {u"MAXZNAKOW", 71},  {u"GRKRATKI", 72},
                                      {u"CZYROWNO", 73},   {u"TYPDAN", 74},
                                      {u"SKLADDATY", 75},  {u"DLROKU", 76},
                                      {u"NRKOLKR", 77},    {u"PODZ", 78},
                                      {u"NAZWA", 79},      {u"DANE", 80},
                                      {u"SYMBOL", 81},     {u"OPIS", 82},
                                      {u"OPISK", 83},      {u"TEST", 84},
                                      {u"AKTUALNY", 85},   {u"WEWNRWZORU", 86},
                                      {u"BUILD", 87},      {u"KATALOG", 90},
                                      {u"PODKATALOG", 91}, {u"FORMATDATY", 92},
                                      {u"TLOBIALE", 93},   {u"AUTOR", 94},
                                      {u"OPISK2", 95},     {u"NRAKAPIT", 96},
                                      {u"NRGR", 97},       {u"PUSTEPOLAPRZEKR", 98}};

// Lists of the reader, in drawing order (index = kind number - 1).
enum TListKind : int32_t {
    // Finish walks these numbers upwards, so a changed number changes what is drawn over what.
    // Number 4 has no name and its list stays empty.
    lk_Zestaw = 1,
    lk_Data = 2,
    lk_Colors = 3,
    lk_Sheets = 5,
    lk_Areas = 6,
    lk_BackPictures = 7,
    lk_Rectangles = 8,
    lk_Lines = 9,
    lk_Pictures = 10,
    lk_Labels = 11,
    lk_Fields = 12,
    lk_CheckBoxes = 13,
    lk_HelpIndex = 14,
    lk_Scripts = 15,
    lk_UserScripts = 16,
    lk_Marks = 17,
    lk_Corrections = 18
};
// Must equal the highest list number, because the lists lie in an array indexed by number - 1.
constexpr int32_t kListCount = 18;
// Sums such as left edge plus width stay near two million at most, far inside int32_t.
constexpr int32_t kMaxCoord = 1000000;
constexpr int32_t kMaxPage = 10000;

bool isSectionLine(std::u16string_view line) {
    if (line.empty() || line[0] != u'[')
        return false;
    // Lines starting with "[KOREKTA_" are the contents of a [KOREKTY] section. Taken as heads they
    // would end that section at its first such entry.
    return !(line.size() >= 9 && SameText(line.substr(0, 9), u"[KOREKTA_"));
}

// Reads the whole trimmed text as one decimal or throws PolishError. The decimal sign is a point:
// "0.01" is read, while "0,01" stops at the comma and is refused.
double readDecimal(std::u16string_view text) {
    const std::u16string t = trimmed(text);
    std::string ascii;
    for (char16_t c : t) {
        // The cast to char below would cut a wider character down to some other one, so it is
        // refused first.
        if (c > 127)
            throw PolishError(u"\"" + t + u16("\" nie jest prawidłową liczbą."));
        ascii += static_cast<char>(c);
    }
    double v = 0;
    const char* b = ascii.data();
    // std::from_chars knows a minus sign but no plus sign, so a leading plus is stepped over.
    if (!ascii.empty() && ascii[0] == '+')
        ++b;
    const auto r = std::from_chars(b, ascii.data() + ascii.size(), v);
    // The end pointer check refuses text after the number, and isfinite refuses "inf" and "nan",
    // which std::from_chars would read.
    if (ascii.empty() || r.ec != std::errc() || r.ptr != ascii.data() + ascii.size() ||
        !std::isfinite(v))
        throw PolishError(u"\"" + t + u16("\" nie jest prawidłową liczbą."));
    return v;
}

// The state of one reading.
class DigReader {
public:
    DigReader(int32_t defPageNum, TDigReadScope scope) : FDefPage(defPageNum), FScope(scope) {}

    void Line(std::u16string_view line);
    // A line of a layout's bytes, without a carriage return, read where its text cannot differ
    // from the converted line's without converting it whole: a section head in ASCII, or a line
    // of an element's section whose key is ASCII (only its value is converted). False for any
    // other line, which the caller converts and hands to Line. `utf8`: the bytes' code.
    bool LineBytes(std::string_view raw, bool utf8);
    void Finish(TSourceElementList& out);
    // Within a section a fields-only reading passes over: only a section head counts.
    bool SkipsSection() const noexcept { return FSkipSection; }

private:
    std::unique_ptr<TSourceElement> newElement(TSourceKind kind);
    void startSection(int32_t id);
    void endElement();
    void applyKey(int32_t id, std::u16string_view value);
    // Looks the colour up in the table as it stands now; a [KOLORY] section closed later does not
    // change elements already coloured.
    TColor color(int32_t n) const { return DigColor(FColorTable, n); }
    void postPasses();

    const TKeysMan& FKeys = DigKeys();
    // The page given to elements whose section names none.
    int32_t FDefPage;
    TDigReadScope FScope;
    // A drawing section a fields-only reading passes over, up to the next section.
    bool FSkipSection = false;
    // Start values; FORMATDATY changes the date format for elements made after it. Element
    // texts, so that every element made shares them.
    TElementText FDateFormat = u"dd-MM-yyyy";
    char16_t FDateSep = u'-';
    TElementText FTimeFormat = u"hh:mm:ss";
    TElementText FLabelFont = u"Arial";
    char16_t FTimeSep = u':';
    std::vector<TColor> FColorTable;
    // Default colour indexes of [KOLORYDEF].
    int32_t FDefLine = 0, FDefField = 0, FDefLabel = 0, FDefComb = 0, FDefArea = 1;

    // Number of the last head; 0 before the first head and after an unknown one.
    int32_t FSection = 0;
    // Points at FOwnedCurrent's element or at FData, and is null while the section has no element,
    // in which case key lines are ignored.
    TSourceElement* FCurrent = nullptr;
    std::unique_ptr<TSourceElement> FOwnedCurrent; // an element not yet in a list
    // Stays valid after the element moves into a list, since only the owning pointer moves and not
    // the element.
    TSourceElement* FData = nullptr;               // the one data element
    // Set once FData has been moved into a list; later data sections must not list it again.
    bool FDataListed = false;
    // The value of the last line LineBytes read.
    std::u16string FValue;
    // The bytes of the head LineBytes began the passed-over section with: the same head again
    // (most drawing elements follow one of their kind) leaves the reading as it is.
    std::string_view FSkippedHead;
    // [RYSUNEK_BIN] section values.
    std::u16string FBinName, FBinData;
    // Only a picture of kind 0 is stored when the section ends.
    int32_t FBinKind = 0;
    // Indexed by TListKind - 1; the lists own the finished elements until Finish hands them out.
    std::array<std::vector<std::unique_ptr<TSourceElement>>, kListCount> FLists;
};

// Makes an element with the date and time formats in force at this moment. Fields get theirs again
// in postPasses, so for them a later FORMATDATY counts too.
std::unique_ptr<TSourceElement> DigReader::newElement(TSourceKind kind) {
    auto e = std::make_unique<TSourceElement>(kind);
    e->DateFormat = FDateFormat;
    e->DateFormatVisible = FDateFormat;
    e->DateSeparator = FDateSep;
    e->TimeFormat = FTimeFormat;
    e->TimeFormatVisible = FTimeFormat;
    e->TimeSeparator = FTimeSep;
    e->CharSet = 238;
    e->R();
    return e;
}

// One test serves two uses: which sections a fields-only reading passes over, and which elements
// of a whole reading get DrawingOnly. Both follow a change here, so the two readings stay in step.
bool digDrawingOnly(int32_t section) {
    switch (section) {
    case k_OBSZAR:
    case k_KRESKA:
    case k_PROSTOKAT:
    case k_NAPIS:
    case k_RYSUNEK:
    case k_RYSUNEK_BIN:
        return true;
    default:
        return false;
    }
}

void DigReader::startSection(int32_t id) {
    // Must come before FSection changes, because endElement picks the list by the section that is
    // ending.
    endElement();
    // LineBytes sets this again after the call if the new section is passed over too.
    FSkippedHead = {};
    FSection = id;
    FSkipSection = FScope == TDigReadScope::FieldsOnly && digDrawingOnly(id);
    // With no current element, nothing of the passed-over section can reach a list.
    if (FSkipSection) {
        FOwnedCurrent.reset();
        FCurrent = nullptr;
        return;
    }
    switch (id) {
    case k_KARTKA:
        FOwnedCurrent = newElement(TSourceKind::Sheet);
        FOwnedCurrent->BrushColor = clWhite;
        FOwnedCurrent->BrushStyle = bsSolid;
        break;
    case k_OBSZAR:
        FOwnedCurrent = newElement(TSourceKind::Background);
        FOwnedCurrent->isBackround = true;
        // The default is taken now, so a [KOLORYDEF] line further down leaves this area as it is.
        // The same holds for the other kinds.
        FOwnedCurrent->BrushColor = color(FDefArea);
        FOwnedCurrent->PenColor = color(FDefArea);
        break;
    case k_KRESKA:
        FOwnedCurrent = newElement(TSourceKind::Line);
        FOwnedCurrent->PenColor = color(FDefLine);
        break;
    case k_PROSTOKAT:
        FOwnedCurrent = newElement(TSourceKind::Rectangle);
        FOwnedCurrent->PenColor = color(FDefLine);
        break;
    case k_NAPIS:
        FOwnedCurrent = newElement(TSourceKind::Text);
        FOwnedCurrent->FontName = FLabelFont;
        FOwnedCurrent->FontColor = color(FDefLabel);
        break;
    case k_POLE:
        FOwnedCurrent = newElement(TSourceKind::Field);
        FOwnedCurrent->FontColor = color(FDefField);
        break;
    case k_PRZELACZNIK:
        FOwnedCurrent = newElement(TSourceKind::CheckBox);
        FOwnedCurrent->PenColor = color(FDefField);
        FOwnedCurrent->FontColor = color(FDefField);
        FOwnedCurrent->SetFieldType(dt_Boolean);
        break;
    case k_RYSUNEK:
        FOwnedCurrent = newElement(TSourceKind::Picture);
        break;
    case k_KOLORY:
        FOwnedCurrent = newElement(TSourceKind::Colors);
        break;
    case k_RYSUNEK_BIN:
        // Name, kind and data are only gathered here; the picture is stored in endElement, so
        // their order in the section does not matter.
        FBinName.clear();
        FBinData.clear();
        FBinKind = 0;
        break;
    case k_OPIS:
    case k_PARAM:
    case k_ZESTAW:
    case k_HELPINDEX:
    case k_SCRIPTS:
    case k_USERSCRIPTS:
    case k_KOREKTY:
        // All these sections describe one form and share one data element: the first of them makes
        // it, the others write on it.
        if (!FData) {
            FOwnedCurrent = newElement(TSourceKind::Data);
            FData = FOwnedCurrent.get();
        }
        break;
    // An unknown head and [KOLORYDEF] open no element; the previous one has already been closed.
    default:
        break;
    }
    FCurrent = FOwnedCurrent ? FOwnedCurrent.get() : nullptr;
    // A second data section finds FOwnedCurrent empty and goes on with the element made by the
    // first.
    if (!FCurrent && FData && id >= k_OPIS && id <= k_KOREKTY)
        FCurrent = FData;
}

// Closes the section named by FSection: stores a gathered picture, or completes the current
// element and moves it into the list of its kind. Calling it with nothing open does no harm.
void DigReader::endElement() {
    if (FSection == k_RYSUNEK_BIN) {
        // A section without a name, without data or with a kind other than 0 is dropped.
        if (!FBinData.empty() && FBinKind == 0 && !FBinName.empty())
            AddPictureFromHex(FBinData, pt_Metafile, FBinName);
        FBinData.clear();
    }
    TSourceElement* e = FCurrent;
    FCurrent = nullptr;
    if (!e)
        return;
    // HasPageNum tells a page 0 written in the layout from a page that was not given; only the
    // latter gets the default.
    if (!e->R().HasPageNum && e->PageNum == 0)
        e->PageNum = FDefPage;
    int32_t listKind = 0;
    switch (FSection) {
    case k_KOLORY:
        listKind = lk_Colors;
        // The table comes into force when its section ends, and replaces an earlier table as a
        // whole instead of adding to it.
        FColorTable = e->ColorTable;
        break;
    case k_KARTKA:
        listKind = lk_Sheets;
        break;
    case k_OBSZAR:
        listKind = lk_Areas;
        break;
    case k_KRESKA:
        listKind = lk_Lines;
        break;
    case k_PROSTOKAT:
        listKind = lk_Rectangles;
        // The kind is fixed when an element is made, so a rectangle marked as an ellipse is copied
        // into a new element. The move below destroys the rectangle e points at; code after this
        // switch has to reach the element through FOwnedCurrent.
        if (e->R().Ellipse) {
            auto ellipse = std::make_unique<TSourceElement>(TSourceKind::Ellipse);
            e->AssignTo(*ellipse);
            ellipse->R() = e->R();
            ellipse->PictureName = e->PictureName;
            FOwnedCurrent->ClearInstance();
            FOwnedCurrent = std::move(ellipse);
        }
        break;
    case k_NAPIS:
        listKind = lk_Labels;
        break;
    case k_POLE:
        listKind = lk_Fields;
        break;
    case k_PRZELACZNIK:
        listKind = lk_CheckBoxes;
        break;
    case k_RYSUNEK:
        // A picture with TYP=1 belongs to the background and is drawn before the rectangles and
        // lines.
        listKind = e->isBackround ? lk_BackPictures : lk_Pictures;
        break;
    case k_ZESTAW:
        listKind = lk_Zestaw;
        break;
    case k_OPIS:
    case k_PARAM:
        listKind = lk_Data;
        break;
    case k_HELPINDEX:
        listKind = lk_HelpIndex;
        break;
    case k_SCRIPTS:
        listKind = lk_Scripts;
        break;
    case k_USERSCRIPTS:
        listKind = lk_UserScripts;
        break;
    case k_KOREKTY:
        listKind = lk_Corrections;
        break;
    default:
        break;
    }
    if (e == FData) {
        // The first data section to close decides the list. Later ones only add values, so the
        // element keeps its place.
        if (!FDataListed && FOwnedCurrent) {
            FLists[static_cast<size_t>(listKind - 1)].push_back(std::move(FOwnedCurrent));
            FDataListed = true;
        }
        return;
    }
    if (listKind > 0 && FOwnedCurrent) {
        FOwnedCurrent->DrawingOnly = digDrawingOnly(FSection);
        FLists[static_cast<size_t>(listKind - 1)].push_back(std::move(FOwnedCurrent));
    }
    FOwnedCurrent.reset();
}

// Handles one line already converted to text. A line without "=" counts as a key with an empty
// value; a line that starts with "=" is ignored. LineBytes repeats these rules on bytes, so a
// change here has to be made there as well.
void DigReader::Line(std::u16string_view rawLine) {
    if (rawLine.empty())
        return;
    if (isSectionLine(rawLine)) {
        // An unknown head gives 0, which still closes the running element, so the lines below it
        // are not put on the wrong one.
        startSection(FKeys.FindID(trimmedView(rawLine)));
        return;
    }
    if (FSkipSection)
        return;
    const size_t eq = rawLine.find(u'=');
    const std::u16string_view key =
        eq == std::u16string_view::npos ? rawLine : rawLine.substr(0, eq);
    const std::u16string_view value =
        eq == std::u16string_view::npos ? std::u16string_view{} : rawLine.substr(eq + 1);
    if (key.empty())
        return;
    switch (FSection) {
    case k_ZESTAW:
        if (FData) {
            if (!FData->Aliases)
                FData->Aliases = std::make_unique<TAliases>();
            // The whole line is kept. As the case ends with break, a line whose key is also an
            // element key is applied to the data element as well; [HELPINDEX] and [KOREKTY] lines
            // work the same way.
            FData->Aliases->Add(rawLine);
        }
        break;
    case k_KOLORY: {
        if (!FCurrent)
            return;
        const int32_t index = TextToIntStrict(key);
        const int32_t colour = TextToIntStrict(value);
        // Colour tables of the forms are small; an absurd index is a damaged text.
        if (index < 1 || index > 4096)
            return;
        auto& table = FCurrent->ColorTable;
        // Skipped indexes are filled with 0. A table with only "3=255" becomes 0, 0, 255, and
        // DigColor then gives 0 for colours 1 and 2 instead of its built-in values.
        if (static_cast<int32_t>(table.size()) < index)
            table.resize(static_cast<size_t>(index), 0);
        table[static_cast<size_t>(index - 1)] = colour;
        return;
    }
    case k_KOLORYDEF: {
        const int32_t n = TextToIntStrict(value);
        const std::u16string k = trimmed(key);
        if (k == u"1") {
            // Both "1" and "4" set the area colour, so the one that comes later in the section
            // decides it.
            FDefLine = n;
            FDefArea = n;
        } else if (k == u"2") {
            FDefField = n;
        } else if (k == u"3") {
            FDefLabel = n;
        } else if (k == u"4") {
            FDefComb = n;
            FDefArea = n;
        }
        return;
    }
    case k_HELPINDEX:
        if (FData) {
            const std::u16string k = UpperText(key);
            if (k == u"NPL") {
                FData->HelpFileName = value;
                // "NPL=form.hlp" also sets the index file to "form.htm", unless a name is already
                // there; a later INDEX line replaces it.
                if (FData->HelpIndexFileName.empty()) {
                    FData->HelpIndexFileName =
                        std::u16string(WithoutFileExtension(value)) + u".htm";
                }
            } else if (k == u"INDEX") {
                FData->HelpIndexFileName = value;
            } else if (k == u"ZAKDOM") {
                FData->HelpHomeLink = value;
            } else {
                // One line can serve several positions: "a_1,b_2=x.htm" adds "A/1=x.htm" and
                // "B/2=x.htm".
                for (const auto& pos : ParseCommaText(key)) {
                    if (pos.empty())
                        continue;
                    std::u16string p = UpperText(pos);
                    std::replace(p.begin(), p.end(), u'_', u'/');
                    FData->HelpIndex.Add(p + u"=" + std::u16string(value));
                }
            }
        }
        break;
    case k_KOREKTY:
        if (FData) {
            if (!FData->CorrectList)
                FData->CorrectList = std::make_unique<TStrings>();
            // Kept whole, bracket lines starting with "[KOREKTA_" included, so their order is the
            // order of the layout.
            FData->CorrectList->emplace_back(rawLine);
        }
        break;
    case k_RYSUNEK_BIN: {
        const std::u16string k = UpperText(key);
        if (k == u"NAZWA")
            FBinName = value;
        else if (k == u"RODZAJ")
            FBinKind = TextToIntStrict(value);
        else if (k == u"DANE")
            FBinData = value;
        return;
    }
    default:
        break;
    }
    if (!FCurrent)
        return;
    // Unknown words and section heads used as keys come out below 30 and are passed over without
    // an error.
    const int32_t id = FKeys.FindID(trimmedView(key));
    if (id >= 30)
        applyKey(id, value);
}

bool isAsciiBytes(std::string_view bytes) noexcept {
    for (const char c : bytes)
        if (static_cast<uint8_t>(c) >= 0x80)
            return false;
    return true;
}

// The bytes without those up to 0x20 at either end (trimmedView of an ASCII text).
std::string_view trimmedBytes(std::string_view bytes) noexcept {
    while (!bytes.empty() && static_cast<uint8_t>(bytes.front()) <= 0x20)
        bytes.remove_prefix(1);
    while (!bytes.empty() && static_cast<uint8_t>(bytes.back()) <= 0x20)
        bytes.remove_suffix(1);
    return bytes;
}

// The byte form of the exception in isSectionLine, with small letters folded by hand. The two must
// agree, or LineBytes would take a correction line for a head.
bool startsAsCorrectionLine(std::string_view bytes) noexcept {
    constexpr std::string_view head = "[KOREKTA_";
    if (bytes.size() < head.size())
        return false;
    for (size_t i = 0; i < head.size(); ++i) {
        auto c = static_cast<uint8_t>(bytes[i]);
        if (c >= 'a' && c <= 'z')
            c = static_cast<uint8_t>(c - 32);
        if (c != static_cast<uint8_t>(head[i]))
            return false;
    }
    return true;
}

// Line, step for step, for the lines whose text is the bytes' own up to the value.
bool DigReader::LineBytes(std::string_view raw, bool utf8) {
    if (raw.empty())
        return true;
    if (raw[0] == '[') {
        // Repeated heads of skipped sections are compared as raw bytes, which saves the word
        // lookup and changes no state.
        if (FSkipSection && raw == FSkippedHead)
            return true;
        // A correction line is no head; a head in other letters folds by the text's rules.
        if (startsAsCorrectionLine(raw) || !isAsciiBytes(raw))
            return false;
        startSection(FKeys.FindAsciiID(trimmedBytes(raw)));
        // This is a view into the caller's bytes, which therefore have to outlive the reading.
        FSkippedHead = FSkipSection ? raw : std::string_view{};
        return true;
    }
    if (FSkipSection)
        return true;
    switch (FSection) {
    case k_ZESTAW:
    case k_KOLORY:
    case k_KOLORYDEF:
    case k_HELPINDEX:
    case k_KOREKTY:
    case k_RYSUNEK_BIN:
        // These sections read whole lines or treat their keys in their own way, so Line alone
        // handles them.
        return false; // lines that are not an element's keys
    default:
        break;
    }
    const size_t eq = raw.find('=');
    const std::string_view key = raw.substr(0, eq);
    if (key.empty())
        return true;
    // The key's bytes are its letters only in ASCII; the first "=" of the bytes is then the
    // text's first, and the value's bytes convert to the text's value in either code. Other
    // bytes may even stand for a head (UTF-8's overlong "["), so the text decides.
    if (!isAsciiBytes(key))
        return false;
    if (!FCurrent)
        return true;
    const int32_t id = FKeys.FindAsciiID(trimmedBytes(key));
    // An unknown key ends here, before its value is converted.
    if (id < 30)
        return true;
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : raw.substr(eq + 1);
    if (utf8) {
        FValue = utf8ToUtf16(value);
        // A carriage return written in more bytes than one goes, as from the whole line.
        if (FValue.find(u'\r') != std::u16string::npos)
            std::erase(FValue, u'\r');
    } else {
        // The member's buffer is used again for each value, so its storage can be kept from line
        // to line.
        cp1250ToUtf16(value, FValue);
    }
    // applyKey gets a view of FValue, so it must not change FValue while it works.
    applyKey(id, FValue);
    return true;
}

// The layout's codes differ from the element's: "2" becomes Align 1 (right) and "1" becomes Align
// 2 (centre). Any other text leaves the alignment as it was.
void setAlign(TSourceElement& e, std::u16string_view v) {
    if (v == u"0")
        e.Align = 0;
    else if (v == u"2")
        e.Align = 1;
    else if (v == u"1")
        e.Align = 2;
}

// Sets one property of the current element; both callers check that FCurrent is not null. Several
// keys build on values set earlier in the same section, so the order of lines matters for them.
void DigReader::applyKey(int32_t id, std::u16string_view value) {
    TSourceElement& e = *FCurrent;
    const TSourceKind kind = e.Kind();
    const bool isLabelOrField =
        kind == TSourceKind::Text || kind == TSourceKind::Field || kind == TSourceKind::CheckBox;
    // Called only in the cases that need a number, so text values are not read as integers.
    auto num = [&] { return TextToIntStrict(value); };
    // Pages are at most a few metres in 0.1 mm; wider values are kept within that so that
    // sizes and turns stay in range.
    auto coord = [&] { return std::clamp(num(), -kMaxCoord, kMaxCoord); };
    switch (id) {
    case k_P1X:
        e.SetP1({coord(), e.p1().Y});
        break;
    case k_P1Y:
        e.SetP1({e.p1().X, coord()});
        break;
    case k_P2X:
        e.SetP2({coord(), e.p2().Y});
        break;
    case k_P2Y:
        e.SetP2({e.p2().X, coord()});
        break;
    case k_SZER:
    case k_WLK:
        // Corners are inclusive: P1.X=100 with SZER=50 gives a right edge of 149. The left edge
        // set so far is used, so P1.X has to come before this key.
        e.SetP2({e.p1().X + coord() - 1, e.p2().Y});
        break;
    case k_WYS:
        // As for the width: P1.Y has to come first, and a height of 20 from 10 ends at 29.
        e.SetP2({e.p2().X, e.p1().Y + coord() - 1});
        break;
    case k_GR: {
        const int32_t v = num();
        if (isLabelOrField && kind != TSourceKind::CheckBox) {
            // One key has two meanings: a font weight for labels and fields, a pen width for the
            // other kinds.
            e.FontWeight = v;
            break;
        }
        // From 128 on the pen is dotted and the rest is its width: 130 is a dotted pen of width 2.
        if (v >= 128) {
            e.PenWidth = v - 128;
            e.PenStyle = psDot;
        } else {
            e.PenWidth = v;
            e.PenStyle = psSolid;
        }
        break;
    }
    case k_TYP: {
        const int32_t v = num();
        if (kind == TSourceKind::Background) {
            if (v >= 0 && v <= 5) {
                // The types count from 0 and the colours from 1, so type 0 takes colour 1. A type
                // outside 0 to 5 and 255 keeps the colour set before.
                e.BrushColor = color(v + 1);
                e.PenColor = color(v + 1);
            } else if (v == 255) {
                e.BrushColor = clWhite;
                e.PenColor = clWhite;
            }
        } else if (kind == TSourceKind::Picture) {
            e.isBackround = trimmed(value) == u"1";
        } else if (kind == TSourceKind::CheckBox) {
            // The lowest bit picks the sub-type and the rest picks the look: 5 gives dst_BoolInd
            // and typ 4. postPasses relies on these even numbers.
            e.FieldSubType = v % 2 == 0 ? dst_BoolDepend : dst_BoolInd;
            e.R().typ = v & ~1;
        } else {
            e.R().typ = v;
        }
        break;
    }
    case k_NRPRZEL:
        // Kept both as text, for the symbol, and as a number, for the index.
        e.SubSymbol = value;
        e.SubTabIndex = StrToIntVal(value);
        break;
    case k_NRKOLORU: {
        const int32_t n = num();
        switch (kind) {
        case TSourceKind::Background:
            // Colour number 0 stands for the default of the element's kind from [KOLORYDEF], in
            // this switch and for the comb colour below.
            e.BrushColor = color(n ? n : FDefArea);
            e.PenColor = e.BrushColor;
            break;
        case TSourceKind::Line:
        case TSourceKind::Rectangle:
        case TSourceKind::Sheet:
            e.PenColor = color(n ? n : FDefLine);
            break;
        case TSourceKind::Text:
            e.FontColor = color(n ? n : FDefLabel);
            break;
        case TSourceKind::Field:
        case TSourceKind::CheckBox:
            e.FontColor = color(n ? n : FDefField);
            break;
        default:
            break;
        }
        break;
    }
    case k_NRKOLWYPEL: {
        e.BrushColor = color(num());
        // A rectangle fill that resolves to 0, by number 0 or by a table entry, becomes the
        // default line colour.
        if (kind == TSourceKind::Rectangle && e.BrushColor == 0)
            e.BrushColor = color(FDefLine);
        break;
    }
    case k_TYPWYPEL:
        e.BrushStyle = num() == 1 ? bsClear : bsSolid;
        break;
    case k_RODZAJ: {
        const int32_t v = num();
        // For a picture this has to come before DANE, which stores the data under the type set
        // here. For a rectangle it is only a flag that endElement acts on.
        if (kind == TSourceKind::Picture)
            e.R().PictureType = v == 0 ? pt_Metafile : pt_Unknown;
        else if (kind == TSourceKind::Rectangle)
            e.R().Ellipse = v == 1;
        break;
    }
    case k_ID:
        e.Id = value;
        break;
    case k_NRSTR:
        e.PageNum = std::clamp(num(), 0, kMaxPage);
        e.R().HasPageNum = true;
        break;
    case k_NAPISKEY:
        e.Caption = value;
        break;
    case k_CZCIONKA:
        // An empty name keeps the font the element started with.
        if (!value.empty())
            e.FontName = value;
        break;
    case k_CZYPOCHYLY:
        e.Italic = num();
        break;
    case k_CZYOPIS:
        e.IsLabelField = num() != 0;
        break;
    case k_WYR:
    case k_TYPMARG:
        setAlign(e, trimmed(value));
        break;
    case k_KAT:
        e.angle = num();
        break;
    case k_STRKOD:
        e.CharSet = num();
        break;
    case k_NRODPOLA:
        e.NrOdPola = num();
        break;
    case k_NRDOPOLA:
        // The range is written out when its end is read, so NRODPOLA has to come first: 3 and 5
        // add "3", "4" and "5". Checking the order of the two numbers first keeps the subtraction
        // from overflowing.
        e.NrDoPola = num();
        // A label describes a handful of fields; a wider range is a damaged text.
        if (e.NrOdPola >= 1 && e.NrDoPola >= e.NrOdPola && e.NrDoPola - e.NrOdPola < 65536)
            for (int32_t n = e.NrOdPola; n <= e.NrDoPola; ++n)
                e.Fields.push_back(IntToText(n));
        break;
    case k_POLA: {
        TStrings numbers;
        ParseNumberList(value, numbers);
        // Adds to the fields a range may already have given; nothing is cleared.
        for (auto& n : numbers)
            e.Fields.push_back(std::move(n));
        break;
    }
    case k_NRP:
        e.SetSymbol(value);
        break;
    case k_NRTX:
        // A leading minus marks the field as not editable and is not part of the symbol: "-12"
        // gives "12".
        if (!value.empty() && value[0] == u'-') {
            e.NoEdit = true;
            e.ExtSymbol = value.substr(1);
        } else {
            e.ExtSymbol = value;
        }
        break;
    case k_WSPMARG:
        e.R().MargValue = num();
        break;
    case k_TYPPOLA: {
        const int32_t v = num();
        switch (v) {
        case 0:
            e.SetFieldType(dt_Text);
            break;
        case 1:
        case 2:
            e.SetFieldType(v == 1 ? dt_Currency : dt_Percent);
            e.ThSeparator = u' ';
            e.DecSeparator = u',';
            e.CurrFormat = 3;
            e.NegCurrFormat = 8;
            e.NullVisible = true;
            break;
        case 3:
            e.SetFieldType(dt_Number);
            e.NullVisible = true;
            break;
        case 4:
            e.SetFieldType(dt_Date);
            break;
        default:
            // An unknown type number leaves the field type as it was.
            break;
        }
        break;
    }
    case k_NSEKCJI:
        e.LinkSection = value;
        break;
    case k_SYMBOL1:
        e.LinkSymbol = value;
        break;
    case k_SYMBOL2:
        // Two symbols become one quoted pair: A and B give "A","B" with the quotes. SYMBOL1 has to
        // come first, because it replaces whatever is stored.
        if (!e.LinkSymbol.empty())
            e.LinkSymbol = u"\"" + e.LinkSymbol + u"\",\"" + std::u16string(value) + u"\"";
        else
            e.LinkSymbol = value;
        break;
    case k_NRWAR:
        // "0" means no variant and is stored as an empty text.
        e.LinkVariantId = value == u"0" ? std::u16string() : std::u16string(value);
        break;
    case k_TYPWAR:
        e.LinkVariantType = value;
        break;
    case k_DOKL:
        // Without the clamp a value over 255 would wrap in the byte: 300 would become 44.
        e.Decimal = static_cast<uint8_t>(std::clamp(num(), 0, 255));
        break;
    case k_OBCGR:
        e.DecTrunc = num() != 0;
        // Sets the rounding to whole units; a ZAOKR line further down replaces it, one further up
        // is lost.
        if (e.DecTrunc)
            e.Round = 1;
        break;
    case k_ZAOKR:
        e.Round = readDecimal(value);
        break;
    case k_UKRYTE:
        e.Hidden = num() != 0;
        // A hidden field is not editable either. UKRYTE=0 does not take back a NoEdit set by
        // another key.
        if (e.Hidden)
            e.NoEdit = true;
        break;
    case k_MAXLINII:
        e.LineCount = num();
        break;
    case k_MAXZNAKOW:
        e.MaxChars = num();
        break;
    case k_GRKRATKI:
        e.FrameWidth = num();
        break;
    case k_CZYROWNO:
        e.EqualSpansChar = num() != 0;
        // Set by the mere presence of the key, even with the value 0.
        e.NoStretchEqualSpansChar = true;
        break;
    case k_TYPDAN:
        e.R().MaskType = num();
        break;
    case k_SKLADDATY:
        e.R().DateMember = num();
        break;
    case k_DLROKU:
        e.R().YearLen = num();
        break;
    case k_NRKOLKR: {
        const int32_t n = num();
        e.R().FrameColor = color(n ? n : FDefComb);
        break;
    }
    case k_PODZ:
        e.R().CharMask = value;
        break;
    case k_NAZWA:
        e.PictureName = value;
        break;
    case k_DANE:
        // Needs NAZWA in an earlier line. The flag is set only when the picture can be found by
        // its name afterwards, so a later DANE line may try again after a failure.
        if (!e.PictureName.empty() && !value.empty() && !e.PictureRegistered) {
            AddPictureFromHex(value, e.R().PictureType, e.PictureName);
            e.PictureRegistered = PictureByName(e.PictureName) != nullptr;
        }
        break;
    case k_SYMBOL:
        e.FormulSymbol = value;
        break;
    case k_OPISKEY:
        e.FormulCaption = value;
        break;
    case k_OPISK:
        e.FormulShortCaption = value;
        break;
    case k_TEST:
        e.TestVersion = value;
        break;
    case k_AKTUALNY:
        // A known key whose value is not used.
        break;
    case k_WEWNRWZORU:
        e.IntVersion = value;
        break;
    case k_BUILD:
        e.ProjectBuild = num();
        break;
    case k_KATALOG: {
        std::u16string v(value);
        std::replace(v.begin(), v.end(), u';', u',');
        // KATALOG goes in front and PODKATALOG behind a backslash, so A and B give A\B in either
        // order of the lines.
        e.Cataloque = v + e.Cataloque;
        break;
    }
    case k_PODKATALOG: {
        std::u16string v(value);
        std::replace(v.begin(), v.end(), u';', u',');
        e.Cataloque = e.Cataloque + u"\\" + v;
        break;
    }
    case k_FORMATDATY: {
        FDateFormat = value;
        // The first character that is no ASCII letter becomes the separator: "yyyy.MM.dd" gives a
        // point. A format of letters alone keeps the separator used before.
        for (char16_t c : FDateFormat)
            if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) {
                FDateSep = c;
                break;
            }
        // The data element was made before this line and would otherwise keep the old format.
        if (FData) {
            FData->DateFormat = FDateFormat;
            FData->DateFormatVisible = FDateFormat;
            FData->DateSeparator = FDateSep;
            FData->TimeFormat = FTimeFormat;
            FData->TimeSeparator = FTimeSep;
        }
        break;
    }
    case k_TLOBIALE:
        e.R().WhiteFill = trimmed(value) == u"1";
        break;
    case k_AUTOR:
        e.Author = value;
        break;
    case k_OPISK2:
        e.FormulShortCaption2 = value;
        break;
    case k_NRAKAPIT:
        e.IdAkapitu = value;
        break;
    case k_NRGR:
        e.IdGR = value;
        break;
    case k_PUSTEPOLAPRZEKR:
        // The key alone switches this on; its value is not looked at.
        e.PustePolaPrzekreslone = true;
        break;
    default:
        break;
    }
}

using namespace dig;

// Runs the steps that need all lines to have been read. Their order matters: formats are cut
// before masks are made from them, and insets and turns are done before comb lines are placed on
// the final box. Lines and marks added here do not pass through the earlier steps.
void DigReader::postPasses() {
    auto& fields = FLists[lk_Fields - 1];
    auto& boxes = FLists[lk_CheckBoxes - 1];
    auto& lines = FLists[lk_Lines - 1];
    auto& marks = FLists[lk_Marks - 1];
    // 1. Corrected rectangles, pens of rectangles, date formats of fields.
    for (auto& list : FLists)
        for (auto& e : list) {
            e->RectCorrect();
            // Width alone decides the style here, so a dotted pen set through GR becomes solid and
            // a width of 0 draws no border.
            if (e->Kind() == TSourceKind::Rectangle || e->Kind() == TSourceKind::Ellipse)
                e->PenStyle = e->PenWidth > 0 ? psSolid : psClear;
        }
    for (auto& e : fields) {
        // Fields take the last format of the layout, wherever it stood. This has to happen before
        // cutDateFormat, whose result it would overwrite.
        e->DateFormat = FDateFormat;
        e->DateFormatVisible = FDateFormat;
        e->DateSeparator = FDateSep;
        e->TimeFormat = FTimeFormat;
        e->TimeFormatVisible = FTimeFormat;
        e->TimeSeparator = FTimeSep;
        cutDateFormat(*e);
    }
    // 2. Insets and margins of fields.
    for (auto& e : fields)
        fieldInsets(*e);
    // 3. Turned elements.
    for (auto& list : FLists)
        for (auto& e : list)
            if (e->angle == 90 || e->angle == 180)
                turn(*e);
    // 4. Comb cell lines (drawing alone).
    std::vector<std::unique_ptr<TSourceElement>> combLines;
    for (auto& e : fields) {
        if (FScope != TDigReadScope::Whole)
            break;
        // Only visible fields with equal cells, a frame width and MaskType 0 get dividing lines.
        if (!e->EqualSpansChar || e->FrameWidth == 0 || e->Hidden || e->R().MaskType != 0)
            continue;
        // Comb fields of the forms have a few dozen cells; more is a damaged text.
        if (e->MaxChars < 2 || e->MaxChars > 4096)
            continue;
        const int32_t width = e->Width();
        for (int32_t a = 1; a < e->MaxChars; ++a) {
            // Each position is worked out from the whole width, so rounding errors do not add up.
            // With width 100, 8 cells and frame width 3, the first line lies at 12.5, rounded to
            // 12, less 1, so 11 from the left edge. The product is a double because it could
            // exceed int32_t.
            const double exact = static_cast<double>(a) * width / e->MaxChars;
            const int32_t x =
                e->p1().X + static_cast<int32_t>(std::nearbyint(exact)) - e->FrameWidth / 2;
            auto line = std::make_unique<TSourceElement>(TSourceKind::Line);
            line->Fp1 = {x, e->p1().Y + 1};
            line->Fp2 = {x, e->p2().Y};
            line->PenWidth = e->FrameWidth;
            line->PenStyle = psSolid;
            line->PenColor = e->R().FrameColor;
            line->PageNum = e->PageNum;
            line->DrawingOnly = true;
            combLines.push_back(std::move(line));
        }
    }
    for (auto& l : combLines)
        lines.push_back(std::move(l));
    // 5. Check-box frames and marks.
    const TColor lineColour = color(FDefLine);
    for (auto& box : boxes) {
        const int32_t typ = box->R().typ;
        // Boxes of these types are made square by setting the height to the width; type 4 keeps
        // its own height.
        if (typ < 3)
            box->SetHeight(box->Width());
        const TPoint a = box->p1();
        const TPoint b = box->p2();
        // Both types are marked with a cross. Type 0 has a visible frame one unit outside the box
        // and the cross reaches the frame's corners; type 4 has a clear frame and the cross stays
        // within the box. A box from 10,10 to 20,20 gets a frame from 9,9 to 21,21.
        if (typ == 0 || typ == 4) {
            auto frame = std::make_unique<TSourceElement>(TSourceKind::Rectangle);
            frame->Fp1 = {a.X - 1, a.Y - 1};
            frame->Fp2 = {b.X + 1, b.Y + 1};
            frame->BrushStyle = bsClear;
            frame->PenWidth = 3;
            frame->PenStyle = typ == 0 ? psSolid : psClear;
            frame->PenColor = lineColour;
            frame->PageNum = box->PageNum;
            frame->DrawingOnly = true;
            // Taken before the frame is moved into the list, after which the pointer is empty.
            const TPoint fa = frame->p1();
            const TPoint fb = frame->p2();
            // The frame is drawing alone; the marks show the value.
            if (FScope == TDigReadScope::Whole)
                lines.push_back(std::move(frame));
            const TPoint da = typ == 0 ? fa : a;
            const TPoint db = typ == 0 ? fb : b;
            auto d1 = markLine(*box, da, db, lineColour);
            // The second diagonal swaps the X values of the first.
            auto d2 = markLine(*box, {db.X, da.Y}, {da.X, db.Y}, lineColour);
            onlyWhenTrue(*d1, *box);
            onlyWhenTrue(*d2, *box);
            marks.push_back(std::move(d1));
            marks.push_back(std::move(d2));
        } else if (typ == 2) {
            // Type 2 shows its value as an unfilled ellipse around the box, with no frame of its
            // own.
            auto ellipse = std::make_unique<TSourceElement>(TSourceKind::Ellipse);
            ellipse->Fp1 = {a.X - 1, a.Y - 1};
            ellipse->Fp2 = {b.X, b.Y};
            ellipse->BrushStyle = bsClear;
            ellipse->PenWidth = 3;
            ellipse->PenColor = lineColour;
            ellipse->PageNum = box->PageNum;
            onlyWhenTrue(*ellipse, *box);
            marks.push_back(std::move(ellipse));
        }
    }
    // 6. Masks of fields.
    for (auto& e : fields)
        buildMask(*e);
    // 7. Labels of a paragraph list the check boxes of that paragraph.
    for (auto& box : boxes) {
        // An empty number and "0" both mean that the box belongs to no paragraph.
        if (box->IdAkapitu.empty() || box->IdAkapitu == u"0")
            continue;
        // Symbol P with sub-symbol 1 is listed as "P/1", which tells the boxes of one symbol
        // apart.
        const std::u16string longSymbol =
            box->SubSymbol.empty() ? box->Symbol() : box->Symbol() + u"/" + box->SubSymbol;
        for (auto& label : FLists[lk_Labels - 1])
            if (label->IdAkapitu == box->IdAkapitu && label->PageNum == box->PageNum)
                label->Fields.push_back(longSymbol);
    }
}

// Ends the reading and gives the elements to out. No head follows the last section, so it is
// closed here. The elements are moved away, so a reader can be finished only once.
void DigReader::Finish(TSourceElementList& out) {
    endElement();
    FOwnedCurrent.reset();
    postPasses();
    for (int32_t k = 1; k <= kListCount; ++k) {
        // Kinds outside the three groups below keep layer 0 and an empty name.
        int32_t layer = 0;
        const char16_t* name = u"";
        if (k == lk_Areas || k == lk_BackPictures) {
            layer = 1;
            name = u"T\u0142o";
        } else if (k >= lk_Rectangles && k <= lk_Labels) {
            layer = 3;
            name = u"Rysunek";
        } else if (k == lk_Fields || k == lk_CheckBoxes || k == lk_Marks) {
            layer = 2;
            name = u"Dane";
        }
        for (auto& e : FLists[static_cast<size_t>(k - 1)]) {
            e->LayerId = layer;
            e->LayerName = name;
            // Only now may the working record go: endElement and all the passes read it.
            e->DropTempRec();
        }
    }
    // A second walk in the same order; each element changes owner here and an empty pointer stays
    // behind.
    for (auto& list : FLists)
        for (auto& e : list)
            out.Add(std::move(e));
}

} // namespace

// Puts a word of up to 16 ASCII characters into two 64-bit numbers, the first character in the
// lowest byte: "GR" gives Lo 0x5247, Hi 0 and Length 2. Words can then be compared without
// touching text. On false the contents of packed must not be used.
bool TKeysMan::pack(std::u16string_view folded, Packed& packed) noexcept {
    if (folded.size() > 16)
        return false;
    packed = {0, 0, static_cast<uint32_t>(folded.size())};
    for (size_t i = 0; i < folded.size(); ++i) {
        if (folded[i] >= 0x80)
            return false;
        (i < 8 ? packed.Lo : packed.Hi) |= uint64_t{folded[i]} << (8 * (i % 8));
    }
    return true;
}

// The multiplications spread the differences between words into the high bits, which is why the
// slot is taken from bit 40 up. The mask works only because the table size is a power of two.
size_t TKeysMan::slotOf(const Packed& key) const noexcept {
    const uint64_t h =
        (key.Lo ^ (key.Hi * 0xC2B2AE3D27D4EB4Full) ^ key.Length) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 40) & FMask;
}

TKeysMan::TKeysMan(const std::vector<TRKeys>& keys) {
    size_t size = 16;
    // At most a quarter of the slots is used, so a search soon meets an unused one, and that is
    // what ends it. The 86 layout words give 512 slots.
    while (size < keys.size() * 4)
        size *= 2;
    FSlots.resize(size);
    FMask = size - 1;
    for (const auto& k : keys) {
        std::u16string folded = UpperText(k.Key);
        Packed packed;
        if (pack(folded, packed)) {
            size_t at = slotOf(packed);
            // A taken slot with another word sends the search on to the next one, wrapping at the
            // end; findPacked has to step in the same way.
            while (FSlots[at].Used && !(FSlots[at].Key == packed))
                at = (at + 1) & FMask;
            if (FSlots[at].Used)
                continue; // the first of two equal words counts
            FSlots[at] = {packed, k.ID, true};
        } else {
            // Words too long or not ASCII go into a plain list; 0 means that the word is not there
            // yet.
            if (findOther(folded) != 0)
                continue;
            FOthers.emplace_back(folded, k.ID);
        }
        // Lets the lookups refuse longer texts at once, before any folding.
        FLongest = std::max(FLongest, folded.size());
        ++FCount;
    }
}

// The slow way for keys that cannot be packed: folds a copy and compares it with each listed word.
// The folding has to give what UpperText gave when the word was stored.
int32_t TKeysMan::findOther(std::u16string_view key) const {
    std::u16string folded(key);
    for (char16_t& c : folded)
        c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c < 0x80 ? c : toUpperPl(c);
    for (const auto& [word, id] : FOthers)
        if (word == folded)
            return id;
    return 0;
}

// Finds the number of a word whatever the case of its letters, or 0. The caller trims the key
// first, since blanks count as characters here. A short ASCII key is folded and packed without
// making a copy of the text.
int32_t TKeysMan::FindID(std::u16string_view key) const {
    // No key word is longer than a few letters; a longer text is none of them.
    if (key.size() > FLongest)
        return 0;
    if (key.size() > 16)
        return findOther(key);
    Packed packed{0, 0, static_cast<uint32_t>(key.size())};
    for (size_t i = 0; i < key.size(); ++i) {
        char16_t c = key[i];
        if (c >= 0x80)
            return findOther(key); // no letter of another alphabet folds to an ASCII one
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 32);
        (i < 8 ? packed.Lo : packed.Hi) |= uint64_t{c} << (8 * (i % 8));
    }
    return findPacked(packed);
}

// As FindID, but for bytes that must all be below 0x80. Both callers check this with isAsciiBytes;
// a higher byte would spoil the sums below.
int32_t TKeysMan::FindAsciiID(std::string_view key) const {
    if (key.size() > FLongest)
        return 0;
    if (key.size() > 16)
        return findOther(std::u16string(key.begin(), key.end()));
    Packed packed{0, 0, static_cast<uint32_t>(key.size())};
    if constexpr (std::endian::native == std::endian::little) {
        // The bytes as they lie are the packed words; the small letters are folded eight at a
        // time (every byte is below 0x80, so no sum below carries into the next byte).
        uint64_t words[2] = {0, 0};
        // At most 16 bytes get here, so the copy fits; unused bytes stay 0, as in pack.
        std::memcpy(words, key.data(), key.size());
        constexpr uint64_t ones = 0x0101010101010101ull;
        for (uint64_t& w : words) {
            // For "a", 0x61 + 0x1F is 0x80 and sets the high bit; for "z", 0x7A + 5 is 0x7F and
            // leaves it clear in pastZ. The bit left over, 0x80, moved right by two is 0x20, which
            // turns 0x61 into 0x41, "A".
            const uint64_t fromA = w + ones * (0x80 - 'a'); // high bit: the byte is 'a' or above
            const uint64_t pastZ = w + ones * (0x80 - 'z' - 1); // high bit: above 'z'
            w -= ((fromA & ~pastZ) & (ones * 0x80)) >> 2;       // 0x20 off each small letter
        }
        packed.Lo = words[0];
        packed.Hi = words[1];
    } else {
        // Where bytes lie in the other order the words are built one character at a time, with the
        // same result.
        for (size_t i = 0; i < key.size(); ++i) {
            auto c = static_cast<uint8_t>(key[i]);
            if (c >= 'a' && c <= 'z')
                c = static_cast<uint8_t>(c - 32);
            (i < 8 ? packed.Lo : packed.Hi) |= uint64_t{c} << (8 * (i % 8));
        }
    }
    return findPacked(packed);
}

int32_t TKeysMan::findPacked(const Packed& packed) const noexcept {
    // No end condition is needed: the constructor leaves unused slots, and the first one met
    // proves that the word is missing.
    for (size_t at = slotOf(packed);; at = (at + 1) & FMask) {
        const Slot& slot = FSlots[at];
        if (!slot.Used)
            return 0;
        if (slot.Key == packed)
            return slot.ID;
    }
}

// Built at the first call and shared by all readings; after that it is only read.
const TKeysMan& DigKeys() {
    static const TKeysMan keys(kDigKeys);
    return keys;
}

// Numbers count from 1 and 0 gives colour 0. The layout's table comes first, and the built-in
// values serve only numbers it does not reach. A negative number ends in the default branch.
TColor DigColor(const std::vector<TColor>& table, int32_t n) {
    if (n == 0)
        return 0;
    if (n > 0 && static_cast<int32_t>(table.size()) >= n)
        return table[static_cast<size_t>(n - 1)];
    switch (n) {
    case 1:
    case 8:
        return 7237230;
    case 2:
    case 7:
        return 14474460;
    case 3:
    case 4:
        return 15724287;
    case 5:
    case 6:
    case 10:
        return 8421631;
    case 9:
        return 16777215;
    default:
        return 65535;
    }
}

void ReadDigLayout(const TStrings* s, TSourceElementList* list, int32_t defPageNum,
                   TDigReadScope scope) {
    // Without lines or without a target nothing is read and nothing is changed.
    if (!s || !list)
        return;
    DigReader reader(defPageNum, scope);
    for (const auto& line : *s)
        reader.Line(line);
    // The elements are gathered apart and handed over at the end, so when a line throws, the
    // caller's list has not been touched.
    TSourceElementList read;
    reader.Finish(read);
    list->TakeAll(read);
}

namespace {

// The start of the first line at or after from (a line's start) whose first byte after any
// carriage returns is "[", or npos. A line feed or a carriage return is never part of a longer
// character in either code, and neither is "[", so this holds for both.
size_t digNextBracketLine(std::string_view bytes, size_t from) {
    // In "NAZWA=[a]" followed by a line "[POLE]", the first bracket has "=" before it and is
    // passed over; the second follows a line feed and is the result.
    for (size_t at = from;;) {
        const size_t bracket = bytes.find('[', at);
        if (bracket == std::string_view::npos)
            return bracket;
        size_t start = bracket;
        // Does not step back past from, which is itself the start of a line.
        while (start > from && bytes[start - 1] == '\r')
            --start;
        if (start == from || bytes[start - 1] == '\n')
            return start;
        at = bracket + 1;
    }
}

} // namespace

// Reads a layout straight from its bytes. A UTF-8 byte order mark selects UTF-8, otherwise the
// bytes are read as code page 1250. LineBytes takes the lines it can, and the others are converted
// whole and given to Line, so both ways have to lead to the same elements.
void ReadDigLayoutBytes(std::string_view bytes, TSourceElementList& list, int32_t defPageNum,
                        TDigReadScope scope) {
    const bool utf8 = bytes.starts_with("\xEF\xBB\xBF");
    if (utf8)
        bytes.remove_prefix(3);
    DigReader reader(defPageNum, scope);
    std::u16string line;
    for (size_t from = 0; from < bytes.size();) {
        // Only a section head ends a section the reading passes over: its lines are not
        // looked at one by one but jumped over to the next line that starts with "[".
        if (reader.SkipsSection()) {
            // The line found may be a correction line, which is no head; Line then ignores it and
            // the next turn jumps on.
            from = digNextBracketLine(bytes, from);
            if (from == std::string_view::npos)
                break;
        }
        const size_t lf = bytes.find('\n', from);
        const size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        std::string_view raw = bytes.substr(from, end - from);
        // After a last line without a line feed this lies past the end, which stops the loop.
        from = end + 1;
        while (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        // A carriage return inside the line has to be taken out before the line is split, so such
        // a line goes the long way.
        if (raw.find('\r') == std::string_view::npos && reader.LineBytes(raw, utf8))
            continue;
        if (utf8)
            line = utf8ToUtf16(raw);
        else
            cp1250ToUtf16(raw, line);
        if (line.find(u'\r') != std::u16string::npos)
            std::erase(line, u'\r');
        reader.Line(line);
    }
    // As in ReadDigLayout, the caller's list changes only after everything has been read.
    TSourceElementList read;
    reader.Finish(read);
    list.TakeAll(read);
}

// Text is split into lines and each goes through Line; the shortcuts for bytes are not used here.
void ReadDigLayoutText(std::u16string_view text, TSourceElementList& list, int32_t defPageNum,
                       TDigReadScope scope) {
    const TStrings lines = splitLines(text);
    ReadDigLayout(&lines, &list, defPageNum, scope);
}

} // namespace vimo::formdoc
