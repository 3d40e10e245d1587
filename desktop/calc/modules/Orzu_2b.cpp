/*
 * Supplies the ORD-ZU attachment with its data form, its field order and its registration.
 * GetMainForm works out which tax return the parent is and asks that return's own data form for
 * the attachment at the given index; the data set argument is not used. DoFieldsOrder reads the
 * parent's main form again, so the joint-taxation fields can appear only once the parent has one.
 */
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

namespace {

template <class I>
ComPtr<IDataTransferForm> ordzuOf(TPITFormulCalc* parent, const TGUID& iid, int32_t index) {
    // The getter is called through interface I, so iid must be the identifier of that same
    // interface. A null form is passed on as an empty pointer.
    auto form = ParentFormAs<I>(parent, iid);
    return form ? AsForm(form->GetDataTransferORDZU(index, 1)) : ComPtr<IDataTransferForm>();
}

} // namespace

ComPtr<IDataTransferForm> TPolaFormulORDZU_2B::GetMainForm(IDataTransferSet*, TPITFormulCalc* p,
                                                           int32_t i) {
    if (i < 0 || !p)
        return {};
    // PIT-36 and PIT-37 share one interface, so a single branch serves both. The first matching
    // cast decides, and a parent type without a branch ends at the empty result below.
    if (dynamic_cast<TPolaFormulPIT36*>(p) || dynamic_cast<TPolaFormulPIT37*>(p))
        return ordzuOf<IDataTransferPITSkala>(p, IID_IDataTransferPITSkala, i);
    if (dynamic_cast<TPolaFormulPIT36L*>(p))
        return ordzuOf<IDataTransferPIT36L>(p, IID_IDataTransferPIT36L, i);
    if (dynamic_cast<TPolaFormulPIT38*>(p))
        return ordzuOf<IDataTransferPIT38>(p, IID_IDataTransferPIT38, i);
    if (dynamic_cast<TPolaFormulPIT39*>(p))
        return ordzuOf<IDataTransferPIT39>(p, IID_IDataTransferPIT39, i);
    if (dynamic_cast<TPolaFormulPIT16A*>(p))
        return ordzuOf<IDataTransferPIT16A>(p, IID_IDataTransferPIT16A, i);
    if (dynamic_cast<TPolaFormulPIT19A*>(p))
        return ordzuOf<IDataTransferPIT19A>(p, IID_IDataTransferPIT19A, i);
    if (dynamic_cast<TPolaFormulPIT28*>(p))
        return ordzuOf<IDataTransferPIT28>(p, IID_IDataTransferPIT28, i);
    if (dynamic_cast<TPolaFormulPITCFC*>(p))
        return ordzuOf<IDataTransferPITCFC>(p, IID_IDataTransferPITCFC, i);
    return {};
}

void TPolaFormulORDZU_2B::DoFieldsOrder(std::vector<std::u16string>& list) {
    auto* parent = ParentCalc();
    bool joint = false;
    if (parent && parent->MainForm()) {
        const bool pit36 = dynamic_cast<TPolaFormulPIT36*>(parent) != nullptr;
        const bool pit37 = dynamic_cast<TPolaFormulPIT37*>(parent) != nullptr;
        if (pit36 || pit37) {
            // Both returns keep the answers under the same path apart from the first part, PIT36
            // or PIT37. Either answer being true is enough to make the return joint.
            const std::u16string way = std::u16string(pit36 ? u"PIT36" : u"PIT37") +
                                       u".PIT36PIT37.PIT36PIT37_SposOpodatkowania.";
            joint = GetBoolByAnalytic(parent->MainForm(),
                                      way + u"OpodatkowWspolnieZMalzonkiemZyjacym.Logiczny") ||
                    GetBoolByAnalytic(parent->MainForm(),
                                      way + u"OpodatkowWspolnieZMalzonkiemZmarlym.Logiczny");
        }
    }
    // Order matters here: three identifiers without joint taxation, five with it, the extra ones
    // standing second and fourth.
    list.emplace_back(u"B85C2460-6F31-4964-B5BB-9A8F82BF6724");
    if (joint)
        list.emplace_back(u"CA91CB3F-DCC3-48ab-A671-194325EFBCF8");
    list.emplace_back(u"4797C817-A059-417c-B514-D3F0B1FEF422");
    if (joint)
        list.emplace_back(u"2C079970-F800-4974-959C-2A4223830B74");
    list.emplace_back(u"9640F5D8-8875-4a8d-B4AD-C38DB6AB16CE");
}

void RegisterOrzu_2b() {
    TModuleSpec spec;
    spec.unit = u"Orzu_2b";
    spec.description = [](TPITFormulCalc* c) {
        return u"ORD-ZU- " + c->GetTekst(5) + u" " + c->GetTekst(6);
    };
    RegisterCalcModule<TPolaFormulORDZU_2B>(spec, [](uint16_t nr, uint16_t zm, TPITFormulCalc* c) {
        c->SetOrgValue(true);
        // With zm 0 both fields are rewritten; otherwise a field is rewritten only when zm names
        // it. For nr 2, zm 2 strips the separators and zm 1 leaves the text alone.
        if ((nr == 1 || nr == 2) && (zm == 0 || zm == nr))
            c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(nr)));
    });
}

} // namespace vimo::calc::modules
