/*
 * Declares a base table that holds one person's twelve month fields, and four concrete tables that
 * differ in their caption lines and in whether quarters are named. Each concrete table is wrapped
 * by a section for both spouses, which hands out the table of the requested person. The month
 * fields are created in InitializeChilds, so lookups by month and the check of advances need it to
 * have run first.
 */
#pragma once

// Part O of a PIT-36: per person four tables of twelve monthly amounts (flat tax under art. 44
// ust. 1b, interest under art. 22e, advances due under art. 44 ust. 1 and under ust. 1a, 1c and
// 7). They are typed and printed; the business and rental advances of the year are checked
// against their table.

#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/SectionFields.h"

#include <array>

namespace vimo {

// Twelve whole-złoty amounts, months 1 to 12.
class TTabelaMiesieczna : public TFormulKogoData {
public:
    using TFormulKogoData::TFormulKogoData;
    // Calls the pure virtual caption methods below, so it must run on a fully constructed derived
    // table, not from a base constructor.
    void InitializeChilds() override;
    // Month 1..12; nullptr outside.
    TKwotaCNieujemna* GetKwotyWMiesiacach(int32_t AMiesiac) const noexcept;

protected:
    // Has to end with its own line break, because the month label is appended straight after it;
    // the break before the last line is added by InitializeChilds.
    virtual std::u16string PierwszaLinia() const = 0;
    virtual std::u16string OstatniaLinia() const = 0;
    // The tables of advances name the quarter that ends with a month.
    virtual bool Kwartaly() const { return false; }

    // Index 0 is month I, while GetKwotyWMiesiacach counts from 1. The entries are null until
    // InitializeChilds fills them.
    std::array<TKwotaCNieujemna*, 12> FMiesiace{};
};

class TPIT36_ZryczPodDochArt44Ust1bOsoby : public TTabelaMiesieczna {
    VIMO_CLASS_NAME(TPIT36_ZryczPodDochArt44Ust1bOsoby)
    using TTabelaMiesieczna::TTabelaMiesieczna;

protected:
    std::u16string PierwszaLinia() const override {
        return u"Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy\r\n";
    }
    std::u16string OstatniaLinia() const override { return u"Kwota podatku"; }
};

class TPIT36_OdsetkiArt22eUst1Pkt4IUst2Osoby : public TTabelaMiesieczna {
    VIMO_CLASS_NAME(TPIT36_OdsetkiArt22eUst1Pkt4IUst2Osoby)
    using TTabelaMiesieczna::TTabelaMiesieczna;

protected:
    std::u16string PierwszaLinia() const override {
        return u"Odsetki naliczone zgodnie z art. 22e ust. 1 pkt 4 i ust. 2 ustawy\r\n";
    }
    std::u16string OstatniaLinia() const override { return u"Kwota odsetek"; }
};

// Of the four tables only this one adds a check: its months are compared with the business and
// rental advances of the same person.
class TPIT36_NalezneZalArt44Ust1Osoby : public TTabelaMiesieczna {
    VIMO_CLASS_NAME(TPIT36_NalezneZalArt44Ust1Osoby)
    using TTabelaMiesieczna::TTabelaMiesieczna;
    void CheckErrors() override;

protected:
    std::u16string PierwszaLinia() const override {
        return u"Należne zaliczki, o których mowa w art. 44 ust. 1 ustawy\r\n";
    }
    std::u16string OstatniaLinia() const override { return u"Należna zaliczka"; }
    bool Kwartaly() const override { return true; }
};

class TPIT36_NalezneZalArt44Ust1a1cI7UstawyOsoby : public TTabelaMiesieczna {
    VIMO_CLASS_NAME(TPIT36_NalezneZalArt44Ust1a1cI7UstawyOsoby)
    using TTabelaMiesieczna::TTabelaMiesieczna;

protected:
    std::u16string PierwszaLinia() const override {
        return u"Należne zaliczki, o których mowa w art. 44 ust. 1a, 1c i 7 ustawy\r\n";
    }
    std::u16string OstatniaLinia() const override { return u"Należna zaliczka"; }
    // Quarters are named here too, but this table makes no comparison with other sections.
    bool Kwartaly() const override { return true; }
};

// The two accessors delegate to Kolumna and Osoby of the section template with the table type
// fixed, so callers need no cast.
class TPIT36_ZryczPodDochArt44Ust1bMalzonkow
    : public TSekcjaMalzonkow<TPIT36_ZryczPodDochArt44Ust1bOsoby> {
    VIMO_CLASS_NAME(TPIT36_ZryczPodDochArt44Ust1bMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
    TPIT36_ZryczPodDochArt44Ust1bOsoby* GetZryczPodDoch(TKogoDane K) const noexcept {
        return Kolumna(K);
    }
    TPIT36_ZryczPodDochArt44Ust1bOsoby* ZryczPodDochOsoby(TKogoDane K) const noexcept {
        return Osoby(K);
    }
};

class TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow
    : public TSekcjaMalzonkow<TPIT36_OdsetkiArt22eUst1Pkt4IUst2Osoby> {
    VIMO_CLASS_NAME(TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
    TPIT36_OdsetkiArt22eUst1Pkt4IUst2Osoby* GetOdsetki(TKogoDane K) const noexcept {
        return Kolumna(K);
    }
    TPIT36_OdsetkiArt22eUst1Pkt4IUst2Osoby* OdsetkiOsoby(TKogoDane K) const noexcept {
        return Osoby(K);
    }
};

class TPIT36_NalezneZalArt44Ust1Malzonkow
    : public TSekcjaMalzonkow<TPIT36_NalezneZalArt44Ust1Osoby> {
    VIMO_CLASS_NAME(TPIT36_NalezneZalArt44Ust1Malzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
    TPIT36_NalezneZalArt44Ust1Osoby* GetNalezneZaliczki(TKogoDane K) const noexcept {
        return Kolumna(K);
    }
    TPIT36_NalezneZalArt44Ust1Osoby* NalezneZaliczkiOsoby(TKogoDane K) const noexcept {
        return Osoby(K);
    }
};

// The accessors have the same names as in the section above but return a different table type, so
// code written for one section does not fit the other unchanged.
class TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow
    : public TSekcjaMalzonkow<TPIT36_NalezneZalArt44Ust1a1cI7UstawyOsoby> {
    VIMO_CLASS_NAME(TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
    TPIT36_NalezneZalArt44Ust1a1cI7UstawyOsoby* GetNalezneZaliczki(TKogoDane K) const noexcept {
        return Kolumna(K);
    }
    TPIT36_NalezneZalArt44Ust1a1cI7UstawyOsoby* NalezneZaliczkiOsoby(TKogoDane K) const noexcept {
        return Osoby(K);
    }
};

} // namespace vimo
