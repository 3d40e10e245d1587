/*
 * Builds the field tree of a PIT-28/A annex and supplies the rules of its 2,0 % rows and its two
 * descriptive fields. InitializeChilds creates each row under the annex and each part under its
 * row, and stores the pointers by rate and part. In calculation a row sums its child parts; the
 * descriptive fields then look up the annex through their parents and ask whether its rows are
 * filled. The year 2015 is the exception: the 2,0 % rows have no parts and hold a typed amount.
 */
#include "engine/forms/pit28a/PIT28A.h"

#include "engine/core/EngineYear.h"
#include "engine/core/MessageCatalog.h"

namespace vimo {

using ryczalt::NazwaKlasy;
using ryczalt::Stawka;

namespace {

namespace komunikat {
// These numbers select the message through UserMsgObliczen, so they must agree with the catalogue.
inline constexpr int NiePodanoRodzajuProwadzonejDzialalnosci = 81;
inline constexpr int NiePodanoMiejscaProwadzeniaDzialalnosci = 82;
} // namespace komunikat

// The position here is also the index in PIT28A_PrzychDG, so the order is part of the contract
// with code that picks a row by rate: 8,5 % is at 2.
constexpr std::array<Stawka, kPIT28AStawkiDG> kStawkiDG = {
    ryczalt::kStawka30,  ryczalt::kStawka55,  ryczalt::kStawka85,
    ryczalt::kStawka100, ryczalt::kStawka170, ryczalt::kStawka200};
// The extra 2,0 % entry shifts the others by one against the business table: 8,5 % is at 3, which
// kPIT28AArt17Stawka85 must match. InitializeChilds also relies on 2,0 % being at 0.
constexpr std::array<Stawka, kPIT28AStawkiArt17> kStawkiArt17 = {
    ryczalt::kStawka20,  ryczalt::kStawka30,  ryczalt::kStawka55, ryczalt::kStawka85,
    ryczalt::kStawka100, ryczalt::kStawka170, ryczalt::kStawka200};

std::u16string S(std::u16string_view AText) {
    return std::u16string(AText);
}

// The node keeps only a view of its class name, so the name built by the caller goes through
// NazwaKlasy, whose copy lives as long as the process. A view of the temporary string would
// dangle.
TPIT28A_Wiersz* Wiersz(TFormNode* AParent, std::u16string AName, std::u16string ACaption) {
    return AParent->CreateChild<TPIT28A_Wiersz>(NazwaKlasy(std::move(AName)), true,
                                                std::move(ACaption));
}

// Differs from Wiersz only in the node type, which brings the 2015 rules. The result still fits
// TPIT28AWiersz::wiersz because the type derives from TPIT28A_Wiersz.
TPIT28A_Wiersz20* Wiersz20(TFormNode* AParent, std::u16string AName, std::u16string ACaption) {
    return AParent->CreateChild<TPIT28A_Wiersz20>(NazwaKlasy(std::move(AName)), true,
                                                  std::move(ACaption));
}

// The part has to be a child of its row, not of the annex: the row finds what to sum by walking
// its own children.
TKwota2Nieujemna* Czesc(TFormNode* ARow, std::u16string AName, std::u16string ACaption) {
    return ARow->CreateChild<TPIT28A_Kwota>(NazwaKlasy(std::move(AName)), true,
                                            std::move(ACaption));
}

// Callers test the result for null before they use it.
TPIT28A* AnnexOf(const TFormNode* ANode) {
    return ANode->FindParent<TPIT28A>();
}

// Filled is not the same as above zero: a part with 0 typed in makes its row 0, and that row
// counts as filled. A null row counts as not filled.
bool Wypelniony(const TPIT28AWiersz& AWiersz) {
    return AWiersz.wiersz && !AWiersz.wiersz->Empty();
}

} // namespace

// In 2015 the row has no parts, so summing them would give an empty result and wipe the typed
// amount. The call names TKwota2Nieujemna to step over the summing class in between.
void TPIT28A_Wiersz20::DoCalculate() {
    if (TaxYear() == 2015) {
        TKwota2Nieujemna::DoCalculate();
        return;
    }
    TPIT28A_Wiersz::DoCalculate();
}

// The inherited checks run in every year. The extra message comes only in 2015 and only on a
// filled row, including one that holds 0.
void TPIT28A_Wiersz20::CheckErrors() {
    TPIT28A_Wiersz::CheckErrors();
    if (TaxYear() != 2015 || Empty())
        return;
    static const TUserMsg kNieWypelniaja{
        u"Pozycji dotyczącej 2% stawki ryczałtu nie wypełniają podatnicy składający PIT-28/A "
        u"wraz z zeznaniem PIT-28 za 2015 r. Pozycja ta nie jest uwzględniona w dalszych "
        u"obliczeniach.",
        u""};
    AddErr(errHigh, kNieWypelniaja);
}

// The kind of activity is missed as soon as any row of the annex is filled, rental, product sales
// and art. 17 included.
void TPIT28A_Rodzaj::CheckErrors() {
    TPFTekst::CheckErrors();
    TPIT28A* a = AnnexOf(this);
    if (!CheckAllErrors() || !Empty() || !a)
        return;
    bool filled = a->WierszDGWypelniony() || Wypelniony(a->PIT28A_PrzychNajem85) ||
                  Wypelniony(a->PIT28A_PrzychSprzedProdRosliZwierz20);
    for (const TPIT28AWiersz& w : a->PIT28A_Przychart17)
        filled = filled || Wypelniony(w);
    if (filled)
        AddErr(errLow, UserMsgObliczen(komunikat::NiePodanoRodzajuProwadzonejDzialalnosci));
}

// Narrower than the check of the kind of activity: only the business rows call for a place. With
// 400 of rental revenue alone, the kind is asked for and the place is not.
void TPIT28A_MiejsceProwadzenia::CheckErrors() {
    TPFTekst::CheckErrors();
    TPIT28A* a = AnnexOf(this);
    if (CheckAllErrors() && Empty() && a && a->WierszDGWypelniony())
        AddErr(errLow, UserMsgObliczen(komunikat::NiePodanoMiejscaProwadzeniaDzialalnosci));
}

// Looks at the own business rows only; revenue under art. 17 does not count here, even when it
// comes from business.
bool TPIT28A::WierszDGWypelniony() {
    for (const TPIT28AWiersz& w : PIT28A_PrzychDG)
        if (Wypelniony(w))
            return true;
    return false;
}

void TPIT28A::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"PIT-28/A");
    Version = u"16";
    DaneIdentyfikacyjne = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(
        true, u"Dane identyfikacyjne", true, KogoDane());
    DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(true);
    Rok = CreateChild<TPIT28A_Rok>(true, u"Rok");
    PIT28A_Rodzaj = CreateChild<TPIT28A_Rodzaj>(
        true, u"Rodzaj prowadzonej działalności (np. ślusarstwo, usługi budowlane, handel "
              u"artykułami spożywczymi, najem, dzierżawa)");
    PIT28A_MiejsceProwadzenia =
        CreateChild<TPIT28A_MiejsceProwadzenia>(true, u"Miejsce prowadzenia działalności");

    const std::u16string zPolski = u"Przychody z Polski z działalności prowadzonej na własne "
                                   u"nazwisko opodatkowane stawką ";
    const std::u16string zZagranicy = u"Przychody z zagranicy z działalności prowadzonej na "
                                      u"własne nazwisko opodatkowane stawką ";
    const std::u16string nieobjete = u" NIEOBJĘTE ZWOLNIENIEM";
    const std::u16string objete = u" OBJĘTE ZWOLNIENIEM na podstawie art. 21 ust. 6-13 ustawy";
    // For r = 2 the key is "85" and the text "8,5%", giving the row TPIT28A_PrzychDG85 and parts
    // such as TPIT28A_pp1PrzychDG85Polska.
    for (size_t r = 0; r < kPIT28AStawkiDG; ++r) {
        const std::u16string k(kStawkiDG[r].klucz);
        const std::u16string t(kStawkiDG[r].tekst);
        TPIT28AWiersz& w = PIT28A_PrzychDG[r];
        w.wiersz = Wiersz(this, u"TPIT28A_PrzychDG" + k,
                          u"Przychód z działalności prowadzonej na własne nazwisko według "
                          u"stawki: " +
                              t);
        // Created pp1 Polska, pp2 Polska, pp1 Zagranica, pp2 Zagranica.
        w.czesci[0] =
            Czesc(w.wiersz, u"TPIT28A_pp1PrzychDG" + k + u"Polska", zPolski + t + nieobjete);
        // Index 2 is filled second on purpose: the array keeps the amounts that are not exempt at
        // 0 and 1 and the exempt ones at 2 and 3. Swapping the indexes would mix the two kinds for
        // whoever reads the parts.
        w.czesci[2] = Czesc(w.wiersz, u"TPIT28A_pp2PrzychDG" + k + u"Polska", zPolski + t + objete);
        w.czesci[1] =
            Czesc(w.wiersz, u"TPIT28A_pp1PrzychDG" + k + u"Zagranica", zZagranicy + t + nieobjete);
        w.czesci[3] =
            Czesc(w.wiersz, u"TPIT28A_pp2PrzychDG" + k + u"Zagranica", zZagranicy + t + objete);
    }

    const std::u16string najem =
        u"najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym charakterze";
    TPIT28AWiersz& n = PIT28A_PrzychNajem85;
    // Rental revenue has no split by exemption, so only two parts are set and the last two
    // pointers stay null.
    n.wiersz =
        Wiersz(this, u"TPIT28A_PrzychNajem85", u"Przychody z " + najem + u" według stawki: 8,5%");
    n.czesci[0] =
        Czesc(n.wiersz, u"TPIT28A_ppPrzychNajem85Polska", u"Przychody z Polski z " + najem);
    n.czesci[1] =
        Czesc(n.wiersz, u"TPIT28A_ppPrzychNajem85Zagranica", u"Przychody z zagranicy z " + najem);

    const std::u16string produkty =
        u"ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych";
    TPIT28AWiersz& p = PIT28A_PrzychSprzedProdRosliZwierz20;
    // The row itself is created in 2015 too, since the amount is then typed straight into it.
    p.wiersz = Wiersz20(this, u"TPIT28A_PrzychSprzedProdRosliZwierz20",
                        u"Przychody " + produkty + u" według stawki: 2,0%");
    // The 2015 annex has no parts of its 2,0 % rows.
    const bool czesci20 = TaxYear() != 2015;
    // The year is read when the children are created, and TPIT28A_Wiersz20::DoCalculate tests it
    // again. Both must name the same year: a row with parts that does not sum them would ignore
    // what is typed there.
    if (czesci20) {
        p.czesci[0] = Czesc(p.wiersz, u"TPIT28A_ppPrzychSprzedProdRosliZwierz20Polska",
                            u"Przychody z Polski " + produkty);
        p.czesci[1] = Czesc(p.wiersz, u"TPIT28A_ppPrzychSprzedProdRosliZwierz20Zagranica",
                            u"Przychody z zagranicy " + produkty);
    }

    const std::u16string art17 = u" określony przez organ podatkowy na podstawie art. 17 ustawy "
                                 u"według stawki ";
    for (size_t r = 0; r < kPIT28AStawkiArt17; ++r) {
        const std::u16string k(kStawkiArt17[r].klucz);
        const std::u16string t(kStawkiArt17[r].tekst);
        TPIT28AWiersz& w = PIT28A_Przychart17[r];
        const std::u16string caption =
            u"Przychody określone przez organ podatkowy na podstawie art. 17 ustawy według "
            u"stawki: " +
            t;
        // The first rate is the 2,0 % one.
        w.wiersz = r == 0 ? Wiersz20(this, u"TPIT28A_Przych" + k + u"art17", caption)
                          : Wiersz(this, u"TPIT28A_Przych" + k + u"art17", caption);
        const std::u16string base = u"TPIT28A_ppPrzych" + k + u"art17";
        // In 2015 the 2,0 % row under art. 17 stays without parts, and its four pointers remain
        // null.
        if (r == 0 && !czesci20)
            continue;
        if (r == 0) {
            w.czesci[0] = Czesc(w.wiersz, base + u"Polska",
                                u"Przychód z Polski" + art17 + t + u" " + produkty);
            w.czesci[1] = Czesc(w.wiersz, base + u"Zagranica",
                                u"Przychód z zagranicy" + art17 + t + u" " + produkty);
        } else if (r == kPIT28AArt17Stawka85) {
            // At 8,5 % both business and rental revenue occur, so the row gets four parts. DG and
            // Najem in the class names keep the two pairs apart, and the row sums all four.
            const std::u16string dg = u" z działalności gospodarczej";
            w.czesci[0] =
                Czesc(w.wiersz, base + u"DGPolska", u"Przychód z Polski" + art17 + t + dg);
            w.czesci[1] =
                Czesc(w.wiersz, base + u"DGZagranica", u"Przychód z zagranicy" + art17 + t + dg);
            w.czesci[2] = Czesc(w.wiersz, base + u"NajemPolska",
                                u"Przychód z Polski" + art17 + t + u" z " + najem);
            w.czesci[3] = Czesc(w.wiersz, base + u"NajemZagranica",
                                u"Przychód z zagranicy" + art17 + t + u" z " + najem);
        } else {
            // The remaining rates cover business revenue only and leave the last two pointers
            // null.
            const std::u16string dg = u" z działalności gospodarczej";
            w.czesci[0] = Czesc(w.wiersz, base + u"Polska", u"Przychód z Polski" + art17 + t + dg);
            w.czesci[1] =
                Czesc(w.wiersz, base + u"Zagranica", u"Przychód z zagranicy" + art17 + t + dg);
        }
    }
}

// AddItem comes here as well, so an annex gets the same caption and the list's KogoDane()
// whichever way it is added.
TPIT28A* TVimo28A::AddPIT28A() {
    return CreateItem<TPIT28A>(nullptr, true, S(u"PIT-28/A"), KogoDane());
}

} // namespace vimo
