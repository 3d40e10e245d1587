/*
 * Turns the layer, pen, brush and font parameters of a print layout into drawing settings for a
 * meta graphic. AddParamValues maps a parameter name to its class code and stores the value;
 * GetParamValues gives the stored values back by index, passing indexes it does not know to the
 * base class. Paint calls Transform first and then hands the setting to params.MetaGraphic, when
 * there is one. The bgs_transform state marks an object as prepared: setters clear it, and the pen
 * relies on it to decide whether its Windows pen must be built again.
 */
#include "desktop/printlayout/Zerf2GraphicAttributes.h"

#include "desktop/printlayout/Zerf2MetaGraphic.h"
#include "desktop/printlayout/Zerf2XML.h"
#include "platform/TextCodec.h"

#include <cstdlib>

namespace vimo::zerf2 {

namespace {

// Each T gets its own static descriptor, so name and parent count only on the first call for that
// T. The factory inside it creates a default T; the TZerf2Custom... parents register an empty
// factory instead.
template <class T> const TZerf2Class& concrete(const char16_t* name, const TZerf2Class& parent) {
    static const TZerf2Class c{name, &parent, [] { return static_cast<TZerf2Basic*>(new T); }};
    return c;
}

// The code a parameter name has for the class, 0 when it has none.
int32_t codeOf(const TZerf2BasicGraph& node, const std::u16string& name) {
    return node.ValueIDByName(name);
}

// A value that names a registered enumeration of the class: its code, else 0.
int32_t enumCode(const TZerf2BasicGraph& node, const TVariant& v) {
    // Parameter names and enumeration names share one lookup, so callers must check the range: in
    // this code 1 to 5 are parameters and 10 upwards are enumeration values.
    return v.IsString() ? node.ValueIDByName(v.Str) : 0;
}

// Replaces values with a single entry and returns true, so a GetParamValues branch can return its
// result directly. The value is filled in even when null is set.
bool param(const TZerf2BasicGraph& node, int32_t code, std::u16string& symbol, TVariants& values,
           bool& isNull, TVariant value, bool null = false) {
    symbol = node.ValueNameByID(code);
    values = {std::move(value)};
    isNull = null;
    return true;
}

// Indexed by the bit number of a TZerf2PenStyle, so the order must follow that enumeration and the
// table must reach psJOIN_ROUND. In Windows PS_SOLID, PS_COSMETIC, PS_ENDCAP_ROUND and
// PS_JOIN_ROUND are 0, so those entries add no bits.
constexpr uint32_t kPenConstant[] = {
    PS_SOLID,         PS_DASH,        PS_DOT,        PS_DASHDOT,    PS_DASHDOTDOT,
    PS_NULL,          PS_INSIDEFRAME, PS_GEOMETRIC,  PS_COSMETIC,   PS_ENDCAP_ROUND,
    PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT, PS_JOIN_BEVEL, PS_JOIN_MITER, PS_JOIN_ROUND};

} // namespace

// Both outputs are set on every path. A style other than solid or clear is taken as a hatch
// counted from bsHorizontal: bsHorizontal gives 0, the style numbered one higher gives 1.
void BrushStyleToWindows(TBrushStyle style, uint32_t& lbStyle, uint32_t& hatch) {
    switch (style) {
    case bsSolid:
        lbStyle = BS_SOLID, hatch = 0;
        return;
    case bsClear:
        lbStyle = BS_NULL, hatch = 0;
        return;
    default:
        lbStyle = BS_HATCHED;
        hatch = static_cast<uint32_t>(style) - bsHorizontal; // HS_HORIZONTAL .. HS_DIAGCROSS
        return;
    }
}

// A negative number has the top bit set, the Windows mark of a system colour, and its low byte is
// the index: 0x8000000F gives 15 and so 0xF0F0F0. An index without a case becomes black.
// Non-negative colours pass through unchanged.
TColor ColorToRGB(int32_t color) {
    if (color >= 0)
        return static_cast<TColor>(color);
    // System colours: the light scheme's values of the few the layouts could name.
    switch (color & 0xFF) {
    case 5:  // window
    case 14: // highlight text
        return 0xFFFFFF;
    case 15: // button face
        return 0xF0F0F0;
    case 16: // button shadow
    case 17: // grey text
        return 0x808080;
    default:
        return 0;
    }
}

// ---- layer

const TZerf2Class& TZerf2CustomLayer::StaticClass() {
    static const TZerf2Class c{u"TZerf2CustomLayer", &TZerf2GraphicAttribute::StaticClass(), {}};
    return c;
}

const TZerf2Class& TZerf2Layer::StaticClass() {
    return concrete<TZerf2Layer>(u"TZerf2Layer", TZerf2CustomLayer::StaticClass());
}

bool TZerf2Layer::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    Exclude(bgs_transform);
    // The cases below read values[0], so an empty list has to be refused first.
    if (values.empty())
        return false;
    switch (codeOf(*this, symbol)) {
    case 1:
        Symbol = values[0].AsString();
        return true;
    case 2:
        Caption = values[0].AsString();
        return true;
    default:
        return false;
    }
}

// The own parameters sit at indexes equal to their codes; the other indexes belong to the base
// class.
bool TZerf2Layer::GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                                 bool& isNull) {
    if (index == 1)
        return param(*this, 1, symbol, values, isNull, TVariant::String(Symbol));
    if (index == 2)
        return param(*this, 2, symbol, values, isNull, TVariant::String(Caption));
    return TZerf2GraphicAttribute::GetParamValues(index, symbol, values, isNull);
}

// The base class makes the new object, and the cast relies on it being of this same class. Without
// copy, the own fields keep what the new object started with.
TZerf2BasicGraph* TZerf2Layer::GetDuplicate(bool copy) {
    TZerf2BasicGraph* d = TZerf2GraphicAttribute::GetDuplicate(copy);
    if (copy && d) {
        auto* l = static_cast<TZerf2Layer*>(d);
        l->Caption = Caption;
        l->Symbol = Symbol;
    }
    return d;
}

void TZerf2Layer::Paint(TPaintParams& params) {
    Transform(params);
    if (params.MetaGraphic)
        params.MetaGraphic->UseLayer(Symbol);
}

// ---- pen

const TZerf2Class& TZerf2CustomPen::StaticClass() {
    static const TZerf2Class c{u"TZerf2CustomPen", &TZerf2GraphicAttribute::StaticClass(), {}};
    return c;
}

const TZerf2Class& TZerf2Pen::StaticClass() {
    return concrete<TZerf2Pen>(u"TZerf2Pen", TZerf2CustomPen::StaticClass());
}

bool TZerf2Pen::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    // ID and empty value lists go to the base class before the prepared state is cleared here;
    // past this point values[0] exists.
    if (toUpperPl(symbol) == u"ID" || values.empty())
        return TZerf2GraphicAttribute::AddParamValues(symbol, values);
    // Makes the next Transform rebuild the Windows pen; otherwise Paint would go on using the one
    // built from the old values.
    Exclude(bgs_transform);
    switch (codeOf(*this, symbol)) {
    case 1:
        Color = values[0].AsInteger();
        return true;
    case 2:
        Width = values[0].AsInteger();
        return true;
    case 3: {
        // Ordered by the name codes 10 to 21, not by the bit order kPenConstant uses: code 12
        // picks entry 2, psDot. The two tables must not be merged or sorted alike.
        static const TZerf2PenStyle kByName[] = {psSolid,        psClear,         psDot,
                                                 psDash,         psDashDot,       psDashDotDot,
                                                 psJOIN_ROUND,   psJOIN_MITER,    psJOIN_BEVEL,
                                                 psENDCAP_ROUND, psENDCAP_SQUARE, psENDCAP_FLAT};
        bool ok = true;
        // A new list replaces the old style, and its values are combined. An unknown one makes the
        // result false, but the recognised ones still take effect.
        Style = {};
        for (const TVariant& v : values) {
            if (v.IsNumber()) {
                // A number is a whole style mask, not an ordinal. The 0x7FFF keeps the 15 bits
                // kPenConstant covers: 0x8001 becomes 1.
                Style.bits |= static_cast<uint16_t>(v.AsInteger() & 0x7FFF);
                continue;
            }
            const int32_t code = enumCode(*this, v);
            if (code >= 10 && code <= 21)
                Style.include(kByName[code - 10]);
            else
                ok = false;
        }
        return ok;
    }
    default:
        return false;
    }
}

bool TZerf2Pen::GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                               bool& isNull) {
    switch (index) {
    case 1:
        return param(*this, 1, symbol, values, isNull, TVariant::Integer(Color));
    case 2:
        return param(*this, 2, symbol, values, isNull, TVariant::Integer(Width));
    case 3:
        // Given as the bit mask, which AddParamValues accepts back as a number. It counts as null
        // only when psSolid is the sole style.
        return param(*this, 3, symbol, values, isNull, TVariant::Integer(Style.bits),
                     Style == TZerf2PenStyles{psSolid});
    default:
        return TZerf2GraphicAttribute::GetParamValues(index, symbol, values, isNull);
    }
}

TZerf2BasicGraph* TZerf2Pen::GetDuplicate(bool copy) {
    TZerf2BasicGraph* d = TZerf2GraphicAttribute::GetDuplicate(copy);
    if (copy && d) {
        auto* p = static_cast<TZerf2Pen*>(d);
        // Neither AddParamValues nor GetParamValues handles BrushStyle, so a copy made through
        // parameters alone would lose it.
        p->BrushStyle = BrushStyle;
        p->Color = Color;
        p->Style = Style;
        p->Width = Width;
    }
    return d;
}

void TZerf2Pen::ScaleSize(const TZerf2Scaler& scaler) {
    // The width goes in as both coordinates and only X comes back, so the horizontal scale decides
    // the thickness. The result overwrites Width, so a second call scales the already scaled
    // value.
    const int32_t w = scaler.LogToPix(TPoint{Width, Width}).X;
    Width = w < 0 ? 0 : w;
    Exclude(bgs_transform);
}

// Prepares either FLogPen or FExtLogPen from the current fields, and leaves the other empty. The
// base Transform runs on each call, even when the pen is ready.
bool TZerf2Pen::Transform(TPaintParams& params) {
    const bool result = TZerf2GraphicAttribute::Transform(params);
    if (HasState(bgs_transform))
        return result;
    FExtLogPen.reset();
    FLogPen.reset();
    // A simple pen is tried only for a solid or clear style with a solid brush and no psGEOMETRIC.
    // A dash on its own, or an empty style, goes straight to the extended pen.
    const bool solidOrClear = Style.contains(psSolid) || Style.contains(psClear);
    bool extended =
        Style.contains(psGEOMETRIC) || (solidOrClear && BrushStyle != bsSolid) || !solidOrClear;
    if (!extended) {
        auto pen = std::make_unique<TLogPen>();
        pen->lopnWidth = {Width, Width};
        pen->lopnColor = ColorToRGB(Color);
        for (int bit = 0; bit <= psJOIN_ROUND; ++bit) {
            if (!Style.contains(static_cast<TZerf2PenStyle>(bit)))
                continue;
            // Styles past psClear do not fit a simple pen. Solid with a flat end cap starts as a
            // simple pen, meets the cap bit here and is built again below as an extended one.
            if (bit > psClear) {
                extended = true;
                break;
            }
            pen->lopnStyle |= kPenConstant[bit];
        }
        if (!extended)
            FLogPen = std::move(pen);
    }
    if (extended) {
        auto pen = std::make_unique<TExtLogPen>();
        for (int bit = 0; bit <= psJOIN_ROUND; ++bit)
            if (Style.contains(static_cast<TZerf2PenStyle>(bit)))
                pen->elpPenStyle |= kPenConstant[bit];
        // Extended pens are made geometric whatever the style says, since a cosmetic one in
        // Windows can only be 1 wide. psDash with Width 5 gives PS_DASH and PS_GEOMETRIC with
        // width 5.
        pen->elpPenStyle |= PS_GEOMETRIC;
        // The field is unsigned, so a negative width would turn into a huge one without this
        // clamp.
        pen->elpWidth = static_cast<uint32_t>(Width < 0 ? 0 : Width);
        pen->elpColor = ColorToRGB(Color);
        BrushStyleToWindows(BrushStyle, pen->elpBrushStyle, pen->elpHatch);
        FExtLogPen = std::move(pen);
    }
    // Set only after the pen is built; from here the early return above reuses it until a setter
    // or ScaleSize clears the state.
    Include(bgs_transform);
    return result;
}

void TZerf2Pen::Paint(TPaintParams& params) {
    Transform(params);
    if (!params.MetaGraphic)
        return;
    if (FExtLogPen)
        params.MetaGraphic->UseExtPen(*FExtLogPen);
    else if (FLogPen)
        params.MetaGraphic->UsePen(*FLogPen);
}

// ---- brush

const TZerf2Class& TZerf2CustomBrush::StaticClass() {
    static const TZerf2Class c{u"TZerf2CustomBrush", &TZerf2GraphicAttribute::StaticClass(), {}};
    return c;
}

const TZerf2Class& TZerf2Brush::StaticClass() {
    return concrete<TZerf2Brush>(u"TZerf2Brush", TZerf2CustomBrush::StaticClass());
}

bool TZerf2Brush::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (toUpperPl(symbol) == u"ID" || values.empty())
        return TZerf2GraphicAttribute::AddParamValues(symbol, values);
    Exclude(bgs_transform);
    switch (codeOf(*this, symbol)) {
    case 1:
        Color = values[0].AsInteger();
        return true;
    case 2: {
        const TVariant& v = values[0];
        if (v.IsNumber()) {
            const int32_t n = v.AsInteger();
            // Only the first value is used. A number outside the enumeration is refused and Style
            // stays as it was.
            if (n < bsSolid || n > bsDiagCross)
                return false;
            Style = static_cast<TBrushStyle>(n);
            return true;
        }
        const int32_t code = enumCode(*this, v);
        if (code < 10 || code > 17)
            return false;
        // The name codes follow the enumeration's own order here, so a subtraction is enough: code
        // 12 gives style 2.
        Style = static_cast<TBrushStyle>(code - 10);
        return true;
    }
    default:
        return false;
    }
}

bool TZerf2Brush::GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                                 bool& isNull) {
    if (index == 1)
        return param(*this, 1, symbol, values, isNull, TVariant::Integer(Color));
    if (index == 2)
        return param(*this, 2, symbol, values, isNull, TVariant::Integer(Style), Style == bsSolid);
    return TZerf2GraphicAttribute::GetParamValues(index, symbol, values, isNull);
}

TZerf2BasicGraph* TZerf2Brush::GetDuplicate(bool copy) {
    TZerf2BasicGraph* d = TZerf2GraphicAttribute::GetDuplicate(copy);
    if (copy && d) {
        static_cast<TZerf2Brush*>(d)->Color = Color;
        static_cast<TZerf2Brush*>(d)->Style = Style;
    }
    return d;
}

bool TZerf2Brush::Transform(TPaintParams& params) {
    const bool result = TZerf2GraphicAttribute::Transform(params);
    // Nothing is cached for a brush: Paint builds its TLogBrush anew each time, so this only
    // records the state.
    Include(bgs_transform);
    return result;
}

void TZerf2Brush::Paint(TPaintParams& params) {
    Transform(params);
    if (!params.MetaGraphic)
        return;
    TLogBrush b;
    b.lbColor = ColorToRGB(Color);
    BrushStyleToWindows(Style, b.lbStyle, b.lbHatch);
    params.MetaGraphic->UseBrush(b);
}

// ---- font

const TZerf2Class& TZerf2CustomFont::StaticClass() {
    static const TZerf2Class c{u"TZerf2CustomFont", &TZerf2GraphicAttribute::StaticClass(), {}};
    return c;
}

const TZerf2Class& TZerf2Font::StaticClass() {
    return concrete<TZerf2Font>(u"TZerf2Font", TZerf2CustomFont::StaticClass());
}

// Drops the Central European suffix old Windows face names carry: "Arial CE" is stored, and later
// written, as "Arial". The match is case-sensitive and removes one suffix.
void TZerf2Font::SetFontName(const std::u16string& name) {
    FFontName = name;
    if (FFontName.size() >= 3 && FFontName.ends_with(u" CE"))
        FFontName.resize(FFontName.size() - 3);
}

// Reduces the stored number to 1..900. A magnitude of 32768 or more loses its sign and 32768, so
// 33168 and -33168 both give 400; what is then zero, negative or above 900 becomes 100. FWeight
// itself keeps the raw number for GetParamValues and copies.
int32_t TZerf2Font::Weight() const {
    // Held in 64 bits so that the absolute value of the lowest 32-bit number does not overflow.
    int64_t w = FWeight;
    if (std::llabs(w) >= 32768)
        w = std::llabs(w) - 32768;
    if (w <= 0 || w > 900)
        return 100;
    return static_cast<int32_t>(w);
}

bool TZerf2Font::LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) {
    // Tells AddParamValues how to read style numbers while this node loads. It is reset
    // afterwards, so later direct calls read them as ordinals.
    FStyleNumbersAreMasks = parser.TwoDeclarations();
    const bool result = TZerf2CustomFont::LoadFromNode(parser, actualNode);
    FStyleNumbersAreMasks = false;
    return result;
}

bool TZerf2Font::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (toUpperPl(symbol) == u"ID" || values.empty())
        return TZerf2GraphicAttribute::AddParamValues(symbol, values);
    Exclude(bgs_transform);
    switch (codeOf(*this, symbol)) {
    case 1:
        Color = values[0].AsInteger();
        return true;
    case 2:
        SetFontName(values[0].AsString());
        return true;
    case 3: {
        bool ok = true;
        for (const TVariant& v : values) {
            if (v.IsNumber()) {
                const int32_t n = v.AsInteger();
                // The same number means different things in the two modes: 2 as a mask sets bit 1,
                // while 2 as an ordinal sets bit 2, which is 4. Either way the styles are added to
                // those already in FStyle.
                if (FStyleNumbersAreMasks && n >= 0 && n <= 15)
                    FStyle |= static_cast<uint8_t>(n);
                else if (n >= fsBold && n <= fsStrikeOut)
                    FStyle |= static_cast<uint8_t>(1u << n);
                else
                    ok = false;
                continue;
            }
            const int32_t code = enumCode(*this, v);
            // Names map to single bits: code 11 gives 1 shifted by 1, so 2.
            if (code >= 10 && code <= 13)
                FStyle |= static_cast<uint8_t>(1u << (code - 10));
            else
                ok = false;
        }
        return ok;
    }
    case 4:
        FWeight = values[0].AsInteger();
        return true;
    case 5:
        Charset = values[0].AsInteger();
        return true;
    default:
        return false;
    }
}

bool TZerf2Font::GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                                bool& isNull) {
    switch (index) {
    case 1:
        return param(*this, 1, symbol, values, isNull, TVariant::Integer(Color));
    case 2:
        return param(*this, 2, symbol, values, isNull, TVariant::String(FFontName));
    case 3: {
        // Styles are given as a list of ordinals, not as a mask: FStyle 5 yields 0 and 2. No style
        // yields an empty list marked as null.
        TVariants ordinals;
        for (int32_t s = fsBold; s <= fsStrikeOut; ++s)
            if (HasStyle(static_cast<TFontStyle>(s)))
                ordinals.push_back(TVariant::Integer(s));
        symbol = ValueNameByID(3);
        isNull = ordinals.empty();
        values = std::move(ordinals);
        return true;
    }
    case 4:
        return param(*this, 4, symbol, values, isNull, TVariant::Integer(FWeight));
    case 5:
        return param(*this, 5, symbol, values, isNull, TVariant::Integer(Charset));
    default:
        return TZerf2GraphicAttribute::GetParamValues(index, symbol, values, isNull);
    }
}

TZerf2BasicGraph* TZerf2Font::GetDuplicate(bool copy) {
    TZerf2BasicGraph* d = TZerf2GraphicAttribute::GetDuplicate(copy);
    if (copy && d) {
        auto* f = static_cast<TZerf2Font*>(d);
        f->Color = Color;
        f->FFontName = FFontName;
        f->FStyle = FStyle;
        f->FWeight = FWeight;
        f->Charset = Charset;
    }
    return d;
}

// Sets the text colour only; the face comes from TZerf2InternalFont, which passes a complete
// TLogFont.
void TZerf2Font::Paint(TPaintParams& params) {
    Transform(params);
    if (params.MetaGraphic)
        params.MetaGraphic->SetTextColor(ColorToRGB(Color));
}

// ---- internal font

const TZerf2Class& TZerf2InternalFont::StaticClass() {
    return concrete<TZerf2InternalFont>(u"TZerf2InternalFont",
                                        TZerf2GraphicAttribute::StaticClass());
}

void TZerf2InternalFont::SetLogFont(const TLogFont& font) {
    FLogFont = font;
    // The logo face is not shipped: a label asking for it keeps the symbol character set and is
    // drawn with the default face.
    if (toUpperPl(FLogFont.lfFaceName) == u"ZOQ LOGO")
        FLogFont.lfCharSet = DEFAULT_CHARSET;
}

void TZerf2InternalFont::Paint(TPaintParams& params) {
    Transform(params);
    if (params.MetaGraphic)
        params.MetaGraphic->UseFont(FLogFont);
}

} // namespace vimo::zerf2
