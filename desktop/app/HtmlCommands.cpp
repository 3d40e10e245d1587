/*
 * Keeps one process-wide table of link commands and runs them. Names go through toUpperPl on
 * registering, removing and look-up alike, which is what makes letter case irrelevant. The handler
 * gets the raw text after the question mark and calls SplitHTMLParams itself if it wants pairs.
 */
#include "desktop/app/HtmlCommands.h"

#include "platform/TextCodec.h"

#include <map>

namespace vimo::app {
namespace {

std::map<std::u16string, THTMLCommandHandler>& commands() {
    static std::map<std::u16string, THTMLCommandHandler> registry;
    return registry;
}

} // namespace

void RegisterHTMLCommand(std::u16string_view name, THTMLCommandHandler handler) {
    // Registering a name again replaces its handler.
    commands()[toUpperPl(name)] = std::move(handler);
}

void UnregisterHTMLCommand(std::u16string_view name) {
    commands().erase(toUpperPl(name));
}

bool ExecuteHTMLCommand(QObject* control, std::u16string_view link) {
    constexpr std::u16string_view prefix = u"cmd:";
    if (link.size() <= prefix.size() || toUpperPl(link.substr(0, prefix.size())) != u"CMD:")
        return false;
    const std::u16string_view rest = link.substr(prefix.size());
    const size_t question = rest.find(u'?');
    const std::u16string name = toUpperPl(rest.substr(0, question));
    const auto it = commands().find(name);
    if (it == commands().end() || !it->second)
        return false;
    // The handler runs from its place in the table, so it must not remove or replace its own
    // command meanwhile. The parameter text is a view into the link: a handler that needs it later
    // has to copy it.
    it->second(control, question == std::u16string_view::npos ? std::u16string_view()
                                                              : rest.substr(question + 1));
    return true;
}

// Quotes are dropped as the text is split, so a="x&y"&b=1 gives (a, x&y) and (b, 1). An unclosed
// quote runs to the end of the text.
std::vector<std::pair<std::u16string, std::u16string>> SplitHTMLParams(std::u16string_view params) {
    std::vector<std::u16string> items;
    std::u16string item;
    bool quoted = false;
    for (size_t i = 0; i < params.size(); ++i) {
        const char16_t c = params[i];
        if (c == u'"') {
            if (quoted && i + 1 < params.size() && params[i + 1] == u'"') {
                item += u'"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == u'&' && !quoted) {
            items.push_back(std::move(item));
            item.clear();
        } else {
            item += c;
        }
    }
    items.push_back(std::move(item));
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    for (const std::u16string& it : items) {
        if (it.empty())
            continue;
        // Only the first "=" divides, so a value may contain others; an item without one becomes a
        // name with an empty value.
        const size_t eq = it.find(u'=');
        if (eq == std::u16string::npos)
            pairs.emplace_back(it, u"");
        else
            pairs.emplace_back(it.substr(0, eq), it.substr(eq + 1));
    }
    return pairs;
}

} // namespace vimo::app
