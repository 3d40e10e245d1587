#include "engine/core/StrikeOutFlags.h"

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/FormStructure.h"
#include "engine/core/IdentificationSync.h"
#include "engine/core/MessageCatalog.h"

namespace vimo {

void TSkreslenie::DoCalculate() {
    // A strike-out is the person's choice for all forms: it follows the synchronisation of the
    // identifier it belongs to.
    SetSynchronization(IdentifierSyncOn(this));
    if (TFormularz* form = OwnerForm(); form && !form->CzyWykonacObliczenia(this))
        return;
    TPFLogiczne::DoCalculate();
}

std::u16string TSkreslenie::GetContextData() {
    return PersonContextKey(this);
}

std::u16string TSkreslenieNIP::SynchroTypes() {
    return std::u16string(SynchroKey::SkreslenieNIP);
}

std::u16string TSkresleniePESEL::SynchroTypes() {
    return std::u16string(SynchroKey::SkresleniePESEL);
}

void TNaczelnikAdresowaniaZgloszenia::CheckErrors() {
    TPFTekst3500::CheckErrors();
    if (CheckAllErrors() && Empty())
        AddErr(errLow, UserMsgObliczen(komunikat_obliczen::NiePodanoNaczelnikaUrzedu));
}

} // namespace vimo
