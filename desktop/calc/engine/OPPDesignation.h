#pragma once

// The settings of the 1 % designation for public-benefit organisations (OPP) that the
// calculators share, and the register of organisations they ask.

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo::calc {

// The OPP register as the calculators use it; the chooser's register fills it in.
class IOPPRegister {
public:
    // The organisation's display name; empty for an empty or unknown number.
    virtual std::u16string GetOPPNameByKRS(std::u16string_view krs) = 0;
    // A number drawn from the weighted list; empty when the list is empty.
    virtual std::u16string DrawRandomOPPKRS() = 0;

protected:
    ~IOPPRegister() = default;
};

// Installs the register the caller keeps alive (null: no register, every answer empty).
void SetOPPRegister(IOPPRegister* reg);
std::u16string GetOPPNameByKRS(std::u16string_view krs);

struct TOPPDesignation {
    std::u16string DefaultKRS;
    bool NoRandomDraw = false;
    bool Exclusivity = false;
    // The calculators fill and clear the OPP fields from the tax due.
    bool AutoFill = true;
    std::u16string CelSzczegolowy;
};

TOPPDesignation& OPPDesignation();
// When drawing is on and no default is set, draws one from the register.
void DrawDefaultOPPKRS();
// What the automatic designation does after a calculation: fill the default organisation
// when the tax due (1/10,000 zł) is at least 1.00 and no KRS is given; take it back when the
// tax due is 0 and the fields still hold exactly the default (a name typed or confirmed by
// the user carries a trailing blank and is never taken back); else nothing.
enum class TOPPAutoFill { None, Fill, Clear };
TOPPAutoFill OPPAutoFillAction(int64_t taxDue, std::u16string_view krsText,
                               std::u16string_view nameText, std::u16string_view defaultKRS,
                               std::u16string_view defaultName);

// Empties the shared state (the unit's end).
void ClearOPPDesignation();

} // namespace vimo::calc
