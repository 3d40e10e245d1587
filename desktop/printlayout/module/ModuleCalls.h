#pragma once

// How the module's operations meet the binding rule: a status operation answers S_OK or
// E_UNEXPECTED, a direct operation its value or its empty value; nothing is thrown across.

#include "desktop/printlayout/module/FormZOQModuleCOM_TLB.h"
#include "platform/PolishError.h"

#include <string>

namespace vimo::formzoq {

template <class F> HRESULT StatusCall(F&& work) noexcept {
    try {
        work();
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

template <class R, class F> R DirectCall(R empty, F&& work) noexcept {
    try {
        return work();
    } catch (...) {
        return empty;
    }
}

// An out pointer of a status operation; a null one fails the operation.
template <class T> T& OutParam(T* p) {
    if (!p)
        throw PolishError(u"Brak miejsca na wynik operacji.");
    return *p;
}

// The text a variant holds, or its number written as text; empty for a null pointer.
std::u16string VariantAsText(const TOleVariant* v);
// Puts a copy of the text into an out variant (what it held is freed first).
void SetVariantText(TOleVariant& v, std::u16string_view text);

} // namespace vimo::formzoq
