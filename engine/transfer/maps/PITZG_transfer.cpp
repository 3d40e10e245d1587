/*
 * Ties the items of the PIT/ZG annex to the value paths of its nodes and registers them on a calc
 * form. One constant table holds the rows, PITZGFieldMap wraps it once, and RegisterPITZGItems
 * hands that map to RunFieldMap with both forms and a context taken from the calc form. The state
 * shared along the way is the calc form's initializing flag: a scope guard raises it before the
 * map is fetched and lowers it when registration ends, by return or by exception. Rows with a
 * default carry only a rule, so one table serves every kind of return.
 */
#include "engine/core/FormNode.h"
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// The answers a new annex of a PIT-36 starts with (one employer, no commuting, no separation
// allowance, one legal relationship, the whole income and tax from rights given for the
// abolition relief); under any other return they stay empty.
constexpr DefaultRule kIfPIT36 = DefaultRule::UnderPIT36;

// Identification and country, then part C.1 (the PIT-36: wages, business, activity carried out
// personally, rental, rights, other sources, totals) and parts C.2 to C.4 (PIT-36L, PIT-38,
// PIT-39), registered on every annex whatever its return. The paths leave out the part and
// source groups the nodes lie in; the nodes are searched below them by class.
constexpr FieldMapRow kPITZGRows[] = {
    BU(u"101_1", u"skr.1/1", u"PITZG.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"),
    BU(u"102_1", u"skr.1/2", u"PITZG.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny"),
    N(1, u"PITZG.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    N(2, u"PITZG.Rok.Rok", u"PITZG_Rok"),
    N(3, u"PITZG.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(4, u"PITZG.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(5, u"PITZG.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    N(6, u"PITZG.PITZG_Panstwo.Tekst"),
    // Part C.1: the PIT-36, employment.
    N(8, u"PITZG.PITZG_ADochodSP.Kwota"),
    S(u"8a", u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAPrzychSP.Kwota"),
    S(u"8b", u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPKw.Kwota"),
    S(u"8c",
      u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPBezAutorskDodatkInf."
      u"PITZG_ppAKosztySPIloscSP.Wyliczeniowy",
      u"PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPBezAutorskDodatkInf.PITZG_"
      u"IloscSP"),
    BIT(u"1",
        u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPBezAutorskDodatkInf."
        u"PITZG_ppAKosztySPIloscSP.ZJednegoSP.Logiczny",
        kIfPIT36),
    BIT(u"2", u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_"
              u"ppAKosztySPBezAutorskDodatkInf.PITZG_ppAKosztySPIloscSP.ZWieluSP.Logiczny"),
    S(u"8d",
      u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPBezAutorskDodatkInf."
      u"PITZG_ppAKosztySPInfoDojazd.Wyliczeniowy",
      u"PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPBezAutorskDodatkInf.PITZG_"
      u"InfoDojazd"),
    BIT(u"1",
        u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPBezAutorskDodatkInf."
        u"PITZG_ppAKosztySPInfoDojazd.BezDojazdu.Logiczny",
        kIfPIT36),
    BIT(u"2", u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_"
              u"ppAKosztySPBezAutorskDodatkInf.PITZG_ppAKosztySPInfoDojazd.ZDojazdem.Logiczny"),
    S(u"8e",
      u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPBezAutorskDodatkInf."
      u"PITZG_ppAKosztySPDodatekZaRozlake.Wyliczeniowy",
      u"PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPBezAutorskDodatkInf.PITZG_"
      u"DodatekZaRozlake"),
    BIT(u"1",
        u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPBezAutorskDodatkInf."
        u"PITZG_ppAKosztySPDodatekZaRozlake.NieBylWyplDodatekZaRozlake.Logiczny",
        kIfPIT36),
    BIT(u"2",
        u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPBezAutorskDodatkInf."
        u"PITZG_ppAKosztySPDodatekZaRozlake.BylWyplDodatekZaRozlake.Logiczny"),
    S(u"8f", u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPBilety.Kwota"),
    S(u"8g", u"PITZG.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPAutorskie.Kwota"),
    S(u"8h", u"PITZG.PITZG_ADochodSP.PITZG_ppASPZAutors50Proc.PITZG_ppAPrzychSP50ProcKoszty.Kwota"),
    S(u"8i", u"PITZG.PITZG_ADochodSP.PITZG_ppASPZAutors50Proc.PITZG_ppAKosztySP50Proc.Kwota"),
    N(9, u"PITZG.PITZG_BDochodSP.Kwota"),
    S(u"9a", u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBPrzychSP.Kwota"),
    S(u"9b", u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPKw.Kwota"),
    S(u"9c",
      u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf."
      u"PITZG_ppBKosztySPIloscSP.Wyliczeniowy",
      u"PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf.PITZG_"
      u"IloscSP"),
    BIT(u"1",
        u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf."
        u"PITZG_ppBKosztySPIloscSP.ZJednegoSP.Logiczny",
        kIfPIT36),
    BIT(u"2", u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_"
              u"ppBKosztySPBezAutorskDodatkInf.PITZG_ppBKosztySPIloscSP.ZWieluSP.Logiczny"),
    S(u"9d",
      u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf."
      u"PITZG_ppBKosztySPInfoDojazd.Wyliczeniowy",
      u"PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf.PITZG_"
      u"InfoDojazd"),
    BIT(u"1",
        u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf."
        u"PITZG_ppBKosztySPInfoDojazd.BezDojazdu.Logiczny",
        kIfPIT36),
    BIT(u"2", u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_"
              u"ppBKosztySPBezAutorskDodatkInf.PITZG_ppBKosztySPInfoDojazd.ZDojazdem.Logiczny"),
    S(u"9e",
      u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf."
      u"PITZG_ppBKosztySPDodatekZaRozlake.Wyliczeniowy",
      u"PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf.PITZG_"
      u"DodatekZaRozlake"),
    BIT(u"1",
        u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf."
        u"PITZG_ppBKosztySPDodatekZaRozlake.NieBylWyplDodatekZaRozlake.Logiczny",
        kIfPIT36),
    BIT(u"2",
        u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf."
        u"PITZG_ppBKosztySPDodatekZaRozlake.BylWyplDodatekZaRozlake.Logiczny"),
    S(u"9f", u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBilety.Kwota"),
    S(u"9g", u"PITZG.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPAutorskie.Kwota"),
    S(u"9h", u"PITZG.PITZG_BDochodSP.PITZG_ppBSPZAutors50Proc.PITZG_ppBPrzychSP50ProcKoszty.Kwota"),
    S(u"9i", u"PITZG.PITZG_BDochodSP.PITZG_ppBSPZAutors50Proc.PITZG_ppBKosztySP50Proc.Kwota"),
    N(10, u"PITZG.PITZG_PodatekSP.Kwota"),
    // Business.
    N(11, u"PITZG.PITZG_ADochodDG.Kwota"),
    S(u"11a", u"PITZG.PITZG_ADochodDG.PITZG_ppAPrzychDG.Kwota"),
    S(u"11b", u"PITZG.PITZG_ADochodDG.PITZG_ppAKosztyDG.Kwota"),
    N(12, u"PITZG.PITZG_BDochodDG.Kwota"),
    S(u"12a", u"PITZG.PITZG_BDochodDG.PITZG_ppBPrzychDG.Kwota"),
    S(u"12b", u"PITZG.PITZG_BDochodDG.PITZG_ppBKosztyDG.Kwota"),
    N(13, u"PITZG.PITZG_BPodatekDG.Kwota"),
    // Activity carried out personally; the art. 13 costs and their answers have no class of their
    // own.
    N(14, u"PITZG.PITZG_ADochodDzialOsob.Kwota"),
    S(u"14a", u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAPrzychDzialOsob.Kwota",
      u"PITZG_ADochodDzialOsob.*1"),
    S(u"14b", u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt2i4i6i8Kw.Kwota",
      u"PITZG_ADochodDzialOsob.*9"),
    S(u"14c",
      u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm.Wyliczeniowy",
      u"PITZG_ADochodDzialOsob.*3"),
    BIT(u"1",
        u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm."
        u"ZJednegoStosunkuPrawnego.Logiczny",
        kIfPIT36),
    BIT(u"2", u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm."
              u"ZKilkuStosunkowPrawnych.Logiczny"),
    S(u"14d", u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw.Kwota",
      u"PITZG_ADochodDzialOsob.*4"),
    S(u"14e",
      u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt7IloscPodm.Wyliczeniowy",
      u"PITZG_ADochodDzialOsob.*5"),
    BIT(u"1",
        u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt7IloscPodm."
        u"ZJednegoStosunkuPrawnego.Logiczny",
        kIfPIT36),
    BIT(u"2", u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt7IloscPodm."
              u"ZKilkuStosunkowPrawnych.Logiczny"),
    S(u"14f", u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt7Kw.Kwota",
      u"PITZG_ADochodDzialOsob.*6"),
    S(u"14g",
      u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt9IloscPodm.Wyliczeniowy",
      u"PITZG_ADochodDzialOsob.*7"),
    BIT(u"1",
        u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt9IloscPodm."
        u"ZJednegoStosunkuPrawnego.Logiczny",
        kIfPIT36),
    BIT(u"2", u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt9IloscPodm."
              u"ZKilkuStosunkowPrawnych.Logiczny"),
    S(u"14h", u"PITZG.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt9Kw.Kwota",
      u"PITZG_ADochodDzialOsob.*8"),
    N(15, u"PITZG.PITZG_BDochodDzialOsob.Kwota"),
    S(u"15a", u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBPrzychDzialOsob.Kwota",
      u"PITZG_BDochodDzialOsob.*1"),
    S(u"15b", u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt2i4i6i8Kw.Kwota",
      u"PITZG_BDochodDzialOsob.*9"),
    S(u"15c",
      u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm.Wyliczeniowy",
      u"PITZG_BDochodDzialOsob.*3"),
    BIT(u"1",
        u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm."
        u"ZJednegoStosunkuPrawnego.Logiczny",
        kIfPIT36),
    BIT(u"2", u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm."
              u"ZKilkuStosunkowPrawnych.Logiczny"),
    S(u"15d", u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt5Kw.Kwota",
      u"PITZG_BDochodDzialOsob.*4"),
    S(u"15e",
      u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm.Wyliczeniowy",
      u"PITZG_BDochodDzialOsob.*5"),
    BIT(u"1",
        u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm."
        u"ZJednegoStosunkuPrawnego.Logiczny",
        kIfPIT36),
    BIT(u"2", u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm."
              u"ZKilkuStosunkowPrawnych.Logiczny"),
    S(u"15f", u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt7Kw.Kwota",
      u"PITZG_BDochodDzialOsob.*6"),
    S(u"15g",
      u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm.Wyliczeniowy",
      u"PITZG_BDochodDzialOsob.*7"),
    BIT(u"1",
        u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm."
        u"ZJednegoStosunkuPrawnego.Logiczny",
        kIfPIT36),
    BIT(u"2", u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm."
              u"ZKilkuStosunkowPrawnych.Logiczny"),
    S(u"15h", u"PITZG.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt9Kw.Kwota",
      u"PITZG_BDochodDzialOsob.*8"),
    N(16, u"PITZG.PITZG_BPodatekDzialOsob.Kwota"),
    // Rental.
    N(17, u"PITZG.PITZG_ADochodNajem.Kwota"),
    S(u"17a", u"PITZG.PITZG_ADochodNajem.PITZG_ppAPrzychNajem.Kwota", u"PITZG_ADochodNajem.*1"),
    S(u"17b", u"PITZG.PITZG_ADochodNajem.PITZG_ppAKosztyNajem.Kwota", u"PITZG_ADochodNajem.*2"),
    N(18, u"PITZG.PITZG_BDochodNajem.Kwota"),
    S(u"18a", u"PITZG.PITZG_BDochodNajem.PITZG_ppBPrzychNajem.Kwota", u"PITZG_BDochodNajem.*1"),
    S(u"18b", u"PITZG.PITZG_BDochodNajem.PITZG_ppBKosztyNajem.Kwota", u"PITZG_BDochodNajem.*2"),
    N(19, u"PITZG.PITZG_BPodatekNajem.Kwota"),
    // Rights; 21e and 22a are the two boxes of the abolition-relief answer beside 21.
    N(20, u"PITZG.PITZG_ADochodPrawa.Kwota"),
    S(u"20a", u"PITZG.PITZG_ADochodPrawa.PITZG_ppAPrzychPrawa.Kwota", u"PITZG_ADochodPrawa.*1"),
    S(u"20b", u"PITZG.PITZG_ADochodPrawa.PITZG_ppAKosztyPrawa.Kwota", u"PITZG_ADochodPrawa.*2"),
    S(u"20c", u"PITZG.PITZG_ADochodPrawa.PITZG_ppAPrzychPrawa50ProcKoszty.Kwota",
      u"PITZG_ADochodPrawa.*3"),
    S(u"20d", u"PITZG.PITZG_ADochodPrawa.PITZG_ppAKosztyPrawa50Proc.Kwota",
      u"PITZG_ADochodPrawa.*4"),
    N(21, u"PITZG.PITZG_BDochodPrawa.Kwota"),
    S(u"21a", u"PITZG.PITZG_BDochodPrawa.PITZG_ppBPrzychPrawa.Kwota"),
    S(u"21b", u"PITZG.PITZG_BDochodPrawa.PITZG_ppBKosztyPrawa.Kwota"),
    S(u"21c", u"PITZG.PITZG_BDochodPrawa.PITZG_ppBPrzychPrawa50ProcKoszty.Kwota"),
    S(u"21d", u"PITZG.PITZG_BDochodPrawa.PITZG_ppBKosztyPrawa50Proc.Kwota"),
    WithInit(S(u"21e",
               u"PITZG.PITZG_BDochodPrawa.PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn."
               u"PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod.Logiczny",
               u"PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn.PITZG_"
               u"BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod"),
             kIfPIT36),
    S(u"21f", u"PITZG.PITZG_BDochodPrawa.PITZG_ppBPrzychPrawa.PITZG_"
              u"ppBPrzychPrawaWTymDoUlgiAbolicyjn.Kwota"),
    S(u"21g", u"PITZG.PITZG_BDochodPrawa.PITZG_ppBKosztyPrawa.PITZG_"
              u"ppBKosztyPrawaWTymDoUlgiAbolicyjn.Kwota"),
    S(u"21h", u"PITZG.PITZG_BDochodPrawa.PITZG_ppBPrzychPrawa50ProcKoszty.PITZG_"
              u"ppBPrzychPrawa50ProcKosztyWTymDoUlgiAbolicyjn.Kwota"),
    S(u"21i", u"PITZG.PITZG_BDochodPrawa.PITZG_ppBKosztyPrawa50Proc.PITZG_"
              u"ppBKosztyPrawa50ProcWTymDoUlgiAbolicyjn.Kwota"),
    N(22, u"PITZG.PITZG_BPodatekPrawa.Kwota"),
    WithInit(S(u"22a",
               u"PITZG.PITZG_BPodatekPrawa.PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn."
               u"PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek.Logiczny",
               u"PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn.PITZG_"
               u"BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek"),
             kIfPIT36),
    S(u"22b", u"PITZG.PITZG_BPodatekPrawa.PITZG_BPodatekPrawaWTymDoUlgiAbolicyjn.Kwota"),
    // Other sources and pensions; their parts have no class of their own.
    N(23, u"PITZG.PITZG_ADochodInneZrodlaIEmer.Kwota"),
    S(u"23a", u"PITZG.PITZG_ADochodInneZrodlaIEmer.PITZG_pp1APrzychEmer.Kwota",
      u"PITZG_ADochodInneZrodlaIEmer.*1"),
    S(u"23b", u"PITZG.PITZG_ADochodInneZrodlaIEmer.PITZG_pp4AInneZrodla.Kwota",
      u"PITZG_ADochodInneZrodlaIEmer.*2"),
    S(u"23c", u"PITZG.PITZG_ADochodInneZrodlaIEmer.PITZG_pp5AInneZrodla.Kwota",
      u"PITZG_ADochodInneZrodlaIEmer.*3"),
    S(u"23d", u"PITZG.PITZG_ADochodInneZrodlaIEmer.PITZG_pp6AInneZrodla.Kwota",
      u"PITZG_ADochodInneZrodlaIEmer.*4"),
    S(u"23e", u"PITZG.PITZG_ADochodInneZrodlaIEmer.PITZG_pp7AInneZrodla.Kwota",
      u"PITZG_ADochodInneZrodlaIEmer.*5"),
    N(24, u"PITZG.PITZG_BDochodInneZrodlaIEmer.Kwota"),
    S(u"24a", u"PITZG.PITZG_BDochodInneZrodlaIEmer.PITZG_pp1BPrzychEmer.Kwota",
      u"PITZG_BDochodInneZrodlaIEmer.*1"),
    S(u"24b", u"PITZG.PITZG_BDochodInneZrodlaIEmer.PITZG_pp2BPrzychEmer.Kwota",
      u"PITZG_BDochodInneZrodlaIEmer.*2"),
    S(u"24c", u"PITZG.PITZG_BDochodInneZrodlaIEmer.PITZG_pp5BInneZrodla.Kwota",
      u"PITZG_BDochodInneZrodlaIEmer.*3"),
    S(u"24d", u"PITZG.PITZG_BDochodInneZrodlaIEmer.PITZG_pp6BInneZrodla.Kwota",
      u"PITZG_BDochodInneZrodlaIEmer.*4"),
    S(u"24e", u"PITZG.PITZG_BDochodInneZrodlaIEmer.PITZG_pp7BInneZrodla.Kwota",
      u"PITZG_BDochodInneZrodlaIEmer.*5"),
    S(u"24f", u"PITZG.PITZG_BDochodInneZrodlaIEmer.PITZG_pp8BInneZrodla.Kwota",
      u"PITZG_BDochodInneZrodlaIEmer.*6"),
    N(25, u"PITZG.PITZG_PodatekInneZrodlaIEmer.Kwota"),
    S(u"25a", u"PITZG.PITZG_PodatekInneZrodlaIEmer.PITZG_pp1PodatekEmerytury.Kwota",
      u"PITZG_PodatekInneZrodlaIEmer.*1"),
    S(u"25b", u"PITZG.PITZG_PodatekInneZrodlaIEmer.PITZG_pp2PodatekOdplatneZbycie.Kwota",
      u"PITZG_PodatekInneZrodlaIEmer.*2"),
    S(u"25c", u"PITZG.PITZG_PodatekInneZrodlaIEmer.PITZG_pp3PodatekInneZrodla.Kwota",
      u"PITZG_PodatekInneZrodlaIEmer.*3"),
    N(26, u"PITZG.PITZG_RazemPrzychArt27Ust8.Kwota"),
    N(27, u"PITZG.PITZG_RazemPrzychArt27Ust9i9a.Kwota"),
    N(28, u"PITZG.PITZG_RazemPodatekZaplaconyZaGranica.Kwota"),
    // Parts C.2 to C.4: the PIT-36L, PIT-38 and PIT-39.
    N(29, u"PITZG.PITZG_DochodDGLin.Kwota"),
    S(u"29a", u"PITZG.PITZG_DochodDGLin.PITZG_ppBPrzychDGLin.Kwota"),
    S(u"29b", u"PITZG.PITZG_DochodDGLin.PITZG_ppBKosztyDGLin.Kwota"),
    N(30, u"PITZG.PITZG_PodatekDGLin.Kwota"),
    N(31, u"PITZG.PITZG_DochodPapiery.Kwota"),
    S(u"31a", u"PITZG.PITZG_DochodPapiery.PITZG_ppBPrzychPapiery.Kwota"),
    S(u"31b", u"PITZG.PITZG_DochodPapiery.PITZG_ppBKosztyPapiery.Kwota"),
    N(32, u"PITZG.PITZG_PodatekPapiery.Kwota"),
    N(33, u"PITZG.PITZG_DochodNieruchomosci.Kwota"),
    S(u"33a", u"PITZG.PITZG_DochodNieruchomosci.PITZG_ppBPrzychNieruchomosci.Kwota"),
    S(u"33b", u"PITZG.PITZG_DochodNieruchomosci.PITZG_ppBKosztyNieruchomosci.Kwota"),
    S(u"33c", u"PITZG.PITZG_DochodNieruchomosci.PITZG_ppBSumaOdpisowAmort.Kwota"),
    N(34, u"PITZG.PITZG_PodatekNieruchomosci.Kwota"),
};

// The calc form is initializing while its map registers, and stops on every way out.
class InitializingWhileRegistering {
public:
    // Binds to a form that must outlive the guard, because the destructor calls into it again.
    // Being explicit, it can't turn a TFormNode into a guard through an implicit conversion, which
    // would switch the flag on and off around some unrelated call. The reference is bound before
    // the body runs, so the body already works through form_.
    explicit InitializingWhileRegistering(TFormNode& form) : form_(form) {
        // Raised in the constructor so that holding a guard and having raised the flag are the
        // same thing. If this call throws, the guard never counts as constructed and its
        // destructor does not run, so the flag is then left as the failed call left it.
        form_.SetInitializing(true);
    }
    // Runs on a normal return and while an exception unwinds the scope, so registration needs no
    // cleanup branch of its own. It sets false rather than restoring an earlier value: a form that
    // was already initializing on entry is no longer so afterwards, and of two nested guards on
    // one form the inner one ends the state for both. A destructor is noexcept by default, so an
    // exception leaving SetInitializing here would end the program.
    ~InitializingWhileRegistering() { form_.SetInitializing(false); }
    // A copy would refer to the same form, and whichever of the two died first would lower the
    // flag while the other still stood for a running registration. Declaring this constructor also
    // keeps the compiler from supplying a move constructor, so a guard stays tied to the scope
    // that created it.
    InitializingWhileRegistering(const InitializingWhileRegistering&) = delete;
    // The reference member already rules out a generated assignment, since a reference can't be
    // bound anew; spelling it out keeps the rule in force even if form_ became a pointer. With a
    // pointer, assignment would drop the first form without lowering its flag and lower the second
    // form's flag twice.
    InitializingWhileRegistering& operator=(const InitializingWhileRegistering&) = delete;

private:
    // Not owned: the guard neither creates nor destroys the form. The reference is never null and
    // never changes its target, so the destructor needs no check and reaches the very form the
    // constructor marked. The guard object may itself be const, as it is in RegisterPITZGItems,
    // because constness of the guard does not extend to the form behind the reference.
    TFormNode& form_;
};

} // namespace

const FieldMap& PITZGFieldMap() {
    // Some rows have a second path, which starts below the root: item 2 has PITZG.Rok.Rok and then
    // PITZG_Rok. Where that path ends in a star and a number, the number need not follow the order
    // of the rows. Items 14a to 14h use *1, *9, *3, *4, *5, *6, *7, *8, and 15a to 15h do the
    // same, so renumbering them in sequence would turn 14b from *9 into *2. Items 20a to 20d run
    // from *1 to *4, while 21a to 21d have no second path at all.
    static const FieldMap map{u"PIT/ZG", u"PITZG", kPITZGRows};
    // The reference stays valid until static objects are destroyed at program exit, so it can be
    // kept between registrations. If building the map throws, the static counts as not yet built
    // and the next call tries again. The map is const and shared by every annex, so anything that
    // differs between annexes has to come from the arguments of RunFieldMap and not from the map.
    return map;
}

// Registers the whole table for one annex; which return it belongs to does not select rows here,
// it matters only for the defaults. Fourteen rows carry the PIT-36 rule: box 1 of the twelve
// answers 8c, 8d, 8e, 9c, 9d, 9e, 14c, 14e, 14g, 15c, 15e and 15g, and the two single boxes 21e
// and 22a. No box 2 has a default, so a pair never starts with both boxes set by this table. Both
// forms are taken by reference and must exist for the whole call; only calcForm gets the
// initializing flag.
void RegisterPITZGItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // The guard needs a name. An unnamed temporary would be destroyed at the end of its own
    // statement, and the flag would be down again before RunFieldMap started. As a local declared
    // first, it lives until the function is left, so the flag covers the fetching of the map, the
    // context and the registration together.
    const InitializingWhileRegistering initializing(calcForm);
    // The arguments are evaluated with the flag already up, so ContextOf sees calcForm in its
    // initializing state, and on the first use the map is built at this point too. The order among
    // the arguments is not fixed by the language, so PITZGFieldMap and ContextOf must not rely on
    // each other. The value of missing is passed on without being looked at here. An exception
    // from any of these calls reaches the caller after the guard has lowered the flag; rows
    // handled before it are not undone by this function.
    RunFieldMap(PITZGFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
