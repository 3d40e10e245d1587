#pragma once

// The choice of a saved set without drawing: the persons of the catalogue and the files of the
// selected person, both filtered, the checks of "OK" and the deletion of a file. The choice
// dialog shows it.

#include "desktop/app/catalogue/ReturnCatalogue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vimo::app {

// What a rebuild shows while it runs: Begin before the first file, Step with each file (true
// stops the rebuild), End after the catalogue is written.
struct TRebuildProgress {
    std::function<void()> Begin;
    TRebuildStep Step;
    std::function<void()> End;
};

class TSavedReturnChoice {
public:
    // The catalogue of the folder for the year's edition; rebuilt first when it was never
    // rebuilt or names nobody.
    TSavedReturnChoice(std::u16string mainDir, int32_t year, TRebuildProgress progress = {});

    // Shown texts of the filtered lists (persons sorted by name).
    std::vector<std::u16string> Persons() const;
    std::vector<std::u16string> Files() const;
    void SetPersonFilter(std::u16string filter);
    void SetFileFilter(std::u16string filter);
    // Selects by position in the shown list (-1 for none); a person's files are loaded.
    void SelectPerson(int32_t index);
    void SelectFile(int32_t index);
    // Selects the first person whose identifier is exactly id.
    bool SelectPodatByIdPodat(std::u16string_view id);
    std::u16string DajIDPodatnika() const;
    // The selected person's position in the shown list, -1 when none is shown selected.
    int32_t SelectedPersonRow() const;
    // The selected file with its folder; empty without one.
    std::u16string FileName() const;

    // "OK": true when a person and an existing file are chosen; otherwise the reason is told
    // (a file gone from the disk also leaves the catalogue).
    bool Accept();
    // "&Usuń" after the question: the file leaves the catalogue and the disk.
    bool Delete();
    // "&Aktualizuj listę".
    void Rebuild();
    // "Zmień &folder": the lists of another folder (rebuilt when needed).
    void ChangeFolder(std::u16string mainDir);

    // The year box: the lists of the year's catalogue in the same folder (2016 for a year the
    // catalogue has no edition of); the person selected stays selected when listed there.
    void SetRok(int32_t year);
    int32_t Rok() const noexcept { return FRok; }

    const std::u16string& MainDir() const noexcept { return FMainDir; }
    int32_t SaveVersion() const noexcept { return FSaveVersion; }

private:
    void loadPersons();
    void loadFiles();
    void filterPersons();
    void filterFiles();
    void synchronizuj(bool clear);

    TRebuildProgress FProgress;
    std::u16string FMainDir;
    int32_t FRok;
    std::u16string FEdition;
    int32_t FSaveVersion = 0;
    bool FRebuildStopped = false;
    std::vector<std::u16string> FStrings;  // "podatnicy" lines
    std::vector<std::u16string> FStrings2; // the selected person's file lines
    std::vector<int32_t> FShownPersons;    // indexes into FStrings, in shown order
    std::vector<int32_t> FShownFiles;      // indexes into FStrings2
    std::u16string FPersonFilter, FFileFilter;
    int32_t FSelectIndex = -1;  // line of FStrings
    int32_t FSelectIndex2 = -1; // line of FStrings2
};

} // namespace vimo::app
