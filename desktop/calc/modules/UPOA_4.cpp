/*
 * Supplies the UPO-A receipt, which can hang on many kinds of return. The parent's class decides
 * which engine interface is asked for the receipt form, and a template does the common part of
 * that query. On calculation the e-filing status kept by the parent is copied into the receipt's
 * engine item before the ordinary calculation runs. Registration passes its own calculation
 * procedure, with formatting and window procedures that do nothing.
 */
#include "desktop/calc/modules/ModuleClasses.h"
#include "platform/Bstr.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

namespace {

template <class I>
ComPtr<IDataTransferForm> upoOf(TPITFormulCalc* parent, const TGUID& iid, int32_t index) {
    auto form = ParentFormAs<I>(parent, iid);
    return form ? AsForm(form->GetDataTransferUPOA(index, 1)) : ComPtr<IDataTransferForm>();
}

// The receipt's engine data start from the e-filing status the return keeps.
void obliczeniaUPOA(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* calc) {
    auto* v = dynamic_cast<TPolaFormulVimoCalc*>(calc);
    if (!v)
        return;
    // Field number 0 triggers the copying of the status; for other numbers only the ordinary
    // calculation runs.
    if (nrPola == 0) {
        TPolaFormulVimoCalc* parent = v->ParentCalc();
        IDataTransferForm* form = v->MainForm();
        if (parent && form) {
            BstrHolder path(std::u16string_view(u"UPOA.UPOData"));
            // attach takes ownership of the found item, and a path that finds none skips the
            // write.
            if (auto item =
                    ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(path.get()))) {
                // The parent's text is read while the reading lock is still held; the lock is let
                // go just before the write.
                BstrHolder status(parent->Text(u"eDeklaracje_Status", u"", false));
                v->LetReadingLockGo();
                item->SetAsText(status.get());
            }
        }
    }
    // This has to come after the write, so that the calculation works with the new status.
    v->Obliczenia(nrPola, nrPolaZmienianego);
}

} // namespace

ComPtr<IDataTransferForm> TPolaFormulUPOA_4::GetMainForm(IDataTransferSet*, TPITFormulCalc* p,
                                                         int32_t i) {
    if (i < 0 || !p)
        return {};
    // PIT-36 and PIT-37 share one engine interface, so one branch covers both. A new kind of
    // return needs a branch of its own here, or its receipt gets no form.
    if (dynamic_cast<TPolaFormulPIT36*>(p) || dynamic_cast<TPolaFormulPIT37*>(p))
        return upoOf<IDataTransferPITSkala>(p, IID_IDataTransferPITSkala, i);
    if (dynamic_cast<TPolaFormulPIT36L*>(p))
        return upoOf<IDataTransferPIT36L>(p, IID_IDataTransferPIT36L, i);
    if (dynamic_cast<TPolaFormulPIT38*>(p))
        return upoOf<IDataTransferPIT38>(p, IID_IDataTransferPIT38, i);
    if (dynamic_cast<TPolaFormulPIT39*>(p))
        return upoOf<IDataTransferPIT39>(p, IID_IDataTransferPIT39, i);
    if (dynamic_cast<TPolaFormulPIT16A*>(p))
        return upoOf<IDataTransferPIT16A>(p, IID_IDataTransferPIT16A, i);
    if (dynamic_cast<TPolaFormulPIT19A*>(p))
        return upoOf<IDataTransferPIT19A>(p, IID_IDataTransferPIT19A, i);
    if (dynamic_cast<TPolaFormulPIT28*>(p))
        return upoOf<IDataTransferPIT28>(p, IID_IDataTransferPIT28, i);
    if (dynamic_cast<TPolaFormulZAP3*>(p))
        return upoOf<IDataTransferZAP3>(p, IID_IDataTransferZAP3, i);
    if (dynamic_cast<TPolaFormulPITCFC*>(p))
        return upoOf<IDataTransferPITCFC>(p, IID_IDataTransferPITCFC, i);
    return {};
}

void TPolaFormulUPOA_4::CreateLinks() {
    // Field 23 keeps the letter case of its text. It is also the field shown in the module's
    // description.
    if (TFormulField* f = GetField(u"23", u""))
        f->NoUpperCase = true;
}

void RegisterUPOA_4() {
    TModuleSpec spec;
    spec.unit = u"UPOA_4";
    spec.answersOrder = false;
    spec.answersSubfields = false;
    spec.description = [](TPITFormulCalc* c) { return u"UPO-A - " + c->GetTekst(23); };
    // The info callback copies spec, because it is called after this function has returned.
    RegisterModule(
        u"UPOA_4", &obliczeniaUPOA, [](uint16_t, uint16_t, TPITFormulCalc*) {},
        [spec](uint8_t code, TPITFormulCalc* c, uint16_t nr) {
            return AnswerInfo(spec, code, c, nr);
        },
        [](int32_t, void*, void*, void*, TFormulField*) -> void* { return nullptr; },
        [] { return std::make_unique<TPolaFormulUPOA_4>(); });
}

} // namespace vimo::calc::modules
