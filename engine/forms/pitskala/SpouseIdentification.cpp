#include "engine/forms/pitskala/SpouseIdentification.h"

#include "engine/forms/pitskala/PITSkala.h"

namespace vimo {

void TNrIdent::InitializeChilds() {
    TFormNode::InitializeChilds();
    NumerIdentyfikacyjnyOsobyFizycznej = CreateChild<TPFTekst>();
    SkreslenieNIP = CreateChild<TPFLogiczne>();
    SkresleniePESEL = CreateChild<TPFLogiczne>();
}

void TAdresZamieszkania::InitializeChilds() {
    TFormNode::InitializeChilds();
    Kraj = CreateChild<TPFTekst>();
    Wojewodztwo = CreateChild<TPFTekst>();
    Powiat = CreateChild<TPFTekst>();
    Gmina = CreateChild<TPFTekst>();
    Ulica = CreateChild<TPFTekst>();
    NrDomu = CreateChild<TPFTekst>();
    NrLokalu = CreateChild<TPFTekst>();
    Miejscowosc = CreateChild<TPFTekst>();
    KodPocztowy = CreateChild<TPFTekst>();
    Poczta = CreateChild<TPFTekst>();
}

void TPITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    NrIdent = CreateChild<TNrIdent>();
    DataUrodzenia = CreateChild<TPFData>();
    Nazwisko = CreateChild<TPFTekst>();
    PierwszeImie = CreateChild<TPFTekst>();
    AdresZamieszkania = CreateChild<TAdresZamieszkania>();
}

void TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania::InitializeChilds() {
    TDwieKolumny::InitializeChilds();
    for (auto* column : FKolumny) {
        column->NrIdent->NIPEnabled = true;
        column->NrIdent->PESELEnabled = true;
    }
}

// Required cannot change while messages are built, so the calculation sets it as well.
void TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania::ApplyRequired() {
    TPITSkala* form = FindParent<TPITSkala>();
    if (!form)
        return;
    const bool a = form->WypelnianiePolMalzonkaDozwolone();
    auto* spouse = FKolumny[1];
    auto* adres = spouse->AdresZamieszkania;
    TFormNode* fields[] = {spouse->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej,
                           spouse->PierwszeImie,
                           spouse->Nazwisko,
                           spouse->DataUrodzenia,
                           adres->Kraj,
                           adres->Ulica,
                           adres->NrDomu,
                           adres->NrLokalu,
                           adres->Miejscowosc,
                           adres->KodPocztowy};
    for (TFormNode* f : fields)
        f->SetRequired(a);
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
