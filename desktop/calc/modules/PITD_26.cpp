/*
 * Provides the PIT/D attachment, which can belong to a PIT-28, PIT-37 or PIT-36 return. Under
 * PIT-28 the engine form is simply fetched; under the other two, GetMainForm also copies in the
 * values of a PIT/D already present under a PIT-28 of the same set. The alias tells CreateLinks
 * whether one person or both are linked. Registration adds default parameters for the date and
 * amount fields.
 */
#include "desktop/calc/modules/ModuleClasses.h"

#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

namespace {

// The PIT/D of that index of a person's PIT-28 in the set, when both exist; nothing is made.
ComPtr<IDataTransferForm> pit28PITD(IDataTransferSet* zestaw, TKogoDanePIT kogo, int32_t index) {
    auto pit28 = ComPtr<IDataTransferPIT28>::attach(zestaw->GetPIT28(kogo, 0));
    if (!pit28)
        return {};
    return AsForm(pit28->GetDataTransferPITD(index, 0));
}

} // namespace

ComPtr<IDataTransferForm> TPolaFormulPITD_26::GetMainForm(IDataTransferSet* zestaw,
                                                          TPITFormulCalc* parent,
                                                          int32_t indexZal) {
    if (indexZal < 0 || !parent)
        return {};
    // A PIT-28 parent is itself the source of the carried values, so this path returns before any
    // copying.
    if (dynamic_cast<TPolaFormulPIT28*>(parent)) {
        auto form = ParentFormAs<IDataTransferPIT28>(parent, IID_IDataTransferPIT28);
        return form ? AsForm(form->GetDataTransferPITD(indexZal, 1)) : ComPtr<IDataTransferForm>();
    }
    if (!dynamic_cast<TPolaFormulPIT37*>(parent) && !dynamic_cast<TPolaFormulPIT36*>(parent))
        return {};
    // What was entered on the PIT/D of a PIT-28 of the set carries over to this one.
    ComPtr<IDataTransferForm> old;
    if (zestaw) {
        // kogo_podatnika comes first; the PIT-28 of kogo_malzonka is looked at only if the first
        // search finds no PIT/D at this index.
        old = pit28PITD(zestaw, kogo_podatnika, indexZal);
        if (!old)
            old = pit28PITD(zestaw, kogo_malzonka, indexZal);
    }
    // The old values are read before the new form is requested, so they show the state from before
    // that call.
    TFormValues values;
    if (old)
        values = GetFormValues(old.get());
    auto skala = ParentFormAs<IDataTransferPITSkala>(parent, IID_IDataTransferPITSkala);
    if (!skala)
        return {};
    ComPtr<IDataTransferForm> result = AsForm(skala->GetDataTransferPITD(indexZal, 1));
    // Copying is repeated on each call that finds an old PIT/D. Without one, the form is returned
    // as the engine gave it.
    if (result && old)
        SetFormValues(result.get(), values, true);
    return result;
}

void TPolaFormulPITD_26::CreateLinks() {
    // StayCreateLinks blocks re-entry: if clearing or adding links leads back here, the nested
    // call returns at once. It must be reset at the end, or links could not be built again.
    if (StayCreateLinks || Links().Count() != 0)
        return;
    StayCreateLinks = true;
    ClearLinks();
    const std::u16string p = AliasIs(this, u"PITD_M") ? u"2" : u"1";
    AddLinksEx(std::vector<int32_t>{1}, p, {u"NIP_PESEL"}, true);
    AddLinks(std::vector<int32_t>{4, 5, 6}, p);
    // Aliases PITD and PITD_M stand for one person each. Any other alias is a joint attachment:
    // prefix 1 fills fields 1 and 4 to 6, and prefix 2 fills fields 2 and 7 to 9.
    if (!AliasIs(this, u"PITD") && !AliasIs(this, u"PITD_M")) {
        AddLinksEx(std::vector<int32_t>{2}, u"2", {u"NIP_PESEL"}, true);
        AddLinks(std::vector<int32_t>{7, 8, 9}, u"2");
    }
    StayCreateLinks = false;
}

void TPolaFormulPITD_26::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"22E43645-AEC4-4b3d-B36C-5B0C7BA26128");
}

void RegisterPITD_26() {
    TModuleSpec spec;
    spec.unit = u"PITD_26";
    spec.description = [](TPITFormulCalc* c) {
        std::u16string d =
            u"PIT/D - " + c->GetTekst(3) + u" " + c->GetTekst(4) + u" " + c->GetTekst(5) + u" ";
        // Field 7 is added only if it differs from field 4, so a text shared by both is shown
        // once.
        if (!sameTextAscii(c->GetTekst(4), c->GetTekst(7)))
            d += c->GetTekst(7) + u" ";
        return d + c->GetTekst(8);
    };
    RegisterCalcModule<TPolaFormulPITD_26>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1 || nr == 2)
            FormatIdentifierWhenNip(c, nr);
    });
    using formdoc::TVariant;
    // Field 710 is a date of which only the four-digit year is kept in the format and shown.
    AddDefaultFieldParams(u"PITD_26", u"710",
                          {{u"DATATYPE", TVariant(int64_t(formdoc::dt_Date))},
                           {u"DATEFORMAT", TVariant(std::u16string(u"yyyy"))},
                           {u"DATEFORMATVISIBLE", TVariant(std::u16string(u"yyyy"))}});
    // The two amounts are rounded to whole złoty: a step of 1 zł, not 100 (which would round to
    // hundreds).
    for (const char16_t* field : {u"810", u"610"})
        AddDefaultFieldParams(u"PITD_26", field,
                              {{u"DATATYPE", TVariant(int64_t(formdoc::dt_Currency))},
                               {u"DECIMAL", TVariant(int64_t(2))},
                               {u"ROUND", TVariant(int64_t(1))}});
}

} // namespace vimo::calc::modules
