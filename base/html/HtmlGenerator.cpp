/*
 * Turns a tree of tag objects into HTML text and manages how long those objects live. The
 * generator's GetText walks the top-level tags in order; tags write their own attributes and ask
 * their children for text, and the attributes written are collected in one list passed down the
 * tree. An attribute is owned by a single tag, while tags are counted, so one tag can stand in
 * several places and is freed by the last list that releases it.
 */
#include "base/html/HtmlGenerator.h"

#include "base/text/MarkupEscape.h"
#include "platform/TextCodec.h"

#include <cstdio>
#include <typeinfo>

namespace vimo {
namespace {

// Widens char by char, which is right only for ASCII; the digits, signs and hex letters passed
// here all are.
std::u16string ascii(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

} // namespace

std::u16string htmlIntegerAttrText(std::u16string_view name, HtmlNumberForm form, int32_t value) {
    std::u16string text;
    if (form == HtmlNumberForm::color) {
        char buf[16];
        // 255 gives "#0000FF". A negative value or one above 0xFFFFFF prints more than six digits,
        // at most eight, which still fits in buf.
        std::snprintf(buf, sizeof buf, "#%06X", static_cast<uint32_t>(value));
        text = ascii(buf);
    } else {
        text = ascii(std::to_string(value));
        if (form == HtmlNumberForm::percent)
            text += u'%';
    }
    return std::u16string(name) + u"=\"" + text + u"\"";
}

bool TZOQHTMLIntegerAttribute::CompareTo(const TZOQHTMLAttribute& attribute) const {
    // Several classes share this base, so the cast alone is not enough: THTMLWidth and
    // THTMLWidthProc can both hold 50, yet one writes 50 and the other 50%.
    if (attribute.ClassName() != ClassName())
        return false;
    const auto* other = dynamic_cast<const TZOQHTMLIntegerAttribute*>(&attribute);
    return other && other->FAttr == FAttr;
}

bool TZOQHTMLStringAttribute::CompareTo(const TZOQHTMLAttribute& attribute) const {
    if (attribute.ClassName() != ClassName())
        return false;
    const auto* other = dynamic_cast<const TZOQHTMLStringAttribute*>(&attribute);
    return other && other->FAttr == FAttr;
}

bool THTMLContent::CompareTo(const TZOQHTMLAttribute& attribute) const {
    const auto* other = dynamic_cast<const THTMLContent*>(&attribute);
    return other && other->FContent == FContent && other->FCharset == FCharset;
}

TZOQHTMLAttribute* TZOQHTMLAttributeList::Add(std::unique_ptr<TZOQHTMLAttribute> attribute) {
    FList.push_back(std::move(attribute));
    return FList.back().get();
}

// Matches by address, not by CompareTo. After a hit the caller's pointer is dangling.
void TZOQHTMLAttributeList::Remove(const TZOQHTMLAttribute* attribute) {
    for (auto it = FList.begin(); it != FList.end(); ++it) {
        if (it->get() == attribute) {
            FList.erase(it);
            return;
        }
    }
}

int32_t TZOQHTMLAttributeList::IndexLastByClassName(std::u16string_view className) const {
    const std::u16string wanted = toUpperPl(className);
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (toUpperPl(FList[size_t(i)]->ClassName()) == wanted)
            return i;
    return -1;
}

TZOQHTMLTag* TZOQHTMLTagList::Add(TZOQHTMLTag* tag) {
    FList.push_back(tag);
    ++tag->FUseCount;
    return tag;
}

void TZOQHTMLTagList::Release() {
    for (auto it = FList.rbegin(); it != FList.rend(); ++it) {
        TZOQHTMLTag* tag = *it;
        // A count below 2 means this list holds the last use. A tag added twice to this list drops
        // from 2 to 1 on the first visit and is deleted on the second. Deleting it releases its
        // own children in turn.
        if (tag->FUseCount < 2)
            delete tag;
        else
            --tag->FUseCount;
    }
    FList.clear();
}

TZOQHTMLTag::TZOQHTMLTag(HtmlAttributes attributes) {
    for (auto& a : attributes)
        FAttributes.Add(std::move(a));
}

TZOQHTMLTag::~TZOQHTMLTag() {
    FAgregateTags.Release();
}

void TZOQHTMLTag::AddTags(const std::vector<TZOQHTMLTag*>& tags) {
    for (TZOQHTMLTag* t : tags)
        AddTag(t);
}

std::u16string TZOQHTMLTag::attributeText(TZOQHTMLActualAttributes& actual) const {
    std::u16string s;
    for (int32_t i = 0; i < FAttributes.Count(); ++i) {
        s += u' ';
        s += FAttributes.Attributes(i)->GetText();
        actual.push_back(FAttributes.Attributes(i));
    }
    return s;
}

std::u16string TZOQHTMLTag::childrenText(TZOQHTMLActualAttributes& actual) const {
    std::u16string s;
    for (int32_t i = 0; i < FAgregateTags.Count(); ++i)
        s += FAgregateTags.Tags(i)->GetText(actual);
    return s;
}

THTMLText::THTMLText(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // The two characters are consumed as a pair: of three "<" in a row, the first two are
        // escaped and the third stays as it is.
        if (text[i] == u'<' && i + 1 < text.size() && text[i + 1] == u'<') {
            FText += u"&lt;&lt;";
            ++i;
        } else {
            FText += text[i];
        }
    }
}

// Stored picks the base constructor that skips the "<<" rule; FText is then filled with the fully
// escaped text.
THTMLEscapedText::THTMLEscapedText(std::u16string_view text) : THTMLText(Stored{}, {}) {
    FText = EscapeMarkup(text);
}

std::u16string THTMLSpace::GetText(TZOQHTMLActualAttributes&) const {
    std::u16string s;
    for (int32_t i = 0; i < FCount; ++i)
        s += u"&nbsp;";
    return s;
}

std::unique_ptr<THTMLLink> TZOQHTMLGenerator::NewLink(std::u16string_view link,
                                                      std::u16string_view text) {
    auto a = std::make_unique<THTMLLink>(htmlAttrs(std::make_unique<THTMLHRef>(link)));
    a->AddTag(std::make_unique<THTMLText>(text));
    return a;
}

std::unique_ptr<THTMLImage> TZOQHTMLGenerator::NewImage(std::u16string_view source, int32_t width,
                                                        int32_t height) {
    auto img = std::make_unique<THTMLImage>(htmlAttrs(std::make_unique<THTMLSource>(source)));
    // A width or height of zero or less leaves the attribute out.
    if (width > 0)
        img->AddAttr(std::make_unique<THTMLWidth>(width));
    if (height > 0)
        img->AddAttr(std::make_unique<THTMLHeight>(height));
    return img;
}

std::unique_ptr<THTMLParagraph>
TZOQHTMLGenerator::NewParagraph(HtmlAttributes attributes,
                                const std::vector<HtmlContentItem>& contents,
                                std::u16string_view type) {
    auto p = std::make_unique<THTMLParagraph>(std::move(attributes), type);
    // A null tag pointer is skipped like std::monostate. A non-null one gains a use, so the
    // paragraph frees the tag when no other list holds it.
    for (const HtmlContentItem& item : contents) {
        if (const auto* n = std::get_if<int32_t>(&item))
            p->AddTag(std::make_unique<THTMLSpace>(*n));
        else if (const auto* s = std::get_if<std::u16string>(&item))
            p->AddTag(std::make_unique<THTMLText>(*s));
        else if (const auto* t = std::get_if<TZOQHTMLTag*>(&item); t && *t)
            p->AddTag(*t);
    }
    return p;
}

std::u16string TZOQHTMLGenerator::GetText() const {
    TZOQHTMLActualAttributes actual;
    std::u16string text;
    for (int32_t i = 0; i < FTagList.Count(); ++i)
        text += FTagList.Tags(i)->GetText(actual);
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // Drops the second line feed of each pair: runs of 2, 3 and 4 become 1, 2 and 2. Block
        // tags begin or end with their own line feeds, so neighbours would otherwise leave blank
        // lines.
        if (text[i] == u'\n' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return out;
}

} // namespace vimo
