/*
 * Drives a previous-year import through a replaceable runner and turns its result into what the
 * open window needs. An import offers a folder, shows the dialog and then reads the source; a
 * dialog not confirmed or a source not read ends it with false. The person check boxes, kept in
 * line with the settlement kind, decide how the imported link lines move between taxpayer and
 * spouse.
 */
#include "desktop/calc/modules/ImportDialogs.h"

namespace vimo::calc::modules {

namespace {

IImportDialogRunner*& runner() {
    static IImportDialogRunner* r = nullptr;
    return r;
}

bool isJoint(TTypRozliczenia kind) {
    // Relies on the order of the enumeration: kinds 3 to 6 are joint, 0 to 2 are not.
    return kind >= trWspolne && kind <= trWspolneWdow;
}

bool hasPerson(const std::u16string& line, char16_t person) {
    return line.size() >= 2 && line[0] == person && line[1] == u'_';
}

// The lines of one person, renamed to the other when asked.
std::vector<std::u16string> personLines(const std::vector<std::u16string>& lines, char16_t from,
                                        char16_t to) {
    std::vector<std::u16string> out;
    for (const std::u16string& l : lines)
        if (hasPerson(l, from)) {
            out.push_back(l);
            // Only the leading digit changes: going from 1 to 2, "1_12=x" becomes "2_12=x".
            out.back()[0] = to;
        }
    return out;
}

} // namespace

void SetImportDialogRunner(IImportDialogRunner* r) {
    runner() = r;
}

TForm_Import2015::TForm_Import2015() = default;
TForm_Import2015::~TForm_Import2015() = default;

bool TForm_Import2015::CzytajDane2015() {
    if (DanePath.empty() || !runner())
        return false;
    // The kind starts as the taxpayer's own and the amounts at zero, so a reader that sets neither
    // leaves these defaults.
    SposRozlicz = trPodatnika;
    RKwoty = TRKwoty{};
    return runner()->ReadSource(*this);
}

bool TForm_Import2015::WyborDanych2015() {
    VimoPath = runner() ? runner()->PreviousYearFolder() : std::u16string();
    return true;
}

bool TForm_Import2015::ImportujZVimo2015() {
    if (!WyborDanych2015() || !runner() || !runner()->ShowModal(*this))
        return false;
    return CzytajDane2015();
}

void TForm_Import2015::SetTypRozliczenia(TTypRozliczenia kind) {
    FTypRozliczenia = kind;
    // Read only during this call, so a change of this box reaches the other three at the next
    // call.
    const bool fresh = c_NewFormul.Checked;
    auto enable = [](TImportCheckBox& box, bool on) {
        box.Enabled = on;
        if (!on)
            box.Checked = false;
    };
    // Without a new form, kind 1 leaves only c_ZDanychMal available, kind 3 only the other two,
    // and kind 0 all three.
    enable(c_DaneZony, fresh || kind == trNieznany || isJoint(kind));
    enable(c_ZamienDane, fresh || kind == trNieznany || isJoint(kind));
    enable(c_ZDanychMal, fresh || kind < trWspolne);
}

std::unique_ptr<TForm_Import2015> CreateImportDialog(TImportDialogClass cls) {
    switch (cls) {
    case TImportDialogClass::Import2015GV:
        return std::make_unique<TForm_Import2015GV>();
    case TImportDialogClass::ImportPUZZLE:
        return std::make_unique<TForm_ImportPUZZLE>();
    case TImportDialogClass::ImportPIT5zGV:
        return std::make_unique<TForm_ImportPIT5zGV>();
    case TImportDialogClass::Import2015:
        break;
    }
    return std::make_unique<TForm_Import2015>();
}

int32_t ImportDialogHelpContext(const TForm_Import2015& dialog) {
    // Tested from the most derived kinds down, so that the base's number is the last resort.
    if (dynamic_cast<const TForm_Import2015GV*>(&dialog))
        return 1046;
    if (dynamic_cast<const TForm_ImportPUZZLE*>(&dialog))
        return 1047;
    return 1013;
}

std::vector<std::u16string> LinkDataForOpenSet(const TForm_Import2015& dialog, bool openSetJoint) {
    std::vector<std::u16string> lines = dialog.LinkSymbolData;
    // The steps run in this order, each on the result of the one before. Taking one person's lines
    // also drops lines without a person prefix, which the swap below keeps.
    if (dialog.c_DaneZony.Checked)
        lines = personLines(lines, u'1', u'2');
    if (dialog.c_ZamienDane.Checked)
        for (std::u16string& l : lines) {
            if (hasPerson(l, u'1'))
                l[0] = u'2';
            else if (hasPerson(l, u'2'))
                l[0] = u'1';
        }
    if (dialog.c_ZDanychMal.Checked)
        lines = personLines(lines, u'2', u'1');
    // Done last, so that a spouse's line moved to the taxpayer survives: "2_5=x" has become
    // "1_5=x" by now.
    if (!openSetJoint)
        std::erase_if(lines, [](const std::u16string& l) { return hasPerson(l, u'2'); });
    return lines;
}

TTypRozliczenia ImportedSettlement(const TForm_Import2015& dialog) {
    return dialog.SposRozlicz == trNieznany ? trPodatnika : dialog.SposRozlicz;
}

} // namespace vimo::calc::modules
