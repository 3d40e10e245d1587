#pragma once

// The information windows: "O programie", the welcome window "Od autora" and the tips window
// "Czy wiesz, że ... ?".

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vimo {

class TFrame_HTML;
class tHTAFile;
namespace widgets {
class TTickTimer;
}

class Tform_info : public QDialog {
public:
    explicit Tform_info(QWidget* owner = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QLabel* l_Apl = nullptr;
    QLabel* l_Version = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* b_WarLic = nullptr;
    QPushButton* OKButton = nullptr;
};

// Shows the about window modally.
void ShowAboutForm();

class Tform_OdAutora : public QDialog {
public:
    explicit Tform_OdAutora(QWidget* owner = nullptr);
    ~Tform_OdAutora() override;

    TFrame_HTML* Frame_HTML1 = nullptr;
    QCheckBox* c_NoStart = nullptr;
    QPushButton* OKBtn = nullptr;
    bool NoVisible = false;
    bool NoFrame() const noexcept { return FNoFrame; }
    std::function<void(Tform_OdAutora*)> OnCloseForm;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool linkClick(const std::u16string& url);
    std::unique_ptr<widgets::TTickTimer> Timer1;
    bool FNoFrame = false;
};

// The welcome window while it exists.
Tform_OdAutora* OdAutoraForm();
// The start-up's window: made (hidden) when none exists; it decides itself whether to appear.
Tform_OdAutora* CreateOdAutora();
// "Okno powitalne": made when none exists, and shown.
Tform_OdAutora* ShowOdAutora();
// Forgets that the first welcome window of the run was made (tests).
void ResetOdAutoraFirstRun();

class TForm_Tips : public QDialog {
public:
    explicit TForm_Tips(QWidget* owner = nullptr);
    ~TForm_Tips() override;

    // Opens a tip drawn at random (pick(count) gives the index; random unless replaced).
    void ShowRandomTip();
    void NextTip();
    void PreviousTip();
    // The tips' names, in the archive's order.
    const std::vector<std::u16string>& Tips() const noexcept { return FTips; }
    std::u16string CurrentTip() const;

    TFrame_HTML* HTMLFrame = nullptr;
    std::function<size_t(size_t count)> Pick;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void openTip(const std::u16string& name);
    void enableArrows();
    std::vector<std::u16string> FTips;
    std::vector<std::u16string> FIndex;
};

// The tips window while it exists; ShowTips makes it when none exists and shows it.
TForm_Tips* TipsForm();
TForm_Tips* ShowTips();

} // namespace vimo
