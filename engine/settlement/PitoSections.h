#pragma once

// The donation sections and child entries of PIT/O as the joining and the splitting of a joint
// return move them between persons.

#include "engine/core/KogoDane.h"

#include <pugixml.hpp>

#include <string>

namespace vimo {
class TPFTekst;
}
namespace vimo::pito {
class TPITO;
class TPITO_InformacjaOObdarowanymIDarowiznie;
class TPITO_DaneIdentyfikacyjneDziecka;
} // namespace vimo::pito

namespace vimo::settlement {

using TDonation = pito::TPITO_InformacjaOObdarowanymIDarowiznie;
using TChild = pito::TPITO_DaneIdentyfikacyjneDziecka;

// No donee text is filled.
bool IsDonationEmpty(TDonation* ASection);
// All eight donee texts are equal, as exact strings.
bool IsSameDonee(TDonation* A, TDonation* B);
// The spouse's own donation (his amounts in column 1) into the joint return's section: the
// donee texts when asked, the amounts into the spouse column.
void CopyDonation(TDonation* ASource, TDonation* ATarget, bool ACopyDonee,
                  pugi::xml_document& ADoc);

// Surname, PESEL and first name are empty texts and the birth date is empty.
bool IsChildEmpty(TChild* AEntry);
// Surname, PESEL, first name and birth date are equal.
bool IsSameChild(TChild* A, TChild* B);
void CopyChild(TChild* ASource, TChild* ATarget, bool ACopyIdentity, pugi::xml_document& ADoc);

// Whether a section or entry of a joint annex goes to the person's own return.
bool DonationConcernsPerson(TDonation* ASection, TKogoDane APerson);
bool ChildConcernsPerson(TChild* AEntry, TKogoDane APerson);
// The person's donation or child into column 1 of a section of the person's own annex.
void CopyDonationForPerson(TDonation* ASource, TDonation* ATarget, TKogoDane APerson,
                           pugi::xml_document& ADoc);
void CopyChildForPerson(TChild* ASource, TChild* ATarget, TKogoDane APerson,
                        pugi::xml_document& ADoc);
// The head of the person's own annex from the joint annex: identification, deductions and
// choices of the person's column (only the identification numbers on a later annex).
void CopyPITOHeaderForPerson(pito::TPITO* ANew, pito::TPITO* AJoint, TKogoDane APerson,
                             bool AFirstAnnex, pugi::xml_document& ADoc);

// The joint text and the spouse's joined by ", " unless they are equal ignoring the case of
// the letters a to z; an empty joint text takes the spouse's.
std::u16string MergedDescription(const std::u16string& AJoint, const std::u16string& ASpouse);
void MergeDescriptionField(TPFTekst* AJoint, TPFTekst* ASpouse);

} // namespace vimo::settlement
