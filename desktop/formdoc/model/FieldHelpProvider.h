#pragma once

// The help texts of a field beyond its help topic: the legal basis and an additional help
// text. The engine-backed calculator implements it; the field help pop-up reads it.

#include "platform/Interface.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace vimo::formdoc {

struct IRTabPomocyEx : IInterface {
    virtual bool PodstawaPrawnaExists() = 0;
    virtual std::u16string PodstawaPrawna() = 0;
    virtual bool PomocExExists() = 0;
    virtual std::u16string PomocEx() = 0;

protected:
    ~IRTabPomocyEx() = default;
};

// Reference-counted base; created with a count of 0, freed when the last reference goes.
class TRTabPomocyEx : public IRTabPomocyEx {
public:
    TRTabPomocyEx() = default;
    TRTabPomocyEx(const TRTabPomocyEx&) = delete;
    TRTabPomocyEx& operator=(const TRTabPomocyEx&) = delete;

    HRESULT QueryInterface(const TGUID& iid, void** obj) override;
    int32_t _AddRef() override { return ++FRefCount; }
    int32_t _Release() override;

protected:
    virtual ~TRTabPomocyEx() = default;

private:
    std::atomic<int32_t> FRefCount{0};
};

} // namespace vimo::formdoc
