#pragma once

#include "base/formula/FormulaValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vimo {

// Base of the functions an expression can call by name. A function object is created once
// per name as written and keeps the parameters of its last call.
class TKuvoLIBMathFunction {
public:
    virtual ~TKuvoLIBMathFunction() = default;

    virtual std::u16string Name() const = 0;
    virtual long double ResultValue() { return 0; }
    // The base gives one value, ResultValue, after clearing the error.
    virtual TValueDynArray ResultArray();

    void SetParams(const TValueDynArray& params) { FParams = params; }
    uint8_t ErrorCode() const noexcept { return FErrorCode; }
    const std::u16string& ErrorText() const noexcept { return FErrorText; }

protected:
    // Marks every parameter that is not a number with error 13; the last such one stays.
    void setWrongParameter(const TValue& param);

    TValueDynArray FParams;
    uint8_t FErrorCode = 0;
    std::u16string FErrorText;
};

class TKuvoLIB_sqrt : public TKuvoLIBMathFunction {
public:
    static std::u16string ClassName() { return u"sqrt"; }
    std::u16string Name() const override { return ClassName(); }
    TValueDynArray ResultArray() override;
};

class TKuvoLIB_sqr : public TKuvoLIBMathFunction {
public:
    static std::u16string ClassName() { return u"sqr"; }
    std::u16string Name() const override { return ClassName(); }
    TValueDynArray ResultArray() override;
};

// What the function registry keeps per name: the class-level name and how to make one.
struct TKuvoLIBMathFunctionClass {
    std::u16string (*Name)();
    std::unique_ptr<TKuvoLIBMathFunction> (*Create)();
};

template <typename T> TKuvoLIBMathFunctionClass mathFunctionClass() {
    return {&T::ClassName, [] { return std::unique_ptr<TKuvoLIBMathFunction>(new T()); }};
}

// Adds functions to the process-wide registry; the first registration of a name wins.
void RegisterMathFunctions(const std::vector<TKuvoLIBMathFunctionClass>& classes);
// True once the registry exists (the first evaluator creates it).
bool MathFunctionRegistryExists();
// The function object for a name as written in a formula (names compare without regard to
// case), created from the registry on first use and kept until the program ends; null when
// no function of that name is registered.
TKuvoLIBMathFunction* FindMathFunction(const std::u16string& name);

} // namespace vimo
