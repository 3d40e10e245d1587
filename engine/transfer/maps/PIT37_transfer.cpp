/*
 * Holds the table that ties the entries of the PIT-37 tax form to dotted field paths and hands it
 * out through a single accessor. Each row is a compile-time constant, so a change to the form is
 * made by editing rows and not by adding logic. Row order matters: the BIT rows repeat the codes 1
 * and 2 under many different entries and name no parent of their own, so only their place right
 * after an entry such as 38b ties them to it. Taxpayer and spouse have parallel blocks, where
 * income entries 37 to 67 recur as 68 to 98, shifted by 31, so 48a pairs with 79a.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// Both persons' entries are registered on every PIT-37, whatever the kind of settlement.
constexpr FieldMapRow kPIT37Rows[] = {
    BU(u"201_1", u"skr.1/1",
       u"PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"),
    BU(u"202_1", u"skr.1/2",
       u"PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny"),
    N(1, u"PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"Podatnik.PITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.*1.*1"),
    AL(u"NumerIdentPodatnika"),
    BU(u"203_1", u"skr.2/1",
       u"PIT37.PIT36PIT37.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"),
    BU(u"204_1", u"skr.2/2",
       u"PIT37.PIT36PIT37.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny"),
    N(2, u"PIT37.PIT36PIT37.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"Malzonek.PITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.*1.*1"),
    AL(u"NumerIdentMalzonka"),
    NU(600, u"3. Nr dok", u"PIT37.PIT36PIT37.NrDokumentu.Tekst", u"*4"),
    N(5, u"PIT37.PIT36PIT37.Rok.Rok"),
    B(u"6_1", u"PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne.Logiczny"),
    B(u"6_2", u"PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZyjacym."
              u"Logiczny"),
    B(u"6_3", u"PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZmarlym."
              u"Logiczny"),
    B(u"6_4", u"PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowJakoOsSamotnieWychowDzieci."
              u"Logiczny"),
    B(u"7_1", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy.Logiczny",
      u"Podatnik.PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika.*1"),
    B(u"8_1", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy.Logiczny",
      u"Malzonek.PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika.*1"),
    N(9, u"PIT37.PIT36PIT37.UrzadAdresowaniaZeznRocznPIT.Tekst", u"PITSkalaUrzadSkarbowy"),
    AL(u"UrzadSkarbowy"),
    B(u"10_1", u"PIT37.PIT36PIT37.CelZlozenia.ZlozenieZeznania.Logiczny"),
    B(u"10_2", u"PIT37.PIT36PIT37.CelZlozenia.KorektaZeznania.Logiczny"),
    ALN(10, u"CelZlozenia"),
    N(11, u"PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    AL(u"NazwiskoPodatnika"),
    N(12, u"PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"Podatnik.PITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.*2"),
    AL(u"ImiePodatnika"),
    N(13, u"PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"Podatnik.PITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.*4"),
    AL(u"DataUrPodatnika"),
    N(14, u"PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.Kraj.Tekst"),
    AL(u"KrajPodatnika"),
    N(15, u"PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.Wojewodztwo.Tekst"),
    AL(u"WojPodatnika"),
    N(16, u"PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.Powiat.Tekst"),
    AL(u"PowPodatnika"),
    N(17, u"PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.Gmina.Tekst"),
    AL(u"GmiPodatnika"),
    N(18, u"PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.Ulica.Tekst"),
    AL(u"UliPodatnika"),
    N(19, u"PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.NrDomu.Tekst"),
    AL(u"NrDPodatnika"),
    N(20, u"PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.NrLokalu.Tekst"),
    AL(u"NrLPodatnika"),
    N(21, u"PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.Miejscowosc.Tekst"),
    AL(u"MiePodatnika"),
    N(22, u"PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.KodPocztowy.Tekst"),
    AL(u"KodPPodatnika"),
    N(23, u"PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.Poczta.Tekst"),
    AL(u"PocPodatnika"),
    N(24, u"PIT37.PIT36PIT37.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    AL(u"NazwiskoMalzonka"),
    N(25, u"PIT37.PIT36PIT37.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"Malzonek.PITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.*2"),
    AL(u"ImieMalzonka"),
    N(26, u"PIT37.PIT36PIT37.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"Malzonek.PITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.*4"),
    AL(u"DataUrMalzonka"),
    N(27, u"PIT37.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Kraj.Tekst"),
    AL(u"KrajMalzonka"),
    N(28, u"PIT37.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Wojewodztwo.Tekst"),
    AL(u"WojMalzonka"),
    N(29, u"PIT37.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Powiat.Tekst"),
    AL(u"PowMalzonka"),
    N(30, u"PIT37.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Gmina.Tekst"),
    AL(u"GmiMalzonka"),
    N(31, u"PIT37.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Ulica.Tekst"),
    AL(u"UliMalzonka"),
    N(32, u"PIT37.PIT36PIT37.Malzonek.AdresOsobyFizycznej.NrDomu.Tekst"),
    AL(u"NrDMalzonka"),
    N(33, u"PIT37.PIT36PIT37.Malzonek.AdresOsobyFizycznej.NrLokalu.Tekst"),
    AL(u"NrLMalzonka"),
    N(34, u"PIT37.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Miejscowosc.Tekst"),
    AL(u"MieMalzonka"),
    N(35, u"PIT37.PIT36PIT37.Malzonek.AdresOsobyFizycznej.KodPocztowy.Tekst"),
    AL(u"KodPMalzonka"),
    N(36, u"PIT37.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Poczta.Tekst"),
    AL(u"PocMalzonka"),
    N(37, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota"),
    N(38, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.Kwota"),
    S(u"38a", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPKw.PIT36PIT37_"
              u"ppKosztySPKwKraj.Kwota"),
    S(u"38b", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_"
              u"ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPIloscSP.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf."
        u"PIT36PIT37_ppKosztySPIloscSP.ZJednegoSP.Logiczny",
        DefaultRule::Always),
    BIT(u"2", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_"
              u"ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPIloscSP.ZWieluSP.Logiczny"),
    S(u"38c", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_"
              u"ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPInfoDojazd.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf."
        u"PIT36PIT37_ppKosztySPInfoDojazd.BezDojazdu.Logiczny",
        DefaultRule::Always),
    BIT(u"2", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_"
              u"ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPInfoDojazd.ZDojazdem.Logiczny"),
    S(u"38d", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_"
              u"ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPDodatekZaRozlake.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf."
        u"PIT36PIT37_ppKosztySPDodatekZaRozlake.NieBylWyplDodatekZaRozlake.Logiczny",
        DefaultRule::Always),
    BIT(u"2",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf."
        u"PIT36PIT37_ppKosztySPDodatekZaRozlake.BylWyplDodatekZaRozlake.Logiczny"),
    S(u"38e", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBilety."
              u"PIT36PIT37_ppKosztySPKrajBilety.Kwota"),
    S(u"38f", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPAutorskie."
              u"PIT36PIT37_ppKosztySPAutorskieKraj.Kwota"),
    N(39, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_DochodSP.Kwota"),
    N(40, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_StrataSP.Kwota"),
    N(41, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalSP.Kwota"),
    N(42, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP50ProcKoszty.PIT36PIT37_"
          u"ppPrzychSP50ProcKosztyKraj.Kwota"),
    N(43,
      u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP50Proc.PIT36PIT37_ppKosztySP50ProcKraj.Kwota"),
    N(44, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychEmer.Kwota"),
    N(45, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_DochodEmer.Kwota"),
    N(46, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalEmer.Kwota"),
    N(47, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychDzialOsob.PIT36PIT37_ppKrajPrzychDzialOsob."
          u"Kwota"),
    N(48, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.Kwota"),
    S(u"48a", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36PIT37_ppKosztyDzialOsob_"
              u"Art13Pkt2i4i6i8.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj.Kwota"),
    S(u"48b", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_"
              u"Art13Pkt5.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt5."
        u"PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm.ZJednegoStosunkuPrawnego.Logiczny",
        DefaultRule::Always),
    BIT(u"2",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt5."
        u"PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm.ZKilkuStosunkowPrawnych.Logiczny"),
    S(u"48c", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_"
              u"Art13Pkt5.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5KwKraj.Kwota"),
    S(u"48d", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_"
              u"Art13Pkt7.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7IloscPodm.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt7."
        u"PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7IloscPodm.ZJednegoStosunkuPrawnego.Logiczny",
        DefaultRule::Always),
    BIT(u"2",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt7."
        u"PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7IloscPodm.ZKilkuStosunkowPrawnych.Logiczny"),
    S(u"48e", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_"
              u"Art13Pkt7.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7KwKraj.Kwota"),
    S(u"48f", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_"
              u"Art13Pkt9.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9IloscPodm.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt9."
        u"PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9IloscPodm.ZJednegoStosunkuPrawnego.Logiczny",
        DefaultRule::Always),
    BIT(u"2",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt9."
        u"PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9IloscPodm.ZKilkuStosunkowPrawnych.Logiczny"),
    S(u"48g", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_"
              u"Art13Pkt9.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9KwKraj.Kwota"),
    N(49, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_DochodDzialOsob.Kwota"),
    N(50, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_StrataDzialOsob.Kwota"),
    N(51, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalDzialOsob.Kwota"),
    N(52, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychPrawa.PIT36PIT37_ppKrajPrzychPrawa.Kwota"),
    N(53, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyPrawa.PIT36PIT37_ppKrajKosztyPrawa.Kwota"),
    N(54, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_DochodPrawa.Kwota"),
    N(55, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_StrataPrawa.Kwota"),
    N(56, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalPrawa.Kwota"),
    N(57, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychPrawa50ProcKoszty.PIT36PIT37_"
          u"ppKrajPrzychPrawa50ProcKoszty.Kwota"),
    N(58, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyPrawa50Proc.PIT36PIT37_"
          u"ppKrajKosztyPrawa50Proc.Kwota"),
    N(59, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychInneZrodla.PIT36PIT37_"
          u"ppKrajPrzychInneZrodla.Kwota"),
    N(60, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztyInneZrodla.PIT36PIT37_"
          u"ppKrajKosztyInneZrodla.Kwota"),
    N(61, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_DochodInneZrodla.Kwota"),
    N(62, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_StrataInneZrodla.Kwota"),
    N(63, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalInneZrodla.Kwota"),
    N(64, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_RazemPrzych.Kwota"),
    N(65, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_RazemKoszty.Kwota"),
    N(66, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_RazemDochod.Kwota"),
    AL(u"RazemDochodPodatnika"),
    N(67, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_RazemZal.Kwota"),
    N(68, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota"),
    N(69, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.Kwota"),
    S(u"69a", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPKw.PIT36PIT37_"
              u"ppKosztySPKwKraj.Kwota"),
    S(u"69b", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.PIT36PIT37_"
              u"ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPIloscSP.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf."
        u"PIT36PIT37_ppKosztySPIloscSP.ZJednegoSP.Logiczny",
        DefaultRule::JointOnly),
    BIT(u"2", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.PIT36PIT37_"
              u"ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPIloscSP.ZWieluSP.Logiczny"),
    S(u"69c", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.PIT36PIT37_"
              u"ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPInfoDojazd.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf."
        u"PIT36PIT37_ppKosztySPInfoDojazd.BezDojazdu.Logiczny",
        DefaultRule::JointOnly),
    BIT(u"2", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.PIT36PIT37_"
              u"ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPInfoDojazd.ZDojazdem.Logiczny"),
    S(u"69d", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.PIT36PIT37_"
              u"ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPDodatekZaRozlake.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf."
        u"PIT36PIT37_ppKosztySPDodatekZaRozlake.NieBylWyplDodatekZaRozlake.Logiczny",
        DefaultRule::JointOnly),
    BIT(u"2",
        u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf."
        u"PIT36PIT37_ppKosztySPDodatekZaRozlake.BylWyplDodatekZaRozlake.Logiczny"),
    S(u"69e", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBilety."
              u"PIT36PIT37_ppKosztySPKrajBilety.Kwota"),
    S(u"69f", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPAutorskie."
              u"PIT36PIT37_ppKosztySPAutorskieKraj.Kwota"),
    N(70, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_DochodSP.Kwota"),
    N(71, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_StrataSP.Kwota"),
    N(72, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_ZalSP.Kwota"),
    N(73, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_PrzychSP50ProcKoszty.PIT36PIT37_"
          u"ppPrzychSP50ProcKosztyKraj.Kwota"),
    N(74,
      u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP50Proc.PIT36PIT37_ppKosztySP50ProcKraj.Kwota"),
    N(75, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_PrzychEmer.Kwota"),
    N(76, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_DochodEmer.Kwota"),
    N(77, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_ZalEmer.Kwota"),
    N(78, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_PrzychDzialOsob.PIT36PIT37_ppKrajPrzychDzialOsob."
          u"Kwota"),
    N(79, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.Kwota"),
    S(u"79a", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36PIT37_ppKosztyDzialOsob_"
              u"Art13Pkt2i4i6i8.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj.Kwota"),
    S(u"79b", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_"
              u"Art13Pkt5.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt5."
        u"PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm.ZJednegoStosunkuPrawnego.Logiczny",
        DefaultRule::JointOnly),
    BIT(u"2",
        u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt5."
        u"PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm.ZKilkuStosunkowPrawnych.Logiczny"),
    S(u"79c", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_"
              u"Art13Pkt5.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5KwKraj.Kwota"),
    S(u"79d", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_"
              u"Art13Pkt7.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7IloscPodm.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt7."
        u"PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7IloscPodm.ZJednegoStosunkuPrawnego.Logiczny",
        DefaultRule::JointOnly),
    BIT(u"2",
        u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt7."
        u"PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7IloscPodm.ZKilkuStosunkowPrawnych.Logiczny"),
    S(u"79e", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_"
              u"Art13Pkt7.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7KwKraj.Kwota"),
    S(u"79f", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_"
              u"Art13Pkt9.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9IloscPodm.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt9."
        u"PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9IloscPodm.ZJednegoStosunkuPrawnego.Logiczny",
        DefaultRule::JointOnly),
    BIT(u"2",
        u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt9."
        u"PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9IloscPodm.ZKilkuStosunkowPrawnych.Logiczny"),
    S(u"79g", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_"
              u"Art13Pkt9.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9KwKraj.Kwota"),
    N(80, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_DochodDzialOsob.Kwota"),
    N(81, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_StrataDzialOsob.Kwota"),
    N(82, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_ZalDzialOsob.Kwota"),
    N(83, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_PrzychPrawa.PIT36PIT37_ppKrajPrzychPrawa.Kwota"),
    N(84, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyPrawa.PIT36PIT37_ppKrajKosztyPrawa.Kwota"),
    N(85, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_DochodPrawa.Kwota"),
    N(86, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_StrataPrawa.Kwota"),
    N(87, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_ZalPrawa.Kwota"),
    N(88, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_PrzychPrawa50ProcKoszty.PIT36PIT37_"
          u"ppKrajPrzychPrawa50ProcKoszty.Kwota"),
    N(89, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyPrawa50Proc.PIT36PIT37_"
          u"ppKrajKosztyPrawa50Proc.Kwota"),
    N(90, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_PrzychInneZrodla.PIT36PIT37_"
          u"ppKrajPrzychInneZrodla.Kwota"),
    N(91, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztyInneZrodla.PIT36PIT37_"
          u"ppKrajKosztyInneZrodla.Kwota"),
    N(92, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_DochodInneZrodla.Kwota"),
    N(93, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_StrataInneZrodla.Kwota"),
    N(94, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_ZalInneZrodla.Kwota"),
    N(95, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_RazemPrzych.Kwota"),
    N(96, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_RazemKoszty.Kwota"),
    N(97, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_RazemDochod.Kwota"),
    AL(u"RazemDochodMalzonka"),
    N(98, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_RazemZal.Kwota"),
    N(99, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.Kwota"),
    S(u"99a", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.PIT36PIT37_ppSkladkaZUS.Kwota"),
    SELF(),
    N(100, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladkaZUS.Kwota"),
    S(u"100a", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladkaZUS.PIT36PIT37_ppSkladkaZUS.Kwota"),
    SELF(),
    N(101, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZagranicznaSkladkaZUS.Kwota"),
    N(102, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_ZagranicznaSkladkaZUS.Kwota"),
    N(103, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_DochodPoOdliczeniach.Kwota",
      u"Podatnik.OdliczeniaOdDochoduStratMalzonkow.PIT36PIT37_DochodPoOdliczeniach.Kwota"),
    N(104, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_DochodPoOdliczeniach.Kwota",
      u"Malzonek.OdliczeniaOdDochoduStratMalzonkow.PIT36PIT37_DochodPoOdliczeniach.Kwota"),
    N(105, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_OdliczeniaOdDochodu.Kwota",
      u"Podatnik.OdliczeniaOdDochoduMalzonkow.PIT36PIT37_OdliczeniaOdDochodu.Kwota"),
    N(106, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_OdliczeniaOdDochodu.Kwota",
      u"Malzonek.OdliczeniaOdDochoduMalzonkow.PIT36PIT37_OdliczeniaOdDochodu.Kwota"),
    N(107, u"PIT37.PIT36PIT37.PIT36PIT37_OdsetkiOdKredytu.Kwota"),
    N(108, u"PIT37.PIT36PIT37.PIT36PIT37_OdliczeniaMieszkanioweOdDochodu.Kwota"),
    N(109, u"PIT37.PIT36PIT37.PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu.Kwota"),
    N(110, u"PIT37.PIT36PIT37.PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych.Kwota"),
    N(111, u"PIT37.PIT36PIT37.PIT37_DochodPoOdliczeniach.Kwota"),
    N(112, u"PIT37.PIT36PIT37.PIT36PIT37_PodstawaObliczeniaPodatku.Kwota"),
    N(113, u"PIT37.PIT36PIT37.PIT36PIT37_ObliczonyPodatek.Kwota"),
    N(114, u"PIT37.PIT36PIT37.PIT36PIT37_DoliczeniaDoPodatku.Kwota"),
    N(115, u"PIT37.PIT36PIT37.PIT36PIT37_Podatek.Kwota"),
    N(116, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZdrowotna.Kwota"),
    S(u"116a",
      u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZdrowotna.PIT36PIT37_ppSkladkaZdrowotna.Kwota"),
    SELF(),
    N(117, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladkaZdrowotna.Kwota"),
    S(u"117a",
      u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladkaZdrowotna.PIT36PIT37_ppSkladkaZdrowotna.Kwota"),
    SELF(),
    N(118, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZagraniczneSkladkaZdrowotna.Kwota"),
    N(119, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_ZagraniczneSkladkaZdrowotna.Kwota"),
    N(120, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_OdliczeniaOdPodatku.Kwota",
      u"Podatnik.OdliczeniaOdPodatkuMalzonkow.PIT36PIT37_OdliczeniaOdPodatku.Kwota"),
    N(121, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_OdliczeniaOdPodatku.Kwota",
      u"Malzonek.OdliczeniaOdPodatkuMalzonkow.PIT36PIT37_OdliczeniaOdPodatku.Kwota"),
    N(122, u"PIT37.PIT36PIT37.PIT37_PodatekPoOdliczeniach.Kwota",
      u"OdliczeniaOdPodatku.PIT37_PodatekPoOdliczeniach.Kwota"),
    N(123, u"PIT37.PIT36PIT37.PIT36PIT37_OdliczeniaMieszkanioweOdPodatku.Kwota"),
    N(124, u"PIT37.PIT36PIT37.PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat.Kwota"),
    N(125, u"PIT37.PIT36PIT37.PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych.Kwota"),
    N(126, u"PIT37.PIT36PIT37.PIT36PIT37_PodatekNalezny.Kwota"),
    AL(u"PodatekNalezny"),
    N(127, u"PIT37.PIT36PIT37.PIT36PIT37_SumaNaleznychZaliczek.Kwota"),
    N(128, u"PIT37.PIT36PIT37.PIT37_KwotaDoZaplaty.Kwota",
      u"ObliczenieZobowiazaniaPodatkowego.PIT37_KwotaDoZaplaty.Kwota"),
    N(129, u"PIT37.PIT36PIT37.PIT37_Nadplata.Kwota",
      u"ObliczenieZobowiazaniaPodatkowego.PIT37_Nadplata.Kwota"),
    N(130, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.Kwota"),
    S(u"130a", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpSpoleczIZdrow.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
        u"ppSkladNaUbezpSpoleczIZdrow.Tak.Logiczny",
        DefaultRule::Always),
    BIT(u"2", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
              u"ppSkladNaUbezpSpoleczIZdrow.Nie.Logiczny"),
    S(u"130b", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpSpoleczPIT36PIT37.Kwota"),
    S(u"130c", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpSpoleczPIT36L.Kwota"),
    S(u"130d", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpSpoleczPIT28.Kwota"),
    S(u"130e", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpZdrowPIT36PIT37.Kwota"),
    S(u"130f", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpZdrowPIT36L.Kwota"),
    S(u"130g", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpZdrowPIT28.Kwota"),
    S(u"130h", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpZdrowPIT16A.Kwota"),
    S(u"130i", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpZdrowPIT19A.Kwota"),
    SELF(),
    N(131, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.Kwota"),
    S(u"131a", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpSpoleczIZdrow.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
        u"ppSkladNaUbezpSpoleczIZdrow.Tak.Logiczny",
        DefaultRule::Always),
    BIT(u"2", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
              u"ppSkladNaUbezpSpoleczIZdrow.Nie.Logiczny"),
    S(u"131b", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpSpoleczPIT36PIT37.Kwota"),
    S(u"131c", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpSpoleczPIT36L.Kwota"),
    S(u"131d", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpSpoleczPIT28.Kwota"),
    S(u"131e", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpZdrowPIT36PIT37.Kwota"),
    S(u"131f", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpZdrowPIT36L.Kwota"),
    S(u"131g", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpZdrowPIT28.Kwota"),
    S(u"131h", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpZdrowPIT16A.Kwota"),
    S(u"131i", u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
               u"ppSkladNaUbezpZdrowPIT19A.Kwota"),
    SELF(),
    N(132, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod.Kwota"),
    S(u"132a", u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod."
               u"PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci.Wyliczeniowy"),
    BIT(u"1",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod.PIT36PIT37_"
        u"ppObliczKwDodatkZwrotUlgaNaDzieci.KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram.Logiczny",
        DefaultRule::Always),
    BIT(u"2",
        u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod.PIT36PIT37_"
        u"ppObliczKwDodatkZwrotUlgaNaDzieci.KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie.Logiczny"),
    SELF(),
    N(133, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod.Kwota"),
    N(134, u"PIT37.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota"),
    S(u"134a",
      u"PIT37.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.PIT36PIT37_ppPrzyslugKwRoznicy.Kwota"),
    SELF(),
    N(135, u"PIT37.PIT36PIT37.PIT37_LacznaKwZwrotu.Kwota",
      u"SkalaDodatkowyZwrotZTytuluUlgiNaDzieci.PIT37_LacznaKwZwrotu"),
    N(136, u"PIT37.PIT36PIT37.PIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c.Kwota"),
    N(137, u"PIT37.PIT36PIT37.KRSOPP.Tekst"),
    AL(u"OPP_KRS"),
    SELF(),
    S(u"137a", u"PIT37.PIT36PIT37.KRSOPP.NazwaOPP.Tekst"),
    AL(u"OPP_Nazwa"),
    N(138, u"PIT37.PIT36PIT37.WnioskowanaKwotaOPP.Kwota"),
    S(u"138a", u"PIT37.PIT36PIT37.WnioskowanaKwotaOPP.ppWnioskowanaKwotaOPPmax.Kwota"),
    SELF(),
    N(139, u"PIT37.PIT36PIT37.CelSzczegolowyOPP.Tekst"),
    B(u"140_1", u"PIT37.PIT36PIT37.PrzekazanieOPPDanych.Logiczny"),
    N(141, u"PIT37.PIT36PIT37.PIT36PIT37_InneInformacje.Tekst"),
    N(142, u"PIT37.PIT36PIT37.PIT36PIT37_IloscPITO.Liczba"),
    N(143, u"PIT37.PIT36PIT37.PIT36PIT37_IloscPITD.Liczba"),
    N(144, u"PIT37.PIT36PIT37.PIT36PIT37_IloscPIT2K.Liczba"),
    N(145, u"PIT37.PIT36PIT37.PIT36PIT37_CertyfikatRezydencji.Liczba"),
    B(u"146_1", u"PIT37.PIT36PIT37.PIT36PIT37_ZalacznikPITDDolacza.Podatnik.Logiczny",
      u"PIT36PIT37_ZalacznikPITDDolacza.#1"),
    B(u"146_2", u"PIT37.PIT36PIT37.PIT36PIT37_ZalacznikPITDDolacza.Malzonek.Logiczny",
      u"PIT36PIT37_ZalacznikPITDDolacza.#2"),
    B(u"147_1", u"PIT37.PIT36PIT37.PIT36PIT37_KodFormularzaDlaPITD.PIT28.Logiczny",
      u"PIT36PIT37_KodFormularzaDlaPITD.#1"),
    B(u"147_2", u"PIT37.PIT36PIT37.PIT36PIT37_KodFormularzaDlaPITD.PIT36.Logiczny",
      u"PIT36PIT37_KodFormularzaDlaPITD.#2"),
    B(u"147_3", u"PIT37.PIT36PIT37.PIT36PIT37_KodFormularzaDlaPITD.PIT37.Logiczny",
      u"PIT36PIT37_KodFormularzaDlaPITD.#3"),
    NU(148, u"148a",
       u"PIT37.PIT36PIT37.PIT36PIT37_InforOZalacznikachDaneMalzonka.PIT36PIT37_NumerIDMalzonka."
       u"Tekst"),
    NU(248, u"148b",
       u"PIT37.PIT36PIT37.PIT36PIT37_InforOZalacznikachDaneMalzonka.PIT36PIT37_"
       u"ppImieNazwiskoMalzonka.Tekst"),
    NU(249, u"148c",
       u"PIT37.PIT36PIT37.PIT36PIT37_InforOZalacznikachDaneMalzonka.PIT36PIT37_ppUSMalzonka.Tekst"),
    N(149, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_Podpis.Tekst",
      u"Podatnik.PITSkala_PodpisMalzonkow.PITSkala_PodpisOsoby.*1"),
    N(150, u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_Podpis.Tekst",
      u"Malzonek.PITSkala_PodpisMalzonkow.PITSkala_PodpisOsoby.*1"),
    N(151, u"PIT37.PIT36PIT37.PIT36PIT37_ImieNazwiskoPelnomocnika.Tekst",
      u"PITSkala_ImieINazwiskoPelnomocnika"),
};

} // namespace

// Gives the rest of the program its way to the rows above, which sit in an unnamed namespace and
// so cannot be named from another source file. When changing a row, keep its neighbours in place:
// inserting an entry between 38b and its two BIT rows would leave the options ZJednegoSP and
// ZWieluSP standing under the wrong entry. In each such pair, option 1 carries a DefaultRule and
// option 2 carries none. A change to a taxpayer income row usually needs its twin 31 numbers
// later, as with 42 and 73. Entry numbers need not match the printed label: number 249 is labelled
// 148c, and 600 is labelled 3. Nr dok.
const FieldMap& PIT37FieldMap() {
    // The map is built on the first call and reused afterwards; C++ guarantees that this happens
    // once even if several threads make the first call together. Building it here rather than at
    // namespace scope also keeps it usable from other static initialisers, whatever order the
    // source files are initialised in. The second argument is the root shared by the full paths in
    // the table, so entry 5 has PIT37.PIT36PIT37 followed by Rok.Rok; a new row should start with
    // the same root, and renaming the root means changing the rows too. The row array has static
    // storage, so it lasts as long as the program does.
    static const FieldMap map{u"PIT-37", u"PIT37.PIT36PIT37", kPIT37Rows};
    // Every call returns the same const object, so callers can hold on to the reference and must
    // not try to free it. It stays valid until static objects are destroyed at exit. A static
    // object constructed before the first call is destroyed after the map, so its destructor must
    // not use this reference.
    return map;
}

} // namespace vimo::transfer::maps
