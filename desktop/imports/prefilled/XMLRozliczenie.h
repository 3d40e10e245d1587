#pragma once

// The pre-filled return of the tax administration (PIT-37 or PIT-38, as XML) read into a new
// data-transfer set of the calculation engine: its header, subjects, numbered positions and
// the PIT/O, PIT/D and PIT-2K annexes of a PIT-37.

#include "engine/transfer/include/DataTransferIntf.h"

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimo::imports {

struct TXMLNaglowek {
    std::u16string FKodFormularza, FWariantFormularza, FCelZlozenia, FRok, FKodUrzedu;
    void Read(pugi::xml_node node);
};

struct TXMLOsobaFizyczna {
    std::u16string FPESEL, FNIP, FImiePierwsze, FNazwisko, FDataUrodzenia;
    void Read(pugi::xml_node node);
};

struct TXMLAdres {
    std::u16string FKodKraju, FWojewodztwo, FPowiat, FGmina, FUlica, FNrDomu, FNrLokalu,
        FMiejscowosc, FKodPocztowy, FPoczta;
    void Read(pugi::xml_node node);
};

struct TXMLPodmiot {
    dti::TKogoDanePIT FKogoDane = dti::kogo_podatnika;
    TXMLOsobaFizyczna FOsobaFizyczna;
    TXMLAdres FAdres;
    void Read(pugi::xml_node node);
};

// The first direct child named so (no regard to case, any namespace prefix): an exact local
// name first, else the first whose name holds the sought one.
pugi::xml_node ChildNode(pugi::xml_node node, std::string_view name);
std::u16string ChildText(pugi::xml_node node, std::string_view name);
// The field number of a numbered position ("P_23" gives 23); -1 for any other element.
int PositionNumber(pugi::xml_node node);
// A date of the return: "dd-MM-yyyy", else a text of exactly eight digits (not all ones) as a
// year-month-day or day-month-year date; none when it is no date. Days since 30 Dec 1899.
std::optional<double> ParsePFRDate(std::u16string_view text);

// Writes values into the items of one form of a set, by number or by analytic path.
class TFieldWriter {
public:
    TFieldWriter(dti::IDataTransferSet* set, dti::IDataTransferForm* form);
    void Write(uint16_t number, std::u16string_view value);
    void Write(std::u16string_view path, std::u16string_view value);
    // Every numbered child of the node into its field.
    void WritePositions(pugi::xml_node positions);

private:
    void write(ComPtr<dti::IDataTransferItem> item, std::u16string_view path,
               std::u16string_view value);
    dti::IDataTransferSet* FSet;
    dti::IDataTransferForm* FForm;
};

class TXMLRozliczenie {
public:
    // Reads the text at once; DataTramsferSet is then the new set or null.
    explicit TXMLRozliczenie(std::u16string XML);
    ~TXMLRozliczenie();
    TXMLRozliczenie(const TXMLRozliczenie&) = delete;
    TXMLRozliczenie& operator=(const TXMLRozliczenie&) = delete;

    const ComPtr<dti::IDataTransferSet>& DataTramsferSet() const noexcept {
        return FDataTransferSet;
    }

private:
    void read();
    std::u16string FXML;
    ComPtr<dti::IDataTransferSet> FDataTransferSet;
    // The forms filled: the set keeps a form only while someone holds it, so the reader holds
    // them for as long as it lives (the caller writes the set out before freeing the reader).
    std::vector<ComPtr<dti::IDataTransferForm>> FForms;
};

} // namespace vimo::imports
