// Answers of PIT-36/PIT-37 taken over from the PIT-11 forms: the number of employment and legal
// relationships, commuting and the separation allowance. A user's answer is never replaced by a
// contradicting one: it stays and the contradiction is reported.

#include "engine/core/Persons.h"
#include "engine/forms/carry/CarrySteps.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit11/PIT11Activity.h"
#include "engine/forms/pit11/PIT11Employment.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"

namespace vimo::carry {

namespace {

// Reduces the PIT-11 forms to yes-or-no flags for each source of income and settles the matching
// questions of the return from them. OdpowiedziPIT11 goes through the three art. 13 groups, then
// employment, and hands each question with its flags and message numbers to LiczbaStosunkow, which
// checks an item, leaves the answer alone or adds a message. Commuting and the separation
// allowance come last, and only if some form reports employment. The results are written straight
// into the fields of the return.
struct TTeksty {
    int Sprzecznosc; // the user's "one" against a form's "several"
    int BrakWiele;   // no answer while a form says several
    int BrakJeden;   // no answer while a form says one
};

constexpr TTeksty kStosunekPracy{komunikat::SprzecznoscStosunekPracy,
                                 komunikat::BrakWieleStosunekPracy,
                                 komunikat::BrakJedenStosunekPracy};

constexpr TTeksty kArt13Pkt5{komunikat::SprzecznoscArt13Pkt5, komunikat::BrakKilkaArt13Pkt5,
                             komunikat::BrakJedenArt13Pkt5};

constexpr TTeksty kArt13Pkt7{komunikat::SprzecznoscArt13Pkt7, komunikat::BrakKilkaArt13Pkt7,
                             komunikat::BrakJedenArt13Pkt7};

constexpr TTeksty kArt13Pkt9{komunikat::SprzecznoscArt13Pkt9, komunikat::BrakKilkaArt13Pkt9,
                             komunikat::BrakJedenArt13Pkt9};

// What the forms that report a source answer.
struct TOdpowiedzi {
    // Both are true when one form says one and another says several; both false means that no
    // counted form gave an answer.
    bool Jeden = false;
    bool Wiele = false;
};

// The question of the return on the number of relationships of one source.
struct TPytanie {
    TPFEnum* Q;
    TEnumItem* Jeden;
    TEnumItem* Wiele;
    bool PracaNajemna;   // employment: "unanswered" means DeepNull, else Empty
    bool KosztyPokazane; // the return shows the source's costs with Q unanswered
    TTeksty Teksty;
};

// "Several" outweighs "one": with both flags set only the first branch runs. While DeepShortLock()
// is true, an unanswered question is not filled in but at most reported; otherwise the item is
// checked here.
void LiczbaStosunkow(TFormNode* ANode, const TPytanie& APyt, TOdpowiedzi AOdp) {
    if (!AOdp.Jeden && !AOdp.Wiele)
        return;
    TPFEnum* q = APyt.Q;
    const bool skrot = q->DeepShortLock();
    // Used for the "one" case only; the "several" case asks DeepNull() for employment and art. 13
    // alike.
    const bool brakOdpowiedzi = APyt.PracaNajemna ? q->DeepNull() : q->Empty();
    // Silent outside a run that checks all errors, and also when KosztyPokazane is true.
    auto brak = [&](int AText) {
        if (ANode->CheckAllErrors() && !APyt.KosztyPokazane)
            q->AddErr(errLow, Komunikat(AText));
    };
    if (AOdp.Wiele) {
        // The empty branch keeps an answer that already agrees from being checked again or
        // reported.
        if (APyt.Wiele->Value()) {
        } else if (APyt.Jeden->Value() && skrot) {
            q->AddErr(errHigh, Komunikat(APyt.Teksty.Sprzecznosc));
        } else if (q->DeepNull() && skrot) {
            brak(APyt.Teksty.BrakWiele);
        } else {
            // Also reached with "one" checked while DeepShortLock() is false: "several" is then
            // checked in spite of it, without a message.
            APyt.Wiele->Check();
        }
    } else if (APyt.Jeden->Value() || (APyt.Wiele->Value() && q->LastUpdateBy() == lubExternal)) {
    } else if (brakOdpowiedzi && skrot) {
        brak(APyt.Teksty.BrakJeden);
    } else {
        // A "several" whose last update was not lubExternal ends here too, so the question follows
        // the forms when they change from several to one. A "several" from lubExternal was let
        // through above without a message.
        APyt.Jeden->Check();
    }
    // Runs on every path past the first return, even where the answer was left as it was.
    q->SetIsResultField(false);
    if (!APyt.PracaNajemna) {
        APyt.Jeden->SetIsResultField(false);
        APyt.Wiele->SetIsResultField(false);
    }
}

bool RaportujeStosunekPracy(TPIT11* F) {
    // One filled amount is enough. A form with none of the three is left out, and whatever it
    // answers on employment has no weight.
    auto* k = F->SPKraj;
    return !k->PrzychodSP->Empty() || !k->KosztUstawaSP->Empty() || !k->KosztBiletySP->Empty();
}

TOdpowiedzi OdpowiedziArt13(const std::vector<TPIT11*>& AForms, int APkt) {
    // Relationships are not added up over the forms: two forms that each say one give Jeden = true
    // and Wiele = false, which is still "one".
    TOdpowiedzi o;
    for (TPIT11* f : AForms) {
        upit::TIloscStosPrawnych* ilosc = nullptr;
        if (APkt == 5) {
            auto* c = f->CzynSpol;
            // A form counts only with revenue or costs filled in and the kind of activity marked;
            // otherwise its number of relationships is ignored.
            if ((c->PrzychodCzynnSpolKraj->Empty() && c->KosztyCzynnSpolKraj->Empty()) ||
                !c->RodzajCzynnSpol->Art13Pkt5->Value())
                continue;
            ilosc = c->IloscStosPrawCzynnSpolKraj;
        } else {
            // Any APkt other than 5 and 7 is read as point 9, so a new point needs its own branch.
            auto* d = f->DzialOs;
            TEnumItem* rodzaj = APkt == 7 ? static_cast<TEnumItem*>(d->RodzajDzialWykOs->Art13Pkt7)
                                          : d->RodzajDzialWykOs->Art13Pkt9;
            if ((d->PrzychodDzialOsKraj->Empty() && d->KosztyDzialOsKraj->Empty()) ||
                !rodzaj->Value())
                continue;
            ilosc = d->IloscStosPrawDzialOsKraj;
        }
        o.Jeden = o.Jeden || ilosc->Jeden->Value();
        o.Wiele = o.Wiele || ilosc->Kilka->Value();
    }
    return o;
}

} // namespace

void OdpowiedziPIT11(TFormNode* ANode, TPodatnik* P, TPITSkala* S,
                     const std::vector<TPIT11*>& forms) {
    if (forms.empty())
        return;
    const TKogoDane kd = P->KogoDane();
    const bool pit36 = S->PITSkala_CzymJestem->JestemPIT36->Value();
    auto* koszty = S->DochodyDzialOsob->DochodyOsoby(kd)->PIT36PIT37_KosztyDzialOsob;
    struct TGrupa {
        TKosztyArt13Grupa* G;
        int Pkt;
        TTeksty T;
    };
    for (const TGrupa& g : {TGrupa{koszty->PIT36_ppKosztyDzialOsob_Art13Pkt5, 5, kArt13Pkt5},
                            TGrupa{koszty->PIT36_ppKosztyDzialOsob_Art13Pkt7, 7, kArt13Pkt7},
                            TGrupa{koszty->PIT36_ppKosztyDzialOsob_Art13Pkt9, 9, kArt13Pkt9}}) {
        TIloscPodmArt13* q = g.G->IloscPodm;
        // Foreign costs count only on a PIT-36; on a PIT-37 the domestic ones alone decide. A true
        // value silences the message about a missing answer.
        const bool pokazane =
            q->DeepNull() && (!g.G->KwKraj->Empty() || (pit36 && !g.G->KwZagr->Empty()));
        LiczbaStosunkow(
            ANode,
            {q, q->ZJednegoStosunkuPrawnego, q->ZKilkuStosunkowPrawnych, false, pokazane, g.T},
            OdpowiedziArt13(forms, g.Pkt));
    }

    auto* sp = S->DochodyStosunekPracy->DochodyOsoby(kd)->PIT36PIT37_KosztySP;
    auto* inf = sp->PIT36PIT37_ppKosztySPBezAutorskDodatkInf;
    std::vector<TPIT11*> raportujace;
    for (TPIT11* f : forms)
        if (RaportujeStosunekPracy(f))
            raportujace.push_back(f);
    TOdpowiedzi praca;
    bool zDojazdem = false, bezDojazdu = false, zDodatkiem = false, bezDodatku = false,
         dodatekOdp = false;
    for (TPIT11* f : raportujace) {
        auto* ilosc = f->SPKraj->IloscStosPracaSP;
        // One item answers two questions: JedenZDojazdem sets praca.Jeden here and zDojazdem
        // below.
        praca.Jeden = praca.Jeden || ilosc->Jeden->Value() || ilosc->JedenZDojazdem->Value();
        praca.Wiele = praca.Wiele || ilosc->WiecejNizJeden->Value() ||
                      ilosc->WiecejNizJedenZDojazdem->Value();
        zDojazdem =
            zDojazdem || ilosc->JedenZDojazdem->Value() || ilosc->WiecejNizJedenZDojazdem->Value();
        bezDojazdu = bezDojazdu || ilosc->Jeden->Value() || ilosc->WiecejNizJeden->Value();
        auto* dodatek = f->SPKraj->KosztDodatekRozlakaSP;
        zDodatkiem = zDodatkiem || dodatek->ZDodatkiem->Value();
        bezDodatku = bezDodatku || dodatek->BezDodatku->Value();
        dodatekOdp = dodatekOdp || !dodatek->DeepNull();
    }
    auto* q = inf->PIT36PIT37_ppKosztySPIloscSP;
    // Without a reporting form both flags of praca are false and the call returns at once, leaving
    // the question untouched.
    LiczbaStosunkow(ANode,
                    {q, q->ZJednegoSP, q->ZWieluSP, true,
                     !sp->PIT36PIT37_ppKosztySPKw->Empty() && q->DeepNull(), kStosunekPracy},
                    praca);
    if (raportujace.empty())
        return;

    auto* dojazd = inf->PIT36PIT37_ppKosztySPInfoDojazd;
    auto* rozlaka = inf->PIT36PIT37_ppKosztySPDodatekZaRozlake;
    // An external answer to either question protects both: if only the allowance was answered that
    // way, commuting is not filled in from the forms either.
    const bool uzytkownik =
        dojazd->LastUpdateBy() == lubExternal || rozlaka->LastUpdateBy() == lubExternal;
    if (!uzytkownik) {
        // A separation allowance excludes the increase for commuting.
        if (zDojazdem) {
            // The two flags may come from different forms: commuting on one and the allowance on
            // another still give BezDojazdu.
            TEnumItem* item =
                zDodatkiem ? static_cast<TEnumItem*>(dojazd->BezDojazdu) : dojazd->ZDojazdem;
            if (!item->Value())
                item->Check();
        } else if (bezDojazdu && !dojazd->BezDojazdu->Value()) {
            dojazd->BezDojazdu->Check();
        }
    }
    dojazd->SetIsResultField(false);
    if (dodatekOdp && !uzytkownik) {
        // Forms that disagree settle on "paid": one with the allowance and one without it check
        // BylWyplDodatekZaRozlake.
        if (zDodatkiem) {
            if (!rozlaka->BylWyplDodatekZaRozlake->Value())
                rozlaka->BylWyplDodatekZaRozlake->Check();
        } else if (bezDodatku && !rozlaka->NieBylWyplDodatekZaRozlake->Value()) {
            rozlaka->NieBylWyplDodatekZaRozlake->Check();
        }
    }
    rozlaka->SetIsResultField(false);
}

} // namespace vimo::carry
