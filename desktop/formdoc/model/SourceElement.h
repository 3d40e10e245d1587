#pragma once

// Layout elements read from a DIG layout text, in units of 0.1 mm, page by page.

#include "desktop/formdoc/model/Aliases.h"
#include "desktop/formdoc/model/ElementText.h"
#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vimo::formdoc {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

using TColor = int32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clWhite = 16777215;

enum class TSourceKind : uint8_t {
    Data,
    Colors,
    Sheet,
    Line,
    Rectangle,
    Ellipse,
    Background,
    Text,
    Field,
    CheckBox,
    Picture
};

enum TPenStyle : uint8_t { psSolid, psDot, psClear };
enum TBrushStyle : uint8_t { bsSolid, bsClear };
enum TPictureType : uint8_t { pt_Unknown, pt_Metafile };

// The reader's scratch values of one element; dropped when reading ends.
struct TDigTempRec {
    int32_t MargValue = 0;
    TColor FrameColor = 0;
    int32_t typ = 0;
    bool Ellipse = false;
    TPictureType PictureType = pt_Unknown;
    int32_t DateMember = 0;
    int32_t YearLen = 0;
    int32_t MaskType = 0;
    std::u16string CharMask;
    bool HasPageNum = false;
    bool WhiteFill = false;
};

// The copied block of an element (what AssignTo moves between elements).
struct TSourceInstance {
    TDataType FFieldType = dt_Text;
    TElementText FSymbol;
    TPoint Fp1, Fp2;
    TElementText Id;
    TPoint OrgP1, OrgP2;
    int32_t PageNum = 0;
    // Drawing.
    int32_t FontWeight = 0;
    int32_t PenWidth = 0;
    TColor PenColor = clNone;
    TColor BrushColor = clNone;
    TColor FontColor = 0;
    TBrushStyle BrushStyle = bsSolid;
    TPenStyle PenStyle = psSolid;
    TElementText Caption;
    int32_t Align = 0; // 0 left, 1 right, 2 centre
    int32_t angle = 0;
    int32_t NrOdPola = 0;
    int32_t NrDoPola = 0;
    int32_t Italic = 0;
    TElementText FontName;
    int32_t CharSet = 238;
    bool IsLabelField = false;
    // Field.
    TElementText ExtSymbol;
    TElementText SubSymbol;
    int32_t TabIndex = 0;
    int32_t SubTabIndex = 0;
    int32_t LeftMargin = 0;
    int32_t RightMargin = 0;
    TDataSubType FieldSubType = dst_BoolInd;
    TElementText DateFormat, DateFormatVisible;
    char16_t DateSeparator = u'-';
    TElementText TimeFormat, TimeFormatVisible;
    char16_t TimeSeparator = u':';
    TElementText Mask;
    TElementText ExcludeChars, AcceptChars;
    TElementText LinkSection, LinkSymbol, LinkVariantId, LinkVariantType;
    uint8_t Decimal = 2;
    bool DecTrunc = false;
    char16_t DecSeparator = u',';
    char16_t ThSeparator = u' ';
    uint8_t CurrFormat = 3;
    uint8_t NegCurrFormat = 8;
    double Round = 0;
    int32_t LineCount = 0;
    int32_t MaxChars = 0;
    int32_t DefFontHeight = 0;
    int32_t FrameWidth = 0;
    bool EqualSpansChar = false;
    bool NoStretchEqualSpansChar = false;
    bool Hidden = false;
    bool NoEdit = false;
    bool NoTab = false;
    bool NullVisible = false;
    bool NumNullVisible = false;
    // Layout data.
    std::vector<TColor> ColorTable;
    int32_t LayerId = 0;
    TElementText LayerName;
    TElementText Author, FormulSymbol, FormulCaption, FormulShortCaption, FormulShortCaption2;
    int32_t ProjectBuild = 0;
    TElementText TestVersion, IntVersion, Cataloque;
    THelpIndex HelpIndex;
    TElementText HelpFileName, HelpIndexFileName, HelpHomeLink;
    // Visibility.
    bool isBackround = false;
    bool IsFieldValue = false;
    TVariant VisibleCondition;
    TElementText FieldConditionSymbol, FieldConditionSubSymbol;
    bool FieldConditionPosition = false;
};

// The kinds of elements a document changes after reading its layout: a field or a check box
// takes the form module's settings of its field (hidden, not editable, type, formats), the sheet
// the page's size. Every other kind is only read once its layout is read.
constexpr bool ChangedByDocument(TSourceKind kind) noexcept {
    return kind == TSourceKind::Field || kind == TSourceKind::CheckBox ||
           kind == TSourceKind::Sheet;
}

class TSourceElement : public TSourceInstance {
public:
    explicit TSourceElement(TSourceKind kind) : FKind(kind) {}
    // An element of the kind with a copy of the instance block (what Clone starts from).
    TSourceElement(TSourceKind kind, const TSourceInstance& instance)
        : TSourceInstance(instance), FKind(kind) {}
    ~TSourceElement();
    TSourceElement(const TSourceElement&) = delete;
    TSourceElement& operator=(const TSourceElement&) = delete;

    TSourceKind Kind() const noexcept { return FKind; }

    void AssignTo(TSourceElement& dest) const;
    // A copy of the whole element, its picture's use in the store counted once more.
    std::unique_ptr<TSourceElement> Clone() const;
    void ClearInstance();
    void RectCorrect();

    const std::u16string& Symbol() const noexcept { return FSymbol; }
    void SetSymbol(std::u16string_view s) { FSymbol = s; }
    TDataType FieldType() const noexcept { return FFieldType; }
    void SetFieldType(TDataType t) { FFieldType = t; }
    TPoint p1() const noexcept { return Fp1; }
    TPoint p2() const noexcept { return Fp2; }
    void SetP1(TPoint p);
    void SetP2(TPoint p);
    int32_t Width() const noexcept { return Fp2.X - Fp1.X + 1; }
    int32_t Height() const noexcept { return Fp2.Y - Fp1.Y + 1; }
    void SetWidth(int32_t w) { Fp2.X = Fp1.X + w - 1; }
    void SetHeight(int32_t h) { Fp2.Y = Fp1.Y + h - 1; }
    TDigTempRec& R();
    void DropTempRec() { FTempRec.reset(); }

    // Outside the copied block.
    TElementText PictureName;
    std::unique_ptr<TAliases> Aliases;
    std::unique_ptr<TStrings> CorrectList;
    std::vector<std::u16string> Fields;
    TElementText IdAkapitu;
    TElementText IdGR;
    bool PustePolaPrzekreslone = false;
    // The element holds one use of PictureName in the picture store.
    bool PictureRegistered = false;
    // A whole reading's element that a reading for the fields only leaves out (a line, a box,
    // a text or a picture of the drawing, a comb cell's line, a check box's frame).
    bool DrawingOnly = false;

private:
    TSourceKind FKind;
    std::unique_ptr<TDigTempRec> FTempRec;
};

// Elements of one layout in drawing order. Owns them (DestroySources frees them), sharing the
// drawing elements with the other documents of its form version: nothing changes a line, a box,
// a text or a picture of a layout once it is read, so a document only reads them (Source), and
// an element that a document does change (a field, a check box, the sheet) is its own.
class TSourceElementList {
public:
    TSourceElementList() = default;
    ~TSourceElementList() = default;
    TSourceElementList(const TSourceElementList&) = delete;
    TSourceElementList& operator=(const TSourceElementList&) = delete;

    int32_t Add(std::unique_ptr<TSourceElement> element);
    void Delete(int32_t index);
    void Clear() { DestroySources(); }
    void ClearUsed() {}
    void DestroySources();
    void DestroyTempRecs();
    const TSourceElement* ElementBySymbol(std::u16string_view symbol) const;
    const TSourceElement* Source(int32_t index) const {
        return FItems.at(static_cast<size_t>(index)).get();
    }
    // The element to change: this list's own, copied first when it is shared with another
    // list. A copy is a new element, so it is asked for before anything keeps the element's
    // address (the fields while they are built, the page view when it makes its elements).
    TSourceElement* OwnSource(int32_t index);
    // Whether the element is shared with another list (for tests).
    bool IsShared(int32_t index) const {
        return FItems.at(static_cast<size_t>(index)).use_count() > 1;
    }
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    int32_t PageCount() const noexcept { return FPageCount; }
    // Moves every element of another list to the end of this one.
    void TakeAll(TSourceElementList& other);
    // Adds a copy of every element of another list to the end of this one.
    void AddCopiesOf(const TSourceElementList& other);
    // Adds the elements of another list to the end of this one: the drawing elements shared with
    // it, the ones a document changes copied (ChangedByDocument).
    void AddSharedOf(const TSourceElementList& other);
    // This list read for the fields only, whole is a whole reading of the same layout: the
    // drawing elements of whole (DrawingOnly), shared with it, go in their places between this
    // list's own elements, which stay as they are (the fields keep their addresses). False, and
    // this list unchanged, when the other elements of whole are not this list's one for one (kind,
    // page and symbol).
    bool AddDrawingOf(const TSourceElementList& whole);

private:
    std::vector<std::shared_ptr<TSourceElement>> FItems;
    int32_t FPageCount = 0;
};

} // namespace vimo::formdoc
