/*
 * Answers lookups in tables kept as plain "name=value" lines. Most lookups scan the lines and
 * return the first match; Count, GetAliasSymbol and SeqAlias use a list of aliases built on first
 * need and then kept. Lines should therefore be added before any of these three is called.
 */
#include "desktop/formdoc/model/Aliases.h"

#include "base/text/StringRoutines.h"

namespace vimo::formdoc {

namespace {

bool isAliasLine(std::u16string_view line) {
    return line.size() >= 2 && SameText(line.substr(0, 2), u"a_");
}

// Needs a line that passed isAliasLine, as the first two characters are cut off unseen. For
// "a_K1=F5" the "=" is at 4, so 4 - 2 = 2 characters of "K1=F5" remain: "K1".
std::u16string aliasOf(std::u16string_view line) {
    const size_t eq = line.find(u'=');
    const std::u16string_view rest = line.substr(2);
    return std::u16string(eq == std::u16string_view::npos ? rest : rest.substr(0, eq - 2));
}

} // namespace

// Returns the index among all lines, captions included, not the alias number.
int32_t TAliases::Add(std::u16string_view line) {
    FList.emplace_back(line);
    return static_cast<int32_t>(FList.size()) - 1;
}

void TAliases::Assign(const TAliases* aliases) {
    if (!aliases)
        return;
    FList = aliases->FList;
    // The kept alias list belongs to the old lines.
    FAliasSeq.reset();
}

void TAliases::buildSeq() {
    if (FAliasSeq)
        return;
    FAliasSeq = std::make_unique<TStrings>();
    for (const auto& line : FList)
        if (isAliasLine(line))
            FAliasSeq->push_back(aliasOf(line));
}

int32_t TAliases::Count() {
    buildSeq();
    return static_cast<int32_t>(FAliasSeq->size());
}

std::u16string TAliases::GetAliasSymbol(int32_t index) {
    buildSeq();
    if (index < 0 || index >= static_cast<int32_t>(FAliasSeq->size()))
        return {};
    return (*FAliasSeq)[static_cast<size_t>(index)];
}

// Counts from 1, with 0 for an unknown alias, whereas GetAliasSymbol counts from 0.
int32_t TAliases::SeqAlias(std::u16string_view alias) {
    buildSeq();
    for (size_t i = 0; i < FAliasSeq->size(); ++i)
        if (SameText((*FAliasSeq)[i], alias))
            return static_cast<int32_t>(i) + 1;
    return 0;
}

// Appends to aliasList without clearing it; several aliases may share one form symbol.
void TAliases::GetAliases(std::u16string_view projectSymbol, TStrings* aliasList) const {
    if (!aliasList)
        return;
    for (const auto& line : FList)
        if (isAliasLine(line) && SameText(GetValuePart(line), projectSymbol))
            aliasList->push_back(aliasOf(line));
}

std::u16string TAliases::GetCaption(std::u16string_view alias) const {
    const std::u16string name = u"opis_" + std::u16string(alias);
    for (const auto& line : FList)
        if (line.find(u'=') != std::u16string::npos && SameText(GetNamePart(line), name))
            return GetValuePart(line);
    return {};
}

// Takes the alias without its "a_" prefix.
std::u16string TAliases::GetProjectSymbol(std::u16string_view alias) const {
    for (const auto& line : FList)
        if (isAliasLine(line) && SameText(aliasOf(line), alias))
            return GetValuePart(line);
    return {};
}

bool TAliases::IsProjectSymbol(std::u16string_view projectSymbol) const {
    for (const auto& line : FList)
        if (isAliasLine(line) && SameText(GetValuePart(line), projectSymbol))
            return true;
    return false;
}

std::u16string THelpIndex::GetLink(std::u16string_view symbol) const {
    for (const auto& line : FList)
        if (line.find(u'=') != std::u16string::npos && SameText(GetNamePart(line), symbol))
            return GetValuePart(line);
    return {};
}

} // namespace vimo::formdoc
