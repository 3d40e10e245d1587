/*
 * Stores a text as lines, finds named sections in it and tells registered owners when it changes.
 * SetText replaces the lines, rebuilds the name index and only then calls the change handlers, so
 * a handler already reads the new sections.
 */
#include "base/html/HtmlBank.h"

#include "platform/TextCodec.h"

namespace vimo {

namespace {

bool isEndHeader(std::u16string_view upperName) {
    return upperName == u"END";
}

} // namespace

THTMLBank::~THTMLBank() {
    // Moving the list out first leaves ChangeList empty, so a FreeEvent that calls
    // RemoveChangeEvent finds nothing to erase and cannot disturb this loop.
    const std::vector<TChangeRec> events = std::move(ChangeList);
    for (const TChangeRec& rec : events)
        if (rec.FreeEvent)
            rec.FreeEvent(this);
}

std::u16string THTMLBank::GetSection(std::u16string_view SectionName) const {
    const auto it = FSections.find(toUpperPl(SectionName));
    if (it == FSections.end())
        return {};
    std::u16string text;
    // Any line starting with "#" ends the section, not just "#END": the lines "#A", "x", "y", "#B"
    // give x and y for section A.
    for (size_t i = it->second + 1; i < FText.size() && !FText[i].starts_with(u'#'); ++i) {
        if (i > it->second + 1)
            text += u'\n';
        text += FText[i];
    }
    return text;
}

void THTMLBank::SetText(const std::vector<std::u16string>* lines) {
    if (!lines && FText.empty())
        return;
    // This also catches a pointer to the bank's own FText, which the clear below would otherwise
    // empty before the copy.
    if (lines && *lines == FText)
        return;
    FText.clear();
    FSections.clear();
    if (lines)
        FText = *lines;
    reindex();
    changed();
}

void THTMLBank::reindex() {
    for (size_t i = 0; i < FText.size(); ++i) {
        if (!FText[i].starts_with(u'#'))
            continue;
        std::u16string name = toUpperPl(std::u16string_view(FText[i]).substr(1));
        if (isEndHeader(name))
            continue;
        FSections.emplace(std::move(name), i); // the first section of a name wins
    }
}

void THTMLBank::changed() {
    // A copy: a handler may add or remove events.
    const std::vector<TChangeRec> events = ChangeList;
    for (const TChangeRec& rec : events)
        if (rec.ChangeEvent)
            rec.ChangeEvent(this);
}

void THTMLBank::AddChangeEvent(const void* owner, std::function<void(THTMLBank*)> event,
                               std::function<void(THTMLBank*)> freeEvent) {
    ChangeList.push_back({owner, std::move(event), std::move(freeEvent)});
}

void THTMLBank::RemoveChangeEvent(const void* owner) {
    for (auto it = ChangeList.begin(); it != ChangeList.end(); ++it) {
        if (it->Owner == owner) {
            ChangeList.erase(it);
            return;
        }
    }
}

} // namespace vimo
