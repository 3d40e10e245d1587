/*
 * Puts the forms of a return set behind the interfaces a host calls. Face templates turn interface
 * calls into annex, annexCount or getPIT on the wrapper, and makeWrapper picks the concrete class
 * for a kind. A return keeps its annex wrappers in lists keyed by kind and person, where -1 means
 * the return as a whole, and annex makes missing wrappers together with their calculation forms.
 * Removal goes through removeChildForm, which also keeps PIT/D in step with PIT-2K and PIT/B with
 * PIT/Z. The wrapper lists and the calculation's own lists are separate and can differ in length.
 */
#include "engine/transfer/FormWrappers.h"

#include "engine/transfer/CalcForms.h"
#include "engine/transfer/CoreBinding.h"
#include "engine/transfer/FieldMaps.h"
#include "engine/transfer/HeldFormItems.h"
#include "engine/transfer/ReceiptReader.h"
#include "engine/transfer/TransferSet.h"

#include "engine/core/FormStructure.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::transfer {
namespace {

// Decides which list getPIT with a person uses on a PIT-36/PIT-37: a kind named here has one list
// per person, any other has one list under -1. PITO, for example, lands in the -1 list whichever
// person is asked for.
bool isPerPersonOnSkala(FormKind k) {
    switch (k) {
    case FormKind::PITB:
    case FormKind::PITZ:
    case FormKind::PITZG:
    case FormKind::PITDS:
    case FormKind::PITBR:
    case FormKind::PITM:
    case FormKind::SPRMT:
    case FormKind::SSER:
        return true;
    default:
        return false;
    }
}

// Kinds whose wrapper takes the asked index as its form index.
bool takesIndex(FormKind k) {
    // A kind not named here gets form index 0 whatever its place in the list: a PITD asked for at
    // index 1 is still created with 0.
    switch (k) {
    case FormKind::PITB:
    case FormKind::PITO:
    case FormKind::PITZG:
    case FormKind::PITDS:
    case FormKind::PITBR:
    case FormKind::SPRMT:
    case FormKind::SSERA:
    case FormKind::SSEA:
    case FormKind::PIT28A:
    case FormKind::PIT28B:
    case FormKind::PITR:
    case FormKind::PITCFC:
    case FormKind::PIT11:
    case FormKind::PIT40A11A:
    case FormKind::PIT8C:
        return true;
    default:
        return false;
    }
}

// The kinds GetPIT (PIT, Index, CreateNew) serves on a return of a kind.
std::vector<FormKind> servedKinds(FormKind owner) {
    using K = FormKind;
    // PIT37 needs no case, because the PIT-36/PIT-37 wrapper reports PIT36 as its kind. The
    // per-person annexes are left out under PIT36, so PITB asked for without a person gives nil
    // there, while PIT36L, which keeps no lists by person, serves it.
    switch (owner) {
    case K::PIT36:
        return {K::PIT2K, K::PITD, K::PITO, K::ORDZU, K::UPOA, K::USP1, K::USP2};
    case K::PIT36L:
        return {K::PITB,  K::PITBR, K::PITDS, K::PITZ, K::PITZG,
                K::ORDZU, K::SPRMT, K::UPOA,  K::USP1, K::USP2};
    case K::PIT28:
        return {K::PIT28A, K::PIT28B, K::PIT2K, K::PITD, K::PITO,
                K::ORDZU,  K::SPRMT,  K::UPOA,  K::USP1, K::USP2};
    case K::PIT38:
    case K::PIT39:
        return {K::PITZG, K::ORDZU, K::UPOA, K::USP1, K::USP2};
    case K::PIT16A:
    case K::PIT19A:
        return {K::ORDZU, K::UPOA};
    case K::PITCFC:
        return {K::ORDZU, K::UPOA, K::USP1, K::USP2};
    case K::ZAP3:
        return {K::UPOA};
    case K::SSER:
        return {K::SSERA, K::SSEA};
    case K::PIT11:
        return {K::PITR};
    default:
        return {};
    }
}

template <class I> I* kindIntf(TDataTransferForm_* w) {
    if (!w)
        return nullptr;
    auto* p = static_cast<I*>(w->kindInterface());
    if (p)
        p->_AddRef();
    return p;
}

// ---- faces ---------------------------------------------------------------------------------

template <class Intf, class Self> class Form_Face : public FormFace<Intf, Self> {
public:
    // The host's variable is written only on success, so after a 0 it keeps its old content; a
    // null pointer just asks whether the form has a TVimo value at all.
    uint8_t IPIT(TVimo* pit) override {
        return guardExport(uint8_t{0}, [&] {
            TVimo k{};
            if (!static_cast<TDataTransferForm_&>(this->self()).iPIT(k))
                return uint8_t{0};
            if (pit)
                *pit = k;
            return uint8_t{1};
        });
    }
};

// Shared base of the faces for wrappers that hold annexes. Derived faces add typed getters and
// counts, which all end in get and count below; the wrapper behind it has to be a
// TDataTransferPITForm.
template <class Intf, class Self> class PITFormFace : public Form_Face<Intf, Self> {
public:
    // Serves just the kinds listed for this return and answers nil for the rest. The wrapper stays
    // in the return's list, and the host gets a reference of its own.
    IDataTransferForm* GetPIT(TVimo pit, int32_t index, uint8_t cn) override {
        return guardExport(static_cast<IDataTransferForm*>(nullptr), [&] {
            TDataTransferForm_* w = ret().getPIT(pit, index, cn != 0);
            return w ? referenced(w->intf()) : nullptr;
        });
    }
    // The person matters only on a PIT-36/PIT-37; other returns answer nil to this overload,
    // whatever the kind.
    IDataTransferForm* GetPIT(TVimo pit, TKogoDanePIT kogo, int32_t index, uint8_t cn) override {
        return guardExport(static_cast<IDataTransferForm*>(nullptr), [&] {
            TDataTransferForm_* w = ret().getPIT(pit, kogo, index, cn != 0);
            return w ? referenced(w->intf()) : nullptr;
        });
    }

protected:
    TDataTransferPITForm& ret() { return static_cast<TDataTransferPITForm&>(this->self()); }
    template <class I> I* get(FormKind k, int kogo, int32_t index, uint8_t cn) {
        return guardExport(static_cast<I*>(nullptr),
                           [&] { return kindIntf<I>(ret().annex(k, kogo, index, cn != 0)); });
    }
    int32_t count(FormKind k, int kogo) {
        return guardExport(int32_t{0}, [&] { return ret().annexCount(k, kogo); });
    }
};

using K = FormKind;

// Face of the wrapper that serves both PIT-36 and PIT-37. Annexes filled in by each spouse take a
// person and go to that person's list; the others pass -1 and share one list.
template <class Intf, class Self> class PITSkalaFace : public PITFormFace<Intf, Self> {
    // Gives the person part of the list key, which listPerson later turns into kdPod for 0 and
    // kdMal for 1.
    static int p(TKogoDanePIT k) { return kogoIndex(k); }

public:
    TDataTransfer_CzymJestem GetCzyJestem() override {
        return guardExport(jestem_niewiem, [&] { return CzyJestemOf(this->ret()); });
    }
    // Switches the return between its kinds in place: the value goes to the calculation form,
    // while the wrapper and its kind() stay as they are.
    void SetCzyJestem(TDataTransfer_CzymJestem v) override {
        guardExportVoid([&] { SetCzyJestemOf(this->ret(), v); });
    }
    // With c set, the missing PIT/Bs up to index i are made in this person's list; with c zero the
    // call only looks one up.
    IDataTransferPITB* GetDataTransferPITB(TKogoDanePIT k, int32_t i, uint8_t c) override {
        return this->template get<IDataTransferPITB>(K::PITB, p(k), i, c);
    }
    IDataTransferPITD* GetDataTransferPITD(int32_t i, uint8_t c) override {
        return this->template get<IDataTransferPITD>(K::PITD, -1, i, c);
    }
    IDataTransferPIT2K* GetDataTransferPIT2K(int32_t i, uint8_t c) override {
        return this->template get<IDataTransferPIT2K>(K::PIT2K, -1, i, c);
    }
    IDataTransferPITO* GetDataTransferPITO(int32_t i, uint8_t c) override {
        return this->template get<IDataTransferPITO>(K::PITO, -1, i, c);
    }
    IDataTransferPITZ* GetDataTransferPITZ(TKogoDanePIT k, int32_t i, uint8_t c) override {
        return this->template get<IDataTransferPITZ>(K::PITZ, p(k), i, c);
    }
    IDataTransferPITZG* GetDataTransferPITZG(TKogoDanePIT k, int32_t i, uint8_t c) override {
        return this->template get<IDataTransferPITZG>(K::PITZG, p(k), i, c);
    }
    IDataTransferPITDS* GetDataTransferPITDS(TKogoDanePIT k, int32_t i, uint8_t c) override {
        return this->template get<IDataTransferPITDS>(K::PITDS, p(k), i, c);
    }
    IDataTransferPITBR* GetDataTransferPITBR(TKogoDanePIT k, int32_t i, uint8_t c) override {
        return this->template get<IDataTransferPITBR>(K::PITBR, p(k), i, c);
    }
    IDataTransferPITM* GetDataTransferPITM(TKogoDanePIT k, int32_t i, uint8_t c) override {
        return this->template get<IDataTransferPITM>(K::PITM, p(k), i, c);
    }
    IDataTransferSPRMT* GetDataTransferSPRMT(TKogoDanePIT k, int32_t i, uint8_t c) override {
        return this->template get<IDataTransferSPRMT>(K::SPRMT, p(k), i, c);
    }
    IDataTransferORDZU* GetDataTransferORDZU(int32_t i, uint8_t c) override {
        return this->template get<IDataTransferORDZU>(K::ORDZU, -1, i, c);
    }
    IDataTransferUPOA* GetDataTransferUPOA(int32_t i, uint8_t c) override {
        return this->template get<IDataTransferUPOA>(K::UPOA, -1, i, c);
    }
    IDataTransferSSER* GetDataTransferSSER(TKogoDanePIT k, int32_t i, uint8_t c) override {
        return this->template get<IDataTransferSSER>(K::SSER, p(k), i, c);
    }
    IDataTransferUSP1* GetDataTransferUSP1(int32_t i, uint8_t c) override {
        return this->template get<IDataTransferUSP1>(K::USP1, -1, i, c);
    }
    IDataTransferUSP2* GetDataTransferUSP2(int32_t i, uint8_t c) override {
        return this->template get<IDataTransferUSP2>(K::USP2, -1, i, c);
    }
    IDataTransferUSP4* GetDataTransferUSP4(int32_t i, uint8_t c) override {
        return this->template get<IDataTransferUSP4>(K::USP4, -1, i, c);
    }
    // Counts wrappers, not calculation forms, and creates nothing.
    int32_t PITBCount(TKogoDanePIT k) override { return this->count(K::PITB, p(k)); }
    int32_t PITBRCount(TKogoDanePIT k) override { return this->count(K::PITBR, p(k)); }
    int32_t PITDCount() override { return this->count(K::PITD, -1); }
    int32_t PIT2KCount() override { return this->count(K::PIT2K, -1); }
    int32_t PITOCount() override { return this->count(K::PITO, -1); }
    int32_t PITZCount(TKogoDanePIT k) override { return this->count(K::PITZ, p(k)); }
    int32_t PITZGCount(TKogoDanePIT k) override { return this->count(K::PITZG, p(k)); }
    int32_t PITDSCount(TKogoDanePIT k) override { return this->count(K::PITDS, p(k)); }
    int32_t PITMCount(TKogoDanePIT k) override { return this->count(K::PITM, p(k)); }
    int32_t SPRMTCount(TKogoDanePIT k) override { return this->count(K::SPRMT, p(k)); }
    int32_t ORDZUCount() override { return this->count(K::ORDZU, -1); }
    int32_t UPOACount() override { return this->count(K::UPOA, -1); }
    int32_t SSERCount(TKogoDanePIT k) override { return this->count(K::SSER, p(k)); }
};

// The getters every return with payment orders has.
#define VIMO_SINGLE_GETTER(Kind)                                                                   \
    IDataTransfer##Kind* GetDataTransfer##Kind(int32_t i, uint8_t c) override {                    \
        return this->template get<IDataTransfer##Kind>(K::Kind, -1, i, c);                         \
    }
// The argument is pasted into the method name and also used as the FormKind member, so the two
// cannot drift apart: PITB gives PITBCount over the list {PITB, -1}.
#define VIMO_SINGLE_COUNT(Kind)                                                                    \
    int32_t Kind##Count() override {                                                               \
        return this->count(K::Kind, -1);                                                           \
    }

// Here even PITB, PITZ and SPRMT sit in the -1 list, unlike on a PIT-36. Code that walks the PIT/B
// lists therefore has to look under -1 as well as 0 and 1.
template <class Intf, class Self> class PIT36LFace : public PITFormFace<Intf, Self> {
public:
    VIMO_SINGLE_GETTER(PITB)
    VIMO_SINGLE_GETTER(PITZ)
    VIMO_SINGLE_GETTER(PITZG)
    VIMO_SINGLE_GETTER(PITDS)
    VIMO_SINGLE_GETTER(PITBR)
    VIMO_SINGLE_GETTER(SPRMT)
    VIMO_SINGLE_GETTER(ORDZU)
    VIMO_SINGLE_GETTER(UPOA)
    VIMO_SINGLE_GETTER(USP1)
    VIMO_SINGLE_GETTER(USP2)
    VIMO_SINGLE_GETTER(USP4)
    VIMO_SINGLE_COUNT(PITB)
    VIMO_SINGLE_COUNT(PITBR)
    VIMO_SINGLE_COUNT(PITZ)
    VIMO_SINGLE_COUNT(PITZG)
    VIMO_SINGLE_COUNT(SPRMT)
    VIMO_SINGLE_COUNT(ORDZU)
    VIMO_SINGLE_COUNT(UPOA)
};

// Asking for a new PITD or PIT2K here can remove those annexes from the set's PIT-36/PIT-37
// returns, through prepareNewAnnex.
template <class Intf, class Self> class PIT28Face : public PITFormFace<Intf, Self> {
public:
    VIMO_SINGLE_GETTER(PIT28A)
    VIMO_SINGLE_GETTER(PIT28B)
    VIMO_SINGLE_GETTER(PITD)
    VIMO_SINGLE_GETTER(PIT2K)
    VIMO_SINGLE_GETTER(PITO)
    VIMO_SINGLE_GETTER(SPRMT)
    VIMO_SINGLE_GETTER(ORDZU)
    VIMO_SINGLE_GETTER(UPOA)
    VIMO_SINGLE_GETTER(USP1)
    VIMO_SINGLE_GETTER(USP2)
    VIMO_SINGLE_GETTER(USP4)
    VIMO_SINGLE_COUNT(PIT28A)
    VIMO_SINGLE_COUNT(PIT28B)
    VIMO_SINGLE_COUNT(PITD)
    VIMO_SINGLE_COUNT(PIT2K)
    VIMO_SINGLE_COUNT(PITO)
    VIMO_SINGLE_COUNT(SPRMT)
    VIMO_SINGLE_COUNT(ORDZU)
    VIMO_SINGLE_COUNT(UPOA)
};

// Shared by PIT-38 and PIT-39, which offer the same annexes.
template <class Intf, class Self> class PIT38Face : public PITFormFace<Intf, Self> {
public:
    VIMO_SINGLE_GETTER(PITZG)
    VIMO_SINGLE_GETTER(ORDZU)
    VIMO_SINGLE_GETTER(UPOA)
    VIMO_SINGLE_GETTER(USP1)
    VIMO_SINGLE_GETTER(USP2)
    VIMO_SINGLE_GETTER(USP4)
    VIMO_SINGLE_COUNT(PITZG)
    VIMO_SINGLE_COUNT(ORDZU)
    VIMO_SINGLE_COUNT(UPOA)
};

// Shared by PIT-16A and PIT-19A.
template <class Intf, class Self> class PIT16AFace : public PITFormFace<Intf, Self> {
public:
    VIMO_SINGLE_GETTER(ORDZU)
    VIMO_SINGLE_GETTER(UPOA)
    VIMO_SINGLE_COUNT(ORDZU)
    VIMO_SINGLE_COUNT(UPOA)
};

template <class Intf, class Self> class PITCFCFace : public PITFormFace<Intf, Self> {
public:
    VIMO_SINGLE_GETTER(ORDZU)
    VIMO_SINGLE_GETTER(UPOA)
    VIMO_SINGLE_GETTER(USP1)
    VIMO_SINGLE_GETTER(USP2)
    VIMO_SINGLE_GETTER(USP4)
    VIMO_SINGLE_COUNT(ORDZU)
    VIMO_SINGLE_COUNT(UPOA)
};

template <class Intf, class Self> class ZAP3Face : public PITFormFace<Intf, Self> {
public:
    VIMO_SINGLE_GETTER(UPOA)
    VIMO_SINGLE_COUNT(UPOA)
};

// An SSE-R is an annex of a PIT-36/PIT-37 and holds annexes itself, so its wrapper is built like a
// return's.
template <class Intf, class Self> class SSERFace : public PITFormFace<Intf, Self> {
public:
    VIMO_SINGLE_GETTER(SSERA)
    VIMO_SINGLE_GETTER(SSEA)
};

#undef VIMO_SINGLE_GETTER
#undef VIMO_SINGLE_COUNT

// ---- concrete wrappers ---------------------------------------------------------------------

// A wrapper without annexes: its kind's interface and IDataTransferForm_.
template <FormKind Kind, class Intf>
class TAnnexWrapper final : public TDataTransferForm_,
                            public FormFace<Intf, TAnnexWrapper<Kind, Intf>>,
                            public Form_Face<IDataTransferForm_, TAnnexWrapper<Kind, Intf>> {
public:
    // P is either the set or a parent form, and it selects the matching base constructor.
    template <class P>
    TAnnexWrapper(P* parent, std::unique_ptr<CalcForm> form, int32_t index)
        : TDataTransferForm_(Kind, parent, std::move(form), index) {}

    // The object carries two unrelated interface parts, so each identifier must be answered with
    // the pointer cast to its own part. YearFormIID() is compared at call time, so the other
    // year's identifier falls through to the base class.
    void* findInterface(const TGUID& iid) noexcept override {
        if (iid == IID_IInterface || iid == IID_IDataTransferForm || iid == kindInterfaceID(Kind))
            return static_cast<Intf*>(this);
        if (iid == YearFormIID())
            return static_cast<IDataTransferForm_*>(this);
        return TDataTransferForm_::findInterface(iid);
    }
};

// A wrapper with annexes whose interface descends from IDataTransferPITForm.
template <FormKind Kind, class Intf, template <class, class> class Face>
class TReturnWrapper final : public TDataTransferPITForm,
                             public Face<Intf, TReturnWrapper<Kind, Intf, Face>> {
public:
    template <class P>
    TReturnWrapper(P* parent, std::unique_ptr<CalcForm> form, int32_t index)
        : TDataTransferPITForm(Kind, parent, std::move(form), index) {}

    // Intf descends from IDataTransferPITForm, so one pointer can answer for the whole chain, and
    // no second interface part is needed as in TAnnexWrapper.
    void* findInterface(const TGUID& iid) noexcept override {
        if (iid == IID_IInterface || iid == IID_IDataTransferForm || iid == YearFormIID() ||
            iid == YearPITFormIID() || iid == kindInterfaceID(Kind))
            return static_cast<Intf*>(this);
        return TDataTransferPITForm::findInterface(iid);
    }
};

// Stands directly on FormFace because IDataTransferPIT11 is a plain form's interface. It therefore
// repeats the access to the return that PITFormFace gives elsewhere.
template <class Intf, class Self> class PIT11Face : public FormFace<Intf, Self> {
public:
    int32_t UPOACount() override {
        return guardExport(int32_t{0}, [&] { return ret().annexCount(K::UPOA, -1); });
    }
    int32_t PITRCount() override {
        return guardExport(int32_t{0}, [&] { return ret().annexCount(K::PITR, -1); });
    }
    IDataTransferPITR* GetDataTransferPITR(int32_t i, uint8_t c) override {
        return guardExport(static_cast<IDataTransferPITR*>(nullptr), [&] {
            return kindIntf<IDataTransferPITR>(ret().annex(K::PITR, -1, i, c != 0));
        });
    }

private:
    TDataTransferPITForm& ret() { return static_cast<TDataTransferPITForm&>(this->self()); }
};

// PIT-11: its own interface (a plain form's) beside IDataTransferPITForm.
class TDataTransferPIT11 final : public TDataTransferPITForm,
                                 public PIT11Face<IDataTransferPIT11, TDataTransferPIT11>,
                                 public PITFormFace<IDataTransferPITForm, TDataTransferPIT11> {
public:
    template <class P>
    TDataTransferPIT11(P* parent, std::unique_ptr<CalcForm> form, int32_t index)
        : TDataTransferPITForm(FormKind::PIT11, parent, std::move(form), index) {}

    // Two interface parts live side by side: the PIT-11 one answers the plain form identifiers,
    // and the IDataTransferPITForm one answers both identifiers that depend on the year.
    void* findInterface(const TGUID& iid) noexcept override {
        if (iid == IID_IInterface || iid == IID_IDataTransferForm || iid == IID_IDataTransferPIT11)
            return static_cast<IDataTransferPIT11*>(this);
        if (iid == YearFormIID())
            return static_cast<IDataTransferForm_*>(this);
        if (iid == YearPITFormIID())
            return static_cast<IDataTransferPITForm*>(this);
        return TDataTransferPITForm::findInterface(iid);
    }
};

using TDataTransferPITSkala = TReturnWrapper<FormKind::PIT36, IDataTransferPITSkala, PITSkalaFace>;
using TDataTransferPIT36L = TReturnWrapper<FormKind::PIT36L, IDataTransferPIT36L, PIT36LFace>;
using TDataTransferPIT28 = TReturnWrapper<FormKind::PIT28, IDataTransferPIT28, PIT28Face>;
using TDataTransferPIT38 = TReturnWrapper<FormKind::PIT38, IDataTransferPIT38, PIT38Face>;
using TDataTransferPIT39 = TReturnWrapper<FormKind::PIT39, IDataTransferPIT39, PIT38Face>;
using TDataTransferPIT16A = TReturnWrapper<FormKind::PIT16A, IDataTransferPIT16A, PIT16AFace>;
using TDataTransferPIT19A = TReturnWrapper<FormKind::PIT19A, IDataTransferPIT19A, PIT16AFace>;
using TDataTransferPITCFC = TReturnWrapper<FormKind::PITCFC, IDataTransferPITCFC, PITCFCFace>;
using TDataTransferZAP3 = TReturnWrapper<FormKind::ZAP3, IDataTransferZAP3, ZAP3Face>;
using TDataTransferSSER = TReturnWrapper<FormKind::SSER, IDataTransferSSER, SSERFace>;

// Every FormKind member has a case, so null comes back only for a value outside the enum, and the
// form passed in is then destroyed. The new wrapper is returned as a bare pointer, which annex
// puts into its list.
template <class P>
TDataTransferForm_* makeWrapper(FormKind kind, P* parent, std::unique_ptr<CalcForm> form,
                                int32_t index) {
    auto f = std::move(form);
    switch (kind) {
// Kind and interface come from one token, which keeps the unchecked cast in kindIntf valid.
#define VIMO_ANNEX(Kind)                                                                           \
    case K::Kind:                                                                                  \
        return new TAnnexWrapper<K::Kind, IDataTransfer##Kind>(parent, std::move(f), index);
        VIMO_ANNEX(PITB)
        VIMO_ANNEX(PITD)
        VIMO_ANNEX(PIT2K)
        VIMO_ANNEX(PITO)
        VIMO_ANNEX(PITZ)
        VIMO_ANNEX(PITZG)
        VIMO_ANNEX(PITDS)
        VIMO_ANNEX(PITBR)
        VIMO_ANNEX(PITM)
        VIMO_ANNEX(SPRMT)
        VIMO_ANNEX(SSERA)
        VIMO_ANNEX(SSEA)
        VIMO_ANNEX(ORDZU)
        VIMO_ANNEX(UPOA)
        VIMO_ANNEX(USP1)
        VIMO_ANNEX(USP2)
        VIMO_ANNEX(USP4)
        VIMO_ANNEX(PIT28A)
        VIMO_ANNEX(PIT28B)
        VIMO_ANNEX(PITR)
        VIMO_ANNEX(PIT40A11A)
        VIMO_ANNEX(PIT8C)
        VIMO_ANNEX(PITOP)
        VIMO_ANNEX(PITWZ)
#undef VIMO_ANNEX
    case K::PIT36:
    case K::PIT37:
        // Both kinds get a wrapper whose kind() is PIT36. Which of the two it currently is must be
        // read with CzyJestemOf, so tests against PIT36 elsewhere in the class cover PIT-37 too.
        return new TDataTransferPITSkala(parent, std::move(f), index);
    case K::PIT36L:
        return new TDataTransferPIT36L(parent, std::move(f), index);
    case K::PIT28:
        return new TDataTransferPIT28(parent, std::move(f), index);
    case K::PIT38:
        return new TDataTransferPIT38(parent, std::move(f), index);
    case K::PIT39:
        return new TDataTransferPIT39(parent, std::move(f), index);
    case K::PIT16A:
        return new TDataTransferPIT16A(parent, std::move(f), index);
    case K::PIT19A:
        return new TDataTransferPIT19A(parent, std::move(f), index);
    case K::PITCFC:
        return new TDataTransferPITCFC(parent, std::move(f), index);
    case K::ZAP3:
        return new TDataTransferZAP3(parent, std::move(f), index);
    case K::SSER:
        return new TDataTransferSSER(parent, std::move(f), index);
    case K::PIT11:
        return new TDataTransferPIT11(parent, std::move(f), index);
    }
    return nullptr;
}

} // namespace

// The table is indexed by the FormKind number, not by the engine year's TVimo value: PITD is
// looked up at 14 even in 2015, where its TVimo value is 12. The kinds after TVimo's last member
// are answered by the switch.
const TGUID& kindInterfaceID(FormKind kind) {
    const int k = static_cast<int>(kind);
    if (k < kVimoCount)
        return *VimoInterfaceIDs[k];
    switch (kind) {
    case K::ZAP3:
        return IID_IDataTransferZAP3;
    case K::USP4:
        return IID_IDataTransferUSP4;
    case K::PITOP:
        return IID_IDataTransferPITOP;
    default:
        return IID_IDataTransferPITWZ;
    }
}

// Two overloads instead of a public template keep the concrete wrapper classes private to this
// unit; the first is for forms standing directly in a set, the second for annexes of a form.
TDataTransferForm_* CreateWrapper(FormKind kind, TCustomDataTransferSet* set,
                                  std::unique_ptr<CalcForm> form, int32_t index) {
    return makeWrapper(kind, set, std::move(form), index);
}

TDataTransferForm_* CreateWrapper(FormKind kind, TDataTransferForm* parent,
                                  std::unique_ptr<CalcForm> form, int32_t index) {
    return makeWrapper(kind, parent, std::move(form), index);
}

// ---- TDataTransferForm_ --------------------------------------------------------------------

TDataTransferForm_::TDataTransferForm_(FormKind kind, TCustomDataTransferSet* set,
                                       std::unique_ptr<CalcForm> form, int32_t index)
    : TDataTransferForm(set, std::move(form), index), FKind(kind) {}

TDataTransferForm_::TDataTransferForm_(FormKind kind, TDataTransferForm* parent,
                                       std::unique_ptr<CalcForm> form, int32_t index)
    : TDataTransferForm(parent, std::move(form), index), FKind(kind) {}

// The hold on the bound form is given up while this wrapper is still whole, before the base class
// starts its own teardown.
void TDataTransferForm_::beforeDestruction() noexcept {
    FBelongsWith.reset();
    TDataTransferForm::beforeDestruction();
}

// Gives a PIT/B the chance to leave once only its PIT/Zs hold it. FLockMainRelease stops the
// nested calls that occur when releaseFirstPITB makes those PIT/Zs let go. The method is noexcept,
// so an exception escaping it would end the process; hence the empty catch.
void TDataTransferForm_::released(int32_t count) noexcept {
    if (FKind != K::PITB || FLockMainRelease)
        return;
    auto* owner = dynamic_cast<TDataTransferPITForm*>(ParentForm());
    if (!owner)
        return;
    try {
        owner->releaseFirstPITB(*this, count);
    } catch (...) {
    }
}

// Null clears the binding. Letting go of the former form can free it, so callers must not use that
// form afterwards without a hold of their own.
void TDataTransferForm_::setBelongsWith(IDataTransferForm* value) {
    FBelongsWith = ComPtr<IDataTransferForm>(value);
}

// Finds the TVimo value by trying the year's members from 0 upwards and taking the first whose
// interface this wrapper answers. The result is cached in FPIT, except for the PIT-36/PIT-37
// wrapper. A kind the year does not list, such as ZAP3, gives false and is searched for again next
// time.
bool TDataTransferForm_::iPIT(TVimo& pit) {
    if (FIsPIT) {
        pit = FPIT;
        return true;
    }
    const int count = VimoCount();
    for (int v = 0; v < count; ++v) {
        const std::optional<FormKind> k = FormKindOfVimo(v);
        if (!k || !findInterface(kindInterfaceID(*k)))
            continue;
        // The scan reaches this at value 3, PIT-36, but the return may be a PIT-37 by now and must
        // then answer 5. Caching would freeze the first answer, so this path leaves FIsPIT unset.
        if (kindInterfaceID(*k) == IID_IDataTransferPITSkala) {
            // The PIT-36/PIT-37 wrapper changes kind in place: it answers what it is now.
            const FormKind now = CzyJestemOf(*this) == jestem_PIT36 ? K::PIT36 : K::PIT37;
            // The optional can be read unchecked, as both kinds have a value in both years: 3 and
            // 5.
            pit = static_cast<TVimo>(*VimoOfFormKind(now));
            return true;
        }
        FPIT = static_cast<TVimo>(v);
        FIsPIT = true;
        pit = FPIT;
        return true;
    }
    return false;
}

// The name follows the engine's year: an ORDZU is captioned ORD/ZU in 2016 and ORD-ZU in 2015. A
// kind without a TVimo value falls back to the base caption.
std::u16string TDataTransferForm_::getShortCaption() {
    TVimo pit{};
    if (iPIT(pit)) {
        if (const std::optional<FormKind> k = FormKindOfVimo(pit))
            return std::u16string(VimoName(*k));
    }
    return TDataTransferForm::getShortCaption();
}

void TDataTransferForm_::calculate() {
    TDataTransferForm::calculate();
    if (FKind == K::UPOA)
        refreshReceipt();
}

// A receipt whose source did not change since the last full refresh is left alone, so that
// values edited since stay; a refresh in which an item refused its value is tried again.
void TDataTransferForm_::refreshReceipt() {
    // The receipt's own item comes first; the parent's data is used just when that item is absent
    // or empty.
    std::u16string source;
    if (TDataTransferItem* own = findItemByAnalytic(u"UPOA.UPOData"))
        source = own->getAsText();
    if (source.empty())
        if (TDataTransferForm* parent = ParentForm())
            source = parent->getUPOData();
    // The status is 8-bit text.
    source = cp1250ToUtf16(utf16ToCp1250(source));
    // FUPOData was stored after the same code page round trip, so both sides compare alike. A
    // source that has become empty after a filled one still goes on, and the items are then
    // refreshed from it.
    if (source == FUPOData)
        return;
    try {
        // With no reader set, the fields stay empty and the items below are given empty text.
        std::vector<std::u16string> fields;
        if (TCzytnikUPO reader = CzytnikUPO())
            fields = reader(source);
        // Each line reads symbol=value. Symbols match without regard to case and the first match
        // wins. The split is at the first equals sign, so a line Nr=A=1 gives A=1 for Nr; a symbol
        // not found gives empty text.
        auto valueOf = [&](std::u16string_view symbol) {
            for (const std::u16string& line : fields) {
                const size_t eq = line.find(u'=');
                if (eq != std::u16string::npos &&
                    toUpperPl(std::u16string_view(line).substr(0, eq)) == toUpperPl(symbol))
                    return line.substr(eq + 1);
            }
            return std::u16string();
        };
        // SetResult stands to the left of &&, so the items after a refusal are still given their
        // values.
        bool all = true;
        for (int32_t i = 0; i < itemCount(); ++i) {
            TDataTransferItem* item = getItem(i);
            if (item->nrPola() == 0)
                continue;
            // The receipt's items stand on no calculation field: each keeps its own value.
            if (auto* own = dynamic_cast<TDataTransferItemWithoutPF*>(item))
                all = own->SetResult(valueOf(item->Symbol())) && all;
        }
        // The source is remembered only after a full success. A refusal or an exception leaves the
        // old text in place, which makes the next calculate try again.
        if (all)
            FUPOData = source;
    } catch (...) {
        // A receipt that cannot be read never stops the set's calculation.
    }
}

// PIT36 and PIT37 share one name, as they share one wrapper; the other names are built from the
// symbol, so PITB gives TDataTransferPITB.
std::u16string TDataTransferForm_::className() const {
    if (FKind == K::PIT36 || FKind == K::PIT37)
        return u"TDataTransferPITSkala";
    return u"TDataTransfer" + kindSymbol(FKind);
}

// Callers test for null, as a wrapper need not have a calculation form: annex creates a UPOA with
// none.
TFormularz* TDataTransferForm_::calc() const {
    return calcFormOf(Form());
}

TDataTransfer_CzymJestem CzyJestemOf(TDataTransferForm_& w) {
    // A wrapper whose return was refused holds no kind.
    return CalcCzymJestem(w.calc());
}

void SetCzyJestemOf(TDataTransferForm_& w, TDataTransfer_CzymJestem value) {
    SetCalcCzymJestem(w.calc(), value);
}

// ---- TDataTransferPITForm ------------------------------------------------------------------

TDataTransferSet* TDataTransferPITForm::ownerSet() const {
    // Null when the form stands in a set of another class; each caller has to allow for it.
    return dynamic_cast<TDataTransferSet*>(Zestaw());
}

CalcPerson TDataTransferPITForm::listPerson(int kogo) const {
    if (kogo < 0)
        return CalcPerson::kdUndef;
    return kogo == 0 ? CalcPerson::kdPod : CalcPerson::kdMal;
}

// Can be smaller than the number of annexes in the calculation, for instance when NoRemoveForms
// kept a form whose wrapper is gone.
int32_t TDataTransferPITForm::annexCount(FormKind k, int kogo) {
    return static_cast<int32_t>(list(k, kogo).size());
}

// With createNew, adds annexes until the list reaches the index, so index 2 on a list of one makes
// two more. When one cannot be made the loop stops, those already made stay, and the result is
// nil. Without createNew it only looks up.
TDataTransferForm_* TDataTransferPITForm::annex(FormKind k, int kogo, int32_t index,
                                                bool createNew) {
    // A kind the engine's year lacks is refused even when creation was asked for.
    if (index < 0 || !KindInEngineYear(k))
        return nullptr;
    if (createNew) {
        // The size is read anew on each pass, since preparing an annex can call annex again and
        // change the lists.
        while (static_cast<int32_t>(list(k, kogo).size()) <= index) {
            if (!prepareNewAnnex(k, kogo))
                break;
            std::unique_ptr<CalcForm> view;
            // A UPOA has no calculation form, so its wrapper gets an empty view and the
            // calculation's lists are not touched.
            if (k != K::UPOA) {
                TFormularz* c = calc();
                if (!c)
                    break;
                // An annex kind the return keeps no list of is not made: nil.
                TFormulDataList* calcList = CalcAnnexList(c, k, listPerson(kogo));
                if (!calcList)
                    break;
                TFormularz* a = AddCalcAnnex(*calcList);
                if (!a)
                    break;
                view = bindForm(a);
            }
            TDataTransferForm_* w = CreateWrapper(k, static_cast<TDataTransferForm*>(this),
                                                  std::move(view), takesIndex(k) ? index : 0);
            // The list and the calculation grow together in one pass, which keeps a new wrapper in
            // step with its calculation form.
            list(k, kogo).push_back(w);
            w->setToInitValues(true);
            if (k == K::PITZ) {
                // prepareNewAnnex has already made sure of a PIT/B on the returns that need one,
                // so this only looks up the first of the same person, and the PIT/Z takes hold of
                // it.
                TDataTransferForm_* pitb = annex(K::PITB, kogo, 0, false);
                if (pitb) {
                    // The PIT/B must survive the moment it is taken over.
                    pitb->SetAutoFree(false);
                    w->setBelongsWith(pitb->intf());
                    pitb->SetAutoFree(true);
                }
            } else if (k == K::PIT2K) {
                // The PIT/D may be missing, because prepareNewAnnex ignores a refusal; the PIT-2K
                // then stays unbound.
                if (TDataTransferForm_* pitd = annex(K::PITD, -1, 0, false))
                    w->setBelongsWith(pitd->intf());
            }
            // Called last, when the wrapper is already in its list, has its initial values and is
            // bound to its partner.
            RegisterFormItems(*w);
        }
    }
    // An index past the end gives nil, both for a plain lookup and after a creation loop that
    // stopped early.
    auto& l = list(k, kogo);
    if (index < static_cast<int32_t>(l.size()))
        return static_cast<TDataTransferForm_*>(l[static_cast<size_t>(index)]);
    return nullptr;
}

// A new PIT-2K first makes the PIT/D it belongs with, but whether the PIT-2K may exist is the
// calculation return's answer, not this wrapper's: with NoRemoveForms on, the return may still
// hold the PIT/D whose wrapper the host released (the wrapper list is empty and a second PIT/D
// is refused), and a PIT-2K is allowed beside it.
bool TDataTransferPITForm::prepareNewAnnex(FormKind k, int kogo) {
    TDataTransferSet* set = ownerSet();
    // PIT36 stands for PIT-37 here too.
    const bool skala = kind() == K::PIT36;
    if (k == K::PITZ && (skala || kind() == K::PIT36L)) {
        // A PIT/Z needs a PIT/B of the same person. An existing one is reused, and if none can be
        // made, false stops the creation of the PIT/Z.
        return annex(K::PITB, kogo, 0, true) != nullptr;
    }
    // All other kinds and returns need no preparation, nor does a form outside a TDataTransferSet.
    if (!set || (k != K::PITD && k != K::PIT2K) || (!skala && kind() != K::PIT28))
        return true;
    // One return per set holds PIT/D and PIT-2K: the others' go first.
    auto dropFirst = [&](FormKind what, TDataTransferPITForm* a, TDataTransferPITForm* b) {
        // Clears just the first of the two returns that has such annexes, which is enough as long
        // as no more than one return holds them. Missing returns and this one are passed over.
        for (TDataTransferPITForm* r : {a, b})
            if (r && r != this && r->annexCount(what, -1) > 0) {
                r->dropAnnexes(what);
                return;
            }
    };
    TDataTransferPITForm* pit28Pod = set->returnOf(K::PIT28, 0);
    TDataTransferPITForm* pit28Mal = set->returnOf(K::PIT28, 1);
    TDataTransferPITForm* skalaPod = set->returnOf(K::PIT36, 0);
    TDataTransferPITForm* skalaMal = set->returnOf(K::PIT36, 1);
    if (skala) {
        const TFormularz* c = calc();
        const bool isSpouse = c && Form()->kogoForm() == CalcPerson::kdMal;
        // Picks the other spouse's return: a kdMal return looks at kdPod's and the reverse.
        // Without a calculation form the person is unknown, so kdPod's return is tried, and the
        // next test discards it if it is this one.
        TDataTransferPITForm* other = isSpouse || !c ? skalaPod : skalaMal;
        if (other == this)
            other = nullptr;
        // The PIT-2K goes before the PIT/D because removing a PIT/D takes its PIT-2K along only on
        // a PIT-36/PIT-37, not on a PIT-28.
        dropFirst(K::PIT2K, pit28Pod, pit28Mal);
        if (k == K::PIT2K) {
            if (other && other->annexCount(K::PIT2K, -1) > 0)
                other->dropAnnexes(K::PIT2K);
            // If this return has no PIT/D yet, the call comes back into this method for PITD and
            // clears the other returns' PIT/Ds there. The result is left unused on purpose.
            annex(K::PITD, -1, 0, true);
            return true;
        }
        dropFirst(K::PITD, pit28Pod, pit28Mal);
        if (other && other->annexCount(K::PITD, -1) > 0) {
            // The dependent PIT-2K leaves first, so the PIT/D removal finds nothing left to take
            // along.
            other->dropAnnexes(K::PIT2K);
            other->dropAnnexes(K::PITD);
        }
        return true;
    }
    // On a PIT-28.
    dropFirst(k, skalaPod, skalaMal);
    // Making the PIT/D runs this method again for PITD, which then drops the PIT/D of a
    // PIT-36/PIT-37 as well.
    if (k == K::PIT2K)
        annex(K::PITD, -1, 0, true);
    return true;
}

// Works from the back and only on the -1 list, so it suits kinds kept for the whole return. The
// list is tested anew each time, as one removal can cause others.
void TDataTransferPITForm::dropAnnexes(FormKind k) {
    auto& l = list(k, -1);
    while (!l.empty())
        removeChildForm(l.back());
}

// The number is read by the engine's year before the kind is checked: 12 means PITB in 2016 but
// PITD in 2015. On a PIT-36 the first gives nil here and the second is served.
TDataTransferForm_* TDataTransferPITForm::getPIT(TVimo pit, int32_t index, bool createNew) {
    const std::optional<FormKind> member = FormKindOfVimo(pit);
    if (!member)
        return nullptr;
    const FormKind k = *member;
    const auto served = servedKinds(kind());
    if (std::find(served.begin(), served.end(), k) == served.end())
        return nullptr;
    return annex(k, -1, index, createNew);
}

TDataTransferForm_* TDataTransferPITForm::getPIT(TVimo pit, TKogoDanePIT kogo, int32_t index,
                                                 bool createNew) {
    if (kind() != K::PIT36)
        return nullptr;
    const std::optional<FormKind> member = FormKindOfVimo(pit);
    if (!member)
        return nullptr;
    const FormKind k = *member;
    if (isPerPersonOnSkala(k))
        return annex(k, kogoIndex(kogo), index, createNew);
    // The person is dropped for kinds shared by the whole return, which then pass through the same
    // list of served kinds as a call without a person.
    return getPIT(pit, index, createNew);
}

// Finds the list holding the child, removes the calculation annex where that is allowed, then the
// wrapper, and finally rebinds the PIT/Zs if a PIT/B left. A child in none of the lists is passed
// on to the base class.
void TDataTransferPITForm::removeChildForm(TDataTransferForm* child) {
    // The annex's calc form goes below; a host holding the annex keeps its items.
    MakeItemsOfHeldForm(child);
    for (auto& [key, l] : FLists) {
        auto it = std::find(l.begin(), l.end(), child);
        if (it == l.end())
            continue;
        const FormKind k = key.first;
        const int kogo = key.second;
        // A PIT/D does not leave its PIT-2K behind on a PIT-36/PIT-37.
        if (k == K::PITD && kind() == K::PIT36) {
            auto& pit2k = list(K::PIT2K, -1);
            // l.size() - 1 is the number of PIT/Ds left after this removal; it cannot wrap, as the
            // child was just found in l. With one of each, 1 > 0 takes the PIT-2K out; with two
            // PIT/Ds and one PIT-2K, 1 > 1 is false and it stays.
            if (pit2k.size() > l.size() - 1 && !pit2k.empty())
                removeChildForm(pit2k.back());
            // Removing the PIT-2K releases its hold on a PIT/D, which may already have taken the
            // child out of this list, so the old iterator cannot be trusted.
            it = std::find(l.begin(), l.end(), child);
            if (it == l.end())
                return;
        }
        TDataTransferSet* set = ownerSet();
        auto* w = static_cast<TDataTransferForm_*>(child);
        // When the whole calculation form or set is being taken down, its annexes go with it and
        // must not be removed one by one.
        const bool goesWhole = calcFormGoesWhole() || (set && set->calcSetGoesWhole());
        // With NoRemoveForms on, only the wrapper leaves and the calculation keeps its annex.
        if (TFormularz* own = calc(); own && !goesWhole && !(set && set->getNoRemoveForms())) {
            TFormularz* a = w->calc();
            TFormulDataList* calcList = a ? CalcAnnexList(own, k, listPerson(kogo)) : nullptr;
            if (calcList) {
                // The place is looked up in the calculation's own list, since the wrapper's index
                // can differ from it. A negative result means the annex is not there and nothing
                // is removed.
                const int32_t position = CalcItemIndex(*calcList, a);
                if (position >= 0)
                    calcList->RemoveItem(position);
            }
        }
        RemoveFormFromArray(l, static_cast<size_t>(it - l.begin()));
        // Runs after the removal, so the PIT/B that left can no longer be chosen as a replacement.
        if (k == K::PITB)
            relinkPITZ(kogo);
        return;
    }
    TDataTransferForm_::removeChildForm(child);
}

// Lets the first PIT/B of a list go once its PIT/Zs are the only ones holding it and another PIT/B
// can take its place. Here count is the number of references still open: with two PIT/Zs bound, 2
// frees it and 3 leaves it.
void TDataTransferPITForm::releaseFirstPITB(TDataTransferForm_& pitb, int32_t count) {
    // -1 covers the PIT-36L, which keeps no persons; 0 and 1 cover the two persons of a
    // PIT-36/PIT-37.
    for (int kogo : {-1, 0, 1}) {
        auto found = FLists.find({K::PITB, kogo});
        // A sole PIT/B stays, because its PIT/Zs would have nothing to move to.
        if (found == FLists.end() || found->second.size() < 2 || found->second.front() != &pitb)
            continue;
        // The holders are gathered before any of them lets go, since letting go can change the
        // lists.
        std::vector<TDataTransferForm_*> holders;
        for (TDataTransferForm* z : list(K::PITZ, kogo)) {
            auto* pitz = static_cast<TDataTransferForm_*>(z);
            if (pitz->belongsWith() == pitb.intf())
                holders.push_back(pitz);
        }
        // Somebody besides the PIT/Zs still holds it: it stays.
        if (holders.empty() || static_cast<int32_t>(holders.size()) != count)
            return;
        // Set before the loop below, because each cleared binding releases the PIT/B and would
        // otherwise enter this method again.
        pitb.FLockMainRelease = true;
        // The last of these frees the PIT/B, and its removal gives every PIT/Z the next one:
        // a PIT/Z already given the next one is left as it is. The PIT/B is compared by
        // address only, as it may be gone.
        const IDataTransferForm* gone = pitb.intf();
        for (TDataTransferForm_* pitz : holders)
            if (pitz->belongsWith() == gone)
                pitz->setBelongsWith(nullptr);
        return;
    }
}

void TDataTransferPITForm::relinkPITZ(int kogo) {
    // PIT/Zs bound to a PIT/B that left take the first one left.
    auto& pitbs = list(K::PITB, kogo);
    for (TDataTransferForm* z : list(K::PITZ, kogo)) {
        auto* pitz = static_cast<TDataTransferForm_*>(z);
        IDataTransferForm* bound = pitz->belongsWith();
        // The bound form is compared by address only and never called, so the test also works for
        // a PIT/B that has just left its list.
        const bool stillThere = std::any_of(
            pitbs.begin(), pitbs.end(), [&](TDataTransferForm* b) { return b->intf() == bound; });
        if (bound && !stillThere)
            pitz->setBelongsWith(nullptr);
        // With B1 gone and B2 left, a PIT/Z bound to B1 now takes B2, while one bound to B2 is
        // untouched. With no PIT/B left it stays unbound.
        if (!pitz->belongsWith() && !pitbs.empty())
            pitz->setBelongsWith(pitbs.front()->intf());
    }
}

// ---- field maps ----------------------------------------------------------------------------

void RegisterFormItems(TDataTransferForm_& w) {
    // The map is chosen by kind(), so a PIT-37 uses the PIT-36 one. The calculation form handed
    // over may be null, as for a UPOA.
    FieldMapOf(w.kind())(w, w.calc());
}

} // namespace vimo::transfer
