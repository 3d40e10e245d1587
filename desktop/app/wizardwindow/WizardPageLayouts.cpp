/*
 * Describes, as constant tables, what the wizard's choice pages offer: return buttons with
 * captions, and roll-out sections made of groups of annex buttons. The tables nest and are defined
 * from the inside out: a section refers to its groups, a group to its annexes, and a page part
 * joins the returns with the sections. A group starts with the comma-separated names of the
 * buttons it goes with, which must match names used in the other tables. The accessors at the end
 * hand out these tables unchanged, and two lookups add the hint for a count field and the text of
 * a step.
 */
#include "desktop/app/wizardwindow/WizardPageLayouts.h"

#include <array>
#include <string>

namespace vimo::app {
namespace {

// clang-format off
constexpr TPageReturn kTaxpayerReturns[] = {
    {"b_PIT36", u"<- Podatek progresywny (wg skali podatkowej)"},
    {"b_PIT37", u"<- Dla osób nieuzyskujących dochodów\r\n    z działalności gospodarczej..."},
    {"b_PIT36L", u"<- Podatek liniowy 19%"},
    {"b_PIT28DG", u"<- Działalność gospodarcza\r\n    i/lub najem na zasadzie ryczałtu"},
    {"b_PIT28N", u"<- Tylko najem na zasadzie ryczałtu"},
    {"b_PIT38", u"<- Dochody z papierów wartościowych"},
    {"b_PIT39", u"<- Dochody ze zbycia nieruchomości\n     i praw majątkowych"},
    {"b_PIT16A", u"<- Karta podatkowa - deklaracja\n     o składkach na ubezpieczenie zdrowotne"},
    {"b_PIT19A", u"<- Osoby duchowne - deklaracja\n     o składkach na ubezpieczenie zdrowotne"},
    {"b_PITCFC", u"<- Dochody z zagranicznej spółki\n     kontrolowanej przez podatnika"},
};

// Has one button fewer than the taxpayer's table: there is no "b_PIT28DG", and "b_PIT28N" stands
// for PIT-28 as a whole. The shared groups below still work here because wherever they list
// "b_PIT28DG" they list "b_PIT28N" as well.
constexpr TPageReturn kSeparatelyReturns[] = {
    {"b_PIT36", u"<- Podatek progresywny (wg skali podatkowej)"},
    {"b_PIT37", u"<- Dla osób nieuzyskujących dochodów\r\n    z działalności gospodarczej..."},
    {"b_PIT36L", u"<- Podatek liniowy 19%"},
    {"b_PIT28N", u"<- Ryczałt"},
    {"b_PIT38", u"<- Dochody z papierów wartościowych"},
    {"b_PIT39", u"<- Dochody ze zbycia nieruchomości\n     i praw majątkowych"},
    {"b_PIT16A", u"<- Karta podatkowa - deklaracja\n     o składkach na ubezpieczenie zdrowotne"},
    {"b_PIT19A", u"<- Osoby duchowne - deklaracja\n     o składkach na ubezpieczenie zdrowotne"},
    {"b_PITCFC", u"<- Dochód z zagranicznej spółki\n     kontrolowanej przez podatnika"},
};

// Section 1: deductions.
constexpr TPageAnnex kTpHousing[] = {
    {"b_PITD", u"- Informacja o odliczeniach od dochodu i podatku\r\n  wydatków mieszkaniowych{o}."},
};
// Goes with "b_PITD", itself an annex of the group before, so the chain runs from a return through
// PIT/D to PIT-2K.
constexpr TPageAnnex kTpFirstDeduction[] = {
    {"b_PIT2K", u"- Składany przy <b>pierwszym</b> odliczeniu odsetek\r\n  od kredytu mieszkaniowego (ulga odsetkowa)."},
};
// PIT/O has two buttons on this page, "b_PITO36" here and "b_PITO28" below, so that the two kinds
// of return keep separate counts. Their count hints differ too: this one speaks of donations and
// children, the other of donations alone.
constexpr TPageAnnex kTpPitoScale[] = {
    {"b_PITO36", u"- Załącznik do <b>PIT-36</b> lub <b>PIT-37</b>{o}", u"<- Ile PIT/O"},
};
constexpr TPageAnnex kTpPito28[] = {
    {"b_PITO28", u"- Załącznik do <b>PIT-28</b>{o}", u"<- Ile PIT/O"},
};
// Fields are filled by position, so the first row has to spell out an empty third and a false
// fourth field to reach the fifth.
constexpr TPageGroup kTpDeductions[] = {
    {"b_PIT28DG,b_PIT28N,b_PIT36,b_PIT37", kTpHousing, {}, false, u"Odliczenia mieszkaniowe (wspólne)"},
    {"b_PITD", kTpFirstDeduction},
    {"b_PIT36,b_PIT37", kTpPitoScale},
    {"b_PIT28DG,b_PIT28N", kTpPito28},
};

// Section 2: business and special branches of farming.
constexpr TPageAnnex kTpBusiness36[] = {
    {"b_PITB36", u"- Załącznik do <b>PIT-36</b>{o}", u"<- Ile PIT/B"},
    {"b_PITDS36", u"- Załącznik do <b>PIT-36</b>{o}", u"<- Ile PIT/DS"},
};
// The plain names "b_PITB" and "b_PITDS" belong to PIT-36L; the PIT-36 ones carry the ending 36.
// Mixing them up would tie an annex to the wrong return.
constexpr TPageAnnex kTpBusiness36L[] = {
    {"b_PITB", u"- Załącznik do <b>PIT-36L</b>{o}", u"<- Ile PIT/B"},
    {"b_PITDS", u"- Załącznik do <b>PIT-36L</b>{o}", u"<- Ile PIT/DS"},
};
// Goes with either PIT/B button, so these two annexes hang on an annex and not directly on a
// return.
constexpr TPageAnnex kTpBusinessPitb[] = {
    {"b_PITZ", u"- Dodatkowa informacja o działalności\r\n  objętej zwolnieniem."},
    {"b_PITBR", u"- Ulga badawczo-rozwojowa", u"<- Ile PIT/BR"},
};
constexpr TPageAnnex kTpBusiness28[] = {
    {"b_PIT28A", u"- Informacja o przychodach z działalności{o}", u"<- Ile PIT-28/A"},
    {"b_PIT28B", u"- Informacja o przychodach ze spółek{o}", u"<- Ile PIT-28/B"},
};
// The captions are empty because the group's title speaks for all three buttons. In these tables a
// group whose fourth field is true has annexes without captions, and the other groups have
// captions.
constexpr TPageAnnex kTpSprmt[] = {
    {"b_SPRMT_PIT28", u""},
    {"b_SPRMT_PIT36", u""},
    {"b_SPRMT_PIT36L", u""},
};
constexpr TPageGroup kTpBusiness[] = {
    {"b_PIT36", kTpBusiness36},
    {"b_PIT36L", kTpBusiness36L},
    {"b_PITB,b_PITB36", kTpBusinessPitb},
    {"b_PIT28DG,b_PIT28N", kTpBusiness28},
    {"", kTpSprmt, u"SPR/MT - sprawozdanie o przychodach z działów spec. produkcji rolnej:", true},
};

// Section 3: special economic zones.
constexpr TPageAnnex kTpZone[] = {
    {"b_SSER", u"- Informacja o działalności w specjalnej\r\n  strefie ekonomicznej{o}"},
};
// A second level: these annexes go with "b_SSER", which in turn goes with PIT-36 alone. A page
// without PIT-36 therefore has no way into this section.
constexpr TPageAnnex kTpZoneAnnexes[] = {
    {"b_SSERA", u"- Zwolnienia w strefie (działalność własna)", u"<- Ile SSE-R/A"},
    {"b_SSEA", u"- Zwolnienia w strefie (udziały w spółkach)", u"<- Ile SSE/A"},
};
constexpr TPageGroup kTpZones[] = {
    {"b_PIT36", kTpZone},
    {"b_SSER", kTpZoneAnnexes},
};

// Section 4: foreign income, children's income.
constexpr TPageAnnex kTpForeign36[] = {
    {"b_PITM", u"- Informacja o dochodach małoletnich dzieci{o}"},
    {"b_PITZG", u"- Załącznik do <b>PIT-36</b>{o}", u"<- Ile PIT/ZG"},
};
// Each return that can report foreign income has its own PIT/ZG button and count. The one without
// a number, "b_PITZG", belongs to PIT-36; the others end in 36L, 38 and 39.
constexpr TPageAnnex kTpForeign36L[] = {
    {"b_PITZG36L", u"- Załącznik do <b>PIT-36L</b>{o}", u"<- Ile PIT/ZG"},
};
constexpr TPageAnnex kTpForeign38[] = {
    {"b_PITZG38", u"- Załącznik do <b>PIT-38</b>{o}", u"<- Ile PIT/ZG"},
};
constexpr TPageAnnex kTpForeign39[] = {
    {"b_PITZG39", u"- Załącznik do <b>PIT-39</b>{o}", u"<- Ile PIT/ZG"},
};
constexpr TPageGroup kTpForeign[] = {
    {"b_PIT36", kTpForeign36},
    {"b_PIT36L", kTpForeign36L},
    {"b_PIT38", kTpForeign38},
    {"b_PIT39", kTpForeign39},
};

// Section 5: notification, corrections, receipt, payment.
constexpr TPageAnnex kTpZap3[] = {
    {"b_ZAP3", u"- Zgłoszenie aktualizacyjne danych podatnika{o}"},
};
constexpr TPageAnnex kTpReceipt[] = {
    {"b_UPOA", u"- Urzędowe poświadczenie odbioru - do każdego\r\n  wybranego zeznania i zgłoszenia"},
};
constexpr TPageAnnex kTpPayment[] = {
    {"b_Prz", u"- Polecenie przelewu / wpłaty podatku\r\n  do każdego wybranego zeznania"},
};
// There is one button for each form, not for each return button: "b_ORDZU_PIT28" serves both
// "b_PIT28DG" and "b_PIT28N", which is why nine buttons answer to ten returns.
constexpr TPageAnnex kTpCorrections[] = {
    {"b_ORDZU_PIT16A", u""}, {"b_ORDZU_PIT19A", u""}, {"b_ORDZU_PIT28", u""},
    {"b_ORDZU_PIT36", u""},  {"b_ORDZU_PIT36L", u""}, {"b_ORDZU_PIT37", u""},
    {"b_ORDZU_PIT38", u""},  {"b_ORDZU_PIT39", u""},  {"b_ORDZU_PITCFC", u""},
};
// The two long lists look alike but are not interchangeable. The receipt's has PIT-16A, PIT-19A
// and ZAP-3 but not PIT/CFC; the payment's has PIT/CFC but none of those three. A new return
// button has to be entered in each list it belongs to.
constexpr TPageGroup kTpOther[] = {
    {"", kTpZap3, u"Zgłoszenie:"},
    {"b_PIT16A,b_PIT19A,b_PIT28DG,b_PIT28N,b_PIT36,b_PIT36L,b_PIT37,b_PIT38,b_PIT39,b_ZAP3", kTpReceipt,
     u"Do każdego zeznania:"},
    {"b_PIT28DG,b_PIT28N,b_PIT36,b_PIT36L,b_PIT37,b_PIT38,b_PIT39,b_PITCFC", kTpPayment,
     u"Do każdego zeznania z podatkiem:"},
    {"", kTpCorrections, u"ORD-ZU - uzasadnienie przyczyn korekty zeznania:", true},
};

// The numbers in the names do not follow the order on the page: the second section is "JvRollOut4"
// and the fourth "JvRollOut2". On the joint page the same names stand for other sections, so a
// name identifies a section only together with its page. The user sees the digit after '&' in the
// caption.
constexpr TPageSection kTaxpayerSections[] = {
    {"JvRollOut1", u"&1. Odliczenia - PIT/D, PIT-2K, PIT/O", kTpDeductions},
    {"JvRollOut4", u"&2. Działalność gospodarcza i działy spec. prod. rolnej - PIT/B, PIT/BR, PIT/DS, PIT/Z, PIT-28/A, PIT-28/B, SPR/MT", kTpBusiness},
    {"JvRollOut6", u"&3. Działalność gospodarcza na terenie specjalnej strefy ekonomicznej - SSE", kTpZones},
    {"JvRollOut2", u"&4. Dochody zagraniczne, dochody dzieci - PIT/ZG, PIT/M", kTpForeign},
    {"JvRollOut5", u"&5. Zgłoszenie ZAP-3, Uzasadnienie korekty ORD-ZU, UPO, Przelew / wpłata podatku", kTpOther},
};

const TPagePart kTaxpayerPart = {u" Wybierz zeznanie(a) podatkowe:", kTaxpayerReturns, kTaxpayerSections};

// Each spouse's part of the separately page: the taxpayer's sections, the fifth one captioned
// without the receipt its buttons still hold.
constexpr TPageSection kSeparatelySections[] = {
    kTaxpayerSections[0],
    kTaxpayerSections[1],
    kTaxpayerSections[2],
    kTaxpayerSections[3],
    {"JvRollOut5", u"&5. Zgłoszenie ZAP-3, Uzasadnienie korekty ORD-ZU, Przelew / wpłata podatku", kTpOther},
};

// The jointly page.
constexpr TPageReturn kJointReturns[] = {
    {"b_PIT36_w", u"<- Podatek progresywny (wg skali podatkowej)"},
    {"b_PIT37_w", u"<- Dla osób nieuzyskujących dochodów\r\n    z działalności gospodarczej..."},
};

// On the joint page the ending tells whose form it is: "_p" the taxpayer's, "_m" the spouse's,
// "_w" the joint one. PIT/CFC has a count label here, while on the taxpayer's page it is a plain
// return button without one.
constexpr TPageAnnex kJtFurtherTaxpayer[] = {
    {"b_PIT28N_p", u"<- Ryczałt (najem) podatnika"},
    {"b_PIT38_p", u"<- Dochody podatnika z papierów wartościowych"},
    {"b_PIT39_p", u"<- Zbycie nieruchomości i praw przez podatnika"},
    {"b_PITCFC_p", u"<- Zagraniczna spółka kontrolowana", u"<- Ile PIT/CFC"},
};
constexpr TPageAnnex kJtFurtherSpouse[] = {
    {"b_PIT28N_m", u"<- Ryczałt (najem) małżonka"},
    {"b_PIT38_m", u"<- Dochody małżonka z papierów wartościowych"},
    {"b_PIT39_m", u"<- Zbycie nieruchomości i praw przez małżonka"},
    {"b_PITCFC_m", u"<- Zagraniczna spółka kontrolowana", u"<- Ile PIT/CFC"},
};
// Both groups go with the joint returns, so one person's own PIT-38 or PIT-28 is an addition to
// PIT-36 or PIT-37 on this page.
constexpr TPageGroup kJtFurther[] = {
    {"b_PIT36_w,b_PIT37_w", kJtFurtherTaxpayer, u"Zeznania PODATNIKA:"},
    {"b_PIT36_w,b_PIT37_w", kJtFurtherSpouse, u"Zeznania MAŁŻONKA:"},
};
// Kept out of kJointSections and handed out by JointlyFurtherReturns, although its caption
// continues the same numbering with 0.
constexpr TPageSection kJointFurtherSections[] = {
    {"JvRollOut0", u"&0. Dodatkowe zeznania - PIT-38, PIT-39, PIT-28 i PIT-CFC", kJtFurther, true},
};

constexpr TPageAnnex kJtHousing[] = {
    {"b_PITD_w", u"- Wspólne odliczenia wydatków mieszkaniowych"},
};
constexpr TPageAnnex kJtFirstDeduction[] = {
    {"b_PIT2K_w", u"- Składany przy <b>pierwszym</b> odliczeniu odsetek\r\n  od kredytu mieszkaniowego (ulga odsetkowa)."},
};
// The three PIT/O buttons of this page end in "_w", "_wp" and "_wm". CountFieldHint depends on
// these endings to tell the joint return's PIT/O from that of a spouse's PIT-28.
constexpr TPageAnnex kJtPitoJoint[] = {
    {"b_PITO_w", u"- Załącznik do <b>wspólnego zeznania</b>", u"<- Ile PIT/O"},
};
constexpr TPageAnnex kJtPito28Taxpayer[] = {
    {"b_PITO28_wp", u"- Załącznik do <b>PIT-28 PODATNIKA</b>", u"<- Ile PIT/O"},
};
constexpr TPageAnnex kJtPito28Spouse[] = {
    {"b_PITO28_wm", u"- Załącznik do <b>PIT-28 MAŁŻONKA</b>", u"<- Ile PIT/O"},
};
// Housing deductions go with the joint return or with either person's PIT-28, but PIT/O is split:
// one button for the joint return and one for the PIT-28 of each person.
constexpr TPageGroup kJtDeductions[] = {
    {"b_PIT28N_m,b_PIT28N_p,b_PIT36_w,b_PIT37_w", kJtHousing},
    {"b_PITD_w", kJtFirstDeduction},
    {"b_PIT36_w,b_PIT37_w", kJtPitoJoint},
    {"b_PIT28N_p", kJtPito28Taxpayer},
    {"b_PIT28N_m", kJtPito28Spouse},
};

// Both persons' annexes stand in one group because they go with the same joint PIT-36. The SPR/MT
// rows have no count, so an empty third field is needed to reach the fourth.
constexpr TPageAnnex kJtBusinessJoint[] = {
    {"b_PITB_p", u"- PIT/B <b>podatnika</b>", u"<- Ile PIT/B"},
    {"b_PITB_m", u"- PIT/B <b>małżonka</b>", u"<- Ile PIT/B"},
    {"b_PITDS_p", u"- PIT/DS <b>podatnika</b>", u"<- Ile PIT/DS"},
    {"b_PITDS_m", u"- PIT/DS <b>małżonka</b>", u"<- Ile PIT/DS"},
    {"b_SPRMT_PIT36_p", u"- Sprawozdanie <b>podatnika</b>", {}, u"SPR / MT"},
    {"b_SPRMT_PIT36_m", u"- Sprawozdanie <b>małżonka</b>", {}, u"SPR / MT"},
};
// Goes with the taxpayer's own "b_PITB_p"; the spouse's counterpart goes with "b_PITB_m". One
// person's PIT/B therefore does not bring in the other's PIT/Z and PIT/BR.
constexpr TPageAnnex kJtBusinessTaxpayer[] = {
    {"b_PITZ_p", u"- Działalność zwolniona <b>podatnika</b>"},
    {"b_PITBR_p", u"- Ulga badawczo-rozwojowa <b>podatnika</b>", u"<- Ile PIT/BR"},
};
constexpr TPageAnnex kJtBusinessSpouse[] = {
    {"b_PITZ_m", u"- Działalność zwolniona <b>małżonka</b>"},
    {"b_PITBR_m", u"- Ulga badawczo-rozwojowa <b>małżonka</b>", u"<- Ile PIT/BR"},
};
// There is no PIT-28/B on this page, unlike the taxpayer's: the only PIT-28 offered here is the
// rental one. CountFieldHint has a rental text of its own for this annex as well.
constexpr TPageAnnex kJt28Taxpayer[] = {
    {"b_PIT28A_p", u"- Informacja o przychodach <b>podatnika</b>", u"<- Ile PIT-28/A"},
};
constexpr TPageAnnex kJt28Spouse[] = {
    {"b_PIT28A_m", u"- Informacja o przychodach <b>małżonka</b>", u"<- Ile PIT-28/A"},
};
constexpr TPageGroup kJtBusiness[] = {
    {"b_PIT36_w", kJtBusinessJoint},
    {"b_PITB_p", kJtBusinessTaxpayer},
    {"b_PITB_m", kJtBusinessSpouse},
    {"b_PIT28N_p", kJt28Taxpayer},
    {"b_PIT28N_m", kJt28Spouse},
};

// SSE-R is offered for both persons under the one PIT-36, and the two groups that follow then go
// with each person's own SSE-R.
constexpr TPageAnnex kJtZone[] = {
    {"b_SSER_p", u"- Strefa ekonomiczna <b>podatnika</b>"},
    {"b_SSER_m", u"- Strefa ekonomiczna <b>małżonka</b>"},
};
constexpr TPageAnnex kJtZoneTaxpayer[] = {
    {"b_SSERA_p", u"- Działalność własna <b>podatnika</b>", u"<- Ile SSE-R/A"},
    {"b_SSEA_p", u"- Udziały w spółkach <b>podatnika</b>", u"<- Ile SSE/A"},
};
constexpr TPageAnnex kJtZoneSpouse[] = {
    {"b_SSERA_m", u"- Działalność własna <b>małżonka</b>", u"<- Ile SSE-R/A"},
    {"b_SSEA_m", u"- Udziały w spółkach <b>małżonka</b>", u"<- Ile SSE/A"},
};
constexpr TPageGroup kJtZones[] = {
    {"b_PIT36_w", kJtZone},
    {"b_SSER_p", kJtZoneTaxpayer},
    {"b_SSER_m", kJtZoneSpouse},
};

// PIT/M has no count label, so it is simply chosen or not, while PIT/ZG is counted for each
// person.
constexpr TPageAnnex kJtForeignJoint[] = {
    {"b_PITM_p", u"- Dochody dzieci - <b>podatnik</b>"},
    {"b_PITM_m", u"- Dochody dzieci - <b>małżonek</b>"},
    {"b_PITZG_p", u"- Dochody zagraniczne <b>podatnika</b>", u"<- Ile PIT/ZG"},
    {"b_PITZG_m", u"- Dochody zagraniczne <b>małżonka</b>", u"<- Ile PIT/ZG"},
};
constexpr TPageAnnex kJtForeign38Taxpayer[] = {
    {"b_PITZG38_p", u"- Załącznik do <b>PIT-38 PODATNIKA</b>", u"<- Ile PIT/ZG"},
};
constexpr TPageAnnex kJtForeign38Spouse[] = {
    {"b_PITZG38_m", u"- Załącznik do <b>PIT-38 MAŁŻONKA</b>", u"<- Ile PIT/ZG"},
};
constexpr TPageAnnex kJtForeign39Taxpayer[] = {
    {"b_PITZG39_p", u"- Załącznik do <b>PIT-39 PODATNIKA</b>", u"<- Ile PIT/ZG"},
};
constexpr TPageAnnex kJtForeign39Spouse[] = {
    {"b_PITZG39_m", u"- Załącznik do <b>PIT-39 MAŁŻONKA</b>", u"<- Ile PIT/ZG"},
};
// Foreign income in the joint PIT-36 is handled in one group for both persons, whereas PIT-38 and
// PIT-39 are filed by each person and so need a group apiece.
constexpr TPageGroup kJtForeign[] = {
    {"b_PIT36_w", kJtForeignJoint},
    {"b_PIT38_p", kJtForeign38Taxpayer},
    {"b_PIT38_m", kJtForeign38Spouse},
    {"b_PIT39_p", kJtForeign39Taxpayer},
    {"b_PIT39_m", kJtForeign39Spouse},
};

constexpr TPageAnnex kJtZap3[] = {
    {"b_ZAP3_p", u"- Zgłoszenie aktualizacyjne <b>podatnika</b>"},
    {"b_ZAP3_m", u"- Zgłoszenie aktualizacyjne <b>małżonka</b>"},
};
constexpr TPageAnnex kJtPayment[] = {
    {"b_Prz_w", u"- Polecenie przelewu / wpłaty podatku\r\n  do każdego wybranego zeznania"},
};
constexpr TPageAnnex kJtReceipt[] = {
    {"b_UPOA_w", u"- Urzędowe poświadczenie odbioru - do każdego\r\n  wybranego zeznania i zgłoszenia"},
};
// The correction buttons come in three lists, two joint and four for each person, which together
// match the ten return buttons of this page.
constexpr TPageAnnex kJtCorrectionsJoint[] = {
    {"b_ORDZU_PIT36_w", u""}, {"b_ORDZU_PIT37_w", u""},
};
constexpr TPageAnnex kJtCorrectionsTaxpayer[] = {
    {"b_ORDZU_PIT28_p", u""}, {"b_ORDZU_PIT38_p", u""}, {"b_ORDZU_PIT39_p", u""}, {"b_ORDZU_PITCFC_p", u""},
};
constexpr TPageAnnex kJtCorrectionsSpouse[] = {
    {"b_ORDZU_PIT28_m", u""}, {"b_ORDZU_PIT38_m", u""}, {"b_ORDZU_PIT39_m", u""}, {"b_ORDZU_PITCFC_m", u""},
};
// As on the taxpayer's page, the payment list has both PIT/CFC buttons and no ZAP-3, and the
// receipt list the reverse. Groups with an empty first string name no button they go with.
constexpr TPageGroup kJtOther[] = {
    {"", kJtZap3, u"Zgłoszenie:"},
    {"b_PIT28N_m,b_PIT28N_p,b_PIT36_w,b_PIT37_w,b_PIT38_m,b_PIT38_p,b_PIT39_m,b_PIT39_p,b_PITCFC_m,b_PITCFC_p",
     kJtPayment, u"Do każdego zeznania z podatkiem:"},
    {"b_PIT28N_m,b_PIT28N_p,b_PIT36_w,b_PIT37_w,b_PIT38_m,b_PIT38_p,b_PIT39_m,b_PIT39_p,b_ZAP3_m,b_ZAP3_p",
     kJtReceipt, u"Do każdego zeznania:"},
    {"", kJtCorrectionsJoint, u"ORD-ZU - uzasadnienie przyczyn korekty wspólnego zeznania:", true},
    {"", kJtCorrectionsTaxpayer, u"ORD-ZU - uzasadnienie korekty zeznania PODATNIKA:", true},
    {"", kJtCorrectionsSpouse, u"ORD-ZU - uzasadnienie korekty zeznania MAŁŻONKA:", true},
};

// The names follow the caption numbers here, from "JvRollOut1" to "JvRollOut5", unlike in
// kTaxpayerSections. "JvRollOut2", for example, is business here and foreign income there.
constexpr TPageSection kJointSections[] = {
    {"JvRollOut1", u"&1. Odliczenia - PIT/D, PIT-2K, PIT/O - załączniki wspólne", kJtDeductions},
    {"JvRollOut2", u"&2. Działalność gospodarcza i działy spec. prod. rolnej - PIT/B, PIT/BR, PIT/DS, PIT/Z, PIT-28/A, SPR/MT", kJtBusiness},
    {"JvRollOut3", u"&3. Działalność gospodarcza na terenie specjalnej strefy ekonomicznej - SSE", kJtZones},
    {"JvRollOut4", u"&4. Dochody zagraniczne, dochody dzieci - PIT/ZG, PIT/M", kJtForeign},
    {"JvRollOut5", u"&5. Zgłoszenie  ZAP-3, UPO, Uzasadnienie korekty ORD-ZU, Przelew / wpłata podatku", kJtOther},
};

const TPagePart kJointPart = {u" Wybierz WSPÓLNE zeznanie podatkowe i załączniki:", kJointReturns, kJointSections};

// One row of the hint table. CountFieldHint lowers the name it is given and then compares for
// equality, so a capital letter in Field would make the row unreachable.
struct TCountHint {
    std::string_view Field; // lower case, without the person's suffix
    std::u16string_view Hint;
};

// Shared by three rows of the table and by the PIT-39 branch of CountFieldHint, so a change of
// wording reaches all four.
constexpr std::u16string_view kZgHint = u"Na egzemplarzu PIT/ZG mieści się informacja\r\no dochodach uzyskanych w jednym kraju.";
// The size has to follow the number of rows: one row too many does not compile, while one too few
// leaves an empty entry at the end. Rows are matched whole, so "e_ilepitb" does not catch
// "e_ilepitbr" and their order is free.
constexpr std::array<TCountHint, 14> kCountHints = {{
    {"e_ilepito28", u"Ilość PIT/O zależy od ilości darowizn. \r\nNa jednym PIT/O mieści się informacja o 2 darowiznach."},
    {"e_ilepito28_w", u"Ilość PIT/O zależy od ilości darowizn. \r\nNa jednym PIT/O mieści się informacja o 2 darowiznach."},
    {"e_ilepito36", u"Ilość PIT/O zależy od ilości darowizn i ilości dzieci. \r\nNa jednym PIT/O mieści się informacja o 2 darowiznach i 5 dzieci."},
    {"e_ilepito", u"Ilość PIT/O zależy od ilości darowizn i ilości dzieci. \r\nNa jednym PIT/O mieści się informacja o 2 darowiznach i 5 dzieci."},
    {"e_ilepitb", u"Na jednym PIT/B mieści się informacja o dwóch\r\ndziałalnościach gospodarczych i udziałach w trzech spółkach."},
    {"e_ilepitbr", u"Na jednym PIT/BR mieszczą się informacje o trzech jednostkach naukowych"},
    {"e_ilepitds", u"Na jednym PIT/DS mieszczą się informacja o trzech działalnościach indywidualnych i trzech spółkach"},
    {"e_ilepit28a", u"Na egzemplarzu PIT-28/A mieści się jedna\r\ninformacja o działalności gospodarczej."},
    {"e_ilepit28b", u"Na egzemplarzu PIT-28/B mieszczą się dwie\r\ninformacje o udziałach w spółkach."},
    {"e_ilessera", u"ilość załączników SSE-R/A"},
    {"e_ilessea", u"Na egzemplarzu SSE/A mieści się siedem\r\ninformacji o udziałach w spółkach."},
    {"e_ilepitzg", kZgHint},
    {"e_ilepitzg36l", kZgHint},
    {"e_ilepitzg38", kZgHint},
}};
// clang-format on

std::string lowerAscii(std::string_view s) {
    // Changes the letters A to Z alone, whatever the locale, and leaves other bytes as they are:
    // "e_IlePIT28A_p" becomes "e_ilepit28a_p".
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

} // namespace

// The reference is to a constant that lasts as long as the program, so a caller may keep it
// without copying.
const TPagePart& TaxpayerPagePart() {
    return kTaxpayerPart;
}

// The separately page gets its returns and sections through two calls, this and
// SeparatelySections, and not as one ready part.
std::span<const TPageReturn> SeparatelyReturns() {
    return kSeparatelyReturns;
}

std::span<const TPageSection> SeparatelySections() {
    return kSeparatelySections;
}

const TPagePart& JointlyPagePart() {
    return kJointPart;
}

// These sections are not in JointlyPagePart, so a joint page built from that part alone would lack
// the further returns.
std::span<const TPageSection> JointlyFurtherReturns() {
    return kJointFurtherSections;
}

// Finds the hint in three steps: two special cases on the full name, then one person's ending is
// cut off, then the table is searched. "e_IlePITB_p" is lowered, shortened to "e_ilepitb" and
// found. An unknown name gives an empty view, and a hint refers to a literal and stays valid.
std::u16string_view CountFieldHint(std::string_view countField) {
    // The case of the name does not matter to the caller, since everything below works on this
    // lowered copy. The PIT-28/A test has to come before the ending is cut: "e_ilepit28a" alone
    // would find the business text in the table.
    std::string name = lowerAscii(countField);
    // The jointly page's PIT-28/A of the spouse alone carries the one-rental note.
    if (name == "e_ilepit28a_p" || name == "e_ilepit28a_m")
        return u"Na egzemplarzu PIT-28/A mieści się jedna informacja o najmie";
    // PIT-39 has no row in the table, so this branch is its only source. The underscore in the
    // second test admits "e_ilepitzg39_p" but not a longer form number.
    if (name == "e_ilepitzg39" || name.starts_with("e_ilepitzg39_"))
        return kZgHint;
    // At most one ending is removed, as the loop stops at the first match. None of the seven is
    // the tail of another, so their order makes no difference.
    for (std::string_view suffix : {"_op", "_om", "_wp", "_wm", "_p", "_m", "_w"}) {
        // The strict comparison keeps a name that is nothing but an ending from being cut down to
        // an empty string.
        if (name.size() > suffix.size() && name.ends_with(suffix)) {
            // For "e_ilepito28_wp" the base is "e_ilepito28" and the name searched is
            // "e_ilepito28_w", which has its own row. With a plain "_w", as in "e_ilepito_w", the
            // whole ending goes and "e_ilepito" is found.
            const std::string base = name.substr(0, name.size() - suffix.size());
            // The jointly page's PIT/O of either spouse's PIT-28 keeps "_w" in its name.
            const std::string keep = (suffix == "_wp" || suffix == "_wm") ? base + "_w" : base;
            name = keep;
            break;
        }
    }
    for (const TCountHint& h : kCountHints)
        if (h.Field == name)
            return h.Hint;
    // Also the way out for names that matched an ending but have no row, so the caller has to
    // expect an empty text.
    return {};
}

// Gives the instruction for steps 1 to 3. The husband flag changes step 3 alone: it sends the user
// to the wife's tab to repeat the choice, where the other text says to press "Twórz".
std::u16string_view StepText(int step, bool husband) {
    switch (step) {
    case 1:
        return u"krok 1. Wybierz zeznania, wciskając odpowiednie przyciski u góry tego okna.";
    case 2:
        return u"krok 2. Wybierz załączniki, klikając na tytułach powyżej, np. \"Odliczenia "
               u"...\", i wciskając właściwe przyciski.";
    case 3:
        if (husband)
            return u"krok 3. Wybierz zakładkę \"żona rozliczająca się osobno\" i w niej powtórz "
                   u"czynności z wyborem formularzy.";
        return u"krok 3. Wciśnij przycisk Twórz znajdujący się w prawym górnym narożniku "
               u"tego okna.";
    }
    // Any step outside 1 to 3 ends here with an empty text.
    return {};
}

} // namespace vimo::app
