#pragma once

// The user's own field-position correction sets as the printer frame keeps them: read for the
// shown definitions from the host's store, listed, stored again per definition, and edited on a
// copy that replaces the set only when the user stores it. The rectangle of a corrected field
// is shown and typed in 0.1 mm.

#include "desktop/printlayout/Zerf2FieldsCorrect.h"
#include "desktop/printlayout/dialog/PrintSettingsTransfer.h"

#include <functional>
#include <string>
#include <vector>

namespace vimo::zerf2 {

class TZerf2Formuls;
class TZerf2FormulDefinition;

// A field's place in 0.1 mm: the left-top corner and the size.
struct TCorrectSpins {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    friend bool operator==(const TCorrectSpins&, const TCorrectSpins&) = default;
};
TRect CorrectRectFromSpins(const TCorrectSpins& spins);
TCorrectSpins SpinsFromCorrectRect(const TRect& rect);

// "FieldsCorrects_" + symbol + "_" + version.
std::u16string FieldsCorrectsDataID(std::u16string_view symbol, std::u16string_view version);
// The short caption a definition names itself by in the correction texts: its own, else its
// symbol.
std::u16string FormulShortCaption(TZerf2FormulDefinition& def);
// "<short caption> - korekta użytkownika." and, while taken, " (2)", " (3)", ... before the ".".
std::u16string NewUserCorrectTitle(std::u16string_view shortCaption,
                                   const std::function<bool(const std::u16string&)>& taken);

class TUserFieldsCorrects {
public:
    TUserFieldsCorrects() = default;
    TUserFieldsCorrects(const TUserFieldsCorrects&) = delete;
    TUserFieldsCorrects& operator=(const TUserFieldsCorrects&) = delete;
    ~TUserFieldsCorrects() { Clear(); }

    TDataTransferEvent OnDataTransfer;
    // The sets read for the shown definitions.
    TZerf2FieldsCorrectList& Loaded() noexcept { return FLoaded; }

    // Reads the stored sets of every definition of the forms. A stored text that does not read
    // is reported in errors (with the definition named) and skipped: the others still load.
    void Load(TZerf2Formuls& formuls, std::vector<std::u16string>& errors);
    // Lets go of the loaded sets; a set nobody else holds leaves the user's list too.
    void Clear();
    // Among the loaded sets, without regard to case.
    bool TitleExists(const std::u16string& title) const;
    // Stores every user set of that definition, in list order (an empty text when none is left).
    void Save(const std::u16string& symbol, const std::u16string& version);
    // A set to edit: a copy of the given one (same ID and contents) belonging to its graphics.
    static TZerf2CustomFieldsCorrect* EditCopy(const TZerf2CustomFieldsCorrect& set);
    // Stores an edited set: into the original user set when there is one, else as a new set of
    // the user's list; answers the set now stored (the caller's copy stays the caller's).
    TZerf2CustomFieldsCorrect* Commit(TZerf2CustomFieldsCorrect& edited);
    // Removes a user set and stores what is left of its definition's sets.
    void Delete(TZerf2CustomFieldsCorrect* set);

private:
    TZerf2FieldsCorrectList FLoaded;
};

} // namespace vimo::zerf2
