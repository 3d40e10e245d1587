/*
 * Keeps the fixed facts about each form version in one table and finds a row by its unit name.
 * RegisterModule takes the two flags, the registration kind and, for WithSymbol, the project
 * symbol from the row; AnswerInfo later serves captions, topic texts and the valid-from date from
 * the same row. The unit text is what joins a module's source to its row, so the name passed at
 * registration, the one in its TModuleSpec and the one here must agree. The rows do not change
 * after they are built, so the lookups share no changing state.
 */
#include "desktop/calc/modules/ModuleProtocol.h"

#include "platform/TextCodec.h"

namespace vimo::calc::modules {

// Unit, calculator class, codes 1, 201, 202, 2, 14 and 13, flags A and O, registration, code 4
// and code 36, in the order the modules register.
const std::vector<TModuleRow>& ModuleTable() {
    // Values are matched to TModuleRow by position: swapping two neighbouring texts, or the two
    // flags, still compiles and gives wrong answers. An unused text must stay as an empty literal
    // to hold its place. Long captions are adjacent literals that the language joins, so a part
    // needs its own space at a word break. The views do not own their text, so rows must come from
    // literals, not temporary strings. In P28_19A, 191 is code14, then come the topic, true and
    // false for the flags, and 0 for code36. PackedDate(2016, 1, 1) is 2016 * 65536 + 256 + 1 =
    // 132120833.
    static const std::vector<TModuleRow> rows{
        {u"USP1_3", u"TPolaFormulUSPW1_3", u"USP1_3", u"USP1_3", u"USPW", u"USPW", 20,
         u"Przelewy;Dowody wplaty", false, false, TRegistration::WithSymbol,
         u"USPW(1 odc.)Polecenie przelewu/wpłaty na rachunek organu podatkowego (dla drukarek "
         u"igłowych)",
         0},
        {u"USP5_3", u"TPolaFormulUSPW2_3", u"USP5_3", u"USP5_3", u"USPW", u"USPW", 20,
         u"Przelewy;Dowody wplaty", false, false, TRegistration::WithSymbol,
         u"USPW(1 odc.)Polecenie przelewu/wpłaty na rachunek organu podatkowego (dla drukarek "
         u"igłowych)",
         0},
        {u"P16A_9", u"TPolaFormulPIT16A_9", u"PIT16A_9", u"P16A_9", u"PIT-16A", u"PIT16A", 90,
         u"Podatek dochodowy - PIT\\Deklaracje", true, true, TRegistration::Plain,
         u"PIT-16A(9)(od 2015) Deklaracja o wysokości składki na ubezpieczenie zdrowotne, "
         u"zapłaconej i odliczonej od karty podatkowej w poszczególnych miesiącach roku "
         u"podatkowego",
         0},
        {u"P19A_8", u"TPolaFormulPIT19A_8", u"PIT19A_8", u"P19A_8", u"PIT-19A", u"PIT19A", 80,
         u"Podatek dochodowy - PIT\\Deklaracje", true, true, TRegistration::Plain,
         u"PIT-19A(8)(od 2015) Deklaracja o wysokości składki na ubezpieczenie zdrowotne, "
         u"zapłaconej i odliczonej od karty podatkowej w poszczególnych miesiącach roku "
         u"podatkowego",
         0},
        {u"P28_19A", u"TPolaFormulPIT28_19A", u"P28_19A", u"P28_19A", u"PIT-28", u"PIT28", 191,
         u"Podatek dochodowy - PIT\\Deklaracje", true, false, TRegistration::Plain,
         u"PIT-28(19)(za 2016) Zeznanie o wysokości uzyskanego przychodu, wysokości dokonanych "
         u"odliczeń i należnego ryczałtu od przychodów ewidencjonowanych",
         0},
        {u"P28A_16A", u"TPolaformulP28A_16A", u"P28A_16A", u"P28A_16A", u"PIT-28/A", u"PIT28A", 161,
         u"Podatek dochodowy - PIT\\Załączniki", true, false, TRegistration::Plain,
         u"PIT-28/A(16)(za 2016) Informacja o przychodach podatnika z działalności prowadzonej na "
         u"własne nazwisko oraz z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o "
         u"podobnym charakterze",
         0},
        {u"P28B_14", u"TPolaformulP28B_14", u"P28B_14", u"P28B_14", u"PIT-28/B", u"PIT28B", 140,
         u"Podatek dochodowy - PIT\\Załączniki", true, false, TRegistration::Plain,
         u"PIT-28/B(14)(za 2016) Informacja o przychodach podatnika z działalności prowadzonej w "
         u"formie spółki (spółek) osób fizycznych",
         0},
        {u"PITD_26", u"TPolaFormulPITD_26", u"PITD_26", u"PITD_26", u"PIT/D", u"PITD", 260,
         u"Podatek dochodowy - PIT\\Załączniki", true, false, TRegistration::Plain,
         u"PIT/D(26)(za 2016) Informacja o odliczeniu wydatków mieszkaniowych w roku podatkowym",
         0},
        {u"PIT2K_8B", u"TPolaformulPIT2K_8B", u"PIT2K_8B", u"PIT2K_8B", u"", u"PIT2K", 82,
         u"Podatek dochodowy - PIT\\Oświadczenia", false, false, TRegistration::Plain,
         u"PIT-2K(8) Oświadczenie o wysokości wydatków związanych z inwestycją służącą "
         u"zaspokojeniu potrzeb mieszkaniowych",
         0},
        {u"pito_22", u"TPolaFormulpito_22", u"PITO_22", u"PITO_22", u"", u"PITO", 220,
         u"Podatek dochodowy - PIT\\Załączniki", true, false, TRegistration::Plain,
         u"PIT/O(22)(za 2016r) Informacja o odliczeniach od dochodu (przychodu) i od podatku w "
         u"roku podatkowym",
         0},
        {u"PIT36_23", u"TPolaFormulPIT36_23", u"PIT36_23", u"PIT36_23", u"PIT-36", u"PIT36", 230,
         u"Podatek dochodowy - PIT\\Deklaracje", false, false, TRegistration::Plain,
         u"PIT-36(23)(za 2016) Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) w "
         u"roku podatkowym",
         0},
        {u"P36l_12", u"TPolaFormulPIT36L_12", u"P36L_12", u"P36L_12", u"PIT-36L", u"PIT36L", 120,
         u"Podatek dochodowy - PIT\\Deklaracje", true, false, TRegistration::Plain,
         u"PIT-36L(12)(za 2016) Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) w "
         u"roku podatkowym",
         0},
        {u"PIT37_23", u"TPolaFormulPIT37_23", u"PIT37_23", u"PIT37_23", u"PIT-37", u"PIT37", 230,
         u"Podatek dochodowy - PIT\\Deklaracje", false, false, TRegistration::Plain,
         u"PIT-37(23)(za 2016) Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) w "
         u"roku podatkowym",
         0},
        {u"PIT38_11A", u"TPolaFormulPIT38_11A", u"PIT38_11A", u"P38_11A", u"", u"PIT38", 111,
         u"Podatek dochodowy - PIT\\Deklaracje", true, false, TRegistration::Plain,
         u"PIT-38(11)(za 2016) Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) w "
         u"roku podatkowym",
         0},
        {u"PIT39_7A", u"TPolaFormulPIT39_7A", u"PIT39_7A", u"PIT39_7A", u"PIT-39", u"PIT39", 71,
         u"Podatek dochodowy - PIT\\Deklaracje", false, false, TRegistration::Plain,
         u"PIT-39(7)(za 2016) Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) w "
         u"roku podatkowym",
         0},
        {u"Pcfc_2", u"TPolaFormulPITCFC_2", u"PCFC_2", u"Pcfc_2", u"PIT-CFC", u"PCFC", 20,
         u"Podatek dochodowy - PIT\\Deklaracje", true, false, TRegistration::Plain,
         u"PIT-CFC(2)(od 2016 e-dek) Zeznanie o wysokości osiągniętego dochodu z zagranicznej "
         u"spółki kontrolowanej przez podatnika podatku dochodowego od osób fizycznych "
         u"(e-deklaracje)",
         PackedDate(2016, 1, 1)},
        {u"PITZG_5B", u"TPolaFormulPITZG_5B", u"PITZG_5B", u"PITZG_5B", u"PIT/ZG", u"PITZG", 52,
         u"Podatek dochodowy - PIT\\Załączniki", false, false, TRegistration::Plain,
         u"PIT/ZG(5)(za 2016) Informacja o wysokości dochodów z zagranicy i zapłaconym podatku", 0},
        {u"PITb_14A", u"TPolaFormulPITB_14A", u"PITB_14A", u"PITB_14A", u"PIT/B", u"PITB", 141,
         u"Podatek dochodowy - PIT\\Załączniki", true, false, TRegistration::Plain,
         u"PIT/B(14)(za 2016) Informacja o wysokości dochodu (straty) z pozarolniczej działalności "
         u"gospodarczej",
         0},
        {u"PITZ_6A", u"TPolaFormulPITZ_6A", u"PITZ_6A", u"PITZ_6A", u"", u"PITZ", 61,
         u"Podatek dochodowy - PIT\\Załączniki", true, false, TRegistration::Plain,
         u"PIT/Z(6)(za 2016) Informacja o wysokości dochodu (straty) z pozarolniczej działalności "
         u"gospodarczej, prowadzonej przez podatników korzystających ze zwolnienia na podstawie "
         u"art.44 ust.7a  ustawy",
         0},
        {u"SSER_5", u"TPolaFormulSSER_5", u"SSER_5", u"SSER_5", u"SSE-R", u"SSER", 50,
         u"Podatek dochodowy - PIT\\Załączniki", true, false, TRegistration::Plain,
         u"SSE-R(5)(za 2016) Rozliczenie podatku dochodowego od dochodów osiąganych z tytułu "
         u"prowadzonej działalności na terenie specjalnej strefy ekonomicznej na podstawie "
         u"zezwolenia.",
         0},
        {u"SSEA_2", u"TPolaFormulSSEA_2", u"SSEA_2", u"SSEA_2", u"SSE/A", u"SSEA", 10,
         u"Podatek dochodowy - PIT\\Załączniki", true, false, TRegistration::Plain,
         u"SSE/A(2)(za 2016) ", 0},
        {u"SERA_3", u"TPolaFormulSERA_3", u"SERA_3", u"SERA_3", u"SSE/RA", u"SERA", 10,
         u"Podatek dochodowy - PIT\\Załączniki", true, false, TRegistration::Plain,
         u"SSE/RA(3)(za 2016) ", 0},
        {u"PITM_7A", u"TPolaFormulPITM_7A", u"PITM_7A", u"PITM_7A", u"", u"PITM", 71,
         u"Podatek dochodowy - PIT\\Załączniki", true, false, TRegistration::Plain,
         u"PIT/M(7)(za 2016) Informacja o dochodach małoletnich dzieci, podlegających łącznemu "
         u"opodatkowaniu z dochodami rodziców w roku podatkowym",
         0},
        {u"PITDS_1", u"TPolaFormulPITDS_1", u"PITDS_1", u"PITDS_1", u"PIT/DS", u"PITDS", 10,
         u"Podatek dochodowy - PIT\\Załączniki", true, false, TRegistration::Plain,
         u"PIT/DS(1)(za 2016) Informacja o wysokości dochodu (straty) z działów specjalnych "
         u"produkcji rolnej (e-deklaracje)",
         0},
        {u"PITBR_1", u"TPolaFormulPITBR_1", u"PITBR_1", u"PITBR_1", u"", u"PITBR", 10,
         u"Podatek dochodowy - PIT\\Załączniki", true, false, TRegistration::Plain,
         u"PIT/BR(1)(za 2016) Informacja o odliczeniu od podstawy obliczenia podatku kosztów "
         u"uzyskania przychodów poniesionych na działalność badawczo-rozwojową (e-deklaracje)",
         PackedDate(2016, 4, 2)},
        {u"Zap3_3", u"TPolaFormulZap3_3", u"ZAP3_3", u"ZAP3_3", u"ZAP-3", u"ZAP3", 30,
         u"Zgłoszenie ZAP", true, false, TRegistration::Plain,
         u"ZAP-3(3) Zgłoszenie aktualizacyjne osoby fizycznej będącej podatnikiem",
         PackedDate(2014, 12, 1)},
        {u"Orzu_2b", u"TPolaFormulORDZU_2B", u"ORZU_2B", u"Orzu_2B", u"ORD-ZU", u"ORZU", 22,
         u"Pozostałe", true, false, TRegistration::Plain,
         u"ORD-ZU(2) Uzasadnienie przyczyn korekty deklaracji", 0},
        {u"UPOA_4", u"TPolaFormulUPOA_4", u"UPOA_4", u"UPOA_4", u"UPO-A", u"UPO", 10, u"Pozostałe",
         false, false, TRegistration::Plain,
         u"UPOA(4) Urzędowe poświadczenie odbioru dokumentu elektronicznego", 0},
        {u"UPOB_4", u"", u"UPOB_4", u"UPOB_4", u"UPO-B", u"UPO", 10, u"Pozostałe", false, false,
         TRegistration::InfoOnly,
         u"UPOB(4) Urzędowe poświadczenie odbioru dokumentu elektronicznego", 0},
        {u"sprof_1", u"TPolaFormulSPROF_1", u"SPROF_1", u"SPROF_1", u"SPR/MT OF", u"SPROF", 10,
         u"Pozostałe", true, false, TRegistration::Plain,
         u"SPR/MT OF(1) Sprawozdanie o realizacji uznanej metody ustalania ceny transakcyjnej dla "
         u"celów podatku dochodowego od osób fizycznych (e-deklaracje)",
         0},
    };
    // The table is a static local, built on the first call and only once, even when threads arrive
    // together. That makes it usable while other files are still initialising their own statics.
    // Callers get a reference to this one table, so row addresses stay the same while the program
    // runs. Turning the return type into a value would copy the rows on each call and leave
    // ModuleRow handing out a pointer into a copy that is already gone.
    return rows;
}

// The key is the unit, not the project symbol or the short name. Unit "P16A_9" has the project
// symbol "PIT16A_9", and a search for that symbol finds nothing. The short name could not serve as
// a key because rows share it: both transfer forms have "USPW", and UPOA_4 and UPOB_4 both have
// "UPO". The search walks the rows one by one, which is cheap for 30 rows even though AnswerInfo
// repeats it for each question.
const TModuleRow* ModuleRow(std::u16string_view unit) {
    // The loop variable has to be a reference, because its address is returned: with a copy the
    // pointer would dangle once the function ends. Rows are tried in table order and the first
    // match wins, so a second row with the same unit would never be found. When a new version is
    // added, its unit must therefore differ from the existing ones under the sameTextAscii
    // comparison.
    for (const TModuleRow& r : ModuleTable())
        if (sameTextAscii(r.unit, unit))
            return &r;
    // An unknown unit is no error here, and the callers stay quiet as well: RegisterModule returns
    // without registering anything, and AnswerInfo answers nil for each code. A misspelt unit
    // therefore shows up as a form that is absent or gives no captions, not as a message. A new
    // caller must test for null before it reads the row.
    return nullptr;
}

} // namespace vimo::calc::modules
