// The engine's element names and value keys, registered once when a register is first asked.
// Drawable element kinds whose own classes come later share TZerf2GraphicElement; each kind is
// still its own registered class. Fields and values make their typed classes.

#include "desktop/printlayout/Zerf2DataFieldClasses.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/Zerf2GraphicElements.h"
#include "desktop/printlayout/Zerf2TextElements.h"

#include <deque>
#include <mutex>

namespace vimo::zerf2 {

namespace {

constexpr uint16_t I = vtInteger, S = vtString, B = vtBoolean, D = vtDouble, C = vtCurrency,
                   T = vtDate;

// One value key: its type and the names it answers to. The names of one entry share a single code.
struct Key {
    uint16_t Type;
    std::vector<std::u16string> Names;
};

// Registers a list of keys under consecutive codes, so the order of the list decides each number.
// With firstCode 7 the first entry gets 7 and the second 8. Inserting an entry in the middle moves
// the codes of those after it, and a second list for the same class has to start past the end of
// the first.
void keys(TZerf2ClassesRegister& r, const TZerf2Class& cls, const std::vector<Key>& list,
          int32_t firstCode = 1) {
    int32_t code = firstCode;
    for (const Key& k : list)
        r.RegisterValuesKey(cls, code++, k.Type, k.Names);
}

// Stable class records of the shared element, field and value classes.
std::deque<TZerf2Class>& kinds() {
    static std::deque<TZerf2Class> d;
    return d;
}

// Builds the class record for one drawable kind and returns a reference that stays valid while the
// deque lives. Several kinds may share the same C++ class Element and still differ by record,
// because each created object receives its own kind's record. The wholeText flag is captured here
// and passed to the constructor of every object of the kind.
template <class Element> const TZerf2Class& elementKind(const char16_t* name, bool wholeText) {
    auto& d = kinds();
    d.push_back({name, &TZerf2GraphicElement::StaticClass(), {}});
    TZerf2Class* cls = &d.back();
    // Create is set after the push, since it has to capture the record's final address and not
    // that of the temporary that was copied in.
    cls->Create = [cls, wholeText] {
        return static_cast<TZerf2Basic*>(new Element(*cls, wholeText));
    };
    return *cls;
}

// Same scheme as elementKind, but linked to the field definition class and without a whole-text
// flag, so Field needs a constructor taking only the class record.
template <class Field> const TZerf2Class& fieldKind(const char16_t* name) {
    auto& d = kinds();
    d.push_back({name, &TZerf2FieldDefinition::StaticClass(), {}});
    TZerf2Class* cls = &d.back();
    cls->Create = [cls] { return static_cast<TZerf2Basic*>(new Field(*cls)); };
    return *cls;
}

// The counterpart for values, linked to TZerf2Data.
template <class Value> const TZerf2Class& valueKind(const char16_t* name) {
    auto& d = kinds();
    d.push_back({name, &TZerf2Data::StaticClass(), {}});
    TZerf2Class* cls = &d.back();
    cls->Create = [cls] { return static_cast<TZerf2Basic*>(new Value(*cls)); };
    return *cls;
}

void registerDocument(TZerf2ClassesRegister& r) {
    r.RegisterClass(TZerf2FormulDefinition::StaticClass(), {u"FDEF", u"FORMDEFINITION"}, true);
    r.RegisterClass(TZerf2FormulData::StaticClass(), {u"DOCDATA", u"DOCUMENTSDATA"}, true);
    // This class is registered without value keys of its own; the two document classes above get
    // theirs below.
    r.RegisterClass(TZerf2FormulDesign::StaticClass(), {u"GRAPHICS", u"GRAPH"});
    // Codes run from 1 for CAPTION to 12 for DATEFORMAT.
    keys(r, TZerf2FormulDefinition::StaticClass(),
         {{S, {u"CAPTION", u"C"}},
          {S, {u"SHORTCAPTION", u"SC"}},
          {S, {u"FORMFAMILYSHORTCAPTION", u"FFSC"}},
          {S, {u"FORMFAMILYSYMBOL", u"FFS"}},
          {I, {u"FORMVERSION", u"FV"}},
          {S, {u"DEFAULTPAGES", u"DP"}},
          {S, {u"DUALPAGESLIST", u"DPL"}},
          {S, {u"VERSION", u"V"}},
          {S, {u"DECIMALCHAR", u"DC"}},
          {S, {u"THOUSANDCHAR", u"TC"}},
          {S, {u"DATECHAR", u"DTC"}},
          {S, {u"DATEFORMAT", u"DTF"}}});
    // The four format keys carry the same names as in the definition above but other codes:
    // DECIMALCHAR is 5 here and 9 there. A code therefore means something only together with its
    // class.
    keys(r, TZerf2FormulData::StaticClass(),
         {{S, {u"FORMDEFSYMBOL", u"FDS"}},
          {S, {u"FORMDEFVERSION", u"FDV"}},
          {S, {u"ALIAS", u"A"}},
          {S, {u"MAINDATAID", u"MDID"}},
          {S, {u"DECIMALCHAR", u"DC"}},
          {S, {u"THOUSANDCHAR", u"TC"}},
          {S, {u"DATECHAR", u"DTC"}},
          {S, {u"DATEFORMAT", u"DTF"}}});
}

void registerFields(TZerf2ClassesRegister& r) {
    r.RegisterClass(TZerf2DataFieldsDefinitions::StaticClass(), {u"FIELDSDEF"});
    // Shared by the field kinds and numbered 1 to 6. The own keys below start at 7, so a new
    // common key means moving that start as well, or two keys would get the same code.
    const std::vector<Key> common{{S, {u"Symbol", u"S"}},       {S, {u"SymbolVisible", u"SV"}},
                                  {S, {u"TextVisible", u"TV"}}, {I, {u"GraphicID", u"GID"}},
                                  {S, {u"Caption", u"CP"}},     {B, {u"NoEdit", u"NE"}}};
    // The first argument is a typed null pointer that only lets the compiler deduce Field; it is
    // not dereferenced.
    auto field = [&]<class Field>(Field*, const char16_t* name,
                                  std::vector<std::u16string> keyNames, std::vector<Key> own) {
        const TZerf2Class& cls = fieldKind<Field>(name);
        r.RegisterClass(cls, keyNames);
        keys(r, cls, common);
        keys(r, cls, own, 7);
    };
    field(static_cast<TZerf2StringFieldDefinition*>(nullptr), u"TZerf2StringField",
          {u"StringField", u"SF"},
          {{S, {u"Value", u"V"}}, {S, {u"Mask", u"M"}}, {I, {u"MaxLength", u"ML"}}});
    // Value, Min and Max take the type passed in, so currency fields read exact amounts and float
    // fields read doubles. Round is a double in both. After the common keys, THOUSANDCHAR is 7,
    // Value 9 and RoundType 14.
    auto numeric = [](uint16_t valueType) {
        return std::vector<Key>{{S, {u"THOUSANDCHAR", u"TC"}}, {S, {u"DECCHAR", u"DC"}},
                                {valueType, {u"Value", u"V"}}, {valueType, {u"Min", u"N"}},
                                {valueType, {u"Max", u"X"}},   {I, {u"Dec", u"D"}},
                                {D, {u"Round", u"R"}},         {I, {u"RoundType", u"RT"}}};
    };
    field(static_cast<TZerf2CurrencyFieldDefinition*>(nullptr), u"TZerf2CurrencyField",
          {u"CurrencyField", u"CF"}, numeric(C));
    field(static_cast<TZerf2FloatFieldDefinition*>(nullptr), u"TZerf2FloatField",
          {u"FloatField", u"FF"}, numeric(D));
    field(static_cast<TZerf2OrdinalFieldDefinition*>(nullptr), u"TZerf2OrdinalField",
          {u"OrdinalField", u"OF"},
          {{I, {u"Value", u"V"}}, {I, {u"Min", u"N"}}, {I, {u"Max", u"X"}}});
    field(static_cast<TZerf2DateFieldDefinition*>(nullptr), u"TZerf2DateField",
          {u"DateField", u"DF"},
          {{T, {u"Value", u"V"}},
           {T, {u"Min", u"N"}},
           {T, {u"Max", u"X"}},
           {S, {u"DateFormat", u"F"}},
           {S, {u"DateChar", u"DC"}}});
    // The short name BI stands for BitsID here and for BoolID in the bits field below. Keys are
    // registered per class, so the two do not meet.
    field(static_cast<TZerf2BooleanFieldDefinition*>(nullptr), u"TZerf2BooleanField",
          {u"BooleanField", u"BF"}, {{I, {u"Group", u"G"}}, {I, {u"BitsID", u"BI"}}});
    field(static_cast<TZerf2BitsFieldDefinition*>(nullptr), u"TZerf2BitsField",
          {u"BitsField", u"BIF"}, {{I, {u"BoolID", u"BI"}}});
}

void registerAttributes(TZerf2ClassesRegister& r) {
    r.RegisterClass(TZerf2Layer::StaticClass(), {u"LAYER", u"LY"});
    keys(r, TZerf2Layer::StaticClass(), {{S, {u"SYMBOL", u"S"}}, {S, {u"CAPTION", u"CP"}}});
    r.RegisterClass(TZerf2Pen::StaticClass(), {u"PEN", u"PN"});
    keys(r, TZerf2Pen::StaticClass(),
         {{I, {u"COLOR", u"C"}}, {I, {u"WIDTH", u"W"}}, {I, {u"STYLE", u"S"}}});
    // The style words are separate string keys, one code each, from Solid at 10 to EndcapFlat at
    // 21. Starting at 10 leaves room after the three numbered keys above.
    int32_t code = 10;
    for (const char16_t* n :
         {u"Solid", u"Clear", u"Dot", u"Dash", u"DashDot", u"DashDotDot", u"JoinRound",
          u"JoinMitter", u"JoinBevel", u"EndcapRound", u"EndcapSquare", u"EndcapFlat"})
        r.RegisterValuesKey(TZerf2Pen::StaticClass(), code++, S, {n});
    r.RegisterClass(TZerf2Brush::StaticClass(), {u"BRUSH", u"BR"});
    keys(r, TZerf2Brush::StaticClass(), {{I, {u"COLOR", u"C"}}, {I, {u"STYLE", u"S"}}});
    // Restarts the count for the brush: its words belong to another class, so Solid is 10 again
    // and DiagCross is 17.
    code = 10;
    for (const char16_t* n : {u"Solid", u"Clear", u"Horizontal", u"Vartical", u"FDiagonal",
                              u"BDiagonal", u"Cross", u"DiagCross"})
        r.RegisterValuesKey(TZerf2Brush::StaticClass(), code++, S, {n});
    r.RegisterClass(TZerf2Font::StaticClass(), {u"FONT", u"FN"});
    keys(r, TZerf2Font::StaticClass(),
         {{I, {u"COLOR", u"C"}},
          {S, {u"NAME", u"N"}},
          {I, {u"STYLE", u"S"}},
          {I, {u"WEIGHT", u"W"}},
          {I, {u"CHARSET", u"CS"}}});
    // A second list for the same class: the first took codes 1 to 5, and Bold to StrikeOut take 10
    // to 13.
    keys(r, TZerf2Font::StaticClass(),
         {{S, {u"Bold", u"B"}},
          {S, {u"Italic", u"I"}},
          {S, {u"Undeline", u"U"}},
          {S, {u"StrikeOut", u"SO"}}},
         10);
}

void registerGraphics(TZerf2ClassesRegister& r) {
    // Fields and attributes go into the same register as the graphic elements, so their element
    // names must not clash with the names registered below.
    registerFields(r);
    registerAttributes(r);
    r.RegisterClass(TZerf2PageDefinition::StaticClass(), {u"PAGEDEF", u"PD"});
    keys(r, TZerf2PageDefinition::StaticClass(),
         {{I, {u"MARGINS", u"M"}},
          {I, {u"MARGINSDUALMODE", u"MDM"}},
          {I, {u"CloneMax", u"CLX"}},
          {I, {u"RECT", u"R"}},
          {I, {u"ROTATEANGLE", u"RA"}},
          {I, {u"ROTATEANGLEDUALMODE", u"RADM"}}});
    r.RegisterClass(TZerf2FigureDefinition::StaticClass(), {u"FIGUREDEF", u"FD"});
    r.RegisterClass(TZerf2CustomFieldsCorrect::StaticClass(), {u"FIELDSCORRECT", u"FSC"});
    r.RegisterClass(TZerf2CustomFieldCorrect::StaticClass(), {u"FieldCorrect", u"FC"});
    keys(r, TZerf2CustomFieldCorrect::StaticClass(), {{I, {u"XY"}}});

    // The trailing pointer chooses the C++ class. Calls that leave it out cannot deduce Element
    // and fall back to TZerf2GraphicElement, as the polyline, polygon and polypolygon do. The
    // record is returned so that a caller can add further keys to the same class.
    auto element = [&]<class Element = TZerf2GraphicElement>(
                       const char16_t* cls, std::vector<std::u16string> names, std::vector<Key> own,
                       bool wholeText = false, Element* = nullptr)
                       ->const TZerf2Class& {
        const TZerf2Class& c = elementKind<Element>(cls, wholeText);
        r.RegisterClass(c, names);
        keys(r, c, own);
        return c;
    };
    const Key xy{I, {u"XY"}};
    element(u"TZerf2DrawElement", {u"DRAW", u"DW"},
            {{I, {u"ELEMENT", u"E"}},
             {I, {u"RECT", u"RC"}},
             {I, {u"ANGLE", u"AE"}},
             {S, {u"VISIBLEFILTER", u"VF"}},
             {S, {u"FILTERNAME", u"FN"}}},
            false, static_cast<TZerf2Draw*>(nullptr));
    element(
        u"TZerf2RepeatElement", {u"REPEAT", u"RT"},
        {{I, {u"ELEMENTS", u"E"}}, xy, {S, {u"VISIBLEFILTER", u"VF"}}, {S, {u"FILTERNAME", u"FN"}}},
        false, static_cast<TZerf2Repeat*>(nullptr));
    element(u"TZerf2PolyLineElement", {u"PolyLine", u"PL"}, {xy});
    element(u"TZerf2PolygonElement", {u"Polygon", u"PG"}, {xy});
    // A polypolygon has one key more than a polygon, PC, which gets code 2 after XY.
    element(u"TZerf2PolyPolygonElement", {u"PolyPolygon", u"PPG"}, {xy, {I, {u"PC"}}});
    element(u"TZerf2EllipseElement", {u"Ellipse", u"EL"}, {xy}, false,
            static_cast<TZerf2RectCustom*>(nullptr));
    element(u"TZerf2RectangleElement", {u"Rectangle", u"RC"}, {{I, {u"RECT", u"R"}}}, false,
            static_cast<TZerf2RectCustom*>(nullptr));
    element(u"TZerf2FieldRectangleElement", {u"FieldRectangle", u"FRC"},
            {xy, {I, {u"RECT", u"R"}}, {S, {u"FIELDSYMBOL", u"FS"}}}, false,
            static_cast<TZerf2FieldRectangle*>(nullptr));
    element(u"TZerf2RoundRectElement", {u"RoundRect", u"RR"},
            {{I, {u"RECT", u"R"}}, {I, {u"RADIUS", u"RA"}}}, false,
            static_cast<TZerf2RectCustom*>(nullptr));
    // The record is kept so that FILL can be added under code 10, apart from XY at 1 and STYLE at
    // 2.
    const TZerf2Class& bezier =
        element(u"TZerf2PolyBezierElement", {u"PolyBezier", u"PB"}, {xy, {I, {u"STYLE", u"S"}}},
                false, static_cast<TZerf2PolyBezier*>(nullptr));
    r.RegisterValuesKey(bezier, 10, S, {u"FILL"});
    element(u"TZerf2BitMapElement", {u"BitMap", u"BM"},
            {xy, {S, {u"BMP", u"B"}}, {I, {u"IDBMP", u"IB"}}}, false,
            static_cast<TZerf2Bitmap*>(nullptr));
    // The whole-text flag is true for the three text elements, whose TEXT key may hold commas and
    // blanks that belong to the text.
    element(u"TZerf2LabelElement", {u"Label", u"LL"},
            {{I, {u"RECT", u"R"}},
             {S, {u"TEXT", u"TX"}},
             {I, {u"ANGLE", u"AE"}},
             {S, {u"HIDEFILTER", u"HF"}}},
            true, static_cast<TZerf2LabelElement*>(nullptr));
    const TZerf2Class& cell = element(u"TZerf2CellLabelElement", {u"CellLabel", u"CL"},
                                      {xy,
                                       {S, {u"TEXT", u"TX"}},
                                       {I, {u"ANGLE", u"AE"}},
                                       {I, {u"ALIGN", u"AL"}},
                                       {S, {u"HIDEFILTER", u"HF"}}},
                                      true, static_cast<TZerf2CellLabelElement*>(nullptr));
    // TZerf2CellLabelElement::Align subtracts the ID of Left from the ID of the word it finds, so
    // these three must stay consecutive and in this order, Left being 10, Right 11 and Center 12.
    keys(r, cell, {{S, {u"Left"}}, {S, {u"Right"}}, {S, {u"Center"}}}, 10);
    const TZerf2Class& memo = element(u"TZerf2MemoElement", {u"MemoLabel", u"ML"},
                                      {{I, {u"RECT", u"R"}},
                                       {S, {u"TEXT", u"TX"}},
                                       {I, {u"ANGLE", u"AE"}},
                                       {I, {u"FONTHEIGHT", u"FH"}},
                                       {I, {u"LINESCOUNT", u"LC"}},
                                       {I, {u"MAXLINES", u"MXL"}},
                                       {I, {u"MAXCHARS", u"MXC"}},
                                       {I, {u"ALIGN", u"AL"}},
                                       {I, {u"MARGINLEFT", u"MGL"}},
                                       {I, {u"MARGINRIGHT", u"MGR"}},
                                       {I, {u"MARGINLEFTTYPE", u"MGLT"}},
                                       {I, {u"MARGINRIGTHTYPE", u"MGRT"}},
                                       {S, {u"DECCHAR", u"DC"}},
                                       {S, {u"HIDEFILTER", u"HF"}}},
                                      true, static_cast<TZerf2MemoElement*>(nullptr));
    // The memo's own keys fill codes 1 to 14, so its words start at 20 and not at 10. Left to
    // Decimal take 20 to 24 and have to keep this order, because Align works with the distance
    // from Left. New words belong after them.
    keys(r, memo,
         {{S, {u"Left"}},
          {S, {u"Right"}},
          {S, {u"Center"}},
          {S, {u"Justify"}},
          {S, {u"Decimal"}},
          {S, {u"MarginFloat", u"MFL"}},
          {S, {u"MarginFixed", u"MFX"}}},
         20);
}

void registerData(TZerf2ClassesRegister& r) {
    // Codes 1 to 3 for the value kinds; the own keys therefore start at 4.
    const std::vector<Key> common{
        {S, {u"VALUE", u"V"}}, {S, {u"VALUEVISIBLE", u"VV"}}, {S, {u"FORMULA", u"F"}}};
    // Works like the field helper: the null pointer only names the class to create.
    auto value = [&]<class Value>(Value*, const char16_t* name,
                                  std::vector<std::u16string> keyNames, std::vector<Key> own) {
        const TZerf2Class& cls = valueKind<Value>(name);
        r.RegisterClass(cls, keyNames);
        keys(r, cls, common);
        keys(r, cls, own, 4);
    };
    value(static_cast<TZerf2StringData*>(nullptr), u"TZerf2StringData", {u"P_STRING", u"S"}, {});
    value(static_cast<TZerf2BitsData*>(nullptr), u"TZerf2BitsData", {u"P_BITS", u"B"}, {});
    value(static_cast<TZerf2OrdinalData*>(nullptr), u"TZerf2OrdinalData", {u"P_ORDINAL", u"O"},
          {{S, {u"THOUSANDCHAR", u"TC"}}});
    value(static_cast<TZerf2FloatData*>(nullptr), u"TZerf2FloatData", {u"P_FLOAT", u"F"},
          {{S, {u"THOUSANDCHAR", u"TC"}}, {S, {u"DECIMALCHAR", u"DC"}}});
    value(static_cast<TZerf2CurrencyData*>(nullptr), u"TZerf2CurrencyData", {u"P_CURRENCY", u"C"},
          {{S, {u"THOUSANDCHAR", u"TC"}}, {S, {u"DECIMALCHAR", u"DC"}}});
    // DC is the date character here but the decimal character for float and currency values, each
    // under its own class.
    value(static_cast<TZerf2DateData*>(nullptr), u"TZerf2DateData", {u"P_Date", u"D"},
          {{S, {u"DATECHAR", u"DC"}}, {S, {u"DATEFORMAT", u"DF"}}});
}

std::once_flag registered;

// Whichever accessor comes first fills all three registers, and other threads wait in call_once
// until that is done. The raw accessors must be used inside: the public ones call registerAll
// again and would enter call_once on the same flag while it is still running.
void registerAll() {
    std::call_once(registered, [] {
        registerDocument(rawDocumentClassesRegister());
        registerGraphics(rawGraphicClassesRegister());
        registerData(rawDataClassesRegister());
    });
}

} // namespace

// Callers outside the registration use this accessor and its two siblings, so they do not see a
// register that is still being filled.
TZerf2ClassesRegister& DocumentClassesRegister() {
    registerAll();
    return rawDocumentClassesRegister();
}

TZerf2ClassesRegister& GraphicClassesRegister() {
    registerAll();
    return rawGraphicClassesRegister();
}

TZerf2ClassesRegister& DataClassesRegister() {
    registerAll();
    return rawDataClassesRegister();
}

} // namespace vimo::zerf2
