#pragma once

#include "desktop/imports/opp/SpisOPP.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTimer;
class QToolButton;
class QUrl;

namespace vimo {

// "Wybór OPP dla 1% podatku": the register as a page of 50 organisations, a search box, a
// random pick, font size buttons; a click on a name chooses the organisation.
class TForm_SpisOPP : public QDialog {
public:
    explicit TForm_SpisOPP(TSpisOPP spis, QWidget* parent = nullptr);
    ~TForm_SpisOPP() override;

    // Record number of the chosen organisation; 0 while none.
    int IDOPP() const { return FIdOPP; }
    bool BezWyboru() const { return FBezWyboru; }
    void SetBezWyboru(bool value) { FBezWyboru = value; }
    const std::u16string& WylosowanyKRS() const { return FWylosowanyKRS; }
    void SetWylosowanyKRS(std::u16string_view krs);
    // Called when an organisation is chosen; without it the window closes.
    std::function<void(TForm_SpisOPP*)> OnSelectOPP;
    // Draws a KRS for the random pick (the register's weighted draw by default).
    std::function<std::u16string()> DrawKRS;
    // Opens web and mail links (only http, https and mailto reach it).
    std::function<void(const QUrl&)> OpenUrl;
    // Opens the description archive of an organisation.
    std::function<void(std::u16string_view krs)> OpenHTA;

    const TSpisOPP& Spis() const { return SpisOPP; }
    // The page now shown, as built.
    const std::u16string& PageHtml() const { return FPageHtml; }
    QLineEdit* SearchBox() const { return e_Szukaj; }
    QPushButton* RandomButton() const { return b_losowo; }

    // Leaves only the page (the recommended organisation alone).
    void HideSearchAndRandom();
    void ShowPage(int APageNum);
    void LinkClicked(const QUrl& url);
    void b_losowoClick();
    // The search: applies the search box's text once typing has paused.
    void Timer1Timer();
    void ChangeFontSize(int delta);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TSpisOPP SpisOPP;
    int FIdOPP = 0;
    bool FBezWyboru = false;
    std::u16string FWylosowanyKRS;
    std::u16string losowo_lastKRS;
    int FCurrentPage = 1;
    std::u16string FPageHtml;

    QTextBrowser* FrameViewer1 = nullptr;
    QToolButton* buttonPowieksz = nullptr;
    QToolButton* buttonPomniejsz = nullptr;
    QPushButton* b_losowo = nullptr;
    QLineEdit* e_Szukaj = nullptr;
    QTimer* Timer1 = nullptr;
};

// What every new chooser does with "cmd://OpenHTA." + KRS: opens the organisation's description
// archive over the owner (installed by the program; nothing without it).
std::function<void(QWidget* owner, std::u16string_view krs)>& OpenHTAHandler();

// Runs the chooser over the program's register for the OPP field of a return. True, with the
// organisation's name and KRS, when one was chosen. A missing register is reported.
bool ChooseOPP(QWidget* control, std::u16string& name, std::u16string& krs);

// Shows the register without choosing: the whole list ("Spis wybranych OPP"), or with
// recommendedOnly only the organisation mainKRS, without the search and the random pick.
// A missing register is reported.
void ShowOPPList(QWidget* owner, std::u16string_view mainKRS, bool recommendedOnly);

} // namespace vimo
