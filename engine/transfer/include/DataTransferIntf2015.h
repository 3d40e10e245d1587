/*
 * Gives a host the vocabulary for driving an engine object: one enumeration of form kinds with its
 * text tables, the interface identifiers, and a family of purely virtual interfaces. Control runs
 * from the top down. A function of type CreateDataTransferSetFn yields the set, the set hands out
 * returns by person and sometimes by index, and a return hands out its annexes, either through a
 * typed getter or through the generic GetPIT. No method has a body here, so what binds caller and
 * engine is the order of the declarations, the parameter types and the base of each interface.
 * Adding, removing or moving a virtual method makes later calls land on a different method without
 * any compile error.
 */
#pragma once

// The data-transfer interfaces of the previous-year engine (libVimoCalc2015ZOQ.so), as the
// previous-year importer declares them. The generic interfaces (items, forms, the custom set,
// the enumerations of persons and settlements) are those of the current year and come from
// DataTransferIntf.h; this header adds the 2015 TVimo with its tables and redeclares, with the
// 2015 TVimo and the 2015 identifiers, the interfaces that name a form kind: every wrapper's
// IDataTransferForm_, the returns' IDataTransferPITForm, the return interfaces built on it and
// the set. Their method tables have the current year's slot order; a 2015 object answers only
// the 2015 identifiers, so a host never drives it with the current year's declarations.

#include "engine/transfer/include/DataTransferIntf.h"

#include <cstdint>

namespace vimo::dti2015 {

// ---- shared with the current year ----------------------------------------------------------

using dti::ConvertAnalyticToFieldNumberFn;
using dti::ICustomDataTransferSet;
using dti::IDataTransfer;
using dti::IDataTransferBits;
using dti::IDataTransferBool;
using dti::IDataTransferCurr;
using dti::IDataTransferDate;
using dti::IDataTransferError;
using dti::IDataTransferFloat;
using dti::IDataTransferForm;
using dti::IDataTransferInt;
using dti::IDataTransferItem;
using dti::IDataTransferParams;
using dti::IDataTransferString;
using dti::IID_ICustomDataTransferSet;
using dti::IID_IDataTransferBits;
using dti::IID_IDataTransferBool;
using dti::IID_IDataTransferCurr;
using dti::IID_IDataTransferDate;
using dti::IID_IDataTransferFloat;
using dti::IID_IDataTransferForm;
using dti::IID_IDataTransferInt;
using dti::IID_IDataTransferItem;
using dti::IID_IDataTransferSet2015;
using dti::IID_IDataTransferString;
using dti::IPodatnik;
using dti::IVarFieldTree;
using dti::kogo_malzonka;
using dti::kogo_podatnika;
using dti::rp_Default;
using dti::rp_PIT36;
using dti::rp_PIT37;
using dti::rrMalzonkowOsobno;
using dti::rrMalzonkowRazem;
using dti::rrOsobySamotnieWychowujacejDziecko;
using dti::rrPodatnika;
using dti::rrUndefined;
using dti::SetDateFormatSettingsFn;
using dti::takeItems;
using dti::TDataTransfer_CzymJestem;
using dti::TDataTransfer_RodzajRozliczenia;
using dti::TDataTransferItems;
using dti::TKogoDane_transfer;
using dti::TKogoDanePIT;
using dti::TPITSkalaRodzajPowiazan;
// The annex interfaces without operations of their own, and their identifiers.
using dti::IDataTransferORDZU;
using dti::IDataTransferPIT28A;
using dti::IDataTransferPIT28B;
using dti::IDataTransferPIT2K;
using dti::IDataTransferPIT40A11A;
using dti::IDataTransferPIT8C;
using dti::IDataTransferPITB;
using dti::IDataTransferPITBR;
using dti::IDataTransferPITD;
using dti::IDataTransferPITDS;
using dti::IDataTransferPITM;
using dti::IDataTransferPITO;
using dti::IDataTransferPITOP;
using dti::IDataTransferPITR;
using dti::IDataTransferPITWZ;
using dti::IDataTransferPITZ;
using dti::IDataTransferPITZG;
using dti::IDataTransferSPRMT;
using dti::IDataTransferSSEA;
using dti::IDataTransferSSERA;
using dti::IDataTransferUPOA;
using dti::IDataTransferUSP1;
using dti::IDataTransferUSP2;
using dti::IDataTransferUSP4;
using dti::IID_IDataTransferORDZU;
using dti::IID_IDataTransferPIT11;
using dti::IID_IDataTransferPIT16A;
using dti::IID_IDataTransferPIT19A;
using dti::IID_IDataTransferPIT28;
using dti::IID_IDataTransferPIT28A;
using dti::IID_IDataTransferPIT28B;
using dti::IID_IDataTransferPIT2K;
using dti::IID_IDataTransferPIT36L;
using dti::IID_IDataTransferPIT38;
using dti::IID_IDataTransferPIT39;
using dti::IID_IDataTransferPITB;
using dti::IID_IDataTransferPITCFC;
using dti::IID_IDataTransferPITD;
using dti::IID_IDataTransferPITM;
using dti::IID_IDataTransferPITO;
using dti::IID_IDataTransferPITSkala;
using dti::IID_IDataTransferPITZ;
using dti::IID_IDataTransferPITZG;
using dti::IID_IDataTransferSPRMT;
using dti::IID_IDataTransferSSEA;
using dti::IID_IDataTransferSSER;
using dti::IID_IDataTransferSSERA;
using dti::IID_IDataTransferUPOA;
using dti::IID_IDataTransferUSP1;
using dti::IID_IDataTransferUSP2;
using dti::IID_IDataTransferZAP3;

// ---- the form kinds of 2015 ----------------------------------------------------------------

// The 2015 engine has no PIT-CFC, PIT/BR, PIT/DS, PIT-11, PIT-R, PIT-40A/11A or PIT-8C member:
// the wrappers of those it still makes answer False from IPIT.
enum TVimo : uint8_t {
    // No enumerator has an initialiser, so the values run from PIT16A = 0 to USP2 = 24 in this
    // order. The number is both what crosses the library boundary and the index into the two
    // tables below. Inserting a kind in the middle would renumber those after it: one placed
    // before PITB would move PITB from 11 to 12, and the engine would take it for another form.
    PIT16A,
    PIT19A,
    PIT28,
    PIT36,
    PIT36L,
    PIT37,
    PIT38,
    PIT39,
    PIT28A,
    PIT28B,
    PIT2K,
    PITB,
    PITD,
    PITM,
    PITO,
    PITZ,
    PITZG,
    ORDZU,
    SPRMT,
    SSER,
    SSERA,
    SSEA,
    UPOA,
    USP1,
    USP2
};
// Kept by hand, since nothing ties it to the enumeration. It has to be the last enumerator plus
// one, here USP2 + 1 = 25. If it is raised without new strings in the tables, their last elements
// are null pointers; if the tables get more strings than this, they do not compile.
inline constexpr int kVimoCount = 25;
// Kinds are passed by value and written through a pointer by IPIT, so both sides must agree on one
// byte. With a wider type, a one-byte write by the engine would leave the remaining bytes of the
// caller's variable as they were.
static_assert(sizeof(TVimo) == 1);

// Indexed by the TVimo value, with each text spelled exactly like its enumerator; VimoSymbols[11]
// is PITB, for example. The order must follow the enumeration, because the compiler checks only
// that there are not too many strings, not that they match.
inline constexpr const char16_t* VimoSymbols[kVimoCount] = {
    u"PIT16A", u"PIT19A", u"PIT28", u"PIT36", u"PIT36L", u"PIT37", u"PIT38", u"PIT39", u"PIT28A",
    u"PIT28B", u"PIT2K",  u"PITB",  u"PITD",  u"PITM",   u"PITO",  u"PITZ",  u"PITZG", u"ORDZU",
    u"SPRMT",  u"SSER",   u"SSERA", u"SSEA",  u"UPOA",   u"USP1",  u"USP2"};

// Runs parallel to VimoSymbols but holds the display spelling: index 11 gives PIT/B and index 20
// gives SSE-R/A, where the symbols are PITB and SSERA. A change to the enumeration has to be made
// in both tables at the same position.
inline constexpr const char16_t* VimoCaptions[kVimoCount] = {
    u"PIT-16A", u"PIT-19A",  u"PIT-28",        u"PIT-36",       u"PIT-36L", u"PIT-37", u"PIT-38",
    u"PIT-39",  u"PIT-28/A", u"PIT-28/B",      u"PIT-2K",       u"PIT/B",   u"PIT/D",  u"PIT/M",
    u"PIT/O",   u"PIT/Z",    u"PIT/ZG",        u"ORD-ZU",       u"SPR-MT",  u"SSE-R",  u"SSE-R/A",
    u"SSE-A",   u"UPO-A",    u"USP 1 odcinek", u"USP 2 odcinki"};

// ---- interface identifiers of 2015 ---------------------------------------------------------

inline const TGUID IID_IDataTransferForm_ = parseGuid("{ED46960A-39B5-4FCF-B9E3-F45F9F9E1E62}");
// Absent from the using list above because this namespace defines its own value; importing the dti
// name as well would clash with this definition. Code that includes both years must therefore
// qualify the name to get the right identifier.
inline const TGUID IID_IDataTransferPITForm = parseGuid("{6358C09A-02DF-4410-A74E-8A85983CD45D}");
// The 2015 set answers this identifier in place of the current year's IID_IDataTransferSet.
inline const TGUID& IID_IDataTransferSet = IID_IDataTransferSet2015;

// ---- wrapper interfaces --------------------------------------------------------------------

// Every wrapper: which kind it is (False, PIT unchanged, when none of TVimo).
struct IDataTransferForm_ : IDataTransferForm {
    // The kind comes back through the pointer and the return value only tells whether there is
    // one. Callers must test the result before reading the variable, since after False it still
    // holds whatever it held before the call, or nothing defined if it was never initialised.
    virtual uint8_t IPIT(TVimo* PIT) = 0;
};

// Wrappers of returns (and of SSE-R): annexes by kind.
struct IDataTransferPITForm : IDataTransferForm_ {
    // The two overloads occupy separate slots and differ only in the person argument. Leaving out
    // one argument can still compile: GetPIT(PITB, person, 0) with an unscoped enumerator as
    // person selects this three-argument form, and the person's number becomes Index. The result
    // is typed as the generic form, so annex-specific types come from the typed getters of the
    // derived interfaces.
    virtual IDataTransferForm* GetPIT(TVimo PIT, int32_t Index, uint8_t CreateNew) = 0;
    virtual IDataTransferForm* GetPIT(TVimo PIT, TKogoDanePIT kogo, int32_t Index,
                                      uint8_t CreateNew) = 0;
};

// Declared ahead of IDataTransferPITSkala, which returns pointers to it. It is itself an annex
// there, yet it has annexes of its own, which is why it builds on the returns' interface. It
// offers no counts for them.
struct IDataTransferSSER : IDataTransferPITForm {
    virtual IDataTransferSSERA* GetDataTransferSSERA(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferSSEA* GetDataTransferSSEA(int32_t index, uint8_t CreateNew) = 0;
};

// The PIT-36/PIT-37 return of one person.
struct IDataTransferPITSkala : IDataTransferPITForm {
    // The numbers at the line ends count this interface's own methods from 1; the inherited ones,
    // with IPIT and both GetPIT overloads, come before them in the method table. They are a check
    // on the order, so a method may not be moved without breaking the match with the engine.
    virtual TDataTransfer_CzymJestem GetCzyJestem() = 0;           // 1
    virtual void SetCzyJestem(TDataTransfer_CzymJestem Value) = 0; // 2
    // Annexes split into two groups. PITB, PITZ, PITZG, PITDS, PITBR, PITM, SPRMT and SSER are
    // addressed by person and index, the others by index alone. The counts further down keep the
    // same split, so an index is to be read against the count for the same person.
    virtual IDataTransferPITB* GetDataTransferPITB(TKogoDanePIT kogo, int32_t index,
                                                   uint8_t CreateNew) = 0;                  // 3
    virtual IDataTransferPITD* GetDataTransferPITD(int32_t index, uint8_t CreateNew) = 0;   // 4
    virtual IDataTransferPIT2K* GetDataTransferPIT2K(int32_t index, uint8_t CreateNew) = 0; // 5
    virtual IDataTransferPITO* GetDataTransferPITO(int32_t index, uint8_t CreateNew) = 0;   // 6
    virtual IDataTransferPITZ* GetDataTransferPITZ(TKogoDanePIT kogo, int32_t index,
                                                   uint8_t CreateNew) = 0; // 7
    virtual IDataTransferPITZG* GetDataTransferPITZG(TKogoDanePIT kogo, int32_t index,
                                                     uint8_t CreateNew) = 0; // 8
    // PITDS and PITBR have no TVimo member, so the generic GetPIT cannot name them. This getter
    // and the next are the way to reach them from a return.
    virtual IDataTransferPITDS* GetDataTransferPITDS(TKogoDanePIT kogo, int32_t index,
                                                     uint8_t CreateNew) = 0; // 9
    virtual IDataTransferPITBR* GetDataTransferPITBR(TKogoDanePIT kogo, int32_t index,
                                                     uint8_t CreateNew) = 0; // 10
    virtual IDataTransferPITM* GetDataTransferPITM(TKogoDanePIT kogo, int32_t index,
                                                   uint8_t CreateNew) = 0; // 11
    virtual IDataTransferSPRMT* GetDataTransferSPRMT(TKogoDanePIT kogo, int32_t index,
                                                     uint8_t CreateNew) = 0;                // 12
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0; // 13
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;   // 14
    virtual IDataTransferSSER* GetDataTransferSSER(TKogoDanePIT kogo, int32_t index,
                                                   uint8_t CreateNew) = 0;                // 15
    // The three USP getters have no matching count in this interface, so a caller cannot learn
    // from it how many there are. USP4 also lacks a TVimo member and so cannot be requested
    // through GetPIT either.
    virtual IDataTransferUSP1* GetDataTransferUSP1(int32_t Index, uint8_t CreateNew) = 0; // 16
    virtual IDataTransferUSP2* GetDataTransferUSP2(int32_t Index, uint8_t CreateNew) = 0; // 17
    virtual IDataTransferUSP4* GetDataTransferUSP4(int32_t Index, uint8_t CreateNew) = 0; // 18
    // The counts do not follow the order of the getters. PITB is getter 3 and count 19, but PITBR
    // is getter 10 and count 20, and PITDS is getter 9 and count 26. A count's position therefore
    // cannot be worked out from its getter's by a fixed offset.
    virtual int32_t PITBCount(TKogoDanePIT kogo) = 0;                                     // 19
    virtual int32_t PITBRCount(TKogoDanePIT kogo) = 0;                                    // 20
    virtual int32_t PITDCount() = 0;                                                      // 21
    virtual int32_t PIT2KCount() = 0;                                                     // 22
    virtual int32_t PITOCount() = 0;                                                      // 23
    virtual int32_t PITZCount(TKogoDanePIT kogo) = 0;                                     // 24
    virtual int32_t PITZGCount(TKogoDanePIT kogo) = 0;                                    // 25
    virtual int32_t PITDSCount(TKogoDanePIT kogo) = 0;                                    // 26
    virtual int32_t PITMCount(TKogoDanePIT kogo) = 0;                                     // 27
    virtual int32_t SPRMTCount(TKogoDanePIT kogo) = 0;                                    // 28
    virtual int32_t ORDZUCount() = 0;                                                     // 29
    virtual int32_t UPOACount() = 0;                                                      // 30
    virtual int32_t SSERCount(TKogoDanePIT kogo) = 0;                                     // 31
};

// Annexes here are addressed by index alone, without the person that IDataTransferPITSkala asks
// for. The same method names thus have other signatures and other slots, and the two interfaces
// are not interchangeable although they share a base.
struct IDataTransferPIT36L : IDataTransferPITForm {
    virtual IDataTransferPITB* GetDataTransferPITB(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPITZ* GetDataTransferPITZ(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPITZG* GetDataTransferPITZG(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPITDS* GetDataTransferPITDS(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPITBR* GetDataTransferPITBR(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferSPRMT* GetDataTransferSPRMT(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP1* GetDataTransferUSP1(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP2* GetDataTransferUSP2(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP4* GetDataTransferUSP4(int32_t index, uint8_t CreateNew) = 0;
    // Seven counts stand against eleven getters: PITDS and the three USP forms have none. A
    // PITDSCount added for symmetry would push the counts after it down one slot, and a call to
    // UPOACount would then reach beyond this table.
    virtual int32_t PITBCount() = 0;
    virtual int32_t PITBRCount() = 0;
    virtual int32_t PITZCount() = 0;
    virtual int32_t PITZGCount() = 0;
    virtual int32_t SPRMTCount() = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};

// Has the two annexes of its own first, then those it shares with other returns, all by index
// without a person. Its USP getters, as elsewhere, come without counts.
struct IDataTransferPIT28 : IDataTransferPITForm {
    virtual IDataTransferPIT28A* GetDataTransferPIT28A(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPIT28B* GetDataTransferPIT28B(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPITD* GetDataTransferPITD(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPIT2K* GetDataTransferPIT2K(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPITO* GetDataTransferPITO(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferSPRMT* GetDataTransferSPRMT(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP1* GetDataTransferUSP1(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP2* GetDataTransferUSP2(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP4* GetDataTransferUSP4(int32_t index, uint8_t CreateNew) = 0;
    // Here the counts do keep the getters' order, from PIT28A to UPOA, eight in all. Each lies
    // eleven slots after its getter: PIT28A is 1 and 12, UPOA is 8 and 19.
    virtual int32_t PIT28ACount() = 0;
    virtual int32_t PIT28BCount() = 0;
    virtual int32_t PITDCount() = 0;
    virtual int32_t PIT2KCount() = 0;
    virtual int32_t PITOCount() = 0;
    virtual int32_t SPRMTCount() = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};

// PIT-38 and PIT-39 share the layout.
struct IDataTransferPIT38 : IDataTransferPITForm {
    virtual IDataTransferPITZG* GetDataTransferPITZG(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP1* GetDataTransferUSP1(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP2* GetDataTransferUSP2(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP4* GetDataTransferUSP4(int32_t index, uint8_t CreateNew) = 0;
    // Only the first three of the six getters have a count; the USP forms again have none.
    virtual int32_t PITZGCount() = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};
// Repeats the nine methods of IDataTransferPIT38 in the same order but is a separate type, with no
// conversion between the two. Code serving both returns needs a template or two branches, and a
// change to one layout has to be repeated in the other.
struct IDataTransferPIT39 : IDataTransferPITForm {
    virtual IDataTransferPITZG* GetDataTransferPITZG(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP1* GetDataTransferUSP1(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP2* GetDataTransferUSP2(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP4* GetDataTransferUSP4(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t PITZGCount() = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};

// PIT-16A and PIT-19A share the layout.
struct IDataTransferPIT16A : IDataTransferPITForm {
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};
// A type of its own despite the equal methods, so a pointer to IDataTransferPIT16A does not
// convert to it. The set has a separate getter for each.
struct IDataTransferPIT19A : IDataTransferPITForm {
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};

// TVimo has no member for this return, so the set's generic GetPIT cannot ask for it; GetPITCFC is
// the route. That getter takes an index besides the person, unlike those of the other returns
// built on IDataTransferPITForm.
struct IDataTransferPITCFC : IDataTransferPITForm {
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP1* GetDataTransferUSP1(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP2* GetDataTransferUSP2(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP4* GetDataTransferUSP4(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};

// This kind has no TVimo member either and is obtained through GetZAP3, by person and without an
// index. It inherits IPIT and GetPIT all the same, and their slots come before the two declared
// here.
struct IDataTransferZAP3 : IDataTransferPITForm {
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t UPOACount() = 0;
};

// Derives straight from IDataTransferForm, so IPIT and the two GetPIT slots are absent and
// UPOACount follows the generic form's methods directly. Changing the base to IDataTransferPITForm
// would shift these methods by three slots. The counts also stand before the getter here, the
// reverse of the returns above.
struct IDataTransferPIT11 : IDataTransferForm {
    virtual int32_t UPOACount() = 0;
    virtual int32_t PITRCount() = 0;
    virtual IDataTransferPITR* GetDataTransferPITR(int32_t index, uint8_t CreateNew) = 0;
};

// ---- the return set ------------------------------------------------------------------------

struct IDataTransferSet : ICustomDataTransferSet {
    // Numbering starts at 1 after the methods inherited from ICustomDataTransferSet. The text
    // getters return a BSTR while the setters take a plain pointer to characters, so the two types
    // are not to be mixed up when a value is read and written back.
    virtual BSTR GetOPP_DefaultKRS() = 0;                                         // 1
    virtual void SetOPP_DefaultKRS(const char16_t* Value) = 0;                    // 2
    virtual BSTR GetOPP_DefaultName() = 0;                                        // 3
    virtual void SetOPP_DefaultName(const char16_t* Value) = 0;                   // 4
    // From here to slot 10 the setter comes before its getter, whereas the pairs before and after
    // have the getter first. Putting these in the usual order would make a read such as
    // GetLoadingData call the setter with an undefined argument.
    virtual void SetSynchronizationEnabled(uint8_t Value) = 0;                    // 5
    virtual uint8_t GetSynchronizationEnabled() = 0;                              // 6
    virtual void SetAutoClearShortLock(uint8_t Value) = 0;                        // 7
    virtual uint8_t GetAutoClearShortLock() = 0;                                  // 8
    virtual void SetLoadingData(uint8_t Value) = 0;                               // 9
    virtual uint8_t GetLoadingData() = 0;                                         // 10
    virtual TDataTransfer_RodzajRozliczenia GetRodzajRozliczenia() = 0;           // 11
    virtual void SetRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value) = 0; // 12
    // One interface serves both PIT-36 and PIT-37, which are separate kinds in TVimo; the last
    // argument, with values such as rp_PIT36 and rp_PIT37, is the only place in this call to tell
    // them apart.
    virtual IDataTransferPITSkala* GetPITSkala(TKogoDanePIT Kogo, uint8_t CreateNew,
                                               TPITSkalaRodzajPowiazan RodzajPowiazan) = 0; // 13
    virtual IDataTransferPIT36L* GetPIT36L(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;       // 14
    virtual IDataTransferPIT38* GetPIT38(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;         // 15
    virtual IDataTransferPIT39* GetPIT39(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;         // 16
    virtual IDataTransferPIT28* GetPIT28(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;         // 17
    virtual IDataTransferPIT16A* GetPIT16A(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;       // 18
    virtual IDataTransferPIT19A* GetPIT19A(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;       // 19
    virtual IDataTransferPITCFC* GetPITCFC(TKogoDanePIT Kogo, int32_t Index,
                                           uint8_t CreateNew) = 0;                // 20
    virtual IDataTransferZAP3* GetZAP3(TKogoDanePIT Kogo, uint8_t CreateNew) = 0; // 21
    // Takes no person: this form is addressed by index on the set itself, as are PITOP and PITWZ
    // below. The returns have a getter of the same form for their own annexes.
    virtual IDataTransferUPOA* GetUPOA(int32_t Index, uint8_t CreateNew) = 0;     // 22
    // The kinds of slots 23 to 28 are missing from TVimo, so these typed getters are the set's way
    // to them. The first four want person and index, the last two an index alone.
    virtual IDataTransferPIT11* GetPIT11(TKogoDanePIT Kogo, int32_t Index,
                                         uint8_t CreateNew) = 0; // 23
    virtual IDataTransferPITR* GetPITR(TKogoDanePIT Kogo, int32_t Index,
                                       uint8_t CreateNew) = 0; // 24
    virtual IDataTransferPIT40A11A* GetPIT40A11A(TKogoDanePIT Kogo, int32_t Index,
                                                 uint8_t CreateNew) = 0; // 25
    virtual IDataTransferPIT8C* GetPIT8C(TKogoDanePIT Kogo, int32_t Index,
                                         uint8_t CreateNew) = 0;                 // 26
    virtual IDataTransferPITOP* GetPITOP(int32_t Index, uint8_t CreateNew) = 0;  // 27
    virtual IDataTransferPITWZ* GetPITWZ(int32_t Index, uint8_t CreateNew) = 0;  // 28
    // Slots 29 to 36 are four switches, getter first. The values are single bytes rather than
    // bool, which fixes their size on both sides of the library boundary.
    virtual uint8_t GetBuforDanychIdentyfikacyjnychAktywny() = 0;                // 29
    virtual void SetBuforDanychIdentyfikacyjnychAktywny(uint8_t Value) = 0;      // 30
    virtual uint8_t GetKomunikatyDanychIdentyfikacyjnychAktywne() = 0;           // 31
    virtual void SetKomunikatyDanychIdentyfikacyjnychAktywne(uint8_t Value) = 0; // 32
    virtual uint8_t GetKomunikatyNaZakladcePodsumowaniaAktywne() = 0;            // 33
    virtual void SetKomunikatyNaZakladcePodsumowaniaAktywne(uint8_t Value) = 0;  // 34
    virtual uint8_t GetTulmerAktywny() = 0;                                      // 35
    virtual void SetTulmerAktywny(uint8_t Value) = 0;                            // 36
    virtual IPodatnik* GetPodatnik(TKogoDanePIT Kogo) = 0;                       // 37
    // Gives null, so callers must not use the result untested. The declaration still has to stay,
    // because it holds slot 38; without it, a call to Calculate would run this method and
    // DeepEmpty would run Calculate.
    virtual IVarFieldTree* GetVarFieldTree() = 0;                                // 38 (nil)
    // Returns nothing, so a caller cannot tell from the call itself how the calculation went.
    virtual void Calculate() = 0;                                                // 39
    virtual void DeepEmpty() = 0;                                                // 40
    // Generic counterpart of the typed getters, limited to the 25 kinds of TVimo. The person is a
    // required argument, also for kinds whose typed getter takes none, such as UPOA; the set has
    // no shorter overload like that of the returns.
    virtual IDataTransferForm* GetPIT(TVimo PIT, TKogoDanePIT kogo, int32_t Index,
                                      uint8_t CreateNew) = 0; // 41
};

// ---- exports of the engine library ---------------------------------------------------------

// The set exports of the 2015 engine, with the 2015 set (the text exports are the current
// year's: ConvertAnalyticToFieldNumberFn, SetDateFormatSettingsFn).
using CreateDataTransferSetFn = IDataTransferSet* (*)(uint8_t ARodzajRozliczenia);
using ConvertErrorTextFn = BSTR (*)(IDataTransferSet* ASet, const char16_t* AText, int32_t);

} // namespace vimo::dti2015
