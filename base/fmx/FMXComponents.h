#pragma once

// The description objects an FMX layout text is read into: one class per class name that may
// stand in a layout. They only describe; the sub-field panel turns them into controls.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::fmx {

// AARRGGBB.
using TAlphaColor = uint32_t;

// The 24-bit screen colour of an alpha colour (0x00BBGGRR, the alpha byte dropped).
uint32_t AlphaColorToRgb(TAlphaColor c) noexcept;

enum TLineType : uint8_t { Top, Bottom, Left, Right };
enum TFMXEditorLineType : uint8_t { ltHorizontal, ltVertical };

struct TPosition {
    float X = 0;
    float Y = 0;
};

struct TSize {
    float Width = 0;
    float Height = 0;
    bool PlatformDefault = false;
};

struct TFont {
    std::u16string Family;
    float Size = 0;
    std::u16string Style; // the set as written, e.g. "[fsBold]"
};

struct TTextSettings {
    TFont Font;
    TAlphaColor FontColor = 0xFF000000u;
    bool WordWrap = false;
};

struct TStroke {
    TAlphaColor Color = 0xFF000000u;
};

// A value of a property as the text gives it.
struct TFMXValue {
    enum class Kind : uint8_t { Number, Identifier, String, Set, List, Binary, Collection };
    Kind kind = Kind::Identifier;
    long double number = 0;
    bool integral = false;
    std::u16string text;              // identifier, string, set body
    std::vector<std::u16string> list; // string list
};

class TFMXControl;

class TFMXComponent {
public:
    virtual ~TFMXComponent() = default;
    TFMXComponent() = default;
    TFMXComponent(const TFMXComponent&) = delete;
    TFMXComponent& operator=(const TFMXComponent&) = delete;

    std::u16string Name;
    std::u16string AnalysisClassName;
    std::u16string Title;
    std::u16string StyleLookup;

    virtual std::u16string_view ClassName() const = 0;
    virtual void RepareTabOrder() {}
    // Stores a property of a dotted path (compared without regard to case); false when the
    // class has no such property or the value does not fit, which the reader skips.
    virtual bool SetProperty(std::u16string_view path, const TFMXValue& value);
    virtual TFMXControl* AsControl() noexcept { return nullptr; }
};

class TFMXControl : public TFMXComponent {
public:
    TPosition Position;
    TSize Size;
    int32_t TabOrder = 0;
    std::u16string Text;
    std::u16string Description;
    std::u16string GUID;
    TTextSettings TextSettings;

    TFMXControl* FParent = nullptr;
    std::vector<std::unique_ptr<TFMXControl>> FChildControls;

    void RepareTabOrder() override;
    bool SetProperty(std::u16string_view path, const TFMXValue& value) override;
    TFMXControl* AsControl() noexcept override { return this; }
};

class TFMXEditorScheme : public TFMXControl {
public:
    std::u16string_view ClassName() const override { return u"TFMXEditorScheme"; }
};
class TFMXEditorEdit : public TFMXControl {
public:
    std::u16string_view ClassName() const override { return u"TFMXEditorEdit"; }
};
class TFMXEditorCheckBox : public TFMXControl {
public:
    std::u16string_view ClassName() const override { return u"TFMXEditorCheckBox"; }
};
class TFMXEditorRadioButton : public TFMXControl {
public:
    std::u16string_view ClassName() const override { return u"TFMXEditorRadioButton"; }
};

class TFMXEditorLabel : public TFMXControl {
public:
    std::u16string_view ClassName() const override { return u"TFMXEditorLabel"; }
    bool SetProperty(std::u16string_view path, const TFMXValue& value) override;
    bool IsLink = false;
};

class TFMXEditorComboBox : public TFMXControl {
public:
    std::u16string_view ClassName() const override { return u"TFMXEditorComboBox"; }
    bool SetProperty(std::u16string_view path, const TFMXValue& value) override;
    std::vector<std::u16string> Items;
    int32_t ItemIndex = -1;
};

class TFMXEditorLine : public TFMXControl {
public:
    std::u16string_view ClassName() const override { return u"TFMXEditorLine"; }
    bool SetProperty(std::u16string_view path, const TFMXValue& value) override;
    TStroke Stroke;
    TLineType LineType = Top;
    TFMXEditorLineType FMXEditorLineType = ltHorizontal;
};

// A new description object of a registered class name (compared without regard to case);
// null for a class no layout may hold.
std::unique_ptr<TFMXComponent> CreateFMXComponent(std::u16string_view className);

} // namespace vimo::fmx
