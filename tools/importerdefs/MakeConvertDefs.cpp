// Proposes the conversion definitions of the previous-year importer from the field maps of the
// two engines: for every 2015 form kind it makes a form of that kind in each engine and lists
// the analytic paths of the fields a user enters. A path found in both years becomes a line
// "path=path" of the kind's section; the paths found in one year only are listed on standard
// output, to be settled by hand in the committed file.
//
//   importer-defs-gen <libVimoCalc2015ZOQ.so> <libVimoCalc2016ZOQ.so> <output.ini>

#include "engine/transfer/include/DataTransferIntf2015.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"
#include "platform/TextCodec.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

using namespace vimo;

namespace {

template <class T> ComPtr<T> own(T* p) {
    return ComPtr<T>::attach(p);
}

template <class T> ComPtr<T> query(IInterface* obj, const TGUID& iid) {
    void* p = nullptr;
    if (!obj || obj->QueryInterface(iid, &p) != S_OK)
        return {};
    return ComPtr<T>::attach(static_cast<T*>(p));
}

// The form a kind lives in: main kinds in the set, annexes under a parent return.
enum class Host { Set, PIT36, PIT28, SSER };
Host hostOf(std::u16string_view s) {
    if (s == u"PIT16A" || s == u"PIT19A" || s == u"PIT28" || s == u"PIT36" || s == u"PIT36L" ||
        s == u"PIT37" || s == u"PIT38" || s == u"PIT39")
        return Host::Set;
    if (s == u"PIT28A" || s == u"PIT28B")
        return Host::PIT28;
    if (s == u"SSERA" || s == u"SSEA")
        return Host::SSER;
    return Host::PIT36;
}

// The paths of the entered (not computed, not yes/no) fields of a form.
std::set<std::u16string> pathsOf(dti::IDataTransferForm* form) {
    std::set<std::u16string> paths;
    if (!form)
        return paths;
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        if (!item || item->IsResultField() || item->DataType() == dti::dtt_Bool)
            continue;
        auto path = BstrHolder(item->GetAnalytic()).str();
        if (!path.empty())
            paths.insert(path);
    }
    return paths;
}

// Makes a form of the kind named by the symbol in a joint set of one engine. Set and PITForm
// are the year's declarations; both years share the slot order.
template <class Set, class PITForm, class PIT28, class SSER, class Vimo>
std::set<std::u16string> formPaths(Set* set, const TGUID& pitFormIID, Vimo kind, Vimo pit36,
                                   Vimo pit28, Vimo sserKind, std::u16string_view symbol) {
    switch (hostOf(symbol)) {
    case Host::Set:
        return pathsOf(own(set->GetPIT(kind, dti::kogo_podatnika, 0, 1)).get());
    case Host::PIT36: {
        auto parent = own(set->GetPIT(pit36, dti::kogo_podatnika, 0, 1));
        auto pf = query<PITForm>(parent.get(), pitFormIID);
        return pf ? pathsOf(own(pf->GetPIT(kind, dti::kogo_podatnika, 0, 1)).get())
                  : std::set<std::u16string>{};
    }
    case Host::PIT28: {
        // The PIT-28 keeps its annexes behind its own getters.
        auto parent = query<PIT28>(own(set->GetPIT(pit28, dti::kogo_podatnika, 0, 1)).get(),
                                   dti::IID_IDataTransferPIT28);
        if (!parent)
            return {};
        return pathsOf(
            symbol == u"PIT28A"
                ? own<dti::IDataTransferForm>(parent->GetDataTransferPIT28A(0, 1)).get()
                : own<dti::IDataTransferForm>(parent->GetDataTransferPIT28B(0, 1)).get());
    }
    case Host::SSER: {
        auto parent = own(set->GetPIT(pit36, dti::kogo_podatnika, 0, 1));
        auto pf = query<PITForm>(parent.get(), pitFormIID);
        auto sser =
            query<SSER>(pf ? own(pf->GetPIT(sserKind, dti::kogo_podatnika, 0, 1)).get() : nullptr,
                        dti::IID_IDataTransferSSER);
        if (!sser)
            return {};
        return pathsOf(symbol == u"SSERA"
                           ? own<dti::IDataTransferForm>(sser->GetDataTransferSSERA(0, 1)).get()
                           : own<dti::IDataTransferForm>(sser->GetDataTransferSSEA(0, 1)).get());
    }
    }
    return {};
}

// The tax year's own fields are never carried into the next year.
bool yearBound(const std::u16string& path) {
    return path.ends_with(u".Rok.Rok");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: importer-defs-gen <engine 2015> <engine 2016> <output.ini>\n";
        return 2;
    }
    DynamicLibrary lib15, lib16;
    if (!lib15.tryLoad(argv[1]) || !lib16.tryLoad(argv[2])) {
        std::cerr << "cannot load the engines: " << lib15.lastError() << lib16.lastError() << "\n";
        return 1;
    }
    auto create15 = lib15.get<dti2015::CreateDataTransferSetFn>("CreateDataTransferSet");
    auto create16 = lib16.get<dti::CreateDataTransferSetFn>("CreateDataTransferSet");

    std::string ini =
        "; Conversion definitions of the previous-year importer (2015 to 2016), Windows-1250.\r\n"
        "; Made by importer-defs-gen from both engines' field maps; see the README of this\r\n"
        "; folder for what was settled by hand.\r\n\r\n";
    for (int k = 0; k < dti2015::kVimoCount; ++k) {
        const std::u16string symbol = dti2015::VimoSymbols[k];
        int k16 = -1;
        for (int j = 0; j < dti::kVimoCount; ++j)
            if (symbol == dti::VimoSymbols[j])
                k16 = j;
        if (k16 < 0)
            continue;
        // A joint set gives both persons' columns; kinds a joint set does not take come from
        // a set of a taxpayer alone.
        std::set<std::u16string> old, now;
        for (auto kind : {dti::rrMalzonkowRazem, dti::rrPodatnika}) {
            if (!old.empty())
                break;
            auto set15 = own(create15(kind));
            auto set16 = own(create16(kind));
            old = formPaths<dti2015::IDataTransferSet, dti2015::IDataTransferPITForm,
                            dti2015::IDataTransferPIT28, dti2015::IDataTransferSSER>(
                set15.get(), dti2015::IID_IDataTransferPITForm, static_cast<dti2015::TVimo>(k),
                dti2015::PIT36, dti2015::PIT28, dti2015::SSER, symbol);
            now = formPaths<dti::IDataTransferSet, dti::IDataTransferPITForm,
                            dti::IDataTransferPIT28, dti::IDataTransferSSER>(
                set16.get(), dti::IID_IDataTransferPITForm, static_cast<dti::TVimo>(k16),
                dti::PIT36, dti::PIT28, dti::SSER, symbol);
        }
        std::string body;
        int lines = 0;
        for (const auto& p : old) {
            if (now.contains(p) && !yearBound(p)) {
                body += utf16ToCp1250(p) + "=" + utf16ToCp1250(p) + "\r\n";
                ++lines;
            } else if (yearBound(p))
                std::cout << utf16ToUtf8(symbol) << ": tax-year field left out: " << utf16ToUtf8(p)
                          << "\n";
            else
                std::cout << utf16ToUtf8(symbol) << ": 2015 only: " << utf16ToUtf8(p) << "\n";
        }
        for (const auto& p : now)
            if (!old.contains(p))
                std::cout << utf16ToUtf8(symbol) << ": 2016 only: " << utf16ToUtf8(p) << "\n";
        std::cout << utf16ToUtf8(symbol) << ": " << lines << " lines\n";
        if (lines == 0)
            continue;
        ini += "[" + utf16ToCp1250(symbol) + "]\r\n" + body + "\r\n";
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << ini;
    return out ? 0 : 1;
}
