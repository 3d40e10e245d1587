#include "engine/forms/pitskala/SpouseIdentification.h"

#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"

namespace vimo {

void TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::DoCalculate() {
    TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::DoCalculate();
    NrIdent->SetDefaultSkreslenia();
    SetDefaultDataUrodzenia();
}

void TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::CheckErrors() {
    TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::CheckErrors();
    TPITSkala* form = FindParent<TPITSkala>();
    if (!form)
        return;
    if (!PodatnikOnForm() && !form->WypelnianiePolMalzonkaDozwolone())
        return;
    CheckIdentification();
    auto* a = AdresZamieszkania;
    const bool deceasedSpouse =
        !PodatnikOnForm() &&
        form->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZmarlym->Value();
    if (!deceasedSpouse) {
        a->CheckWojewodztwo();
        a->CheckPowiat();
        a->CheckGmina();
        a->CheckPoczta();
        a->CheckKodPocztowy();
        a->CheckKraj();
        a->CheckNrDomu();
        a->CheckMiejscowosc();
        return;
    }
    // Of a deceased spouse's address only the form of a Polish postal code is judged.
    a->CheckKodPocztowyFormat();
}

void TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania::InitializeChilds() {
    TDwieKolumny::InitializeChilds();
    for (auto* column : FKolumny) {
        column->NrIdent->SetNIPEnabled(true);
        column->NrIdent->SetPESELEnabled(true);
    }
}

// Required cannot change while messages are built, so the calculation sets it as well.
// The spouse's address is asked for what the taxpayer's is asked for and no more: a living
// spouse's column checks its address as the taxpayer's does, so no field of it is marked (a
// mark would ask a second time); a deceased spouse's address is not checked, and the marks ask
// for the country, the house number, the town and the postal code. Neither a street nor a
// flat number is asked of anyone: there are houses without flats and villages without streets.
void TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania::ApplyRequired() {
    TPITSkala* form = FindParent<TPITSkala>();
    if (!form)
        return;
    const bool a = form->WypelnianiePolMalzonkaDozwolone();
    const bool deceased =
        a && form->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZmarlym->Value();
    auto* spouse = FKolumny[1];
    auto* adres = spouse->AdresZamieszkania;
    TFormNode* identity[] = {spouse->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej,
                             spouse->PierwszeImie, spouse->Nazwisko, spouse->DataUrodzenia};
    for (TFormNode* f : identity)
        f->SetRequired(a);
    TFormNode* address[] = {adres->Kraj, adres->NrDomu, adres->Miejscowosc, adres->KodPocztowy};
    for (TFormNode* f : address)
        f->SetRequired(deceased);
    adres->Ulica->SetRequired(false);
    adres->NrLokalu->SetRequired(false);
}

void TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania::DoCalculate() {
    TDwieKolumny::DoCalculate();
    ApplyRequired();
}

void TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania::CheckErrors() {
    TDwieKolumny::CheckErrors();
    ApplyRequired();
    TPITSkala* form = FindParent<TPITSkala>();
    if (!form || form->WypelnianiePolMalzonkaDozwolone())
        return;
    auto* spouse = FKolumny[1];
    auto* adres = spouse->AdresZamieszkania;
    TPoleFormularza* fields[] = {spouse->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej,
                                 spouse->NrIdent->SkreslenieNIP,
                                 spouse->NrIdent->SkresleniePESEL,
                                 spouse->Nazwisko,
                                 spouse->PierwszeImie,
                                 adres->Kraj,
                                 adres->Wojewodztwo,
                                 adres->Powiat,
                                 adres->Gmina,
                                 adres->Ulica,
                                 adres->NrDomu,
                                 adres->NrLokalu,
                                 adres->Miejscowosc,
                                 adres->KodPocztowy,
                                 adres->Poczta};
    for (TPoleFormularza* f : fields)
        form->AddSpouseDataMessage(f);
}

} // namespace vimo
