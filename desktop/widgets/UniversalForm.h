#pragma once

// A non-visual host that lets one control leave its place in a window and live in a small
// floating tool window of its own, and go back again with its former parent, bounds and
// visibility.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QBoxLayout;

namespace vimo::widgets {

class TUniversalForm;

// The floating window; closing it gives the child back to its host's former parent.
class TForm_UniversalForm : public QWidget {
public:
    TForm_UniversalForm(TUniversalForm* host, QWidget* owner);
    QWidget* FocusedControl = nullptr;
    // Detaches the window from its host before the host frees it.
    void Release() { FHost = nullptr; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Alt and the keys held with it that nothing here took go on to the owner window, so that
    // its menu answers them while a floating tool bar has the focus.
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    bool forwardAltKey(QKeyEvent* e);
    TUniversalForm* FHost;
};

// Left, top, right and bottom edges of a control's bounds, as the layout store keeps them.
struct TBoundRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TUniversalForm : public QObject {
public:
    explicit TUniversalForm(QObject* owner = nullptr);
    ~TUniversalForm() override;

    bool Active() const noexcept { return FActive; }
    void SetActive(bool v);
    const std::u16string& Caption() const noexcept { return FCaption; }
    void SetCaption(std::u16string_view v);
    QWidget* ChildControl() const noexcept { return FChildControl; }
    void SetChildControl(QWidget* v);
    QWidget* Parent() const noexcept { return FParent; }
    void SetParent(QWidget* v);
    bool ShowByCursor() const noexcept { return FShowByCursor; }
    void SetShowByCursor(bool v);
    bool UsePosition() const noexcept { return FUsePosition; }
    void SetUsePosition(bool v);
    int32_t FormLeft() const;
    int32_t FormTop() const;
    int32_t FormWidth() const;
    int32_t FormHeight() const;
    void SetFormLeft(int32_t v);
    void SetFormTop(int32_t v);
    void SetFormWidth(int32_t v);
    void SetFormHeight(int32_t v);
    bool Visible() const;
    void SetVisible(bool v);
    QWidget* FocusedControl = nullptr;
    bool Popup = true;
    bool DebugPosition = true;
    int32_t MonitorNum = 0;
    TBoundRect BoundRectOrg;
    bool ChildVisibleOrg = false;
    std::function<void(TUniversalForm*)> OnCreateForm;
    std::function<void(TUniversalForm*)> OnDestroyForm;

    // The floating window while active; null otherwise.
    TForm_UniversalForm* Form() const noexcept { return FForm.data(); }
    // Brings the window to the front when it is shown.
    void ActiveForm();
    // Keeps the window on the primary screen.
    void ControlFormPosition();

private:
    friend class TForm_UniversalForm;
    void activate();
    void deactivate(bool freeWindow);
    void formClosed();
    void formResized();

    bool FActive = false;
    std::u16string FCaption;
    QPointer<QWidget> FChildControl;
    QPointer<QWidget> FParent;
    QPointer<QWidget> ParentOrg;
    // The box (the parent's layout or one nested in it) the child stood in, and where.
    QPointer<QBoxLayout> FLayoutOrg;
    int32_t FLayoutIndexOrg = -1;
    bool FShowByCursor = true;
    bool FUsePosition = false;
    int32_t FFormLeft = 0, FFormTop = 0, FFormWidth = 0, FFormHeight = 0;
    bool FVisible = true;
    QPointer<TForm_UniversalForm> FForm;
};

} // namespace vimo::widgets
