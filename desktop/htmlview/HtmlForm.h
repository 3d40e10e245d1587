#pragma once

// The stand-alone help window around one HTML frame, and the routines that open windows for a
// file, an archive page or an HTML text.

#include "desktop/widgets/ZOQForm.h"

#include <QPointer>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

class TFrame_HTML;

class TForm_HTML : public widgets::TZOQForm {
public:
    explicit TForm_HTML(QWidget* owner = nullptr);
    ~TForm_HTML() override;

    void Print();
    // The target this window was opened for (empty for none).
    const std::u16string& Target() const noexcept { return FTarget; }
    void SetTarget(std::u16string_view t) { FTarget = t; }

    TFrame_HTML* HTML = nullptr;
    // The window that showed the text; the help window may outlive it.
    QPointer<QWidget> ParentControl;
    // Asked first for every link click; true when handled.
    std::function<bool(const std::u16string& URL, const std::u16string& Target)>
        OnHTMLViewer1HotSpotTargetClick;
    // Asked before the frame's sources; true when it answered.
    std::function<bool(const std::u16string& URL, std::string& Stream)> OnHTMLViewer1StreamRequest;

    // Every open window, oldest first.
    static const std::vector<TForm_HTML*>& OpenForms();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool linkClick(const std::u16string& URL, const std::u16string& Target);
    std::u16string FTarget;
};

// A window for the file (an ".HTA" archive's page IndexFileName, or a plain file), reusing an
// open one for that archive (or one without an archive) unless another Target is asked for;
// null when nothing could be opened.
TForm_HTML* ShowHTMLForm(QWidget* Sender, std::u16string_view FileName,
                         std::u16string_view IndexFileName, std::u16string_view Target,
                         bool NoPrint, bool NoCopy, bool NoHelpDoc, std::u16string_view Bookmark);
// The HTML text in the first open window without an archive, or a new one.
TForm_HTML* ShowHTMLText(QWidget* Sender, std::u16string_view HTML, std::u16string_view Bookmark,
                         bool NoHelpDoc);
// A new window with the HTML text and the caption; the caller shows it.
TForm_HTML* ShowHTMLTextForm(QWidget* Parent, std::u16string_view Caption, std::u16string_view HTML,
                             bool NoHelpDoc, std::u16string_view Bookmark);

// Where the link table of the help texts is read from (the program's folder); the table is
// read again on the next use.
void SetHtmlLinkTableFolder(const std::string& folder);

} // namespace vimo
