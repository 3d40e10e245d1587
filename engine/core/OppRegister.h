#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo {

// The register of public-benefit organisations (OPP) entitled to 1 % of the tax: a UTF-8
// comma-separated list, a title line, a header line ("Lp.","NR KR","NUMER_NIP","NAZWA",
// ...,"MIEJSCOWOSC") and one organisation per line. Looked up by the ten-digit KRS number.
class TBazaKRS {
public:
    // An empty register: every lookup answers false.
    TBazaKRS() = default;
    // Reads the register file; throws PolishError when it cannot be read or is damaged.
    explicit TBazaKRS(const std::string& path);
    // Builds the register from its text; `source` names it in error texts.
    static TBazaKRS FromText(std::string_view utf8, std::string_view source);

    // True when the number is in the register; the organisation then becomes the current
    // record. A failed lookup leaves the current record as it was.
    bool FindOPP(std::u16string_view krs);

    std::u16string KRS() const { return column(iKRS); }
    std::u16string Nazwa() const { return column(iNazwa); }
    std::u16string Miejscowosc() const { return column(iMiejscowosc); }

    int Count() const { return static_cast<int>(FList.size()); }
    int CurrentIndex() const { return FCurrentIndex; }
    // Makes line n (from 0) of the organisations current; throws PolishError outside.
    void SetCurrentIndex(int n);

private:
    std::u16string column(int index) const;

    int FCurrentIndex = -1;
    std::vector<std::u16string> FCurrentRecord;
    std::vector<std::u16string> FList;
    // KRS number -> line of FList, sorted by number; equal numbers keep file order.
    std::vector<std::pair<std::u16string, int>> FSortKRS;
    int iKRS = 1;
    int iNazwa = 0;
    int iMiejscowosc = 0;
};

// Splits one line at commas; a field in double quotes may hold commas and doubled quotes.
// Answers false (with what could be read) when a quoted field is not closed or its closing
// quote is not followed by a comma.
bool SplitRegisterLine(std::u16string_view line, std::vector<std::u16string>& fields);

// The register file the program reads: resources/opp/WYKAZ_OPP.csv beside the engine.
std::string OppRegisterPath();

// The engine's register, read on first use from OppRegisterPath(). A register that cannot
// be read stays empty; the reason is kept for the caller to report.
TBazaKRS& DajBazeKRS();
// Why DajBazeKRS() is empty; empty text when it loaded.
const std::u16string& DajBladBazyKRS();

} // namespace vimo
