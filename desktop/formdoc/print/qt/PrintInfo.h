#pragma once

// The print status window "Status wyduku": the lines a running print reports, and a stop
// button. Opened and closed in pairs; it stays open until the last Close.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPushButton;
class QTextBrowser;

namespace vimo::formdoc {

class TPrintInfo;

class TPrintInfoForm : public QWidget {
public:
    explicit TPrintInfoForm(TPrintInfo* owner);
    ~TPrintInfoForm() override;

    QTextBrowser* HTMLInfo;
    QPushButton* BtnStop;
    TPrintInfo* PrintInfo;
};

class TPrintInfo {
public:
    TPrintInfo() = default;
    TPrintInfo(const TPrintInfo&) = delete;
    TPrintInfo& operator=(const TPrintInfo&) = delete;
    ~TPrintInfo();

    void Open();
    void Close();
    void Clear();
    // Nothing without an open window.
    void AddText(std::u16string_view S);

    std::function<void()> OnBreak;
    bool AutoBR = false; // "<br>" after every line
    bool Center = false; // every line centred

    TPrintInfoForm* Form() const noexcept { return PrintInfoForm; }
    const std::vector<std::u16string>& Lines() const noexcept { return Bufor; }

private:
    friend class TPrintInfoForm;
    std::vector<std::u16string> Bufor;
    TPrintInfoForm* PrintInfoForm = nullptr; // owned; cleared when the window goes
    int OpenCount = 0;
};

} // namespace vimo::formdoc
