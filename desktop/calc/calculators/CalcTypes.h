#pragma once

// Types shared by the calculators, the form-module registry and the form modules.

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimo::calc {

using formdoc::TBits;
using formdoc::TDataType;
using formdoc::TDateTime;
using formdoc::TFormulData;
using formdoc::TFormulError;
using formdoc::TFormulField;
using formdoc::TStrings;

class TCustomFormulCalc;
class TPITFormulCalc;
class TFormulCalcManager;

// What a module's info procedure answers. A pointer does not fit a 32-bit number on this
// platform, so the answer says what it carries instead of sharing one machine word.
struct TInfoAnswer {
    enum class Kind : uint8_t { None, Number, Text, List, Object };
    Kind kind = Kind::None;
    int64_t number = 0;
    std::u16string text;
    std::vector<std::u16string> list;
    void* object = nullptr;

    bool IsNil() const noexcept { return kind == Kind::None; }
    static TInfoAnswer FromNumber(int64_t n) {
        TInfoAnswer a;
        a.kind = Kind::Number;
        a.number = n;
        return a;
    }
    static TInfoAnswer FromText(std::u16string t) {
        TInfoAnswer a;
        a.kind = Kind::Text;
        a.text = std::move(t);
        return a;
    }
    static TInfoAnswer FromObject(void* p) {
        TInfoAnswer a;
        a.kind = Kind::Object;
        a.object = p;
        return a;
    }
    // The answer read as a text (a number as its decimal text).
    std::u16string AsText() const;
    // The answer read as a number (a text converted when it is one, else 0).
    int64_t AsNumber() const;
};

// The procedures a form module registers.
using TObliczeniaProc =
    std::function<void(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul)>;
using TFormatowanieProc =
    std::function<void(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul)>;
using TInfoProcOld =
    std::function<TInfoAnswer(uint8_t nr, TPITFormulCalc* polaFormul, uint16_t nrPola)>;
// Makes the calculator of a document of the module's form; empty for a plain one.
using TFormulCalcClass = std::function<std::unique_ptr<TPITFormulCalc>()>;

// One entry of a pick table; d = 2 makes the entry the caption of the list.
struct TRTabWyboru {
    std::u16string w;
    std::u16string o;
    uint8_t d = 0;
};
using TTabWyboruDyn = std::vector<TRTabWyboru>;

// A range of field numbers for the calculation queue or the navigation order.
struct TRZakresPol {
    uint16_t od = 0;
    uint16_t do_ = 0;
};

enum TTworzTabKolejnosciDla : uint8_t { ttkd_KolObl, ttkd_KolPor };

enum TFormulState : uint8_t { fs_CreateFormul = 1, fs_AddToMainData = 2, fs_RemoveSubData = 4 };
using TFormulStates = uint8_t;

// A pick list the document window shows for a field.
struct TSelectList {
    std::u16string Caption;
    TStrings Lines;
};

} // namespace vimo::calc
