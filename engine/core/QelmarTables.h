#pragma once

#include "platform/Bstr.h"
#include "platform/Interface.h"

#include <cstdint>

namespace vimo {

// What the engine uses of the host's dictionary library: it opens tables by number and walks
// their rows. Texts are returned as BSTRs the caller frees.

inline constexpr int32_t kQelmarTabelaUrzedowSkarbowych = 1;

inline constexpr TGUID IID_IQelmarTable = {
    0x5B0C8E21, 0x7A43, 0x4C1E, {0x9F, 0x52, 0x3D, 0x61, 0xA8, 0x0E, 0x47, 0xB3}};

struct IQelmarTable : IInterface {
    virtual int32_t RecordCount() = 0;
    virtual void First() = 0;
    virtual uint8_t Eof() = 0;
    virtual void Next() = 0;
    // Texts of the current row.
    virtual BSTR Nazwa() = 0;
    virtual BSTR Naczelnik() = 0;
    virtual BSTR Adres() = 0;
    virtual BSTR RachPit() = 0;
    virtual BSTR RachPitStd() = 0;
    virtual BSTR RachCit() = 0;
    virtual BSTR RachVat() = 0;
    virtual BSTR RachVatUe() = 0;
    virtual BSTR RachViuVin() = 0;
    virtual BSTR RachDoch1() = 0;
    virtual BSTR RachInD() = 0;
    virtual BSTR RachDoch() = 0;
};

inline constexpr TGUID IID_IQelmarDictionary = {
    0x5B0C8E20, 0x7A43, 0x4C1E, {0x9F, 0x52, 0x3D, 0x61, 0xA8, 0x0E, 0x47, 0xB3}};

struct IQelmarDictionary : IInterface {
    // Opens table `number` (1: tax offices); the engine passes 0 for the other three
    // arguments. The table comes back referenced in *table, or null.
    virtual HRESULT OpenTable(int32_t number, int32_t argument1, int32_t argument2,
                              int32_t argument3, IQelmarTable** table) = 0;
};

} // namespace vimo
