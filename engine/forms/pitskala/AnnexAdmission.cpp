/*
 * Decides whether an annex may be added to or removed from a return, using only the choices and
 * counts the caller passes in. Rules that depend on the person run personRules first and go on to
 * the form, prerequisite and quantity checks only when it accepts. The first refusal ends the
 * check, so the order of the tests decides which text the user sees. A default Admission has code
 * 0 and means accepted.
 */
#include "engine/forms/pitskala/AnnexAdmission.h"

namespace pitskala {
namespace {

Admission refuse(int code, std::u16string message) {
    return Admission{code, std::move(message)};
}

// Rules 1 and 2 shared by the per-person annexes; accepted means "go on with the next rule".
Admission personRules(const PersonListContext& ctx) {
    // Tested before the settlement, so a missing form choice is reported first in either column.
    if (ctx.formType == FormType::NotChosen)
        return refuse(1, u"Nie określono typu formularza");
    // The taxpayer's own list passes even while the settlement is not chosen; only the spouse's
    // list depends on that choice.
    if (!ctx.spouseList || ctx.settlement == Settlement::Joint)
        return {};
    if (ctx.settlement == Settlement::NotChosen)
        return refuse(1, u"Nie określono rodzaju rozliczenia.");
    // What remains is a spouse's list under Settlement::Other: the choice has been made and rules
    // the annex out, hence code 2 and not 1.
    return refuse(
        2, u"Tworzenie załączników małżonka dozwolone tylko przy rozliczeniu wspólnym małżonków.");
}

} // namespace

Admission admitPITBOrZG(const PersonListContext& ctx, ForeignOrPartnershipAnnex annex) {
    Admission a = personRules(ctx);
    if (!a.accepted())
        return a;
    if (ctx.formType == FormType::PIT37) {
        return refuse(2, annex == ForeignOrPartnershipAnnex::PITB
                             ? u"Do formularza PIT37 nie można załączać formularza PIT/B"
                             : u"Do formularza PIT37 nie można załączać formularza PIT/ZG");
    }
    return {};
}

Admission admitPIT36OnlyAnnex(const PersonListContext& ctx, PIT36OnlyAnnex annex) {
    Admission a = personRules(ctx);
    if (!a.accepted())
        return a;
    if (ctx.formType == FormType::PIT37) {
        return refuse(2, annex == PIT36OnlyAnnex::PITDS
                             ? u"Do formularza PIT37 nie można załączać formularza PIT/DS"
                             : u"Do formularza PIT37 nie można załączać formularza SPR/MT");
    }
    return {};
}

Admission admitPITBR(const PersonListContext& ctx, int personPITBCount) {
    Admission a = personRules(ctx);
    if (!a.accepted())
        return a;
    if (ctx.formType == FormType::PIT37)
        return refuse(2, u"Do formularza PIT37 nie można załączać formularza PIT/BR.");
    if (personPITBCount == 0)
        return refuse(2, u"Przed dodaniem załącznika PIT/BR należy dodać załącznik PIT/B.");
    return {};
}

Admission admitPITZ(const PersonListContext& ctx, int personPITBCount, int pitzCount) {
    Admission a = personRules(ctx);
    if (!a.accepted())
        return a;
    if (ctx.formType == FormType::PIT37)
        return refuse(2, u"Do formularza PIT37 nie można załączać formularza PIT/Z.");
    if (personPITBCount == 0)
        return refuse(2, u"Przed dodaniem załącznika PIT/Z należy dodać załącznik PIT/B.");
    // The count is taken before the add, so 0 lets the first PIT/Z in and 1 refuses a second.
    if (pitzCount >= 1)
        return refuse(2, u"Możliwe jest dodanie tylko jednego załącznika PIT/Z.");
    return {};
}

Admission admitPITM(const PersonListContext& ctx, int pitmCount) {
    Admission a = personRules(ctx);
    if (!a.accepted())
        return a;
    if (ctx.formType == FormType::PIT37)
        return refuse(2, u"Do formularza PIT37 nie można załączać formularza PIT/M.");
    if (pitmCount >= 1)
        return refuse(2, u"Dla każdego z podatników można dołączyć maksymalnie 1 załącznik PIT/M.");
    return {};
}

Admission admitPITD(bool setHoldsPITD) {
    if (setHoldsPITD)
        return refuse(2, u"Do rozliczenia można dołączyć tylko jednen załącznik PIT/D");
    return {};
}

Admission admitPIT2K(bool setHoldsPIT2K, int ownPITDCount, bool otherFormHoldsPITD) {
    if (setHoldsPIT2K)
        return refuse(2, u"Do rozliczenia można dołączyć tylko jednen załącznik PIT-2K.");
    // A PIT/D on this return settles the matter, wherever else one may be. With none here, the
    // last argument only picks the text: true says to use the return that has the PIT/D, false
    // says to add a PIT/D first.
    if (ownPITDCount > 0)
        return {};
    if (otherFormHoldsPITD) {
        return refuse(
            2,
            u"Załącznik PIT-2K należy dodać do tego samego zeznania do którego załączono PIT/D.");
    }
    return refuse(2, u"Przed dodaniem załącznika PIT-2K należy dodać załącznik PIT/D.");
}

Admission admitRemovePITB(int pitbCount, int personPITZCount, int personPITBRCount) {
    // The counts are those before the removal, so only taking away the last PIT/B is refused: 2
    // PIT/B with 1 PIT/Z passes, 1 with 1 does not. When both dependent annexes exist, PIT/Z is
    // the one named.
    if (pitbCount == 1 && personPITZCount > 0)
        return refuse(2, u"Załącznik PIT/Z nie może istnieć bez załącznika PIT/B.");
    if (pitbCount == 1 && personPITBRCount > 0)
        return refuse(2, u"Załącznik PIT/BR nie może istnieć bez załącznika PIT/B.");
    return {};
}

Admission admitRemovePITD(int pitdCount, int pit2KCount) {
    // The same last-one rule: a PIT/D may go while another stays on the return or no PIT-2K relies
    // on it.
    if (pitdCount == 1 && pit2KCount > 0)
        return refuse(2, u"Załącznik PIT-2K nie może istnieć bez załącznika PIT/D.");
    return {};
}

} // namespace pitskala
