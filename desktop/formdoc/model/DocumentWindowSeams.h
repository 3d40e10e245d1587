#pragma once

// What the form document model asks of the document window, as small interfaces the window
// fills: the check of a layout's first line, the data-text set writer and reader, the
// window procedures of the form modules, and the reading of INI-style parameter files.

#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vimo::formdoc {

class TFormulData;
class TFormulField;

// The first line of a layout text: ".DIG_V_1.0.0#D=2017-01-05#S=PIT37_23##".
struct TDigHeader {
    std::u16string Date;
    std::u16string Symbol;
    bool UserLayout = false;
};

// Checks the kind, the version, the "#D=" and "#S=" items and the closing "##".
class IProjectHeaderCheck {
public:
    virtual bool CheckProjectHeader(std::u16string_view firstLine, TDigHeader& header) = 0;

protected:
    ~IProjectHeaderCheck() = default;
};

// The built-in check of the first line; false for any other shape.
bool ParseDigHeader(std::u16string_view firstLine, TDigHeader& header);

// Writes and reads the data texts of the documents of one window.
class IDocumentSetStore {
public:
    virtual bool SaveData(TStrings& out) = 0;
    virtual bool LoadData(const TStrings& in) = 0;

protected:
    ~IDocumentSetStore() = default;
};

// The window procedure of a form module (ids 1, 22, 122, 222, 322).
using TInfoProc = std::function<void*(int32_t id, void* formulWindow, void* formulCalc,
                                      void* editManager, TFormulField* field)>;

// Window procedures by project symbol (no case); a symbol is registered once.
class TFormulInfoProcList {
public:
    // Throws PolishError for a symbol already present.
    void Add(std::u16string_view projectSymbol, TInfoProc proc);
    TInfoProc GetProc(std::u16string_view projectSymbol) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }

private:
    std::vector<std::pair<std::u16string, TInfoProc>> FItems;
};

// Reading of an INI-style text (section, key -> value); connected to the shared INI engine.
class IIniReader {
public:
    virtual std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                                      std::u16string_view defaultValue) = 0;
    virtual void ReadSectionValues(std::u16string_view section, TStrings& lines) = 0;

protected:
    ~IIniReader() = default;
};

// The error-entry hook the document window sets at start; "FormulErrProc" forwards to it.
using TFormulErrorHook =
    std::function<void(void* listBox, const std::u16string& text, bool flag, const TVariant& data)>;
void SetFormulErrorHook(TFormulErrorHook hook);
void FormulErrProc(void* listBox, const std::u16string& text, bool flag, const TVariant& data);

} // namespace vimo::formdoc
