/*
 * Calculates and checks the sections that divide a total between returns. A section sums the
 * person's input forms into its total and decides which parts are enabled, while each part empties
 * itself when the switch is off and there are no source forms. CheckErrors then compares the parts
 * with the total. The concrete sections create the fields and publish them through the base class
 * pointers, so the shared logic works without knowing their types; the split amounts themselves
 * are not worked out here.
 */
#include "engine/core/InputSplits.h"

#include "engine/core/IdentificationSync.h"
#include "engine/core/Persons.h"

namespace vimo {

namespace {

TPodzialPITWejsc* Sekcja(const TFormNode* ANode) {
    return ANode->FindParent<TPodzialPITWejsc>();
}

TUserMsg Komunikat(std::u16string_view AText) {
    // Copies the text, so the message does not depend on the view it was built from.
    return TUserMsg{std::u16string(AText), {}};
}

} // namespace

// ---- parts ----

void TCzescPodzialuPITWejsc::DoCalculate() {
    TPFKwotowe::DoCalculate();
    TPodzialPITWejsc* sekcja = Sekcja(this);
    TPodatnik* osoba = sekcja ? sekcja->Podatnik() : nullptr;
    // With the switch on the part is left alone here, since its amount then comes from the
    // transfer.
    if (!osoba || sekcja->ObliczAuto->Value())
        return;
    // Either kind of source form is enough to keep the user's amount, even if that form reports no
    // value for this section.
    if (osoba->PIT11Istnieje() || osoba->PIT40A11AIstnieje())
        return;
    SetEmpty(true);
    // AfterCalculate sets this flag again from the switch, which is off on this path, so the two
    // agree.
    SetIsResultField(false);
}

void TCzescPodzialuPITWejsc::AfterCalculate() {
    TPFKwotowe::AfterCalculate();
    // Runs for both positions of the switch, so turning it off also takes the result flag away
    // from a part that was filled automatically.
    if (TPodzialPITWejsc* sekcja = Sekcja(this))
        SetIsResultField(sekcja->ObliczAuto->Value());
}

// ---- section ----

TPodatnik* TPodzialPITWejsc::Podatnik() const {
    return FindParent<TPodatnik>();
}

void TPodzialPITWejsc::DoCalculate() {
    TFormNode::DoCalculate();
    TPodatnik* osoba = Podatnik();
    if (!osoba)
        return;
    // Needs InitializeChilds to have run, because Razem and ObliczAuto are used without a null
    // check. The sum is nullopt when no form answered, and CheckErrors treats that differently
    // from a total of 0.
    Razem->SetNullableValue(SumaKwotWejsciowych(osoba, RodzajKwoty()));

    // A part stays open while the switch is on, while it holds a value or while the person
    // files its return.
    const bool skala =
        osoba->PITSkala() != nullptr || (JointSettlement(this) && osoba->KogoDane() == kdMal);
    const bool auto_ = ObliczAuto->Value();
    // Index i pairs this array with Czesci(), so both must keep the order PIT-36/37, PIT-36L,
    // PIT-28. In a joint settlement the spouse counts as having a scale return even when
    // PITSkala() is null for them.
    const std::array<bool, 3> ma = {skala, osoba->PIT36L() != nullptr, osoba->PIT28() != nullptr};
    const std::array<TPFKwotowe*, 3> czesci = Czesci();
    // A part that holds an amount stays enabled after its return is gone, so the amount can still
    // be changed. For example, with the switch off and no PIT-28, a PIT-28 part holding 50 stays
    // open, and closes at the next calculation once it is empty.
    for (size_t i = 0; i < czesci.size(); ++i)
        if (czesci[i])
            czesci[i]->SetEnabled(auto_ || !czesci[i]->Empty() || ma[i]);
}

void TPodzialPITWejsc::CheckErrors() {
    TFormNode::CheckErrors();
    const TKomunikatyPodzialu teksty = Komunikaty();
    // The first part with a value, in the order of Czesci(), carries the messages about the parts.
    // It also serves as the sign that some part is filled: the test is whether a value is present,
    // not how large it is.
    TPFKwotowe* wezel = nullptr;
    Amount suma;
    for (TPFKwotowe* czesc : Czesci()) {
        if (!czesc)
            continue;
        if (std::optional<Amount> v = czesc->NullableValue()) {
            suma += *v;
            if (!wezel)
                wezel = czesc;
        }
    }
    const std::optional<Amount> razem = Razem->NullableValue();
    // Each of the three checks excludes the others, so a section adds at most one message per run.
    // Without a total, a filled part is an error and empty parts are fine.
    if (!razem) {
        if (wezel)
            wezel->AddErr(errHigh, Komunikat(teksty.A));
        return;
    }
    if (!wezel) {
        // Parts left empty are reported only when the user is responsible for them, that is with
        // the switch off, and then on the total, as there is no filled part to attach the message
        // to.
        if (CheckAllErrors() && !ObliczAuto->Value())
            Razem->AddErr(errLow, Komunikat(teksty.B));
        return;
    }
    // Only an excess is reported. Against a total of 100, parts of 60 and 50 give an error on the
    // first of them, while 60 and 30 pass although 10 is not assigned.
    if (*razem < suma)
        wezel->AddErr(errHigh, Komunikat(teksty.C));
}

// ---- the three sections ----

void TPodzialOdliczOdDochPrzychRazemPITWejsc::InitializeChilds() {
    TPodzialPITWejsc::InitializeChilds();
    // The chained assignment stores one child under two pointers: the typed member and the base
    // class pointer that DoCalculate and CheckErrors use. A new section must set Razem and
    // ObliczAuto this way, or those methods would dereference null. A part pointer may stay null,
    // as NaPIT36L does here, because the loops skip it.
    Razem = RazemKwOdliczenOdDochPrzychPITWejsc = CreateChild<TRazemKwOdliczenOdDochPrzychPITWejsc>(
        true, u"Łączna kwota odliczeń od dochodu / przychodu (wykazanych na form. wejściowych "
              u"np. PIT-40A)");
    NaPIT36PIT37 = KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37 =
        CreateChild<TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37>(
            true, u"z tego kwota odliczana: od dochodu na PIT/O dołączonym do PIT-36 / PIT-37");
    NaPIT28 = KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28 =
        CreateChild<TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28>(
            true, u"z tego kwota odliczana: od przychodu na PIT/O dołączonym do PIT-28");
    ObliczAuto = PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto =
        CreateChild<TPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto>(
            true, u"Łączną kwotę odliczeń podziel na kwoty \"z tego\" automatycznie");
}

TKomunikatyPodzialu TPodzialOdliczOdDochPrzychRazemPITWejsc::Komunikaty() const {
    // The texts fill A, B and C by position, so their order decides which check shows which text.
    // They are views of string literals, which live as long as the program; a text built at run
    // time would dangle.
    return {u"Podano kwotę odliczeń odliczaną od dochodu na PIT-36/PIT-37 lub/i od przychodu na "
            u"PIT-28 a nie wykazano kwoty odliczeń na formularzu(-ach) PIT-40A/11A.",
            u"Nie podano podziału łącznej kwoty odliczeń od dochodu / przychodu.",
            u"Suma kwot \"z tego\" odliczeń odliczanych od dochodu na PIT-36/PIT-37 lub/i od "
            u"przychodu na PIT-28 przekracza łączną kwotę odliczeń od dochodu/przychodu."};
}

void TPodzialSkladekZUSRazemPITWejsc::InitializeChilds() {
    TPodzialPITWejsc::InitializeChilds();
    Razem = RazemKwSkladekZUSPITWejsc = CreateChild<TRazemKwSkladekZUSPITWejsc>(
        true, u"Łączna kwota składek na ubezpieczenie społeczne (wykazanych na form. "
              u"wejściowych np. PIT-11)");
    NaPIT36PIT37 = KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37 =
        CreateChild<TKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37>(
            true, u"z tego kwota składki na ubezpieczenie społeczne odliczana: od dochodu na "
                  u"PIT-36 / PIT-37");
    NaPIT28 = KwSkladekZUSPITWejscZTegoOdliczNaPIT28 =
        CreateChild<TKwSkladekZUSPITWejscZTegoOdliczNaPIT28>(
            true, u"z tego kwota składki na ubezpieczenie społeczne odliczana: od przychodu na "
                  u"PIT-28");
    ObliczAuto = PodzialKwSkladekZUSPITWejscObliczAuto =
        CreateChild<TPodzialKwSkladekZUSPITWejscObliczAuto>(
            true, u"Łączną kwotę składek podziel na kwoty \"z tego\" automatycznie");
}

TKomunikatyPodzialu TPodzialSkladekZUSRazemPITWejsc::Komunikaty() const {
    return {u"Podano kwotę składek na ubezpieczenia społeczne odliczaną od dochodu na "
            u"PIT-36/PIT-37 lub/i od przychodu na PIT-28 a nie wykazano kwoty składek na "
            u"formularzu(-ach) PIT-11.",
            u"Nie podano podziału łącznej kwoty składek na ubezpieczenia społeczne.",
            u"Suma kwot \"z tego\" składek na ubezpieczenia społeczne odliczanych od dochodu na "
            u"PIT-36/PIT-37 i/lub od przychodu na PIT-28 przekracza łączną kwotę składek "
            u"społecznych."};
}

void TPodzialSkladekZdrowotnychRazemPITWejsc::InitializeChilds() {
    TPodzialPITWejsc::InitializeChilds();
    Razem = RazemKwSkladekZdrowotnychPITWejsc = CreateChild<TRazemKwSkladekZdrowotnychPITWejsc>(
        true, u"Łączna kwota składek na ubezpieczenie zdrowotne (wykazanych na form. "
              u"wejściowych np. PIT-11)");
    NaPIT36PIT37 = KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37 =
        CreateChild<TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37>(
            true, u"z tego kwota składki na ubezpieczenie zdrowotne odliczana: od podatku na "
                  u"PIT-36 / PIT-37");
    // Setting this pointer is all it takes to bring the third part into the shared enabling and
    // checking loops.
    NaPIT36L = KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L =
        CreateChild<TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L>(
            true, u"z tego kwota składki na ubezpieczenie zdrowotne odliczana: od podatku na "
                  u"PIT-36L");
    NaPIT28 = KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28 =
        CreateChild<TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28>(
            true, u"z tego kwota składki na ubezpieczenie zdrowotne odliczana: od ryczałtu na "
                  u"PIT-28");
    ObliczAuto = PodzialKwSkladekZdrowotnychPITWejscObliczAuto =
        CreateChild<TPodzialKwSkladekZdrowotnychPITWejscObliczAuto>(
            true, u"Łączną kwotę składek podziel na kwoty \"z tego\" automatycznie");
}

TKomunikatyPodzialu TPodzialSkladekZdrowotnychRazemPITWejsc::Komunikaty() const {
    return {u"Podano kwotę składek na ubezpieczenie zdrowotne odliczaną od podatku na "
            u"PIT-36/PIT-37 lub/i od ryczałtu na PIT-28 lub/i od podatku na PIT-36L a nie "
            u"wykazano kwoty składek na formularzu(-ach) PIT-11 lub/i PIT-40A/11A.",
            u"Nie podano podziału łącznej kwoty składek na ubezpieczenie zdrowotne.",
            u"Suma kwot \"z tego\" składek na ubezpieczenie zdrowotne odliczanych od podatku na "
            u"PIT-36/PIT-37 lub/i od ryczałtu na PIT-28 lub/i od podatku na PIT-36L przekracza "
            u"łączną kwotę składek zdrowotnych."};
}

} // namespace vimo
