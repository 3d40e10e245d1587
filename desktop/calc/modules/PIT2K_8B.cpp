/*
 * Serves the PIT-2K attachment, which can hang under PIT-28, PIT-36 or PIT-37. GetMainForm picks
 * the interface by the parent's type and fetches the attachment by index. DoFieldsOrder goes back
 * to the parent's main form, since an answer there shortens the order.
 */
#include "desktop/calc/modules/ModuleClasses.h"

#include "platform/TextCodec.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

ComPtr<IDataTransferForm>
TPolaformulPIT2K_8B::GetMainForm(IDataTransferSet*, TPITFormulCalc* parent, int32_t indexZal) {
    if (indexZal < 0 || !parent)
        return {};
    if (dynamic_cast<TPolaFormulPIT28*>(parent)) {
        auto form = ParentFormAs<IDataTransferPIT28>(parent, IID_IDataTransferPIT28);
        return form ? AsForm(form->GetDataTransferPIT2K(indexZal, 1)) : ComPtr<IDataTransferForm>();
    }
    // The two returns are read through one shared interface, so they need no separate branches.
    if (dynamic_cast<TPolaFormulPIT37*>(parent) || dynamic_cast<TPolaFormulPIT36*>(parent)) {
        auto form = ParentFormAs<IDataTransferPITSkala>(parent, IID_IDataTransferPITSkala);
        return form ? AsForm(form->GetDataTransferPIT2K(indexZal, 1)) : ComPtr<IDataTransferForm>();
    }
    return {};
}

void TPolaformulPIT2K_8B::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"614C00D2-ACA1-41b9-BA7E-A8329539D671");
    auto* parent = ParentCalc();
    bool deceased = false;
    if (parent && parent->MainForm()) {
        const bool pit36 = dynamic_cast<TPolaFormulPIT36*>(parent) != nullptr;
        const bool pit37 = dynamic_cast<TPolaFormulPIT37*>(parent) != nullptr;
        // A PIT-28 parent has no such answer to read; the flag stays false and the order keeps its
        // three entries.
        if (pit36 || pit37)
            deceased = GetBoolByAnalytic(
                parent->MainForm(),
                std::u16string(pit36 ? u"PIT36" : u"PIT37") +
                    u".PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZmarlym."
                    u"Logiczny");
    }
    // Taxation with a deceased spouse removes the middle entry, leaving two.
    if (!deceased)
        list.emplace_back(u"4A73B08E-2E5C-496e-B09E-837BF6997683");
    list.emplace_back(u"A620ABBD-8D46-44f7-BE32-ED936830BAAB");
}

void RegisterPIT2K_8B() {
    TModuleSpec spec;
    spec.unit = u"PIT2K_8B";
    spec.description = [](TPITFormulCalc* c) {
        const std::u16string f3 = c->GetTekst(3), f4 = c->GetTekst(4), f6 = c->GetTekst(6),
                             f7 = c->GetTekst(7);
        // With fields 3, 4, 6 and 7 holding X, A, Y and B the title ends in A X i B Y. If field 6
        // matches X, it shortens to A i B X; if field 7 is empty, just A X remains.
        if (f7.empty())
            return u"PIT-2K - " + f4 + u" " + f3;
        if (sameTextAscii(f3, f6))
            return u"PIT-2K - " + f4 + u" i " + f7 + u" " + f3;
        return u"PIT-2K - " + f4 + u" " + f3 + u" i " + f7 + u" " + f6;
    };
    RegisterCalcModule<TPolaformulPIT2K_8B>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1 || nr == 2)
            FormatIdentifierWhenNip(c, nr);
        else if (nr == 16 || nr == 17)
            c->SetWynikTekst(u" ");
    });
}

} // namespace vimo::calc::modules
