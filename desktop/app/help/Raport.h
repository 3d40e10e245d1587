#pragma once

// The program-wide operation report: lines of HTML that long operations (imports above all)
// add, shown in the small window "Raport" that opens by itself and reloads once per burst.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPushButton;
class QTextBrowser;
class QMenu;

namespace vimo {

namespace widgets {
class TTickTimer;
}

class Tform_Raport;

class TRaport {
public:
    TRaport();
    ~TRaport();
    TRaport(const TRaport&) = delete;
    TRaport& operator=(const TRaport&) = delete;

    // The line's index, or -1 (while Silent, or when the line could not be added).
    int32_t Add(std::u16string_view line);
    void AddStrings(const std::vector<std::u16string>& lines);
    // Removes every line and destroys the window.
    void Clear();
    // A new report: the next line stamps the heading.
    void Nowy() { dodajNaglowek = true; }
    // Shows the report and reloads the window at once.
    void Refresh();
    bool HideMode() const noexcept { return FHideMode; }
    void SetHideMode(bool value);

    const std::vector<std::u16string>& Lines() const noexcept { return FLines; }
    Tform_Raport* Window() const { return FWindow.data(); }
    const std::u16string& Naglowek() const noexcept { return naglowek; }

    bool Silent = false;
    std::u16string FileName;
    // The time of the heading (local time now unless replaced).
    std::function<std::u16string()> NowText;

private:
    friend class Tform_Raport;
    void show();
    void windowGone(Tform_Raport* window);

    std::vector<std::u16string> FLines;
    bool dodajNaglowek = false;
    bool FHideMode = false;
    std::u16string naglowek;
    QPointer<Tform_Raport> FWindow;
};

// The report, made on first use.
TRaport& Raport();
bool RaportExists();
void StartRaport();
void AddToRaport(std::u16string_view line);
void ClearRaport();
// A data part of a report line (a name, a value read from another program's file): shown as
// text, never as markup.
std::u16string RaportData(std::u16string_view text);

class Tform_Raport : public QWidget {
public:
    explicit Tform_Raport(TRaport* report);
    ~Tform_Raport() override;

    // Appends the report's lines not yet in the page and restarts the reload timer.
    void AppendLines(const std::vector<std::u16string>& lines);
    void Reload();
    // The selected text, or the whole text when nothing is selected (left unselected).
    QString TakeText() const;
    void Save();
    void Copy();
    void SendReport();

    const std::vector<std::u16string>& Memo() const noexcept { return memo1; }
    int32_t ReloadCount() const noexcept { return FReloads; }

    QTextBrowser* HTMLViewer1 = nullptr;
    QPushButton* b_Zapisz = nullptr;
    QPushButton* b_Drukuj = nullptr;
    QPushButton* b_WyslijRaport = nullptr;
    QPushButton* b_Kopiuj = nullptr;
    QMenu* PopupMenu1 = nullptr;
    // Opens the mail program (the desktop's unless replaced): address, subject, body.
    std::function<void(const std::u16string&, const std::u16string&, const std::u16string&)>
        SendMail;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    friend class TRaport;
    TRaport* FReport;
    std::vector<std::u16string> memo1;
    std::unique_ptr<widgets::TTickTimer> Timer1;
    int32_t FReloads = 0;
};

} // namespace vimo
