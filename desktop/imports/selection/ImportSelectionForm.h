#pragma once

// TImportSelectionForm ("Import z Vimo 2015 ZOQ"): the user picks a data file of the previous
// tax year, the importer library reads it into an import tree shown with check boxes, and the
// user says whose data to take, whether a new set is made, its settlement kind and whether
// taxpayer and spouse swap places. On OK the ticks are written back into the tree; the
// tax-return window then has the library copy them into a new set and loads its data text.

#include "importer/include/ImportVimo15_16Intf.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace vimo::imports {

class TImportSelectionForm : public QDialog {
public:
    // folders: where the importer library is sought (default: the program's own folders).
    explicit TImportSelectionForm(QWidget* owner = nullptr,
                                  std::vector<std::string> folders = DefaultModuleFolders());
    ~TImportSelectionForm() override;

    // The importer library in the first of the folders that holds it; empty when none does.
    static std::string FindNewImportModulePath(const std::vector<std::string>& folders);
    static std::vector<std::string> DefaultModuleFolders();
    static constexpr const char* kModuleFileName = "libImportVimoZOQ15_16.so";

    uint16_t RokImportu() const noexcept { return FRokImportu; }
    void SetRokImportu(uint16_t year);
    std::u16string FileName() const;
    void SetFileName(const std::u16string& name);
    const ComPtr<importer::IImportZestawPITOld>& ZestawPIT() const noexcept { return FZestawPIT; }
    void SetZestawPIT(ComPtr<importer::IImportZestawPITOld> tree);
    // The settlement kind chosen (1..4), 0 when no item is selected.
    uint8_t RodzajRozliczeniaNew() const;
    std::function<void(TImportSelectionForm&)> OnFileNameChange;

    importer::TImportOldVimoZOQ ImportOldVimoZOQ = nullptr;
    importer::TCreateNewVimoZOQ CreateNewVimoZOQ = nullptr;

    // The caption of an item node: the fields' symbols joined by "+", "=" and their value.
    static std::u16string ItemText(importer::IImportDataSectionItem* item,
                                   importer::IImportFormSectionOld* form);

    // The hand-over after OK: a new current-year set of the chosen kind made with the engine's
    // entry, the ticked parts copied into it by the library, and its data text cut at
    // "[EXTDATA]" into the documents and the extra link data. False when nothing was made.
    // convert, when given, gets the filled set and answers the set to write (itself, or one
    // converted to the settlement kind chosen); null stops the hand-over.
    bool HandOver(
        dti::CreateDataTransferSetFn createSet, std::u16string& documents, std::u16string& extra,
        const std::function<ComPtr<dti::IDataTransferSet>(dti::IDataTransferSet*)>& convert = {});
    // The settlement kind (1..4) of the new set by the dialog's choices.
    uint8_t NewSetKind() const;

    void ReloadFile();
    void BuildTree();
    void ApplyPersonChecks();
    void UpdateCheckBoxes();
    void ShowSettlementKind();
    void StoreChecks();

    QLineEdit* eFileName;
    QPushButton* eFileNameButton;
    QCheckBox* cPodatnika;
    QCheckBox* cMalzonka;
    QTreeWidget* TreeView;
    QGroupBox* cRodzajRozliczenia;
    QButtonGroup* cRodzajRozliczeniaItems;
    QCheckBox* cZamiana;
    QCheckBox* cCreateNewZestaw;
    QPushButton* bOK;
    QPushButton* BitBtn1;
    QTimer* Timer1;
    QTimer* Timer2;

private:
    void FormCreate(const std::vector<std::string>& folders);
    void browse();
    QTreeWidgetItem* addFormNode(importer::IImportFormSection* form, QTreeWidgetItem* parent);
    void addSection(importer::IImportDataSection* section, importer::IImportFormSectionOld* form,
                    QTreeWidgetItem* parent, bool flat);
    void nodeChanged(QTreeWidgetItem* node);
    void forEachNode(const std::function<void(QTreeWidgetItem*)>& f);
    void setCheck(QTreeWidgetItem* node, bool checked);

    ComPtr<importer::IImportZestawPITOld> FZestawPIT;
    uint16_t FRokImportu = 0;
    // The file whose reading failed and was reported (reported once).
    std::u16string FReportedFile;
    bool checkEvents_ = true;
};

} // namespace vimo::imports
