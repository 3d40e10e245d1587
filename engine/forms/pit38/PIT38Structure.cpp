// The positions of PIT-38 in the order a saved set numbers them.

#include "engine/forms/pit38/PIT38.h"

namespace vimo {

// Calls the base first, so the positions it creates come before these. The code counts on
// CreateChild returning a finished child, because NrIdent and the two parts of position 36 are
// reached straight after it. Moving a call changes the place of that position and of those after
// it in a saved set.
void TPIT38::InitializeChilds() {
    TFormularzKogoData::InitializeChilds();
    // The settlement test compares this text exactly, so a new value has to be changed there as
    // well.
    Version = u"11a";
    NrDokumentu = CreateChild<TPFTekst>(true, std::u16string(u"Nr dokumentu"));
    PIT38_Rok = CreateChild<TPIT38_Rok>(true, std::u16string(u"Rok"));
    UrzadSkarbowy = CreateChild<TUrzadSkarbowy>(
        true,
        std::u16string(u"Urząd ...\r\n(ustalony według miejsca zamieszkania w ostatnim dniu roku "
                       u"podatkowego, a gdy zamieszkanie na terytorium Rzeczypospolitej Polskiej "
                       u"ustało przed tym dniem - według ostatniego miejsca zamieszkania na jej "
                       u"terytorium; urząd skarbowy właściwy w sprawach opodatkowania osób "
                       u"zagranicznych)"));
    CelZlozenia =
        CreateChild<TCelZlozeniaFormularza>(true, std::u16string(u"Cel złożenia formularza"));
    DaneIdentyfikacyjneIAdres = CreateChild<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(
        true, std::u16string(u"Dane identyfikacyjne"));
    // NrIdent belongs to the block created just above, so both identifiers can be switched on only
    // after that call has returned.
    DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(true);
    // Revenue and costs from here join the other revenue in the totals: 3 200 here and 1 000 from
    // abroad, less 200 of costs abroad, give an income of 4 000.
    PrzychodyPIT8C = CreateChild<TPrzychodyPIT8C>(
        true, std::u16string(u"Przychody wykazane w części \"Informacja o wysokości dochodów, o "
                             u"których mowa w art. 30b ust. 2 ustawy\" informacji PIT-8C"));
    // The part for revenue from abroad is carried over from the PIT/ZG annexes, and a typed amount
    // that differs from theirs raises an error.
    InnePrzychody = CreateChild<TInnePrzychody>(true, std::u16string(u"Inne przychody"));
    PIT38_RazemPrzych = CreateChild<TPIT38_RazemPrzych>(true, std::u16string(u"Razem przychód"));
    PIT38_RazemKoszty =
        CreateChild<TPIT38_RazemKoszty>(true, std::u16string(u"Razem koszty uzyskania przychodów"));
    // Income and loss work as a pair. 10 000 less 8 000 fills the income with 2 000 and leaves the
    // loss empty, 5 000 less 6 000 fills only the loss, and equal amounts put 0,00 in both.
    PIT38_RazemDochod = CreateChild<TPIT38_RazemDochod>(true, std::u16string(u"Razem dochód"));
    PIT38_RazemStrata = CreateChild<TPIT38_RazemStrata>(true, std::u16string(u"Razem strata"));
    // Past losses reduce the income to the base. When they exceed it, the base stops at 0 and the
    // error is shown on this position.
    PIT38_StratyZLatUbieglych =
        CreateChild<TPIT38_StratyZLatUbieglych>(true, std::u16string(u"Straty z lat ubiegłych"));
    PIT38_PodstawaObliczeniaPodatku = CreateChild<TPIT38_PodstawaObliczeniaPodatku>(
        true, std::u16string(u"Podstawa obliczenia podatku"));
    // The user types the rate. A base above zero without it leaves the tax empty, while a loss
    // does not ask for it.
    PIT38_StawkaPodatku =
        CreateChild<TPIT38_StawkaPodatku>(true, std::u16string(u"Stawka podatku"));
    PIT38_PodatekOdDochArt30b = CreateChild<TPIT38_PodatekOdDochArt30b>(
        true, std::u16string(u"Podatek od dochodów, o których mowa w art. 30b ustawy"));
    // The position holds the credit, not the tax paid: its first part may carry 200 from the
    // annexes while the position itself is cut to a limit of 152.
    PIT38_PodatekZaplZaGranicaArt30bUst5a5b = CreateChild<TPIT38_PodatekZaplZaGranicaArt30bUst5a5b>(
        true, std::u16string(u"Podatek zapłacony za granicą, o którym mowa w art. 30b ust. "
                             u"5a i 5b ustawy"));
    PIT38_PodatekZaplZaGranicaArt30bUst5c = CreateChild<TPIT38_PodatekZaplZaGranicaArt30bUst5c>(
        true,
        std::u16string(u"Podatek zapłacony za granicą, o którym mowa w art. 30b ust. 5c ustawy"));
    PIT38_PodatekNalezny =
        CreateChild<TPIT38_PodatekNalezny>(true, std::u16string(u"Podatek należny"));
    PIT38_RoznicaPomPodatZaplZaGranicaAPodOdDochArt30b =
        CreateChild<TPIT38_RoznicaPomPodatZaplZaGranicaAPodOdDochArt30b>(
            true, std::u16string(u"Różnica pomiędzy podatkiem zapłaconym za granicą a podatkiem "
                                 u"od dochodów, o których mowa w art. 30b ustawy"));
    // Created without a caption, because the text quotes the numbers of three positions that do
    // not exist yet. The captions are set at the end of the method.
    PIT38_ZryczPodDochArt29_30_30a = CreateChild<TPIT38_ZryczPodDochArt29_30_30a>();
    // This position and the two after it are split into matching parts, and the differences are
    // worked out part by part: the first part keeps grosze, the second is in whole złoty.
    PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5 =
        CreateChild<TPIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5>(
            true, std::u16string(u"Zryczałtowany podatek obliczony od przychodów (dochodów), o "
                                 u"których mowa w art. 30a ust. 1 pkt 1-5 ustawy, uzyskanych poza "
                                 u"granicami Rzeczypospolitej Polskiej"));
    // Tax paid abroad counts only up to the lump-sum tax of the same part, so 150 paid against a
    // tax of 100 enters here as 100.
    PIT38_PodatekZaplZaGranicaArt30aUst9 = CreateChild<TPIT38_PodatekZaplZaGranicaArt30aUst9>(
        true, std::u16string(u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 "
                             u"ustawy - możliwy do odliczenia przeliczony na złote"));
    PIT38_PodatekZaplZaGranicaArt30aUst10 = CreateChild<TPIT38_PodatekZaplZaGranicaArt30aUst10>(
        true,
        std::u16string(u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 10 ustawy"));
    // This position and the next show one difference from its two sides. A tax of 10 against 10
    // and 5 paid abroad gives 0 here and 5 there. Their member names occur in the paths by which
    // the numbers 40 and 41 are looked up, so a rename must reach those paths too.
    PIT38_RoznicaPomZryczPodAPodZaplZaGranica =
        CreateChild<TPIT38_RoznicaPomZryczPodAPodZaplZaGranica>(
            true,
            std::u16string(
                u"Różnica pomiędzy zryczałtowanym podatkiem a podatkiem zapłaconym za granicą"));
    PIT38_RoznicaPomPodZaplZaGranicaAZryczPod =
        CreateChild<TPIT38_RoznicaPomPodZaplZaGranicaAZryczPod>(
            true,
            std::u16string(
                u"Różnica pomiędzy podatkiem zapłaconym za granicą a zryczałtowanym podatkiem"));
    // The settlement test requires this amount and the overpayment to be filled even at 0, not to
    // be negative, and not to be above zero together.
    PIT38_KwotaDoZaplaty =
        CreateChild<TPIT38_KwotaDoZaplaty>(true, std::u16string(u"KWOTA DO ZAPŁATY"));
    PIT38_Nadplata = CreateChild<TPIT38_Nadplata>(true, std::u16string(u"NADPŁATA"));
    // Holds an amount for each month, reached by numbers 1 to 12; 0 and 13 give null.
    PIT38_ZryczPodDochodArt44ust1b = CreateChild<TPIT38_ZryczPodDochodArt44ust1b>(
        true,
        std::u16string(u"Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy"));
    PIT38_DochodyArt45Ust3c =
        CreateChild<TPIT38_DochodyArt45Ust3c>(true, std::u16string(u"Kwota dochodów (przychodów)"));
    PIT38_OPP = CreateChild<TOPP>(
        true, std::u16string(u"Wniosek o przekazanie 1% podatku należnego na rzecz organizacji "
                             u"pożytku publicznego (OPP)"));
    // The user's own text and the calculated rounding note share this position, so a calculation
    // must leave the user's words as they are.
    PIT38_InneInformacje = CreateChild<TPIT38_InneInformacje>(
        true, std::u16string(u"... dodatkowe informacje, np. ułatwiające kontakt z podatnikiem "
                             u"(telefon, e-mail)"));
    // Counted from the attached annexes unless the user types a number, which is then checked
    // against them.
    PIT38_IloscPITZG = CreateChild<TPIT38_IloscPITZG>(
        true, std::u16string(u"PIT/ZG ... należy podać liczbę załączników"));
    PIT38_PodpisPodatnika =
        CreateChild<TPIT38_PodpisPodatnika>(true, std::u16string(u"Podpis podatnika"));
    PIT38_ImieINazwiskoPelnomocnika = CreateChild<TPIT38_ImieINazwiskoPelnomocnika>(
        true, std::u16string(u"Imię i nazwisko oraz podpis pełnomocnika"));
    ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
    USPW1y = CreateChild<TUSPW1y>(true, std::u16string(u"USPW1y"));
    USPW2y = CreateChild<TUSPW2y>(true, std::u16string(u"USPW2y"));
    USPW4y = CreateChild<TUSPW4y>(true, std::u16string(u"USPW4y"));

    // The captions of 36 name 37, 38 and 39 by their printed numbers.
    const std::u16string ogon = PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5->NumerPola() + u", " +
                                PIT38_PodatekZaplZaGranicaArt30aUst9->NumerPola() + u", " +
                                PIT38_PodatekZaplZaGranicaArt30aUst10->NumerPola() +
                                u" oraz w części F";
    // The captions are put together only here because NumerPola is called on positions created
    // after 36, whose pointers are not set any earlier.
    const std::u16string pobor = u", jeżeli podatek ten nie został pobrany przez płatnika, z "
                                 u"wyjątkiem podatku wykazanego w poz.";
    PIT38_ZryczPodDochArt29_30_30a->SetCaption(
        u"Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a ustawy" + pobor +
        ogon);
    PIT38_ZryczPodDochArt29_30_30a->PIT38_pp1ZryczPodDochArt29_30_30a->SetCaption(
        u"Zryczałtowany podatek dochodowy, o którym mowa w art. 30a ust. 1 pkt 1-3 ustawy" + pobor +
        ogon);
    PIT38_ZryczPodDochArt29_30_30a->PIT38_pp2ZryczPodDochArt29_30_30a->SetCaption(
        u"Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a (Z WYJĄTKIEM art. 30a "
        u"ust. 1 pkt 1-3) ustawy" +
        pobor + ogon);
}

} // namespace vimo
