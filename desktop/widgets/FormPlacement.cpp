/*
 * Stores a window's geometry and state as text values and puts them back, in a registry key, an
 * INI file or a storage given from outside. The properties are set first, then Loaded opens the
 * storage, and only then can RestoreFormPlacement and SaveFormPlacement reach it. The section
 * becomes FStoragePath, under which the values lie; without a storage or a path both methods
 * return false. NewProgramFormStorage runs these steps in order for a program window.
 */
#include "desktop/widgets/FormPlacement.h"

#include "base/settings/ApliParams.h"

#include "desktop/widgets/QtText.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QLineEdit>
#include <QWidget>

#include <charconv>

namespace vimo::widgets {
namespace {

// Removes every trailing backslash, so "MainForm\" and "MainForm" lead to the same storage path.
std::u16string withoutTrailingSlash(std::u16string s) {
    while (!s.empty() && s.back() == u'\\')
        s.pop_back();
    return s;
}

// Gives a number only when the whole text is one: a missing value, an empty text, "12px" or a
// number too large for int all give nullopt, and the caller treats them as not stored.
std::optional<int> readInt(SettingsStorage& s, std::u16string_view path, std::u16string_view key) {
    const std::optional<std::u16string> v = s.ReadString(path, key);
    if (!v)
        return std::nullopt;
    const std::string text = utf16ToUtf8(*v);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::u16string number(int v) {
    return u16(std::to_string(v));
}

} // namespace

// Examples: "Vimo" gives "Vimo\", "C" gives "C:\", and "C:" or an empty name stays as it is.
std::u16string PlacementRootPath(std::u16string_view iniFileName) {
    std::u16string root(iniFileName);
    if (root.empty() || root.back() == u'\\' || root.back() == u':')
        return root;
    if (root.size() == 1)
        return root + u":\\";
    return root + u"\\";
}

RegistryRoot PlacementHive(TPlacementRegRoot root) {
    return root == prLocalMachine ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
}

TFormPlacement::TFormPlacement(QWidget* form) : FForm(form) {}

TFormPlacement::~TFormPlacement() = default;

// An assigned storage wins over the placement's own. With kind None this returns the empty AppIni,
// that is null, which saving and restoring check for.
SettingsStorage* TFormPlacement::storage() const {
    if (FAssigned)
        return FAssigned;
    return FKind == StorageKind::Registry ? AppReg.get() : AppIni.get();
}

// Drops the old storage first, so at most one of AppIni and AppReg exists. FKind is set only after
// the opening succeeded and stays None otherwise.
void TFormPlacement::makeStorage() {
    AppIni.reset();
    AppReg.reset();
    FKind = StorageKind::None;
    if (FUseRegistry) {
        // The key is made on the first write; a root that cannot be opened stores nothing.
        try {
            AppReg = openRegistryStorage(PlacementHive(FRegistyRoot),
                                         withoutTrailingSlash(PlacementRootPath(FIniFileName)),
                                         true, PlacementRootPath(FIniFileName));
            FKind = StorageKind::Registry;
        } catch (const PolishError&) {
        }
        return;
    }
    if (FIniFileName.empty())
        return;
    AppIni = openIniStorage(utf16ToUtf8(FIniFileName));
    FKind = StorageKind::Ini;
}

// An empty section leaves the previous path in place.
void TFormPlacement::applySection() {
    if (!FIniSection.empty())
        FStoragePath = withoutTrailingSlash(FIniSection);
}

// Until this call the setters only record the file name and root, because FKind is still None. An
// assigned storage is kept, and the section is then applied only if FApplySectionAlways asks for
// it.
void TFormPlacement::Loaded() {
    FLoading = false;
    const bool created = !FAssigned;
    if (created)
        makeStorage();
    if (created || FApplySectionAlways)
        applySection();
}

void TFormPlacement::SetIniFileName(std::u16string_view value) {
    FIniFileName = value;
    if (value.empty() && FLoading)
        return;
    // Reopens only a storage the placement made itself, as the new name means another file or key.
    if (FKind != StorageKind::None && !FAssigned)
        makeStorage();
    applySection();
}

void TFormPlacement::SetIniSection(std::u16string_view value) {
    FIniSection = value;
    if (value.empty() && FLoading)
        return;
    applySection();
}

void TFormPlacement::SetRegistryRoot(TPlacementRegRoot value) {
    FRegistyRoot = value;
    if (value == prCurrentUser && FLoading)
        return;
    if (FKind == StorageKind::Registry && !FAssigned)
        makeStorage();
}

// Reports the storage really open; FUseRegistry counts only while none is open or one was
// assigned.
bool TFormPlacement::UseRegistry() const {
    if (FAssigned)
        return FUseRegistry;
    if (FKind == StorageKind::Ini)
        return false;
    if (FKind == StorageKind::Registry)
        return true;
    return FUseRegistry;
}

// The caller keeps ownership and must keep the storage alive while it is assigned. Going back to
// null does not reopen the placement's own storage; that takes another Loaded.
void TFormPlacement::SetAppStorage(SettingsStorage* storage) {
    if (storage == FAssigned)
        return;
    FAssigned = storage;
    AppIni.reset();
    AppReg.reset();
    FKind = StorageKind::None;
}

bool TFormPlacement::SaveFormPlacement() {
    SettingsStorage* s = storage();
    if (!Active || !s || !FForm || FStoragePath.empty())
        return false;
    if (FOptions & fpPosition) {
        // For a maximised or minimised window the normal geometry is saved, so that the window
        // later returns to its usual size and not to that of the screen.
        const QRect r = FForm->isMaximized() || FForm->isMinimized() ? FForm->normalGeometry()
                                                                     : FForm->geometry();
        if (r.isValid()) {
            s->WriteString(FStoragePath, u"Left", number(r.x()));
            s->WriteString(FStoragePath, u"Top", number(r.y()));
            s->WriteString(FStoragePath, u"Width", number(r.width()));
            s->WriteString(FStoragePath, u"Height", number(r.height()));
        }
    }
    // Only maximised (2) is told apart; a minimised window is stored as 0, like a normal one.
    if (FOptions & fpState)
        s->WriteString(FStoragePath, u"State", FForm->isMaximized() ? u"2" : u"0");
    return s->Flush();
}

// True when at least one of place and state was applied.
bool TFormPlacement::RestoreFormPlacement() {
    SettingsStorage* s = storage();
    if (!Active || !s || !FForm || FStoragePath.empty())
        return false;
    bool restored = false;
    if (FOptions & fpPosition) {
        const auto left = readInt(*s, FStoragePath, u"Left");
        const auto top = readInt(*s, FStoragePath, u"Top");
        const auto width = readInt(*s, FStoragePath, u"Width");
        const auto height = readInt(*s, FStoragePath, u"Height");
        // The place is used only as a whole, with a positive size. It is set before the state, so
        // a window maximised below still has this geometry to return to.
        if (left && top && width && height && *width > 0 && *height > 0) {
            FForm->setGeometry(*left, *top, *width, *height);
            restored = true;
        }
    }
    if (FOptions & fpState) {
        if (const auto state = readInt(*s, FStoragePath, u"State")) {
            // A window is never brought back minimised.
            FForm->setWindowState(*state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
            restored = true;
        }
    }
    return restored;
}

TFontComboBox::TFontComboBox(QWidget* parent) : QFontComboBox(parent) {}

std::u16string TFontComboBox::Text() const {
    if (currentIndex() >= 0)
        return FromQString(itemText(currentIndex()));
    return lineEdit() ? FromQString(lineEdit()->text()) : std::u16string();
}

// The whole name must match, including its case. When it is missing, findText gives -1, which
// clears the selection.
void TFontComboBox::SetText(std::u16string_view text) {
    setCurrentIndex(findText(ToQString(text), Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

// Loaded comes last because it opens the storage from the choice, section and root name set before
// it. The placement is not restored here; that is left to the caller, who must keep the form alive
// as long as the result is in use.
std::unique_ptr<TFormStorage> NewProgramFormStorage(QWidget* form, std::u16string_view section) {
    auto storage = std::make_unique<TFormStorage>(form);
    storage->SetUseRegistry(true);
    storage->SetIniSection(section);
    storage->SetIniFileName(GetApliParams().RootName());
    storage->Loaded();
    return storage;
}

} // namespace vimo::widgets
