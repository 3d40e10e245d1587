#pragma once

// Documents of a set built by code that holds no form documents (imports, links): each
// document is filled by field number with typed setters and written as data text, which a
// document window loads like the text form of a data file.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo::app {

// A bit set of a document field (the same type as the form document model's TBits).
using TBits = std::bitset<256>;

// The default of TDoc::NZ for new documents (zero amounts and numbers are left out).
bool DefaultNZ();
void SetDefaultNZ(bool value);

class TDoc {
public:
    TDoc();

    // Identifiers of main and linked documents; empty and repeated ones are not added.
    void AddMDID(std::u16string_view id);
    void AddLDID(std::u16string_view id);

    void SetKwota(uint16_t nrPola, int64_t value); // amount scaled by 10,000
    int64_t GetKwota(uint16_t nrPola) const;
    void SetFloat(uint16_t nrPola, long double value);
    long double GetFloat(uint16_t nrPola) const;
    void SetTak(uint16_t nrPola, const TBits& value);
    TBits GetTak(uint16_t nrPola) const;
    void SetTekst(uint16_t nrPola, std::u16string_view value);
    std::u16string GetTekst(uint16_t nrPola) const;
    void SetNumer(uint16_t nrPola, int32_t value);
    int32_t GetNumer(uint16_t nrPola) const;
    void SetData(uint16_t nrPola, std::u16string_view value);
    std::u16string GetData(uint16_t nrPola) const;
    // The date-time as a day number; written and read with "." as the decimal point whatever
    // the locale, so a text written under one locale reads under any other. Reading a value
    // that is no number throws PolishError.
    void SetAsDateTime(uint16_t nrPola, long double value);
    long double GetAsDateTime(uint16_t nrPola) const;
    void SetSumator(uint16_t nrPola, std::u16string_view value);
    std::u16string GetSumator(uint16_t nrPola) const;

    // Appends the document's data text, "[BEGINDATA]" to "[ENDDATA]".
    void SaveToStrings(std::vector<std::u16string>& strings);
    // The same text, lines ended by CR LF.
    std::u16string Text();

    const std::u16string& Alias() const noexcept { return FAlias; }
    void SetAlias(std::u16string_view v) { FAlias = v; }
    const std::u16string& Id() const noexcept { return FId; }
    void SetId(std::u16string_view v) { FId = v; }
    const std::u16string& Symbol() const noexcept { return FSymbol; }
    void SetSymbol(std::u16string_view v) { FSymbol = v; }
    const std::u16string& ProjectFileName() const noexcept { return FProjectFileName; }
    void SetProjectFileName(std::u16string_view v) { FProjectFileName = v; }
    uint16_t Mies() const noexcept { return FMies; }
    void SetMies(uint16_t v) { FMies = v; }
    uint16_t Rok() const noexcept { return FRok; }
    void SetRok(uint16_t v) { FRok = v; }
    bool SysValues() const noexcept { return FSysValues; }
    void SetSysValues(bool v) { FSysValues = v; }
    // The field lines ("<number>=<value>") in the order the fields were first set.
    std::vector<std::u16string> Lines() const;

    bool NZ;

private:
    void setValue(uint16_t nrPola, std::u16string_view text);
    const std::u16string* find(uint16_t nrPola) const;

    std::u16string FAlias;
    std::u16string FId;
    std::vector<std::u16string> FMDID;
    std::vector<std::u16string> FLDID;
    uint16_t FMies = 0;
    uint16_t FRok = 0;
    std::u16string FSymbol;
    bool FSysValues = true;
    std::u16string FProjectFileName;
    std::vector<std::pair<uint16_t, std::u16string>> FFields;
    std::vector<std::pair<uint16_t, std::u16string>> FSumatorList;
};

// The documents of a set, in order. The list does not own them: FreeDocs frees them.
class TSetDocs {
public:
    TSetDocs() = default;
    TSetDocs(const TSetDocs&) = delete;
    TSetDocs& operator=(const TSetDocs&) = delete;

    void Add(TDoc* doc) { FItems.push_back(doc); }
    TDoc* GetDoc(int32_t index) const { return FItems.at(static_cast<size_t>(index)); }
    void SetDoc(int32_t index, TDoc* value) { FItems.at(static_cast<size_t>(index)) = value; }
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    void FreeDocs();

    void SaveToStrings(std::vector<std::u16string>& strings);
    // The text in Windows-1250, written whole or not at all; throws PolishError on failure.
    void SaveToFile(const std::string& fileName);
    std::u16string Text();

private:
    std::vector<TDoc*> FItems;
};

// A new document identifier: process id, the date-time as a day number with ten decimals and
// a counter of the run ("4711-42718.5123456789-1").
std::u16string NewDocumentId();

} // namespace vimo::app
