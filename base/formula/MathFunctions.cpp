/*
 * Keeps the named functions a formula can call and implements square root and square.
 * RegisterMathFunctions fills a registry of descriptors, and FindMathFunction creates an instance
 * on first request, then serves it from a cache. Both maps ignore letter case. The functions work
 * on FParams element by element and report a wrong type through their error fields.
 */
#include "base/formula/MathFunctions.h"

#include "platform/TextCodec.h"

#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

namespace vimo {
namespace {

struct CaseInsensitiveLess {
    bool operator()(const std::u16string& a, const std::u16string& b) const {
        return toUpperPl(a) < toUpperPl(b);
    }
};

using Registry = std::map<std::u16string, TKuvoLIBMathFunctionClass, CaseInsensitiveLess>;
using InstanceCache =
    std::map<std::u16string, std::unique_ptr<TKuvoLIBMathFunction>, CaseInsensitiveLess>;

// The optional tells "nothing registered yet" from a registry that exists but may be empty.
std::optional<Registry>& registry() {
    static std::optional<Registry> r;
    return r;
}

InstanceCache& instanceCache() {
    static InstanceCache cache;
    return cache;
}

// Result i belongs to parameter i, and no parameters give an empty array.
template <typename F> TValueDynArray eachParameter(const TValueDynArray& params, F&& f) {
    TValueDynArray out(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        out[i] = f(params[i]);
    return out;
}

} // namespace

TValueDynArray TKuvoLIBMathFunction::ResultArray() {
    FErrorCode = 0;
    FErrorText.clear();
    return {TValue(ResultValue())};
}

// 13 equals fpe_WrongTypeOfParameters. With several bad parameters the last one's text remains.
void TKuvoLIBMathFunction::setWrongParameter(const TValue& param) {
    FErrorCode = 13;
    std::u16string shown = param.isEmpty() ? std::u16string() : u"\"" + param.toText() + u"\"";
    FErrorText = u"Parametr " + shown + u" funkcji \"" + Name() + u"\" jest niewłaściwego typu.";
}

TValueDynArray TKuvoLIB_sqrt::ResultArray() {
    // Called to clear the previous error; the array it returns is dropped.
    TKuvoLIBMathFunction::ResultArray();
    return eachParameter(FParams, [this](const TValue& p) -> TValue {
        if (!p.isNumber()) {
            setWrongParameter(p);
            return TValue();
        }
        long double x = p.asFloat();
        // A negative radicand is a calculation error, not a silent NaN in a form field.
        if (x < 0)
            throw std::domain_error("square root of a negative number");
        return TValue(std::sqrt(x));
    });
}

TValueDynArray TKuvoLIB_sqr::ResultArray() {
    TKuvoLIBMathFunction::ResultArray();
    return eachParameter(FParams, [this](const TValue& p) -> TValue {
        if (!p.isNumber()) {
            setWrongParameter(p);
            return TValue();
        }
        long double x = p.asFloat();
        // Integers are squared as floats too, so 3 gives a float 9.
        return TValue(x * x);
    });
}

void RegisterMathFunctions(const std::vector<TKuvoLIBMathFunctionClass>& classes) {
    auto& r = registry();
    if (!r)
        r.emplace();
    // emplace keeps the first entry, so registering a name again, even in other case, changes
    // nothing.
    for (const auto& c : classes)
        r->emplace(c.Name(), c);
}

bool MathFunctionRegistryExists() {
    return registry().has_value();
}

// Returns null for an unknown name. The cache owns the instance and never drops it, so "SQRT" and
// "sqrt" yield the same object, with shared parameters and error state.
TKuvoLIBMathFunction* FindMathFunction(const std::u16string& name) {
    auto& cache = instanceCache();
    if (auto it = cache.find(name); it != cache.end())
        return it->second.get();
    const auto& r = registry();
    if (!r)
        return nullptr;
    auto it = r->find(name);
    if (it == r->end())
        return nullptr;
    auto fn = it->second.Create();
    // Taken before the move, which leaves fn null.
    auto* raw = fn.get();
    cache.emplace(name, std::move(fn));
    return raw;
}

} // namespace vimo
