#pragma once

#include <string>

// Which annex a PIT-36/PIT-37 return may take, for which person and in which order. The lists of
// the return ask these rules before they add or remove an annex and report a refusal through
// LastError (1: a choice is missing, 2: the return refuses) and LastErrorMessage.
namespace pitskala {

enum class FormType { NotChosen, PIT36, PIT37 };
enum class Settlement { NotChosen, Joint, Other };

struct Admission {
    int code = 0;
    std::u16string message;
    bool accepted() const { return code == 0; }
};

struct PersonListContext {
    FormType formType = FormType::NotChosen;
    bool spouseList = false; // the list is the second column of its container
    Settlement settlement = Settlement::NotChosen;
};

enum class ForeignOrPartnershipAnnex { PITB, PITZG };

Admission admitPITBOrZG(const PersonListContext& ctx, ForeignOrPartnershipAnnex annex);
Admission admitPITZ(const PersonListContext& ctx, int personPITBCount, int pitzCount);
Admission admitPITM(const PersonListContext& ctx, int pitmCount);
Admission admitPITD(bool setHoldsPITD);
Admission admitPIT2K(bool setHoldsPIT2K, int ownPITDCount, bool otherFormHoldsPITD);
// PIT/DS and SPR/MT: the per-person rules, then a PIT-37 refuses them with its own text.
enum class PIT36OnlyAnnex { PITDS, SPRMT };
Admission admitPIT36OnlyAnnex(const PersonListContext& ctx, PIT36OnlyAnnex annex);
// PIT/BR: as PIT/DS, and only after a PIT/B of the same person.
Admission admitPITBR(const PersonListContext& ctx, int personPITBCount);
Admission admitRemovePITB(int pitbCount, int personPITZCount, int personPITBRCount);
Admission admitRemovePITD(int pitdCount, int pit2KCount);

} // namespace pitskala
