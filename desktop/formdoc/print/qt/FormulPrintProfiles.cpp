// The print frame's profiles: the list and its menu, the save question, and applying a stored
// profile to the sheet, the printer and the tool bars.

#include "desktop/formdoc/print/qt/FormulPrintFrame.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "base/text/StringRoutines.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/print/qt/FormulPrinterSheet.h"
#include "desktop/widgets/ControlBarManager.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QComboBox>
#include <QInputDialog>
#include <QMenu>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace vimo::formdoc {

namespace {

constexpr std::u16string_view kCaption = u"UWAGA!";
// The tool-bar layout and the fitting values of LoadWindowParam and SaveWindowParam share this
// section; changing it would leave already stored values unread.
constexpr std::u16string_view kWindowSection = u"PrintParam\\";

// Asks for a name until one is given; nullopt for Cancel.
std::optional<std::u16string> askName(std::u16string_view caption, std::u16string_view prompt,
                                      std::u16string_view current, std::u16string_view empty) {
    for (;;) {
        std::optional<std::u16string> name = uiServices().inputBox(caption, prompt, current);
        if (!name || !name->empty())
            return name;
        uiServices().message(kCaption, empty);
    }
}

// Returns the position in names, or -1 when the dialog is cancelled. The list is not editable, so
// the text that comes back is one of the items.
int32_t pickFromList(QWidget* owner, const std::vector<std::u16string>& names) {
    QStringList items;
    for (const auto& n : names)
        items << ToQString(n);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        owner, QStringLiteral("Wybór danych do skopiowania"), QString(), items, 0, false, &ok);
    return ok ? int32_t(items.indexOf(chosen)) : -1;
}

} // namespace

void TFrame_FormulPrint::buildProfileControls(QToolBar* ABar) {
    c_ProfileList = new QComboBox(ABar);
    c_ProfileList->setObjectName(QStringLiteral("c_ProfileList"));
    c_ProfileList->setMinimumWidth(120);
    c_ProfileList->setToolTip(QStringLiteral("Profile wydruku"));
    ABar->addWidget(c_ProfileList);
    b_Apply = new QToolButton(ABar);
    b_Apply->setObjectName(QStringLiteral("b_Apply"));
    b_Apply->setText(QStringLiteral("Zapisz"));
    b_Apply->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(b_Apply);
    // A table of captions and member functions lets one lambda serve the whole menu. The lambda
    // copies the pointer because the loop variable is gone by the time an action fires.
    const std::pair<const char*, void (TFrame_FormulPrint::*)()> commands[] = {
        {"Zapisz", &TFrame_FormulPrint::ApplyParams},
        {"Nowe", &TFrame_FormulPrint::NewProfile},
        {"Zmień nazwę", &TFrame_FormulPrint::RenameProfile},
        {"Usuń", &TFrame_FormulPrint::DeleteProfile},
        {"Kopiuj z...", &TFrame_FormulPrint::CopyProfileFrom},
        {"Resetuj", &TFrame_FormulPrint::ResetProfile}};
    for (const auto& entry : commands) {
        const auto command = entry.second;
        connect(menu->addAction(QString::fromUtf8(entry.first)), &QAction::triggered, this,
                [this, command] { (this->*command)(); });
    }
    b_Apply->setMenu(menu);
    ABar->addWidget(b_Apply);
    connect(b_Apply, &QToolButton::clicked, this, [this] { ApplyParams(); });
    // This signal also comes when code changes the index. The FUpdating test keeps a refill in
    // fillProfileList from loading a profile, and the index test skips the -1 of an empty
    // selection.
    connect(c_ProfileList, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FUpdating && i >= 0)
            SelectProfile(i);
    });
    // The choice goes through a replaceable function, so CopyProfileFrom does not depend on the
    // dialog; it treats an unset function like a cancel.
    PickProfile = [this](const std::vector<std::u16string>& names) {
        return pickFromList(this, names);
    };
}

// Connects the frame to its settings store. FParams and ControlBarManager keep the address of
// AStore, so the store must outlive their use of it. The methods that work on profiles do nothing
// until FPrintSet is created here.
void TFrame_FormulPrint::LoadInForm(TApliParams& AStore) {
    FParams = &AStore;
    ControlBarManager->ApliParams = &AStore;
    ControlBarManager->SectionName = kWindowSection;
    UpdateFont();
    // The fitting and the tool-bar layout are read together, before the window first shows.
    LoadWindowParam();
    ControlBarManager->LoadParams();
    FPrintSet = std::make_unique<TPrintSettingMan>(AStore, *static_cast<IPrintProfileFrame*>(this));
    // The defaults have to be in place before ReloadPrintParams, because LoadPrintParam takes the
    // scales from them when nothing is stored for the form.
    FPrintSet->SetDef(u"Scale", u"100");
    FPrintSet->SetDef(u"ScaleH", u"100");
    FPrintSet->SetPrinterName(PrinterName());
    fillProfileList();
    if (FormulData())
        ReloadPrintParams();
}

void TFrame_FormulPrint::LoadWindowParam() {
    if (!FParams)
        return;
    FParams->SetSectionType(kWindowSection, TRegSectionType::st_CurrentUser);
    const int32_t type =
        StrToIntVal(FParams->GetValues(kWindowSection, u"AdjustViewType").value_or(u"0"));
    // A number outside the range above awt_none up to awt_ToWindow becomes awt_ToWH, and so does a
    // stored awt_none.
    SetAdjWindowType(type > awt_none && type <= awt_ToWindow ? TAdjWindowType(type) : awt_ToWH);
    // SaveWindowParam writes "1" or "0"; "True" is accepted as well, and a missing value means
    // unchecked.
    const std::u16string all = FParams->GetValues(kWindowSection, u"AdjustAllPages").value_or(u"");
    b_AdjAllPages->setChecked(all == u"1" || all == u"True");
}

void TFrame_FormulPrint::SaveWindowParam() {
    if (!FParams)
        return;
    FParams->SetSectionType(kWindowSection, TRegSectionType::st_CurrentUser);
    FParams->SetValues(kWindowSection, u"AdjustViewType", IntToText(FAdjWindowType));
    FParams->SetValues(kWindowSection, u"AdjustAllPages", FAdjustAllPages ? u"1" : u"0");
}

void TFrame_FormulPrint::fillProfileList() {
    if (!FPrintSet)
        return;
    // FUpdating is a counter, so such blocks can nest. While it is raised, clearing and selecting
    // here do not reach SelectProfile.
    ++FUpdating;
    c_ProfileList->clear();
    for (int32_t i = 0; i < FPrintSet->ProfileCount(); ++i)
        c_ProfileList->addItem(ToQString(FPrintSet->GetProfileName(i)),
                               ToQString(FPrintSet->GetProfileID(i)));
    // The id is looked up in the item data, not the caption. If it is not in the list, findData
    // gives -1 and nothing is selected.
    c_ProfileList->setCurrentIndex(c_ProfileList->findData(ToQString(FPrintSet->IdProfile())));
    --FUpdating;
}

// Only asks; saving is left to the caller. Both "nothing changed" and the answer No give sq_none,
// meaning go on without saving, while sq_Cancel means stay with the current profile.
TSaveQuery TFrame_FormulPrint::ProfileSaveQuery() {
    if (!PrintParamModified())
        return sq_none;
    // Brings the window into view first, so that the user sees which print the question is about.
    if (QWidget* w = window(); w && w != this) {
        if (w->isMinimized())
            w->showNormal();
        w->raise();
    }
    const std::u16string caption =
        FPrintSet->Caption().empty() ? std::u16string(u"Bez nazwy") : FPrintSet->Caption();
    switch (uiServices().questionYesNoCancel(kCaption, u"Czy zapisać w profilu \"" + caption +
                                                           u"\" zmienione ustawienia wydruku?")) {
    case UiServices::Answer::Yes:
        return sq_Save;
    case UiServices::Answer::Cancel:
        return sq_Cancel;
    case UiServices::Answer::No:
        break;
    }
    return sq_none;
}

void TFrame_FormulPrint::ApplyParams() {
    if (!FPrintSet || !FormulData())
        return;
    // SelectProfile and CopyProfileFrom clear the printer name; if loading has not filled it, the
    // frame's current printer is used. With no name at all nothing is saved.
    if (FPrintSet->PrinterName().empty())
        FPrintSet->SetPrinterName(PrinterName());
    if (FPrintSet->PrinterName().empty())
        return;
    // The device settings are read from the printer at the moment of saving, so changes made since
    // loading are included.
    FPrintSet->SetDevHex(CurrentDevModeText());
    try {
        FPrintSet->Save();
    } catch (const std::exception& e) {
        // The print goes on; only the settings could not be kept. Told once per window.
        if (!std::exchange(FSaveFailureShown, true))
            uiServices().message(
                kCaption, u"Nie udało się zapisać ustawień wydruku:\n" + utf8ToUtf16(e.what()),
                UiServices::Icon::Error);
    }
    fillProfileList();
}

// Returns true only when stored settings were found. Without settings, document or printer it
// returns false before changing anything; otherwise a false result means that the defaults have
// been applied.
bool TFrame_FormulPrint::LoadPrintParam() {
    TFormulData* d = FormulData();
    if (!FPrintSet || !d || PrinterName().empty())
        return false;
    FPrintSet->SetFormulSymbol(d->ProjectSymbol());
    ++PrintSetLoadMode;
    ++FUpdating;
    const bool found = FPrintSet->Load();
    // The orientation as it stands after Load is kept and set again below, so that neither the
    // printer change nor the device settings can leave another one in force.
    const print::TPrinterOrientation orientation = FOrientation;
    const std::u16string stored = FPrintSet->PrinterName();
    // A stored printer that is not in the list is passed over, and the current one stays.
    if (stored != PrinterName() && PrinterInstalled(stored)) {
        c_PrinterList->setCurrentIndex(c_PrinterList->findText(ToQString(stored)));
        RefreshFormulPrinter();
    }
    // Comes after the printer change because the device settings are written to the printer that
    // is current now.
    if (!FPrintSet->DevHex().empty())
        ApplyDevModeText(FPrintSet->DevHex());
    b_IndividualPrinterParam->setChecked(FPrintSet->devModeFormul);
    e_Copies->setValue(FCopies);
    --FUpdating;
    setOrientation(orientation);
    if (!found) {
        // Nothing stored for this form: the document's own order at the default scales.
        TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
        // A default that is not a positive number counts as 100: "80" gives 80, "0" gives 100.
        const auto def = [this](std::u16string_view key) {
            const int32_t v = StrToIntVal(FPrintSet->GetDef(key));
            return v > 0 ? v : 100;
        };
        sheet.Layout.Scale = def(u"Scale");
        sheet.Layout.ScaleHeight = def(u"ScaleH");
        SetPagesText(d->Pages());
    }
    --PrintSetLoadMode;
    // Nothing stored: the defaults count as unchanged, closing asks nothing.
    if (!found)
        FPrintSet->SetModified(false);
    fillProfileList();
    return found;
}

// Brings the whole frame up to date with the current profile. The result of the load is not
// needed, since defaults have to be shown too. refreshLayers must follow the load, because
// FillCorrects asks FPrintSet for the stored correction.
void TFrame_FormulPrint::ReloadPrintParams() {
    LoadPrintParam();
    ++FUpdating;
    c_Pages->setText(ToQString(FormulPrinterSheet1->Pages()));
    --FUpdating;
    RefreshFormulPrinter();
    refreshLayers();
    ShowLogPage(1);
}

void TFrame_FormulPrint::SelectProfile(int32_t AIndex) {
    if (!FPrintSet || AIndex < 0 || AIndex >= c_ProfileList->count())
        return;
    const std::u16string id = FromQString(c_ProfileList->itemData(AIndex).toString());
    // Selecting the current profile again neither asks nor reloads.
    if (id == FPrintSet->IdProfile())
        return;
    // The question comes before the id changes: ApplyParams saves under the id held by FPrintSet,
    // which must still be the old profile's.
    switch (ProfileSaveQuery()) {
    case sq_Cancel:
        fillProfileList(); // the old profile stays selected
        return;
    case sq_Save:
        ApplyParams();
        break;
    case sq_none:
        break;
    }
    FPrintSet->SetIdProfile(id);
    FPrintSet->SetCaption(FromQString(c_ProfileList->itemText(AIndex)));
    // Emptied so that the old profile's printer is not carried over into the new one.
    FPrintSet->SetPrinterName(u"");
    ReloadPrintParams();
}

void TFrame_FormulPrint::NewProfile() {
    if (!FPrintSet)
        return;
    const std::optional<std::u16string> name =
        askName(u"Nowy profil ustawień wydruku", u"Nazwa: ", u"",
                u"Musisz wprowadzić nazwę nowego profilu ustawień wydruku!");
    if (!name)
        return;
    FPrintSet->New(*name);
    // The caption is read back from FPrintSet and set again after the reload, so that loading
    // cannot replace it before the profile is saved.
    const std::u16string caption = FPrintSet->Caption();
    ReloadPrintParams();
    FPrintSet->SetCaption(caption);
    ApplyParams();
}

void TFrame_FormulPrint::RenameProfile() {
    if (!FPrintSet)
        return;
    const std::optional<std::u16string> name =
        askName(u"Zmiana nazwy profilu ustawień wydruku.", u"Wprowadź nową nazwę.",
                FPrintSet->Caption(), u"Nazwa nie może być pusta!");
    if (!name)
        return;
    // The id stays the same. ApplyParams saves the whole profile, so print settings changed but
    // not yet saved are stored along with the new name.
    FPrintSet->SetCaption(FPrintSet->MakeUniqueCaption(*name));
    ApplyParams();
}

void TFrame_FormulPrint::DeleteProfile() {
    if (!FPrintSet)
        return;
    if (FPrintSet->ProfileCount() == 0) {
        uiServices().message(kCaption, u"Nie ma profili do usunięcia.");
        return;
    }
    if (FPrintSet->IdProfile().empty()) {
        uiServices().message(kCaption, u"Najpierw wybierz profil, który chcesz usunąć.");
        return;
    }
    if (!AskYesNo(kCaption, u"Czy usunąć profil \"" + FPrintSet->Caption() + u"\"?",
                  UiServices::Answer::No))
        return;
    FPrintSet->Delete();
    ReloadPrintParams();
    // LoadPrintParam returns before its own refill when there is no document or printer, so the
    // list is refilled here to drop the deleted entry.
    fillProfileList();
}

void TFrame_FormulPrint::CopyProfileFrom() {
    if (!FPrintSet)
        return;
    if (FPrintSet->ProfileCount() < 2) {
        uiServices().message(kCaption, u"Nie ma innych profili ustawień wydruku");
        return;
    }
    const std::u16string id = FPrintSet->IdProfile(), caption = FPrintSet->Caption();
    // The two lists are filled side by side, so a position in names also finds the id. With
    // profiles A, B, C and B current, the names are A, C, and choice 1 means C.
    std::vector<std::u16string> ids, names;
    for (int32_t i = 0; i < FPrintSet->ProfileCount(); ++i)
        if (FPrintSet->GetProfileID(i) != id) {
            ids.push_back(FPrintSet->GetProfileID(i));
            names.push_back(FPrintSet->GetProfileName(i));
        }
    const int32_t chosen = PickProfile ? PickProfile(names) : -1;
    if (chosen < 0 || chosen >= int32_t(ids.size()))
        return;
    // FPrintSet takes the source's id just long enough to load its settings into the frame. The
    // own id and caption must be back before ApplyParams, or the save would go to the source
    // profile.
    FPrintSet->SetIdProfile(ids[size_t(chosen)]);
    FPrintSet->SetPrinterName(u"");
    ReloadPrintParams();
    FPrintSet->SetIdProfile(id);
    FPrintSet->SetCaption(caption);
    ApplyParams();
}

void TFrame_FormulPrint::ResetProfile() {
    if (!FPrintSet ||
        !AskYesNo(kCaption, u"Czy zastąpić Twoje ustawienia wydruku ustawieniami standardowymi?",
                  UiServices::Answer::No))
        return;
    // Deleting and reloading brings in what applies without the stored profile. The id and caption
    // kept here are then put back, so that the result is saved under the same profile.
    const std::u16string id = FPrintSet->IdProfile(), caption = FPrintSet->Caption();
    FPrintSet->Delete();
    ReloadPrintParams();
    FPrintSet->SetIdProfile(id);
    FPrintSet->SetCaption(caption);
    ApplyParams();
    FPrintSet->SetModified(false);
}

// ---- what the profiles store of the frame ---------------------------------------------------

bool TFrame_FormulPrint::PrinterInstalled(std::u16string_view AName) const {
    // The search in the printer list is exact and case-sensitive, and an empty name never counts
    // as installed.
    return !AName.empty() && c_PrinterList->findText(ToQString(AName)) >= 0;
}

std::u16string TFrame_FormulPrint::CurrentDevModeText() const {
    return FPrinter ? utf8ToUtf16(FPrinter->GetPrinterData()) : std::u16string();
}

void TFrame_FormulPrint::ApplyDevModeText(std::u16string_view AText) {
    // Settings equal to the printer's own are not written again, and the paper stays as it is.
    if (!FPrinter || AText == CurrentDevModeText())
        return;
    FPrinter->SetPrinterData(utf16ToUtf8(AText));
    // The margins are read after the new settings are in the printer, so the sheet gets the paper
    // that belongs to them.
    FormulPrinterSheet1->SetPaper(FPrinter->GetPrinterMargins());
}

TLogPagesList& TFrame_FormulPrint::Sheets() {
    return FormulPrinterSheet1->LogPagesList;
}

void TFrame_FormulPrint::SetPagesText(std::u16string_view AText) {
    FormulPrinterSheet1->SetPages(AText);
    pagesChanged();
}

void TFrame_FormulPrint::SetOrientation(int32_t AValue) {
    // 1 means landscape; any other value gives portrait.
    setOrientation(AValue == 1 ? print::poLandscape : print::poPortrait);
}

void TFrame_FormulPrint::SetRange(int32_t AStart, int32_t AStop) {
    SetToPage(AStop);
    SetForPage(AStart);
}

} // namespace vimo::formdoc
