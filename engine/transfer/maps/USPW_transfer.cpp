#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/SubfieldRows.h"
#include "engine/transfer/maps/YearMaps.h"

namespace vimo::transfer::maps {
namespace {

// One map for the three kinds of payment order. The amount's two choices are its subfields
// 05a and 05b (1005 and 2005: the amount is registered as 5, shown as "05"), each followed by
// its two bits; a new order starts with the full amount in words chosen. Field 06 is
// registered as 26, its subfields as 1026 and 2026; 14a and 14b are 14 and 15. The 2015 order
// names the two choices "05.a" and "05.b" without bits or a preset, registers 06 as 6 with
// "06.a" and "06.b", and shows 14 and 15 as "14.a" and "14.b".
constexpr FieldMapRow kUSPWRows[] = {
    NU(1, u"01", u"USPW.USPW_US1.Tekst"),
    NU(2, u"02", u"USPW.USPW_US2.Tekst"),
    NU(3, u"03", u"USPW.USPW_NrRachunku.Tekst"),
    NU(5, u"05", u"USPW.USPW_Kwota.Kwota"),
    Only2016(S(u"05a", u"USPW.USPW_Kwota.USPW_ppFormaPlatnosci")),
    Only2016(
        BIT(u"1", u"USPW.USPW_Kwota.USPW_ppFormaPlatnosci.PrzelewKwotyDoOrganuPodatk.Logiczny")),
    Only2016(
        BIT(u"2", u"USPW.USPW_Kwota.USPW_ppFormaPlatnosci.WplataKwotyDoOrganuPodatk.Logiczny")),
    Only2016(S(u"05b", u"USPW.USPW_Kwota.USPW_ppZapisKwotySlownie")),
    Only2016(
        BIT(u"1", u"USPW.USPW_Kwota.USPW_ppZapisKwotySlownie.TrzyliterowaKwotaSlownie.Logiczny")),
    Only2016(BIT(u"2", u"USPW.USPW_Kwota.USPW_ppZapisKwotySlownie.PelnaKwotaSlownie.Logiczny",
                 DefaultRule::Always)),
    Only2015(S(u"05.a", u"USPW.USPW_Kwota.USPW_ppFormaPlatnosci.Wyliczeniowy")),
    Only2015(S(u"05.b", u"USPW.USPW_Kwota.USPW_ppZapisKwotySlownie.Wyliczeniowy")),
    Only2016(NU(26, u"06", u"USPW.USPW_NrRachunkuLubKwotaSlownie.Tekst")),
    Only2016(SU(u"1026", u"06a rach.",
                u"USPW.USPW_NrRachunkuLubKwotaSlownie.USPW_ppNrRachunkuZobowiazanego.Tekst")),
    Only2016(SU(u"2026", u"06b kwota",
                u"USPW.USPW_NrRachunkuLubKwotaSlownie.USPW_ppKwotaSlownie.Tekst")),
    Only2015(NU(6, u"06", u"USPW.USPW_NrRachunkuLubKwotaSlownie.Tekst")),
    Only2015(
        S(u"06.a", u"USPW.USPW_NrRachunkuLubKwotaSlownie.USPW_ppNrRachunkuZobowiazanego.Tekst")),
    Only2015(S(u"06.b", u"USPW.USPW_NrRachunkuLubKwotaSlownie.USPW_ppKwotaSlownie.Tekst")),
    NU(7, u"07", u"USPW.USPW_Nazwa1.Tekst"),
    NU(8, u"08", u"USPW.USPW_Nazwa2.Tekst"),
    NU(9, u"09", u"USPW.USPW_Identyfikator.Tekst"),
    NU(10, u"10", u"USPW.USPW_TypIdentyfikatora.Tekst"),
    NU(11, u"11", u"USPW.USPW_Okres.Tekst"),
    NU(12, u"12", u"USPW.USPW_SymbolFormularza.Tekst"),
    NU(13, u"13", u"USPW.USPW_IdentyfikacjaZobowiazania.Tekst"),
    Only2016(NU(14, u"14a", u"USPW.USPW_PieczecDataPodpisZobowiazanego.USPW_ppData.Data")),
    Only2016(NU(15, u"14b", u"USPW.USPW_PieczecDataPodpisZobowiazanego.USPW_ppPodpis.Tekst")),
    Only2015(NU(14, u"14.a", u"USPW.USPW_PieczecDataPodpisZobowiazanego.USPW_ppData.Data")),
    Only2015(NU(15, u"14.b", u"USPW.USPW_PieczecDataPodpisZobowiazanego.USPW_ppPodpis.Tekst")),
};

} // namespace

const FieldMap& USPWFieldMap() {
    static const YearFieldMap maps{u"USPW", u"USPW", kUSPWRows};
    return maps.current();
}

void RegisterUSPWItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    static const SplitFieldMap split(USPWFieldMap());
    split.run(calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
