#pragma once

// The program's settings pages, in tab order: "Foldery", "Ogólne", "Jakość grafiki",
// "Skalowanie", "Słownik", "Internet" and "Dokumenty".

#include "desktop/app/settings/ApliParamsForm.h"
#include "desktop/docwindow/dialogs/ScaleDialog.h"

#include <QLabel>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QFontComboBox;
class QLineEdit;
class QListWidget;
class QComboBox;
class QRadioButton;
class QSlider;
class QToolButton;
class QPushButton;
class QDialog;
class QFontDialog;
class QSpinBox;

namespace vimo {

namespace imports {
class TFrame_FoldersParams;
}

namespace widgets {
class TSpinFloatEdit;
}
class RegistryKey;

// A label that paints its own background unless transparent, so the area behind it is not
// painted first (the labels of the page "Skalowanie").
class TZOQLabel : public QLabel {
public:
    explicit TZOQLabel(const QString& text, QWidget* parent = nullptr, bool transparent = false);
};

// Registers the seven pages and their settings' defaults (once).
void RegisterSettingsPages();

// What a page does when applied beyond the store: the program's document windows follow the
// document font and colour ("Dokumenty"); the hint display ("Ogólne").
struct TSettingsEffects {
    // Called with the data font's name, style bits and colour when open documents must follow.
    std::function<void(const std::u16string& fontName, int32_t style, int32_t color)>
        UpdateOpenDocuments;
    std::function<void(bool showHints)> ShowHints;
};
TSettingsEffects& SettingsEffects();

// "Foldery": the folders of documents, of last year's documents and of the accounting-office
// program, and where the settings files are kept.
class TFrame_FoldersParamsPage : public TParamsFrame {
public:
    explicit TFrame_FoldersParamsPage(QWidget* owner);
    bool OnUse() override;
    const char* ClassName() const override { return "TFrame_FoldersParams"; }

    imports::TFrame_FoldersParams* Folders = nullptr;
};

class TFrame_UniversalParams : public TParamsFrame {
public:
    explicit TFrame_UniversalParams(QWidget* owner);
    bool OnUse() override;
    const char* ClassName() const override { return "TFrame_UniversalParams"; }

    int32_t GetFontsStyle(int index) const;
    void SetFontsStyle(int index, int32_t style);
    int32_t GetFontsSize(int index) const;
    void SetFontsSize(int index, int32_t size);

    // The "..." button of a font box (index 1 or 2): the font dialog preset with the box's font.
    void ChooseFont(int index);
    // Runs the font dialog; tests answer in place of the modal loop.
    std::function<int(QFontDialog&)> FontDialogExec;

    QCheckBox* c_ShowHint = nullptr;
    QLineEdit* c_Fonts = nullptr;
    QLabel* l_FontsSize = nullptr;
    QToolButton* b_FontsB = nullptr;
    QToolButton* b_FontsI = nullptr;
    QLineEdit* c_Fonts2 = nullptr;
    QLabel* l_FontsSize2 = nullptr;
    QToolButton* b_FontsB2 = nullptr;
    QToolButton* b_FontsI2 = nullptr;
    bool Modify = false;

private:
    void fontsIntoEffect();
};

class TFrame_GraphParams : public TParamsFrame {
public:
    explicit TFrame_GraphParams(QWidget* owner);
    bool OnUse() override;
    const char* ClassName() const override { return "TFrame_GraphParams"; }

    QSlider* tb_AliasLevel = nullptr;
    QCheckBox* c_AliasPrint = nullptr;
};

class TFrame_ScaleParams : public TParamsFrame {
public:
    explicit TFrame_ScaleParams(QWidget* owner);
    bool OnUse() override;
    const char* ClassName() const override { return "TFrame_ScaleParams"; }

    // "&Dodaj" with the zoom level asked (null asks the user with the zoom dialog "Dodaj skalę"
    // under the button).
    void AddScale(std::optional<double> level = std::nullopt);
    // Runs the zoom dialog; tests answer in place of the modal loop.
    docwindow::TScaleDialogExec ScaleDialogExec;
    void DeleteScale();
    void MoveScale(int delta);
    void UpdateEnabling();

    QListWidget* l_Scale = nullptr;
    QPushButton* b_Up = nullptr;
    QPushButton* b_Down = nullptr;
    QPushButton* b_Add = nullptr;
    QPushButton* b_Del = nullptr;
    QRadioButton* sd_LastUse = nullptr;
    QRadioButton* sd_LastUseDoc = nullptr;
    QRadioButton* sd_Adjust = nullptr;
    QRadioButton* sd_other = nullptr;
    widgets::TSpinFloatEdit* sd_eOther = nullptr;
    QWidget* Panel1 = nullptr;
    QRadioButton* bs_adjust = nullptr;
    QRadioButton* bs_other = nullptr;
    widgets::TSpinFloatEdit* bs_eOther = nullptr;
    widgets::TSpinFloatEdit* e_AspectRatio = nullptr;
    widgets::TSpinFloatEdit* e_AspectRatioPrint = nullptr;
    bool modify = false;
};

// The 25 dictionaries: the caption shown and the symbol of the dictionary's section.
struct TDictSymbol {
    const char16_t* Caption;
    const char16_t* Symbol;
};
extern const TDictSymbol DictSymbols[25];

class TFrame_DictParams : public TParamsFrame {
public:
    explicit TFrame_DictParams(QWidget* owner);
    bool OnUse() override;
    const char* ClassName() const override { return "TFrame_DictParams"; }

    void ChooseDictionary();
    void EditText();
    void AddText();
    void DeleteText();
    void KeyLockClick();
    void UpdateEnabling();

    QComboBox* cbSymbole = nullptr;
    QPushButton* bEdit = nullptr;
    QPushButton* bAdd = nullptr;
    QPushButton* bDelete = nullptr;
    QListWidget* lbSlowa = nullptr;
    QCheckBox* c_AutoDict = nullptr;
    QSpinBox* e_CharCount = nullptr;
    QCheckBox* c_AutoSave = nullptr;
    QCheckBox* c_AutoFill = nullptr;
    QCheckBox* c_KeyLock = nullptr;
    bool Modify = false;

private:
    // The chosen dictionary's index, or -1 when the typed text is no caption.
    int chosen() const;
    QLabel* l_Above = nullptr;
    QLabel* l_Chars = nullptr;
};

class TFrame_InternetParams : public TParamsFrame {
public:
    explicit TFrame_InternetParams(QWidget* owner);
    ~TFrame_InternetParams() override;
    bool OnUse() override;
    const char* ClassName() const override { return "TFrame_InternetParams"; }

    // "Ustawienia połączenia internetowego".
    void EditConnection();
    void UpdateEnabling();

    QCheckBox* c_AutoUpdate = nullptr;
    QCheckBox* c_NoQuery = nullptr;
    QPushButton* Button1 = nullptr;
    bool Modify = false;
    bool FInternetModify = false;
    std::u16string FInternetSettings;
    // Runs the connection dialog (modal unless replaced).
    std::function<int(QDialog*)> ExecDialog;
};

class TFrame_DocParams : public TParamsFrame {
public:
    explicit TFrame_DocParams(QWidget* owner);
    bool OnUse() override;
    const char* ClassName() const override { return "TFrame_DocParams"; }

    QCheckBox* c_UpperCaseDef = nullptr;
    QCheckBox* c_UpperCaseDoc = nullptr;
    QCheckBox* c_FontsDocDoc = nullptr;
    QFontComboBox* e_FontsDoc = nullptr;
    QToolButton* b_FontsBDoc = nullptr;
    QToolButton* b_FontsIDoc = nullptr;
    QRadioButton* r_Black = nullptr;
    QRadioButton* r_Blue = nullptr;
    bool Modify = false;
};

// The blue of the data font ("Kolor niebieski").
inline constexpr int32_t kDocBlue = 0xFF0000;

} // namespace vimo
