/*
 * Builds an HTML page from objects and writes it as UTF-16 text. The fixed tags and the simple
 * attributes are template instances that differ only in constants from htmlforms and htmlnames. A
 * caller creates tags, gives them attributes and children, and adds the outer ones to a generator,
 * whose GetText recurses through the tree. An attribute belongs to one tag, whereas a tag lives by
 * a use count that each list raises on Add. The tags must form no cycle, because GetText would
 * then recurse without end.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vimo {

class TZOQHTMLAttribute;

// The attributes written so far in one pass of GetText; owns nothing.
using TZOQHTMLActualAttributes = std::vector<const TZOQHTMLAttribute*>;

// ---- attributes -----------------------------------------------------------------------

class TZOQHTMLAttribute {
public:
    // Virtual because the lists destroy attributes through base pointers.
    virtual ~TZOQHTMLAttribute() = default;
    // Equal means the same class and the same stored value; the written text is not compared.
    virtual bool CompareTo(const TZOQHTMLAttribute& attribute) const = 0;
    virtual std::u16string GetText() const = 0;
    // Among the classes here it is true for the two colour attributes, bgcolor and color, and
    // false for the others.
    virtual bool Global() const { return false; }
    // Names the class as text, which the integer and string CompareTo and IndexLastByClassName
    // rely on. It returns a view, so the text must outlive the call; the classes here use
    // constants and literals.
    virtual std::u16string_view ClassName() const = 0;
};

// Holds the number as given, without a range check; the derived class decides how it is written.
class TZOQHTMLIntegerAttribute : public TZOQHTMLAttribute {
public:
    explicit TZOQHTMLIntegerAttribute(int32_t attr) : FAttr(attr) {}
    bool CompareTo(const TZOQHTMLAttribute& attribute) const override;
    int32_t Attr() const noexcept { return FAttr; }

protected:
    int32_t FAttr;
};

class TZOQHTMLStringAttribute : public TZOQHTMLAttribute {
public:
    explicit TZOQHTMLStringAttribute(std::u16string_view attr) : FAttr(attr) {}
    bool CompareTo(const TZOQHTMLAttribute& attribute) const override;
    const std::u16string& Attr() const noexcept { return FAttr; }

protected:
    std::u16string FAttr;
};

// How an integer attribute writes its value.
enum class HtmlNumberForm : uint8_t { decimal, percent, color };

// name="value" of an integer attribute.
std::u16string htmlIntegerAttrText(std::u16string_view name, HtmlNumberForm form, int32_t value);

// One integer attribute class: its class name, attribute name and value form.
template <const char16_t* Class, const char16_t* Name, HtmlNumberForm Form>
class THTMLIntegerAttr : public TZOQHTMLIntegerAttribute {
public:
    using TZOQHTMLIntegerAttribute::TZOQHTMLIntegerAttribute;
    // THTMLWidth(50) writes width="50", while THTMLWidthProc(50) writes width="50%".
    std::u16string GetText() const override { return htmlIntegerAttrText(Name, Form, FAttr); }
    bool Global() const override { return Form == HtmlNumberForm::color; }
    std::u16string_view ClassName() const override { return Class; }
};

// Class and Name are addresses of constant arrays, so each pair makes a distinct type without a
// hand-written class. Such arguments need static storage, which the inline constexpr arrays in
// htmlnames have.
template <const char16_t* Class, const char16_t* Name>
class THTMLStringAttr : public TZOQHTMLStringAttribute {
public:
    using TZOQHTMLStringAttribute::TZOQHTMLStringAttribute;
    std::u16string GetText() const override {
        return std::u16string(Name) + u"=\"" + FAttr + u"\"";
    }
    std::u16string_view ClassName() const override { return Class; }
};

namespace htmlnames {
inline constexpr char16_t kBgColorClass[] = u"THTMLBgColor", kBgColor[] = u"bgcolor";
inline constexpr char16_t kFontColorClass[] = u"THTMLFontColor", kColor[] = u"color";
inline constexpr char16_t kBorderClass[] = u"THTMLBorder", kBorder[] = u"border";
inline constexpr char16_t kCellSpacingClass[] = u"THTMLCellSpacing",
                          kCellSpacing[] = u"cellspacing";
inline constexpr char16_t kCellPaddingClass[] = u"THTMLCellPadding",
                          kCellPadding[] = u"cellpadding";
inline constexpr char16_t kWidthClass[] = u"THTMLWidth", kWidth[] = u"width";
// There is no second attribute name here: THTMLWidthProc shares kWidth, and the class name is what
// keeps it apart from THTMLWidth in CompareTo.
inline constexpr char16_t kWidthProcClass[] = u"THTMLWidthProc";
inline constexpr char16_t kHeightClass[] = u"THTMLHeight", kHeight[] = u"height";
inline constexpr char16_t kColSpanClass[] = u"THTMLColSpan", kColSpan[] = u"colspan";
inline constexpr char16_t kAlignClass[] = u"THTMLAlign", kAlign[] = u"align";
inline constexpr char16_t kVAlignClass[] = u"THTMLVAlign", kVAlign[] = u"valign";
inline constexpr char16_t kEquivClass[] = u"THTMLEquiv", kEquiv[] = u"http-equiv";
inline constexpr char16_t kHRefClass[] = u"THTMLHRef", kHRef[] = u"href";
inline constexpr char16_t kSourceClass[] = u"THTMLSource", kSource[] = u"src";
} // namespace htmlnames

using THTMLBgColor =
    THTMLIntegerAttr<htmlnames::kBgColorClass, htmlnames::kBgColor, HtmlNumberForm::color>;
using THTMLFontColor =
    THTMLIntegerAttr<htmlnames::kFontColorClass, htmlnames::kColor, HtmlNumberForm::color>;
using THTMLBorder =
    THTMLIntegerAttr<htmlnames::kBorderClass, htmlnames::kBorder, HtmlNumberForm::decimal>;
using THTMLCellSpacing = THTMLIntegerAttr<htmlnames::kCellSpacingClass, htmlnames::kCellSpacing,
                                          HtmlNumberForm::decimal>;
using THTMLCellPadding = THTMLIntegerAttr<htmlnames::kCellPaddingClass, htmlnames::kCellPadding,
                                          HtmlNumberForm::decimal>;
using THTMLWidth =
    THTMLIntegerAttr<htmlnames::kWidthClass, htmlnames::kWidth, HtmlNumberForm::decimal>;
using THTMLWidthProc =
    THTMLIntegerAttr<htmlnames::kWidthProcClass, htmlnames::kWidth, HtmlNumberForm::percent>;
using THTMLHeight =
    THTMLIntegerAttr<htmlnames::kHeightClass, htmlnames::kHeight, HtmlNumberForm::decimal>;
using THTMLColSpan =
    THTMLIntegerAttr<htmlnames::kColSpanClass, htmlnames::kColSpan, HtmlNumberForm::decimal>;
using THTMLAlign = THTMLStringAttr<htmlnames::kAlignClass, htmlnames::kAlign>;
using THTMLVAlign = THTMLStringAttr<htmlnames::kVAlignClass, htmlnames::kVAlign>;
using THTMLEquiv = THTMLStringAttr<htmlnames::kEquivClass, htmlnames::kEquiv>;
using THTMLHRef = THTMLStringAttr<htmlnames::kHRefClass, htmlnames::kHRef>;
using THTMLSource = THTMLStringAttr<htmlnames::kSourceClass, htmlnames::kSource>;

// content="<content>; <charset>"
class THTMLContent : public TZOQHTMLAttribute {
public:
    THTMLContent(std::u16string_view content, std::u16string_view charset)
        : FContent(content), FCharset(charset) {}
    bool CompareTo(const TZOQHTMLAttribute& attribute) const override;
    std::u16string GetText() const override {
        // The second part is written as passed, so the caller includes its key: "text/html" and
        // "charset=utf-8" give content="text/html; charset=utf-8".
        return u"content=\"" + FContent + u"; " + FCharset + u"\"";
    }
    std::u16string_view ClassName() const override { return u"THTMLContent"; }

private:
    std::u16string FContent;
    std::u16string FCharset;
};

using HtmlAttributes = std::vector<std::unique_ptr<TZOQHTMLAttribute>>;

// Attributes for a tag's constructor: htmlAttrs(std::make_unique<THTMLBorder>(1), ...).
template <typename... A> HtmlAttributes htmlAttrs(std::unique_ptr<A>... attrs) {
    // A braced initializer list cannot give up move-only unique_ptrs, so the arguments are pushed
    // one by one, in the order given.
    HtmlAttributes list;
    (list.push_back(std::move(attrs)), ...);
    return list;
}

// Sole owner of its attributes, kept in the order they are written. Duplicates stay: adding a
// second THTMLWidth writes width twice.
class TZOQHTMLAttributeList {
public:
    int32_t Count() const noexcept { return static_cast<int32_t>(FList.size()); }
    // A bad index throws std::out_of_range; a negative one turns into a huge size_t and throws as
    // well. The list keeps ownership of the returned attribute.
    TZOQHTMLAttribute* Attributes(int32_t index) const { return FList.at(size_t(index)).get(); }
    TZOQHTMLAttribute* Add(std::unique_ptr<TZOQHTMLAttribute> attribute);
    // Removes (and frees) the first occurrence.
    void Remove(const TZOQHTMLAttribute* attribute);
    int32_t IndexLastByClassName(std::u16string_view className) const;

private:
    std::vector<std::unique_ptr<TZOQHTMLAttribute>> FList;
};

// ---- tags -----------------------------------------------------------------------------

class TZOQHTMLTag;

// A list of tags that holds one use of each; releasing it frees the tags it held last.
class TZOQHTMLTagList {
public:
    TZOQHTMLTagList() = default;
    // Gives back the uses held, so destroying a list frees the tags that no other list holds.
    ~TZOQHTMLTagList() { Release(); }
    // A copy would duplicate the raw pointers without raising the use counts, and tags would be
    // released too often.
    TZOQHTMLTagList(const TZOQHTMLTagList&) = delete;
    TZOQHTMLTagList& operator=(const TZOQHTMLTagList&) = delete;

    int32_t Count() const noexcept { return static_cast<int32_t>(FList.size()); }
    TZOQHTMLTag* Tags(int32_t index) const { return FList.at(size_t(index)); }
    // The tag must not be null and must come from new, since Release may delete it.
    TZOQHTMLTag* Add(TZOQHTMLTag* tag);
    // Leaves the list empty, so a further call does nothing, as when the list's destructor runs
    // after the one of TZOQHTMLTag.
    void Release();

private:
    std::vector<TZOQHTMLTag*> FList;
};

// A tag is shared by use count: every list it is added to holds one use, and the last list
// released frees it. A tag never added anywhere belongs to its creator.
class TZOQHTMLTag {
public:
    explicit TZOQHTMLTag(HtmlAttributes attributes = {});
    // Virtual because Release deletes tags through base pointers.
    virtual ~TZOQHTMLTag();
    TZOQHTMLTag(const TZOQHTMLTag&) = delete;
    TZOQHTMLTag& operator=(const TZOQHTMLTag&) = delete;

    // Leaves the tag tree unchanged, so a shared tag can be written once for each place it stands
    // in.
    virtual std::u16string GetText(TZOQHTMLActualAttributes& actual) const = 0;

    // Adding hands one use to this tag: a fresh tag given as unique_ptr becomes its child.
    TZOQHTMLTag* AddTag(TZOQHTMLTag* tag) { return FAgregateTags.Add(tag); }
    // The use count of a fresh tag goes from 0 to 1 here, which replaces the ownership of the
    // unique_ptr. The returned pointer keeps the derived type, so the caller can go on adding to
    // the child.
    template <typename T> T* AddTag(std::unique_ptr<T> tag) {
        T* p = tag.release();
        FAgregateTags.Add(p);
        return p;
    }
    void AddTags(const std::vector<TZOQHTMLTag*>& tags);
    template <typename A> A* AddAttr(std::unique_ptr<A> attribute) {
        // Read before the move, which empties the unique_ptr.
        A* p = attribute.get();
        FAttributes.Add(std::move(attribute));
        return p;
    }

    int32_t UseCount() const noexcept { return FUseCount; }
    const TZOQHTMLTagList& AgregateTags() const noexcept { return FAgregateTags; }
    const TZOQHTMLAttributeList& Attributes() const noexcept { return FAttributes; }

protected:
    std::u16string attributeText(TZOQHTMLActualAttributes& actual) const;
    std::u16string childrenText(TZOQHTMLActualAttributes& actual) const;

private:
    friend class TZOQHTMLTagList;
    TZOQHTMLTagList FAgregateTags;
    TZOQHTMLAttributeList FAttributes;
    // The number of list entries that hold this tag, changed only by TZOQHTMLTagList, hence the
    // friend. At 0 the creator still has to delete the tag.
    int32_t FUseCount = 0;
};

// The fixed tag classes: opening text, whether attributes follow the name, whether the
// children are written, and the closing text.
struct HtmlTagForm {
    std::u16string_view open;
    // When false, attributes given to the tag are stored but not written.
    bool attributes;
    // Comes between the attributes and the children, and holds the ">" for forms that write
    // attributes.
    std::u16string_view afterOpen;
    // When false, children are stored but not written, as for kMeta and kImage, whose closing text
    // is empty too.
    bool children;
    std::u16string_view close;
};

// Form refers to a constexpr object, so each entry of htmlforms makes a class of its own whose
// layout is fixed at compile time.
template <const HtmlTagForm& Form> class THTMLFixedTag : public TZOQHTMLTag {
public:
    using TZOQHTMLTag::TZOQHTMLTag;
    std::u16string GetText(TZOQHTMLActualAttributes& actual) const override {
        // For kTableCell with a colspan of 2 and the text x, the steps give the opening tag with
        // colspan="2", a line feed, x, the closing tag and a line feed.
        std::u16string s(Form.open);
        if (Form.attributes)
            s += attributeText(actual);
        s += Form.afterOpen;
        if (Form.children)
            s += childrenText(actual);
        s += Form.close;
        return s;
    }
};

namespace htmlforms {
// Forms that write attributes leave the ">" out of their opening text so that attributeText fits
// in before it. Where the line feeds of parent and child meet, TZOQHTMLGenerator::GetText merges
// the pair.
inline constexpr HtmlTagForm kHtml{u"<html>", false, u"\n", true, u"\n</html>"};
inline constexpr HtmlTagForm kHead{u"<head>", false, u"\n", true, u"\n</head>\n"};
inline constexpr HtmlTagForm kMeta{u"<meta ", true, u">", false, u""};
inline constexpr HtmlTagForm kBody{u"<body", true, u">\n", true, u"\n</body>\n"};
inline constexpr HtmlTagForm kTable{u"<table", true, u">\n", true, u"\n</table>\n"};
inline constexpr HtmlTagForm kTableRow{u"<tr", true, u">\n", true, u"\n</tr>\n"};
inline constexpr HtmlTagForm kTableCell{u"<td", true, u">\n", true, u"</td>\n"};
inline constexpr HtmlTagForm kLink{u"<a", true, u">", true, u"</a>"};
inline constexpr HtmlTagForm kImage{u"<img", true, u">", false, u""};
inline constexpr HtmlTagForm kBig{u"<big>", false, u"", true, u"</big>"};
inline constexpr HtmlTagForm kStrong{u"<strong>", false, u"", true, u"</strong>"};
} // namespace htmlforms

using THTMLhtml = THTMLFixedTag<htmlforms::kHtml>;
using THTMLHead = THTMLFixedTag<htmlforms::kHead>;
using THTMLMeta = THTMLFixedTag<htmlforms::kMeta>;
using THTMLBody = THTMLFixedTag<htmlforms::kBody>;
using THTMLTable = THTMLFixedTag<htmlforms::kTable>;
using THTMLTableRow = THTMLFixedTag<htmlforms::kTableRow>;
using THTMLTableCell = THTMLFixedTag<htmlforms::kTableCell>;
using THTMLLink = THTMLFixedTag<htmlforms::kLink>;
using THTMLImage = THTMLFixedTag<htmlforms::kImage>;
using THTMLBig = THTMLFixedTag<htmlforms::kBig>;
using THTMLStrong = THTMLFixedTag<htmlforms::kStrong>;

// Raw HTML for fixed markup ("<b>" passes through); only "<<" becomes "&lt;&lt;". Text that
// comes from outside the program must go into THTMLEscapedText instead.
class THTMLText : public TZOQHTMLTag {
public:
    explicit THTMLText(std::u16string_view text);
    std::u16string GetText(TZOQHTMLActualAttributes&) const override { return FText; }

protected:
    // Selects the constructor that stores a text as it is, without the "<<" rule, for derived
    // classes that prepare the text themselves.
    struct Stored {};
    THTMLText(Stored, std::u16string text) : FText(std::move(text)) {}
    std::u16string FText;
};

// Outside data (names, addresses): "<", ">", "&" and '"' are written as entities.
class THTMLEscapedText : public THTMLText {
public:
    explicit THTMLEscapedText(std::u16string_view text);
};

// Writes just its text; attributes or children added through the base class do not appear.
class THTMLTitle : public TZOQHTMLTag {
public:
    explicit THTMLTitle(std::u16string_view text) : FText(text) {}
    std::u16string GetText(TZOQHTMLActualAttributes&) const override {
        return u"<title>" + FText + u"</title>";
    }

private:
    std::u16string FText;
};

// Writes non-breaking spaces, which a browser does not collapse as it does plain ones. A count of
// zero or less writes nothing.
class THTMLSpace : public TZOQHTMLTag {
public:
    explicit THTMLSpace(int32_t count) : FCount(count) {}
    std::u16string GetText(TZOQHTMLActualAttributes&) const override;

private:
    int32_t FCount;
};

// An element of any name ("p", "h1"), on lines of its own.
class THTMLParagraph : public TZOQHTMLTag {
public:
    THTMLParagraph(HtmlAttributes attributes, std::u16string_view type)
        : TZOQHTMLTag(std::move(attributes)), FType(type) {}
    std::u16string GetText(TZOQHTMLActualAttributes& actual) const override {
        // Two paragraphs in a row meet with two line feeds, one from each, which the generator's
        // GetText reduces to one.
        return u"\n<" + FType + attributeText(actual) + u">" + childrenText(actual) + u"</" +
               FType + u">\n";
    }

private:
    std::u16string FType;
};

// One item of a paragraph's contents: a count of spaces, a text (raw, with the "<<" rule), a
// tag handed over to the paragraph, or anything else, which is skipped.
using HtmlContentItem = std::variant<std::monostate, int32_t, std::u16string, TZOQHTMLTag*>;

class TZOQHTMLGenerator {
public:
    // Takes over a fresh tag as a top-level one. The returned pointer stays valid as long as a
    // list holds the tag, so children can still be added after this call.
    template <typename T> T* Add(std::unique_ptr<T> tag) {
        T* p = tag.release();
        FTagList.Add(p);
        return p;
    }
    TZOQHTMLTag* Add(TZOQHTMLTag* tag) { return FTagList.Add(tag); }

    // New tags not attached anywhere: the caller adds them.
    static std::unique_ptr<THTMLLink> NewLink(std::u16string_view link, std::u16string_view text);
    // The size attributes are written only for values above zero.
    static std::unique_ptr<THTMLImage> NewImage(std::u16string_view source, int32_t width,
                                                int32_t height);
    static std::unique_ptr<THTMLParagraph>
    NewParagraph(HtmlAttributes attributes, const std::vector<HtmlContentItem>& contents,
                 std::u16string_view type);

    // The page: every top-level tag's text, with each pair of line feeds made one.
    std::u16string GetText() const;

private:
    // Holds one use of each top-level tag. Destroying the generator frees the whole tree, except
    // for tags that lists outside it still hold.
    TZOQHTMLTagList FTagList;
};

} // namespace vimo
