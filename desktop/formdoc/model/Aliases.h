#pragma once

// The alias table of a layout ([ZESTAW]) and the help index ([HELPINDEX]).

#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vimo::formdoc {

// Lines "a_" alias "=" form symbol and "opis_" alias "=" caption, in the order read.
class TAliases {
public:
    int32_t Add(std::u16string_view line);
    void Assign(const TAliases* aliases);
    int32_t Count();
    std::u16string GetAliasSymbol(int32_t index);
    int32_t SeqAlias(std::u16string_view alias);
    void GetAliases(std::u16string_view projectSymbol, TStrings* aliasList) const;
    std::u16string GetCaption(std::u16string_view alias) const;
    std::u16string GetProjectSymbol(std::u16string_view alias) const;
    bool IsProjectSymbol(std::u16string_view projectSymbol) const;
    const TStrings& List() const noexcept { return FList; }

private:
    void buildSeq();
    TStrings FList;
    // Built at first use from the alias lines and kept: the table is filled once per layout.
    std::unique_ptr<TStrings> FAliasSeq;
};

// Lines long symbol "=" help topic.
class THelpIndex {
public:
    void Add(std::u16string_view line) { FList.emplace_back(line); }
    void Clear() { FList.clear(); }
    std::u16string GetLink(std::u16string_view symbol) const;
    const TStrings& List() const noexcept { return FList; }
    void Assign(const THelpIndex& other) { FList = other.FList; }

private:
    TStrings FList;
};

} // namespace vimo::formdoc
