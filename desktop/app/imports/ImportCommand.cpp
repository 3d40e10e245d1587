/*
 * Runs one import from the save question to the undo step. RunImport gets its data either from a
 * dialog or from the importer's selection, loads it, and finishes in close. FTarget is the window
 * being worked on: it starts as the calling window and loadText moves it to a new one when the
 * documents open there, so later steps must go through FTarget. FTargetWay is read again whenever
 * loadText loads documents, because the link lines and housing amounts depend on the way of the
 * set that receives them. The report grows in the order the steps run.
 */
#include "desktop/app/imports/ImportCommand.h"

#include "base/html/HtmlGenerator.h"

#include <algorithm>

namespace vimo::app {

namespace {

using namespace calc::modules;

bool person(const std::u16string& line, char16_t p) {
    return line.size() >= 2 && line[0] == p && line[1] == u'_';
}

bool single(int32_t way) {
    return way == 1 || way == 2;
}

bool jointWay(int32_t way) {
    return way >= 3 && way <= 6;
}

// Takes "\r\n", a lone '\r' and a lone '\n' each as one line break. Empty lines inside the text
// are kept, but a final break adds none: "a\r\n\r\nb\r\n" gives "a", "" and "b".
TImportLines splitLines(std::u16string_view text) {
    TImportLines lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end;
        if (start < text.size() && text[start] == u'\r')
            ++start;
        if (start < text.size() && text[start] == u'\n')
            ++start;
    }
    return lines;
}

// Data read from outside goes into the (HTML) report escaped.
std::u16string escaped(std::u16string_view text) {
    TZOQHTMLActualAttributes attributes;
    return THTMLEscapedText(text).GetText(attributes);
}

const char16_t kNoPITD[] = u"Są kwoty do przeniesienia. Jeśli odliczasz wydatki mieszkaniowe "
                           u"dołącz załącznik PIT/D i ponów import.";

} // namespace

TImportLines RewriteLinkLines(TImportLines lines, int32_t spos, int32_t targetWay, bool daneZony,
                              bool zamienDane, bool zDanychMal) {
    if (spos == 0)
        spos = 1;
    // A single person's data taken as the spouse's: the taxpayer's lines move over.
    auto keepAs = [&](char16_t from, char16_t to) {
        // Erasing first leaves only lines that start with the wanted prefix, so each has a first
        // character to overwrite.
        std::erase_if(lines, [&](const std::u16string& l) { return !person(l, from); });
        for (auto& l : lines)
            l[0] = to;
    };
    if (single(spos)) {
        if (daneZony)
            keepAs(u'1', u'2');
    } else if (jointWay(spos)) {
        if (jointWay(targetWay) && zamienDane) {
            // Swaps the two persons: "1_X=a" becomes "2_X=a" and "2_X=b" becomes "1_X=b". The min
            // keeps substr within a line shorter than the prefix, which would otherwise throw.
            for (auto& l : lines)
                l = (person(l, u'1') ? u"2_" : u"1_") + l.substr(std::min<size_t>(2, l.size()));
        } else if (single(targetWay) && zDanychMal)
            keepAs(u'2', u'1');
    }
    // Runs after the moves above, so a spouse's lines already renamed to "1_" stay, while those
    // still marked "2_" go.
    if (single(targetWay))
        std::erase_if(lines, [](const std::u16string& l) { return person(l, u'2'); });
    return lines;
}

bool HasHousingAmounts(const TRKwoty& k) {
    return k.Suma >= 10;
}

// Adds up the P28, P36 and P37 amounts for the taxpayer (e1, r1) and, from the fields ending in
// _M, for the spouse (e2, r2); spos and targetWay then decide whose sums are used.
std::optional<THousingCarry> HousingCarry(const TRKwoty& k, int32_t spos, int32_t targetWay,
                                          bool zDanychMal) {
    const int64_t e1 = k.P28_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych +
                       k.P36_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych +
                       k.P37_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych;
    const int64_t r1 = k.P28_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych +
                       k.P36_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych +
                       k.P37_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych;
    const int64_t e2 = k.P28_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M +
                       k.P36_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M +
                       k.P37_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M;
    const int64_t r2 = k.P28_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych_M +
                       k.P36_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych_M +
                       k.P37_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych_M;
    auto carry = [](int64_t e, int64_t r, std::u16string_view text) {
        return THousingCarry{e, r, std::u16string(text) + u"19 i 28."};
    };
    // Way 3 takes both persons whatever the target: expenses of 10000 and 5000 give 15000, which
    // is 1.50 zł.
    if (spos == 3)
        return carry(e1 + e2, r1 + r2,
                     u"Przeniesiono kwoty ze wspólnego rozliczenia małżonków do PIT/D do poz. ");
    if (spos == 4) {
        // A set settled separately going into a single person's set can bring only one of the two,
        // and zDanychMal picks which.
        if (single(targetWay))
            return zDanychMal
                       ? carry(e2, r2,
                               u"Przeniesiono kwoty z rozliczenia małżonka do PIT/D do poz. ")
                       : carry(e1, r1,
                               u"Przeniesiono kwoty z rozliczenia podatnika do PIT/D do poz. ");
        if (targetWay == 3 || targetWay == 4)
            return carry(
                e1 + e2, r1 + r2,
                u"Przeniesiono kwoty z rozliczenia podatnika i małżonka do PIT/D do poz. ");
        return std::nullopt;
    }
    if (single(spos))
        return carry(e1, r1, u"Przeniesiono kwoty rozliczenia podatnika do PIT/D do poz. ");
    return std::nullopt;
}

void SplitExtData(const std::u16string& text, TImportLines& documents, TImportLines& linkData) {
    // Without the marker, find gives npos and substr(0, npos) takes the whole text as documents.
    const size_t marker = text.find(u"[EXTDATA]");
    documents = splitLines(std::u16string_view(text).substr(0, marker));
    linkData.clear();
    // 9 is the length of "[EXTDATA]". A line break straight after the marker makes the first link
    // line an empty one.
    if (marker != std::u16string::npos)
        linkData = splitLines(std::u16string_view(text).substr(marker + 9));
}

TImportCommand::TImportCommand(TDialogFactory dialogs, TSelectionRunner selection)
    : FDialogs(std::move(dialogs)), FSelection(std::move(selection)) {}

void TImportCommand::readState() {
    FTargetWay = FTarget->SettlementWay();
}

void TImportCommand::RunImport(IImportTarget& window, TImportDialogClass cls, bool importerPath) {
    if (!window.StopEditAndSaveQuery())
        return;
    FTarget = &window;
    // Has to come before the dialog is shown, which is given FTargetWay below.
    readState();
    FReport.clear();
    std::unique_ptr<TForm_Import2015> dialog =
        FDialogs ? FDialogs(cls) : calc::modules::CreateImportDialog(cls);
    // An import given up or refused (a file that is no previous year's set, a cancelled
    // window) leaves the set as it was: the documents are not touched before there is
    // something to bring in, so nothing is recalculated, marked changed or recorded for undo.
    if (importerPath) {
        if (runImporter(window))
            close(dialog.get());
        return;
    }
    const bool hasDocuments = window.HasDocuments();
    dialog->c_NewFormul.Checked = true;
    // In an empty window the box stays checked and cannot be changed, since there is no open set
    // to import into.
    dialog->c_NewFormul.Enabled = hasDocuments;
    dialog->SetTypRozliczenia(static_cast<TTypRozliczenia>(FTargetWay));
    if (!dialog->ImportujZVimo2015())
        return;
    FTarget->SetLoadFlags(true);
    bringIn(window, *dialog);
    close(dialog.get());
}

// Returns true only when documents were loaded, either into the empty window or into a new one. On
// false FTarget is unchanged, so the steps that follow work on the calling window.
bool TImportCommand::loadText(IImportTarget& window, const TImportLines& text) {
    if (text.empty())
        return false;
    if (!window.HasDocuments()) {
        if (!window.LoadDataText(text))
            return false;
        // The caller's earlier call found no documents to flag; the ones just loaded need the
        // flags too.
        FTarget->SetLoadFlags(true);
        readState();
        return true;
    }
    IImportTarget* other = window.OpenInNewWindow(text);
    if (!other)
        return false;
    // The calling window takes no further part, and close will clear the flags only on the new
    // target, so its own are given back here.
    window.SetLoadFlags(false);
    FTarget = other;
    FTarget->SetLoadFlags(true);
    readState();
    return true;
}

void TImportCommand::bringIn(IImportTarget& window, TForm_Import2015& dialog) {
    // Only documents the import made are reported as made, not those the window held.
    const bool made = loadText(window, dialog.Docs ? *dialog.Docs : TImportLines{});
    int32_t spos = dialog.SposRozlicz;
    FTarget->SetCaptions(spos == 3 || spos == 6, spos == 4);
    if (made)
        for (const auto& caption : FTarget->TabCaptions())
            FReport.push_back(u"Utworzono: " + caption);
    if (spos == 0)
        spos = 1;
    if (!dialog.LinkSymbolData.empty()) {
        // FTargetWay is the receiving set's way by now, as loadText above may have changed it.
        const TImportLines lines =
            RewriteLinkLines(dialog.LinkSymbolData, spos, FTargetWay, dialog.c_DaneZony.Checked,
                             dialog.c_ZamienDane.Checked, dialog.c_ZDanychMal.Checked);
        FTarget->LoadLinkData(lines);
        FReport.push_back(u"Przeniesiono dane identyfikacyjne:");
        for (const auto& l : lines) {
            const size_t eq = l.find(u'=');
            // Only the value after the first '=' is shown, and a line without one leaves an empty
            // report line.
            FReport.push_back(eq == std::u16string::npos ? std::u16string()
                                                         : escaped(l.substr(eq + 1)));
        }
    }
    carryHousing(dialog, spos);
    FReport.insert(FReport.end(), dialog.Raport.begin(), dialog.Raport.end());
}

void TImportCommand::carryHousing(TForm_Import2015& dialog, int32_t spos) {
    // With nothing to carry over, the set is recalculated and the PIT/D is not looked for.
    if (!HasHousingAmounts(dialog.RKwoty)) {
        FTarget->RecalculateAll();
        return;
    }
    const bool own = FTarget->HasCalculator(u"PITD");
    if (!own) {
        // The message appears only when neither PITD nor PITD_M is there. With PITD_M alone
        // nothing is written and nothing is said.
        if (!FTarget->HasCalculator(u"PITD_M")) {
            FReport.push_back(kNoPITD);
            if (OnMessage)
                OnMessage(u"UWAGA !", kNoPITD);
        }
        return;
    }
    const auto carry = HousingCarry(dialog.RKwoty, spos, FTargetWay, dialog.c_ZDanychMal.Checked);
    if (!carry)
        return;
    FTarget->SetAmount(u"PITD", 19, carry->Expenses);
    // The figures that depend on these two amounts follow in close, which recalculates afterwards.
    FTarget->SetAmount(u"PITD", 28, carry->Reliefs);
    FReport.push_back(carry->ReportLine);
}

bool TImportCommand::runImporter(IImportTarget& window) {
    if (!FSelection)
        return false;
    const bool hasDocuments = window.HasDocuments();
    const TSelectionOutcome outcome = FSelection(window, hasDocuments);
    // Must stay ahead of SetLoadFlags: RunImport skips close on false, so flags set before this
    // point would stay on.
    if (!outcome.Made)
        return false;
    FTarget->SetLoadFlags(true);
    TImportLines documents, linkData;
    SplitExtData(outcome.Text, documents, linkData);
    if (outcome.CreateNew) {
        const bool made = loadText(window, documents);
        // Read from FTarget after loading, so the captions follow the new set's way.
        const int32_t way = FTarget->SettlementWay();
        FTarget->SetCaptions(way == 3 || way == 6, way == 4);
        if (made)
            for (const auto& caption : FTarget->TabCaptions())
                FReport.push_back(u"Utworzono: " + caption);
    } else {
        // No new set was asked for, so FTarget is still the calling window and the data goes into
        // its open documents.
        if (!linkData.empty() && hasDocuments)
            window.LoadLinkData(linkData);
        window.MergeDataText(documents);
    }
    FTarget->UpdateAllWindowCaptions();
    return true;
}

void TImportCommand::close(TForm_Import2015*) {
    // Set again because a calculation since the last call uses up the documents' load request. The
    // flags go off only after the recalculation that needs them.
    FTarget->SetLoadFlags(true);
    FTarget->RecalculateAll();
    FTarget->SetLoadFlags(false);
    FTarget->RecordUndoStep(u"Import " + FTarget->ImportMenuCaption());
    FTarget->UpdateMenus();
}

} // namespace vimo::app
